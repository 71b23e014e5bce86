#pragma once
// The level screens: the pre-complete banner as the car crosses the line, the complete panel with
// its rewards, and the fail panel. Drawn with the menus' kit over the dimmed level.

namespace content::levels {

void RegisterLevelPanels();

}  // namespace content::levels
