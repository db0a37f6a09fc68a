// Test server process and browser client.
#include "ShopTestServer.h"

#include "db/Datenbank.h"
#include "db/SQLiteDatabase.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace shoptest {

Fixture::Fixture() {
  QDir(dir_.path()).mkpath(QStringLiteral("work"));
  QFile::copy(templatePath("prefs.sqlite"), prefs());
  QFile::copy(templatePath("vevo.sqlite"), db());
  // QFile::copy gives the copy the permissions of its source, so templates installed read-only
  // would leave stores that cannot be written. The owner's write bit is set on both copies to let
  // the tests and the server change them.
  QFile(prefs()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  QFile(db()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

bool Fixture::sql(const QString& file, const QString& statement, const QVariantList& values) const {
  SQLiteDatabase conn(file);
  if (!conn.Connect()) return false;
  const bool ok = conn.ExecuteSQL(statement, values);
  conn.Close();
  return ok;
}

// The customer's number is "K-" plus the user name. A non-empty `corporate` alone makes the
// customer a company. A failed ASSERT leaves only this helper; the calling test runs on with the
// failure recorded.
void Fixture::addCustomer(const QString& user, const QString& password, const QString& lastName,
                          const QString& salutation, bool clear, const QString& corporate) const {
  const QString stored = clear ? password : Datenbank::HashPassword(password);
  ASSERT_TRUE(
      sql(db(),
          QStringLiteral("insert into customers (Number, Webusername, WebPassword, LastName, Salutation, "
                         "CorporateClient, CorporateName) values (?, ?, ?, ?, ?, ?, ?)"),
          {QStringLiteral("K-") + user, user, stored, lastName, salutation,
           corporate.isEmpty() ? QStringLiteral("false") : QStringLiteral("true"), corporate}));
}

// Deletes before it inserts, so a key set twice still has one row. The name is stored in lower
// case: "pref.EditOnlineOrderActual" becomes "pref.editonlineorderactual".
void Fixture::setPreference(const QString& key, const QString& value) const {
  removePreference(key);
  ASSERT_TRUE(sql(prefs(), QStringLiteral("insert into preferences (name, value) values (?, ?)"),
                  {key.toLower(), value}));
}

void Fixture::removePreference(const QString& key) const {
  ASSERT_TRUE(sql(prefs(), QStringLiteral("delete from preferences where lower(name) = ?"), {key.toLower()}));
}

Server::Server(const QStringList& args) : Server(args, {}) {}

// The environment has to be complete before start(), as the process takes it over at that moment.
// When the start fails or no port line arrives, port_ stays 0 and running() is false.
Server::Server(const QStringList& args, const std::vector<std::pair<QString, QString>>& environment) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const auto& [name, value] : environment) env.insert(name, value);
  proc_.setProcessEnvironment(env);
  proc_.start(serverPath(), args);
  if (!proc_.waitForStarted(20000)) return;
  // The slash after the digits is part of the match: output may arrive in pieces, and without it a
  // piece ending in ":80" of ":8080/" would give port 80.
  static const QRegularExpression re(QStringLiteral("ShopServer: http://127\\.0\\.0\\.1:(\\d+)/"));
  while (proc_.state() == QProcess::Running && proc_.waitForReadyRead(30000)) {
    out_ += QString::fromUtf8(proc_.readAllStandardOutput());
    const auto m = re.match(out_);
    if (m.hasMatch()) {
      port_ = m.captured(1).toInt();
      return;
    }
  }
  out_ += QString::fromUtf8(proc_.readAllStandardOutput());
}

Server::~Server() {
  if (proc_.state() != QProcess::NotRunning) {
    // Asks the process to end and kills it only after 20 seconds; the wait after kill() lets
    // QProcess see the end before proc_ is destroyed.
    proc_.terminate();
    if (!proc_.waitForFinished(20000)) {
      proc_.kill();
      proc_.waitForFinished(5000);
    }
  }
}

int Server::exitCode() {
  if (proc_.state() != QProcess::NotRunning) proc_.waitForFinished(30000);
  return proc_.exitStatus() == QProcess::NormalExit ? proc_.exitCode() : -1;
}

QString Server::stderrText() {
  // A read hands out only what came since the last one, so the pieces are gathered and each call
  // returns the whole text so far.
  err_ += QString::fromUtf8(proc_.readAllStandardError());
  return err_;
}

Browser::Browser(int port) : client_("127.0.0.1", port) {
  client_.set_connection_timeout(30);
  client_.set_read_timeout(60);
}

std::string Browser::open() {
  // reload() has to come first: it fetches the session cookie and the page number that post()
  // sends along.
  reload();
  return post(QString(), QStringLiteral("shown"));
}

std::string Browser::reload() {
  httplib::Headers headers;
  if (!cookie_.empty()) headers.emplace("Cookie", cookie_);
  auto res = client_.Get("/", headers);
  if (!res) return {};
  lastStatus = res->status;
  setCookieHeader = res->get_header_value("Set-Cookie");
  // Only name and value go back to the server: "sid=abc; Path=/" is kept as "sid=abc". Without a
  // semicolon find() gives npos and substr() takes the whole header.
  if (!setCookieHeader.empty()) cookie_ = setCookieHeader.substr(0, setCookieHeader.find(';'));
  // The page the document holds (its title in the head, the rest in the
  // body), and its number.
  const std::string& doc = res->body;
  const auto from = doc.find("</noscript>");
  const auto to = doc.find("<div hidden id=\"shown\"");
  const auto headEnd = doc.find("</head>");
  const auto title = doc.find("<title>");
  const auto titleEnd = doc.find("</title>");
  std::string titleTag;
  if (title < headEnd && titleEnd < headEnd && headEnd != std::string::npos)
    titleTag = doc.substr(title, titleEnd + 8 - title);
  if (from != std::string::npos && to != std::string::npos && to > from)
    page_ = titleTag + doc.substr(from + 11, to - from - 11);
  const std::string key = "data-page-sequence=\"";
  // The number is looked for behind the page content, where text of the page cannot be mistaken
  // for it. Twenty digits hold the largest 64-bit number, and stoull stops at the closing quote.
  const auto n = doc.find(key, to == std::string::npos ? 0 : to);
  pageNumber = n == std::string::npos ? 0 : std::stoull(doc.substr(n + key.size(), 20));
  return page_;
}

namespace {

// Just past the end of the element that starts at `start`; npos when it
// does not end.
std::size_t elementEnd(const std::string& html, std::size_t start) {
  const std::size_t nameEnd = html.find_first_of(" >", start + 1);
  const std::size_t open = html.find('>', start);
  if (nameEnd == std::string::npos || open == std::string::npos) return std::string::npos;
  const std::string tag = html.substr(start + 1, nameEnd - start - 1);
  if (tag == "input" || tag == "img" || tag == "br" || tag == "col") return open + 1;
  const std::string opening = "<" + tag, closing = "</" + tag + ">";
  // Counts only tags of the same name. For a div holding one other div the depth goes 1, 2, 1, 0,
  // and the end lies behind the second closing tag.
  int depth = 1;
  std::size_t pos = open + 1;
  while (depth > 0) {
    const std::size_t a = html.find(opening, pos), b = html.find(closing, pos);
    if (b == std::string::npos) return std::string::npos;
    if (a != std::string::npos && a < b) {
      // The character after the name tells a tag from a longer one: searching for b also finds the
      // beginning of br and button, which must not raise the depth.
      const char after = html[a + opening.size()];
      if (after == ' ' || after == '>') ++depth;
      pos = a + opening.size();
    } else {
      --depth;
      pos = b + closing.size();
    }
  }
  return pos;
}

std::string idOfElement(const std::string& html, std::size_t start) {
  const std::size_t open = html.find('>', start);
  const std::size_t id = html.find(" id=\"", start);
  if (id == std::string::npos || id > open) return {};
  return html.substr(id + 5, html.find('"', id + 5) - id - 5);
}

}  // namespace

std::vector<std::string> partIds(const std::string& parts) {
  std::vector<std::string> out;
  for (std::size_t pos = 0; pos < parts.size();) {
    const std::size_t end = parts[pos] == '<' ? elementEnd(parts, pos) : std::string::npos;
    // Stray text or an unclosed element ends the list with the marker entry; an element without an
    // id gives an empty string and the list goes on.
    if (end == std::string::npos) {
      out.push_back("(kein Element)");
      break;
    }
    out.push_back(idOfElement(parts, pos));
    pos = end;
  }
  return out;
}

// Works through the parts in order and changes `page` as it goes: when one fails, those before it
// are already in place.
bool putPartsInPlace(std::string& page, const std::string& parts) {
  for (std::size_t pos = 0; pos < parts.size();) {
    const std::size_t end = parts[pos] == '<' ? elementEnd(parts, pos) : std::string::npos;
    if (end == std::string::npos) return false;
    const std::string id = idOfElement(parts, pos);
    // The closing quote belongs to the search, so id "a1" does not find "a10".
    const std::size_t at = id.empty() ? std::string::npos : page.find(" id=\"" + id + "\"");
    if (at == std::string::npos) return false;
    const std::size_t start = page.rfind('<', at);
    const std::size_t oldEnd = elementEnd(page, start);
    if (oldEnd == std::string::npos) return false;
    page.replace(start, oldEnd - start, parts, pos, end - pos);
    pos = end;
  }
  return true;
}

std::string Browser::post(const QString& control, const QString& event, int argument,
                          const std::vector<std::pair<QString, QString>>& fields) {
  httplib::Params params;
  params.emplace("_ctl", control.toStdString());
  params.emplace("_ev", event.toStdString());
  if (argument >= 0) params.emplace("_arg", std::to_string(argument));
  if (sayPageNumber) params.emplace("_seq", std::to_string(pageNumber));
  params.emplace("_w", "1280");
  params.emplace("_h", "800");
  for (const auto& [id, value] : fields) params.emplace("f:" + id.toStdString(), value.toStdString());
  httplib::Headers headers;
  if (!cookie_.empty()) headers.emplace("Cookie", cookie_);
  auto res = client_.Post("/event", headers, params);
  if (!res) return {};
  lastStatus = res->status;
  // A login or logout gives the session a new cookie, as a browser takes it.
  const std::string renewed = res->get_header_value("Set-Cookie");
  if (!renewed.empty()) cookie_ = renewed.substr(0, renewed.find(';'));
  // 204: nothing changed, the browser keeps its page.
  lastBody = res->body;
  lastWasParts = false;
  if (res->status == 204) return page_;
  const std::string number = res->get_header_value("X-Page-Sequence");
  if (res->has_header("X-Page-Base")) {
    lastWasParts = true;
    // The parts fit only the page they were made from, so the base is compared with the number
    // held before the answer; pageNumber moves on below, once they are in place.
    EXPECT_EQ(res->get_header_value("X-Page-Base"), std::to_string(pageNumber));
    EXPECT_TRUE(putPartsInPlace(page_, res->body)) << res->body.substr(0, 400);
  } else {
    page_ = res->body;
  }
  if (!number.empty()) pageNumber = std::stoull(number);
  return page_;
}

std::string Browser::fireTimers() {
  static const QRegularExpression re(QStringLiteral(
      "class=\"web-timer\"[^>]*hx-vals=\"\\{&quot;_ctl&quot;:&quot;([^&]*)&quot;,&quot;_ev&quot;:&quot;"
      "timer&quot;(?:,&quot;_arg&quot;:&quot;(\\d+)&quot;)?\\}\""));
  // The timers are gathered before the first post, because each post may replace page_. A timer
  // that an answer adds waits for the next call, and one that it removes still fires.
  std::vector<std::pair<QString, int>> timers;
  auto it = re.globalMatch(QString::fromStdString(page_));
  while (it.hasNext()) {
    const auto m = it.next();
    timers.emplace_back(m.captured(1), m.captured(2).isEmpty() ? -1 : m.captured(2).toInt());
  }
  for (const auto& [control, arg] : timers) post(control, QStringLiteral("timer"), arg);
  return page_;
}

std::string visibleText(const std::string& html) {
  QString t = QString::fromStdString(html);
  t.replace(QRegularExpression(QStringLiteral("<br>")), QStringLiteral("\n"));
  t.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
  // The ampersand is decoded last: "&amp;lt;" has to read "&lt;", and decoding it first would turn
  // it into a bare angle bracket.
  t.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
      .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
      .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
      .replace(QStringLiteral("&#39;"), QStringLiteral("'"))
      .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  return t.toStdString();
}

}  // namespace shoptest
