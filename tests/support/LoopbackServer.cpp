/*
 * Answers HTTP requests on the loopback interface with whatever the handler returns. The acceptor
 * thread starts one worker per connection, and each worker reads a request head, calls the
 * handler, writes the reply and closes its socket. Socket waits before accepting or receiving go
 * through a polling helper that watches the shared stop flag, which is how the destructor gets
 * idle threads to finish. The counters are atomic, so a test can read them while the threads run.
 */
#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace testing_support {

namespace {
// Bounds how long a waiting thread takes to notice the stop flag: about 20 ms per poll.
constexpr int kTickMs = 20;

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

// Waits for data; false when the server stops first.
bool Readable(int fd, const std::atomic<bool>& stop) {
  pollfd p{fd, POLLIN, 0};
  while (!stop.load()) {
    // A hang-up also counts as ready; the recv that follows then reports it by returning 0 or
    // less.
    if (::poll(&p, 1, kTickMs) > 0) return true;
  }
  return false;
}

void SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return;  // the client hung up (e.g. it stopped reading at its size cap)
    // send may take only part of the bytes, so the rest goes round again.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}
}  // namespace

LoopbackServer::LoopbackServer(Handler handler) : handler_(std::move(handler)) {
  // A proxy configured on the machine must never see the tests' requests.
  ::setenv("no_proxy", "127.0.0.1", 1);
  ::setenv("NO_PROXY", "127.0.0.1", 1);
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port; getsockname below reads back which one.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listener_, 16) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    throw std::runtime_error("loopback server cannot listen");
  }
  port_ = ntohs(addr.sin_port);
  acceptor_ = std::thread([this] { Accept(); });
}

LoopbackServer::~LoopbackServer() {
  stop_ = true;
  // The acceptor is joined first, so no worker can be added after the list is swapped out.
  acceptor_.join();
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(mutex_);
    workers.swap(workers_);
  }
  for (auto& w : workers) w.join();
  ::close(listener_);
}

std::string LoopbackServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LoopbackServer::Accept() {
  while (Readable(listener_, stop_)) {
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    ++connections_;
    std::lock_guard lock(mutex_);
    // Finished threads stay in the list until the destructor joins them.
    workers_.emplace_back([this, fd] {
      Serve(fd);
      ::close(fd);
    });
  }
}

void LoopbackServer::Serve(int fd) {
  std::string request;
  // Reads up to the blank line that ends the headers; a request body is not waited for.
  while (request.find("\r\n\r\n") == std::string::npos) {
    if (!Readable(fd, stop_)) return;
    char buf[1024];
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return;
    request.append(buf, static_cast<size_t>(n));
  }
  // Counted only once the head is complete, so a client that connects and leaves raises
  // connections_ alone.
  ++requests_;
  // "GET /path HTTP/1.1"
  const size_t a = request.find(' ');
  const size_t b = request.find(' ', a + 1);
  // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so this takes 2 characters from 4: "/a".
  const std::string path = a == std::string::npos ? "/" : request.substr(a + 1, b - a - 1);
  const Reply reply = handler_(path);
  if (reply.hang) {
    while (Readable(fd, stop_)) {
      char buf[256];
      if (::recv(fd, buf, sizeof buf, 0) <= 0) {
        // Only a client that goes away counts here; a hang ended by the server stopping does not.
        ++hangsDropped_;
        return;
      }
    }
    return;
  }
  std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
  for (const auto& [k, v] : reply.headers) head += k + ": " + v + "\r\n";
  if (reply.contentLength) head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  head += "Connection: close\r\n\r\n";
  SendAll(fd, head);
  SendAll(fd, reply.body);
  ::shutdown(fd, SHUT_WR);
  // Let the client read to the end before the socket goes.
  char drain[256];
  // Closing a socket with unread input can reset the connection and lose reply bytes still on
  // their way.
  while (Readable(fd, stop_) && ::recv(fd, drain, sizeof drain, 0) > 0) {
  }
}

}  // namespace testing_support
