// The shop's HTTP server: routes and the session store.
#include "WebServer.h"

#include "Connection.h"
#include "Html.h"

#include <httplib.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <thread>

namespace web {
namespace {

const char* kHtml = "text/html; charset=utf-8";
// The page fragments of event posts are read by the page's script, not
// rendered as documents: a type of their own keeps the library from
// compressing them (Brotli costs far more time than it saves on loopback).
const char* kFragment = "application/vnd.ventorix.fragment+html; charset=utf-8";
// Set on the answer to a post whose session id was just replaced: the page
// script posts again for the session's page.
const char* kSessionMovedHeader = "X-Session-Moved";
// Where the page's number goes in the document's tail: between the quotes
// of data-page-sequence.
const std::size_t kSequenceAt = std::string_view("<div hidden id=\"shown\" data-page-sequence=\"").size();
// How many steps of niceness the threads of slow work stand below the
// request threads.
constexpr int kAsideNiceness = 5;

void secureHeaders(httplib::Response& res) {
  res.set_header("Content-Security-Policy",
                 "default-src 'none'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self'; "
                 "connect-src 'self'; frame-src 'self'; base-uri 'none'; form-action 'self'; "
                 "frame-ancestors 'none'");
  res.set_header("X-Content-Type-Options", "nosniff");
  res.set_header("Referrer-Policy", "no-referrer");
  res.set_header("Cache-Control", "no-store");
}

// True for a Host header naming the loopback address or localhost (any
// port; host names compare without regard to case).
bool loopbackHost(const std::string& host) {
  std::string h = host;
  std::transform(h.begin(), h.end(), h.begin(), [](unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
  });
  if (!h.empty() && h.front() == '[') {
    const auto close = h.find(']');
    h = close == std::string::npos ? std::string() : h.substr(1, close - 1);
  } else {
    const auto colon = h.rfind(':');
    if (colon != std::string::npos) h = h.substr(0, colon);
  }
  return h == "127.0.0.1" || h == "localhost" || h == "::1";
}

// Sets the response's body without copying it.
void setBody(httplib::Response& res, std::string&& body, const char* type) {
  res.body = std::move(body);
  res.set_header("Content-Type", type);
}

// Sends bytes of a type the library would compress as they are: the shop
// answers only on loopback, where compressing saves no time, and the
// library's Brotli at its highest quality costs tens of milliseconds of
// processor time per page or script, taken from every request served
// beside it. A body of known length passed this way is never compressed.
void sendUncompressed(httplib::Response& res, std::shared_ptr<const std::string> body, const char* type) {
  const std::size_t size = body->size();
  res.set_content_provider(size, type,
                           [body = std::move(body)](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                             return sink.write(body->data() + offset, length);
                           });
}

void sendUncompressed(httplib::Response& res, std::string&& body, const char* type) {
  sendUncompressed(res, std::make_shared<const std::string>(std::move(body)), type);
}

std::string cookieHeader(const QString& id) {
  return std::string(kSessionCookie) + "=" + id.toStdString() + "; Path=/; HttpOnly; SameSite=Strict";
}

}  // namespace

WebServer::WebServer(Options options, SessionFactory factory, StyleSheet styleSheet)
    : options_(std::move(options)),
      factory_(std::move(factory)),
      styleSheet_(std::move(styleSheet)),
      http_(std::make_unique<ConnectionServer>(options_.threads)) {
  http_->set_payload_max_length(kMaxBody);
  http_->set_keep_alive_max_count(1000);
  // A browser opens connections ahead of need and sends on them seconds
  // later when it is busy; one the server closed meanwhile fails the
  // browser's request (a lost post). So an idle connection stays open long
  // (it holds no thread while it waits).
  http_->set_keep_alive_timeout(60);
  // No port sharing: another process must not listen on the shop's port
  // beside it (the library's default would allow that).
  http_->set_socket_options([this](socket_t sock) {
    boundSocket_ = static_cast<int>(sock);
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const void*>(&yes), sizeof yes);
    // Pages go out at once (accepted connections inherit this).
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const void*>(&yes), sizeof yes);
  });
  // The page document around the fragment.
  documentHead_ =
      "<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width\">"
      "<meta name=\"htmx-config\" content='{\"includeIndicatorStyles\":false,\"allowEval\":false,"
      "\"allowScriptTags\":false,\"historyEnabled\":false,\"defaultSettleDelay\":0}'>"
      "<link rel=\"stylesheet\" href=\"/styles.css\">"
      "<script src=\"/htmx.min.js\"></script><script src=\"/idiomorph.min.js\"></script>"
      "<script src=\"/shop.js\"></script>";
  // The page's title goes between the two (see the route of "/").
  documentBodyStart_ = "</head><body><noscript>";
  appendEscaped(documentBodyStart_, options_.launchText);
  documentBodyStart_ += "</noscript>";
  documentTail_ =
      "<div hidden id=\"shown\" data-page-sequence=\"\" hx-post=\"/event\" hx-trigger=\"load\" hx-target=\"#page\" "
      "hx-swap=\"outerHTML\" hx-vals='{\"_ev\":\"shown\"}'></div></body></html>\n";
  routes();
  for (int i = 0; i < options_.asideThreads; ++i) asideThreads_.emplace_back([this] { asideLoop(); });
}

