/*
 * Answers loopback HTTP requests from a table the test fills and counts the requests per path.
 * Table and counters share one mutex, because Answer may run on a server thread while the test
 * calls Set or Hits.
 */
#include "TestHttpServer.h"

namespace kit_test {

TestHttpServer::TestHttpServer() : server_([this](const std::string& path) { return Answer(path); }) {}

void TestHttpServer::Set(const std::string& path, HttpReply reply) {
  std::lock_guard lock(mutex_);
  replies_[path] = std::move(reply);
}

int TestHttpServer::Hits(const std::string& path) const {
  std::lock_guard lock(mutex_);
  const auto it = hits_.find(path);
  return it == hits_.end() ? 0 : it->second;
}

testing_support::LoopbackServer::Reply TestHttpServer::Answer(const std::string& path) {
  HttpReply reply{404, "not found", false};
  {
    std::lock_guard lock(mutex_);
    // Counted before the lookup, so a request that ends in the default 404 or in a hang still
    // counts as a hit.
    ++hits_[path];
    if (auto it = replies_.find(path); it != replies_.end()) reply = it->second;
  }
  testing_support::LoopbackServer::Reply out;
  out.status = reply.status;
  out.body = std::move(reply.body);
  out.hang = reply.hang;
  out.headers = {{"Content-Type", "application/json"}};
  return out;
}

}  // namespace kit_test
