#pragma once
// The thread that runs every transfer on one libcurl multi handle, so a slow server never holds
// up the others. Internal to engine/net; no curl types leak out of CurlWorker.cpp.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/WebRequest.h"

namespace engine {

namespace detail {
struct CurlApi;
struct WebRequestState;
}  // namespace detail

class CurlWorker {
 public:
  using Deliver = std::function<void(std::shared_ptr<detail::WebRequestState>, WebResult)>;
  // `deliver` runs on the worker thread for every request that ends, aborted ones included.
  explicit CurlWorker(Deliver deliver);
  // Stops at once: transfers under way are cut and delivered to nobody.
  ~CurlWorker();
  CurlWorker(const CurlWorker&) = delete;
  CurlWorker& operator=(const CurlWorker&) = delete;

  void Submit(std::shared_ptr<detail::WebRequestState> request);
  // Makes the worker look at its queue and abort flags now.
  void Wake();

 private:
  struct Transfer;
  void Run();
  void Begin(std::shared_ptr<detail::WebRequestState> request,
             std::vector<std::unique_ptr<Transfer>>& active);
  void End(Transfer& t, int code, bool aborted);
  // Without libcurl: answers every request with an error until stopped.
  void RefuseAll();

  Deliver deliver_;
  const detail::CurlApi* curl_ = nullptr;  // the worker's, once loaded
  std::atomic<void*> multi_{nullptr};      // CURLM*, set by the worker once libcurl is up
  std::mutex mutex_;
  std::condition_variable wake_;  // only while libcurl is missing
  std::vector<std::shared_ptr<detail::WebRequestState>> queue_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace engine
