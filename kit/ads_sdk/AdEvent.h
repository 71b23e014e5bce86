#pragma once
// An SDK event the game subscribes to. Subscribing hands back a token so that a listener that
// registered a set of handlers can remove exactly that set again. The simulators raise events only
// on the main thread (from the dispatcher's drain), so handlers need no locks.

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace kit::ads {

template <typename... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = int;

  Token Subscribe(Handler handler) {
    if (!handler) return 0;
    const Token token = ++lastToken_;
    handlers_.emplace_back(token, std::move(handler));
    return token;
  }
  // An unknown token changes nothing.
  void Unsubscribe(Token token) {
    std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
  }
  void Clear() { handlers_.clear(); }
  std::size_t handlerCount() const { return handlers_.size(); }

  // A handler that throws is logged and the others still run: one broken listener must not keep
  // the rest of the game from hearing that an ad closed.
  void Raise(Args... args) const {
    const auto snapshot = handlers_;
    for (const auto& [token, handler] : snapshot) {
      try {
        handler(args...);
      } catch (const engine::EmptyHandleError&) {
        // Reported where the empty handle was used.
      } catch (const std::exception& ex) {
        engine::Log::Error("ad event handler failed: {}", ex.what());
      }
    }
  }

 private:
  std::vector<std::pair<Token, Handler>> handlers_;
  Token lastToken_ = 0;
};

}  // namespace kit::ads
