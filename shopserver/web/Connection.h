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
//     not once per request;
//   - a handler whose answer must wait for slow work (a password hash) can
//     take the answer out of the handler (deferAnswer): the connection then
//     waits, holding no thread, until another thread gives the answer;
//   - a request that expects "100 Continue" gets it, or its final answer,
//     once its head is in; every answer is sent whole (see isOwnField).
#pragma once

#include <httplib.h>

#include <sys/types.h>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace web {

// What the bytes at the start of a connection's buffer hold of a request.
enum class RequestHead {
  Partial,  // sound so far; more must arrive (of its head or of its body)
  Whole,    // its line and header fields up to the empty line, sound, and
            // the whole body its head announces
  Refused,  // answered 400 at once: a request line readRequestLine does
            // not take, a NUL, a CR or LF not ending a line, a control
            // character (but HTAB in a field's value), a header line
            // without a sound name or longer than the library reads, a
            // folded line, no Host field
            // or more than one, a Content-Length that is not decimal digits
            // or two that differ, a Content-Length beside a Transfer-Encoding,
            // a Transfer-Encoding on HTTP/1.0 or one whose last coding is not
            // "chunked" (or names it twice), a chunked body that is not
            // sound, or a head larger than the buffer
  TooLarge,        // answered 413 at once: a body above the largest taken
  LengthRequired,  // answered 411 at once: a body of unknown length (a
                   // posting method without Content-Length and not chunked)
  NotImplemented   // answered 501 at once: a transfer coding other than
                   // "chunked" before the final "chunked"
};

// The longest body taken when none is given.
inline constexpr size_t kAnyBody = static_cast<size_t>(-1);

// Where the parts of a request lie in the bytes that hold it, counted from
// their start.
struct RequestFrame {
  size_t start = 0;  // the empty lines before the request line (passed over)
  size_t size = 0;   // the bytes up to the end of the request's body, once
                     // its head is whole (while more must come: at least
                     // that many); 0 before
  // The trailer fields of a chunked body: dropped before the library reads
  // the body (it takes none). Equal when there are none.
  size_t trailerStart = 0, trailerEnd = 0;
  // Where the head ends (behind its empty line) once it is whole; 0 before.
  size_t headEnd = 0;
  // An HTTP/1.1 head whose Expect fields name "100-continue": its client
  // may hold the body back until it sees "100 Continue" (or the final
  // answer). HTTP/1.0 has no such expectation.
  bool expectsContinue = false;
};

// The three words of a request line (RFC 9112, section 3): "<method> SP
// <target> SP <version>", each parted from the next by one blank, none
// before or after them, no control character (a tab) in any, a method the
// library serves and the version HTTP/1.0 or HTTP/1.1. Nothing else is a
// request line: another reader of the same bytes (a proxy in front) could
// split two blanks, a trailing blank or a tab otherwise and find another
// target or version.
struct RequestLine {
  std::string_view method, target, version;
};
std::optional<RequestLine> readRequestLine(std::string_view text);

// Reads `bytes` from the start of a request line (empty lines before it are
// passed over) up to the empty line that ends its head and the body its
// head announces by Content-Length or chunked Transfer-Encoding, whatever
// its method: Partial until it has all arrived, so that no thread waits for
// a body that is slow to come or never comes. Lines end in CR LF only; a
// bare LF is refused at once, never waited on. `frame` receives where the
// request's parts lie.
RequestHead readRequestFrame(std::string_view bytes, size_t maxBody, RequestFrame& frame);
// The same, with only the bytes the request takes (`RequestFrame::size`).
RequestHead checkRequestHead(std::string_view bytes, size_t maxBody = kAnyBody, size_t* size = nullptr);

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
  // What the buffer holds of the next request (see checkRequestHead; a
  // head that does not fit the buffer is refused; the buffer grows for the
  // body the head announces, up to the largest body taken).
  // `frame`, when given, receives where that request lies (for
  // beginRequest).
  RequestHead requestHead(RequestFrame* frame = nullptr) const;
  // The largest body taken (the library's payload limit); none at first.
  void setMaxBody(size_t size) { maxBody_ = size; }
  // True when the next request is whole or refused: either is answered now
  // (a refusal without the library).
  bool hasRequestHead() const { return requestHead() != RequestHead::Partial; }
  // Sends what is pending; false when that fails.
  bool flush();
  // While on, writes are dropped (reported as done): the answer the
  // library writes for a request whose answer was deferred.
  void setDropWrites(bool on) {
    dropWrites_ = on;
    if (on) pending_.clear();
  }
  // True when bytes of a further request are already held.
  bool holdsMore() const { return inPos_ < inEnd_; }
  // Sets the whole request at the front of the buffer, as requestHead
  // framed it, up for the library: the empty lines before it are passed
  // over, the fields the connection answers itself (see isOwnField) and
  // the trailer fields of its chunked body are dropped, and reads end with
  // its last byte, so the library never takes a further request's bytes as
  // part of this one.
  void beginRequest(const RequestFrame& frame);
  // The head of the request `frame` lies in (the empty lines before it
  // passed over), as the library would read it with no body: the fields of
  // its body's framing and those the connection answers itself dropped,
  // "Content-Length: 0" added.
  std::string headAlone(const RequestFrame& frame) const;
  // Passes over what the library left unread of the request (the body of
  // a method whose body it does not read: read as a request of its own it
  // would be answered beside this one) and lifts the end of reads.
  void endRequest();

 private:
  // Receives once into the empty buffer, waiting at most until `deadline`:
  // the bytes received, 0 at the peer's end, -1 on error or time-out.
  ssize_t fill(std::chrono::steady_clock::time_point deadline);
  // The most the buffer holds: a head and the largest body taken.
  size_t bufferLimit() const;
  bool sendAll(const char* a, size_t aLen, const char* b, size_t bLen);

  socket_t sock_;
  const std::atomic<socket_t>& serverSocket_;
  Duration readTimeout_;
  Duration writeTimeout_;
  std::string in_;
  size_t inPos_ = 0, inEnd_ = 0;
  std::string pending_;
  bool dropWrites_ = false;
  size_t maxBody_ = kAnyBody;
  // Where the request the library reads ends (beginRequest); no end else.
  size_t requestEnd_ = kAnyBody;
  mutable bool remoteKnown_ = false, localKnown_ = false;
  mutable std::string remoteIp_, localIp_;
  mutable int remotePort_ = 0, localPort_ = 0;
};

