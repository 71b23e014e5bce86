/*
 * Turns engine callbacks into text that tests can compare. The behaviours here append a line to
 * one shared journal on each hook they override, and a filter picks out the lines of one hook.
 * Tests must clear the journal themselves, since nothing here does.
 */
#pragma once
// A behaviour that writes every callback it gets into one shared journal, "object:Hook".

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace testing_support {

// The function is inline, so its static vector is one and the same in all test files that include
// this header.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public engine::Behaviour {
 public:
  std::function<void()> onAwake, onStart, onUpdate, onEnable, onDisable, onDestroy, onLateUpdate;
  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable", onEnable); }
  void Start() override { Note("Start", onStart); }
  void Update() override { Note("Update", onUpdate); }
  void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
  void OnDisable() override { Note("OnDisable", onDisable); }
  void OnDestroy() override { Note("OnDestroy", onDestroy); }

 private:
  // The line is written before the custom action runs, so it stays even if the action throws, and
  // lines caused by the action come after it.
  void Note(const char* hook, const std::function<void()>& then) {
    Journal().push_back(name() + ":" + hook);
    if (then) then();
  }
};

// Only the lifecycle hooks: takes part in no per-frame phase.
class Quiet : public engine::Behaviour {
 public:
  void Awake() override { Journal().push_back(name() + ":Awake"); }
  void OnEnable() override { Journal().push_back(name() + ":OnEnable"); }
  void Start() override { Journal().push_back(name() + ":Start"); }
  void OnDisable() override { Journal().push_back(name() + ":OnDisable"); }
  void OnDestroy() override { Journal().push_back(name() + ":OnDestroy"); }
};

// Journal lines that mention one hook, in order.
inline std::vector<std::string> Only(const std::string& hook) {
  std::vector<std::string> out;
  for (const auto& l : Journal()) {
    // For "Start", "Panel(Clone):Start" has 18 characters, its last 5 match and index 12 is the
    // colon. The colon test keeps "Update" from matching "LateUpdate", and the size test comes
    // first so the subtractions cannot wrap below zero.
    if (l.size() > hook.size() && l.compare(l.size() - hook.size(), hook.size(), hook) == 0 &&
        l[l.size() - hook.size() - 1] == ':')
      out.push_back(l);
  }
  return out;
}

}  // namespace testing_support
