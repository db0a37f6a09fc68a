// Parsing of what a browser sends the shop: the form-encoded body of an
// event post, the session cookie, and new session identifiers.
//
// Everything here is bounded: bodies above kMaxBody, more than kMaxFields
// fields or texts that are no valid UTF-8 are refused, so a request can
// neither grow memory without limit nor smuggle broken text into a page.
#pragma once

#include <QString>

#include <map>
#include <optional>
#include <string_view>

namespace web {

inline constexpr std::size_t kMaxBody = 64 * 1024;
inline constexpr std::size_t kMaxFields = 256;
inline constexpr const char* kSessionCookie = "vxshop";

// One control event as the page's script posts it: the control's id, the
// event's name, an optional whole-number argument (a segment's index), the
// current values of the page's fields by control id ("f:<id>" in the form)
// and the browser window's size and pixel ratio when sent, and the number
// of the page it shows.
struct EventRequest {
  QString control;
  QString event;
  int argument = -1;
  std::map<QString, QString> fields;
  int windowWidth = 0;   // 0: not sent
  int windowHeight = 0;  // 0: not sent
  int scrollbarWidth = -1;  // the browser's scroll bars' width; -1: not sent
  double pixelRatio = 1.0;
  // The number of the page the browser shows ("_seq"); -1: not sent.
  long long pageSequence = -1;
};

// Decodes an application/x-www-form-urlencoded body into name/value pairs
// (later duplicates win). Empty when the body is too large, holds too many
// fields, a broken %-escape, or text that is no valid UTF-8.
std::optional<std::map<QString, QString>> parseForm(std::string_view body);

// Reads an event post. Empty when the form is refused (see parseForm) or
// names no event. Numbers that are no numbers, or out of range, read as
// not sent (-1 / 0 / 1.0).
std::optional<EventRequest> parseEvent(std::string_view body);

// The session id of the shop's cookie in a Cookie header: exactly 32
// lower-case hexadecimal digits; empty when absent or malformed.
QString sessionIdFromCookie(std::string_view cookieHeader);

// A new session id: 128 bits from the system's random generator as 32
// lower-case hexadecimal digits.
QString newSessionId();

}  // namespace web
