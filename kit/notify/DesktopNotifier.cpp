/*
 * Passes notifications from the owner's thread to a worker and brings the results back. Show
 * queues an item and wakes the worker, Run takes one at a time and lets Present talk to libnotify,
 * and the outcome waits until TakeOutcomes collects it. One mutex guards both the queue and the
 * outcomes. The libnotify state belongs to the worker until the destructor has joined it.
 */
#include "kit/notify/DesktopNotifier.h"

#include <memory>

#if KIT_HAVE_LIBNOTIFY
#include <dlfcn.h>
#include <libnotify/notify.h>

#include <optional>
#endif

namespace kit {

#if KIT_HAVE_LIBNOTIFY
namespace {
// libnotify and the GLib stack under it are loaded by the notifier's worker when the first
// notification is shown: linked in, they cost every start-up a dozen libraries' loading.
constexpr const char* kLibrary = "libnotify.so.4";

struct NotifyApi {
  decltype(&notify_init) init;
  decltype(&notify_uninit) uninit;
  decltype(&notify_notification_new) notificationNew;
  decltype(&notify_notification_set_hint) setHint;
  decltype(&notify_notification_show) show;
  decltype(&g_variant_new_string) variantNewString;
  decltype(&g_object_unref) objectUnref;
  decltype(&g_error_free) errorFree;
};

// The function type is taken from the field, so the cast follows libnotify's own declaration.
template <typename Fn>
bool Bind(void* lib, const char* name, Fn& out) {
  out = reinterpret_cast<Fn>(dlsym(lib, name));  // also finds GLib's, which libnotify pulls in
  return out != nullptr;
}

// Loaded once per process, on first use; null when the library or a function is missing.
const NotifyApi* Notify() {
  // A static initialiser runs once even if threads race for it. A failure is kept as well, so a
  // missing library is not looked for again with each notification.
  static const std::optional<NotifyApi> api = []() -> std::optional<NotifyApi> {
    // RTLD_NOW resolves the library's functions at load, so an unresolved one fails here and not
    // in a later call.
    void* lib = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!lib) return std::nullopt;
    NotifyApi a{};
    // The table is all or nothing, so callers check only the pointer to it and not each function.
    const bool ok = Bind(lib, "notify_init", a.init) && Bind(lib, "notify_uninit", a.uninit) &&
                    Bind(lib, "notify_notification_new", a.notificationNew) &&
                    Bind(lib, "notify_notification_set_hint", a.setHint) &&
                    Bind(lib, "notify_notification_show", a.show) &&
                    Bind(lib, "g_variant_new_string", a.variantNewString) &&
                    Bind(lib, "g_object_unref", a.objectUnref) && Bind(lib, "g_error_free", a.errorFree);
    if (!ok) {
      // Only a failed load is closed; on success the library stays open, because the table points
      // into it.
      dlclose(lib);
      return std::nullopt;
    }
    return a;
  }();
  return api ? &*api : nullptr;
}

// Neither deleter checks Notify() for null: unique_ptr skips null pointers, and the others come
// from a loaded table.
struct ObjectUnref {
  void operator()(gpointer p) const { Notify()->objectUnref(p); }
};
struct ErrorFree {
  void operator()(GError* e) const { Notify()->errorFree(e); }
};
}  // namespace

bool DesktopNotifier::Built() { return true; }

DesktopNotifier::Outcome DesktopNotifier::Present(const Item& item) {
  const NotifyApi* api = Notify();
  if (!api) return {item.id, false, std::string(kLibrary) + " could not be loaded"};
  // A failed start is tried again with the next item.
  if (!initialised_) initialised_ = api->init(appName_.c_str());
  if (!initialised_) return {item.id, false, "libnotify could not start"};
  std::unique_ptr<NotifyNotification, ObjectUnref> n(api->notificationNew(
      item.title.c_str(), item.text.c_str(), item.icon.empty() ? nullptr : item.icon.c_str()));
  if (!n) return {item.id, false, "libnotify could not make a notification"};
  // The new variant has a floating reference that the hint takes over, so it is not released here.
  if (!item.image.empty()) api->setHint(n.get(), "image-path", api->variantNewString(item.image.c_str()));
  GError* raw = nullptr;
  const bool shown = api->show(n.get(), &raw);
  // Owned straight after the call, so the error is freed on either return.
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

// The worker starts here and uses the mutex and queue at once, which works because worker_ is the
// last member to be constructed.
DesktopNotifier::DesktopNotifier(std::string appName)
    : appName_(std::move(appName)), worker_([this](std::stop_token stop) { Run(stop); }) {}

DesktopNotifier::~DesktopNotifier() {
  // The order matters: the join must come before uninit, or libnotify could shut down under a
  // running Present. It also makes initialised_ readable from this thread.
  worker_.request_stop();
  wake_.notify_all();
  worker_.join();
#if KIT_HAVE_LIBNOTIFY
  if (initialised_) Notify()->uninit();
#endif
}

void DesktopNotifier::Show(Item item) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(item));
  }
  // Woken after the lock is released, so the worker does not wake only to wait for the mutex.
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
    // Runs without the mutex, so a slow notification server holds up neither Show nor
    // TakeOutcomes.
    Outcome outcome = Present(item);
    std::lock_guard lock(mutex_);
    outcomes_.push_back(std::move(outcome));
  }
}

}  // namespace kit
