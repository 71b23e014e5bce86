#pragma once
// Shows notifications on the desktop through libnotify, on a worker thread of its own: the
// D-Bus call can wait on a notification server, and a frame must never wait with it. Outcomes
// are collected by the owner on its own thread. Built without libnotify, every show fails with
// a reason, so the owner falls back the same way as on a desktop without a notification server.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kit {

class DesktopNotifier {
 public:
  struct Item {
    int id = 0;
    std::string title;
    std::string text;
    std::string icon;   // an icon name or file path; may be empty
    std::string image;  // a larger picture, name or path; may be empty
  };
  struct Outcome {
    int id = 0;
    bool shown = false;
    std::string error;  // why not, when not shown
  };

  explicit DesktopNotifier(std::string appName);
  // A show under way finishes; queued ones are dropped.
  ~DesktopNotifier();
  DesktopNotifier(const DesktopNotifier&) = delete;
  DesktopNotifier& operator=(const DesktopNotifier&) = delete;

  void Show(Item item);
  // Outcomes since the last call, in the order the shows ended.
  std::vector<Outcome> TakeOutcomes();
  // Whether this build can reach a desktop at all.
  static bool Built();

 private:
  void Run(std::stop_token stop);
  Outcome Present(const Item& item);

  std::string appName_;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<Item> queue_;
  std::vector<Outcome> outcomes_;
  bool initialised_ = false;  // worker thread only
  std::jthread worker_;       // last: stops before the queue goes
};

}  // namespace kit
