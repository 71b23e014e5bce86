/*
 * Keeps token and message handlers under one mutex and turns a raise into one posted task per
 * subscriber. A raise copies the subscriber ids under the lock, releases it, then posts; the task
 * looks its handler up again by id when it runs. Tasks hold the shared state weakly, so deliveries
 * still queued when the object dies do nothing.
 */
#include "kit/services/Messaging.h"

#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace kit {

struct Messaging::State {
  engine::MainThreadQueue::Poster poster;
  mutable std::mutex mutex;
  // One counter serves both maps, so an id names at most one handler and Unsubscribe can erase it
  // from both without knowing its kind.
  std::uint64_t nextId = 1;
  std::map<MessagingSubscription, TokenHandler> tokenHandlers;
  std::map<MessagingSubscription, MessageHandler> messageHandlers;
  std::optional<std::string> token;

  // Looked up at delivery, so an unsubscribe between raise and delivery is honoured.
  template <typename Handler>
  static std::optional<Handler> Find(const std::weak_ptr<State>& weak, MessagingSubscription id,
                                     std::map<MessagingSubscription, Handler> State::*handlers) {
    auto self = weak.lock();
    if (!self) return std::nullopt;
    std::lock_guard lock(self->mutex);
    auto& map = (*self).*handlers;
    auto it = map.find(id);
    if (it == map.end()) return std::nullopt;
    // Returned as a copy, so the caller runs it with the mutex released and a handler may
    // subscribe or unsubscribe from inside its own call.
    return it->second;
  }

  void PostToken(const std::shared_ptr<State>& self, MessagingSubscription id, std::string value) {
    poster.Post([weak = std::weak_ptr<State>(self), id, value = std::move(value)] {
      if (auto h = Find(weak, id, &State::tokenHandlers)) (*h)(value);
    });
  }
};

Messaging::Messaging(engine::MainThreadQueue::Poster poster) : state_(std::make_shared<State>()) {
  state_->poster = std::move(poster);
}

Messaging::~Messaging() = default;

MessagingSubscription Messaging::SubscribeTokenReceived(TokenHandler handler) {
  std::optional<std::string> known;
  MessagingSubscription id = 0;
  {
    std::lock_guard lock(state_->mutex);
    id = state_->nextId++;
    state_->tokenHandlers.emplace(id, std::move(handler));
    // Read under the same lock as the insert: a concurrent raise either sees the new id or has
    // already stored its token here, so the subscriber neither misses that token nor gets it
    // twice.
    known = state_->token;
  }
  if (known) state_->PostToken(state_, id, std::move(*known));
  return id;
}

MessagingSubscription Messaging::SubscribeMessageReceived(MessageHandler handler) {
  std::lock_guard lock(state_->mutex);
  const MessagingSubscription id = state_->nextId++;
  state_->messageHandlers.emplace(id, std::move(handler));
  return id;
}

void Messaging::Unsubscribe(MessagingSubscription id) {
  std::lock_guard lock(state_->mutex);
  state_->tokenHandlers.erase(id);
  state_->messageHandlers.erase(id);
}

void Messaging::RaiseTokenReceived(std::string token) {
  std::vector<MessagingSubscription> ids;
  {
    std::lock_guard lock(state_->mutex);
    state_->token = token;
    for (const auto& [id, h] : state_->tokenHandlers) ids.push_back(id);
  }
  for (MessagingSubscription id : ids) state_->PostToken(state_, id, token);
}

void Messaging::RaiseMessageReceived(MessagingMessage message) {
  std::vector<MessagingSubscription> ids;
  {
    std::lock_guard lock(state_->mutex);
    for (const auto& [id, h] : state_->messageHandlers) ids.push_back(id);
  }
  // The tasks share one immutable message instead of copying it per subscriber; the last task to
  // go frees it.
  auto shared = std::make_shared<const MessagingMessage>(std::move(message));
  for (MessagingSubscription id : ids) {
    state_->poster.Post([weak = std::weak_ptr<State>(state_), id, shared] {
      if (auto h = State::Find(weak, id, &State::messageHandlers)) (*h)(*shared);
    });
  }
}

int Messaging::subscriberCount() const {
  std::lock_guard lock(state_->mutex);
  return static_cast<int>(state_->tokenHandlers.size() + state_->messageHandlers.size());
}

}  // namespace kit
