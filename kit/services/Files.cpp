/*
 * Judges a relative path by its normalized text alone, without touching the disk.
 */
#include "kit/services/Files.h"

#include <filesystem>

namespace kit {
namespace fs = std::filesystem;

bool IsPlainRelativePath(std::string_view relative) {
  if (relative.find('\0') != std::string_view::npos) return false;
  // Normalizing first lets "a/../b" pass as "b", while "a/../../b" becomes "../b" and fails in the
  // loop.
  const fs::path p = fs::path(relative).lexically_normal();
  if (relative.empty() || p.empty() || p == "." || p.has_root_path()) return false;
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace kit
