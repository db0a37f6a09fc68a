// The web layer's server in-process: idle time-out of sessions (with a
// test clock), the session limit, assets, and connections sharing the
// server's threads.
#include "web/WebServer.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

class CountingSession : public web::WebSession {
 public:
  explicit CountingSession(QString id) : WebSession(std::move(id)) {
    page_.owner = this;
    auto b = std::make_unique<web::Button>(QStringLiteral("Knopf"));
    b->caption = QStringLiteral("Drück mich");
    web::Button* raw = page_.add(std::move(b));
    raw->onAction = [this, raw] { raw->caption = QString::number(++presses); };
  }
  web::Page* defaultPage() override { return &page_; }
  // A pressed button stands for a cart.
  bool holdsState() const override { return presses > 0; }
  void closed() override { ++closedCount(); }
  void timedOut() override { ++timedOutCount; }
  std::atomic<int> timedOutCount{0};
  static std::atomic<int>& closedCount() {
    static std::atomic<int> n{0};
    return n;
  }
  int presses = 0;

 private:
  web::Page page_{QStringLiteral("Seite")};
};

// Stands for a password hash: every work that passes waits until the test
// lets them all go on.
class Gate {
 public:
  void pass() {
    std::unique_lock<std::mutex> lock(mutex_);
    ++started_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
  }
  void open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  int started() {
    std::lock_guard<std::mutex> lock(mutex_);
    return started_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
  int started_ = 0;
};

// A session whose button's press waits for slow work aside (the gate),
// then says "fertig".
class SlowSession : public web::WebSession {
 public:
  SlowSession(QString id, Gate& gate) : WebSession(std::move(id)) {
    page_.owner = this;
    auto b = std::make_unique<web::Button>(QStringLiteral("Knopf"));
    b->caption = QStringLiteral("Drück mich");
    web::Button* raw = page_.add(std::move(b));
    raw->onAction = [this, raw, &gate] {
      aside([&gate] { gate.pass(); }, [raw] { raw->caption = QStringLiteral("fertig"); });
    };
  }
  web::Page* defaultPage() override { return &page_; }

 private:
  web::Page page_{QStringLiteral("Seite")};
};

class InProcessServer {
 public:
  using Factory = std::function<std::shared_ptr<web::WebSession>(const QString&)>;
  explicit InProcessServer(std::size_t maxSessions = 1000, int threads = 0, Factory factory = {}) {
    QDir(dir.path()).mkpath(QStringLiteral("."));
    for (const char* name : {"htmx.min.js", "idiomorph.min.js", "shop.js"}) {
      QFile f(dir.filePath(QLatin1String(name)));
      EXPECT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("// script");
    }
    web::WebServer::Options o;
    o.port = 0;
    o.assetsFolder = dir.path();
    o.closingText = QStringLiteral("Beendet.");
    o.expiredText = QStringLiteral("Abgelaufen.");
    o.restartCaption = QStringLiteral("Neu beginnen");
    o.busyText = QStringLiteral("Ausgelastet.");
    o.maxSessions = maxSessions;
    if (threads > 0) o.threads = threads;
    if (!factory) factory = [](const QString& id) { return std::make_shared<CountingSession>(id); };
    server = std::make_unique<web::WebServer>(o, factory, [](web::BrowserPlatform) { return QString(); });
    server->setClock([this] { return now.load(); });
    QString error;
    EXPECT_TRUE(server->loadAssets(error));
    EXPECT_TRUE(server->bind());
    thread = std::thread([this] { server->listen(); });
    httplib::Client probe("127.0.0.1", server->port());
    for (int i = 0; i < 200 && !probe.Get("/htmx.min.js"); ++i) std::this_thread::yield();
  }
  ~InProcessServer() {
    server->stop();
    thread.join();
  }
  // GET / with a cookie (empty: none); returns the cookie the page sets, or
  // the one passed.
  std::string open(const std::string& cookie = {}) {
    httplib::Client c("127.0.0.1", server->port());
    httplib::Headers h;
    if (!cookie.empty()) h.emplace("Cookie", cookie);
    auto res = c.Get("/", h);
    EXPECT_TRUE(res);
    const std::string set = res ? res->get_header_value("Set-Cookie") : std::string();
    return set.empty() ? cookie : set.substr(0, set.find(';'));
  }
  std::string press(const std::string& cookie) { return post(cookie, "_ctl=Knopf&_ev=action"); }
  // The event every page posts when it arrived in the browser.
  std::string shown(const std::string& cookie) { return post(cookie, "_ev=shown"); }
  std::string post(const std::string& cookie, const std::string& body) {
    httplib::Client c("127.0.0.1", server->port());
    auto res = c.Post("/event", {{"Cookie", cookie}}, body, "application/x-www-form-urlencoded");
    return res ? std::to_string(res->status) + ":" + res->body : std::string("none");
  }
  QTemporaryDir dir;
  std::atomic<web::WebSession::Clock::time_point> now{web::WebSession::Clock::now()};
  std::unique_ptr<web::WebServer> server;
  std::thread thread;
};

}  // namespace

