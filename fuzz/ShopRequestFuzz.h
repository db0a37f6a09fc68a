// One fuzz step over what a browser can send the shop: the first byte
// chooses the parser ('H' the request head a connection reads, otherwise by
// its value modulo 4 event post, session cookie, picture header, style
// declaration), the rest is its input. Checks what must hold for any input;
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
#include <string_view>

namespace shopfuzz {

inline void check(bool ok) {
  if (!ok) std::abort();
}

inline void step(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const std::string_view in(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] == 'H') {
    const web::RequestHead head = web::checkRequestHead(in);
    const std::size_t end = in.find("\r\n\r\n");
    if (head != web::RequestHead::Whole && head != web::RequestHead::Partial) return;
    // What is passed on holds no NUL and no bare CR or LF up to the end of
    // its head, and a request not whole yet either has no end of its head
    // or waits for the body that head announces.
    const std::string_view read = end != std::string_view::npos ? in.substr(0, end + 4) : in;
    check(head == web::RequestHead::Partial
              ? end == std::string_view::npos || web::checkRequestHead(in.substr(0, end + 4)) ==
                                                     web::RequestHead::Partial
              : end != std::string_view::npos);
    check(read.find('\0') == std::string_view::npos);
    for (std::size_t i = 0; i < read.size(); ++i) {
      if (read[i] == '\n') check(i > 0 && read[i - 1] == '\r');
      if (read[i] == '\r' && i + 1 < read.size()) check(read[i + 1] == '\n');
    }
    // A sound beginning is never refused once cut shorter.
    check(web::checkRequestHead(read.substr(0, read.size() / 2)) == web::RequestHead::Partial);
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
