// ShopServer over real HTTP on a loopback port: start-up arguments and
// their errors, sessions and cookies, login, logout, legal texts, quitting,
// and escaping of what customers stored.
#include "ShopTestServer.h"

#include <gtest/gtest.h>

#include "db/SQLiteDatabase.h"

#include <QFile>
#include <QFileInfo>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

using namespace shoptest;

namespace {

// Plain byte search, case-sensitive and blind to markup. Expected texts with umlauts match only if
// this source and the page are both UTF-8.
bool contains(const std::string& hay, const std::string& needle) {
  return hay.find(needle) != std::string::npos;
}

// The opening tag of the element with the id.
std::string elementTag(const std::string& page, const std::string& id) {
  // The closing quote is part of the search text, so "HTMLDialog1" finds the dialog itself and not
  // "HTMLDialog1.OKButton", whose id merely begins the same way.
  const auto pos = page.find("id=\"" + id + "\"");
  // An id that is not on the page gives an empty string, in which a search for a style finds
  // nothing. A check that a style is absent therefore holds for a missing element too.
  if (pos == std::string::npos) return {};
  // The id may stand behind other attributes, so the tag's start is searched backwards from it and
  // its end forwards. This relies on attribute values holding no bare angle bracket between the
  // tag's start and its end.
  const auto start = page.rfind('<', pos);
  return page.substr(start, page.find('>', pos) - start + 1);
}

// The four values in the order the server reads them, then the port option. Together they make
// five elements, the number from which the server takes the values. Port 0 lets the system pick a
// free port, which the tests read back with Server::port(), so that tests running side by side do
// not collide.
QStringList standardArgs(const Fixture& f, const QString& port = QStringLiteral("--port=0")) {
  return {f.work(), f.prefs(), f.db(), QStringLiteral("0"), port};
}

// Start-up failures: each ends with a German reason on standard output and
// its status.
struct StartCase {
  const char* what;
  // A function instead of a ready list, because the paths belong to a Fixture that does not exist
  // yet when this table is built. Lambdas without captures convert to this plain pointer, so a
  // case may use nothing but the fixture it is handed.
  QStringList (*args)(const Fixture&);
  // 2 stands for a refused argument, 1 for a failure while the server sets itself up. The test
  // below picks its stricter check of the output by this value.
  int status;
  const char* message;
};

// The port cases keep the other four values sound, and the database cases keep the port sound, so
// each failure has one possible cause.
const StartCase kStartCases[] = {
    {"port not a number",
     [](const Fixture& f) {
       return QStringList{f.work(), f.prefs(), f.db(), "0", QStringLiteral("--port=abc")};
     },
     2, "Ungültiger Port: abc"},
    {"port out of range",
     [](const Fixture& f) {
       // Ports end at 65535, so this one is a proper number that still has to be refused, not cut
       // down to 16 bits (70000 would become 4464).
       return QStringList{f.work(), f.prefs(), f.db(), "0", QStringLiteral("--port=70000")};
     },
     2, "Ungültiger Port: 70000"},
    {"negative port",
     [](const Fixture& f) {
       return QStringList{f.work(), f.prefs(), f.db(), "0", QStringLiteral("--port=-1")};
     },
     2, "Ungültiger Port: -1"},
    {"database missing",
     [](const Fixture& f) {
       // The path is only named. No file is made there, so the server has to report the missing
       // database and not start with a new one.
       return QStringList{f.work(), f.prefs(), f.path("keine.sqlite"), "0", QStringLiteral("--port=0")};
     },
     1, "Initialisierungsproblem: Datenbank"},
    {"database no SQLite file",
     [](const Fixture& f) {
       // The file exists and can be read, so the failure has to come from its content. The QFile
       // is closed when the lambda returns, which puts the text on disk before the Server is
       // constructed from the returned list.
       QFile bad(f.path("kaputt.sqlite"));
       if (bad.open(QIODevice::WriteOnly)) bad.write("das ist keine Datenbank, sondern Text");
       return QStringList{f.work(), f.prefs(), f.path("kaputt.sqlite"), "0", QStringLiteral("--port=0")};
     },
     1, "Initialisierungsproblem: Datenbank"},
};

}  // namespace

TEST(ShopStartup, FailuresEndWithMessageAndStatus) {
  for (const StartCase& c : kStartCases) {
    SCOPED_TRACE(c.what);
    // A new fixture for each case keeps the files of one failed start away from the next. The
    // server is declared after it and so is destroyed before it.
    Fixture f;
    Server s(c.args(f));
    EXPECT_FALSE(s.running());
    EXPECT_EQ(s.exitCode(), c.status);
    EXPECT_TRUE(s.stdoutText().contains(QString::fromUtf8(c.message))) << s.stdoutText().toStdString();
    // A fatal start-up failure says its problem and nothing after the end.
    if (c.status == 1) {
      // endsWith pins the message, the blank line and the closing sentence as the last output. A
      // second message behind them, say from a start that went on after the failure, would make
      // this fail, while the contains check above would let it pass.
      EXPECT_TRUE(s.stdoutText().endsWith(QString::fromUtf8(c.message) +
                                          QStringLiteral("\n\nDie Anwendung muss sich beenden.\n")))
          << s.stdoutText().toStdString();
    }
    // No case passes --log-stderr, so anything on standard error would be output that nobody asked
    // for.
    EXPECT_TRUE(s.stderrText().isEmpty()) << s.stderrText().toStdString();
  }
}

