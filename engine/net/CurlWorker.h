#pragma once
// The thread that runs every transfer on one libcurl multi handle, so a slow server never holds
// up the others. Internal to engine/net; no curl types leak out of CurlWorker.cpp.

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/WebRequest.h"

namespace engine {

namespace detail {
struct WebRequestState;
}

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

  Deliver deliver_;
  void* multi_ = nullptr;  // CURLM*
  std::mutex mutex_;
  std::vector<std::shared_ptr<detail::WebRequestState>> queue_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace engine
