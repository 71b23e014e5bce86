#pragma once
// A timed sequence that reports a value: it runs on its owner like any other, and `result()` keeps
// the last value it produced (empty until it produced one). Awaiting it waits until it ended.
//
//   SequenceWithData<bool> pictures(*this, [&](auto produce) { return DownloadPictures(item, produce); });
//   co_await pictures;
//   if (pictures.result().value_or(false)) ...
//
// The body is made by a function that only calls a coroutine (a member or a free function taking
// its arguments by value): a lambda coroutine would keep its captures in a lambda object that is
// gone before the sequence ends.

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace game {

template <typename T>
class SequenceWithData {
 public:
  using Produce = std::function<void(T)>;

  template <typename MakeBody>
  SequenceWithData(engine::Behaviour& owner, MakeBody&& makeBody) {
    // Shared with the body, so a value produced after this object is gone lands safely.
    Produce produce = [slot = result_](T value) { *slot = std::move(value); };
    coroutine = owner.StartCoroutine(std::forward<MakeBody>(makeBody)(std::move(produce)));
  }

  // Empty when the owner could not start it (inactive or going).
  engine::CoroutineHandle coroutine;
  const std::optional<T>& result() const { return *result_; }

  bool await_ready() const noexcept { return coroutine.await_ready(); }
  void await_suspend(engine::Coroutine::Handle h) const { coroutine.await_suspend(h); }
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<std::optional<T>> result_ = std::make_shared<std::optional<T>>();
};

}  // namespace game