// Without the four values (fewer than five elements, options counted) or
// with a working folder that does not exist, the server finds its folder
// and stores in the application-support folder (the user's data folder).
TEST(ShopStartup, WithoutTheValuesItFindsItsFolderAndStores) {
  const struct {
    const char* what;
    QStringList (*args)(const Fixture&);
    // True when the list is long enough for the four values to be read. The preference file and
    // database named there are then used even though the working folder is replaced. It selects
    // which of the two groups of checks below applies.
    bool valuesTaken;
  } cases[] = {
      {"options only", [](const Fixture&) { return QStringList{"--port=0", "--log-stderr"}; }, false},
      {"three further elements",
       [](const Fixture& f) { return QStringList{f.work(), "--port=0", "--log-stderr"}; }, false},
      {"a working folder that does not exist",
       [](const Fixture& f) {
         // Six elements, so the values count as given. The working folder alone is wrong, which
         // separates "folder missing" from "values missing".
         return QStringList{f.path("fehlt"), f.prefs(), f.db(), "0", "--port=0", "--log-stderr"};
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    // XDG_DATA_HOME is the base of the user's data folder on Linux. Pointing it into the fixture
    // keeps the server's stores out of the real home folder and gives each case an empty start.
    const QString data = f.path("daten");
    Server s(c.args(f), {{QStringLiteral("XDG_DATA_HOME"), data}});
    ASSERT_TRUE(s.running()) << s.stdoutText().toStdString() << s.stderrText().toStdString();
    const QString support = data + QStringLiteral("/com.quartzline.ventorix");
    EXPECT_TRUE(QFileInfo(support + QStringLiteral("/Arbeitsdateien")).isDir());
    // A missing working folder is passed over, not created. This matters for the third case, the
    // one that names the path.
    EXPECT_FALSE(QFile::exists(f.path("fehlt")));
    Browser b(s.port());
    EXPECT_TRUE(contains(visibleText(b.open()), "FreiRaum Sport & Freizeit GmbH"));
    const QString log = s.stderrText();
    // This line is logged when the named working folder was found, as the log order test further
    // down shows. Here it must be missing in all three cases.
    EXPECT_FALSE(log.contains(QStringLiteral("Path exists"))) << log.toStdString();
    if (c.valuesTaken) {
      // The named stores are used, none is made in the support folder.
      EXPECT_TRUE(log.contains(QStringLiteral("DB Dir: ") + f.db())) << log.toStdString();
      EXPECT_FALSE(QFile::exists(support + QStringLiteral("/vevo.sqlite")));
    } else {
      // The first line of the log; the stores come from the templates.
      EXPECT_TRUE(log.startsWith(QStringLiteral("Ventorix Server starting up\n"))) << log.toStdString();
      // Both stores must be byte for byte the templates. They are compared while the server runs
      // and after a page was opened, so this also shows that starting and serving the first page
      // wrote nothing into them.
      for (const char* store : {"prefs.sqlite", "vevo.sqlite"}) {
        QFile copy(support + QLatin1Char('/') + QLatin1String(store)), templ(templatePath(store));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << store;
        ASSERT_TRUE(templ.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), templ.readAll()) << store;
      }
    }
    EXPECT_TRUE(s.stdoutText().startsWith(QStringLiteral("ShopServer: http://127.0.0.1:"))) << s.stdoutText().toStdString();
  }
}

TEST(ShopStartup, WithoutAPortOptionItListensOn9192) {
  // The server takes the port itself; another program holding it is told
  // apart by the port's own state, never passed over.
  Fixture f;
  // An empty list also means that the four values are missing, so the server would store in the
  // user's data folder. The variable turns that into the fixture's folder.
  Server s(QStringList{}, {{QStringLiteral("XDG_DATA_HOME"), f.path("daten")}});
  // Port 9192 is fixed, so the outcome depends on the machine. A running server has to be on that
  // port; one that ended must have found it held, which the rest of the test proves.
  if (s.running()) {
    EXPECT_EQ(s.port(), 9192);
    return;
  }
  // The probe tries to bind the same loopback port after the server has ended. If that works, the
  // port was free and the server stopped for another reason, so the test fails with the server's
  // output. If it fails, the port counts as held and the server's message is checked.
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(probe, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(9192);
  const bool taken = ::bind(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0;
  ::close(probe);
  // The probe is closed before this assertion, because a failed ASSERT leaves the function at once
  // and would otherwise leave the socket open.
  ASSERT_TRUE(taken) << "Port 9192 ist frei, der Server lief aber nicht: " << s.stdoutText().toStdString();
  // Held by another program: the server names the port it wanted.
  EXPECT_EQ(s.exitCode(), 255);
  EXPECT_TRUE(s.stdoutText().contains(QStringLiteral("Der Port 9192 kann nicht geöffnet werden")))
      << s.stdoutText().toStdString();
}

TEST(ShopStartup, AMissingPreferenceFileStartsFromTheTemplate) {
  Fixture f;
  // Only the name is made here. The server itself has to put the file there, as a copy of the
  // template.
  const QString prefs = f.path("neu.sqlite");
  Server s({f.work(), prefs, f.db(), QStringLiteral("0"), QStringLiteral("--port=0")});
  ASSERT_TRUE(s.running()) << s.stderrText().toStdString();
  QFile copy(prefs), templ(templatePath("prefs.sqlite"));
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  ASSERT_TRUE(templ.open(QIODevice::ReadOnly));
  // Compared before a browser connects, so the bytes are those the start left behind.
  EXPECT_EQ(copy.readAll(), templ.readAll());
  Browser b(s.port());
  EXPECT_TRUE(contains(visibleText(b.open()), "FreiRaum Sport & Freizeit GmbH"));
}

TEST(ShopStartup, PortInUseEndsTheProgram) {
  Fixture f;
  // A plain listening socket (no port sharing) on a port of the system's
  // choosing holds that port until the server has ended.
  const int blocker = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(blocker, 0);
  // Zeroed, so sin_port is 0 and bind lets the system choose. A fixed number could already be held
  // by something else and break the test before the server is started.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(blocker, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(blocker, 1), 0);
  // In and out value: getsockname reads the size of the buffer from it and writes back the size of
  // the address. The call is the one way to learn which port bind was given.
  socklen_t len = sizeof addr;
  ASSERT_EQ(::getsockname(blocker, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  // The address holds the port in network byte order. Without ntohs the server would be given
  // another port on a little-endian machine, find it free and start.
  const int port = ntohs(addr.sin_port);
  Server s(standardArgs(f, QStringLiteral("--port=%1").arg(port)));
  EXPECT_FALSE(s.running());
  EXPECT_EQ(s.exitCode(), 255);
  ::close(blocker);
  // The server names the port it was given, and nothing else.
  EXPECT_EQ(s.stdoutText(), QStringLiteral("Der Port %1 kann nicht geöffnet werden (belegt oder nicht erlaubt).\n"
                                           "Die Anwendung muss sich beenden.\n")
                                .arg(port))
      << s.stdoutText().toStdString();
  EXPECT_TRUE(s.stderrText().isEmpty()) << s.stderrText().toStdString();
}

TEST(ShopStartup, LogLinesInOrderAndDatabaseUnchanged) {
  Fixture f;
  // A marker that the server has no reason to write by itself. It is set before the start and read
  // again at the end, so a change of the schema version would show.
  ASSERT_TRUE(f.sql(f.db(), QStringLiteral("pragma user_version = 7")));
  {
    QStringList args = standardArgs(f);
    args << QStringLiteral("--log-stderr");
    // Lives in the inner block, so the server is destroyed before the database is opened again
    // below and the version read there is the final one.
    Server s(args);
    ASSERT_TRUE(s.running());
    Browser b(s.port());
    b.open();
    const QString err = s.stderrText();
    // indexOf gives -1 for a line that is missing. The chain below needs just one test against
    // that: with a >= 0, each later position must be greater than the one before. Positions 0, 40,
    // 90, 140 pass; with the third line missing, 40 < -1 fails.
    const qsizetype a = err.indexOf(QStringLiteral("Path exists"));
    const qsizetype m = err.indexOf(QStringLiteral("Main app Dir: ") + f.prefs());
    const qsizetype d = err.indexOf(QStringLiteral("DB Dir: ") + f.db());
    const qsizetype u = err.indexOf(QStringLiteral("Ventorix Server starting up"));
    EXPECT_TRUE(a >= 0 && a < m && m < d && d < u) << err.toStdString();
  }
  SQLiteDatabase conn(f.db());
  ASSERT_TRUE(conn.Connect());
  EXPECT_EQ(conn.userVersion(), 7);  // the server never upgrades the file
}

// Shared ground for most tests below. SetUp fills the stores first and starts a server of its own
// for each test, so sessions, logins and quitting in one test cannot reach another. Each customer
// and preference written here is the subject of at least one test, so changing one means looking
// for its user name or text below.
class ShopHttp : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name carries markup and an ampersand, so that the welcome shows whether stored text is
    // escaped on its way into the page.
    f.addCustomer(QStringLiteral("tag"), QStringLiteral("geheim1"), QStringLiteral("<b>Tag</b> & <i>Co</i>"));
    // Name and password are the same in both records. The login can then not tell which customer
    // is meant and has to give its own message.
    f.addCustomer(QStringLiteral("zwilling"), QStringLiteral("gleich"), QStringLiteral("Eins"));
    f.addCustomer(QStringLiteral("zwilling"), QStringLiteral("gleich"), QStringLiteral("Zwei"));
    // The last argument stores the password in clear, the older form that the login still has to
    // accept.
    f.addCustomer(QStringLiteral("klar"), QStringLiteral("klartext"), QStringLiteral("Altbestand"),
                  QStringLiteral("Frau"), true);
    // The personal name and the company name both contain "Berger", but only the latter has "GmbH"
    // and angle brackets. The greeting thus shows which one was used and that it was escaped.
    f.addCustomer(QStringLiteral("firma"), QStringLiteral("firma1"), QStringLiteral("Berger"),
                  QStringLiteral("Herr"), false, QStringLiteral("Berger <Sport> GmbH"));
    f.setPreference(QStringLiteral("company.EditOnlineImprintHTML"),
                    QStringLiteral("<h1>Impressum</h1><script>alert(1)</script><p>Musterstraße 1</p>"));
    // Removed here and set to an empty text in the next line: the shop treats the two differently.
    // A missing text gives a message, an empty one opens an empty viewer.
    f.removePreference(QStringLiteral("company.EditOnlineContactHTML"));
    f.setPreference(QStringLiteral("company.EditOnlineAGBHTML"), QString());
    // Started last, so that the server finds all records in place from its first access on.
    server = std::make_unique<Server>(standardArgs(f));
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
    // server that is not there.
    ASSERT_TRUE(server->running()) << server->stderrText().toStdString();
  }

  // Opens the login dialog from the header and submits name and password.
  std::string login(Browser& b, const QString& user, const QString& password) {
    // Segment 0 of the login control. For a session that is not logged in, pressing it puts the
    // login dialog on the page.
    const std::string page =
        b.post(QStringLiteral("HeaderContainer1.LoginSegment"), QStringLiteral("action"), 0);
    // The id of the dialog is read from the page because it is more than the fixed word
    // "LoginDialog". The ids of its button and fields are this id, a dot and their own name.
    const QString dialog = QString::fromStdString(lastLoginDialog(page));
    // The button press and both fields travel in one event, so the shop checks exactly these
    // values. -1 is passed where the press of a segmented control passes its segment. The names
    // have to match the page's ids letter by letter, including the small f in "Passwordfield".
    return b.post(dialog + QStringLiteral(".OKButton"), QStringLiteral("action"), -1,
                  {{dialog + QStringLiteral(".UserNameField"), user},
                   {dialog + QStringLiteral(".Passwordfield"), password}});
  }

  // Returns the id of the first element whose id begins with "LoginDialog", or an empty string if
  // there is none. The dialog's own element has to come before its children in the page, because a
  // child's id would be returned with its dot and name.
  static std::string lastLoginDialog(const std::string& page) {
    const std::string key = "id=\"LoginDialog";
    const auto pos = page.find(key);
    if (pos == std::string::npos) return {};
    // Skips the four characters id=" so that the result begins with the id itself. From
    // id="LoginDialog3" the part up to the next quote is LoginDialog3.
    const auto start = pos + 4;
    return page.substr(start, page.find('"', start) - start);
  }

  // Declared before the server, and members are destroyed in reverse order: the server is gone
  // before the fixture with its files is.
  Fixture f;
  std::unique_ptr<Server> server;
};

TEST_F(ShopHttp, TheDocumentShowsWhatThePageShowsOnceOpened) {
  // The first load and a reload with the session's cookie: the document
  // itself carries the captions, also for a browser without script, and
  // the script's first post brings nothing new.
  Browser b(server->port());
  // Pass 0 has no cookie and starts a session, pass 1 comes back with the one it was given. Both
  // must yield a complete document.
  for (int load = 0; load < 2; ++load) {
    SCOPED_TRACE(load);
    const std::string doc = b.reload();
    const std::string text = visibleText(doc);
    // The raw document has to carry the ampersand as an entity, while the visible text below has
    // it decoded. Both forms are checked, as each could be wrong alone.
    EXPECT_TRUE(contains(doc, "<title>FreiRaum Sport &amp; Freizeit GmbH Onlineshop</title>")) << doc.substr(0, 200);
    EXPECT_TRUE(contains(text, "FreiRaum Sport & Freizeit GmbH"));
    EXPECT_TRUE(contains(text, "Warenkorb") && contains(text, "Anmelden"));
    for (const char* placeholder : {"Firmenname", "First", "Second"}) EXPECT_FALSE(contains(text, placeholder)) << placeholder;
    // Goes through all segment buttons. After the end of the opening tag, the next 9 characters
    // must not be the closing tag, which is exactly that long: a button like that would have no
    // caption until a script filled it.
    for (auto at = doc.find("class=\"web-segment\""); at != std::string::npos;
         at = doc.find("class=\"web-segment\"", at + 1))
      EXPECT_NE(doc.compare(doc.find('>', at) + 1, 9, "</button>"), 0) << "a segment without text";
    b.post(QString(), QStringLiteral("shown"));
    // 204 No Content: the shop has no change to send. The page the browser holds is compared next,
    // to show that it is still the text of the document.
    EXPECT_EQ(b.lastStatus, 204);
    EXPECT_EQ(visibleText(b.page()), text);
  }
}

TEST_F(ShopHttp, SessionCookieIsRandomHttpOnlyStrict) {
  Browser a(server->port()), b(server->port());
  a.open();
  b.open();
  // Anchored at both ends, so the attributes have to be exactly these in this order. With no
  // Expires or Max-Age the browser drops the cookie when it ends, and 32 hexadecimal digits make
  // an id of 128 bits.
  EXPECT_TRUE(QString::fromStdString(a.setCookieHeader)
                  .contains(QRegularExpression(
                      QStringLiteral("^vxshop=[0-9a-f]{32}; Path=/; HttpOnly; SameSite=Strict$"))))
      << a.setCookieHeader;
  EXPECT_NE(a.cookie(), b.cookie());
  // A known session keeps its cookie; a forged one gets a new session.
  a.open();
  EXPECT_TRUE(a.setCookieHeader.empty());
  Browser forged(server->port());
  forged.setCookie("vxshop=00000000000000000000000000000000");
  forged.open();
  // The shop does not take over an id that a client brings along. It sends a new one, and the next
  // check makes sure that this is not the id that was offered.
  EXPECT_FALSE(forged.setCookieHeader.empty());
  EXPECT_NE(forged.cookie(), "vxshop=00000000000000000000000000000000");
}

TEST_F(ShopHttp, PageShowsFrameAndCompanyName) {
  Browser b(server->port());
  const std::string page = b.open();
  EXPECT_TRUE(contains(page, "<title>FreiRaum Sport &amp; Freizeit GmbH Onlineshop</title>"));
  // The title stands in the document's head.
  httplib::Client c("127.0.0.1", server->port());
  // Fetched with a plain client but the same cookie, so this is the document of the session above,
  // as it came over the wire.
  auto doc = c.Get("/", {{"Cookie", b.cookie()}});
  ASSERT_TRUE(doc);
  EXPECT_TRUE(contains(doc->body, "<title>FreiRaum Sport &amp; Freizeit GmbH Onlineshop</title></head><body>"));
  const std::string text = visibleText(page);
  for (const char* caption :
       {"Anmelden", "Registrieren", "Warenkorb", "Kasse", "Onlineshop verlassen", "Impressum", "Datenschutz",
        "AGB", "Widerrufsbelehrung", "Kontakt", "FreiRaum Sport & Freizeit GmbH"})
    EXPECT_TRUE(contains(text, caption)) << caption;
  // The style sheet is requested without a cookie header given here and tells whether the
  // generated style classes arrive with their values filled in.
  auto css = b.http().Get("/styles.css");
  ASSERT_TRUE(css);
  EXPECT_TRUE(contains(css->body, ".styBGMain { border-top: 1px none rgba(182, 182, 182, 1.00);"));
  EXPECT_TRUE(contains(css->body, ".styTableHeaderRight {"));
}

TEST_F(ShopHttp, ForeignHostIsRefused) {
  httplib::Client c("127.0.0.1", server->port());
  // The connection itself goes to the loopback address. It is the name in the Host field alone
  // that makes the shop refuse.
  auto res = c.Get("/", {{"Host", "boese.example:80"}});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 403);
}

// What the shop answers a raw request on a connection of its own: its
// status line, once the shop has closed the connection.
// A loopback connection to the shop whose reads wait at most 10 s, far
// below the shop's read and keep-alive time-outs; -1 when it cannot connect.
int rawConnection(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    // The descriptor is handed out only on success, so a failed connect has to close it here.
    close(fd);
    return -1;
  }
  // With this limit recv returns -1 when nothing arrives in time and 0 when the shop has closed
  // the connection. The callers that check for closing depend on that difference.
  const timeval wait{10, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  return fd;
}

// Sends the request in one piece and collects everything until the connection ends or a read times
// out. It does not tell these two apart; use rawAnswers() where the closing matters. The requests
// are small enough for a single send, and a partial send counts as a failure and leaves the result
// empty.
std::string rawStatusLine(int port, const std::string& request) {
  const int fd = rawConnection(port);
  if (fd < 0) return "not connected";
  std::string all;
  // MSG_NOSIGNAL: if the shop has already closed the connection, send returns an error. Without
  // the flag, SIGPIPE would end the whole test program.
  if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
    char buf[4096];
    for (ssize_t n; (n = recv(fd, buf, sizeof buf, 0)) > 0;) all.append(buf, static_cast<size_t>(n));
  }
  close(fd);
  // If no line end came, find gives npos and substr returns all that was received, so the failure
  // output shows it.
  return all.substr(0, all.find("\r\n"));
}

TEST_F(ShopHttp, RequestHeadsAreAnsweredByTheirStandard) {
  using namespace std::string_literals;
  const struct {
    // A std::string and not a C string, because two of the requests contain a NUL. Their literals
    // need the s suffix, which keeps the full length; without it the text would end at the NUL and
    // the case would test a shorter request.
    std::string request;
    const char* status;
  } cases[] = {
      {"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n", "HTTP/1.1 200 OK"},
      {"GET / HTTP/1.1\r\nHost: LOCALHOST:8080\r\nConnection: close\r\n\r\n", "HTTP/1.1 200 OK"},
      {"GET / HTTP/1.1\r\nHost: LocalHost\r\nConnection: close\r\n\r\n", "HTTP/1.1 200 OK"},
      {"GET / HTTP/1.1\r\nHost: evil.example\r\nConnection: close\r\n\r\n", "HTTP/1.1 403 Forbidden"},
      {"GET / HTTP/1.1\r\nHost: 127.0.0.1\0.evil.example\r\nConnection: close\r\n\r\n"s,
       "HTTP/1.1 400 Bad Request"},
      {"GET / HTTP/1.1\r\nHo\0st: 127.0.0.1\r\nConnection: close\r\n\r\n"s, "HTTP/1.1 400 Bad Request"},
      {"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nHost: evil.example\r\nConnection: close\r\n\r\n",
       "HTTP/1.1 400 Bad Request"},
      {"GET / HTTP/1.1\r\nConnection: close\r\n\r\n", "HTTP/1.1 400 Bad Request"},
      {"GET / HTTP/1.1\r\nHost: 127.0.0.1\rX: y\r\nConnection: close\r\n\r\n", "HTTP/1.1 400 Bad Request"},
      // Bare LF line ends: refused at once, the connection not held.
      {"GET / HTTP/1.1\nHost: 127.0.0.1\nConnection: close\n\n", "HTTP/1.1 400 Bad Request"},
      {"GET / HTTP/1.1\n", "HTTP/1.1 400 Bad Request"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(rawStatusLine(server->port(), c.request), c.status) << c.request;
}

// The answers the shop sends on one connection until it closes it: each
// answer's status line and body, or what came without a whole answer.
struct RawAnswers {
  std::vector<std::string> answers;
  bool closed = false;  // the shop closed the connection (not a time-out)
};

// Sends everything in one go and then cuts the collected bytes into answers by their
// Content-Length. Comparing the resulting list with the expected one shows both how many requests
// the shop saw in the bytes and how it answered each.
RawAnswers rawAnswers(int port, const std::string& request) {
  RawAnswers out;
  const int fd = rawConnection(port);
  if (fd < 0) {
    out.answers.push_back("not connected");
    return out;
  }
  std::string all;
  if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
    char buf[4096];
    ssize_t n = 0;
    while ((n = recv(fd, buf, sizeof buf, 0)) > 0) all.append(buf, static_cast<size_t>(n));
    // 0 means an orderly close, -1 a time-out or an error. If the request could not be sent whole,
    // closed stays false and the caller's check fails.
    out.closed = n == 0;
  }
  close(fd);
  for (size_t at = 0; at < all.size();) {
    const size_t headEnd = all.find("\r\n\r\n", at);
    if (headEnd == std::string::npos) {
      // Bytes that do not form a complete head are kept as an entry of their own, so they turn up
      // in the comparison instead of being lost.
      out.answers.push_back("unended: " + all.substr(at));
      break;
    }
    const std::string head = all.substr(at, headEnd - at);
    const size_t length = head.find("Content-Length: ");
    // 16 is the length of "Content-Length: ", and stoul stops at the line end behind the digits.
    // An answer without the field, such as a 204, counts as having no body.
    const size_t size = length == std::string::npos ? 0 : std::stoul(head.substr(length + 16));
    const std::string line = head.substr(0, head.find("\r\n"));
    // A 400 says that it closes the connection.
    const bool saysClose = contains(head, "\r\nConnection: close") && !contains(head, "Keep-Alive");
    // A 400 that does not announce the closing gets a suffix. It then no longer equals the
    // expected status line, and the failure output says why.
    out.answers.push_back(line + (line.find(" 400 ") != std::string::npos && !saysClose ? " (kept alive)" : ""));
    // Steps over the blank line's 4 bytes and the body to the next answer. With a head of 100
    // bytes at position 0 and a body of 20, the next one begins at 124.
    at = headEnd + 4 + size;
  }
  return out;
}

TEST_F(ShopHttp, EachRequestGetsOneAnswerByItsFraming) {
  // Each request is followed on its connection by a sound one that closes
  // it: a malformed request gets exactly one answer and the connection
  // closes (nothing behind it is served); a sound one is answered, then the
  // one behind it.
  using namespace std::string_literals;
  // The event requests below need a session that exists. Otherwise their answers would not depend
  // on the framing alone.
  Browser b(server->port());
  b.open();
  const std::string cookie = "Cookie: " + b.cookie() + "\r\n";
  // Its Connection: close lets the shop end the connection after this answer, so reading stops at
  // once and does not wait for the 10 s limit. If it is answered behind a refused request, a
  // second entry appears in the list and the case fails.
  const std::string last = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
  const std::string post = "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  const std::string event = "POST /event HTTP/1.1\r\nHost: 127.0.0.1\r\n" + cookie +
                            "Content-Type: application/x-www-form-urlencoded\r\n";
  const std::string get = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  const std::string bad = "HTTP/1.1 400 Bad Request";
  // Answered 404 when served as a request of its own.
  const std::string inner = "GET /gibt-es-nicht HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  // The bodies are built so that two ways of reading them give different results. With two
  // lengths, 0 and the size of the following request, the first would serve that request and the
  // second would swallow it; one refusal is right. In the chunked cases the end mark is 5 bytes
  // long while the length says 4, so the two readings end at different places.
  const struct {
    const char* what;
    // Mind hexadecimal escapes here: they take in all hexadecimal digits that follow. That is why
    // the literal with \x01 is split before its b, which would otherwise become part of the
    // number.
    std::string request;
    // The status lines in the order they must arrive. A refused request has one entry, since
    // nothing behind it may be served; a sound one is followed by the 200 of the request behind
    // it. An event gives 204 here because "shown" changes nothing on the page.
    std::vector<std::string> answers;
  } cases[] = {
      {"length, then chunked", post + "Content-Length: 4\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n" + last, {bad}},
      {"chunked, then length", post + "Transfer-Encoding: chunked\r\nContent-Length: 4\r\n\r\n0\r\n\r\n" + last, {bad}},
      {"Chunked beside a length", post + "Content-Length: 4\r\nTransfer-Encoding: Chunked\r\n\r\n0\r\n\r\n" + last,
       {bad}},
      {"identity beside a length", post + "Transfer-Encoding: identity\r\nContent-Length: 4\r\n\r\n0\r\n\r\n" + last,
       {bad}},
      {"two Transfer-Encoding fields beside a length",
       post + "Content-Length: 4\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n" + last,
       {bad}},
      {"two Transfer-Encoding fields", post + "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n" + last,
       {bad}},
      {"length and chunked on an event",
       event + "Content-Length: 4\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n" + last, {bad}},
      {"a coding without chunked", post + "Transfer-Encoding: gzip\r\n\r\n0\r\n\r\n" + last, {bad}},
      {"a coding before chunked", post + "Transfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n" + last,
       {"HTTP/1.1 501 Not Implemented"}},
      {"chunked on HTTP/1.0", "POST / HTTP/1.0\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n" + last,
       {bad}},
      {"two lengths that differ", post + "Content-Length: 0\r\nContent-Length: " + std::to_string(last.size()) +
                                      "\r\n\r\n" + last,
       {bad}},
      {"two lengths that differ on an event",
       event + "Content-Length: 9\r\nContent-Length: 0\r\n\r\n_ev=shown" + last, {bad}},
      {"the same length twice", event + "Content-Length: 9\r\nContent-Length: 9\r\n\r\n_ev=shown" + last,
       {"HTTP/1.1 204 No Content", "HTTP/1.1 200 OK"}},
      {"an empty line before the request line", "\r\n" + last, {"HTTP/1.1 200 OK"}},
      {"empty lines before and behind", "\r\n\r\n" + get + "\r\n\r\n" + last, {"HTTP/1.1 200 OK", "HTTP/1.1 200 OK"}},
      {"a chunked event with trailer fields",
       event + "Transfer-Encoding: chunked\r\n\r\n9\r\n_ev=shown\r\n0\r\nX-Checksum: 1\r\nX-More: 2\r\n\r\n" + last,
       {"HTTP/1.1 204 No Content", "HTTP/1.1 200 OK"}},
      {"a GET whose body holds a request", get + "Content-Length: " + std::to_string(inner.size()) + "\r\n\r\n" + inner + last,
       {"HTTP/1.1 200 OK", "HTTP/1.1 200 OK"}},
      {"a control character in a value", get + "X-Note: a\x01" "b\r\n\r\n" + last, {bad}},
      {"an escape in the host", "GET / HTTP/1.1\r\nHost: 127.0.0.1\x1b\r\n\r\n" + last, {bad}},
      {"a unit separator in a value", get + "Accept: text/html\x1f\r\n\r\n" + last, {bad}},
      {"DEL in a value", get + "Accept: text/html\x7f\r\n\r\n" + last, {bad}},
      {"a tab in a value", get + "Accept: text/html,\t*/*\r\n\r\n" + last, {"HTTP/1.1 200 OK", "HTTP/1.1 200 OK"}},
      {"TRACE", "TRACE / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" + last, {bad}},
      {"CONNECT", "CONNECT / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" + last, {bad}},
      {"a malformed event", event + "Content-Length: 7\r\n\r\n_ev=%zz" + last, {bad}},
      {"a NUL in a value", get + "X-Note: a\0b\r\n\r\n"s + last, {bad}},
      {"a bare LF", "GET / HTTP/1.1\nHost: 127.0.0.1\n\n" + last, {bad}},
      // A request line is three words, each parted from the next by one blank.
      {"two blanks behind the version", "GET / HTTP/1.1  \r\nHost: 127.0.0.1\r\n\r\n" + last, {bad}},
      {"a tab behind the version", "GET / HTTP/1.1\t\r\nHost: 127.0.0.1\r\n\r\n" + last, {bad}},
      {"two blanks on both sides of the target", "GET  /  HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" + last, {bad}},
      {"a blank before the method", " GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" + last, {bad}},
      // The body came with the head: nothing is left to continue.
      {"an expectation with its body", event + "Expect: 100-continue\r\nContent-Length: 9\r\n\r\n_ev=shown" + last,
       {"HTTP/1.1 204 No Content", "HTTP/1.1 200 OK"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RawAnswers got = rawAnswers(server->port(), c.request);
    EXPECT_EQ(got.answers, c.answers);
    // Holds for both kinds of case: a refusal closes the connection itself, and after a sound
    // request the one behind it asks for closing.
    EXPECT_TRUE(got.closed);
  }
}

// Reads from `fd` until `got` holds a whole answer: its head and the body
// its Content-Length gives. False when the connection ends or a read times
// out first.
bool readAnswer(int fd, std::string& got) {
  // Looks at the bytes already held before it reads more. An answer that arrived complete with an
  // earlier read is thus recognised without waiting for bytes that may never come.
  for (;;) {
    const size_t headEnd = got.find("\r\n\r\n");
    if (headEnd != std::string::npos) {
      const std::string head = got.substr(0, headEnd);
      const size_t length = head.find("Content-Length: ");
      // An answer without this field is taken to end with its head. That makes an interim "100
      // Continue" complete as soon as its blank line is there.
      const size_t size = length == std::string::npos ? 0 : std::stoul(head.substr(length + 16));
      // Greater is allowed, because one recv may bring the beginning of a further answer. Those
      // bytes stay in the buffer and the caller sees them.
      if (got.size() >= headEnd + 4 + size) return true;
    }
    char buf[4096];
    const ssize_t n = recv(fd, buf, sizeof buf, 0);
    // Covers both the closed connection (0) and the time-out (-1). What came until then stays in
    // the buffer for the failure message.
    if (n <= 0) return false;
    got.append(buf, static_cast<size_t>(n));
  }
}

TEST_F(ShopHttp, AnExpectationGetsContinueBeforeTheBodyIsSent) {
  // A client that holds its body back until it sees "100 Continue" gets it
  // once its head is in; then it sends the body and gets the answer to the
  // whole request, and no second "100 Continue".
  Browser b(server->port());
  b.open();
  const int fd = rawConnection(server->port());
  ASSERT_GE(fd, 0);
  const std::string head = "POST /event HTTP/1.1\r\nHost: 127.0.0.1\r\nCookie: " + b.cookie() +
                           "\r\nContent-Type: application/x-www-form-urlencoded\r\nExpect: 100-continue\r\n"
                           "Content-Length: 5\r\nConnection: close\r\n\r\n";
  // The head alone, with a length of 5 announced. The body is held back until the interim answer
  // has been read below.
  ASSERT_EQ(send(fd, head.data(), head.size(), MSG_NOSIGNAL), static_cast<ssize_t>(head.size()));
  std::string got;
  EXPECT_TRUE(readAnswer(fd, got)) << "no answer while the body was held back: " << got;
  // Compared whole, so the interim answer has no fields and no final answer came along with it
  // before the body was sent.
  EXPECT_EQ(got, "HTTP/1.1 100 Continue\r\n\r\n");
  ASSERT_EQ(send(fd, "_ev=x", 5, MSG_NOSIGNAL), 5);
  // A buffer apart from the first one, so that a second "100 Continue" cannot be mistaken for the
  // one already read.
  std::string rest;
  char buf[4096];
  ssize_t n = 0;
  while ((n = recv(fd, buf, sizeof buf, 0)) > 0) rest.append(buf, static_cast<size_t>(n));
  close(fd);
  // The loop ends on 0 or on -1. Only 0 shows that the shop followed the Connection: close of the
  // request; -1 would be the 10 s limit.
  EXPECT_EQ(n, 0) << "the connection was not closed";
  // rfind with position 0 tries a match at the very start and nowhere else, so this means "begins
  // with".
  EXPECT_EQ(rest.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << rest.substr(0, 200);
  EXPECT_TRUE(contains(rest, "id=\"page\"")) << rest.substr(0, 400);
  EXPECT_FALSE(contains(rest, "100 Continue")) << rest.substr(0, 200);
}

TEST_F(ShopHttp, AnExpectationWhoseHeadDecidesGetsItsAnswerAtOnce) {
  // The body is never sent: the final answer comes without it, and the
  // connection closes (whether the body follows is the client's choice).
  const std::string event = "POST /event HTTP/1.1\r\nHost: 127.0.0.1\r\nExpect: 100-continue\r\n";
  const struct {
    const char* what;
    std::string head;
    const char* status;
  } cases[] = {
      {"an unknown path",
       "POST /gibt-es-nicht HTTP/1.1\r\nHost: 127.0.0.1\r\nExpect: 100-continue\r\nContent-Length: 5\r\n\r\n",
       "HTTP/1.1 404 Not Found"},
      {"an unknown path, chunked",
       "PUT /event HTTP/1.1\r\nHost: 127.0.0.1\r\nExpect: 100-continue\r\nTransfer-Encoding: chunked\r\n\r\n",
       "HTTP/1.1 404 Not Found"},
      {"a foreign host",
       "POST /event HTTP/1.1\r\nHost: evil.example\r\nExpect: 100-continue\r\nContent-Length: 5\r\n\r\n",
       "HTTP/1.1 403 Forbidden"},
      {"no length", event + "\r\n", "HTTP/1.1 411 Length Required"},
      {"a body above the largest taken", event + "Content-Length: 99999999\r\n\r\n", "HTTP/1.1 413 Payload Too Large"},
      {"a length beside chunked", event + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n",
       "HTTP/1.1 400 Bad Request"},
      {"two lengths that differ", event + "Content-Length: 5\r\nContent-Length: 6\r\n\r\n", "HTTP/1.1 400 Bad Request"},
      {"a coding before chunked", event + "Transfer-Encoding: gzip, chunked\r\n\r\n", "HTTP/1.1 501 Not Implemented"},
      {"blanks behind the version",
       "POST /event HTTP/1.1  \r\nHost: 127.0.0.1\r\nExpect: x-other\r\nExpect: 100-continue\r\nContent-Length: "
       "5\r\n\r\n",
       "HTTP/1.1 400 Bad Request"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int fd = rawConnection(server->port());
    ASSERT_GE(fd, 0);
    ASSERT_EQ(send(fd, c.head.data(), c.head.size(), MSG_NOSIGNAL), static_cast<ssize_t>(c.head.size()));
    std::string got;
    // readAnswer() would also stop at a "100 Continue". The status check that follows therefore
    // shows that the final answer came first and that no body was asked for.
    EXPECT_TRUE(readAnswer(fd, got)) << "no answer while the body was held back: " << got;
    EXPECT_EQ(got.substr(0, got.find("\r\n")), c.status);
    EXPECT_TRUE(contains(got, "\r\nConnection: close\r\n")) << got;
    char buf[512];
    // One read does for two checks: a result above 0 would be bytes behind the answer, and -1 a
    // connection left open until the time-out.
    EXPECT_EQ(recv(fd, buf, sizeof buf, 0), 0) << "the connection was not closed";
    close(fd);
  }
}

TEST_F(ShopHttp, ARangeIsIgnoredAndTheWholeAnswerSent) {
  // The shop serves no part of an answer: with any Range, satisfiable or
  // not, sound or not, each answer is the one without it, whole.
  struct Got {
    // All three stay empty when the connection fails or no whole head arrives. The comparison of
    // the status then fails, so such a case cannot pass unnoticed.
    std::string status, head, body;
  };
  const auto fetch = [this](const std::string& request) {
    Got got;
    const int fd = rawConnection(server->port());
    if (fd < 0) return got;
    std::string all;
    if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
      char buf[4096];
      for (ssize_t n; (n = recv(fd, buf, sizeof buf, 0)) > 0;) all.append(buf, static_cast<size_t>(n));
    }
    close(fd);
    const size_t headEnd = all.find("\r\n\r\n");
    if (headEnd == std::string::npos) return got;
    // Keeps the line end of the last field. The searches below look for a field between two line
    // ends and would otherwise miss it in the last place.
    got.head = all.substr(0, headEnd + 2);
    got.status = all.substr(0, all.find("\r\n"));
    got.body = all.substr(headEnd + 4);
    return got;
  };
  const struct {
    const char* what;
    const char* target;
    const char* host;
    const char* range;
    const char* status;
  } cases[] = {
      {"no byte of the start page", "/", "127.0.0.1", "bytes=99999999-", "HTTP/1.1 200 OK"},
      {"the start page's first bytes", "/", "127.0.0.1", "bytes=0-9", "HTTP/1.1 200 OK"},
      {"the start page's last bytes", "/", "127.0.0.1", "bytes=-5", "HTTP/1.1 200 OK"},
      {"no byte of the style sheet", "/styles.css", "127.0.0.1", "bytes=99999999-", "HTTP/1.1 200 OK"},
      {"two ranges of the style sheet", "/styles.css", "127.0.0.1", "bytes=0-1,5-6", "HTTP/1.1 200 OK"},
      {"a range that is no range", "/styles.css", "127.0.0.1", "bytes=abc", "HTTP/1.1 200 OK"},
      {"a range of a script", "/shop.js", "127.0.0.1", "bytes=10-20", "HTTP/1.1 200 OK"},
      {"the refusal's first bytes", "/", "evil.example", "bytes=0-3", "HTTP/1.1 403 Forbidden"},
      {"no byte of the refusal", "/", "evil.example", "bytes=99999-", "HTTP/1.1 403 Forbidden"},
      {"an unknown path", "/gibt-es-nicht", "127.0.0.1", "bytes=0-3", "HTTP/1.1 404 Not Found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Left without its closing blank line, so the same text serves for the request without a range
    // and the one with it.
    const std::string request = std::string("GET ") + c.target + " HTTP/1.1\r\nHost: " + c.host +
                                "\r\nConnection: close\r\n";
    const Got whole = fetch(request + "\r\n");
    const Got got = fetch(request + "Range: " + c.range + "\r\n\r\n");
    EXPECT_EQ(whole.status, c.status);
    EXPECT_EQ(got.status, c.status);
    EXPECT_FALSE(contains(got.head, "Content-Range")) << got.head;
    // Nor does any answer offer ranges (a client would ask for parts the
    // shop never sends).
    EXPECT_FALSE(contains(whole.head, "Accept-Ranges")) << whole.head;
    EXPECT_FALSE(contains(got.head, "Accept-Ranges")) << got.head;
    // HEAD is tried as well, since a client may ask this way whether ranges are offered before it
    // requests a part.
    const Got head = fetch(std::string("HEAD ") + c.target + " HTTP/1.1\r\nHost: " + c.host +
                           "\r\nConnection: close\r\n\r\n");
    EXPECT_FALSE(contains(head.head, "Accept-Ranges")) << head.head;
    // The announced length must be the number of bytes received, which rules out both a shortened
    // body and the length of a part.
    EXPECT_TRUE(contains(got.head, "\r\nContent-Length: " + std::to_string(got.body.size()) + "\r\n")) << got.head;
    // The start page is made anew for each new browser; everything else is
    // the same bytes.
    if (std::string_view(c.target) == "/" && std::string_view(c.host) == "127.0.0.1") {
      // No cookie is sent, so the two requests for the start page belong to different sessions and
      // their bodies may differ. The beginning and the end of the document stand in for the
      // comparison of all bytes.
      EXPECT_EQ(got.body.rfind("<!DOCTYPE html>", 0), 0u) << got.body.substr(0, 100);
      EXPECT_TRUE(got.body.ends_with("</html>\n")) << got.body.substr(0, 100);
    } else {
      EXPECT_EQ(got.body, whole.body);
    }
  }
}

TEST_F(ShopHttp, MalformedEventIsRefused) {
  Browser b(server->port());
  b.open();
  // The session is valid and the content type is right, so the refusal comes from the body: a
  // percent sign has to be followed by two hexadecimal digits, and zz is none.
  auto res =
      b.http().Post("/event", {{"Cookie", b.cookie()}}, "_ev=%zz", "application/x-www-form-urlencoded");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 400);
}

TEST_F(ShopHttp, LoginRightShowsWelcomeWithNameAsText) {
  Browser b(server->port());
  b.open();
  // The blanks around the name are deliberate: the shop has to strip them before it looks for the
  // customer.
  login(b, QStringLiteral("  tag "), QStringLiteral("geheim1"));
  EXPECT_FALSE(contains(b.page(), "id=\"LoginDialog"));  // closed after the login
  // The welcome is not part of the answer to the login. It comes with a timer on the page, so the
  // timers have to be fired before it can be looked for.
  b.fireTimers();
  const std::string page = b.page();
  EXPECT_TRUE(contains(page, "Anmelden erfolgreich"));
  // The line break belongs to the message and stays markup, while the stored name is escaped. The
  // two are joined in one text, so the escaping has to happen to the name before they are put
  // together.
  EXPECT_TRUE(contains(
      page,
      "Herzlich willkommen zum Onlineshop, <br>Herr &lt;b&gt;Tag&lt;/b&gt; &amp; &lt;i&gt;Co&lt;/i&gt;!"));
  EXPECT_FALSE(contains(page, "<b>Tag</b>"));
  EXPECT_TRUE(contains(visibleText(page), "Abmelden"));
}

TEST_F(ShopHttp, LoginOutcomes) {
  // The first rows also fix the order of the checks: with both fields empty the message is about
  // the name, so the name is looked at before the password. Blanks alone count as empty in either
  // field.
  struct Case {
    const char* user;
    const char* password;
    const char* message;
  } cases[] = {
      {"", "", "Bitte Benutzernamen eingeben"},
      {"   ", "x", "Bitte Benutzernamen eingeben"},
      {"tag", "  ", "Bitte Passwort eingeben"},
      {"tag", "falsch", "Benutzer und/oder Passwort sind unbekannt"},
      {"niemand", "geheim1", "Benutzer und/oder Passwort sind unbekannt"},
      // Letter case counts in the user name, as the customer editor checks it.
      {"TAG", "geheim1", "Benutzer und/oder Passwort sind unbekannt"},
      {"zwilling", "gleich",
       "Mehrere Benutzer mit diesem Namen und Passwort vorhanden<br>Bitte in Ventorix prüfen."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    // A new browser gives each case its own session, so no dialog or message of the case before is
    // still open.
    Browser b(server->port());
    b.open();
    const std::string page = login(b, QString::fromUtf8(c.user), QString::fromUtf8(c.password));
    EXPECT_TRUE(contains(page, c.message));
    EXPECT_TRUE(contains(page, "id=\"LoginDialog"));  // stays open for a correction
    // The typed name stays in its field.
    if (*c.user) {
      // The text comes back as it was typed. For the name made of three blanks the field still
      // holds all three, although the check treated it as empty.
      EXPECT_TRUE(contains(page, std::string("value=\"") + c.user + "\""));
    }
  }
}

TEST_F(ShopHttp, RepeatedWrongPasswordsLockNothing) {
  Browser b(server->port());
  b.open();
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(contains(login(b, QStringLiteral("tag"), QStringLiteral("falsch")),
                         "Benutzer und/oder Passwort sind unbekannt"));
    // Answers the message box before the next try, since events for controls behind an open dialog
    // are refused.
    b.post(QStringLiteral("_msg"), QStringLiteral("ok"));
  }
  // The right password is taken at once, here as in another browser.
  Browser other(server->port());
  other.open();
  login(other, QStringLiteral("tag"), QStringLiteral("geheim1"));
  other.fireTimers();
  EXPECT_TRUE(contains(other.page(), "Anmelden erfolgreich"));
  login(b, QStringLiteral("tag"), QStringLiteral("geheim1"));
  b.fireTimers();
  EXPECT_TRUE(contains(b.page(), "Anmelden erfolgreich"));
}

TEST_F(ShopHttp, LegacyClearPasswordIsAccepted) {
  Browser b(server->port());
  b.open();
  login(b, QStringLiteral("klar"), QStringLiteral("klartext"));
  b.fireTimers();
  // The title is the one stored in SetUp, and the greeting shows that the customer with the clear
  // password was really logged in.
  EXPECT_TRUE(contains(b.page(), "Frau Altbestand!"));
}

TEST_F(ShopHttp, CompanyCustomerIsGreetedWithCorporateName) {
  Browser b(server->port());
  b.open();
  login(b, QStringLiteral("firma"), QStringLiteral("firma1"));
  b.fireTimers();
  // The title is kept, but the company name takes the place of the personal name, again escaped.
  EXPECT_TRUE(contains(b.page(), "Herr Berger &lt;Sport&gt; GmbH!"));
}

TEST_F(ShopHttp, CancelledLoginRaisesNothing) {
  Browser b(server->port());
  b.open();
  const std::string page =
      b.post(QStringLiteral("HeaderContainer1.LoginSegment"), QStringLiteral("action"), 0);
  const QString dialog = QString::fromStdString(lastLoginDialog(page));
  // Button2 is the cancelling button of this dialog. Its id is again built from the one on the
  // page.
  b.post(dialog + QStringLiteral(".Button2"), QStringLiteral("action"));
  EXPECT_FALSE(contains(b.page(), "id=\"LoginDialog"));
  // "Abmelden" is the caption shown once somebody is logged in, so its absence means that the
  // session has no customer.
  EXPECT_FALSE(contains(visibleText(b.page()), "Abmelden"));
}

TEST_F(ShopHttp, LogoutWithEmptyCartAsksNothing) {
  Browser b(server->port());
  b.open();
  login(b, QStringLiteral("tag"), QStringLiteral("geheim1"));
  b.fireTimers();
  // Closes the welcome first. While it is open, the press on the header below would be refused and
  // the test would say nothing about logging out.
  b.post(QStringLiteral("StdDialog1.OKButton"), QStringLiteral("action"));
  EXPECT_TRUE(contains(visibleText(b.page()), "Abmelden"));
  // The same segment that opened the login now logs out; which of the two it does depends on the
  // state of the session.
  b.post(QStringLiteral("HeaderContainer1.LoginSegment"), QStringLiteral("action"), 0);
  EXPECT_FALSE(contains(b.page(), "Wirklich abmelden?"));
  EXPECT_TRUE(contains(visibleText(b.page()), "Anmelden"));
  EXPECT_FALSE(contains(visibleText(b.page()), "Abmelden"));
}

TEST_F(ShopHttp, RegisterRefusedWhileLoggedIn) {
  Browser b(server->port());
  b.open();
  login(b, QStringLiteral("tag"), QStringLiteral("geheim1"));
  b.fireTimers();
  b.post(QStringLiteral("StdDialog1.OKButton"), QStringLiteral("action"));
  b.post(QStringLiteral("HeaderContainer1.LoginSegment"), QStringLiteral("action"), 1);
  EXPECT_TRUE(contains(b.page(), "Bereits angemeldet<br>Bitte melden Sie sich zunächst ab"));
}

TEST_F(ShopHttp, EmptyCartMessagesAtCartAndCheckout) {
  Browser b(server->port());
  b.open();
  // Segment 0 is the cart and 1 the checkout. The customer is not logged in, so at the checkout
  // the empty cart has to be noticed before a login is asked for.
  for (int segment : {0, 1}) {
    b.post(QStringLiteral("HeaderContainer1.SegmentedControl1"), QStringLiteral("action"), segment);
    EXPECT_TRUE(contains(b.page(), "Der Warenkorb ist leer."));
    EXPECT_FALSE(contains(b.page(), "id=\"LoginDialog"));
    // Closes the message so that the press of the next pass is not refused.
    b.post(QStringLiteral("StdDialog1.OKButton"), QStringLiteral("action"));
    EXPECT_FALSE(contains(b.page(), "Der Warenkorb ist leer."));
  }
}

TEST_F(ShopHttp, LegalTextsInSandboxedFrame) {
  Browser b(server->port());
  b.open();
  b.post(QStringLiteral("FooterContainer1.SegmentedControl1"), QStringLiteral("action"), 0);
  const std::string page = b.page();
  EXPECT_TRUE(contains(page, "<iframe id=\"HTMLDialog1.HTMLViewer1\""));
  // An empty sandbox attribute applies all of the restrictions, including the one on scripts. The
  // text is shown as a page, yet the script stored with it does not run.
  EXPECT_TRUE(contains(page, "sandbox=\"\""));
  // The whole text stands escaped inside the attribute. The browser decodes it for the frame,
  // while the surrounding page contains no script element from it, as the next check shows.
  EXPECT_TRUE(contains(page, "srcdoc=\"&lt;h1&gt;Impressum&lt;/h1&gt;&lt;script&gt;alert(1)&lt;/script&gt;"));
  EXPECT_FALSE(contains(page, "<script>alert(1)"));
  // The viewer has nothing to confirm or cancel, so the one button left visible is the closing
  // one.
  EXPECT_TRUE(contains(elementTag(page, "HTMLDialog1.CancelButton"), "display:none"));
  EXPECT_FALSE(contains(elementTag(page, "HTMLDialog1.OKButton"), "display:none"));
  // The modal dialog keeps its 580 x 600 in a window of 1280 x 800.
  EXPECT_TRUE(contains(elementTag(page, "HTMLDialog1"), "width:580px;height:600px"));
  // "Schließen" closes it.
  b.post(QStringLiteral("HTMLDialog1.OKButton"), QStringLiteral("action"));
  EXPECT_FALSE(contains(b.page(), "<iframe"));
  // A missing text gives its message only; an empty one opens an empty viewer.
  b.post(QStringLiteral("FooterContainer1.SegmentedControl1"), QStringLiteral("action"), 4);
  // The preference for this segment was removed in SetUp.
  EXPECT_TRUE(contains(b.page(), "Keine Kontaktdaten vorhanden."));
  EXPECT_FALSE(contains(b.page(), "<iframe"));
  b.post(QStringLiteral("_msg"), QStringLiteral("ok"));
  b.post(QStringLiteral("FooterContainer1.SegmentedControl1"), QStringLiteral("action"), 2);
  // The preference exists here but is empty, so the frame is there with nothing in it.
  EXPECT_TRUE(contains(b.page(), "srcdoc=\"\""));
}

TEST_F(ShopHttp, EventsBehindAnOpenDialogAreRefused) {
  Browser b(server->port());
  b.open();
  b.post(QStringLiteral("HeaderContainer1.SegmentedControl1"), QStringLiteral("action"), 0);
  // An assertion, because without the open message the check below would test nothing about
  // refused events.
  ASSERT_TRUE(contains(b.page(), "Der Warenkorb ist leer."));
  // The footer lies behind the sheet: its press does nothing.
  b.post(QStringLiteral("FooterContainer1.SegmentedControl1"), QStringLiteral("action"), 0);
  EXPECT_FALSE(contains(b.page(), "<iframe"));
}

TEST_F(ShopHttp, QuittingEndsEverySession) {
  // Three browsers are three sessions: one quits the shop, the other two find out by different
  // events.
  Browser a(server->port()), b(server->port()), c(server->port());
  a.open();
  b.open();
  c.open();
  a.post(QStringLiteral("HeaderContainer1.SegmentedControl1"), QStringLiteral("action"), 2);
  EXPECT_TRUE(contains(a.page(), "Webshop beenden?"));
  // "Abbruch" keeps every session.
  a.post(QStringLiteral("StdDialog1.CancelButton"), QStringLiteral("action"));
  EXPECT_FALSE(contains(a.page(), "Webshop beenden?"));
  // The first round was cancelled, so the question has to come a second time before it can be
  // confirmed.
  a.post(QStringLiteral("HeaderContainer1.SegmentedControl1"), QStringLiteral("action"), 2);
  a.post(QStringLiteral("StdDialog1.OKButton"), QStringLiteral("action"));
  const std::string closing =
      "Der Onlineshop wurde beendet.<br>Sie können diesen Browsertab jetzt schließen.";
  EXPECT_TRUE(contains(a.page(), closing));
  // An ordinary press on the cart is answered with the closing text and not with the cart.
  b.post(QStringLiteral("HeaderContainer1.SegmentedControl1"), QStringLiteral("action"), 0);
  EXPECT_TRUE(contains(b.page(), closing));
  // Here the event is the one a page sends when it is shown, so even a browser in which nobody
  // presses anything learns of the end.
  c.post(QString(), QStringLiteral("shown"));
  EXPECT_TRUE(contains(c.page(), closing));
  // The server keeps serving: opening the shop again starts a new session.
  const std::string old = a.cookie();
  a.open();
  // The quit session is not revived by its old cookie. The shop hands out a new one and starts at
  // the logged-out page.
  EXPECT_NE(a.cookie(), old);
  EXPECT_TRUE(contains(visibleText(a.page()), "Anmelden"));
}

TEST(ShopLogo, LoadedFromTheWorkingFolderAndServedPerSession) {
  Fixture f;
  // A PNG header of 276 x 98 pixels is all the server reads; a JPEG that is
  // no picture would win over it.
  const QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\x14\0\0\0\x62 rest", 29);
  QFile logo(f.work() + QStringLiteral("/Logo.png"));
  ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
  logo.write(png);
  // Closing writes the buffered bytes to disk. The server starts after that and finds the complete
  // file.
  logo.close();
  Server s(standardArgs(f));
  ASSERT_TRUE(s.running());
  Browser a(s.port()), b(s.port());
  a.open();
  // Shown again before the logo's load came back: still one load on its way.
  a.post(QString(), QStringLiteral("shown"));
  a.post(QString(), QStringLiteral("shown"));
  // The shop must not set up another load each time the page is shown: after an open and two such
  // events there is still a single timer.
  EXPECT_EQ(QString::fromStdString(a.page()).count(QStringLiteral("class=\"web-timer\"")), 1) << a.page();
  a.fireTimers();  // the header loads the logo 200 ms after it is shown
  // The size comes from the header above: 276 x 98 is shown at half, 138 x 49. The number in the
  // address is the one under which this session fetches the picture.
  const std::string tag =
      "<img alt=\"\" src=\"/pic/1\" style=\"position:absolute;left:0px;top:24px;width:138px;height:49px\">";
  EXPECT_TRUE(contains(a.page(), tag)) << a.page();
  auto pic = a.http().Get("/pic/1", {{"Cookie", a.cookie()}});
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->status, 200);
  EXPECT_EQ(pic->get_header_value("Content-Type"), "image/png");
  // The file goes out unchanged, with the bytes behind the header that the server does not need
  // for the size.
  EXPECT_EQ(pic->body, png.toStdString());
  // Another browser fetches only what its own page shows.
  b.open();
  // The second browser has opened its page but its timers were not fired, so the logo is not on it
  // yet. The same address that works for the first session gives 404 here.
  auto other = b.http().Get("/pic/1", {{"Cookie", b.cookie()}});
  ASSERT_TRUE(other);
  EXPECT_EQ(other->status, 404);
}

TEST(ShopLogo, UnreadableJpegMeansNoLogo) {
  Fixture f;
  QFile jpg(f.work() + QStringLiteral("/Logo.jpg"));
  ASSERT_TRUE(jpg.open(QIODevice::WriteOnly));
  jpg.write("kein Bild");
  jpg.close();
  QFile png(f.work() + QStringLiteral("/Logo.png"));
  ASSERT_TRUE(png.open(QIODevice::WriteOnly));
  // These 24 bytes reach just to the end of the height and would do as a logo by themselves. A
  // page without a picture therefore shows that the JPEG is preferred and that there is no falling
  // back to the PNG.
  png.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\x14\0\0\0\x62", 24));
  png.close();
  Server s(standardArgs(f));
  ASSERT_TRUE(s.running());
  Browser a(s.port());
  a.open();
  // Without this the logo would not have been loaded yet and the check below would hold for any
  // file.
  a.fireTimers();
  EXPECT_FALSE(contains(a.page(), "<img"));
}
