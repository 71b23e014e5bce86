/*
 * Turns a JSON table into the phone's dialable entries and registers the spawnable templates that
 * those entries can name. Asset text is parsed, each row is checked, and the rows that pass become
 * shared CheatCodeData objects holding the digits and the loaded template. Rows are checked
 * against engine::Resources, so RegisterPhoneSpawns has to run before the table is read, or rows
 * naming its templates are dropped. A bad row costs only itself, while a bad document gives an
 * empty list.
 */
#include "content/hud/PhoneNumbers.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "content/vehicles/BikeModel.h"
#include "content/vehicles/CarModel.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "kit/traffic/VehicleRecord.h"

namespace content {

namespace {

struct NumberRow {
  std::string number;
  std::string spawn;
};
// The default-filling form of the macro leaves a field at its default when the key is missing, so
// a row without a number reaches Dialable as an empty string and is refused there.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(NumberRow, number, spawn)

bool Dialable(std::string_view number) {
  // Numbers stay text throughout, so leading zeros count: "0042" and "42" both pass and are two
  // different numbers.
  return !number.empty() && number.size() <= 4 &&
         std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

engine::GameObject* ParkedCar(vehicles::CarShape shape, uint32_t seed) {
  kit::CarBuild build;
  build.name = "PhoneCar";
  engine::GameObject* car = vehicles::MakeCarModel(shape, seed, build);
  car->AddComponent<kit::VehicleRecord>();
  return car;
}

// A loose heap the player can drive through: boxes or drums with their own weight.
engine::GameObject* Heap(const char* name, const glm::vec4& colour, bool drums) {
  engine::GameObject* root = engine::GameObject::Create(name);
  auto material = engine::Material::CreateUnlit(colour);
  // The pieces' colliders are 1 high, so a centre at 0.5 rests on the root's ground level. The
  // fourth, at 1.5, has its underside at 1.0 and lies on top of the other three.
  const glm::vec3 places[] = {{-0.7f, 0.5f, 0}, {0.7f, 0.5f, 0}, {0, 0.5f, 0.9f}, {0, 1.5f, 0.3f}};
  for (const glm::vec3& at : places) {
    engine::GameObject* piece = engine::GameObject::Create(drums ? "Barrel" : "Crate", &root->transform());
    piece->transform().SetLocalPosition(at);
    piece->AddComponent<engine::MeshRenderer>(
        drums ? engine::Mesh::Cylinder(0.45f, 1.0f) : engine::Mesh::Box(), material);
    piece->AddComponent<engine::BoxCollider>()->SetSize(drums ? glm::vec3(0.9f, 1.0f, 0.9f)
                                                              : glm::vec3(1.0f));
    piece->AddComponent<engine::Rigidbody>()->SetMass(drums ? 40.0f : 25.0f);
  }
  return root;
}

}  // namespace

std::vector<std::shared_ptr<game::CheatCodeData>> ReadPhoneNumbers(std::string_view text) {
  std::vector<std::shared_ptr<game::CheatCodeData>> out;
  std::string error;
  const auto doc = engine::ParseJson(text, error);
  // The order of these tests matters: a const JSON object must not be indexed with a key it lacks,
  // so contains() has to come before the lookup.
  if (!doc || !doc->is_object() || !doc->contains("numbers") || !(*doc)["numbers"].is_array()) {
    engine::Log::Error("{} has no \"numbers\" list{}{}", kPhoneNumbersFile, error.empty() ? "" : ": ", error);
    return out;
  }
  const nlohmann::json& list = (*doc)["numbers"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string what = fmt::format("{} entry {}", kPhoneNumbersFile, i);
    if (!list[i].is_object()) {
      engine::Log::Error("{} is {}, not a row, and is skipped", what, engine::JsonKind(list[i]));
      continue;
    }
    const NumberRow row = engine::ReadFields<NumberRow>(list[i], what);
    // Keeps the first test that fails. Repeats are looked for among accepted entries only, so a
    // row skipped for an unknown template does not use up its number: if the first "123" names a
    // missing template, a later valid "123" is still taken.
    const char* fault = nullptr;
    if (!Dialable(row.number)) {
      fault = "is not one to four digits";
    } else if (row.number == "4707" || row.number == "6040") {
      fault = "is one of the phone's own numbers";
    } else if (std::any_of(out.begin(), out.end(),
                           [&](const auto& e) { return e->cheatCodeNum == row.number; })) {
      fault = "is listed twice";
    } else if (!engine::Resources::Has(row.spawn)) {
      fault = "brings nothing the game knows";
    }
    if (fault) {
      engine::Log::Error("{}: number \"{}\" {}, and is skipped", what, row.number, fault);
      continue;
    }
    auto entry = std::make_shared<game::CheatCodeData>();
    entry->cheatCodeNum = row.number;
    entry->objToSpawn = engine::Resources::Load(row.spawn);
    // Has to come before the move below, which leaves entry null. It runs for each accepted row,
    // so the last accepted row is the last one passed on.
    game::CheatCodeData::SetInstance(entry);
    out.push_back(std::move(entry));
  }
  return out;
}

std::vector<std::shared_ptr<game::CheatCodeData>> LoadPhoneNumbers() {
  const auto text = engine::Assets::ReadText(kPhoneNumbersFile);
  // An unreadable asset and a malformed one both end in an empty list; only the log line tells
  // them apart.
  if (!text) {
    engine::Log::Error("{} could not be read; the phone calls no number", kPhoneNumbersFile);
    return {};
  }
  return ReadPhoneNumbers(*text);
}

// The lambdas build their objects when they are called, not during registration. Each vehicle
// passes its own fixed seed.
void RegisterPhoneSpawns() {
  using vehicles::CarShape;
  engine::Resources::Register("Phone/SportsCar", [] { return ParkedCar(CarShape::Sports, 41); });
  engine::Resources::Register("Phone/Taxi", [] { return ParkedCar(CarShape::Taxi, 42); });
  engine::Resources::Register("Phone/Pickup", [] { return ParkedCar(CarShape::Pickup, 43); });
  engine::Resources::Register("Phone/Bike", [] {
    kit::BikeBuild build;
    engine::GameObject* bike = vehicles::MakeBikeModel(44, build);
    bike->AddComponent<kit::VehicleRecord>();
    return bike;
  });
  engine::Resources::Register("Phone/Crates", [] { return Heap("Crates", {0.72f, 0.52f, 0.3f, 1}, false); });
  engine::Resources::Register("Phone/Barrels", [] { return Heap("Barrels", {0.85f, 0.25f, 0.2f, 1}, true); });
}

}  // namespace content
