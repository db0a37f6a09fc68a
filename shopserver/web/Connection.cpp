// The shop's connections: one receive per request, one send per answer.
#include "Connection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <cerrno>
#include <cstring>
#include <strings.h>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace web {
namespace {

using std::chrono::steady_clock;

// A blocked receive wakes this often to see whether the server stops.
constexpr auto kWakeInterval = std::chrono::milliseconds(100);
// The receive buffer: a request's line and headers, usually with its body.
constexpr size_t kInBuffer = 16 * 1024;
// Writes up to this size wait for the next one (status line and headers
// wait for the body).
constexpr size_t kKeepBelow = 8 * 1024;

timeval toTimeval(ConnectionStream::Duration d) {
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(d).count();
  timeval tv{};
  tv.tv_sec = static_cast<time_t>(us / 1000000);
  tv.tv_usec = static_cast<suseconds_t>(us % 1000000);
  return tv;
}

int toPollMs(ConnectionStream::Duration d) {
  return static_cast<int>(std::clamp<long long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(d).count(), 0, 24LL * 3600 * 1000));
}

// The address as text and its port; false for other families.
bool addressText(const sockaddr_storage& a, std::string& ip, int& port) {
  char buf[INET6_ADDRSTRLEN] = {};
  if (a.ss_family == AF_INET) {
    const auto& in = reinterpret_cast<const sockaddr_in&>(a);
    if (!inet_ntop(AF_INET, &in.sin_addr, buf, sizeof buf)) return false;
    port = ntohs(in.sin_port);
  } else if (a.ss_family == AF_INET6) {
    const auto& in6 = reinterpret_cast<const sockaddr_in6&>(a);
    if (!inet_ntop(AF_INET6, &in6.sin6_addr, buf, sizeof buf)) return false;
    port = ntohs(in6.sin6_port);
  } else {
    return false;
  }
  ip = buf;
  return true;
}

// Asks `ask` (getpeername or getsockname) for the socket's address once;
// later calls keep what the first found (nothing when it failed).
void askOnce(int sock, int (*ask)(int, sockaddr*, socklen_t*), bool& known, std::string& ip, int& port) {
  if (known) return;
  known = true;
  sockaddr_storage a{};
  socklen_t len = sizeof a;
  if (ask(sock, reinterpret_cast<sockaddr*>(&a), &len) != 0 || !addressText(a, ip, port)) {
    ip.clear();
    port = 0;
  }
}

// A character of a header field's name (a token).
bool tokenChar(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c != '\0' && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr);
}

// The answers to a request refused before the library reads it; the
// connection closes after them (where the refused request ends is unknown).
constexpr std::string_view kRefusal =
    "HTTP/1.1 400 Bad Request\r\nContent-Type: text/plain\r\nContent-Length: 11\r\n"
    "Connection: close\r\n\r\nBad Request";
constexpr std::string_view kTooLarge =
    "HTTP/1.1 413 Payload Too Large\r\nContent-Type: text/plain\r\nContent-Length: 17\r\n"
    "Connection: close\r\n\r\nPayload Too Large";
constexpr std::string_view kNotImplemented =
    "HTTP/1.1 501 Not Implemented\r\nContent-Type: text/plain\r\nContent-Length: 15\r\n"
    "Connection: close\r\n\r\nNot Implemented";
constexpr std::string_view kLengthRequired =
    "HTTP/1.1 411 Length Required\r\nContent-Type: text/plain\r\nContent-Length: 15\r\n"
    "Connection: close\r\n\r\nLength Required";
// The interim answer to a request that expects it before it sends its body.
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

// The methods the library serves, and those whose body it reads.
constexpr std::string_view kMethods[] = {"GET",     "HEAD",  "POST",  "PUT", "DELETE",
                                         "CONNECT", "OPTIONS", "TRACE", "PATCH", "PRI"};
constexpr std::string_view kBodyMethods[] = {"POST", "PUT", "PATCH", "PRI", "DELETE"};
// The longest header line the library reads, with its CR LF; a longer one
// it answers 400 and goes on reading the rest as a further request.
constexpr size_t kMaxFieldLine = 8192;

template <size_t N>
bool oneOf(std::string_view word, const std::string_view (&words)[N]) {
  return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

std::string_view trimmed(std::string_view v) {
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
  return v;
}

// Decimal digits (saturating at kAnyBody); empty when `v` is anything else.
std::optional<size_t> decimal(std::string_view v) {
  if (v.empty()) return std::nullopt;
  size_t n = 0;
  for (const char c : v) {
    if (c < '0' || c > '9') return std::nullopt;
    const size_t d = static_cast<size_t>(c - '0');
    n = n > (kAnyBody - d) / 10 ? kAnyBody : n * 10 + d;
  }
  return n;
}

// A control character: one that no line of a head holds (but HTAB in a
// field's value).
bool controlChar(unsigned char c) { return c < 0x20 || c == 0x7f; }

// A field line's text without its CR LF: a name of token characters right
// before the colon (no space there, no folded continuation line); `name`
// and `value` receive the two.
bool soundFieldLine(std::string_view text, std::string_view& name, std::string_view& value) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  name = text.substr(0, colon);
  value = text.substr(colon + 1);
  return std::all_of(name.begin(), name.end(), [](char c) { return tokenChar(static_cast<unsigned char>(c)); });
}