// The answer to a request, given later from any thread (see deferAnswer).
class DeferredAnswer {
 public:
  virtual ~DeferredAnswer() = default;
  // Sends the answer (the first call only; status, headers and body as the
  // handler would have set them) and hands the connection back to the
  // workers, or closes it when the request asked for that.
  virtual void answer(const httplib::Response& res) = 0;
};

// Called inside a handler that a ConnectionServer's worker runs: takes the
// request's answer out of the handler. Whatever the handler sets in its own
// response is dropped; the connection waits, holding no thread, until
// answer() is called (an answer never given is sent as 500 when the last
// reference goes). Null when the calling thread serves no such request.
std::shared_ptr<DeferredAnswer> deferAnswer();
// True when deferAnswer() would succeed on the calling thread.
bool canDeferAnswer();

// True for a header field the connection answers itself, dropped before the
// library reads the head:
//   - Expect: a client waiting for "100 Continue" gets it, or its final
//     answer, once the head is in (the library would answer it only once
//     the body had come, and a client waiting for it stalled);
//   - Range: every answer is sent whole, as a server may (the library
//     answered a range beyond a page's end "206" with a length near 2^64,
//     cut refusals such as the 403 page to the range, and refused a range it
//     could not read with 416).
bool isOwnField(std::string_view name);

// The library's server with the connections above. Each request is
// processed by the library as it would process it on its own connections
// (the same keep-alive count and time-out, the same answers, but for the
// fields of isOwnField); a connection idle past the keep-alive time-out is
// closed.
//
// A request that expects "100 Continue" and whose body has not all come is
// served by the library twice: first its head alone (headAlone), to learn
// whether the head decides the answer, then the whole request. In the first
// run no route's handler runs (the routes below are found, not run): a
// found route gets "100 Continue", any other answer (404, the pre-routing
// handler's) is sent as the final one and the connection closes. The
// pre-routing handler runs in both, so it decides on the head alone and
// changes nothing.
class ConnectionServer : public httplib::Server {
 public:
  // `workers`: the threads that serve requests (at least one).
  explicit ConnectionServer(int workers);
  ~ConnectionServer() override;
  // Taken by the connections (an answer of 400 closes its connection).
  httplib::Server& set_post_routing_handler(Handler) = delete;

  // The routes, as the library's; each returns this server, so a chained
  // route is added here too, never past the wrapping that keeps its
  // handler from running on a head alone.
  ConnectionServer& Get(const std::string& pattern, Handler handler);
  ConnectionServer& Post(const std::string& pattern, Handler handler);
  ConnectionServer& Put(const std::string& pattern, Handler handler);
  ConnectionServer& Patch(const std::string& pattern, Handler handler);
  ConnectionServer& Delete(const std::string& pattern, Handler handler);
  ConnectionServer& Options(const std::string& pattern, Handler handler);
  // Routes that read the body themselves (the connections take it in first).
  httplib::Server& Post(const std::string&, HandlerWithContentReader) = delete;
  httplib::Server& Put(const std::string&, HandlerWithContentReader) = delete;
  httplib::Server& Patch(const std::string&, HandlerWithContentReader) = delete;
  httplib::Server& Delete(const std::string&, HandlerWithContentReader) = delete;
  // What the library would run on a head alone as on the whole request
  // (files served, error pages, logs, exceptions, its own "100 Continue"):
  // not offered, so nothing acts twice on one request.
  template <class... A> void set_base_dir(A&&...) = delete;
  template <class... A> void set_mount_point(A&&...) = delete;
  template <class... A> void set_file_request_handler(A&&...) = delete;
  template <class... A> void set_error_handler(A&&...) = delete;
  template <class... A> void set_exception_handler(A&&...) = delete;
  template <class... A> void set_logger(A&&...) = delete;
  template <class... A> void set_expect_100_continue_handler(A&&...) = delete;

  // The workers and their connections (internal to the connection layer).
  class Workers;

 private:
  // Called by the library for each accepted socket: hands it to the
  // running workers, which close it when done.
  bool process_and_close_socket(socket_t sock) override;

  int workerCount_;
  std::atomic<Workers*> workers_{nullptr};
};

}  // namespace web
