#include "kit/notify/DesktopNotifier.h"

#include <memory>

#if KIT_HAVE_LIBNOTIFY
#include <libnotify/notify.h>
#endif

namespace kit {

#if KIT_HAVE_LIBNOTIFY
namespace {
struct ObjectUnref {
  void operator()(gpointer p) const { g_object_unref(p); }
};
struct ErrorFree {
  void operator()(GError* e) const { g_error_free(e); }
};
}  // namespace

bool DesktopNotifier::Built() { return true; }

DesktopNotifier::Outcome DesktopNotifier::Present(const Item& item) {
  if (!initialised_) initialised_ = notify_init(appName_.c_str());
  if (!initialised_) return {item.id, false, "libnotify could not start"};
  std::unique_ptr<NotifyNotification, ObjectUnref> n(notify_notification_new(
      item.title.c_str(), item.text.c_str(), item.icon.empty() ? nullptr : item.icon.c_str()));
  if (!n) return {item.id, false, "libnotify could not make a notification"};
  if (!item.image.empty())
    notify_notification_set_hint(n.get(), "image-path", g_variant_new_string(item.image.c_str()));
  GError* raw = nullptr;
  const bool shown = notify_notification_show(n.get(), &raw);
  std::unique_ptr<GError, ErrorFree> error(raw);
  if (shown) return {item.id, true, {}};
  return {item.id, false, error && error->message ? error->message : "no notification server answered"};
}
#else
bool DesktopNotifier::Built() { return false; }

DesktopNotifier::Outcome DesktopNotifier::Present(const Item& item) {
  return {item.id, false, "this build has no desktop notifications (libnotify missing)"};
}
#endif

DesktopNotifier::DesktopNotifier(std::string appName)
    : appName_(std::move(appName)), worker_([this](std::stop_token stop) { Run(stop); }) {}

DesktopNotifier::~DesktopNotifier() {
  worker_.request_stop();
  wake_.notify_all();
  worker_.join();
#if KIT_HAVE_LIBNOTIFY
  if (initialised_) notify_uninit();
#endif
}

void DesktopNotifier::Show(Item item) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(item));
  }
  wake_.notify_one();
}

std::vector<DesktopNotifier::Outcome> DesktopNotifier::TakeOutcomes() {
  std::lock_guard lock(mutex_);
  std::vector<Outcome> out;
  out.swap(outcomes_);
  return out;
}

void DesktopNotifier::Run(std::stop_token stop) {
  while (true) {
    Item item;
    {
      std::unique_lock lock(mutex_);
      if (!wake_.wait(lock, stop, [this] { return !queue_.empty(); })) return;
      item = std::move(queue_.front());
      queue_.pop_front();
    }
    Outcome outcome = Present(item);
    std::lock_guard lock(mutex_);
    outcomes_.push_back(std::move(outcome));
  }
}

}  // namespace kit