TEST(WebServer, IdleSessionsEnd) {
  InProcessServer s;
  const std::string cookie = s.open();
  EXPECT_EQ(s.server->sessionCount(), 1u);
  EXPECT_NE(s.press(cookie).find("200:"), std::string::npos);
  EXPECT_EQ(static_cast<CountingSession*>(s.server->sessions().front().get())->presses, 1);
  // Two hours and a second later the session is gone: its page shows the
  // closing text and the next visit starts a new session.
  const std::shared_ptr<web::WebSession> firstRef = s.server->sessions().front();
  auto* first = static_cast<CountingSession*>(firstRef.get());
  EXPECT_EQ(first->timedOutCount, 0);
  s.now = s.now.load() + std::chrono::hours(2) + std::chrono::seconds(1);
  const std::string expired = s.press(cookie);
  EXPECT_NE(expired.find("Abgelaufen."), std::string::npos) << expired;
  EXPECT_NE(expired.find("<a class=\"web-restart\" href=\"/\">Neu beginnen</a>"), std::string::npos);
  EXPECT_EQ(first->timedOutCount, 1);
  const std::string other = s.open();
  EXPECT_NE(other, cookie);
  EXPECT_EQ(s.server->sessionCount(), 1u);
}

TEST(WebServer, UnchangedPageAnswersNoContent) {
  InProcessServer s;
  const std::string cookie = s.open();
  httplib::Client c("127.0.0.1", s.server->port());
  auto res = c.Post("/event", {{"Cookie", cookie}}, "_ev=resized", "application/x-www-form-urlencoded");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 204);
}

// Every new page an event brings carries its number, growing page by page,
// so the browser can drop an answer that arrives after a newer one; an
// unchanged page (204) brings none.
TEST(WebServer, PagesAnsweredCarryGrowingNumbers) {
  InProcessServer s;
  const std::string cookie = s.open();
  httplib::Client c("127.0.0.1", s.server->port());
  auto post = [&](const std::string& body) {
    return c.Post("/event", {{"Cookie", cookie}}, body, "application/x-www-form-urlencoded");
  };
  auto first = post("_ctl=Knopf&_ev=action");
  auto second = post("_ctl=Knopf&_ev=action");
  auto unchanged = post("_ev=resized");
  ASSERT_TRUE(first && second && unchanged);
  ASSERT_EQ(first->status, 200);
  ASSERT_EQ(second->status, 200);
  const std::uint64_t a = std::stoull(first->get_header_value("X-Page-Sequence"));
  const std::uint64_t b = std::stoull(second->get_header_value("X-Page-Sequence"));
  EXPECT_GT(a, 0u);
  EXPECT_GT(b, a);
  EXPECT_EQ(unchanged->status, 204);
  EXPECT_FALSE(unchanged->has_header("X-Page-Sequence"));
}

TEST(WebServer, SessionLimitDropsTheLongestIdle) {
  InProcessServer s(2);
  const int closedBefore = CountingSession::closedCount();
  const std::string first = s.open();
  s.now = s.now.load() + std::chrono::seconds(1);
  const std::string second = s.open();
  s.now = s.now.load() + std::chrono::seconds(1);
  s.press(second);
  s.open();
  EXPECT_EQ(s.server->sessionCount(), 2u);
  EXPECT_EQ(CountingSession::closedCount() - closedBefore, 1);
  EXPECT_NE(s.press(first).find("Abgelaufen."), std::string::npos);
  EXPECT_NE(s.press(second).find("200:"), std::string::npos);
}

// A flood of plain GETs (no cookie, no script) gives away only sessions
// that hold nothing, pages no browser posted from first; a session with
// state answers as before, and the store never grows past its limit.
TEST(WebServer, AnonymousTrafficNeverEvictsSessionsWithState) {
  InProcessServer s(10);
  const std::string keeper = s.open();
  s.shown(keeper);
  EXPECT_NE(s.press(keeper).find("200:"), std::string::npos);
  s.now = s.now.load() + std::chrono::seconds(1);
  const std::string browsing = s.open();
  EXPECT_EQ(s.shown(browsing).substr(0, 4), "204:");
  for (int i = 0; i < 300; ++i) {
    s.now = s.now.load() + std::chrono::seconds(1);
    s.open();
    ASSERT_LE(s.server->sessionCount(), 10u);
  }
  // Both the session with state and the browsing one (whose page arrived
  // in a browser) are still there, although idle longest.
  const std::string pressed = s.press(keeper);
  EXPECT_NE(pressed.find("200:"), std::string::npos) << pressed;
  EXPECT_NE(pressed.find(">2<"), std::string::npos) << pressed;
  EXPECT_EQ(s.shown(browsing).substr(0, 4), "204:");
}

