#pragma once
// Push messaging for the desktop: the same two events a mobile messaging package raises (a
// registration token arrived, a message arrived). No push server reaches a desktop build, so
// events come only from RaiseTokenReceived / RaiseMessageReceived (tests, a debug console).
//
// Delivery: handlers always run on the main thread, in the frame after the raise (through the
// MainThreadQueue), whatever thread raised or subscribed. Mobile packages deliver on any thread;
// marshalling here keeps handlers free to touch the game and its log.
//
// A token is a credential: this class never writes one to the log, and neither should handlers.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/MainThreadQueue.h"

namespace kit {

struct MessagingMessage {
  std::string from;  // the sender
  std::string messageId;
  std::string notificationTitle;
  std::string notificationBody;
  std::map<std::string, std::string> data;
};

using MessagingSubscription = std::uint64_t;  // 0 is never a subscription

class Messaging {
 public:
  using TokenHandler = std::function<void(const std::string& token)>;
  using MessageHandler = std::function<void(const MessagingMessage& message)>;

  explicit Messaging(engine::MainThreadQueue::Poster poster);
  ~Messaging();
  Messaging(const Messaging&) = delete;
  Messaging& operator=(const Messaging&) = delete;

  // Any thread. A token already received is delivered to a new token subscriber as well, since
  // it does not arrive again.
  MessagingSubscription SubscribeTokenReceived(TokenHandler handler);
  MessagingSubscription SubscribeMessageReceived(MessageHandler handler);
  // Any thread. Deliveries already posted but not yet run skip a handler that is gone.
  void Unsubscribe(MessagingSubscription id);

  // Any thread.
  void RaiseTokenReceived(std::string token);
  void RaiseMessageReceived(MessagingMessage message);

  int subscriberCount() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace kit