WebServer::~WebServer() {
  stop();
  stopAside();
  // Sessions end with the server; each is closed under its own lock.
  std::map<QString, std::shared_ptr<WebSession>> left;
  {
    std::lock_guard<std::mutex> lock(sessionsMutex_);
    left.swap(sessions_);
  }
  for (auto& [id, s] : left) {
    std::lock_guard<std::recursive_mutex> l(s->mutex());
    s->closed();
  }
}

bool WebServer::loadAssets(QString& error) {
  const std::pair<const char*, std::shared_ptr<const std::string>*> files[] = {
      {"htmx.min.js", &htmx_}, {"idiomorph.min.js", &idiomorph_}, {"shop.js", &shopJs_}};
  for (const auto& [name, target] : files) {
    QFile f(options_.assetsFolder + QLatin1Char('/') + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly)) {
      error = f.fileName();
      return false;
    }
    *target = std::make_shared<const std::string>(f.readAll().toStdString());
  }
  return true;
}

bool WebServer::bind() {
  if (options_.port == 0) {
    const int p = http_->bind_to_any_port("127.0.0.1");
    if (p <= 0) return false;
    port_ = p;
  } else {
    if (!http_->bind_to_port("127.0.0.1", options_.port)) return false;
    port_ = options_.port;
  }
  widenBacklog();
  return true;
}

void WebServer::widenBacklog() {
  // The library listens with a backlog of 5; listening again on the bound
  // socket sets ours. Only the socket that listens on our port is touched.
  const int sock = boundSocket_.load();
  if (sock < 0) return;
  int listening = 0;
  socklen_t len = sizeof listening;
  sockaddr_in addr{};
  socklen_t addrLen = sizeof addr;
  if (getsockopt(sock, SOL_SOCKET, SO_ACCEPTCONN, &listening, &len) != 0 || !listening) return;
  if (getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &addrLen) != 0 || addr.sin_family != AF_INET ||
      ntohs(addr.sin_port) != port_)
    return;
  ::listen(sock, std::max(1, options_.backlog));
}

bool WebServer::listen() { return http_->listen_after_bind(); }

void WebServer::stop() {
  if (http_ && http_->is_running()) http_->stop();
}

void WebServer::setClock(std::function<Clock::time_point()> clock) { clock_ = std::move(clock); }

WebServer::Clock::time_point WebServer::now() const { return clock_ ? clock_() : Clock::now(); }

std::vector<std::shared_ptr<WebSession>> WebServer::sessions() {
  std::lock_guard<std::mutex> lock(sessionsMutex_);
  std::vector<std::shared_ptr<WebSession>> out;
  for (const QString& id : order_) {
    const auto it = sessions_.find(id);
    if (it != sessions_.end()) out.push_back(it->second);
  }
  return out;
}

std::size_t WebServer::sessionCount() {
  std::lock_guard<std::mutex> lock(sessionsMutex_);
  return sessions_.size();
}