bool sameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Calls `member` with each member of a field's comma-separated list, its
// blanks trimmed (empty members passed over).
template <typename F>
void forEachMember(std::string_view value, F member) {
  for (size_t pos = 0; pos <= value.size();) {
    const size_t comma = std::min(value.find(',', pos), value.size());
    const std::string_view m = trimmed(value.substr(pos, comma - pos));
    pos = comma + 1;
    if (!m.empty()) member(m);
  }
}

// Drops from a sound head (lines ended by CR LF, its empty line last) in
// `head` the field lines whose name `drop` takes, moving the others
// together; the head's size afterwards.
size_t dropFields(char* head, size_t size, bool (*drop)(std::string_view name)) {
  size_t kept = 0;
  for (size_t pos = 0; pos < size;) {
    const void* lf = std::memchr(head + pos, '\n', size - pos);
    const size_t next = lf ? static_cast<size_t>(static_cast<const char*>(lf) - head) + 1 : size;
    const std::string_view line(head + pos, next - pos);
    const size_t colon = line.find(':');
    // The request line is never dropped (its target may hold a colon).
    if (pos == 0 || colon == std::string_view::npos || !drop(line.substr(0, colon))) {
      if (kept != pos) std::memmove(head + kept, head + pos, next - pos);
      kept += next - pos;
    }
    pos = next;
  }
  return kept;
}

// One line from `pos` on: its text without the CR LF, and `next` where the
// following line starts. Partial while its LF has not come, Refused (also
// before then) for a control character but HTAB (a NUL among them) or a CR
// that does not end it (a bare CR or LF).
RequestHead nextLine(std::string_view bytes, size_t pos, std::string_view& text, size_t& next) {
  constexpr auto npos = std::string_view::npos;
  const size_t lf = bytes.find('\n', pos);
  const std::string_view line = bytes.substr(pos, lf == npos ? npos : lf - pos);
  if (std::any_of(line.begin(), line.end(), [](char c) {
        return c != '\t' && c != '\r' && controlChar(static_cast<unsigned char>(c));
      }))
    return RequestHead::Refused;
  const size_t cr = line.find('\r');
  if (cr != npos && cr + 1 != line.size()) return RequestHead::Refused;
  text = line.substr(0, cr);
  next = lf == npos ? npos : lf + 1;
  if (lf == npos) return RequestHead::Partial;
  return cr == npos ? RequestHead::Refused : RequestHead::Whole;  // a bare LF
}

// A field line (of a head or of the trailer fields): one line, refused once
// it is longer than the library reads, ended or not.
RequestHead nextFieldLine(std::string_view bytes, size_t pos, std::string_view& text, size_t& next) {
  const RequestHead line = nextLine(bytes, pos, text, next);
  if (line == RequestHead::Refused) return line;
  const size_t length = next == std::string_view::npos ? bytes.size() - pos : next - pos;
  return length > kMaxFieldLine ? RequestHead::Refused : line;
}

// A chunked body from `pos` on: chunks of a hexadecimal size line
// (extensions after ';' allowed), its data and CR LF, ended by a chunk of
// size 0, trailer fields and an empty line. The trailer fields' span goes
// to `frame`; they are dropped before the library reads the body (it takes
// none).
RequestHead chunkedBody(std::string_view bytes, size_t pos, size_t maxBody, RequestFrame& frame) {
  size_t& size = frame.size;
  size_t total = 0;
  for (;;) {
    // The size line; what has come of it is looked at before its end.
    std::string_view text;
    size_t next = 0;
    const RequestHead line = nextLine(bytes, pos, text, next);
    if (line == RequestHead::Refused) return line;
    size_t n = 0, digits = 0;
    for (; digits < text.size() && std::isxdigit(static_cast<unsigned char>(text[digits])); ++digits) {
      const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[digits])));
      const size_t d = static_cast<size_t>(c <= '9' ? c - '0' : c - 'a' + 10);
      n = n > (kAnyBody - d) / 16 ? kAnyBody : n * 16 + d;
    }
    if (digits < text.size() && text[digits] != ';') return RequestHead::Refused;
    if (line == RequestHead::Partial) {
      size = std::max(size, bytes.size() + 1);
      return RequestHead::Partial;
    }
    if (digits == 0) return RequestHead::Refused;
    pos = next;
    if (n == 0) break;
    total = n > maxBody - std::min(total, maxBody) ? kAnyBody : total + n;
    if (total > maxBody) return RequestHead::TooLarge;
    size = n > kAnyBody - pos - 2 ? kAnyBody : pos + n + 2;
    if (bytes.size() < size) return RequestHead::Partial;
    if (bytes.substr(pos + n, 2) != "\r\n") return RequestHead::Refused;
    pos = size;
  }
  // The trailer fields, each a sound field line, up to the empty line.
  frame.trailerStart = pos;
  for (;;) {
    size = std::max(size, pos + 2);
    std::string_view text, name, value;
    size_t next = 0;
    const RequestHead line = nextFieldLine(bytes, pos, text, next);
    if (line != RequestHead::Whole) return line;
    if (text.empty()) {
      frame.trailerEnd = pos;
      size = next;
      return RequestHead::Whole;
    }
    if (!soundFieldLine(text, name, value)) return RequestHead::Refused;
    pos = next;
  }
}

