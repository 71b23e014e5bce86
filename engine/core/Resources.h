#pragma once
// Templates and data assets by resource path ("Menus/MainMenu", "Icon"). A template is a builder
// that makes and configures a fresh hierarchy; Instantiate builds it and then awakens it. A
// template is all or nothing: a builder that throws logs once, and what it made so far is destroyed
// before any of it wakes (no Awake, no OnDestroy); Instantiate then returns null.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Object;

using TemplateBuilder = std::function<GameObject*()>;

struct TemplateDef {
  std::string path;
  std::string name;  // the last part of the path; instances are named "<name>(Clone)"
  TemplateBuilder build;
};

class Template {
 public:
  Template() = default;
  explicit Template(std::shared_ptr<const TemplateDef> def) : def_(std::move(def)) {}
  explicit operator bool() const { return def_ != nullptr; }
  const std::string& name() const;
  const std::string& path() const;
  const TemplateDef* def() const { return def_.get(); }
  bool operator==(const Template& o) const { return def_ == o.def_; }

 private:
  std::shared_ptr<const TemplateDef> def_;
};

class Resources {
 public:
  // Registering a path again replaces the earlier builder (real content replaces stand-ins).
  static void Register(std::string path, TemplateBuilder builder);
  static bool Has(std::string_view path);
  // An unknown path logs an error and returns an empty template.
  static Template Load(std::string_view path);

  template <typename T>
  static void RegisterAsset(std::string_view path, std::shared_ptr<T> asset) {
    RegisterAssetRaw(std::string(path), std::type_index(typeid(T)), std::move(asset));
  }
  // Empty (and logged) when the path is unknown or holds another type.
  template <typename T>
  static std::shared_ptr<T> LoadAsset(std::string_view path) {
    return std::static_pointer_cast<T>(LoadAssetRaw(path, std::type_index(typeid(T))));
  }

  // Every path asked for, in order: tests check which panel a behaviour opened.
  static const std::vector<std::string>& Requests();
  // Frees what nothing uses; registered templates and assets always stay.
  static void UnloadUnusedAssets() {}
  static void Reset();

 private:
  static void RegisterAssetRaw(std::string path, std::type_index type, std::shared_ptr<void> asset);
  static std::shared_ptr<void> LoadAssetRaw(std::string_view path, std::type_index type);
};

// Builds the template at the root of the active scene.
GameObject* Instantiate(const Template& t);
// Under a parent, keeping the template's own local pose.
GameObject* Instantiate(const Template& t, Transform* parent);
// At a world pose, optionally under a parent.
GameObject* Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

void Destroy(Object* target, float delay = 0);
void DestroyImmediate(Object* target);
void DontDestroyOnLoad(GameObject* go);

}  // namespace engine
