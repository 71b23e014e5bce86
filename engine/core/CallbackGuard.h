#pragma once
// The one boundary around every callback the engine or a package makes into other code: a
// behaviour hook, a listener, a queued task, a builder. Whatever the callee throws (a call through
// an empty handle, a std::exception, anything else) ends only that callback, with one error line
// naming where it happened, and the caller's own walk goes on untouched.

#include <exception>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
// Logs the exception in flight (called from inside a catch block); empty-handle errors were
// already reported where the handle was used and log nothing more.
void ReportCallbackFailure(std::string_view what, std::string_view who, const std::exception_ptr& error);
}  // namespace detail

// Runs f(); true when it returned normally. `what` names the hook ("Update", "click listener"),
// `who` the object or package it belongs to; both are only read when something went wrong.
template <typename F>
bool GuardedCall(std::string_view what, std::string_view who, F&& f) noexcept {
  try {
    std::forward<F>(f)();
    return true;
  } catch (...) {
    detail::ReportCallbackFailure(what, who, std::current_exception());
    return false;
  }
}

// The same guard for the per-frame hooks: `who` is asked for the name only when something went
// wrong, so a call that succeeds touches nothing but the callee.
template <typename Who, typename F>
requires std::is_invocable_r_v<std::string_view, Who&>
bool GuardedCall(std::string_view what, Who&& who, F&& f) noexcept {
  try {
    std::forward<F>(f)();
    return true;
  } catch (...) {
    detail::ReportCallbackFailure(what, who(), std::current_exception());
    return false;
  }
}

}  // namespace engine
