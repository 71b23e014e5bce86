#pragma once
// Base of everything that lives in a scene, and the weak handle that refers to it.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

class Object;

namespace detail {
// Shared between an object and every handle to it; outlives the object while handles exist.
struct LifeToken {
  Object* target = nullptr;
  uint32_t refs = 0;
};
void ReportEmptyHandle(const char* typeName);
}  // namespace detail

// Thrown by a call through an empty handle. The engine catches it at every callback boundary,
// so a missing reference aborts the callback with an error line and the game goes on.
class EmptyHandleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t GetInstanceID() const { return id_; }

 private:
  template <typename T>
  friend class Ref;
  detail::LifeToken* token_;
  uint64_t id_;
};

// Weak handle: reads empty once the target is destroyed, so "if it exists" is an honest test.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : token_(target ? target->Object::token_ : nullptr) { Retain(); }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}
  Ref(const Ref& other) : token_(other.token_) { Retain(); }
  Ref(Ref&& other) noexcept : token_(other.token_) { other.token_ = nullptr; }
  Ref& operator=(const Ref& other) {
    if (this != &other) {
      Release();
      token_ = other.token_;
      Retain();
    }
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    if (this != &other) {
      Release();
      token_ = other.token_;
      other.token_ = nullptr;
    }
    return *this;
  }
  ~Ref() { Release(); }

  T* get() const {
    return token_ && token_->target ? static_cast<T*>(static_cast<Object*>(token_->target)) : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  // A call through an empty handle logs an error and aborts the calling callback (never UB).
  T* operator->() const {
    T* t = get();
    if (!t) Empty();
    return t;
  }
  T& operator*() const { return *operator->(); }
  void reset() {
    Release();
    token_ = nullptr;
  }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  [[noreturn]] static void Empty() {
    detail::ReportEmptyHandle(typeid(T).name());
    throw EmptyHandleError("call through an empty handle");
  }
  void Retain() {
    if (token_) ++token_->refs;
  }
  void Release() {
    if (token_ && --token_->refs == 0) delete token_;
  }
  detail::LifeToken* token_ = nullptr;
};

}  // namespace engine
