#pragma once
// Small file helpers shared by the services.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kit {

// A relative path that stays where it is put: not empty, no root, no "..".
bool IsPlainRelativePath(std::string_view relative);

// The whole file as text, or nullopt when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

}  // namespace kit
