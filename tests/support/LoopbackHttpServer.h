#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for tests. It listens on an ephemeral port, answers on
// its own threads and is scripted per path: status, body, a delay before answering, closing
// without an answer, or cutting the body short. Unknown paths get 404.
//
//   TestSupport::LoopbackHttpServer server;
//   server.Route("/ok", HttpRoute::Answer(200, "hello"));
//   server.Route("/slow", HttpRoute::Answer(200, "late").After(std::chrono::milliseconds(3000)));
//   server.Route("/gone", HttpRoute::Hangup());
//   http://127.0.0.1:<port>/ok  ==  server.Url("/ok")
//
// TestSupport::RefusedPort holds a bound but non-listening socket, so connecting to its port
// is refused for as long as it lives (no other process can take the port meanwhile).

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace TestSupport {

struct HttpRoute {
  int status = 200;
  std::string body;
  // Waited before answering (or before closing, with closeWithoutAnswer).
  std::chrono::milliseconds delay{0};
  // Reads the request and closes the connection without sending anything.
  bool closeWithoutAnswer = false;
  // Announces the full body length but sends only this many bytes of it, then closes.
  // Negative: the whole body is sent.
  long truncateBodyAt = -1;
  std::string contentType = "text/plain";
  std::vector<std::pair<std::string, std::string>> headers;

  // Builders, since designated initialisers of a partial set warn under -Wextra.
  static HttpRoute Answer(int status, std::string body = {}) {
    HttpRoute r;
    r.status = status;
    r.body = std::move(body);
    return r;
  }
  static HttpRoute Hangup() {
    HttpRoute r;
    r.closeWithoutAnswer = true;
    return r;
  }
  HttpRoute After(std::chrono::milliseconds wait) && {
    delay = wait;
    return std::move(*this);
  }
  HttpRoute CutAt(long bytes) && {
    truncateBodyAt = bytes;
    return std::move(*this);
  }
  HttpRoute Header(std::string name, std::string value) && {
    headers.emplace_back(std::move(name), std::move(value));
    return std::move(*this);
  }
};

namespace detail {

inline int BindLoopback(int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("LoopbackHttpServer: socket failed");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    throw std::runtime_error("LoopbackHttpServer: bind failed");
  }
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

inline const char* ReasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

inline bool SendAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace detail

class RefusedPort {
 public:
  RefusedPort() { fd_ = detail::BindLoopback(port_); }
  ~RefusedPort() { ::close(fd_); }
  RefusedPort(const RefusedPort&) = delete;
  RefusedPort& operator=(const RefusedPort&) = delete;

  int Port() const { return port_; }
  std::string Url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

class LoopbackHttpServer {
 public:
  LoopbackHttpServer() {
    listenFd_ = detail::BindLoopback(port_);
    if (::listen(listenFd_, 64) != 0) {
      ::close(listenFd_);
      throw std::runtime_error("LoopbackHttpServer: listen failed");
    }
    if (::pipe2(wakePipe_, O_CLOEXEC) != 0) {
      ::close(listenFd_);
      throw std::runtime_error("LoopbackHttpServer: pipe failed");
    }
    acceptThread_ = std::thread([this] { AcceptLoop(); });
  }

  ~LoopbackHttpServer() { Stop(); }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int Port() const { return port_; }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // Scripts the answer for a path (the request target without its query).
  void Route(const std::string& path, HttpRoute route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
  }

  // How many requests for this path have arrived (counted when the request head is read).
  int RequestCount(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = counts_.find(path);
    return it == counts_.end() ? 0 : it->second;
  }

  // The request heads received so far, in arrival order.
  std::vector<std::string> RequestHeads() const {
    std::lock_guard lock(mutex_);
    return heads_;
  }

  // Stops accepting, wakes delayed answers (they close without answering) and joins threads.
  void Stop() {
    if (stopped_.exchange(true)) return;
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(wakePipe_[1], &byte, 1);
    if (acceptThread_.joinable()) acceptThread_.join();
    std::vector<std::thread> workers;
    {
      std::lock_guard lock(mutex_);
      workers.swap(workers_);
    }
    for (auto& t : workers) t.join();
    ::close(listenFd_);
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
  }

 private:
  void AcceptLoop() {
    for (;;) {
      pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (fds[1].revents) return;
      if (!(fds[0].revents & POLLIN)) continue;
      int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      std::lock_guard lock(mutex_);
      if (stopping_) {
        ::close(fd);
        return;
      }
      workers_.emplace_back([this, fd] { Serve(fd); });
    }
  }

  // Reads the request head; gives up when the server stops or the client goes away.
  bool ReadHead(int fd, std::string& head) {
    char buf[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
      pollfd fds[2] = {{fd, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      if (fds[1].revents) return false;
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return false;
      head.append(buf, static_cast<std::size_t>(n));
      if (head.size() > 64 * 1024) return false;
    }
    return true;
  }

  void Serve(int fd) {
    std::string head;
    if (!ReadHead(fd, head)) {
      ::close(fd);
      return;
    }
    std::string target;
    {
      auto sp1 = head.find(' ');
      auto sp2 = sp1 == std::string::npos ? sp1 : head.find(' ', sp1 + 1);
      if (sp2 != std::string::npos) target = head.substr(sp1 + 1, sp2 - sp1 - 1);
    }
    std::string path = target.substr(0, target.find('?'));

    HttpRoute route;
    {
      std::unique_lock lock(mutex_);
      heads_.push_back(head.substr(0, head.find("\r\n\r\n")));
      ++counts_[path];
      auto it = routes_.find(path);
      if (it != routes_.end()) {
        route = it->second;
      } else {
        route.status = 404;
        route.body = "not found";
      }
      if (route.delay.count() > 0) {
        wake_.wait_for(lock, route.delay, [this] { return stopping_; });
      }
      if (stopping_) route.closeWithoutAnswer = true;
    }

    if (!route.closeWithoutAnswer) {
      std::string out = "HTTP/1.1 " + std::to_string(route.status) + " " + detail::ReasonPhrase(route.status) + "\r\n";
      bool noBody = route.status == 204 || route.status == 304;
      if (!noBody) {
        out += "Content-Type: " + route.contentType + "\r\n";
        out += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
      }
      for (const auto& [name, value] : route.headers) out += name + ": " + value + "\r\n";
      out += "Connection: close\r\n\r\n";
      if (!noBody) {
        if (route.truncateBodyAt >= 0 && static_cast<std::size_t>(route.truncateBodyAt) < route.body.size()) {
          out += route.body.substr(0, static_cast<std::size_t>(route.truncateBodyAt));
        } else {
          out += route.body;
        }
      }
      detail::SendAll(fd, out.data(), out.size());
      ::shutdown(fd, SHUT_WR);
    }
    ::close(fd);
  }

  int listenFd_ = -1;
  int wakePipe_[2] = {-1, -1};
  int port_ = 0;
  std::thread acceptThread_;
  std::atomic<bool> stopped_{false};

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::map<std::string, HttpRoute> routes_;
  std::map<std::string, int> counts_;
  std::vector<std::string> heads_;
  std::vector<std::thread> workers_;
};

}  // namespace TestSupport
