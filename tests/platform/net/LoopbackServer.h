#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace net_test {

// An HTTP server on 127.0.0.1 at a free port, with a few worker threads, serving the routes a test
// gives it; it stops when the test ends. Nothing here ever listens on or talks to another address.
class LoopbackServer {
 public:
  LoopbackServer() {
    server_.new_task_queue = [] { return new httplib::ThreadPool(2); };
  }
  ~LoopbackServer() { Stop(); }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  httplib::Server& routes() { return server_; }

  // After the routes are set. Connections wait in the socket's backlog until the thread accepts.
  void Start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  // Releases held answers and joins every thread. A server that was never started stops at once.
  void Stop() {
    Release();
    if (!thread_.joinable()) return;
    // stop() does nothing before the accept loop runs, which would leave the join hanging.
    for (int i = 0; i < 5000 && !server_.is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server_.stop();
    thread_.join();
  }

  std::string Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
  }
  int port() const { return port_; }

  // For a handler that must not answer before the test says so: waits until Release, or 10 s at
  // most so that a failing test still ends.
  void Hold() {
    std::unique_lock lock(mutex_);
    ++held_;
    heldChanged_.notify_all();
    heldChanged_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
  }
  // Waits (10 s at most) until a handler is in Hold: the request has reached the server.
  bool AwaitHeld() {
    std::unique_lock lock(mutex_);
    return heldChanged_.wait_for(lock, std::chrono::seconds(10), [this] { return held_ > 0; });
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    heldChanged_.notify_all();
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable heldChanged_;
  int held_ = 0;
  bool released_ = false;
};

}  // namespace net_test
