/*
 * Runs web requests on one background thread that owns a libcurl multi handle. Submit queues a
 * request under the mutex and wakes the thread; Run takes the queue, turns each request into a
 * Transfer with Begin, drives them all together, and finishes each through End, which builds the
 * result and passes it to the deliver callback. If libcurl or the multi handle is unavailable,
 * RefuseAll takes over the same queue. The destructor sets the stop flag, wakes and joins the
 * thread, and only then frees the multi handle.
 */
#include "engine/net/CurlWorker.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/core/BuildInfo.h"
#include "engine/core/Log.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/WebRequestState.h"

namespace engine {

namespace {
constexpr const char* kProtocols = "http,https";

std::string UserAgent() { return std::string(build::kProductName) + "/" + build::kVersion; }

CURLM* Multi(void* m) { return static_cast<CURLM*>(m); }
}  // namespace

// One request in flight. curl holds raw pointers to this object and its error buffer, so it must
// not move: it can't be copied and lives behind a unique_ptr. The easy handle must be off the
// multi handle before the destructor cleans it up.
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
    if (easy) detail::Curl()->easy_cleanup(easy);
  }

  // The cap is kept here, byte by byte: a server may announce no length, or a false one.
  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const size_t n = size * count;
    // body never exceeds cap, so the subtraction can't wrap, whereas body.size() + n could. With a
    // cap of 100 and 90 bytes held, 10 more are accepted and 11 are refused whole.
    if (n > t->cap - t->body.size()) {
      t->overCap = true;
      return 0;  // anything but n makes curl stop with CURLE_WRITE_ERROR
    }
    t->body.append(data, n);
    return n;
  }
};

CurlWorker::CurlWorker(Deliver deliver) : deliver_(std::move(deliver)) {
  // libcurl is loaded on the worker, so neither start-up nor the first request's frame waits.
  thread_ = std::thread([this] { Run(); });
}

CurlWorker::~CurlWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  Wake();
  thread_.join();
  // Safe only after the join: Run has by then detached and freed its easy handles, and nothing
  // else uses the multi handle.
  if (void* m = multi_.load()) detail::Curl()->multi_cleanup(Multi(m));
}

void CurlWorker::Submit(std::shared_ptr<detail::WebRequestState> request) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(request));
  }
  Wake();
}

// Covers both places the worker can sleep: multi_wakeup ends the poll in Run, the condition
// variable ends the wait in RefuseAll. Before the multi handle is published only the notify
// happens.
void CurlWorker::Wake() {
  if (void* m = multi_.load()) detail::Curl()->multi_wakeup(Multi(m));
  wake_.notify_all();
}

// Either adds a transfer to `active` or delivers an error at once. On the early returns `t` goes
// out of scope and frees its easy handle.
void CurlWorker::Begin(std::shared_ptr<detail::WebRequestState> request,
                       std::vector<std::unique_ptr<Transfer>>& active) {
  auto t = std::make_unique<Transfer>();
  t->request = std::move(request);
  t->cap = t->request->options.maxBytes;
  t->easy = curl_->easy_init();
  if (!t->easy) {
    WebResult r;
    r.error = "the web request could not be set up";
    deliver_(std::move(t->request), std::move(r));
    return;
  }
  CURL* e = t->easy;
  const double timeout = t->request->options.timeoutSeconds;
  // libcurl reads 0 as no timeout, so zero, negative and non-finite values become 1 ms. Rounding
  // up does the same for tiny ones: 0.0004 s gives 1, 2.5 s gives 2500.
  const long timeoutMs =
      std::isfinite(timeout) && timeout > 0 ? static_cast<long>(std::ceil(timeout * 1000)) : 1;
  const std::string agent = UserAgent();
  bool ok = curl_->easy_setopt(e, CURLOPT_URL, t->request->url.c_str()) == CURLE_OK;
  // Only the web: a file://, ftp:// or other address (or a redirect to one) must fail untouched.
  ok = ok && curl_->easy_setopt(e, CURLOPT_PROTOCOLS_STR, kProtocols) == CURLE_OK;
  ok = ok && curl_->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols) == CURLE_OK;
  if (!ok) {
    WebResult r;
    r.error = "the web request could not be restricted to http and https";
    deliver_(std::move(t->request), std::move(r));
    return;
  }
  curl_->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_->easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_->easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
  // Refuses early when the announced length is over the cap; OnBody counts what actually arrives.
  curl_->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->cap));
  curl_->easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");       // the cap applies to the decoded bytes
  curl_->easy_setopt(e, CURLOPT_USERAGENT, agent.c_str());  // curl copies strings it is given
  curl_->easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  curl_->easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_->easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
  if (curl_->multi_add_handle(Multi(multi_.load()), e) != CURLM_OK) {
    WebResult r;
    r.error = "the web request could not be started";
    deliver_(std::move(t->request), std::move(r));
    return;
  }
  active.push_back(std::move(t));
}

