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

#include <optional>
#include <string>
#include <vector>

namespace shoptest {

// The server under a name of its own: every start of the desktop program
// (and its tests, which may run beside these) ends the user's processes
// named "ShopServer".
inline QString serverPath() {
  return QStringLiteral(VENTORIX_BINARY_DIR "/bin/Helpers/ShopServer/shopserver-test");
}
inline QString templatePath(const char* name) {
  return QStringLiteral(VENTORIX_SHARE_DIR "/") + QLatin1String(name);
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

// A browser: one cookie jar and the last page fragment.
class Browser {
 public:
  explicit Browser(int port);
  // GET / ; then the page's "shown" event, as the browser posts it on load.
  std::string open();
  // Posts an event; returns the new fragment (also kept as page()).
  std::string post(const QString& control, const QString& event, int argument = -1,
                   const std::vector<std::pair<QString, QString>>& fields = {});
  // Posts every timer and deferred call the page carries, once.
  std::string fireTimers();
  const std::string& page() const { return page_; }
  const std::string& cookie() const { return cookie_; }
  void setCookie(const std::string& c) { cookie_ = c; }
  std::string setCookieHeader;
  int lastStatus = 0;
  httplib::Client& http() { return client_; }

 private:
  httplib::Client client_;
  std::string cookie_;
  std::string page_;
};

// The text content of the page with tags removed and entities decoded
// (what the user reads), for checks.
std::string visibleText(const std::string& html);

}  // namespace shoptest
