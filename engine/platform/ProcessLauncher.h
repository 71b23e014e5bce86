#pragma once
// Starts helper programs (the system's address opener) from an argument list, never through a
// shell, so no character of an argument can change what runs. Children are collected later
// without blocking the frame.

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class ProcessLauncher {
 public:
  ProcessLauncher() = default;
  ~ProcessLauncher();
  ProcessLauncher(const ProcessLauncher&) = delete;
  ProcessLauncher& operator=(const ProcessLauncher&) = delete;

  // argv[0] is looked up on PATH. Returns the child's id, or nothing (logged) when it did not start.
  std::optional<int> Spawn(std::span<const std::string> argv);
  // Collects children that have ended; never blocks.
  void ReapFinished();
  // Blocks until that child ends; its exit status, or -1 when it is not ours or died by a signal.
  int Wait(int pid);
  size_t running() const { return children_.size(); }

 private:
  std::vector<int> children_;
};

}  // namespace engine
