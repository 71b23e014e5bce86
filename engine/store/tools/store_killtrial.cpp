// store_killtrial: runs the store's kill -9 trial many times and prints
// "N trials, L lost, C corrupt". Exits 0 only when nothing was lost or corrupt.
//
//   store_killtrial [--trials N] [--seed S] [--max-delay-us U] [--dir FOLDER] [--keep]

#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/store/tools/KillTrial.h"

namespace fs = std::filesystem;
using engine::store_tools::KillTrialOptions;

int main(int argc, char** argv) {
  KillTrialOptions options;
  bool keep = false;
  for (int i = 1; i < argc; ++i) {
    // Returns null when the current argument is not this option, so the chain below can try the
    // next one. On a match it moves i on to the option's value, which the loop then doesn't read
    // as an option itself.
    auto value = [&](const char* name) -> const char* {
      if (std::strcmp(argv[i], name) != 0) return nullptr;
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a value\n", name);
        std::exit(2);
      }
      return argv[++i];
    };
    if (const char* v = value("--trials")) {
      options.trials = std::stoi(v);
    } else if (const char* s = value("--seed")) {
      options.seed = static_cast<std::uint32_t>(std::stoul(s));
    } else if (const char* d = value("--max-delay-us")) {
      options.maxDelay = std::chrono::microseconds(std::stoll(d));
    } else if (const char* f = value("--dir")) {
      options.folder = f;
    } else if (std::strcmp(argv[i], "--keep") == 0) {
      keep = true;
    } else {
      std::fprintf(stderr, "usage: %s [--trials N] [--seed S] [--max-delay-us U] [--dir FOLDER] [--keep]\n",
                   argv[0]);
      return 2;
    }
  }
  bool madeFolder = false;
  if (options.folder.empty()) {
    // mkdtemp overwrites the X characters in place, so it needs a writable buffer, and afterwards
    // the string holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "store_killtrial.XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      std::perror("mkdtemp");
      return 2;
    }
    options.folder = pattern;
    madeFolder = true;
  }

  const auto report = engine::store_tools::RunKillTrials(options);
  for (const std::string& p : report.problems) std::fprintf(stderr, "problem: %s\n", p.c_str());
  std::printf("%s\n", engine::store_tools::Summary(report).c_str());
  // The seed and folder are printed so a run can be repeated with the same delays and its database
  // found.
  std::printf(
      "(%lld acknowledged writes, %d failed sets, %d children killed before their first ack; "
      "seed %u, folder %s)\n",
      static_cast<long long>(report.acknowledged), report.failedSets, report.killedBeforeFirstAck,
      options.seed, options.folder.c_str());
  // A failed set or open fails the run too, even when no acknowledged write was lost.
  const bool ok = report.lost == 0 && report.corrupt == 0 && report.failedSets == 0;
  // Only a folder made here is removed, and only after a good run: a failed one keeps its database
  // for study, and a folder given with --dir is left in place.
  if (madeFolder && ok && !keep) {
    std::error_code ec;
    fs::remove_all(options.folder, ec);
  }
  return ok ? 0 : 1;
}
