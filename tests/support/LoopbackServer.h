#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 and an ephemeral port, for the web tests: one thread
// accepts, one thread per connection answers with what the handler returns for the path.

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

class LoopbackServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    bool contentLength = true;  // false: no length; the body ends when the connection closes
    std::vector<std::pair<std::string, std::string>> headers;
    bool hang = false;  // read the request, never answer
  };
  // Runs on a connection thread, and may block (the server stops it by closing its socket).
  using Handler = std::function<Reply(const std::string& path)>;

  explicit LoopbackServer(Handler handler);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string Url(std::string_view path) const;
  int port() const { return port_; }
  int connections() const { return connections_.load(); }
  int requests() const { return requests_.load(); }
  // Hanging requests whose client went away.
  int hangsDropped() const { return hangsDropped_.load(); }
  bool stopping() const { return stop_.load(); }

 private:
  void Accept();
  void Serve(int fd);

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0}, requests_{0}, hangsDropped_{0};
  std::mutex mutex_;
  std::vector<std::thread> workers_;
  std::thread acceptor_;
};

}  // namespace testing_support
