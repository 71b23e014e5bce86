#pragma once
// A named node of the scene: tag, layer, active flag, a transform and its components.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
 public:
  // Creates an object at the root of the active scene. Inside a build (a template or scene
  // builder) it stays asleep until the build ends; otherwise it is awake at once.
  static GameObject* Create(std::string name = "GameObject");
  // Creates a child keeping its local pose zero under the parent (builders use this).
  static GameObject* Create(std::string name, Transform* parent);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Transform& transform() { return *transform_; }
  const Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }
  bool isBeingDestroyed() const { return destroyPending_; }

  // The component starts enabled; Awake/OnEnable run at once when the object is awake and active.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    uint32_t mask = detail::PhaseMaskOf<T>();
    Attach(std::move(owned), mask, typeid(T));
    return raw;
  }

  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  // Depth-first from this object; inactive objects only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children()) {
      if (T* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent()) {
      if (T* c = t->gameObject().template GetComponent<T>()) return c;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // --- Finding. Active objects only, in hierarchy order (scene roots in order, depth first). ---
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  static GameObject* FindIncludingInactive(std::string_view name);
  template <typename T>
  static T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    Walk(includeInactive, [&](GameObject& go) {
      found = go.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <typename T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    Walk(includeInactive, [&](GameObject& go) {
      for (const auto& c : go.components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
      }
      return true;
    });
    return out;
  }
  // Visits objects of every loaded scene in hierarchy order until the visitor returns false.
  template <typename F>
  static void Walk(bool includeInactive, F&& visit);

  // --- Messages sent by engine systems to every live behaviour of this object. ---
  void SendTriggerEnter(Collider& other);
  void SendTriggerStay(Collider& other);
  void SendTriggerExit(Collider& other);
  void SendCollisionEnter(const Collision& c);
  void SendCollisionStay(const Collision& c);
  void SendCollisionExit(const Collision& c);
  void SendAnimatorIK(int layer);

 private:
  friend class Engine;
  friend class Scene;
  friend class Transform;
  friend class Behaviour;
  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> c, uint32_t mask, const std::type_info& type);
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (Transform* child : transform_->children())
      child->gameObject().CollectInChildren<T>(out, includeInactive);
  }
  template <typename F>
  static bool WalkFrom(GameObject& go, bool includeInactive, F& visit);
  template <typename F>
  void ForEachLive(F&& f);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool awake_ = false;  // the build it came from has ended
  bool destroyPending_ = false;
  bool tearingDown_ = false;  // its OnDisable/OnDestroy pass has begun
  Scene* scene_ = nullptr;
  size_t registryIndex_ = 0;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace engine

#include "engine/core/Scene.h"

namespace engine {
template <typename F>
bool GameObject::WalkFrom(GameObject& go, bool includeInactive, F& visit) {
  if (!includeInactive && !go.activeSelf_) return true;
  if (!visit(go)) return false;
  for (size_t i = 0; i < go.transform_->children().size(); ++i) {
    if (!WalkFrom(go.transform_->children()[i]->gameObject(), includeInactive, visit)) return false;
  }
  return true;
}

template <typename F>
void GameObject::Walk(bool includeInactive, F&& visit) {
  for (Scene* scene : Scene::Loaded()) {
    for (size_t i = 0; i < scene->roots().size(); ++i) {
      if (!WalkFrom(*scene->roots()[i], includeInactive, visit)) return;
    }
  }
}
}  // namespace engine