std::shared_ptr<WebSession> WebServer::find(const QString& id) {
  if (id.isEmpty()) return nullptr;
  std::lock_guard<std::mutex> lock(sessionsMutex_);
  const auto it = sessions_.find(id);
  if (it == sessions_.end()) return nullptr;
  // A session idle past its time-out ends before it serves again.
  if (now() - it->second->lastSeen() > std::chrono::seconds(it->second->timeoutSeconds)) it->second->expire();
  return it->second;
}

std::shared_ptr<WebSession> WebServer::create() {
  sweep();
  const QString id = newSessionId();
  std::shared_ptr<WebSession> s = factory_(id);
  s->setServer(this);
  s->touch(now());
  std::shared_ptr<WebSession> evicted;
  {
    std::lock_guard<std::mutex> lock(sessionsMutex_);
    // At the limit one session gives way: never one with a cart or login;
    // of the others a page no browser posted from first, then the one idle
    // longest.
    if (sessions_.size() >= options_.maxSessions) {
      auto victim = order_.end();
      for (auto it = order_.begin(); it != order_.end(); ++it) {
        const WebSession& c = *sessions_[*it];
        if (c.keep()) continue;
        if (victim == order_.end()) {
          victim = it;
          continue;
        }
        const WebSession& v = *sessions_[*victim];
        if (std::make_pair(c.visited(), c.lastSeen()) < std::make_pair(v.visited(), v.lastSeen()))
          victim = it;
      }
      if (victim == order_.end()) return nullptr;
      evicted = sessions_[*victim];
      sessions_.erase(*victim);
      order_.erase(victim);
    }
    sessions_[id] = s;
    order_.push_back(id);
  }
  if (evicted) {
    evicted->quit();
    std::lock_guard<std::recursive_mutex> l(evicted->mutex());
    evicted->closed();
  }
  return s;
}

void WebServer::drop(const std::shared_ptr<WebSession>& s) {
  {
    std::lock_guard<std::mutex> lock(sessionsMutex_);
    const QString id = s->identifier();
    const auto it = sessions_.find(id);
    if (it == sessions_.end() || it->second != s) return;
    sessions_.erase(it);
    order_.erase(std::remove(order_.begin(), order_.end(), id), order_.end());
  }
  std::lock_guard<std::recursive_mutex> l(s->mutex());
  s->closed();
}

void WebServer::sweep() {
  const Clock::time_point t = now();
  std::vector<std::shared_ptr<WebSession>> gone;
  {
    std::lock_guard<std::mutex> lock(sessionsMutex_);
    for (const auto& [id, s] : sessions_) {
      const bool idle = t - s->lastSeen() > std::chrono::seconds(s->timeoutSeconds);
      if (idle) s->expire();
      if (s->ended()) gone.push_back(s);
    }
  }
  for (const auto& s : gone) drop(s);
}

QString WebServer::closingFragment() const {
  // The page script closes the window (where the browser lets it) once the
  // text is shown.
  return QStringLiteral(
             "<title>%1</title><div id=\"page\" class=\"web-closed\" data-close-window><p>%2</p></div>")
      .arg(escape(options_.closingText.section(QLatin1Char('\n'), 0, 0)), escapeLines(options_.closingText));
}

QString WebServer::expiredFragment() const {
  if (options_.expiredText.isEmpty()) return closingFragment();
  return QStringLiteral(
             "<title>%1</title><div id=\"page\" class=\"web-closed\"><p>%2</p>"
             "<p><a class=\"web-restart\" href=\"/\">%3</a></p></div>")
      .arg(escape(options_.expiredText.section(QLatin1Char('\n'), 0, 0)), escapeLines(options_.expiredText),
           escape(options_.restartCaption));
}

void WebServer::finishAside(const std::shared_ptr<WebSession>& s, std::vector<WebSession::Aside> aside,
                            httplib::Response res, const std::shared_ptr<DeferredAnswer>& later,
                            long long browserSequence) {
  std::deque<WebSession::Aside> left(std::make_move_iterator(aside.begin()), std::make_move_iterator(aside.end()));
  std::unique_lock<std::recursive_mutex> lock(s->mutex(), std::defer_lock);
  while (!left.empty()) {
    WebSession::Aside a = std::move(left.front());
    left.pop_front();
    WebSession::guarded(a.work);
    lock.lock();
    if (!s->ended()) {
      // Its handler may ask for more such work, which runs here as well.
      s->setAsideLeftToServer(true);
      s->finishAside(a.done);
      s->setAsideLeftToServer(false);
      for (WebSession::Aside& more : s->takeAside()) left.push_back(std::move(more));
    }
    if (!left.empty()) lock.unlock();
  }
  s->touch(now());
  answerEvent(s, lock, res, browserSequence);
  later->answer(res);
}