// The transfer codings a request names in its Transfer-Encoding fields.
struct Codings {
  int fields = 0;            // the fields
  bool chunkedOnly = false;  // one field naming "chunked" alone (all the library reads)
  bool chunkedLast = false;  // the last coding named is "chunked"
  int chunked = 0;           // how often "chunked" is named
  bool others = false;       // a coding other than "chunked" is named
  void add(std::string_view value) {
    ++fields;
    chunkedOnly = fields == 1 && sameWord(trimmed(value), "chunked");
    forEachMember(value, [this](std::string_view coding) {
      chunkedLast = sameWord(coding, "chunked");
      if (chunkedLast) {
        ++chunked;
      } else {
        others = true;
      }
    });
  }
};

}  // namespace

bool isOwnField(std::string_view name) { return sameWord(name, "expect") || sameWord(name, "range"); }

std::optional<RequestLine> readRequestLine(std::string_view text) {
  constexpr auto npos = std::string_view::npos;
  const size_t first = text.find(' ');
  const size_t second = first == npos ? npos : text.find(' ', first + 1);
  if (second == npos || text.find(' ', second + 1) != npos) return std::nullopt;
  const RequestLine line{text.substr(0, first), text.substr(first + 1, second - first - 1), text.substr(second + 1)};
  if (line.target.empty() ||
      std::any_of(text.begin(), text.end(), [](char c) { return controlChar(static_cast<unsigned char>(c)); }))
    return std::nullopt;
  if (!oneOf(line.method, kMethods) || (line.version != "HTTP/1.1" && line.version != "HTTP/1.0"))
    return std::nullopt;
  return line;
}

RequestHead readRequestFrame(std::string_view bytes, size_t maxBody, RequestFrame& frame) {
  frame = RequestFrame{};
  int hosts = 0;
  bool first = true;
  std::string_view method, version;
  std::optional<size_t> length;
  bool lengthsDiffer = false, lengthUnsound = false, expectsContinue = false;
  Codings codings;
  for (size_t pos = 0;;) {
    std::string_view text;
    size_t next = 0;
    // The request line is not held to a field line's length.
    const RequestHead line = first ? nextLine(bytes, pos, text, next) : nextFieldLine(bytes, pos, text, next);
    if (line != RequestHead::Whole) return line;
    pos = next;
    if (first) {
      // Empty lines before the request line are passed over.
      if (text.empty()) {
        frame.start = pos;
        continue;
      }
      // The request line (the library answers others and reads on behind
      // them).
      const std::optional<RequestLine> requestLine = readRequestLine(text);
      if (!requestLine) return RequestHead::Refused;
      method = requestLine->method;
      version = requestLine->version;
      first = false;
      continue;
    }
    if (text.empty()) {
      if (hosts != 1) return RequestHead::Refused;
      // The head is whole; then the body its framing gives. A length and a
      // transfer coding together, lengths that differ or a coding that
      // leaves the body's end open are refused: another reader of the
      // same bytes (a proxy in front) could find another end, and the
      // bytes after one end would be served as a request of their own.
      frame.size = frame.headEnd = pos;
      frame.expectsContinue = expectsContinue && version == "HTTP/1.1";
      if (lengthUnsound || lengthsDiffer) return RequestHead::Refused;
      if (codings.fields > 0) {
        if (length || version == "HTTP/1.0") return RequestHead::Refused;
        if (!codings.chunkedOnly) {
          return codings.chunkedLast && codings.chunked == 1 && codings.others ? RequestHead::NotImplemented
                                                                                : RequestHead::Refused;
        }
        return chunkedBody(bytes, pos, maxBody, frame);
      }
      if (!length) return oneOf(method, kBodyMethods) ? RequestHead::LengthRequired : RequestHead::Whole;
      if (*length > maxBody || *length > kAnyBody - pos) return RequestHead::TooLarge;
      frame.size = pos + *length;
      return bytes.size() >= frame.size ? RequestHead::Whole : RequestHead::Partial;
    }
    std::string_view name, value;
    if (!soundFieldLine(text, name, value)) return RequestHead::Refused;
    if (sameWord(name, "host") && ++hosts > 1) return RequestHead::Refused;
    if (sameWord(name, "content-length")) {
      // The same length given again counts once.
      const std::optional<size_t> n = decimal(trimmed(value));
      if (!n) lengthUnsound = true;
      else if (length && *length != *n) lengthsDiffer = true;
      else length = n;
    }
    if (sameWord(name, "transfer-encoding")) codings.add(value);
    if (sameWord(name, "expect"))
      forEachMember(value, [&expectsContinue](std::string_view expectation) {
        expectsContinue = expectsContinue || sameWord(expectation, "100-continue");
      });
  }
}

