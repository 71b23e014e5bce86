#include "engine/audio/SynthWorker.h"

#include <sys/resource.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace engine::synth_detail {
namespace {

using Job = std::packaged_task<std::vector<float>()>;

class SynthWorker {
 public:
  // Started on first use; throws std::system_error when no thread can be started.
  static SynthWorker& Get() {
    static SynthWorker worker;
    return worker;
  }
  // Jobs still queued at exit are dropped: nothing reads their clips any more.
  ~SynthWorker() {
    thread_.request_stop();
    wake_.notify_all();
  }
  SynthWorker(const SynthWorker&) = delete;
  SynthWorker& operator=(const SynthWorker&) = delete;

  std::future<std::vector<float>> Submit(std::function<std::vector<float>()> make) {
    Job job(std::move(make));
    std::future<std::vector<float>> result = job.get_future();
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
    return result;
  }

 private:
  SynthWorker() : thread_([this](const std::stop_token& stop) { Run(stop); }) {}

  void Run(const std::stop_token& stop) {
#ifdef __linux__
    // On Linux a nice value belongs to the thread, so this lowers only the synthesiser.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
#endif
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        if (!wake_.wait(lock, stop, [this] { return !jobs_.empty(); })) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      job();
    }
  }

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<Job> jobs_;
  std::jthread thread_;  // last: stops before the queue goes
};

}  // namespace

std::future<std::vector<float>> MakeLater(std::function<std::vector<float>()> make) {
  try {
    return SynthWorker::Get().Submit(std::move(make));
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, std::move(make));
  }
}

}  // namespace engine::synth_detail
