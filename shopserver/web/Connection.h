// The shop's connections: how they wait, and how a request is read and its
// answer written. The HTTP parsing and routing stay the library's; this
// layer decides threads and system calls:
//   - an idle kept-alive connection holds no thread: every connection waits
//     in one readiness set, and a fixed number of workers serve whichever
//     has a whole request head (a browser's idle connections never keep
//     another browser waiting, however many there are);
//   - a request is read with one receive into the connection's buffer;
//   - an answer's status line, headers and body leave in one send;
//   - the peer's and our own address are asked for once per connection,
//     not once per request.
#pragma once

#include <httplib.h>

#include <sys/types.h>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace web {

// One accepted socket, as the library's request processing reads and writes
// it. Not thread-safe: a connection is served by one worker at a time.
class ConnectionStream final : public httplib::Stream {
 public:
  using Duration = std::chrono::steady_clock::duration;

  // `sock` stays owned by the caller. `serverSocket` is the listening
  // socket: once it is invalid (the server stops), a read waiting for the
  // rest of a request ends within a tenth of a second. A read or send that makes no progress
  // for its time-out fails.
  ConnectionStream(socket_t sock, const std::atomic<socket_t>& serverSocket, Duration readTimeout,
                   Duration writeTimeout);

  bool is_readable() const override;
  bool is_writable() const override;
  // Answers buffered bytes first; with none, sends what is pending (the
  // peer may wait for it before it sends more) and receives once.
  ssize_t read(char* ptr, size_t size) override;
  // Small writes (status line and headers) are kept until the next write,
  // which sends them together with its bytes, or until flush().
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return sock_; }

  // Takes in what has arrived, without waiting: 1 bytes came (or the
  // buffer is full), 0 none are there yet, -1 the peer closed the
  // connection or it failed.
  int receiveReady();
  // True when the buffer holds a request's line and headers up to the
  // empty line (or is full: the library then refuses the request).
  bool hasRequestHead() const;
  // Sends what is pending; false when that fails.
  bool flush();

 private:
  // Receives once into the empty buffer, waiting at most until `deadline`:
  // the bytes received, 0 at the peer's end, -1 on error or time-out.
  ssize_t fill(std::chrono::steady_clock::time_point deadline);
  bool sendAll(const char* a, size_t aLen, const char* b, size_t bLen);

  socket_t sock_;
  const std::atomic<socket_t>& serverSocket_;
  Duration readTimeout_;
  Duration writeTimeout_;
  std::string in_;
  size_t inPos_ = 0, inEnd_ = 0;
  std::string pending_;
  mutable bool remoteKnown_ = false, localKnown_ = false;
  mutable std::string remoteIp_, localIp_;
  mutable int remotePort_ = 0, localPort_ = 0;
};

// The library's server with the connections above. Each request is
// processed by the library as it would process it on its own connections
// (the same keep-alive count and time-out, the same answers); a connection
// idle past the keep-alive time-out is closed.
class ConnectionServer : public httplib::Server {
 public:
  // `workers`: the threads that serve requests (at least one).
  explicit ConnectionServer(int workers);
  ~ConnectionServer() override;

 private:
  class Workers;
  // Called by the library for each accepted socket: hands it to the
  // running workers, which close it when done.
  bool process_and_close_socket(socket_t sock) override;

  int workerCount_;
  std::atomic<Workers*> workers_{nullptr};
};

}  // namespace web