RequestHead checkRequestHead(std::string_view bytes, size_t maxBody, size_t* size) {
  RequestFrame frame;
  const RequestHead head = readRequestFrame(bytes, maxBody, frame);
  if (size) *size = frame.size;
  return head;
}

ConnectionStream::ConnectionStream(socket_t sock, const std::atomic<socket_t>& serverSocket,
                                   Duration readTimeout, Duration writeTimeout)
    : sock_(sock),
      serverSocket_(serverSocket),
      readTimeout_(readTimeout),
      writeTimeout_(writeTimeout),
      in_(kInBuffer, '\0') {
  // Blocking calls with time-outs: a receive wakes to look at the server's
  // state, a send that makes no progress within the write time-out fails.
  const int flags = fcntl(sock_, F_GETFL);
  if (flags >= 0 && (flags & O_NONBLOCK)) fcntl(sock_, F_SETFL, flags & ~O_NONBLOCK);
  const timeval wake = toTimeval(std::min<Duration>(kWakeInterval, readTimeout_));
  const timeval send = toTimeval(writeTimeout_);
  setsockopt(sock_, SOL_SOCKET, SO_RCVTIMEO, &wake, sizeof wake);
  setsockopt(sock_, SOL_SOCKET, SO_SNDTIMEO, &send, sizeof send);
}

bool ConnectionStream::is_readable() const {
  if (inPos_ < inEnd_) return true;
  pollfd p{sock_, POLLIN, 0};
  return ::poll(&p, 1, toPollMs(readTimeout_)) > 0;
}

bool ConnectionStream::is_writable() const {
  pollfd p{sock_, POLLOUT, 0};
  return ::poll(&p, 1, toPollMs(writeTimeout_)) > 0;
}