void WebServer::asideLoop() {
  // Slow work (a password's hash takes 100 ms of processor time and more)
  // gives way to the request threads: an answer that needs the processor
  // for a moment is not queued behind a hash. The hash still gets all the
  // time the answers leave.
  const auto self = static_cast<id_t>(::gettid());
  errno = 0;
  const int nice = ::getpriority(PRIO_PROCESS, self);
  if (errno == 0) ::setpriority(PRIO_PROCESS, self, std::min(nice + kAsideNiceness, 19));
  std::unique_lock<std::mutex> lock(asideMutex_);
  for (;;) {
    asideWake_.wait(lock, [this] { return asideStopping_ || !asideQueue_.empty(); });
    if (asideStopping_) return;
    std::function<void()> job = std::move(asideQueue_.front());
    asideQueue_.pop_front();
    ++asideBusy_;
    lock.unlock();
    job();
    job = nullptr;
    lock.lock();
    --asideBusy_;
  }
}

void WebServer::stopAside() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard<std::mutex> lock(asideMutex_);
    asideStopping_ = true;
    dropped.swap(asideQueue_);
  }
  asideWake_.notify_all();
  for (std::thread& t : asideThreads_)
    if (t.joinable()) t.join();
  asideThreads_.clear();
}

std::size_t WebServer::asideQueued() {
  std::lock_guard<std::mutex> lock(asideMutex_);
  return asideQueue_.size();
}

std::size_t WebServer::asideRunning() {
  std::lock_guard<std::mutex> lock(asideMutex_);
  return asideBusy_;
}

void WebServer::answerEvent(const std::shared_ptr<WebSession>& s, std::unique_lock<std::recursive_mutex>& lock,
                            httplib::Response& res, long long browserSequence, bool always) {
  std::string fragment;
  WebSession::Answer answer = WebSession::Answer::Page;
  std::uint64_t sequence = 0;
  const bool ended = s->ended();
  if (!ended) {
    if (s->takeIdentifierRenewal()) res.set_header("Set-Cookie", cookieHeader(renew(s)));
    answer = s->takeAnswer(fragment, browserSequence, always);
    sequence = s->pageSequence();
  }
  // What went wrong unseen goes to the browser's script console.
  const std::vector<QString> reports = s->takeConsoleReports();
  if (!reports.empty()) {
    QStringList lines(reports.begin(), reports.end());
    res.set_header("X-Console-Report", QUrl::toPercentEncoding(lines.join(QLatin1Char('\n'))).toStdString());
  }
  lock.unlock();
  if (ended) {
    drop(s);
    fragment = closingFragment().toStdString();
  } else if (answer == WebSession::Answer::Unchanged) {
    // Nothing to show anew: the browser keeps its page (and what is being
    // typed into it).
    res.status = 204;
    return;
  }
  if (!ended) res.set_header("X-Page-Sequence", std::to_string(sequence));
  if (answer == WebSession::Answer::Parts) {
    // Parts for the page the browser said it shows: the page script puts
    // them in place; htmx itself swaps nothing.
    res.set_header("X-Page-Base", std::to_string(browserSequence));
    res.set_header("HX-Reswap", "none");
  }
  setBody(res, std::move(fragment), kFragment);
}

QString WebServer::renew(const std::shared_ptr<WebSession>& s) {
  std::lock_guard<std::mutex> lock(sessionsMutex_);
  const QString old = s->identifier();
  QString id;
  do {
    id = newSessionId();
  } while (sessions_.count(id) || retired_.count(id));
  const auto it = sessions_.find(old);
  if (it != sessions_.end() && it->second == s) {
    sessions_.erase(it);
    sessions_[id] = s;
    std::replace(order_.begin(), order_.end(), old, id);
  }
  s->setIdentifier(id);
  // The old id is remembered a while, so that posts still on their way
  // with it are told apart from a forged or timed-out one; the oldest go
  // first when too many are kept.
  const Clock::time_point t = now();
  for (auto r = retiredOrder_.begin(); r != retiredOrder_.end();) {
    if (retiredOrder_.size() < kRetiredKept && t - r->first < kRetiredFor) break;
    retired_.erase(r->second);
    r = retiredOrder_.erase(r);
  }
  retired_.insert(old);
  retiredOrder_.emplace_back(t, old);
  return id;
}

