#include "engine/net/CurlWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/core/BuildInfo.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequestState.h"

namespace engine {

namespace {
constexpr const char* kProtocols = "http,https";

std::string UserAgent() { return std::string(build::kProductName) + "/" + build::kVersion; }

CURLM* Multi(void* m) { return static_cast<CURLM*>(m); }
}  // namespace

struct CurlWorker::Transfer {
  std::shared_ptr<detail::WebRequestState> request;
  CURL* easy = nullptr;
  std::string body;
  size_t cap = 0;
  bool overCap = false;
  char error[CURL_ERROR_SIZE] = {};

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
  }

  // The cap is kept here, byte by byte: a server may announce no length, or a false one.
  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const size_t n = size * count;
    if (n > t->cap - t->body.size()) {
      t->overCap = true;
      return 0;  // anything but n makes curl stop with CURLE_WRITE_ERROR
    }
    t->body.append(data, n);
    return n;
  }
};

CurlWorker::CurlWorker(Deliver deliver) : deliver_(std::move(deliver)) {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
  thread_ = std::thread([this] { Run(); });
}

CurlWorker::~CurlWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  Wake();
  thread_.join();
  curl_multi_cleanup(Multi(multi_));
}

void CurlWorker::Submit(std::shared_ptr<detail::WebRequestState> request) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(request));
  }
  Wake();
}

void CurlWorker::Wake() {
  if (multi_) curl_multi_wakeup(Multi(multi_));
}

void CurlWorker::Begin(std::shared_ptr<detail::WebRequestState> request,
                       std::vector<std::unique_ptr<Transfer>>& active) {
  auto t = std::make_unique<Transfer>();
  t->request = std::move(request);
  t->cap = t->request->options.maxBytes;
  t->easy = curl_easy_init();
  if (!t->easy) {
    WebResult r;
    r.error = "the web request could not be set up";
    deliver_(std::move(t->request), std::move(r));
    return;
  }
  CURL* e = t->easy;
  const double timeout = t->request->options.timeoutSeconds;
  const long timeoutMs =
      std::isfinite(timeout) && timeout > 0 ? static_cast<long>(std::ceil(timeout * 1000)) : 1;
  const std::string agent = UserAgent();
  bool ok = curl_easy_setopt(e, CURLOPT_URL, t->request->url.c_str()) == CURLE_OK;
  // Only the web: a file://, ftp:// or other address (or a redirect to one) must fail untouched.
  ok = ok && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kProtocols) == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols) == CURLE_OK;
  if (!ok) {
    WebResult r;
    r.error = "the web request could not be restricted to http and https";
    deliver_(std::move(t->request), std::move(r));
    return;
  }
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->cap));
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");       // the cap applies to the decoded bytes
  curl_easy_setopt(e, CURLOPT_USERAGENT, agent.c_str());  // curl copies strings it is given
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
  if (curl_multi_add_handle(Multi(multi_), e) != CURLM_OK) {
    WebResult r;
    r.error = "the web request could not be started";
    deliver_(std::move(t->request), std::move(r));
    return;
  }
  active.push_back(std::move(t));
}

void CurlWorker::End(Transfer& t, int code, bool aborted) {
  curl_multi_remove_handle(Multi(multi_), t.easy);
  WebResult r;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
  const auto c = static_cast<CURLcode>(code);
  if (aborted) {
    r.error = "Request aborted";
  } else if (t.overCap || c == CURLE_FILESIZE_EXCEEDED) {
    r.error = fmt::format("the response is larger than the limit of {} bytes", t.cap);
  } else if (c != CURLE_OK) {
    r.error = t.error[0] ? t.error : curl_easy_strerror(c);
  } else if (r.status < 200 || r.status > 299) {
    r.error = fmt::format("HTTP error {}", r.status);
    r.body = std::move(t.body);
  } else {
    r.success = true;
    r.body = std::move(t.body);
  }
  deliver_(std::move(t.request), std::move(r));
}

void CurlWorker::Run() {
  std::vector<std::unique_ptr<Transfer>> active;
  for (;;) {
    std::vector<std::shared_ptr<detail::WebRequestState>> incoming;
    {
      std::lock_guard lock(mutex_);
      if (stop_) break;
      incoming.swap(queue_);
    }
    for (auto& r : incoming) Begin(std::move(r), active);

    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = std::find_if(active.begin(), active.end(),
                             [&](const auto& t) { return t->easy == msg->easy_handle; });
      if (it == active.end()) continue;
      End(**it, msg->data.result, false);
      active.erase(it);
    }
    for (auto it = active.begin(); it != active.end();) {
      if ((*it)->request->abortRequested.load()) {
        End(**it, CURLE_OK, true);
        it = active.erase(it);
      } else {
        ++it;
      }
    }
    // Sleeps until a socket is ready, a curl timer is due, or Wake() is called.
    curl_multi_poll(Multi(multi_), nullptr, 0, 1000, nullptr);
  }
  for (auto& t : active) curl_multi_remove_handle(Multi(multi_), t->easy);
}

}  // namespace engine
