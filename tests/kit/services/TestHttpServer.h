#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 and an ephemeral port, run on its own thread for the
// length of a test. Each path answers with a scripted reply; a "hang" reply reads the request
// and never answers, to drive time-outs.

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kit_test {

struct HttpReply {
  int status = 200;
  std::string body;
  bool hang = false;
};

class TestHttpServer {
 public:
  TestHttpServer();
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  // Unscripted paths answer 404.
  void Set(const std::string& path, HttpReply reply);
  std::string Url(std::string_view path) const;
  int Hits(const std::string& path) const;

 private:
  void Run();
  void Serve(int client);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::map<std::string, HttpReply> replies_;
  std::map<std::string, int> hits_;
  std::vector<int> held_;  // hung connections, closed at the end
  std::thread thread_;
};

}  // namespace kit_test