ssize_t ConnectionStream::fill(steady_clock::time_point deadline) {
  inPos_ = inEnd_ = 0;
  for (;;) {
    const ssize_t n = ::recv(sock_, in_.data(), in_.size(), 0);
    if (n >= 0) {
      inEnd_ = static_cast<size_t>(n);
      return n;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
    if (serverSocket_.load() == INVALID_SOCKET || steady_clock::now() >= deadline) return -1;
  }
}

ssize_t ConnectionStream::read(char* ptr, size_t size) {
  if (size == 0) return 0;
  if (requestEnd_ != kAnyBody) {
    // The library reads one request whose bytes are all held: none past it.
    if (inPos_ >= requestEnd_) return 0;
    size = std::min(size, requestEnd_ - inPos_);
  }
  if (inPos_ == inEnd_) {
    if (!flush()) return -1;
    const ssize_t n = fill(steady_clock::now() + readTimeout_);
    if (n <= 0) return n;
  }
  const size_t n = std::min(size, inEnd_ - inPos_);
  std::memcpy(ptr, in_.data() + inPos_, n);
  inPos_ += n;
  return static_cast<ssize_t>(n);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
  if (dropWrites_) return static_cast<ssize_t>(size);
  if (pending_.size() + size < kKeepBelow) {
    pending_.append(ptr, size);
    return static_cast<ssize_t>(size);
  }
  if (!sendAll(pending_.data(), pending_.size(), ptr, size)) return -1;
  pending_.clear();
  return static_cast<ssize_t>(size);
}

bool ConnectionStream::flush() {
  if (pending_.empty()) return true;
  const bool ok = sendAll(pending_.data(), pending_.size(), nullptr, 0);
  pending_.clear();
  return ok;
}

bool ConnectionStream::sendAll(const char* a, size_t aLen, const char* b, size_t bLen) {
  iovec iov[2] = {{const_cast<char*>(a), aLen}, {const_cast<char*>(b), bLen}};
  iovec* next = iov;
  int left = bLen > 0 ? 2 : 1;
  // An empty first part is skipped; partial sends continue where they stopped.
  while (left > 0 && next->iov_len == 0) {
    ++next;
    --left;
  }
  while (left > 0) {
    msghdr msg{};
    msg.msg_iov = next;
    msg.msg_iovlen = static_cast<size_t>(left);
    const ssize_t n = ::sendmsg(sock_, &msg, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;  // an error, or no progress within the write time-out
    }
    size_t sent = static_cast<size_t>(n);
    while (left > 0 && sent >= next->iov_len) {
      sent -= next->iov_len;
      ++next;
      --left;
    }
    if (left > 0) {
      next->iov_base = static_cast<char*>(next->iov_base) + sent;
      next->iov_len -= sent;
    }
  }
  return true;
}

size_t ConnectionStream::bufferLimit() const {
  // A whole head, the largest body and as much again for a chunked body's
  // framing.
  return maxBody_ > kAnyBody - 2 * kInBuffer ? kAnyBody : 2 * kInBuffer + maxBody_;
}

int ConnectionStream::receiveReady() {
  // What the library has not read yet moves to the front.
  if (inPos_ > 0) {
    std::memmove(in_.data(), in_.data() + inPos_, inEnd_ - inPos_);
    inEnd_ -= inPos_;
    inPos_ = 0;
  }
  // A buffer grown for a large body shrinks again once it is read.
  if (inEnd_ == 0 && in_.size() > kInBuffer) {
    in_.resize(kInBuffer);
    in_.shrink_to_fit();
  }
  if (inEnd_ == in_.size()) {
    // Full: it grows when its request's head is whole and its body is not
    // there yet.
    size_t size = 0;
    const RequestHead head = checkRequestHead(std::string_view(in_.data(), inEnd_), maxBody_, &size);
    if (head != RequestHead::Partial || size == 0 || in_.size() >= bufferLimit()) return 1;
    in_.resize(std::min(bufferLimit(), std::max(size, in_.size() + kInBuffer)));
  }
  for (;;) {
    const ssize_t n = ::recv(sock_, in_.data() + inEnd_, in_.size() - inEnd_, MSG_DONTWAIT);
    if (n > 0) {
      inEnd_ += static_cast<size_t>(n);
      return 1;
    }
    if (n == 0) return -1;
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
  }
}

RequestHead ConnectionStream::requestHead(RequestFrame* frame) const {
  const std::string_view held(in_.data() + inPos_, inEnd_ - inPos_);
  RequestFrame read;
  const RequestHead head = readRequestFrame(held, maxBody_, read);
  if (frame) *frame = read;
  const size_t size = read.size;
  if (head != RequestHead::Partial) return head;
  // A head that does not fit the buffer is never whole; a request that
  // does not fit the largest buffer is too large.
  if (size == 0) return held.size() >= kInBuffer ? RequestHead::Refused : head;
  return size > bufferLimit() || held.size() >= bufferLimit() ? RequestHead::TooLarge : head;
}

void ConnectionStream::beginRequest(const RequestFrame& frame) {
  char* held = in_.data() + inPos_;
  const size_t heldBefore = inEnd_ - inPos_;
  size_t heldSize = heldBefore;
  // Takes the bytes from `from` up to `to` out of what is held.
  const auto cut = [held, &heldSize](size_t from, size_t to) {
    if (from == to) return;
    std::memmove(held + from, held + to, heldSize - to);
    heldSize -= to - from;
  };
  // The trailer fields first: the places of the head's lines stay true.
  cut(frame.trailerStart, frame.trailerEnd);
  cut(frame.start + dropFields(held + frame.start, frame.headEnd - frame.start, isOwnField), frame.headEnd);
  inEnd_ = inPos_ + heldSize;
  requestEnd_ = inPos_ + frame.size - (heldBefore - heldSize);
  inPos_ += frame.start;
}

std::string ConnectionStream::headAlone(const RequestFrame& frame) const {
  std::string head(in_.data() + inPos_ + frame.start, frame.headEnd - frame.start);
  head.resize(dropFields(head.data(), head.size(), [](std::string_view name) {
    return isOwnField(name) || sameWord(name, "content-length") || sameWord(name, "transfer-encoding");
  }));
  head.insert(head.size() - 2, "Content-Length: 0\r\n");
  return head;
}

void ConnectionStream::endRequest() {
  if (requestEnd_ != kAnyBody && inPos_ < requestEnd_) inPos_ = requestEnd_;
  requestEnd_ = kAnyBody;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  askOnce(sock_, getpeername, remoteKnown_, remoteIp_, remotePort_);
  ip = remoteIp_;
  port = remotePort_;
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
  askOnce(sock_, getsockname, localKnown_, localIp_, localPort_);
  ip = localIp_;
  port = localPort_;
}

namespace {

// What a deferred answer needs of the workers while they run; `stopped`
// (under the lock) once they end.
struct WorkersAlive {
  std::shared_mutex mutex;
  bool stopped = false;
};

class Deferred;

// The request a worker serves on the calling thread, while it serves one.
struct Serving {
  ConnectionStream* stream = nullptr;
  std::shared_ptr<Deferred> deferred;
  std::function<std::shared_ptr<Deferred>()> make;
  bool close = false;  // the answer closes the connection
};
thread_local Serving* tServing = nullptr;

// An answer of this status ends its connection: after a request found bad
// where the next one starts is not to be trusted (nor served).
bool closesConnection(int status) { return status == 400; }

// Set while the library serves a request's head alone (see
// ConnectionServer): a route's handler then only says it was found.
thread_local bool* tRouteFound = nullptr;

httplib::Server::Handler findable(httplib::Server::Handler handler) {
  return [handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
    if (tRouteFound) {
      *tRouteFound = true;
      return;
    }
    handler(req, res);
  };
}

// A request's head alone as the library reads it from a connection (see
// ConnectionStream::headAlone); what the library answers is kept in
// `answer`, not sent.
class HeadAlone final : public httplib::Stream {
 public:
  HeadAlone(const ConnectionStream& connection, std::string head)
      : connection_(connection), head_(std::move(head)) {}
  bool is_readable() const override { return true; }
  bool is_writable() const override { return true; }
  ssize_t read(char* ptr, size_t size) override {
    const size_t n = std::min(size, head_.size() - pos_);
    std::memcpy(ptr, head_.data() + pos_, n);
    pos_ += n;
    return static_cast<ssize_t>(n);
  }
  ssize_t write(const char* ptr, size_t size) override {
    answer.append(ptr, size);
    return static_cast<ssize_t>(size);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    connection_.get_remote_ip_and_port(ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    connection_.get_local_ip_and_port(ip, port);
  }
  socket_t socket() const override { return connection_.socket(); }

  std::string answer;

 private:
  const ConnectionStream& connection_;
  std::string head_;
  size_t pos_ = 0;
};

}  // namespace

// The workers and the connections they serve. Every connection waits in one
// epoll set, armed for one readiness report at a time, so that exactly one
// worker serves it until it is armed again (a connection whose answer was
// deferred is armed again once the answer has left).
class ConnectionServer::Workers final : public httplib::TaskQueue {
 public:
  struct Connection;
  Workers(ConnectionServer& server, int count) : server_(server), alive_(std::make_shared<WorkersAlive>()) {
    // Without a readiness set no worker starts; every socket is then closed
    // as it comes.
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    if (epoll_ >= 0)
      for (int i = 0; i < count; ++i) threads_.emplace_back([this] { work(); });
  }
  ~Workers() override {
    shutdown();
    Workers* self = this;
    server_.workers_.compare_exchange_strong(self, nullptr);
  }

  // The library's accepting thread calls this for each accepted socket
  // (through process_and_close_socket): taking it into the set is all it
  // costs that thread.
  void enqueue(std::function<void()> fn) override { fn(); }

  // Ends the workers (each finishes the request it serves) and closes every
  // connection.
  void shutdown() override {
    stopping_ = true;
    for (std::thread& t : threads_)
      if (t.joinable()) t.join();
    threads_.clear();
    {
      // Answers being given now finish first; later ones find the workers
      // gone and send nothing.
      std::unique_lock<std::shared_mutex> lock(alive_->mutex);
      alive_->stopped = true;
    }
    std::map<std::uint64_t, std::shared_ptr<Connection>> left;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      left.swap(connections_);
    }
    for (auto& [id, c] : left) closeSocket(c->stream.socket());
    if (epoll_ >= 0) ::close(epoll_);
    epoll_ = -1;
  }

  // Sends a deferred answer on the connection (the thread that calls it
  // owns the connection now) and arms it again, or closes it.
  void finishDeferred(const std::shared_ptr<Connection>& c, std::uint64_t id, const httplib::Response& res,
                      bool close);

  const std::shared_ptr<WorkersAlive>& alive() const { return alive_; }

  void add(socket_t sock) {
    if (epoll_ < 0 || stopping_) {
      closeSocket(sock);
      return;
    }
    auto c = std::make_shared<Connection>(sock, server_);
    std::uint64_t id = 0;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      id = ++lastId_;
      connections_.emplace(id, c);
    }
    if (!arm(sock, id, EPOLL_CTL_ADD)) forget(id);
  }

 private:
  using seconds = std::chrono::seconds;
  using microseconds = std::chrono::microseconds;

 public:
  struct Connection {
    Connection(socket_t sock, ConnectionServer& s)
        : stream(sock, s.svr_sock_, seconds(s.read_timeout_sec_) + microseconds(s.read_timeout_usec_),
                 seconds(s.write_timeout_sec_) + microseconds(s.write_timeout_usec_)),
          left(s.keep_alive_max_count_),
          idleSince(steady_clock::now()) {
      stream.setMaxBody(s.payload_max_length_);
    }
    ConnectionStream stream;
    size_t left;  // requests the connection may still carry
    bool continued = false;  // the request on its way got "100 Continue"
    steady_clock::time_point idleSince;
    bool busy = false;  // a worker serves it (under the workers' lock)
  };

 private:
  enum class Served { Keep, Close, Deferred };

  static void closeSocket(socket_t sock) {
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
  }

  bool arm(socket_t sock, std::uint64_t id, int op) {
    epoll_event ev{};
    ev.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
    ev.data.u64 = id;
    return epoll_ctl(epoll_, op, sock, &ev) == 0;
  }

  // Removes the connection and closes its socket (which leaves the set).
  void forget(std::uint64_t id) {
    std::shared_ptr<Connection> c;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      const auto it = connections_.find(id);
      if (it == connections_.end()) return;
      c = std::move(it->second);
      connections_.erase(it);
    }
    closeSocket(c->stream.socket());
  }

  void work() {
    epoll_event ev{};
    while (!stopping_) {
      // One report per call: a worker busy with a slow request never holds
      // back other connections that became ready meanwhile.
      const int n = epoll_wait(epoll_, &ev, 1, static_cast<int>(kWakeInterval.count()));
      if (n == 1) serveReady(ev.data.u64);
      // Once a second one of the workers looks for idle connections.
      const auto now = steady_clock::now().time_since_epoch().count();
      auto due = nextSweep_.load();
      if (now >= due &&
          nextSweep_.compare_exchange_strong(
              due, now + std::chrono::duration_cast<steady_clock::duration>(seconds(1)).count()))
        closeIdle();
    }
  }

  void serveReady(std::uint64_t id) {
    std::shared_ptr<Connection> c;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      const auto it = connections_.find(id);
      if (it == connections_.end()) return;  // closed as idle meanwhile
      c = it->second;
      c->busy = true;
    }
    const Served served = serve(c, id);
    // A deferred answer's connection stays busy (never closed as idle)
    // until the answer has left.
    if (served == Served::Deferred) return;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      c->busy = false;
      c->idleSince = steady_clock::now();
    }
    if (served == Served::Close || !arm(c->stream.socket(), id, EPOLL_CTL_MOD)) forget(id);
  }

  // Answers every whole request the connection holds, up to one whose
  // answer a handler deferred.
  Served serve(const std::shared_ptr<Connection>& cp, std::uint64_t id);

  // Answers the head of a request that expects "100 Continue" and whose
  // body has not all come: true when that went out and the body is waited
  // for, false when the head alone decided the final answer, which went
  // out (the connection then closes: whether the body follows is the
  // client's choice) or when the sending failed.
  bool continues(Connection& c, const RequestFrame& frame) {
    HeadAlone alone(c.stream, c.stream.headAlone(frame));
    bool found = false, closed = false;
    {
      // Reset on every way out, also when the library throws.
      struct Finding {
        explicit Finding(bool* found) { tRouteFound = found; }
        ~Finding() { tRouteFound = nullptr; }
        Finding(const Finding&) = delete;
        Finding& operator=(const Finding&) = delete;
      } finding(&found);
      server_.process_request(alone, true, closed, nullptr);
    }
    const std::string_view answer = found                ? kContinue
                                    : alone.answer.empty() ? kRefusal
                                                           : std::string_view(alone.answer);
    c.stream.write(answer.data(), answer.size());
    return c.stream.flush() && found;
  }

  // Closes the connections idle past the keep-alive time-out.
  void closeIdle() {
    const auto limit = steady_clock::now() - seconds(server_.keep_alive_timeout_sec_);
    std::vector<std::uint64_t> idle;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (const auto& [id, c] : connections_)
        if (!c->busy && c->idleSince < limit) idle.push_back(id);
    }
    for (std::uint64_t id : idle) forget(id);
  }

  ConnectionServer& server_;
  std::shared_ptr<WorkersAlive> alive_;
  int epoll_ = -1;
  std::atomic<bool> stopping_{false};
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::map<std::uint64_t, std::shared_ptr<Connection>> connections_;
  std::uint64_t lastId_ = 0;
  std::atomic<steady_clock::rep> nextSweep_{0};
};

