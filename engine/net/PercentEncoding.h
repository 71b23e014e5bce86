#pragma once
// Text from data (a downloaded id, a setting) put into an address as a query value: every byte
// outside the unreserved set (letters, digits, "-._~") becomes %XX, so the text can add no
// parameter, fragment or path of its own.

#include <string>
#include <string_view>

namespace engine {

std::string PercentEncode(std::string_view text);

}  // namespace engine
