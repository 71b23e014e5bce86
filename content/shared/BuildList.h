#pragma once
// The game's scenes by build number: 0 start-up, 1 the menu, 2-5 the mode scenes, 6 free play,
// then development scenes.

#include <string>
#include <vector>

namespace content {

const std::vector<std::string>& BuildList();

}  // namespace content
