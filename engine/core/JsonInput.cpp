/*
 * Parses JSON under a nesting limit and supplies the checks used to lay a document over a struct's
 * defaults. ReadFields tries OverlayAll on the whole document first and falls back to Merge, one
 * field at a time, when that fails. Both passes use FitNumber before the conversion, and Try uses
 * Holds after it to compare what was read back with what was given.
 */
#include "engine/core/JsonInput.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {
using nlohmann::json;

std::optional<json> ParseJson(std::string_view text, std::string& error, int maxDepth) {
  bool tooDeep = false;
  // Refusing a container at the limit keeps everything under it from being stored, so the tree
  // never grows deeper than the limit even while the rest of the text is read.
  const json::parser_callback_t limit = [&](int depth, json::parse_event_t event, json&) {
    // The depth is the number of containers already open: with a limit of 2, [[1]] passes and
    // [[[1]]] is refused at its third bracket.
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        depth >= maxDepth) {
      tooDeep = true;
      return false;
    }
    return true;
  };
  // The false turns exceptions off, so malformed text comes back as a discarded value.
  json doc = json::parse(text, limit, false);
  // Tested first so that text which passes the limit and then breaks off is reported as too deep.
  if (tooDeep) {
    error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    return std::nullopt;
  }
  if (doc.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  return doc;
}

std::string_view JsonKind(const json& value) {
  switch (value.type()) {
    case json::value_t::null: return "null";
    case json::value_t::object: return "an object";
    case json::value_t::array: return "an array";
    case json::value_t::string: return "a string";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "a whole number";
    case json::value_t::number_float: return "a number";
    case json::value_t::binary: return "binary data";
    case json::value_t::discarded: return "nothing readable";
  }
  return "something unknown";
}

namespace json_fields {

// The kind of the current value decides the rule: for an integer field 3.0 becomes 3, while 2.5 is
// refused. Anything but a floating-point number passes unchanged and is left for Try to judge.
Verdict FitNumber(const json& current, json& incoming) {
  if (!incoming.is_number_float()) return Verdict::Accepted;
  const double v = incoming.get<double>();
  if (current.is_number_integer() || current.is_number_unsigned()) {
    // 2^63 is the first double past int64; every double below it in magnitude converts exactly.
    constexpr double kLimit = 9223372036854775808.0;
    // The lower bound is inclusive because -2^63 is itself an int64. This test has to precede the
    // cast, which is undefined for doubles outside the range.
    if (!std::isfinite(v) || std::trunc(v) != v || v >= kLimit || v < -kLimit) return Verdict::OutOfRange;
    incoming = static_cast<std::int64_t>(v);
    return Verdict::Accepted;
  }
  if (current.is_number_float()) {
    // The field may be a float: a double beyond its range would not convert.
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    if (!std::isfinite(v) || v > kFloatMax || v < -kFloatMax) return Verdict::OutOfRange;
  }
  return Verdict::Accepted;
}

// Objects merge member by member; arrays and plain values replace the old one whole. On false,
// merged may already be partly overwritten, so pass a copy, as ReadFields does.
bool OverlayAll(json& merged, const json::json_pointer& at, const json& incoming) {
  for (const auto& [key, value] : incoming.items()) {
    const json::json_pointer field = at / key;
    const json* current = merged.contains(field) ? &merged.at(field) : nullptr;
    if (current && current->is_object() && value.is_object()) {
      if (!OverlayAll(merged, field, value)) return false;
      continue;
    }
    json fitted = value;
    if (current && FitNumber(*current, fitted) != Verdict::Accepted) return false;
    merged[field] = std::move(fitted);
  }
  return true;
}

// Integers must match exactly: a 32-bit unsigned field given -1 reads back as 4294967295 and fails
// the final comparison.
bool Holds(const json& back, const json& given) {
  if (back.is_number_float() && given.is_number()) return true;
  if (back.is_array() && given.is_array()) {
    if (back.size() != given.size()) return false;
    for (std::size_t i = 0; i < back.size(); ++i) {
      if (!Holds(back[i], given[i])) return false;
    }
    return true;
  }
  if (back.is_object() && given.is_object()) {
    // An unknown key makes the sizes differ, which fails the whole-document pass. Merge then
    // accepts that key, because Try skips the comparison for a field absent from the read-back.
    if (back.size() != given.size()) return false;
    for (auto it = given.begin(); it != given.end(); ++it) {
      const auto found = back.find(it.key());
      if (found == back.end() || !Holds(*found, *it)) return false;
    }
    return true;
  }
  return back == given;
}

void LogRefused(std::string_view what, const json::json_pointer& field, Verdict verdict, const json& value) {
  // Drops the pointer's leading slash, so "/size/x" is logged as "size/x". The field must not be
  // the root, whose empty text would make substr throw.
  const std::string name = Log::Printable(field.to_string().substr(1));
  if (verdict == Verdict::OutOfRange) {
    Log::Warning("{}: field '{}' cannot hold that value; it keeps its default", what, name);
  } else {
    Log::Warning("{}: field '{}' has the wrong type ({}); it keeps its default", what, name, JsonKind(value));
  }
}

}  // namespace json_fields
}  // namespace engine
