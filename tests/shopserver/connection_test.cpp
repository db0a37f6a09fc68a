// The shop's connections: what leaves a connection when, what a kept-alive
// connection does with requests that arrive together or in pieces, and the
// addresses a request carries; idle connections and the workers.
#include "web/Connection.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

// A connected pair of stream sockets: the stream's end and the peer's.
struct SocketPair {
  // Opens both ends at once: fd[0] goes to the stream under test, fd[1] stays with the test as the
  // peer. A failed ASSERT_ returns from the function, which a constructor does not allow, so a
  // failure is recorded with EXPECT_EQ and the test goes on.
  SocketPair() { EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fd), 0); }
  // Closes both ends, so a stream built on fd[0] must be gone first. The tests declare the pair
  // before the stream, and locals are destroyed in reverse order.
  ~SocketPair() {
    close(fd[0]);
    close(fd[1]);
  }
  // What the peer can read without waiting.
  std::string peerReady() const {
    std::string out;
    char buf[65536];
    for (;;) {
      // MSG_DONTWAIT makes an empty queue an error return instead of a wait, and that ends the
      // loop. An empty result therefore means that nothing was sent so far. On a local socket pair
      // the bytes are at the peer once the sender's call has returned, so the tests can ask right
      // after a write.
      const ssize_t n = recv(fd[1], buf, sizeof buf, MSG_DONTWAIT);
      if (n <= 0) return out;
      out.append(buf, static_cast<size_t>(n));
    }
  }
  // Reads exactly `size` bytes at the peer.
  std::string peerRead(size_t size) const {
    std::string out;
    char buf[65536];
    while (out.size() < size) {
      // The cap keeps bytes beyond `size` in the socket, where a later peerReady() still shows
      // them. Without it an answer sent twice could go unnoticed.
      const ssize_t n = recv(fd[1], buf, std::min(sizeof buf, size - out.size()), 0);
      // An end or an error gives back what came so far, and the comparison in the test then shows
      // the short text.
      if (n <= 0) break;
      out.append(buf, static_cast<size_t>(n));
    }
    return out;
  }
  int fd[2] = {-1, -1};
};

// Stands for a server that goes on listening: the stream watches this value while it waits, and
// INVALID_SOCKET ends the wait, as the stop test further down shows. It lives at namespace scope
// so that it outlasts the streams that refer to it.
const std::atomic<socket_t> kListening{3};

// The first 5s is the read time-out, the place where the stop test puts its hour. It bounds a read
// that gets nothing, so a failing test ends soon. The descriptor still belongs to the pair, which
// closes it.
web::ConnectionStream streamOf(const SocketPair& p) { return {p.fd[0], kListening, 5s, 5s}; }

// Pins when the stream sends: the head is held back, the body's write sends both, and the flush
// has nothing left to do. One thread writes and then reads, so the 42 bytes of head and 40000 of
// body must fit into the socket's own buffer, or the write would wait for a reader that comes
// later.
TEST(ConnectionStream, HeadersWaitForTheBodyAndLeaveWithIt) {
  SocketPair p;
  web::ConnectionStream s = streamOf(p);
  const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 40000\r\n\r\n";
  const std::string body(40000, 'x');
  // The write reports the whole head as taken although none of it has left yet. A caller cannot
  // tell from the return value that bytes are still pending.
  ASSERT_EQ(s.write(head.data(), head.size()), static_cast<ssize_t>(head.size()));
  EXPECT_EQ(p.peerReady(), "");
  ASSERT_EQ(s.write(body.data(), body.size()), static_cast<ssize_t>(body.size()));
  // Read before flush() is called, which shows that the write of the body itself sent all 40042
  // bytes, in order.
  EXPECT_EQ(p.peerRead(head.size() + body.size()), head + body);
  ASSERT_TRUE(s.flush());
  // The flush after a body must not send the held-back head a second time.
  EXPECT_EQ(p.peerReady(), "");
}

// With no body to follow, nothing but the flush sends the head. Code that ends an answer without
// calling flush() would leave the client waiting for it.
TEST(ConnectionStream, AnAnswerWithoutBodyLeavesAtFlush) {
  SocketPair p;
  web::ConnectionStream s = streamOf(p);
  const std::string head = "HTTP/1.1 204 No Content\r\n\r\n";
  ASSERT_EQ(s.write(head.data(), head.size()), static_cast<ssize_t>(head.size()));
  EXPECT_EQ(p.peerReady(), "");
  ASSERT_TRUE(s.flush());
  EXPECT_EQ(p.peerReady(), head);
}

TEST(ConnectionStream, PendingBytesLeaveBeforeItWaitsForThePeer) {
  // An interim answer ("100 Continue") must reach the peer before the
  // stream waits for the body the peer holds back until it sees it.
  SocketPair p;
  web::ConnectionStream s = streamOf(p);
  const std::string interim = "HTTP/1.1 100 Continue\r\n\r\n";
  ASSERT_EQ(s.write(interim.data(), interim.size()), static_cast<ssize_t>(interim.size()));
  std::thread peer([&p, &interim] {
    // The peer sends its body just when the interim answer arrived complete and unchanged.
    // Otherwise it stays silent, and the read below ends by its time-out with no "body" to
    // compare.
    if (p.peerRead(interim.size()) == interim) send(p.fd[1], "body", 4, 0);
  });
  char buf[16] = {};
  // There is no flush() before this read on purpose: the read itself has to send what is pending.
  // It also returns with the 4 bytes that came and does not wait to fill all 16.
  const ssize_t n = s.read(buf, sizeof buf);
  peer.join();
  // A failed read gives -1, which as a size_t would be a huge length. The maximum with 0 turns it
  // into an empty string, so the comparison fails in an orderly way.
  EXPECT_EQ(std::string(buf, static_cast<size_t>(std::max<ssize_t>(n, 0))), "body");
}

// receiveReady() takes in what is there without waiting: 1 when bytes came, 0 when there were
// none, and -1 at the peer's end, which a later test covers. hasRequestHead() then looks for the
// end of the head alone: the request here has no Host field, which checkRequestHead would refuse.
TEST(ConnectionStream, ARequestIsReadyOnceItsHeadIsWhole) {
  SocketPair p;
  web::ConnectionStream s = streamOf(p);
  EXPECT_EQ(s.receiveReady(), 0);
  EXPECT_FALSE(s.hasRequestHead());
  const std::string part = "POST / HTTP/1.1\r\nContent-Length: 2\r\n";
  ASSERT_EQ(send(p.fd[1], part.data(), part.size(), 0), static_cast<ssize_t>(part.size()));
  // New bytes alone do not make a request. A caller has to ask hasRequestHead() after each
  // receive, since a head may come in any number of pieces.
  EXPECT_EQ(s.receiveReady(), 1);
  EXPECT_FALSE(s.hasRequestHead());
  // The first two bytes are the empty line that ends the head, and "ab" is the body of length 2
  // that travels with them.
  ASSERT_EQ(send(p.fd[1], "\r\nab", 4, 0), 4);
  EXPECT_EQ(s.receiveReady(), 1);
  EXPECT_TRUE(s.hasRequestHead());
}