bool WebServer::retired(const QString& id) {
  if (id.isEmpty()) return false;
  std::lock_guard<std::mutex> lock(sessionsMutex_);
  return retired_.count(id) > 0;
}

void WebServer::routes() {
  ConnectionServer& svr = *http_;

  // Requests that do not name this machine are refused before any route.
  svr.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
    if (loopbackHost(req.get_header_value("Host"))) return httplib::Server::HandlerResponse::Unhandled;
    res.status = 403;
    res.set_content("Forbidden", "text/plain");
    return httplib::Server::HandlerResponse::Handled;
  });

  // The page, and the events its script posts.
  svr.Get("/", [this](const httplib::Request& req, httplib::Response& res) { servePage(req, res); });
  svr.Post("/event", [this](const httplib::Request& req, httplib::Response& res) { serveEvent(req, res); });
  // What the page loads: its style sheet, scripts and pictures.
  svr.Get("/styles.css",
          [this](const httplib::Request& req, httplib::Response& res) { serveStyles(req, res); });
  auto script = [](const std::shared_ptr<const std::string>* body) {
    return [body](const httplib::Request&, httplib::Response& res) {
      res.set_header("X-Content-Type-Options", "nosniff");
      res.set_header("Cache-Control", "no-cache");
      sendUncompressed(res, *body, "text/javascript; charset=utf-8");
    };
  };
  svr.Get("/htmx.min.js", script(&htmx_));
  svr.Get("/idiomorph.min.js", script(&idiomorph_));
  svr.Get("/shop.js", script(&shopJs_));
  svr.Get(R"(/pic/(\d{1,9}))",
          [this](const httplib::Request& req, httplib::Response& res) { servePicture(req, res); });
}

void WebServer::servePage(const httplib::Request& req, httplib::Response& res) {
  secureHeaders(res);
  std::shared_ptr<WebSession> s = find(sessionIdFromCookie(req.get_header_value("Cookie")));
  if (s && s->ended()) {
    drop(s);
    s.reset();
  }
  if (!s) {
    s = create();
    if (!s) {
      res.status = 503;
      res.set_header("Retry-After", "60");
      sendUncompressed(res, QStringLiteral("<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\">"
                                     "<title>%1</title></head><body><p>%2</p></body></html>\n")
                          .arg(escape(options_.busyText.section(QLatin1Char('\n'), 0, 0)),
                               escapeLines(options_.busyText))
                          .toStdString(),
                       kHtml);
      return;
    }
    res.set_header("Set-Cookie", cookieHeader(s->identifier()));
  }
  // The fragment is rendered into the document itself; the title it
  // begins with (which the page script takes from every answer) stays in
  // the document's head, the body starts behind it.
  std::string doc = documentHead_;
  const std::size_t fragmentAt = doc.size();
  std::uint64_t sequence = 0;
  {
    std::lock_guard<std::recursive_mutex> lock(s->mutex());
    s->touch(now());
    s->takeOpenedPage(doc);
    sequence = s->pageSequence();
  }
  std::size_t bodyAt = fragmentAt;
  if (std::string_view(doc).substr(fragmentAt).starts_with("<title>")) {
    const std::size_t titleEnd = doc.find("</title>", fragmentAt);
    if (titleEnd != std::string::npos) bodyAt = titleEnd + std::string_view("</title>").size();
  }
  doc.insert(bodyAt, documentBodyStart_);
  // The page's number, for the page script (the "shown" element).
  doc += documentTail_;
  doc.replace(doc.size() - documentTail_.size() + kSequenceAt, 0, std::to_string(sequence));
  sendUncompressed(res, std::move(doc), kHtml);
}

