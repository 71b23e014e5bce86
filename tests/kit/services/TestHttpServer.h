#pragma once
// The shared loopback server with a table of scripted replies per path, for the service tests.
// A "hang" reply reads the request and never answers, to drive time-outs.

#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "tests/support/LoopbackServer.h"

namespace kit_test {

struct HttpReply {
  int status = 200;
  std::string body;
  bool hang = false;
};

class TestHttpServer {
 public:
  TestHttpServer();

  // Unscripted paths answer 404.
  void Set(const std::string& path, HttpReply reply);
  std::string Url(std::string_view path) const { return server_.Url(path); }
  int Hits(const std::string& path) const;

 private:
  testing_support::LoopbackServer::Reply Answer(const std::string& path);

  mutable std::mutex mutex_;
  std::map<std::string, HttpReply> replies_;
  std::map<std::string, int> hits_;
  // Last: it stops (and joins its threads) before the tables above go.
  testing_support::LoopbackServer server_;
};

}  // namespace kit_test
