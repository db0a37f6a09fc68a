// The shop's HTTP server on cpp-httplib: the session store and the routes.
//
//   GET  /             the page of the browser's session (a new session, with
//                      its cookie, when the browser brings none or an ended one;
//                      503 while every session holds a cart or login)
//   POST /event        a control event; answers the re-rendered page fragment,
//                      or only the controls that changed when the browser
//                      says it shows the page last sent (X-Page-Base names
//                      that page); the closing or the expired text for an
//                      ended session
//   GET  /styles.css   the web layer's rules, the page font and every named style
//   GET  /htmx.min.js, /idiomorph.min.js, /shop.js   the browser scripts from the assets folder
//   GET  /pic/<n>      a picture registered by the session
//
// The server listens on 127.0.0.1 only and answers only requests whose Host
// names the loopback address or "localhost". The session cookie is random
// (128 bits), HttpOnly and SameSite=Strict; a session asks for a new id when
// its customer logs in or out (a post still on its way with the old id
// reaches no session; its answer asks the page to post again, with the new
// cookie, for the session's page). Handlers run on a thread pool;
// each works on its session under the session's lock.
#pragma once

#include "Style.h"
#include "WebSession.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <condition_variable>
#include <thread>
#include <deque>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}

namespace web {

class ConnectionServer;
class DeferredAnswer;

class WebServer {
 public:
  using SessionFactory = std::function<std::shared_ptr<WebSession>(const QString& id)>;
  using StyleSheet = std::function<QString(BrowserPlatform)>;
  using Clock = WebSession::Clock;

  struct Options {
    int port = 9192;  // 0: any free port
    QString assetsFolder;
    QString launchText;   // shown while the page loads
    QString closingText;  // shown by an ended session
    // Shown by a session that timed out or gave way to others (empty: the
    // closing text), with a link to start afresh under `restartCaption`.
    QString expiredText;
    QString restartCaption;
    // Answered to a new browser while every session holds a cart or login.
    QString busyText;
    // The threads that serve requests. Idle connections hold none, so the
    // number only bounds the requests served at the same time. Measured
    // under 50 connections on 4 cores: with 64 threads the slowest
    // hundredth waited 60 ms for the processor, with 16 about 20 ms, with 8
    // 6-12 ms at the same throughput. A request waiting inside its handler
    // holds its thread: a burst of more logins than threads holds all of
    // them while they queue for the two hash slots (a fraction of a second
    // each), and other requests wait that long; so the shop's hashes run
    // on the aside threads below.
    int threads = 8;
    // The threads for slow work an event's answer waits for (password
    // hashes, see WebSession::aside): such a request is answered from one
    // of these when its work is done and holds no request thread while it
    // waits, so pages, scripts and other events are served meanwhile.
    // 0: the work runs on the request thread.
    int asideThreads = 2;
    // Sessions kept at most. To make room, a new session first replaces one
    // whose page no browser ever posted from (a plain GET), then the one
    // idle longest among those without a cart or login; a session that
    // holds one is never given away, and while all do, no new one is made.
    std::size_t maxSessions = 1000;
    // Connections the system holds for the server until it accepts them: a
    // class opening the shop at once (30 browsers with several connections
    // each) must not be turned away or kept waiting for a retry.
    int backlog = 1024;
  };

  WebServer(Options options, SessionFactory factory, StyleSheet styleSheet);
  ~WebServer();
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  // Reads the browser scripts from the assets folder; false (with the
  // missing file's name in `error`) when one is missing.
  bool loadAssets(QString& error);
  // Binds 127.0.0.1 on the port; false when that fails.
  bool bind();
  // The bound port.
  int port() const { return port_; }
  // Serves until stop() (blocks).
  bool listen();
  void stop();

  // The sessions in the order they were made (a snapshot).
  std::vector<std::shared_ptr<WebSession>> sessions();
  std::size_t sessionCount();

  // Aside works waiting for a thread, and those running (tests).
  std::size_t asideQueued();
  std::size_t asideRunning();

  // Replaces the clock of the idle time-outs (tests).
  void setClock(std::function<Clock::time_point()> clock);

  // The web layer's own rules (positions, dialogs, message box, segments).
  static QString baseCss();

 private:
  void routes();
  // The routes' handlers: the page, an event post, the style sheet, a
  // session's picture.
  void servePage(const httplib::Request& req, httplib::Response& res);
  void serveEvent(const httplib::Request& req, httplib::Response& res);
  void serveStyles(const httplib::Request& req, httplib::Response& res);
  void servePicture(const httplib::Request& req, httplib::Response& res);
  // Runs the event's aside work, then answers it by `later` (on an aside
  // thread).
  void finishAside(const std::shared_ptr<WebSession>& s, std::vector<WebSession::Aside> aside,
                   httplib::Response res, const std::shared_ptr<DeferredAnswer>& later, long long browserSequence);
  void asideLoop();
  void stopAside();
  std::shared_ptr<WebSession> find(const QString& id);
  // A new session, or null when the store is full of sessions to keep.
  std::shared_ptr<WebSession> create();
  void drop(const std::shared_ptr<WebSession>& s);
  // The answer to an event the session has just handled (the lock held,
  // released here): the changed page fragment or the controls that
  // changed in the page of `browserSequence`, 204 when nothing changed,
  // the closing text for a session that ended; a new cookie when the
  // session asked for a new id. `always`: the page even when unchanged.
  void answerEvent(const std::shared_ptr<WebSession>& s, std::unique_lock<std::recursive_mutex>& lock,
                   httplib::Response& res, long long browserSequence, bool always = false);
  // Moves the session to a fresh id and returns it; the old one is
  // remembered as retired.
  QString renew(const std::shared_ptr<WebSession>& s);
  // True for an id a session had until it was given a new one (lately).
  bool retired(const QString& id);
  void sweep();
  QString closingFragment() const;
  void widenBacklog();
  QString expiredFragment() const;
  Clock::time_point now() const;

  Options options_;
  SessionFactory factory_;
  StyleSheet styleSheet_;
  std::unique_ptr<ConnectionServer> http_;
  std::atomic<int> port_{0};
  // The socket the library binds (seen when it sets the socket's options).
  std::atomic<int> boundSocket_{-1};
  // The page document around a session's fragment (UTF-8).
  std::string documentHead_, documentBodyStart_, documentTail_;
  std::shared_ptr<const std::string> htmx_, idiomorph_, shopJs_;
  std::mutex cssMutex_;
  std::map<int, std::shared_ptr<const std::string>> css_;
  std::mutex sessionsMutex_;
  std::map<QString, std::shared_ptr<WebSession>> sessions_;
  std::vector<QString> order_;
  // Ids replaced by renew(): kept for a while and up to a number.
  static constexpr std::size_t kRetiredKept = 4096;
  static constexpr std::chrono::seconds kRetiredFor{120};
  std::set<QString> retired_;
  std::deque<std::pair<Clock::time_point, QString>> retiredOrder_;
  std::function<Clock::time_point()> clock_;
  // The aside threads and their queue.
  std::mutex asideMutex_;
  std::condition_variable asideWake_;
  std::deque<std::function<void()>> asideQueue_;
  std::size_t asideBusy_ = 0;
  bool asideStopping_ = false;
  std::vector<std::thread> asideThreads_;
};

}  // namespace web