namespace {

const char* reasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 503: return "Service Unavailable";
    default: return status >= 500 ? "Internal Server Error" : "Unknown";
  }
}

bool sameName(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// A deferred answer: given by answer() and sent once the worker has let go
// of the connection (whichever comes last sends it).
class Deferred final : public DeferredAnswer {
 public:
  using Workers = ConnectionServer::Workers;
  Deferred(Workers& workers, std::shared_ptr<Workers::Connection> c, std::uint64_t id)
      : workers_(&workers), alive_(workers.alive()), connection_(std::move(c)), id_(id) {}
  ~Deferred() override {
    httplib::Response failed;
    failed.status = 500;
    answer(failed);
  }

  void answer(const httplib::Response& res) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (answered_) return;
      answered_ = true;
      if (!released_) {
        response_ = res;
        return;
      }
    }
    send(res);
  }

  // The worker is done with the connection; `close`: the request asked to
  // close it after the answer.
  void release(bool close) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      close_ = close;
      released_ = true;
      if (!answered_) return;
    }
    send(response_);
  }

 private:
  void send(const httplib::Response& res) {
    std::shared_lock<std::shared_mutex> lock(alive_->mutex);
    if (alive_->stopped) return;
    workers_->finishDeferred(connection_, id_, res, close_);
  }

  Workers* workers_;
  std::shared_ptr<WorkersAlive> alive_;
  std::shared_ptr<Workers::Connection> connection_;
  std::uint64_t id_;
  std::mutex mutex_;
  bool answered_ = false, released_ = false, close_ = false;
  httplib::Response response_;
};

}  // namespace