void WebServer::serveEvent(const httplib::Request& req, httplib::Response& res) {
  // The server's own time for the answer (what a benchmark reads).
  struct Timing {
    httplib::Response& res;
    std::chrono::steady_clock::time_point from = std::chrono::steady_clock::now();
    ~Timing() {
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - from;
      char value[48];
      std::snprintf(value, sizeof value, "app;dur=%.2f", took.count());
      res.set_header("Server-Timing", value);
    }
  } timing{res};
  secureHeaders(res);
  // The answer replaces the page shown when it arrives: an answer to a
  // post from a page that another answer has replaced meanwhile still
  // finds its place (the browser script would look for the old one).
  res.set_header("HX-Retarget", "#page");
  const std::optional<EventRequest> ev = parseEvent(req.body);
  if (!ev) {
    res.status = 400;
    res.set_content("Bad Request", "text/plain");
    return;
  }
  const QString id = sessionIdFromCookie(req.get_header_value("Cookie"));
  const std::shared_ptr<WebSession> s = find(id);
  if (!s && retired(id)) {
    // A post that left with an id a login or logout has just replaced:
    // it reaches no session (an id learnt before never shows the new
    // session's page), and the browser is asked to post again, with the
    // new cookie, for the page the session shows now.
    res.set_header(kSessionMovedHeader, "1");
    res.set_header("HX-Reswap", "none");
    res.set_content("", kFragment);
    return;
  }
  if (!s || s->ended()) {
    // The shop's own quit says the shop has ended; a session that timed
    // out or gave way to others (the server no longer knows it) says so
    // and offers a fresh start.
    const bool quit = s && !s->expired();
    if (s) drop(s);
    sendUncompressed(res, (quit ? closingFragment() : expiredFragment()).toStdString(), kHtml);
    return;
  }
  std::unique_lock<std::recursive_mutex> lock(s->mutex());
  s->touch(now());
  // Slow work the event asks for is left to the aside threads when the
  // answer can be given later.
  s->setAsideLeftToServer(!asideThreads_.empty() && canDeferAnswer());
  // An event for a control the page no longer holds (or that may not
  // receive it now) left from a page older than the session's: the
  // browser gets the current page, so a press is never answered with
  // nothing and can be made again on what is shown now.
  const bool handled = s->dispatch(*ev);
  s->setAsideLeftToServer(false);
  std::vector<WebSession::Aside> aside = s->takeAside();
  if (!aside.empty()) {
    const std::shared_ptr<DeferredAnswer> later = deferAnswer();
    lock.unlock();
    auto job = [this, s, aside = std::move(aside), base = res, later, seq = ev->pageSequence]() mutable {
      finishAside(s, std::move(aside), std::move(base), later, seq);
    };
    {
      std::lock_guard<std::mutex> l(asideMutex_);
      if (!asideStopping_) {
        asideQueue_.push_back(std::move(job));
        asideWake_.notify_one();
        return;
      }
    }
    job();
    return;
  }
  answerEvent(s, lock, res, ev->pageSequence, !handled);
}

void WebServer::serveStyles(const httplib::Request& req, httplib::Response& res) {
  const BrowserPlatform p = platformOfUserAgent(QString::fromStdString(req.get_header_value("User-Agent")));
  std::shared_ptr<const std::string> css;
  {
    std::lock_guard<std::mutex> lock(cssMutex_);
    auto it = css_.find(static_cast<int>(p));
    if (it == css_.end())
      it = css_.emplace(static_cast<int>(p),
                        std::make_shared<const std::string>(
                            (baseCss() + cssBody(p) + (styleSheet_ ? styleSheet_(p) : QString())).toStdString()))
               .first;
    css = it->second;
  }
  res.set_header("X-Content-Type-Options", "nosniff");
  res.set_header("Cache-Control", "no-cache");
  sendUncompressed(res, std::move(css), "text/css; charset=utf-8");
}

void WebServer::servePicture(const httplib::Request& req, httplib::Response& res) {
  const std::shared_ptr<WebSession> s = find(sessionIdFromCookie(req.get_header_value("Cookie")));
  PicturePtr pic;
  if (s && !s->ended()) {
    std::lock_guard<std::recursive_mutex> lock(s->mutex());
    pic = s->picture(std::stoi(req.matches[1].str()));
  }
  if (!pic) {
    res.status = 404;
    return;
  }
  res.set_header("X-Content-Type-Options", "nosniff");
  res.set_header("Cache-Control", "private, max-age=3600");
  res.set_content(std::string(pic->bytes.constData(), static_cast<size_t>(pic->bytes.size())),
                  pic->mimeType.toStdString());
}

