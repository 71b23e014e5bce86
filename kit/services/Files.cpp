#include "kit/services/Files.h"

#include <fstream>
#include <sstream>

namespace kit {
namespace fs = std::filesystem;

bool IsPlainRelativePath(std::string_view relative) {
  const fs::path p = fs::path(relative).lexically_normal();
  if (relative.empty() || p.empty() || p == "." || p.has_root_path()) return false;
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

std::optional<std::string> ReadWholeFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

}  // namespace kit
