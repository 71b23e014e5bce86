#pragma once
// The phone's callable numbers, a designer's table under assets/ ("game/phone_numbers.json"), and
// the cars, bike and props the calls bring.

#include <memory>
#include <string_view>
#include <vector>

#include "game/phone/CheatCodeData.h"

namespace content {

inline constexpr std::string_view kPhoneNumbersFile = "game/phone_numbers.json";

// Rows that are not objects, numbers that are not one to four digits, the built-in 4707 and 6040,
// repeats and templates nobody registered are logged and skipped.
std::vector<std::shared_ptr<game::CheatCodeData>> ReadPhoneNumbers(std::string_view text);
// The shipped table.
std::vector<std::shared_ptr<game::CheatCodeData>> LoadPhoneNumbers();

// The templates the table names ("Phone/SportsCar", ...).
void RegisterPhoneSpawns();

}  // namespace content
