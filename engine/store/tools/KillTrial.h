#pragma once
// The kill -9 trial of the store. A child process opens the store and sets keys as fast as it
// can, acknowledging each set that returned true over a pipe; the parent kills it with SIGKILL
// at a random moment, then reopens the database and checks that every acknowledged write is
// there and that `PRAGMA integrity_check` is ok. Trials run one after another on one folder, so
// each child starts on the WAL the previous one was killed over.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::store_tools {

struct KillTrialOptions {
  std::filesystem::path folder;  // the data folder; the database is folder/prefs.db
  int trials = 1000;
  std::uint32_t seed = 1;
  // Each child is killed at a moment drawn uniformly from [0, maxDelay] after it was started.
  std::chrono::microseconds maxDelay{20000};
};

struct KillTrialReport {
  int trials = 0;
  int lost = 0;                       // acknowledged writes missing or wrong after reopening
  int corrupt = 0;                    // trials after which the file failed a check
  int failedSets = 0;                 // sets the child saw fail (a healthy disk has none)
  std::int64_t acknowledged = 0;      // acknowledged writes over all trials
  int killedBeforeFirstAck = 0;       // trials killed while opening or during the first write
  std::vector<std::string> problems;  // the first few failures, described
};

KillTrialReport RunKillTrials(const KillTrialOptions& options);

// "1000 trials, 0 lost, 0 corrupt"
std::string Summary(const KillTrialReport& report);

}  // namespace engine::store_tools
