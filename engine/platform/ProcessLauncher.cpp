/*
 * Starts child processes without waiting for them and collects their exit status later. children_
 * holds the pids not yet collected: Spawn adds one, ReapFinished and Wait remove it. A collected
 * pid must leave the list, since the system may give the number to another process.
 */
#include "engine/platform/ProcessLauncher.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

ProcessLauncher::~ProcessLauncher() {
  // Whatever still runs (a browser started by the opener) is left alone; init collects it.
  ReapFinished();
}

std::optional<int> ProcessLauncher::Spawn(std::span<const std::string> argv) {
  if (argv.empty() || argv.front().empty()) {
    Log::Error("no program given to start");
    return std::nullopt;
  }
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // posix_spawnp finds the end by this null; the other entries point into argv's strings, which
  // must outlive the call.
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child must not read the game's terminal.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = -1;
  // Searches PATH, and returns the error code instead of setting errno.
  const int rc = posix_spawnp(&pid, args.front(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    Log::Error("could not start '{}': {}", argv.front(), std::strerror(rc));
    return std::nullopt;
  }
  children_.push_back(pid);
  return pid;
}

void ProcessLauncher::ReapFinished() {
  children_.erase(std::remove_if(children_.begin(), children_.end(),
                                 [](int pid) {
                                   int status = 0;
                                   const pid_t r = ::waitpid(pid, &status, WNOHANG);
                                   // A result of 0 means still running and keeps the entry; ECHILD
                                   // means there is nothing left to collect.
                                   return r == pid || (r < 0 && errno == ECHILD);
                                 }),
                  children_.end());
}

int ProcessLauncher::Wait(int pid) {
  auto it = std::find(children_.begin(), children_.end(), pid);
  // A pid that was already reaped gives -1 too, its exit code being gone.
  if (it == children_.end()) return -1;
  children_.erase(it);
  int status = 0;
  pid_t r;
  do {
    r = ::waitpid(pid, &status, 0);
  } while (r < 0 && errno == EINTR);
  // An exit with code 3 returns 3; a child ended by a signal has no exit code and returns -1.
  if (r != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace engine
