#pragma once
// Small file helpers shared by the services.

#include <string_view>

namespace kit {

// A relative path that stays where it is put: not empty, no root, no "..", no NUL byte.
bool IsPlainRelativePath(std::string_view relative);

}  // namespace kit
