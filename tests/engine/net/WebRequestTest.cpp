// Web GET against a server the test runs on 127.0.0.1. Waits are for the worker to finish, with a
// generous wall-clock limit so a hang fails the test instead of stalling it; nothing is timed.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/harness/Harness.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestSystem.h"
#include "tests/support/LoopbackServer.h"

using namespace engine;
using namespace std::chrono_literals;
using testing_support::LoopbackServer;
using Reply = LoopbackServer::Reply;

namespace {

// Steps frames until `done` holds; false after ten seconds of wall time.
bool Pump(Harness& h, const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    h.Step();
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// Waits without stepping frames, so the engine's main-thread work stands still while the server
// and the worker go on. The shutdown test needs this too, as no harness is left to step by then.
bool WaitWall(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

Reply Route(const std::string& path) {
  if (path == "/hello") return {200, "hello world"};
  if (path == "/empty") return {204, ""};
  if (path == "/missing") return {404, "no such page"};
  if (path == "/broken") return {500, "oops"};
  if (path == "/big") return {200, std::string(5000, 'x')};
  if (path == "/big-unannounced") return {200, std::string(5000, 'x'), false};
  if (path == "/exact") return {200, std::string(1000, 'y')};
  if (path == "/to-hello") return {302, "", true, {{"Location", "/hello"}}};
  if (path == "/to-file") return {302, "", true, {{"Location", "file:///etc/passwd"}}};
  if (path == "/to-ftp") return {302, "", true, {{"Location", "ftp://127.0.0.1:1/x"}}};
  if (path == "/hang") return {200, "", true, {}, true};
  return {404, ""};
}

class WebRequestTest : public ::testing::Test {
 protected:
  LoopbackServer server{Route};
  Harness h;
};

struct OutcomeCase {
  const char* path;
  size_t cap;
  double timeout;
  bool success;
  // 0 when the request ends before a status has come, as for /hang.
  long status;
  const char* body;   // exact body, or nullptr to skip
  const char* error;  // fragment of the error text
};

TEST_F(WebRequestTest, OutcomesOfAGet) {
  const OutcomeCase cases[] = {
      {"/hello", 1000, 10, true, 200, "hello world", ""},
      {"/empty", 1000, 10, true, 204, "", ""},
      {"/to-hello", 1000, 10, true, 200, "hello world", ""},
      {"/exact", 1000, 10, true, 200, nullptr, ""},
      {"/missing", 1000, 10, false, 404, nullptr, "404"},
      {"/broken", 1000, 10, false, 500, nullptr, "500"},
      {"/big", 1000, 10, false, 200, "", "larger than the limit of 1000 bytes"},
      {"/big-unannounced", 1000, 10, false, 200, "", "larger than the limit of 1000 bytes"},
      {"/hang", 1000, 0.3, false, 0, "", "timed out"},
      {"/to-file", 1000, 10, false, 302, "", "Protocol \"file\""},
      {"/to-ftp", 1000, 10, false, 302, "", "Protocol \"ftp\""},
  };
  // All at once: one slow server must not hold up the others.
  std::vector<WebRequest> requests;
  // The options take the timeout first and the cap second, the reverse of their order in the
  // table.
  for (const auto& c : cases) requests.push_back(WebRequest::Get(server.Url(c.path), {c.timeout, c.cap}));
  ASSERT_TRUE(Pump(h, [&] {
    return std::all_of(requests.begin(), requests.end(), [](const WebRequest& r) { return r.isDone(); });
  }));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const WebResult& r = requests[i].result();
    SCOPED_TRACE(testing::Message() << c.path << ": " << r.error);
    EXPECT_EQ(r.success, c.success);
    EXPECT_EQ(r.status, c.status);
    if (c.body) {
      EXPECT_EQ(r.body, c.body);
    }
    // An empty fragment is found at position 0 of any string, so successful rows pass here
    // whatever the error says. The next check is the one that demands an empty error on success
    // and some text on failure.
    EXPECT_NE(r.error.find(c.error), std::string::npos);
    EXPECT_EQ(r.success, r.error.empty());
  }
  // Row 3 is /exact, so this index must follow if rows are moved. Its 1000 bytes against a cap of
  // 1000 show that the limit itself is still allowed.
  EXPECT_EQ(requests[3].result().body, std::string(1000, 'y'));
  EXPECT_EQ(h.engine().FindSystem<WebRequestSystem>()->inFlight(), 0u);
}

TEST_F(WebRequestTest, OnlyTheWebIsFetched) {
  // The file exists and has content, so a request that did read it would give a body and fail the
  // check below.
  const std::filesystem::path secret = h.dataFolder() / "secret.txt";
  std::ofstream(secret) << "do not read me";
  const std::string port = std::to_string(server.port());
  // The ftp, gopher and dict addresses use the port of the live server, so an attempt at one of
  // them would raise its connection count.
  const std::string addresses[] = {"file://" + secret.string(), "ftp://127.0.0.1:" + port + "/x",
                                   "gopher://127.0.0.1:" + port + "/", "dict://127.0.0.1:" + port + "/d",
                                   "not a url at all"};
  std::vector<WebRequest> requests;
  for (const auto& a : addresses) requests.push_back(WebRequest::Get(a));
  ASSERT_TRUE(Pump(h, [&] {
    return std::all_of(requests.begin(), requests.end(), [](const WebRequest& r) { return r.isDone(); });
  }));
  for (const WebRequest& r : requests) {
    SCOPED_TRACE(r.url());
    EXPECT_FALSE(r.result().success);
    EXPECT_TRUE(r.result().body.empty());
    EXPECT_FALSE(r.result().error.empty());
  }
  EXPECT_EQ(server.connections(), 0);  // refused before any connection was made
}

class Watcher : public Behaviour {
 public:
  std::optional<WebRequest> request;
  uint64_t firstDoneFrame = 0;
  void Update() override {
    if (request && request->isDone() && firstDoneFrame == 0) firstDoneFrame = Time::frameCount();
  }
};

TEST_F(WebRequestTest, ResultsArriveOnTheMainThreadBeforeUpdate) {
  auto* watcher = GameObject::Create("watcher")->AddComponent<Watcher>();
  std::thread::id callbackThread;
  uint64_t callbackFrame = 0;
  int calls = 0;
  watcher->request = WebRequest::Get(server.Url("/hello")).Then([&](const WebResult& r) {
    ++calls;
    callbackThread = std::this_thread::get_id();
    callbackFrame = Time::frameCount();
    EXPECT_EQ(r.body, "hello world");
  });
  EXPECT_FALSE(watcher->request->isDone());  // never within the call
  // No frame is stepped here, so the request must reach the server without help from the main
  // loop.
  ASSERT_TRUE(WaitWall([&] { return server.requests() == 1; }));
  ASSERT_TRUE(Pump(h, [&] { return calls > 0; }));
  h.Step(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
  // Handed over in the input phase: the same frame's Update already sees it.
  EXPECT_EQ(watcher->firstDoneFrame, callbackFrame);

  // A listener added after the end runs at once.
  bool late = false;
  // No step lies between this call and the check, so the listener has to run inside Then.
  watcher->request->Then([&](const WebResult& r) { late = r.success; });
  EXPECT_TRUE(late);
}

class Downloader : public Behaviour {
 public:
  std::string base;
  std::vector<std::string> seen;
  bool finished = false;
  void Start() override { StartCoroutine(Run()); }
  // A failed download does not break the sequence: the await hands back a result whose error is
  // set, and the coroutine goes on to the next line.
  Coroutine Run() {
    WebResult a = co_await WebRequest::Get(base + "/hello");
    seen.push_back(a.body);
    WebResult b = co_await WebRequest::Get(base + "/missing");
    seen.push_back(b.error);
    // Counted in real time, because the test sets the time scale to 0 and a wait in game time
    // would not end.
    co_await WaitForSecondsRealtime{0.1f};
    finished = true;
  }
};

TEST_F(WebRequestTest, AwaitedInsideATimedSequence) {
  h.SetTimeScale(0);  // downloads do not depend on game speed
  auto* d = GameObject::Create("loader")->AddComponent<Downloader>();
  // The coroutine reads base when it starts, so this has to be set before a step runs Start.
  d->base = server.Url("");
  ASSERT_TRUE(Pump(h, [&] { return d->finished; }));
  EXPECT_EQ(d->seen, (std::vector<std::string>{"hello world", "HTTP error 404"}));
}

TEST_F(WebRequestTest, OwnerDestroyedBeforeTheAnswerIsSkipped) {
  std::promise<void> gate;
  // Shared, because std::function needs a copyable callable and a plain future can only be moved;
  // the sequence's request and the direct one may also wait on it together.
  std::shared_future<void> open = gate.get_future().share();
  LoopbackServer held([open](const std::string&) {
    open.wait_for(10s);
    return Reply{200, "late"};
  });
  auto* owner = GameObject::Create("owner")->AddComponent<Downloader>();
  owner->base = held.Url("");  // its sequence waits on the held server too
  h.Step();
  bool ownedRan = false, freeRan = false;
  WebRequest r = WebRequest::Get(held.Url("/x"));
  r.Then(owner, [&](const WebResult&) { ownedRan = true; }).Then([&](const WebResult&) { freeRan = true; });
  Destroy(&owner->gameObject());
  // Destroy takes effect at the end of a frame, so this step completes it while the answer is
  // still held back.
  h.Step();
  gate.set_value();
  ASSERT_TRUE(Pump(h, [&] { return r.isDone(); }));
  EXPECT_FALSE(ownedRan);
  EXPECT_TRUE(freeRan);
  EXPECT_EQ(r.result().body, "late");
}

TEST_F(WebRequestTest, AbortEndsAHangingRequest) {
  // The 60 s limit outlasts Pump's ten seconds, so a timeout cannot pass for the abort.
  WebRequest r = WebRequest::Get(server.Url("/hang"), {60, 1000});
  // The abort should hit a transfer that is under way, not one still waiting to start.
  ASSERT_TRUE(WaitWall([&] { return server.requests() == 1; }));
  r.Abort();
  ASSERT_TRUE(Pump(h, [&] { return r.isDone(); }));
  EXPECT_FALSE(r.result().success);
  EXPECT_EQ(r.result().error, "Request aborted");
  // A request that is done on the client side does not prove that its connection was closed, so
  // the server is asked too.
  EXPECT_TRUE(WaitWall([&] { return server.hangsDropped() == 1; }));
}

TEST(WebRequestShutdownTest, EngineEndCutsTransfersUnderWay) {
  // Declared before the harness so that it outlives the engine and can still count the dropped
  // connection; ran must outlive it too, as the listener refers to it.
  LoopbackServer server(Route);
  bool ran = false;
  {
    Harness h;
    // The returned handle is dropped at once, so the transfer has to go on without it.
    WebRequest::Get(server.Url("/hang"), {60, 1000}).Then([&](const WebResult&) { ran = true; });
    ASSERT_TRUE(WaitWall([&] { return server.requests() == 1; }));
    h.Step();
  }
  // The worker let go of the connection long before the request's own 60 s limit.
  EXPECT_TRUE(WaitWall([&] { return server.hangsDropped() == 1; }));
  EXPECT_FALSE(ran);
}

}  // namespace
