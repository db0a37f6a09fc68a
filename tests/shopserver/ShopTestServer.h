// A real ShopServer process on a free loopback port, started against
// copies of the template stores in a temporary folder, and a browser-like
// client that keeps the session cookie, posts control events and fires the
// page's timers.
#pragma once

#include <httplib.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "TestPaths.h"

namespace shoptest {

// The server under a name of its own: every start of the desktop program
// (and its tests, which may run beside these) ends the user's processes
// named "ShopServer".
inline QString serverPath() {
  return testpaths::binary(QStringLiteral("bin/Helpers/ShopServer/shopserver-test"));
}
inline QString templatePath(const char* name) {
  return testpaths::share(QLatin1String(name));
}

// The learning situation's working files: copies of the template stores.
class Fixture {
 public:
  Fixture();
  QString work() const { return dir_.path() + QStringLiteral("/work"); }
  QString prefs() const { return dir_.path() + QStringLiteral("/prefs.sqlite"); }
  QString db() const { return dir_.path() + QStringLiteral("/vevo.sqlite"); }
  QString path(const QString& name) const { return dir_.path() + QLatin1Char('/') + name; }
  // Runs SQL on a store (with bound values); false on an error.
  bool sql(const QString& file, const QString& statement, const QVariantList& values = {}) const;
  // Adds a web customer (password stored as Argon2id unless `clear`).
  void addCustomer(const QString& user, const QString& password, const QString& lastName,
                   const QString& salutation = QStringLiteral("Herr"), bool clear = false,
                   const QString& corporate = QString()) const;
  void setPreference(const QString& key, const QString& value) const;
  void removePreference(const QString& key) const;

 private:
  QTemporaryDir dir_;
};

// The ShopServer process.
class Server {
 public:
  // Starts with `args` (after the program path); waits for the line that
  // names the port, or for the process to end.
  explicit Server(const QStringList& args);
  // The same with variables of its own (added to the test's environment).
  Server(const QStringList& args, const std::vector<std::pair<QString, QString>>& environment);
  ~Server();
  bool running() const { return port_ > 0; }
  int port() const { return port_; }
  // Waits for the end of a process that did not start serving.
  int exitCode();
  QString stderrText();
  QString stdoutText() const { return out_; }

 private:
  QProcess proc_;
  int port_ = 0;
  QString out_, err_;
};

// A browser: one cookie jar and the page fragment it shows. As the page
// script does, its posts say the number of the page shown, and an answer
// of parts is put in place in that page (see putPartsInPlace).
class Browser {
 public:
  explicit Browser(int port);
  // GET / ; then the page's "shown" event, as the browser posts it on load.
  std::string open();
  // GET / : the page the document holds becomes the page shown (no event).
  std::string reload();
  // Posts an event; returns the page shown afterwards (also kept as page()).
  std::string post(const QString& control, const QString& event, int argument = -1,
                   const std::vector<std::pair<QString, QString>>& fields = {});
  // Posts every timer and deferred call the page carries, once.
  std::string fireTimers();
  const std::string& page() const { return page_; }
  const std::string& cookie() const { return cookie_; }
  void setCookie(const std::string& c) { cookie_ = c; }
  std::string setCookieHeader;
  int lastStatus = 0;
  // Whether posts say the number of the page shown (else the server
  // answers with whole pages).
  bool sayPageNumber = true;
  // The number of the page shown; the body of the last answer and whether
  // it held parts.
  std::uint64_t pageNumber = 0;
  std::string lastBody;
  bool lastWasParts = false;
  httplib::Client& http() { return client_; }

 private:
  httplib::Client client_;
  std::string cookie_;
  std::string page_;
};

// Puts each element of `parts` in place of the element of its id in
// `page`; false when one has no place there.
bool putPartsInPlace(std::string& page, const std::string& parts);
// The ids of the elements at the top level of an answer of parts.
std::vector<std::string> partIds(const std::string& parts);

// The text content of the page with tags removed and entities decoded
// (what the user reads), for checks.
std::string visibleText(const std::string& html);

}  // namespace shoptest