// Sessions that hold nothing give way even when browsers posted from them;
// while every session holds state no new one is made and the browser is
// told the shop is busy.
TEST(WebServer, FullStoreOfSessionsWithStateRefusesNewOnes) {
  InProcessServer s(3);
  const std::string idle = s.open();
  s.shown(idle);
  std::vector<std::string> keepers;
  for (int i = 0; i < 3; ++i) {
    s.now = s.now.load() + std::chrono::seconds(1);
    keepers.push_back(s.open());
    s.shown(keepers.back());
    s.press(keepers.back());
  }
  EXPECT_EQ(s.server->sessionCount(), 3u);
  const std::string gone = s.shown(idle);
  EXPECT_NE(gone.find("Abgelaufen."), std::string::npos) << gone;
  httplib::Client c("127.0.0.1", s.server->port());
  auto res = c.Get("/");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 503);
  EXPECT_NE(res->body.find("Ausgelastet."), std::string::npos);
  EXPECT_TRUE(res->get_header_value("Set-Cookie").empty());
  EXPECT_EQ(s.server->sessionCount(), 3u);
  for (const std::string& k : keepers) EXPECT_NE(s.press(k).find("200:"), std::string::npos);
}

// Browsers keep their connections alive, and a page that posts again and
// again (its timers) never lets its connection idle: with every thread
// serving such a connection, a new customer's connection still gets a
// thread (the busy ones end after an answer while it waits).
TEST(WebServer, ConnectionsKeptAliveLeaveThreadsToThoseWaiting) {
  constexpr int kThreads = 2;
  InProcessServer s(1000, kThreads);
  std::atomic<bool> done{false};
  std::atomic<int> polled{0};
  std::vector<std::thread> pollers;
  for (int i = 0; i < kThreads; ++i)
    pollers.emplace_back([&] {
      httplib::Client c("127.0.0.1", s.server->port());
      c.set_keep_alive(true);
      while (!done) {
        if (c.Get("/htmx.min.js")) ++polled;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    });
  // Every thread has served a poller's connection before the newcomer comes.
  while (polled < 4 * kThreads) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  httplib::Client newcomer("127.0.0.1", s.server->port());
  newcomer.set_read_timeout(30);
  auto res = newcomer.Get("/shop.js");
  done = true;
  for (std::thread& t : pollers) t.join();
  ASSERT_TRUE(res) << httplib::to_string(res.error());
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->body, "// script");
}