// Detaches the transfer and delivers its one result. The caller still has to erase it from
// `active`, since its request has been moved out.
void CurlWorker::End(Transfer& t, int code, bool aborted) {
  curl_->multi_remove_handle(Multi(multi_.load()), t.easy);
  WebResult r;
  curl_->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
  const auto c = static_cast<CURLcode>(code);
  if (aborted) {
    r.error = "Request aborted";
  } else if (t.overCap || c == CURLE_FILESIZE_EXCEEDED) {
    r.error = fmt::format("the response is larger than the limit of {} bytes", t.cap);
  } else if (c != CURLE_OK) {
    r.error = t.error[0] ? t.error : curl_->easy_strerror(c);
  } else if (r.status < 200 || r.status > 299) {
    r.error = fmt::format("HTTP error {}", r.status);
    // An HTTP error still hands over the body the server sent; the other failures leave it empty.
    r.body = std::move(t.body);
  } else {
    r.success = true;
    r.body = std::move(t.body);
  }
  deliver_(std::move(t.request), std::move(r));
}

void CurlWorker::Run() {
  curl_ = detail::Curl();
  CURLM* multi = curl_ ? curl_->multi_init() : nullptr;
  if (!multi) {
    RefuseAll();
    return;
  }
  // Published before the queue is first read, so a request submitted meanwhile is either seen
  // below or wakes the poll.
  multi_.store(multi);
  std::vector<std::unique_ptr<Transfer>> active;
  for (;;) {
    std::vector<std::shared_ptr<detail::WebRequestState>> incoming;
    {
      std::lock_guard lock(mutex_);
      // Checked before the queue is taken, so requests still queued at stop are dropped
      // undelivered.
      if (stop_) break;
      incoming.swap(queue_);
    }
    // Runs without the mutex, so a deliver callback may call Submit without deadlocking.
    for (auto& r : incoming) Begin(std::move(r), active);

    int running = 0;
    curl_->multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_->multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = std::find_if(active.begin(), active.end(),
                             [&](const auto& t) { return t->easy == msg->easy_handle; });
      if (it == active.end()) continue;
      // The result code is passed by value because `msg` does not survive the multi_remove_handle
      // call inside End.
      End(**it, msg->data.result, false);
      active.erase(it);
    }
    // Comes after the finished transfers, so a request that completed in this pass keeps its real
    // result even if an abort was asked for.
    for (auto it = active.begin(); it != active.end();) {
      if ((*it)->request->abortRequested.load()) {
        End(**it, CURLE_OK, true);
        it = active.erase(it);
      } else {
        ++it;
      }
    }
    // Sleeps until a socket is ready, a curl timer is due, or Wake() is called.
    curl_->multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  // Must happen before `active` is destroyed on return, which cleans up the easy handles.
  for (auto& t : active) curl_->multi_remove_handle(multi, t->easy);
}

void CurlWorker::RefuseAll() {
  for (;;) {
    std::vector<std::shared_ptr<detail::WebRequestState>> incoming;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      // Stop wins over a filled queue, as in Run.
      if (stop_) return;
      incoming.swap(queue_);
    }
    for (auto& r : incoming) {
      WebResult result;
      result.error = "the web library could not be loaded";
      deliver_(std::move(r), std::move(result));
    }
  }
}

}  // namespace engine
