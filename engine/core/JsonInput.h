#pragma once
// JSON that comes from outside the code: asset tables, files in the data folder, downloads.
//
// Two rules hold for all of it. It is parsed with a nesting limit, because the library prints,
// copies and compares values by recursion, one level per bracket, and a file of 100 000 "[" ends
// the run. And its values are never printed into messages: a message names the field and the
// kind of value it found, never the value.
//
// Settings structs declare their fields with NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT (or
// the _INTRUSIVE_ form), and are read with ReadFields, which adds what the macros lack: a field of
// the wrong type, or a number the field cannot hold (1e300 for an int, -1 for an unsigned, 2.5 for
// a count), is logged and keeps its default while every other field is still read.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

// Optional fields read as null or absent; the library of this version does not know std::optional.
template <typename T>
struct nlohmann::adl_serializer<std::optional<T>> {
  static void to_json(nlohmann::json& j, const std::optional<T>& value) {
    if (value) {
      j = *value;
    } else {
      j = nullptr;
    }
  }
  static void from_json(const nlohmann::json& j, std::optional<T>& value) {
    if (j.is_null()) {
      value.reset();
    } else {
      value = j.get<T>();
    }
  }
};

namespace engine {

// Far deeper than any table the game reads, far shallower than what exhausts a thread's stack.
inline constexpr int kMaxJsonDepth = 64;

// The document, or nullopt with `error` saying why ("not valid JSON", "nested deeper than 64
// levels"). Too-deep input is refused while parsing, before it is ever built as a tree.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error,
                                        int maxDepth = kMaxJsonDepth);

// "a string", "an array", ...: what a message may say about a value it refuses.
std::string_view JsonKind(const nlohmann::json& value);

namespace json_fields {

// The field's reading, tried on one candidate document; see ReadFields.
enum class Verdict { Accepted, WrongType, OutOfRange };

// Adjusts a number about to replace `current` so the field's own conversion is exact: an integral
// float for an integer field becomes an integer. OutOfRange for numbers no field of that kind can
// hold without undefined behaviour (a fraction or a huge float for an integer field, beyond the
// range of float for a floating-point one).
Verdict FitNumber(const nlohmann::json& current, nlohmann::json& incoming);

// Lays every field of `incoming` over `merged` at once, numbers fitted as FitNumber does; false
// when some number cannot fit (the caller then goes field by field).
bool OverlayAll(nlohmann::json& merged, const nlohmann::json::json_pointer& at,
                const nlohmann::json& incoming);

// Whether a field read back as `back` holds what was given. Floating-point values only need to be
// numbers there: a float field rounds 0.1 and that is no refusal.
bool Holds(const nlohmann::json& back, const nlohmann::json& given);

void LogRefused(std::string_view what, const nlohmann::json::json_pointer& field, Verdict verdict,
                const nlohmann::json& value);

template <typename T>
Verdict Try(const nlohmann::json& candidate, const nlohmann::json::json_pointer& field) {
  try {
    const T read = candidate.get<T>();
    // The conversion back tells whether the field holds exactly what was written (an unsigned
    // field given -1 or an enum given an unknown name reads as something else).
    const nlohmann::json back = read;
    if (back.contains(field) && !Holds(back.at(field), candidate.at(field))) return Verdict::OutOfRange;
    return Verdict::Accepted;
  } catch (const nlohmann::json::exception&) {
    return Verdict::WrongType;
  }
}

template <typename T>
void Merge(nlohmann::json& merged, const nlohmann::json::json_pointer& at, const nlohmann::json& incoming,
           std::string_view what) {
  for (const auto& [key, value] : incoming.items()) {
    const nlohmann::json::json_pointer field = at / key;
    const nlohmann::json* current = merged.contains(field) ? &merged.at(field) : nullptr;
    if (current && current->is_object() && value.is_object()) {
      Merge<T>(merged, field, value, what);
      continue;
    }
    nlohmann::json fitted = value;
    Verdict verdict = current ? FitNumber(*current, fitted) : Verdict::Accepted;
    nlohmann::json candidate = merged;
    if (verdict == Verdict::Accepted) {
      candidate[field] = std::move(fitted);
      verdict = Try<T>(candidate, field);
    }
    if (verdict == Verdict::Accepted) {
      merged = std::move(candidate);
    } else {
      LogRefused(what, field, verdict, value);
    }
  }
}

}  // namespace json_fields

// `doc` over `base`, field by field. A field missing from `doc` keeps base's value; a refused one
// keeps it too, with one warning naming `what` and the field. Nested objects are merged member by
// member. A `doc` that is not an object is logged and leaves `base` as it is. Range rules beyond
// what the C++ type holds are the caller's (see KeepInRange).
template <typename T>
T ReadFields(const nlohmann::json& doc, std::string_view what, const T& base = T{}) {
  if (!doc.is_object()) {
    Log::Warning("{}: expected an object, found {}; the defaults are kept", what, JsonKind(doc));
    return base;
  }
  const nlohmann::json::json_pointer root;
  nlohmann::json merged = base;
  // Most files are fine: one conversion of the whole, and field by field only when it fails.
  if (nlohmann::json whole = merged; json_fields::OverlayAll(whole, root, doc) &&
                                     json_fields::Try<T>(whole, root) == json_fields::Verdict::Accepted)
    return whole.get<T>();
  json_fields::Merge<T>(merged, root, doc, what);
  return merged.get<T>();
}

// Puts `fallback` back (with a warning) when `field` is outside lo..hi or not a number at all.
template <typename V>
void KeepInRange(V& field, V lo, V hi, V fallback, std::string_view what, std::string_view name) {
  if (field >= lo && field <= hi) return;
  Log::Warning("{}: field '{}' is {}, outside {} to {}; it keeps its default", what, name, field, lo, hi);
  field = fallback;
}

}  // namespace engine