// Slow work an event waits for (a password hash) holds no request thread:
// with both aside threads busy and more such events queued than there are
// request threads, the page, the scripts and another session's events are
// answered while the work still waits; the waiting events are answered
// once their work is done.
TEST(WebServer, SlowWorkAsideHoldsNoRequestThread) {
  Gate gate;
  InProcessServer s(1000, 0, [&gate](const QString& id) { return std::make_shared<SlowSession>(id, gate); });
  constexpr int kWaiting = 12;  // more than the 8 request threads
  std::vector<std::string> cookies;
  for (int i = 0; i < kWaiting; ++i) cookies.push_back(s.open());
  std::atomic<int> answered{0};
  std::vector<std::string> answers(kWaiting);
  std::vector<std::thread> posters;
  struct LetGo {
    Gate& g;
    std::vector<std::thread>& t;
    ~LetGo() {
      g.open();
      for (std::thread& p : t)
        if (p.joinable()) p.join();
    }
  } letGo{gate, posters};
  for (int i = 0; i < kWaiting; ++i)
    posters.emplace_back([&, i] {
      answers[static_cast<size_t>(i)] = s.post(cookies[static_cast<size_t>(i)], "_ctl=Knopf&_ev=action");
      ++answered;
    });
  // Two works run, the others wait for them.
  for (int i = 0; i < 3000 && !(gate.started() == 2 && s.server->asideQueued() == kWaiting - 2); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(gate.started(), 2);
  ASSERT_EQ(s.server->asideQueued(), static_cast<std::size_t>(kWaiting - 2));

  httplib::Client c("127.0.0.1", s.server->port());
  c.set_read_timeout(120);
  auto page = c.Get("/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_NE(page->body.find("Drück mich"), std::string::npos);
  for (const char* script : {"/shop.js", "/htmx.min.js", "/idiomorph.min.js"}) {
    auto js = c.Get(script);
    ASSERT_TRUE(js) << script;
    EXPECT_EQ(js->status, 200);
  }
  const std::string other = s.open();
  EXPECT_EQ(s.post(other, "_ev=resized").substr(0, 4), "204:");
  // All of that while the works still wait.
  EXPECT_EQ(gate.started(), 2);
  EXPECT_EQ(s.server->asideQueued(), static_cast<std::size_t>(kWaiting - 2));
  EXPECT_EQ(answered.load(), 0);

  gate.open();
  for (std::thread& p : posters) p.join();
  for (const std::string& a : answers) {
    EXPECT_EQ(a.substr(0, 4), "200:") << a;
    EXPECT_NE(a.find(">fertig<"), std::string::npos) << a;
  }
  EXPECT_EQ(gate.started(), kWaiting);
}

namespace {

// The niceness of the calling thread.
int threadNiceness() {
  errno = 0;
  const int n = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  return errno == 0 ? n : -100;
}

// A session whose button's press notes the niceness of the thread it is
// pressed on and of the thread its slow work runs on.
class NicenessSession : public web::WebSession {
 public:
  explicit NicenessSession(QString id) : WebSession(std::move(id)) {
    page_.owner = this;
    auto b = std::make_unique<web::Button>(QStringLiteral("Knopf"));
    web::Button* raw = page_.add(std::move(b));
    raw->onAction = [this, raw] {
      const int pressed = threadNiceness();
      auto work = std::make_shared<int>(-100);
      aside([work] { *work = threadNiceness(); },
            [raw, pressed, work] { raw->caption = QStringLiteral("%1/%2").arg(pressed).arg(*work); });
    };
  }
  web::Page* defaultPage() override { return &page_; }

 private:
  web::Page page_{QStringLiteral("Seite")};
};

}  // namespace

// Slow work set aside runs below the request threads, so that it never
// holds up an answer that needs the processor for a moment.
TEST(WebServer, SlowWorkAsideGivesWayToRequests) {
  if (threadNiceness() >= 19) GTEST_SKIP() << "the test runs at the lowest priority already";
  InProcessServer s(1000, 0, [](const QString& id) { return std::make_shared<NicenessSession>(id); });
  const std::string cookie = s.open();
  const std::string answer = s.press(cookie);
  ASSERT_EQ(answer.substr(0, 4), "200:") << answer;
  const QRegularExpression figures(QStringLiteral(">(-?\\d+)/(-?\\d+)<"));
  const QRegularExpressionMatch m = figures.match(QString::fromStdString(answer));
  ASSERT_TRUE(m.hasMatch()) << answer;
  const int request = m.captured(1).toInt();
  const int aside = m.captured(2).toInt();
  EXPECT_GT(request, -100);
  EXPECT_GT(aside, request);
}

namespace {

// A session whose button throws: the press is answered, and the answer
// carries the exception's report for the browser's script console.
class ThrowingSession : public web::WebSession {
 public:
  explicit ThrowingSession(QString id) : WebSession(std::move(id)) {
    page_.owner = this;
    auto b = std::make_unique<web::Button>(QStringLiteral("Knopf"));
    b->onAction = [] { throw std::runtime_error("Regal leer – Ärger"); };
    page_.add(std::move(b));
  }
  web::Page* defaultPage() override { return &page_; }

 private:
  web::Page page_{QStringLiteral("Seite")};
};

}  // namespace

TEST(WebServer, AnUnhandledExceptionIsReportedToTheBrowsersConsole) {
  InProcessServer s(1000, 0, [](const QString& id) { return std::make_shared<ThrowingSession>(id); });
  const std::string cookie = s.open();
  httplib::Client c("127.0.0.1", s.server->port());
  auto res =
      c.Post("/event", {{"Cookie", cookie}}, "_ctl=Knopf&_ev=action", "application/x-www-form-urlencoded");
  ASSERT_TRUE(res);
  EXPECT_LT(res->status, 300);
  EXPECT_EQ(QUrl::fromPercentEncoding(QByteArray::fromStdString(res->get_header_value("X-Console-Report"))),
            QStringLiteral("ShopServer: nicht abgefangene Ausnahme: Regal leer – Ärger"));
  // Reported once: the next answer carries nothing.
  res = c.Post("/event", {{"Cookie", cookie}}, "_ev=shown", "application/x-www-form-urlencoded");
  ASSERT_TRUE(res);
  EXPECT_FALSE(res->has_header("X-Console-Report"));
}