ConnectionServer::Workers::Served ConnectionServer::Workers::serve(const std::shared_ptr<Connection>& cp,
                                                                   std::uint64_t id) {
  Connection& c = *cp;
  if (c.stream.receiveReady() < 0) return Served::Close;
  for (;;) {
    RequestFrame frame;
    const RequestHead head = c.stream.requestHead(&frame);
    if (head == RequestHead::Partial) {
      if (frame.headEnd > 0 && frame.expectsContinue && !c.continued) {
        if (!continues(c, frame)) return Served::Close;
        c.continued = true;
      }
      break;
    }
    if (head != RequestHead::Whole) {
      const std::string_view refusal = head == RequestHead::TooLarge         ? kTooLarge
                                       : head == RequestHead::LengthRequired ? kLengthRequired
                                       : head == RequestHead::NotImplemented ? kNotImplemented
                                                                             : kRefusal;
      c.stream.write(refusal.data(), refusal.size());
      c.stream.flush();
      return Served::Close;
    }
    c.continued = false;
    bool closed = false;
    Serving serving;
    serving.stream = &c.stream;
    serving.make = [this, &cp, id] { return std::make_shared<Deferred>(*this, cp, id); };
    tServing = &serving;
    c.stream.beginRequest(frame);
    bool ok = server_.process_request(c.stream, c.left == 1, closed, nullptr);
    c.stream.endRequest();
    tServing = nullptr;
    if (serving.close) closed = true;
    if (serving.deferred) {
      // The library's own answer was dropped; the deferred one follows.
      c.stream.setDropWrites(false);
      serving.deferred->release(!ok || closed || c.left == 1 || stopping_);
      return Served::Deferred;
    }
    if (!c.stream.flush()) ok = false;
    if (!ok || closed || --c.left == 0 || stopping_) return Served::Close;
    if (c.stream.receiveReady() < 0) return Served::Close;
  }
  return Served::Keep;
}

