#pragma once
// How the designer's tables under assets/game are read: a document with one list of rows, each
// row an object read field by field. A row that is not an object, or that its reader refuses, is
// skipped with a line naming the file and the row; the others load.

#include <cstddef>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"

namespace content {

// Calls visit(entry, what) for every object row of `listKey`; `what` names the row in lines.
template <typename Entry, typename Visit>
void ForEachRow(std::string_view text, std::string_view file, const char* listKey, Visit&& visit) {
  std::string error;
  const auto doc = engine::ParseJson(text, error);
  if (!doc || !doc->is_object() || !doc->contains(listKey) || !(*doc)[listKey].is_array()) {
    engine::Log::Error("{} has no \"{}\" list{}{}", file, listKey, error.empty() ? "" : ": ", error);
    return;
  }
  const nlohmann::json& list = (*doc)[listKey];
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string what = fmt::format("{} entry {}", file, i);
    if (!list[i].is_object()) {
      engine::Log::Error("{} is {}, not a row, and is skipped", what, engine::JsonKind(list[i]));
      continue;
    }
    visit(engine::ReadFields<Entry>(list[i], what), what);
  }
}

inline void SkipRow(const std::string& what, std::string_view why) {
  engine::Log::Error("{} {}, and is skipped", what, why);
}

}  // namespace content