// Request heads as they arrive, and what the connection makes of them.
struct HeadCase {
  // Names the case in the failure message, as the bytes themselves are hard to read there.
  const char* what;
  // A std::string and not a C string, because some cases hold NUL bytes. Those cases need the s
  // suffix on their literal; without it the text would be cut at its first NUL and test something
  // else.
  std::string bytes;
  // The verdict on exactly these bytes. Partial asks for more of them, while the verdicts other
  // than Whole and Partial are final and can be given before the request has arrived in full.
  web::RequestHead head;
};

// The cases are judged with a largest body of 64 bytes. The field line limit counts the line end:
// "X: " with 8187 letters and CRLF makes 8192 bytes and passes, one letter more is refused. Chunk
// sizes are hexadecimal: 20 and 21 are 32 and 33 bytes, 65 in all, so the second size line is
// TooLarge before its data comes. A literal such as "a\x01" "b" is written in two parts because
// the escape would otherwise take the b as a further hexadecimal digit.
const HeadCase kHeadCases[] = {
    {"whole", "GET / HTTP/1.1\r\nHost: x\r\n\r\n", web::RequestHead::Whole},
    {"field name in any case", "GET / HTTP/1.1\r\nhOST: x\r\nAccept: */*\r\n\r\n", web::RequestHead::Whole},
    {"body not looked at", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 4\r\n\r\na\0\n\r"s,
     web::RequestHead::Whole},
    {"head not ended yet", "GET / HTTP/1.1\r\nHost: x\r\n", web::RequestHead::Partial},
    {"line not ended yet", "GET / HTTP/1.1\r\nHo", web::RequestHead::Partial},
    {"CR before its LF", "GET / HTTP/1.1\r", web::RequestHead::Partial},
    {"empty", "", web::RequestHead::Partial},
    {"bare LF line ends", "GET / HTTP/1.1\nHost: x\n\n", web::RequestHead::Refused},
    {"bare LF before the rest came", "GET / HTTP/1.1\n", web::RequestHead::Refused},
    {"bare LF after a field", "GET / HTTP/1.1\r\nHost: x\nAccept: */*\r\n\r\n", web::RequestHead::Refused},
    {"bare LF ending the head", "GET / HTTP/1.1\r\nHost: x\r\n\n", web::RequestHead::Refused},
    {"CR inside a value", "GET / HTTP/1.1\r\nHost: x\rAccept: */*\r\n\r\n", web::RequestHead::Refused},
    {"NUL in a name", "GET / HTTP/1.1\r\nHost: x\r\nAcc\0ept: */*\r\n\r\n"s, web::RequestHead::Refused},
    {"NUL in the host", "GET / HTTP/1.1\r\nHost: 127.0.0.1\0.evil.example\r\n\r\n"s,
     web::RequestHead::Refused},
    {"NUL before the rest came", "GET / HTTP/1.1\r\nAccept: \0"s, web::RequestHead::Refused},
    {"NUL in the request line", "GET /\0 HTTP/1.1\r\nHost: x\r\n\r\n"s, web::RequestHead::Refused},
    {"two Host fields", "GET / HTTP/1.1\r\nHost: x\r\nHost: y\r\n\r\n", web::RequestHead::Refused},
    {"two Host fields in other cases", "GET / HTTP/1.1\r\nhost: x\r\nHOST: x\r\n", web::RequestHead::Refused},
    {"no Host field", "GET / HTTP/1.1\r\nAccept: */*\r\n\r\n", web::RequestHead::Refused},
    {"space before the colon", "GET / HTTP/1.1\r\nHost : x\r\n\r\n", web::RequestHead::Refused},
    {"folded line", "GET / HTTP/1.1\r\nHost: x\r\nAccept: a,\r\n b\r\n\r\n", web::RequestHead::Refused},
    {"line without a colon", "GET / HTTP/1.1\r\nHost: x\r\nAccept\r\n\r\n", web::RequestHead::Refused},
    {"empty name", "GET / HTTP/1.1\r\nHost: x\r\n: y\r\n\r\n", web::RequestHead::Refused},
    {"empty line before the request line, passed over", "\r\nGET / HTTP/1.1\r\nHost: x\r\n\r\n",
     web::RequestHead::Whole},
    {"two empty lines before the request line", "\r\n\r\nGET / HTTP/1.1\r\nHost: x\r\n\r\n",
     web::RequestHead::Whole},
    {"empty line before the request line not ended yet", "\r", web::RequestHead::Partial},
    {"bare LF before the request line", "\nGET / HTTP/1.1\r\nHost: x\r\n\r\n", web::RequestHead::Refused},
    {"control character in a value", "GET / HTTP/1.1\r\nHost: x\r\nX: a\x01" "b\r\n\r\n", web::RequestHead::Refused},
    {"unit separator in a value", "GET / HTTP/1.1\r\nHost: x\r\nX: a\x1f\r\n\r\n", web::RequestHead::Refused},
    {"DEL in a value", "GET / HTTP/1.1\r\nHost: x\r\nX: a\x7f\r\n\r\n", web::RequestHead::Refused},
    {"escape in the host", "GET / HTTP/1.1\r\nHost: x\x1b\r\n\r\n", web::RequestHead::Refused},
    {"control character in the request line", "GET /a\x01 HTTP/1.1\r\nHost: x\r\n\r\n", web::RequestHead::Refused},
    {"tab in the request line", "GET /a\tb HTTP/1.1\r\nHost: x\r\n\r\n", web::RequestHead::Refused},
    {"control character before the rest came", "GET / HTTP/1.1\r\nX: \x03", web::RequestHead::Refused},
    {"control character in a request line not ended yet", "GET / HTTP/1.1\x03", web::RequestHead::Refused},
    {"tab and letters beyond ASCII in a value", "GET / HTTP/1.1\r\nHost: x\r\nX: a\tb \xc3\xa4\r\n\r\n",
     web::RequestHead::Whole},
    {"unknown method", "FOO / HTTP/1.1\r\nHost: x\r\n\r\n", web::RequestHead::Refused},
    {"unknown version", "GET / HTTP/9.9\r\nHost: x\r\n\r\n", web::RequestHead::Refused},
    {"no version", "GET /\r\nHost: x\r\n\r\n", web::RequestHead::Refused},
    // A request line is three words, each parted from the next by one blank.
    {"two blanks after the method", "GET  / HTTP/1.1\r\nHost: x\r\n\r\n", web::RequestHead::Refused},
    {"two blanks on both sides of the target", "GET  /  HTTP/1.1\r\nHost: x\r\n\r\n", web::RequestHead::Refused},
    {"two blanks behind the version", "GET / HTTP/1.1  \r\nHost: x\r\n\r\n", web::RequestHead::Refused},
    {"one blank behind the version", "GET / HTTP/1.1 \r\nHost: x\r\n\r\n", web::RequestHead::Refused},
    {"a tab behind the version", "GET / HTTP/1.1\t\r\nHost: x\r\n\r\n", web::RequestHead::Refused},
    {"a tab between the words", "GET\t/ HTTP/1.1\r\nHost: x\r\n\r\n", web::RequestHead::Refused},
    {"a blank before the method", " GET / HTTP/1.1\r\nHost: x\r\n\r\n", web::RequestHead::Refused},
    {"no target", "GET  HTTP/1.1\r\nHost: x\r\n\r\n", web::RequestHead::Refused},
    {"blanks behind the version not ended yet", "GET / HTTP/1.1  ", web::RequestHead::Partial},
    {"four words", "GET / x HTTP/1.1\r\nHost: x\r\n\r\n", web::RequestHead::Refused},
    {"a field line of 8 KiB", "GET / HTTP/1.1\r\nHost: x\r\nX: " + std::string(8192 - 5, 'a') + "\r\n\r\n",
     web::RequestHead::Whole},
    {"a longer field line", "GET / HTTP/1.1\r\nHost: x\r\nX: " + std::string(8192 - 4, 'a') + "\r\n\r\n",
     web::RequestHead::Refused},
    {"a longer field line not ended yet", "GET / HTTP/1.1\r\nHost: x\r\nX: " + std::string(9000, 'a'),
     web::RequestHead::Refused},
    {"body on its way", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nab", web::RequestHead::Partial},
    {"body of length 0", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n", web::RequestHead::Whole},
    {"a GET's body is waited for", "GET / HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\n",
     web::RequestHead::Partial},
    {"a GET's body", "GET / HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nabcde", web::RequestHead::Whole},
    {"a GET's chunked body", "GET / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n1\r\na\r\n0\r\n\r\n",
     web::RequestHead::Whole},
    {"a GET without length", "GET / HTTP/1.1\r\nHost: x\r\n\r\n", web::RequestHead::Whole},
    {"length and chunked", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
     web::RequestHead::Refused},
    {"chunked and length", "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\nContent-Length: 5\r\n\r\n0\r\n\r\n",
     web::RequestHead::Refused},
    {"length and Chunked", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\nTransfer-Encoding: Chunked\r\n\r\n",
     web::RequestHead::Refused},
    {"length and identity", "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: identity\r\nContent-Length: 5\r\n\r\n",
     web::RequestHead::Refused},
    {"length and chunked on a GET", "GET / HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\nTransfer-Encoding: chunked\r\n\r\n",
     web::RequestHead::Refused},
    {"two Transfer-Encoding fields", "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n",
     web::RequestHead::Refused},
    {"chunked named twice", "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked, chunked\r\n\r\n",
     web::RequestHead::Refused},
    {"chunked not last", "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked, gzip\r\n\r\n",
     web::RequestHead::Refused},
    {"a coding without chunked", "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: gzip\r\n\r\n", web::RequestHead::Refused},
    {"identity alone", "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: identity\r\n\r\n", web::RequestHead::Refused},
    {"an empty Transfer-Encoding", "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: \r\n\r\n", web::RequestHead::Refused},
    {"a coding before chunked", "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: gzip, chunked\r\n\r\n",
     web::RequestHead::NotImplemented},
    {"a coding before chunked in two fields", "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n",
     web::RequestHead::NotImplemented},
    {"chunked on HTTP/1.0", "POST / HTTP/1.0\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
     web::RequestHead::Refused},
    {"two lengths that differ", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\nContent-Length: 5\r\n\r\nabcde",
     web::RequestHead::Refused},
    {"the same length twice", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\ncontent-length: 2\r\n\r\nab",
     web::RequestHead::Whole},
    {"a length as a list", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 2, 2\r\n\r\nab", web::RequestHead::Refused},
    {"negative length", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: -5\r\n\r\n", web::RequestHead::Refused},
    {"length with letters", "GET / HTTP/1.1\r\nHost: x\r\nContent-Length: 5x\r\n\r\n", web::RequestHead::Refused},
    {"length above the largest body", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 65\r\n\r\n",
     web::RequestHead::TooLarge},
    {"length of many digits", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 99999999999999999999999\r\n\r\n",
     web::RequestHead::TooLarge},
    {"post without length", "POST / HTTP/1.1\r\nHost: x\r\n\r\n", web::RequestHead::LengthRequired},
    {"chunked", "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: Chunked\r\n\r\n3;x=y\r\nabc\r\nA\r\n0123456789\r\n0\r\n\r\n",
     web::RequestHead::Whole},
    {"chunked on its way", "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n",
     web::RequestHead::Partial},
    {"chunk size line up to its CR", "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n3\r",
     web::RequestHead::Partial},
    {"chunk extension up to its CR", "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n3;a=b\r",
     web::RequestHead::Partial},
    {"last chunk up to its CR", "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r",
     web::RequestHead::Partial},
    {"a CR inside a chunk size line", "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n3\rx",
     web::RequestHead::Refused},
    {"chunk without its line end", "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabcd\r\n",
     web::RequestHead::Refused},
    {"chunk size not hexadecimal", "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\nx\r\n",
     web::RequestHead::Refused},
    {"chunked with trailer fields",
     "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\nX-Sum: 1\r\nY:\r\n\r\n",
     web::RequestHead::Whole},
    {"trailer fields on their way",
     "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\nX-Sum: 1\r\n",
     web::RequestHead::Partial},
    {"a trailer line without a colon",
     "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n0\r\nX-Sum\r\n\r\n", web::RequestHead::Refused},
    {"a trailer field with a control character",
     "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n0\r\nX: \x01\r\n\r\n", web::RequestHead::Refused},
    {"a bare LF in the trailer", "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n0\r\nX: 1\n\r\n",
     web::RequestHead::Refused},
    {"a control character in a chunk extension",
     "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n1;a\x01\r\nx\r\n0\r\n\r\n",
     web::RequestHead::Refused},
    {"an expectation, its body not sent", "POST / HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: 5\r\n\r\n",
     web::RequestHead::Partial},
    {"an expectation with its body", "POST / HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: 5\r\n\r\nabcde",
     web::RequestHead::Whole},
    {"an expectation without length", "POST / HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\n\r\n",
     web::RequestHead::LengthRequired},
    {"an expectation above the largest body", "POST / HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: 65\r\n\r\n",
     web::RequestHead::TooLarge},
    {"an expectation with length and chunked",
     "POST / HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n",
     web::RequestHead::Refused},
    {"an expectation with two lengths that differ",
     "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\nExpect: 100-continue\r\nContent-Length: 4\r\n\r\n",
     web::RequestHead::Refused},
    {"an expectation with a coding before chunked",
     "POST / HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nTransfer-Encoding: gzip, chunked\r\n\r\n",
     web::RequestHead::NotImplemented},
    {"an expectation behind blanks after the version",
     "POST /event HTTP/1.1  \r\nHost: x\r\nExpect: x-other\r\nExpect: 100-continue\r\nContent-Length: 5\r\n\r\n",
     web::RequestHead::Refused},
    {"an expectation with a control character", "POST / HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\x01\r\nContent-Length: 5\r\n\r\n",
     web::RequestHead::Refused},
    {"an expectation, chunked, its body not sent",
     "POST / HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nTransfer-Encoding: chunked\r\n\r\n", web::RequestHead::Partial},
    {"a range", "GET / HTTP/1.1\r\nHost: x\r\nRange: bytes=99999999-\r\n\r\n", web::RequestHead::Whole},
    {"chunks above the largest body",
     "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n20\r\n" + std::string(32, 'a') + "\r\n21\r\n",
     web::RequestHead::TooLarge},
};

// Many faults are refused before the head is whole, such as a bare LF, a NUL or a second Host
// field, so that a connection need not wait for a request it will not serve. Blanks behind the
// version are different: they stay Partial until the line ends. A sound head is Partial until the
// body its framing announces is there too; a GET without length has none, while a POST without
// length is LengthRequired.
TEST(ConnectionStream, RequestHeadsAreReadByTheirStandard) {
  // The largest body taken here: 64 bytes.
  for (const HeadCase& c : kHeadCases)
    EXPECT_EQ(web::checkRequestHead(c.bytes, 64), c.head) << c.what;
}

// Whether a request waits for "100 Continue" before it sends its body, and
// where its head ends.
TEST(ConnectionStream, AnExpectationIsReadFromAWholeHead) {
  // Left without the empty line that ends a head, so that each case can add its own fields and
  // then end the head, or leave it open.
  const std::string post = "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n";
  const struct {
    const char* what;
    std::string bytes;
    // Whether the client holds its body back for "100 Continue". It depends on the head alone: the
    // case whose body is already there still expects true, and leaving out the interim answer is
    // up to the server.
    bool expects;
  } cases[] = {
      {"100-continue", post + "Expect: 100-continue\r\n\r\n", true},
      {"in other letter cases, with blanks", post + "expect:  100-Continue \r\n\r\n", true},
      {"among other expectations", post + "Expect: x-other, 100-continue\r\n\r\n", true},
      {"in a second Expect field", post + "Expect: x-other\r\nExpect: 100-continue\r\n\r\n", true},
      {"chunked", "POST / HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nTransfer-Encoding: chunked\r\n\r\n", true},
      {"with the body already there", post + "Expect: 100-continue\r\n\r\nabcde", true},
      {"no Expect field", post + "\r\n", false},
      {"another expectation", post + "Expect: x-other\r\n\r\n", false},
      {"a longer word", post + "Expect: 100-continued\r\n\r\n", false},
      {"in another field's value", post + "X-Expect: 100-continue\r\n\r\n", false},
      {"on HTTP/1.0 (ignored there)", "POST / HTTP/1.0\r\nHost: x\r\nContent-Length: 5\r\nExpect: 100-continue\r\n\r\n",
       false},
      {"a head not whole yet", post + "Expect: 100-continue\r\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh frame for each case, so that no value from the case before can pass for a result.
    web::RequestFrame frame;
    const web::RequestHead head = web::readRequestFrame(c.bytes, 64, frame);
    // The verdict differs between the cases: Partial while the body is missing, Whole when "abcde"
    // came along or when nothing more is needed. It matters here just that the head was not
    // refused, because the frame is what is being tested.
    EXPECT_NE(head, web::RequestHead::Refused);
    EXPECT_EQ(frame.expectsContinue, c.expects);
    const size_t end = c.bytes.find("\r\n\r\n");
    // headEnd is the offset right behind the empty line, where the body starts, and 0 while the
    // head has not ended. For the case without an Expect field the 45 bytes of `post` and the
    // final CRLF give 47.
    EXPECT_EQ(frame.headEnd, end == std::string::npos ? 0 : end + 4);
  }
}

TEST(ConnectionStream, AHeadLargerThanTheBufferIsRefused) {
  SocketPair p;
  web::ConnectionStream s = streamOf(p);
  // The X line does not end, so the verdict has to come from its size and not from a finished
  // head.
  const std::string part = "GET / HTTP/1.1\r\nHost: x\r\nX: " + std::string(20000, 'x');
  ASSERT_EQ(send(p.fd[1], part.data(), part.size(), 0), static_cast<ssize_t>(part.size()));
  // Takes in as much as the stream has room for and asks again after each piece. The loop ends at
  // a final verdict, and also when a receive brings nothing more, so a verdict stuck at Partial
  // fails the check below instead of looping forever.
  while (s.requestHead() == web::RequestHead::Partial && s.receiveReady() == 1) {
  }
  EXPECT_EQ(s.requestHead(), web::RequestHead::Refused);
}

TEST(ConnectionStream, ReadsWhatArrivedTogetherPieceByPiece) {
  SocketPair p;
  web::ConnectionStream s = streamOf(p);
  // Two requests in one send, 18 and 19 bytes long. The first length is the one at which the loop
  // below looks at what remains.
  const std::string both = "GET / HTTP/1.1\r\n\r\nGET /b HTTP/1.1\r\n\r\n";
  ASSERT_EQ(send(p.fd[1], both.data(), both.size(), 0), static_cast<ssize_t>(both.size()));
  ASSERT_EQ(s.receiveReady(), 1);
  std::string got;
  char c = 0;
  // Reading single bytes lets the test stop exactly between the two requests. The size is checked
  // first, because a read past the last byte would wait for its time-out.
  while (got.size() < both.size() && s.read(&c, 1) == 1) {
    got += c;
    // After the first request the second one's head is there as well,
    // moved to the front of the buffer by the next receive.
    if (got.size() == 18) {
      // Nothing new is in the socket, so the result is 0, and yet a whole request is waiting in
      // the buffer. A caller that takes 0 for "no request" would leave the second one unanswered.
      EXPECT_EQ(s.receiveReady(), 0);
      EXPECT_TRUE(s.hasRequestHead());
    }
  }
  EXPECT_EQ(got, both);
}

TEST(ConnectionStream, ThePeersEndIsSeen) {
  SocketPair p;
  web::ConnectionStream s = streamOf(p);
  // Ends the peer's sending side, which the stream sees as the end of input while its own
  // descriptor stays open. The -1 sets this apart from the 0 for "nothing there yet"; a caller
  // that mixed them up would keep waiting on a connection that has ended.
  shutdown(p.fd[1], SHUT_WR);
  EXPECT_EQ(s.receiveReady(), -1);
}

TEST(ConnectionStream, AReadWaitingForTheRestEndsWhenTheServerStops) {
  SocketPair p;
  // A listening socket of its own, since the shared one is const and must go on listening for the
  // other tests. Declared before the stream, it also outlives it.
  std::atomic<socket_t> listening{3};
  web::ConnectionStream s(p.fd[0], listening, 1h, 5s);
  std::thread stopper([&listening] {
    // Gives the read time to start waiting. Should the stop come first after all, the read still
    // has to end with -1, so the result does not depend on the timing.
    std::this_thread::sleep_for(50ms);
    listening = INVALID_SOCKET;
  });
  // Without the stop the read would wait for its whole time-out (an hour).
  char c = 0;
  EXPECT_EQ(s.read(&c, 1), -1);
  // The thread holds a reference to `listening`, so it must be joined before that variable goes
  // out of scope.
  stopper.join();
}

// A server of the shop's connections on a loopback port with one route that
// echoes the request's path, body and addresses.
class EchoServer {
 public:
  explicit EchoServer(int workers = 3) : server(workers) {
    // The third answer on a connection is its last. Tests that send more than two requests on one
    // connection have to reckon with the close that follows.
    server.set_keep_alive_max_count(3);
    // A minute, far above the 10 seconds the clients wait, so that an answer or a close within
    // those seconds cannot come from this time-out running out.
    server.set_keep_alive_timeout(60);
    // The pattern takes a slash and then word characters only. The captured name comes back as
    // "path=", so an answer tells which request it belongs to; "/" itself gives an empty name.
    server.Get(R"(/(\w*))", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("path=" + req.matches[1].str() + " from=" + req.remote_addr + " to=" + req.local_addr +
                          ":" + std::to_string(req.local_port),
                      "text/plain");
    });
    // The one route for POST, so a post to another path has no handler and gets a 404.
    server.Post("/", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("body=" + req.body, "text/plain");
    });
    // A handler that answers 400 by itself. Its text "refused" tells it apart from the 400 for an
    // unsound request, whose body is "Bad Request".
    server.Put("/", [](const httplib::Request&, httplib::Response& res) {
      res.status = 400;
      res.set_content("refused", "text/plain");
    });
    // Binding comes before the thread starts, so the port chosen by the system is known before any
    // test asks for it. Two servers can thus run without a clash.
    port = server.bind_to_any_port("127.0.0.1");
    // The loop runs in its own thread because listen_after_bind() does not return until the server
    // stops. The constructor then waits until the server runs, so that requests, and the stop() in
    // the destructor, meet a running server.
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  ~EchoServer() {
    // Stopping has to come before the join: the thread ends when the listening loop does, and the
    // join would otherwise wait without end. Leaving out the join would end the program, as a
    // std::thread must not be destroyed while joinable.
    server.stop();
    thread.join();
  }
  // A raw connection to the server.
  int connect() const {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The leading :: is needed because the member function hides the system call of the same name.
    // A failure is recorded and the unconnected descriptor still returned; the caller's ASSERT on
    // its send then stops the test. The descriptor is the caller's to close.
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    return fd;
  }
  web::ConnectionServer server;
  int port = 0;
  std::thread thread;
};

// Everything the server sends on `fd` until it closes the connection.
std::string readToEnd(int fd) {
  std::string out;
  char buf[4096];
  // Ends on 0 when the server closes, but also on -1, for example when a receive time-out set on
  // the socket runs out. Returning is thus no proof of a close; a test that needs one has to look
  // at a further recv. Without a time-out set, it waits as long as the server keeps the connection
  // open.
  for (ssize_t n; (n = recv(fd, buf, sizeof buf, 0)) > 0;) out.append(buf, static_cast<size_t>(n));
  return out;
}

size_t count(const std::string& hay, const std::string& needle) {
  size_t n = 0;
  // The search goes on one character behind each hit, so overlapping hits would count separately.
  // The needles used here cannot overlap themselves.
  for (auto at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) ++n;
  return n;
}

// One connection carries requests in the two awkward ways: two in a single send, and one whose
// head and body come apart. The limit of three requests set in EchoServer ends it, so no client
// here asks for the close.
TEST(ConnectionServer, AnswersKeptAliveRequestsInOrderAndClosesAfterTheLastAllowed) {
  EchoServer s;
  const int fd = s.connect();
  const std::string two = "GET /one HTTP/1.1\r\nHost: x\r\n\r\nGET /two HTTP/1.1\r\nHost: x\r\n\r\n";
  ASSERT_EQ(send(fd, two.data(), two.size(), 0), static_cast<ssize_t>(two.size()));
  // The third request is the last the connection may carry; it comes in
  // pieces, its body in a second send.
  const std::string third = "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\n";
  ASSERT_EQ(send(fd, third.data(), third.size(), 0), static_cast<ssize_t>(third.size()));
  // Lets the head reach the server by itself. Sent right after each other, head and body could be
  // received as one piece, and the waiting for a body would go untested.
  std::this_thread::sleep_for(20ms);
  ASSERT_EQ(send(fd, "hello", 5, 0), 5);
  // Returns once the server closes after the third answer, which is itself part of what is tested:
  // no further request or shutdown prompts it.
  const std::string all = readToEnd(fd);
  close(fd);
  const auto one = all.find("path=one from=127.0.0.1 to=127.0.0.1:" + std::to_string(s.port));
  const auto second = all.find("path=two from=127.0.0.1");
  const auto posted = all.find("body=hello");
  ASSERT_NE(one, std::string::npos) << all;
  ASSERT_NE(second, std::string::npos) << all;
  ASSERT_NE(posted, std::string::npos) << all;
  EXPECT_LT(one, second);
  EXPECT_LT(second, posted);
  EXPECT_EQ(count(all, "HTTP/1.1 200 OK"), 3u) << all;
  // Just one answer may announce the close. If the first or second did, a client would drop the
  // connection although more requests were allowed on it.
  EXPECT_EQ(count(all, "Connection: close"), 1u) << all;
  // `second` lies in the body of the second answer, so a header found behind it belongs to the
  // third.
  EXPECT_GT(all.find("Connection: close"), second);
}

TEST(ConnectionServer, ClosesAtTheClientsRequest) {
  EchoServer s;
  const int fd = s.connect();
  // The close is asked for in the first request, well before the limit of three. The bytes behind
  // it are already at the server and must not be served as /b.
  const std::string req = "GET /a HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\nGET /b HTTP/1.1\r\n\r\n";
  ASSERT_EQ(send(fd, req.data(), req.size(), 0), static_cast<ssize_t>(req.size()));
  const std::string all = readToEnd(fd);
  close(fd);
  EXPECT_NE(all.find("path=a"), std::string::npos) << all;
  EXPECT_EQ(all.find("path=b"), std::string::npos) << all;
}

TEST(ConnectionServer, UnsoundHeadsAreRefusedAtOnce) {
  // Each is answered 400 and closed, without waiting for more, and the
  // sound request behind it is not served.
  EchoServer s;
  const std::string behind = "GET /b HTTP/1.1\r\nHost: x\r\n\r\n";
  // The elements all have to be std::string, since a braced list in a range for takes its type
  // from them; the s suffix also keeps the NUL in the third head. The line of 15 KiB is over the 8
  // KiB limit for a field line.
  for (const std::string& head :
       {"GET /a HTTP/1.1\nHost: x\n\n"s, "GET /a HTTP/1.1\n"s, "GET /a HTTP/1.1\r\nHost: x\0y\r\n\r\n"s,
        "GET /a HTTP/1.1\r\nHost: x\r\nHost: x\r\n\r\n"s, "GET /a HTTP/1.1\r\n\r\n"s,
        "FOO /a HTTP/1.1\r\nHost: x\r\n\r\n"s, "GET /a HTTP/9.9\r\nHost: x\r\n\r\n"s,
        "GET /a\r\nHost: x\r\n\r\n"s, "GET /a HTTP/1.1\r\nHost: x\r\nX: " + std::string(15 * 1024, 'x') + "\r\n\r\n",
        "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: -5\r\n\r\n"s}) {
    const int fd = s.connect();
    const timeval wait{10, 0};  // far below the read time-out
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    const std::string sent = head + behind;
    // The server may refuse the head and close while bytes are still on their way. MSG_NOSIGNAL
    // turns the write to a closed connection into an error return, where the signal would end the
    // whole test program.
    ASSERT_EQ(send(fd, sent.data(), sent.size(), MSG_NOSIGNAL), static_cast<ssize_t>(sent.size()));
    const std::string all = readToEnd(fd);
    close(fd);
    // rfind with position 0 can match at the very start alone, so this asks whether the text
    // begins with the status line.
    EXPECT_EQ(all.rfind("HTTP/1.1 400 Bad Request\r\n", 0), 0u) << head.substr(0, 60);
    // One status line means one answer: the sound request behind the head got none, not even an
    // error.
    EXPECT_EQ(count(all, "HTTP/1.1"), 1u) << all;
    EXPECT_EQ(all.find("path="), std::string::npos) << all;
  }
}

// The status lines and bodies of the answers in `all`, one line each.
std::vector<std::string> answers(const std::string& all) {
  // Walks through the answers by their own lengths. For "HTTP/1.1 200 OK\r\nContent-Length:
  // 2\r\n\r\nab" the head ends at 34, the size is 2, the entry is "HTTP/1.1 200 OK ab" and the
  // next answer starts at 40.
  std::vector<std::string> out;
  for (size_t at = 0; at < all.size();) {
    const size_t headEnd = all.find("\r\n\r\n", at);
    if (headEnd == std::string::npos) {
      // Bytes that hold no whole head become an entry of their own, so that stray output makes a
      // comparison fail instead of vanishing.
      out.push_back("unended: " + all.substr(at));
      break;
    }
    const std::string head = all.substr(at, headEnd - at);
    const size_t length = head.find("Content-Length: ");
    // 16 is the length of "Content-Length: ". An answer without that field counts as having no
    // body, which fits "100 Continue"; its entry then ends in the blank put between status line
    // and body.
    const size_t size = length == std::string::npos ? 0 : std::stoul(head.substr(length + 16));
    // substr stops at the end of the text, so a body cut short shows up as a shorter entry. The
    // position then moves past the end and the loop is over.
    out.push_back(head.substr(0, head.find("\r\n")) + " " + all.substr(headEnd + 4, size));
    at = headEnd + 4 + size;
  }
  return out;
}

// Chunk sizes are written in hexadecimal. The inner request below is 32 bytes long, so its size
// line must read "20"; a decimal "32" would announce 50 bytes and swallow what follows.
std::string hex(size_t n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%zx", n);
  return buf;
}

TEST(ConnectionServer, EachRequestIsReadAsItsFramingSays) {
  // Sent on one connection with a last request that closes it: every
  // answer, in order, then the end. A request answered 400 closes the
  // connection; nothing behind it is served.
  EchoServer s;
  // Asks for the close, so that readToEnd() returns without waiting for the keep-alive time-out.
  // Its answer also shows that the server found the right end of the request before it.
  const std::string last = "GET /last HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
  // A sound request used as a body. If the server did not read the body as its framing says, these
  // bytes would be served and an extra "path=inner" would appear.
  const std::string inner = "GET /inner HTTP/1.1\r\nHost: x\r\n\r\n";
  const struct {
    const char* what;
    std::string request;
    // The full list of answers in order; one too many fails as well as one too few. Three kinds of
    // 400 can be told apart by their body: "refused" from the handler, none from the library, and
    // "Bad Request" for a head refused by the connection.
    std::vector<std::string> answers;
  } cases[] = {
      {"empty lines before the request line", "\r\n\r\nGET /a HTTP/1.1\r\nHost: x\r\n\r\n\r\n" + last,
       {"HTTP/1.1 200 OK path=a from=127.0.0.1 to=127.0.0.1:" + std::to_string(s.port),
        "HTTP/1.1 200 OK path=last from=127.0.0.1 to=127.0.0.1:" + std::to_string(s.port)}},
      {"trailer fields of a chunked body",
       "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\nX-Sum: 9\r\n\r\n" + last,
       {"HTTP/1.1 200 OK body=abc",
        "HTTP/1.1 200 OK path=last from=127.0.0.1 to=127.0.0.1:" + std::to_string(s.port)}},
      {"a GET's body holding a request",
       "GET /a HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(inner.size()) + "\r\n\r\n" + inner + last,
       {"HTTP/1.1 200 OK path=a from=127.0.0.1 to=127.0.0.1:" + std::to_string(s.port),
        "HTTP/1.1 200 OK path=last from=127.0.0.1 to=127.0.0.1:" + std::to_string(s.port)}},
      {"a GET's chunked body holding a request",
       "GET /a HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n" + hex(inner.size()) + "\r\n" +
           inner + "\r\n0\r\n\r\n" + last,
       {"HTTP/1.1 200 OK path=a from=127.0.0.1 to=127.0.0.1:" + std::to_string(s.port),
        "HTTP/1.1 200 OK path=last from=127.0.0.1 to=127.0.0.1:" + std::to_string(s.port)}},
      // The body came with its head: no "100 Continue" is sent for it.
      {"an expectation with its body",
       "POST / HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: 3\r\n\r\nabc" + last,
       {"HTTP/1.1 200 OK body=abc",
        "HTTP/1.1 200 OK path=last from=127.0.0.1 to=127.0.0.1:" + std::to_string(s.port)}},
      // No part of an answer is served: a range, satisfiable or not, sound
      // or not, gets the whole answer.
      {"a range", "GET /a HTTP/1.1\r\nHost: x\r\nRange: bytes=0-3\r\n\r\n" + last,
       {"HTTP/1.1 200 OK path=a from=127.0.0.1 to=127.0.0.1:" + std::to_string(s.port),
        "HTTP/1.1 200 OK path=last from=127.0.0.1 to=127.0.0.1:" + std::to_string(s.port)}},
      {"a range beyond the answer", "GET /a HTTP/1.1\r\nHost: x\r\nrange: bytes=99999999-\r\n\r\n" + last,
       {"HTTP/1.1 200 OK path=a from=127.0.0.1 to=127.0.0.1:" + std::to_string(s.port),
        "HTTP/1.1 200 OK path=last from=127.0.0.1 to=127.0.0.1:" + std::to_string(s.port)}},
      {"two ranges and one that is none",
       "GET /a HTTP/1.1\r\nHost: x\r\nRange: bytes=0-1,4-5\r\nRange: x\r\n\r\n" + last,
       {"HTTP/1.1 200 OK path=a from=127.0.0.1 to=127.0.0.1:" + std::to_string(s.port),
        "HTTP/1.1 200 OK path=last from=127.0.0.1 to=127.0.0.1:" + std::to_string(s.port)}},
      {"a range behind empty lines", "\r\n\r\nGET /a HTTP/1.1\r\nHost: x\r\nRange: bytes=0-3\r\n\r\n" + last,
       {"HTTP/1.1 200 OK path=a from=127.0.0.1 to=127.0.0.1:" + std::to_string(s.port),
        "HTTP/1.1 200 OK path=last from=127.0.0.1 to=127.0.0.1:" + std::to_string(s.port)}},
      {"a range and an expectation on a GET whose body holds a request",
       "GET /a HTTP/1.1\r\nRange: bytes=0-3\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: " +
           std::to_string(inner.size()) + "\r\n\r\n" + inner + last,
       {"HTTP/1.1 200 OK path=a from=127.0.0.1 to=127.0.0.1:" + std::to_string(s.port),
        "HTTP/1.1 200 OK path=last from=127.0.0.1 to=127.0.0.1:" + std::to_string(s.port)}},
      {"a range on a chunked post with trailer fields",
       "POST / HTTP/1.1\r\nHost: x\r\nRange: bytes=0-1\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\nX-Sum: 9\r\n\r\n" + last,
       {"HTTP/1.1 200 OK body=abc",
        "HTTP/1.1 200 OK path=last from=127.0.0.1 to=127.0.0.1:" + std::to_string(s.port)}},
      {"a handler's 400", "PUT / HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n" + last,
       {"HTTP/1.1 400 Bad Request refused"}},
      {"the library's 400", "TRACE / HTTP/1.1\r\nHost: x\r\n\r\n" + last, {"HTTP/1.1 400 Bad Request "}},
      {"length and chunked", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n" + last,
       {"HTTP/1.1 400 Bad Request Bad Request"}},
      {"a coding before chunked", "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n" + last,
       {"HTTP/1.1 501 Not Implemented Not Implemented"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new connection for each case, because each one ends its own. The server is shared, which
    // is why the expected texts can be built with its port before the loop.
    const int fd = s.connect();
    const timeval wait{10, 0};  // far below the read time-out
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    ASSERT_EQ(send(fd, c.request.data(), c.request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(c.request.size()));
    const std::string all = readToEnd(fd);
    close(fd);
    // Compares everything the server sent, so an uncalled-for "100 Continue" or a 206 for a range
    // would show up here too.
    EXPECT_EQ(answers(all), c.answers) << all;
    // An answer that ends the connection says so.
    EXPECT_NE(all.rfind("Connection: close\r\n"), std::string::npos) << all;
    // Holds for cases whose first answer is a 400. It ends the connection, so it must not offer to
    // keep it alive in the same head.
    if (all.rfind("HTTP/1.1 400", 0) == 0) {
      EXPECT_EQ(all.find("Keep-Alive"), std::string::npos) << all;
    }
  }
}

// Reads from `fd` until `got` holds a whole answer (its head and the body
// its Content-Length gives); false when the connection ends or a read times
// out first.
bool readAnswer(int fd, std::string& got) {
  for (;;) {
    const size_t headEnd = got.find("\r\n\r\n");
    // Looked at before each recv, so an answer already complete in `got` returns without waiting.
    // Bytes that came behind the answer stay in `got`, where the caller's comparison finds them.
    if (headEnd != std::string::npos) {
      const size_t length = got.find("Content-Length: ");
      // The comparison covers two cases at once: no such field, since npos is the largest value,
      // and a match behind the head, in a body or a later answer. Both count as a size of 0.
      const size_t size = length > headEnd ? 0 : std::stoul(got.substr(length + 16));
      if (got.size() >= headEnd + 4 + size) return true;
    }
    char buf[4096];
    const ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return false;
    got.append(buf, static_cast<size_t>(n));
  }
}

TEST(ConnectionServer, AnExpectationIsAnsweredOnceItsHeadIsIn) {
  // The client holds its body back until it has an answer: "100 Continue"
  // when the request is served once its body comes (then the body, and the
  // answer to the whole request on the same connection), or the final
  // answer when the head alone decides it (then the connection closes).
  EchoServer s;
  // Set after the server has started but before the first connection of this test. The case with a
  // length of 101 is one byte above it.
  s.server.set_payload_max_length(100);
  // Far above the 10 seconds the client waits, so an answer that comes in time is one to the head
  // and not the result of a read that gave up.
  s.server.set_read_timeout(120);
  const std::string last = "GET /last HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
  const std::string lastAnswer = "HTTP/1.1 200 OK path=last from=127.0.0.1 to=127.0.0.1:" + std::to_string(s.port);
  const std::string expect = "Expect: 100-continue\r\n";
  const struct {
    const char* what;
    std::string head;
    std::string first;  // the answer to the head alone
    std::string body;   // sent after "100 Continue", with `last` behind it
    // The answers after the body was sent. Empty when the head alone decided the request; for the
    // handler's 400 it holds that answer alone, since the connection closes and `last` is not
    // served.
    std::vector<std::string> rest;
  } cases[] = {
      {"a post", "POST / HTTP/1.1\r\nHost: x\r\n" + expect + "Content-Length: 5\r\n\r\n", "HTTP/1.1 100 Continue ",
       "hello", {"HTTP/1.1 200 OK body=hello", lastAnswer}},
      {"in other letter cases", "POST / HTTP/1.1\r\nHost: x\r\nEXPECT: 100-Continue\r\nContent-Length: 5\r\n\r\n",
       "HTTP/1.1 100 Continue ", "hello", {"HTTP/1.1 200 OK body=hello", lastAnswer}},
      {"a chunked post", "POST / HTTP/1.1\r\nHost: x\r\n" + expect + "Transfer-Encoding: chunked\r\n\r\n",
       "HTTP/1.1 100 Continue ", "5\r\nhello\r\n0\r\n\r\n", {"HTTP/1.1 200 OK body=hello", lastAnswer}},
      {"a GET's body", "GET /a HTTP/1.1\r\nHost: x\r\n" + expect + "Content-Length: 5\r\n\r\n", "HTTP/1.1 100 Continue ",
       "hello", {"HTTP/1.1 200 OK path=a from=127.0.0.1 to=127.0.0.1:" + std::to_string(s.port), lastAnswer}},
      {"a handler that refuses the body", "PUT / HTTP/1.1\r\nHost: x\r\n" + expect + "Content-Length: 5\r\n\r\n",
       "HTTP/1.1 100 Continue ", "hello", {"HTTP/1.1 400 Bad Request refused"}},
      {"an unknown path", "POST /nix HTTP/1.1\r\nHost: x\r\n" + expect + "Content-Length: 5\r\n\r\n",
       "HTTP/1.1 404 Not Found ", "", {}},
      {"a method without routes", "DELETE / HTTP/1.1\r\nHost: x\r\n" + expect + "Content-Length: 5\r\n\r\n",
       "HTTP/1.1 404 Not Found ", "", {}},
      {"no length", "POST / HTTP/1.1\r\nHost: x\r\n" + expect + "\r\n", "HTTP/1.1 411 Length Required Length Required", "",
       {}},
      {"a body above the largest taken", "POST / HTTP/1.1\r\nHost: x\r\n" + expect + "Content-Length: 101\r\n\r\n",
       "HTTP/1.1 413 Payload Too Large Payload Too Large", "", {}},
      {"a length beside chunked",
       "POST / HTTP/1.1\r\nHost: x\r\n" + expect + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n",
       "HTTP/1.1 400 Bad Request Bad Request", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int fd = s.connect();
    const timeval wait{10, 0};  // far below the read time-out
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    ASSERT_EQ(send(fd, c.head.data(), c.head.size(), MSG_NOSIGNAL), static_cast<ssize_t>(c.head.size()));
    std::string got;
    // The body has not been sent at this point. A server that waited for it before answering would
    // leave both sides waiting, and the receive time-out turns that into a failure.
    EXPECT_TRUE(readAnswer(fd, got)) << "no answer while the body was held back: " << got;
    // Exactly one answer may be there. A "100 Continue" ahead of a 404 or 413 would invite the
    // client to send a body that nobody takes.
    EXPECT_EQ(answers(got), std::vector<std::string>{c.first}) << got;
    if (c.first.rfind("HTTP/1.1 100 ", 0) == 0) {
      // Body and next request go out together, so the server also has to stop reading the body at
      // its end and leave the rest for the following request.
      const std::string sent = c.body + last;
      ASSERT_EQ(send(fd, sent.data(), sent.size(), MSG_NOSIGNAL), static_cast<ssize_t>(sent.size()));
    } else {
      EXPECT_NE(got.find("\r\nConnection: close\r\n"), std::string::npos) << got;
    }
    // Then the connection closes; nothing further comes before.
    EXPECT_EQ(answers(readToEnd(fd)), c.rest);
    char end = 0;
    // readToEnd() also returns when the receive time-out runs out. A result of 0 here tells a real
    // close from a connection that merely fell silent, which would give -1.
    EXPECT_EQ(recv(fd, &end, 1, 0), 0) << "the connection was not closed";
    close(fd);
  }
}

TEST(ConnectionServer, IdleConnectionsDoNotHoldBackOthers) {
  // More browsers' idle kept-alive connections than there are workers: a
  // further connection is answered at once, not after their time-out.
  EchoServer s(2);
  const std::string req = "GET /a HTTP/1.1\r\nHost: x\r\n\r\n";
  std::vector<int> idle;
  char buf[512];
  for (int i = 0; i < 4; ++i) {
    idle.push_back(s.connect());
    ASSERT_EQ(send(idle.back(), req.data(), req.size(), 0), static_cast<ssize_t>(req.size()));
    // Waits for the answer, so that the connection has been served and is idle, and not just
    // queued, before the next one is opened.
    ASSERT_GT(recv(idle.back(), buf, sizeof buf, 0), 0);
  }
  const int fd = s.connect();
  const timeval wait{10, 0};  // far below the keep-alive time-out of a minute
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  ASSERT_EQ(send(fd, req.data(), req.size(), 0), static_cast<ssize_t>(req.size()));
  // A single recv is expected to hold head and body, because the stream sends the two together.
  const ssize_t n = recv(fd, buf, sizeof buf, 0);
  ASSERT_GT(n, 0);
  EXPECT_NE(std::string(buf, static_cast<size_t>(n)).find("path=a"), std::string::npos);
  close(fd);
  for (int i : idle) close(i);
}

TEST(ConnectionServer, BodiesOnTheirWayHoldNoWorker) {
  // More posts whose bodies have not all come than there are workers, with
  // a read time-out far above the wait below: a further request is
  // answered at once, and each post once its body is there.
  EchoServer s(2);
  // A worker stuck in reading a body would be held for up to two minutes, so the GET below could
  // not be answered within its 10 seconds.
  s.server.set_read_timeout(120);
  std::vector<int> slow;
  for (int i = 0; i < 4; ++i) {
    slow.push_back(s.connect());
    // Announces 7 bytes and sends the 4 of "slow". The missing "ly!" follows after the other
    // client has had its answer.
    const std::string head = "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 7\r\n\r\nslow";
    ASSERT_EQ(send(slow.back(), head.data(), head.size(), 0), static_cast<ssize_t>(head.size()));
  }
  const int fd = s.connect();
  const timeval wait{10, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  const std::string req = "GET /a HTTP/1.1\r\nHost: x\r\n\r\n";
  ASSERT_EQ(send(fd, req.data(), req.size(), 0), static_cast<ssize_t>(req.size()));
  char buf[512];
  const ssize_t n = recv(fd, buf, sizeof buf, 0);
  ASSERT_GT(n, 0);
  EXPECT_NE(std::string(buf, static_cast<size_t>(n)).find("path=a"), std::string::npos);
  close(fd);
  // Each post is completed and checked in turn while the later ones are still unfinished, which
  // shows that the bytes already received were kept separately for each connection.
  for (int i : slow) {
    setsockopt(i, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    ASSERT_EQ(send(i, "ly!", 3, 0), 3);
    const ssize_t m = recv(i, buf, sizeof buf, 0);
    ASSERT_GT(m, 0);
    EXPECT_NE(std::string(buf, static_cast<size_t>(m)).find("body=slowly!"), std::string::npos);
    close(i);
  }
}

TEST(ConnectionServer, BodiesTheServerDoesNotTakeAreAnsweredAtOnce) {
  // One answer each, then the connection closes: the body is not waited
  // for (nor read as a further request).
  EchoServer s;
  // The first case announces 101 bytes, just above this limit, and sends none of them. The request
  // right behind it must not be read as that body or served as a request.
  s.server.set_payload_max_length(100);
  s.server.set_read_timeout(120);
  const struct {
    std::string request;
    const char* status;
  } cases[] = {
      {"POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 101\r\n\r\nGET /b HTTP/1.1\r\nHost: x\r\n\r\n",
       "HTTP/1.1 413 Payload Too Large\r\n"},
      {"POST / HTTP/1.1\r\nHost: x\r\n\r\nGET /b HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 411 Length Required\r\n"},
  };
  for (const auto& c : cases) {
    const int fd = s.connect();
    const timeval wait{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    ASSERT_EQ(send(fd, c.request.data(), c.request.size(), 0), static_cast<ssize_t>(c.request.size()));
    const std::string all = readToEnd(fd);
    close(fd);
    // The status line must come first and be the one answer: together with the count below this
    // rules out that /b was served.
    EXPECT_EQ(all.rfind(c.status, 0), 0u) << all;
    EXPECT_EQ(count(all, "HTTP/1.1"), 1u) << all;
  }
  // A body up to the largest taken, also one larger than the receive
  // buffer and chunked, arrives whole.
  s.server.set_payload_max_length(40000);
  const std::string big(40000, 'b');
  std::string chunked;
  // 3e8 is 1000 in hexadecimal, which gives 40 chunks of 1000 bytes. The limit has to count their
  // data alone: with size lines and line ends the chunked form is longer than 40000 bytes.
  for (size_t at = 0; at < big.size(); at += 1000) chunked += "3e8\r\n" + big.substr(at, 1000) + "\r\n";
  for (const std::string& request :
       {"POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 40000\r\n\r\n" + big,
        "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked + "0\r\n\r\n"}) {
    const int fd = s.connect();
    const timeval wait{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    // The first request is 40051 bytes long and goes out in 9 sends, the last one of 51 bytes. The
    // short pauses make it likely that the server takes it in over many receives, with size lines
    // and chunks split between them.
    for (size_t at = 0; at < request.size(); at += 5000) {
      const std::string piece = request.substr(at, 5000);
      ASSERT_EQ(send(fd, piece.data(), piece.size(), 0), static_cast<ssize_t>(piece.size()));
      std::this_thread::sleep_for(2ms);
    }
    // Tells the server that no further request comes, so it closes after the answer and
    // readToEnd() need not wait for the keep-alive time-out. The body already sent must still be
    // answered although the client's side has ended.
    shutdown(fd, SHUT_WR);
    const std::string all = readToEnd(fd);
    close(fd);
    // The message is cut to 200 characters, as a failure would otherwise print the whole answer of
    // some 40000.
    EXPECT_NE(all.find("body=" + big), std::string::npos) << all.substr(0, 200);
  }
}

TEST(ConnectionServer, StopEndsIdleKeptAliveConnections) {
  // Held by a pointer so that the server can be stopped and destroyed in the middle of the test,
  // while the client's socket is still open.
  auto s = std::make_unique<EchoServer>();
  const int fd = s->connect();
  const std::string req = "GET /a HTTP/1.1\r\nHost: x\r\n\r\n";
  ASSERT_EQ(send(fd, req.data(), req.size(), 0), static_cast<ssize_t>(req.size()));
  char buf[512];
  // Takes the answer out of the socket before the stop. Bytes left behind would make the last recv
  // return them instead of the end.
  ASSERT_GT(recv(fd, buf, sizeof buf, 0), 0);
  // The connection stays open and idle; stopping the server closes it.
  s.reset();
  // The destructor has joined the server's thread by now. A 0 means that the connection was closed
  // in an orderly way, without an answer nobody asked for.
  EXPECT_EQ(recv(fd, buf, sizeof buf, 0), 0);
  close(fd);
}

}  // namespace