QString WebServer::baseCss() {
  return QStringLiteral(
      "html, body { margin: 0; padding: 0; height: 100%; }\n"
      ".web-page { position: absolute; left: 0; top: 0; right: 0; bottom: 0; margin: 0; overflow: auto; }\n"
      ".web-ctl { box-sizing: border-box; margin: 0; }\n"
      ".web-label { overflow: hidden; cursor: default; }\n"
      ".web-multi { white-space: pre-wrap; overflow-wrap: anywhere; overflow-y: auto; }\n"
      ".web-button, .web-segment { font: inherit; color: inherit; cursor: pointer; padding: 0 4px; }\n"
      ".web-button:disabled, .web-segment:disabled { opacity: 0.5; cursor: default; }\n"
      ".web-field { font: inherit; padding: 1px 4px; border: 1px solid rgba(182, 182, 182, 1.00); "
      "background: #fff; }\n"
      ".web-segmented { display: flex; font: inherit; }\n"
      ".web-segment { flex: 1 1 0; border: 0; border-right: 1px solid rgba(182, 182, 182, 1.00); "
      "background: transparent; font: inherit; color: inherit; white-space: nowrap; overflow: hidden; }\n"
      ".web-segment:last-child { border-right: 0; }\n"
      ".web-segment:hover { text-decoration: underline; }\n"
      ".web-html { border: 0; background: #fff; }\n"
      ".web-backdrop { position: fixed; left: 0; top: 0; right: 0; bottom: 0; background: rgba(0, 0, 0, "
      "0.25); }\n"
      ".web-dialog { box-sizing: border-box; box-shadow: 0 4px 18px rgba(0, 0, 0, 0.35); overflow: hidden; "
      "}\n"
      ".web-palette { border: 1px solid rgba(120, 120, 120, 1.00); padding-top: 22px; }\n"
      ".web-titlebar { position: absolute; left: 0; right: 0; top: 0; height: 22px; display: flex; "
      "align-items: center; justify-content: center; background: linear-gradient(#eee, #ccc); "
      "border-bottom: 1px solid #999; font-size: 9pt; }\n"
      ".web-closebox { position: absolute; left: 4px; top: 3px; width: 16px; height: 16px; padding: 0; "
      "border-radius: 8px; border: 1px solid #b44; background: #e66; color: #600; font-size: 10px; "
      "line-height: 12px; cursor: pointer; }\n"
      ".web-palette-body { position: relative; width: 100%; height: 100%; }\n"
      ".web-msg-backdrop { z-index: 5000; }\n"
      ".web-msgbox { position: fixed; top: 30%; left: 50%; transform: translateX(-50%); z-index: 5001; "
      "min-width: 280px; max-width: 480px; background: #fff; border: 1px solid #888; border-radius: 6px; "
      "box-shadow: 0 6px 24px rgba(0, 0, 0, 0.4); padding: 16px 20px 12px; }\n"
      ".web-msgtext { margin-bottom: 14px; overflow-wrap: anywhere; }\n"
      ".web-msgok { float: right; min-width: 70px; font: inherit; cursor: pointer; }\n"
      ".web-closed { padding: 40px; font-size: 14pt; }\n"
      ".web-popup { font: inherit; padding: 0 2px; }\n"
      ".web-check { display: flex; align-items: center; gap: 3px; padding: 0 3px; cursor: default; "
      "white-space: nowrap; }\n"
      ".web-check input { margin: 0; width: 12px; height: 12px; }\n"
      ".web-link { display: block; color: rgba(0, 82, 204, 1.00); text-decoration: underline; cursor: "
      "pointer; }\n"
      ".web-slot { display: contents; }\n"
      ".web-implicit-submit { position: absolute; left: -10000px; top: 0; width: 1px; height: 1px; "
      "overflow: hidden; border: 0; padding: 0; }\n");
}

}  // namespace web
