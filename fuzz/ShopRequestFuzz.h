// One fuzz step over what a browser can send the shop: the first byte
// chooses the parser ('H' the request a connection reads, its head and the
// framing of its body, otherwise by its value modulo 4 event post, session
// cookie, picture header, style declaration), the rest is its input. Checks what must hold for any input;
// a violated check aborts. Shared by the libFuzzer target and the replay of
// its corpus in the shop's tests.
#pragma once

#include "web/Connection.h"
#include "web/EventRequest.h"
#include "web/Html.h"
#include "web/Picture.h"
#include "web/Style.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace shopfuzz {

inline void check(bool ok) {
  if (!ok) std::abort();
}

inline void step(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const std::string_view in(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] == 'H') {
    web::RequestFrame frame;
    const web::RequestHead head = web::readRequestFrame(in, web::kAnyBody, frame);
    check(head == web::checkRequestHead(in));
    if (head != web::RequestHead::Whole && head != web::RequestHead::Partial) return;
    // What is passed on starts after the empty lines before it, and holds
    // no NUL, no control character but HTAB, CR and LF and no bare CR or
    // LF up to the end of its head; a request not whole yet either has no
    // end of its head or waits for the body that head announces.
    check(frame.start <= in.size() && (frame.start == 0 || in.substr(frame.start - 2, 2) == "\r\n"));
    const std::string_view request = in.substr(frame.start);
    check(request.rfind("\r\n", 0) != 0);
    const std::size_t end = request.find("\r\n\r\n");
    const std::string_view read = end != std::string_view::npos ? request.substr(0, end + 4) : request;
    check(head == web::RequestHead::Partial
              ? end == std::string_view::npos || web::checkRequestHead(in.substr(0, frame.start + end + 4)) ==
                                                     web::RequestHead::Partial
              : end != std::string_view::npos);
    for (std::size_t i = 0; i < read.size(); ++i) {
      const auto c = static_cast<unsigned char>(read[i]);
      check(c >= 0x20 ? c != 0x7f : c == '\t' || c == '\r' || c == '\n');
      if (read[i] == '\n') check(i > 0 && read[i - 1] == '\r');
      if (read[i] == '\r' && i + 1 < read.size()) check(read[i + 1] == '\n');
    }
    // A sound beginning is never refused once cut shorter.
    check(web::checkRequestHead(in.substr(0, frame.start + read.size() / 2)) == web::RequestHead::Partial);
    // Where the head ends is known once it is whole.
    check(frame.headEnd == (end == std::string_view::npos ? 0 : frame.start + end + 4));
    // A request line passed on is three words, each parted from the next
    // by one blank and holding none (nor a tab); only a head whose line
    // says HTTP/1.1 and that has an Expect field expects "100 Continue".
    const std::size_t requestLineEnd = read.find("\r\n");
    std::optional<web::RequestLine> requestLine;
    if (requestLineEnd != std::string_view::npos) {
      const std::string_view text = read.substr(0, requestLineEnd);
      requestLine = web::readRequestLine(text);
      check(requestLine.has_value());
      const auto& [method, target, version] = *requestLine;
      for (const std::string_view word : {method, target, version})
        check(!word.empty() && word.find_first_of(" \t") == std::string_view::npos);
      check(text == std::string(method) + ' ' + std::string(target) + ' ' + std::string(version));
    }
    if (frame.expectsContinue) {
      std::string lower(read);
      for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      check(end != std::string_view::npos && lower.find("\r\nexpect:") != std::string::npos && requestLine &&
            requestLine->version == "HTTP/1.1");
    }
    if (head != web::RequestHead::Whole) return;
    // A whole request names one framing: never a length beside a transfer
    // coding, never two lengths that differ; its trailer fields lie in its
    // body, and what stays once they are dropped ends as a chunked body.
    std::size_t lengths = 0, codings = 0;
    std::string_view length;
    bool lengthsDiffer = false;
    for (std::size_t at = read.find("\r\n") + 2; at + 2 < read.size();) {
      const std::size_t lineEnd = read.find("\r\n", at);
      const std::string_view line = read.substr(at, lineEnd - at);
      const std::size_t colon = line.find(':');
      const auto named = [&line, colon](std::string_view name) {
        if (colon != name.size()) return false;
        for (std::size_t i = 0; i < colon; ++i)
          if ((line[i] | 0x20) != name[i]) return false;
        return true;
      };
      std::string_view value = line.substr(colon + 1);
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
      while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
      if (named("content-length")) {
        while (value.size() > 1 && value.front() == '0') value.remove_prefix(1);
        lengthsDiffer = lengthsDiffer || (lengths > 0 && value != length);
        length = value;
        ++lengths;
      }
      if (named("transfer-encoding")) ++codings;
      at = lineEnd + 2;
    }
    check(!lengthsDiffer && (lengths == 0 || codings == 0) && codings <= 1);
    check(frame.start + read.size() <= frame.size && frame.size <= in.size());
    check(frame.trailerStart <= frame.trailerEnd && frame.trailerEnd <= frame.size);
    if (frame.trailerEnd > frame.trailerStart) {
      check(codings == 1 && frame.trailerStart >= frame.start + read.size());
      check(in.substr(frame.trailerStart - 2, 2) == "\r\n");
      check(in.substr(frame.trailerEnd, 2) == "\r\n" && frame.trailerEnd + 2 == frame.size);
    }
    return;
  }
  switch (data[0] % 4) {
    case 0: {
      const auto ev = web::parseEvent(in);
      if (!ev) return;
      check(!ev->event.isEmpty());
      check(ev->fields.size() <= web::kMaxFields);
      check(ev->argument >= -1);
      // Whatever was sent, its escaped form carries no markup.
      const QString shown = web::escape(ev->control + ev->event);
      check(!shown.contains(QLatin1Char('<')) && !shown.contains(QLatin1Char('"')));
      for (const auto& [id, value] : ev->fields) {
        const QString lines = web::escapeLines(value);
        check(!web::escape(value).contains(QLatin1Char('>')) &&
              lines.count(QLatin1Char('<')) == lines.count(QLatin1String("<br>")));
      }
      break;
    }
    case 1: {
      const QString id = web::sessionIdFromCookie(in);
      check(id.isEmpty() || id.size() == 32);
      break;
    }
    case 2: {
      const auto pic = web::readPicture(QByteArray(in.data(), static_cast<qsizetype>(in.size())));
      if (pic) {
        check(pic->pixelWidth > 0 && pic->pixelHeight > 0);
        const auto set = web::makeImageSet(*pic, 138, 98);
        if (set) check(set->width <= 138 && set->height <= 98);
      }
      break;
    }
    case 3: {
      const std::size_t cut = in.find('\0');
      if (cut == std::string_view::npos) return;
      const QString key = QString::fromUtf8(in.data(), static_cast<qsizetype>(cut));
      const QString value =
          QString::fromUtf8(in.data() + cut + 1, static_cast<qsizetype>(in.size() - cut - 1));
      const QString css = web::cssDeclarations(key, value, web::BrowserPlatform::Other);
      // A declaration never ends its rule or starts another.
      check(!css.contains(QLatin1Char('{')) && !css.contains(QLatin1Char('}')) &&
            !css.contains(QLatin1Char('<')));
      break;
    }
  }
}

}  // namespace shopfuzz
