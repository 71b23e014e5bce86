/*
 * Maps paths to template builders and typed assets in one process-wide registry, and turns
 * templates into live hierarchies. Load and LoadAssetRaw note the path before looking it up, so
 * failed requests are listed too. The Instantiate overloads all end in Build, which runs the
 * builder between the engine's BeginBuild and EndBuild.
 */
#include "engine/core/Resources.h"

#include <map>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Holds the registered type beside the untyped pointer, because the cast in LoadAsset is unchecked
// and relies on LoadAssetRaw comparing types first.
struct AssetEntry {
  std::type_index type;
  std::shared_ptr<void> asset;
};

struct Registry {
  // std::less<> lets the maps be searched with a string_view without building a string.
  std::map<std::string, std::shared_ptr<const TemplateDef>, std::less<>> templates;
  std::map<std::string, AssetEntry, std::less<>> assets;
  std::vector<std::string> requests;
};

Registry& Reg() {
  static Registry r;
  return r;
}

std::string LastPart(std::string_view path) {
  const size_t slash = path.rfind('/');
  // "Menus/MainMenu" gives "MainMenu"; a path without a slash is returned whole.
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

GameObject* Build(const Template& t, Transform* parent, const glm::vec3* position,
                  const glm::quat* rotation) {
  if (!t) {
    Log::Error("Instantiate of an empty template");
    return nullptr;
  }
  Engine& engine = Engine::Get();
  const size_t mark = engine.BeginBuild();
  GameObject* root = nullptr;
  const TemplateBuilder& build = t.def()->build;
  const bool built = GuardedCall("the builder", "template '" + t.path() + "'", [&] {
    // An empty builder leaves root null and ends in the "built nothing" error below.
    if (build) root = build();
  });
  if (!built) {
    // All or nothing: a half-made hierarchy is destroyed before anything in it wakes.
    engine.DiscardBuild(mark);
    root = nullptr;
  } else if (root) {
    root->SetName(t.name() + "(Clone)");
    // The parent comes before the pose, so the world position is set last and reparenting cannot
    // shift it. Without a position the flag is false and the local pose is kept.
    if (parent) root->transform().SetParent(parent, position != nullptr);
    if (position) root->transform().SetPosition(*position);
    if (rotation) root->transform().SetRotation(*rotation);
  } else {
    Log::Error("template '{}' built nothing", t.path());
  }
  // Reached after a discarded build as well, so each BeginBuild is paired with an EndBuild.
  engine.EndBuild();
  return root;
}

}  // namespace

const std::string& Template::name() const {
  static const std::string empty;
  return def_ ? def_->name : empty;
}

const std::string& Template::path() const {
  static const std::string empty;
  return def_ ? def_->path : empty;
}

// A Template loaded earlier shares the old definition and goes on using the old builder; only
// later loads see the new one.
void Resources::Register(std::string path, TemplateBuilder builder) {
  auto def = std::make_shared<TemplateDef>();
  def->name = LastPart(path);
  def->path = path;
  def->build = std::move(builder);
  Reg().templates[std::move(path)] = std::move(def);
}

bool Resources::Has(std::string_view path) {
  return Reg().templates.count(path) != 0 || Reg().assets.count(path) != 0;
}

Template Resources::Load(std::string_view path) {
  Reg().requests.emplace_back(path);
  auto it = Reg().templates.find(path);
  if (it == Reg().templates.end()) {
    Log::Error("resource '{}' not found", path);
    return {};
  }
  return Template(it->second);
}

void Resources::RegisterAssetRaw(std::string path, std::type_index type, std::shared_ptr<void> asset) {
  // std::type_index has no default constructor, so operator[] could not create the entry.
  Reg().assets.insert_or_assign(std::move(path), AssetEntry{type, std::move(asset)});
}

std::shared_ptr<void> Resources::LoadAssetRaw(std::string_view path, std::type_index type) {
  Reg().requests.emplace_back(path);
  auto it = Reg().assets.find(path);
  if (it == Reg().assets.end()) {
    Log::Error("resource '{}' not found", path);
    return nullptr;
  }
  // The match is exact: an asset registered as a derived type is not found under its base.
  if (it->second.type != type) {
    Log::Error("resource '{}' is not of the requested type", path);
    return nullptr;
  }
  return it->second.asset;
}

const std::vector<std::string>& Resources::Requests() { return Reg().requests; }

void Resources::Reset() { Reg() = Registry{}; }

GameObject* Instantiate(const Template& t) { return Build(t, nullptr, nullptr, nullptr); }
GameObject* Instantiate(const Template& t, Transform* parent) { return Build(t, parent, nullptr, nullptr); }
GameObject* Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
  return Build(t, parent, &position, &rotation);
}

void Destroy(Object* target, float delay) { Engine::Get().Destroy(target, delay); }
void DestroyImmediate(Object* target) { Engine::Get().DestroyImmediate(target); }
void DontDestroyOnLoad(GameObject* go) { Engine::Get().DontDestroyOnLoad(go); }

}  // namespace engine