void ConnectionServer::Workers::finishDeferred(const std::shared_ptr<Connection>& cp, std::uint64_t id,
                                               const httplib::Response& res, bool close) {
  Connection& c = *cp;
  // A request behind this one that already arrived would wait for a
  // readiness report that never comes: the connection closes after the
  // answer (browsers do not send requests ahead on one connection).
  close = close || closesConnection(res.status) || c.stream.holdsMore() || --c.left == 0;
  const int status = res.status < 0 ? 200 : res.status;  // unset: as the library answers
  std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) + "\r\n";
  for (const auto& [name, value] : res.headers) {
    if (sameName(name, "Content-Length") || sameName(name, "Connection") || sameName(name, "Keep-Alive"))
      continue;
    head += name + ": " + value + "\r\n";
  }
  if (close) {
    head += "Connection: close\r\n";
  } else {
    head += "Connection: Keep-Alive\r\nKeep-Alive: timeout=" + std::to_string(server_.keep_alive_timeout_sec_) +
            ", max=" + std::to_string(c.left) + "\r\n";
  }
  head += "Content-Length: " + std::to_string(res.body.size()) + "\r\n\r\n";
  bool ok = c.stream.write(head.data(), head.size()) >= 0;
  if (ok && !res.body.empty()) ok = c.stream.write(res.body.data(), res.body.size()) >= 0;
  ok = c.stream.flush() && ok;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    c.busy = false;
    c.idleSince = steady_clock::now();
  }
  if (!ok || close || stopping_ || !arm(c.stream.socket(), id, EPOLL_CTL_MOD)) forget(id);
}

std::shared_ptr<DeferredAnswer> deferAnswer() {
  if (!tServing) return nullptr;
  if (!tServing->deferred) {
    tServing->deferred = tServing->make();
    tServing->stream->setDropWrites(true);
  }
  return tServing->deferred;
}

bool canDeferAnswer() { return tServing != nullptr; }

ConnectionServer::ConnectionServer(int workers) : workerCount_(std::max(1, workers)) {
  // An answer that ends its connection says so (the library has set its
  // keep-alive fields by now), and the worker closes the connection after it.
  httplib::Server::set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
    // Every answer goes out whole (see isOwnField): none offers ranges.
    res.headers.erase("Accept-Ranges");
    if (!closesConnection(res.status)) return;
    res.headers.erase("Keep-Alive");
    res.headers.erase("Connection");
    res.set_header("Connection", "close");
    if (tServing) tServing->close = true;
  });
  new_task_queue = [this] {
    auto* w = new Workers(*this, workerCount_);
    workers_ = w;
    return w;
  };
}

ConnectionServer::~ConnectionServer() = default;

ConnectionServer& ConnectionServer::Get(const std::string& pattern, Handler handler) {
  httplib::Server::Get(pattern, findable(std::move(handler)));
  return *this;
}
ConnectionServer& ConnectionServer::Post(const std::string& pattern, Handler handler) {
  httplib::Server::Post(pattern, findable(std::move(handler)));
  return *this;
}
ConnectionServer& ConnectionServer::Put(const std::string& pattern, Handler handler) {
  httplib::Server::Put(pattern, findable(std::move(handler)));
  return *this;
}
ConnectionServer& ConnectionServer::Patch(const std::string& pattern, Handler handler) {
  httplib::Server::Patch(pattern, findable(std::move(handler)));
  return *this;
}
ConnectionServer& ConnectionServer::Delete(const std::string& pattern, Handler handler) {
  httplib::Server::Delete(pattern, findable(std::move(handler)));
  return *this;
}
ConnectionServer& ConnectionServer::Options(const std::string& pattern, Handler handler) {
  httplib::Server::Options(pattern, findable(std::move(handler)));
  return *this;
}

bool ConnectionServer::process_and_close_socket(socket_t sock) {
  Workers* w = workers_.load();
  if (w) {
    w->add(sock);
  } else {
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
  }
  return true;
}

}  // namespace web
