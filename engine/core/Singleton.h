#pragma once
// The `Instance` slots of the game's global components, with the policies they use:
//   first wins (and an empty slot searches the scene), last created wins, set on the first frame
//   (the component calls Set from its first Update), or never set.
// The slot is a weak handle, so it reads empty once its object is gone.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

template <typename T>
class InstanceSlot {
 public:
  static T* Get() { return slot().get(); }
  static void Set(T* self) { slot() = Ref<T>(self); }
  static void Clear() { slot().reset(); }

  // First wins: takes the slot when empty; true when `self` holds it afterwards.
  static bool ClaimFirst(T* self) {
    if (!slot()) slot() = Ref<T>(self);
    return slot().get() == self;
  }
  // Last created wins.
  static void ClaimLast(T* self) { slot() = Ref<T>(self); }
  // First wins, and an empty slot is filled from the scene (active objects only).
  static T* GetOrFind() {
    if (!slot()) {
      if (T* found = GameObject::FindObjectOfType<T>()) slot() = Ref<T>(found);
    }
    return slot().get();
  }

 private:
  static Ref<T>& slot() {
    static Ref<T> instance;
    return instance;
  }
};

}  // namespace engine
