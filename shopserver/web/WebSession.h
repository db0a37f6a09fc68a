// One browser's session: its page, its simple message box, deferred calls,
// the pictures it may fetch, its title, pixel ratio and idle time-out.
//
// Threads: the server runs requests on a pool; every request of a session
// holds the session's lock while it works on the session, so a session's
// tree is only ever touched by one thread. Ending a session (quit) only
// sets a flag, so any thread may end any session without taking its lock.
#pragma once

#include "Control.h"
#include "EventRequest.h"
#include "Picture.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>
#include <utility>

namespace web {

class WebServer;

class WebSession {
 public:
  using Clock = std::chrono::steady_clock;

  explicit WebSession(QString id);
  virtual ~WebSession();
  WebSession(const WebSession&) = delete;
  WebSession& operator=(const WebSession&) = delete;

  // The session's id (its cookie's value). It changes when the session asks
  // for a new one (renewIdentifier), so it is returned as a copy. Safe from
  // any thread.
  QString identifier() const;
  // Asks for a new id at the end of the request being handled: the server
  // moves the session (with everything it holds) to a fresh random id, sends
  // the browser its new cookie and forgets the old id, which then reaches no
  // session. A login and a logout ask for one, so an id someone learnt
  // before never reaches a logged-in customer. Call with the session's lock
  // held.
  void renewIdentifier() { renewIdentifier_ = true; }
  // True (once) when renewIdentifier() was asked since the last call.
  bool takeIdentifierRenewal() { return std::exchange(renewIdentifier_, false); }
  // Sets the id (the server, while it moves the session).
  void setIdentifier(const QString& id);
  std::recursive_mutex& mutex() { return mutex_; }
  WebServer* server() const { return server_; }
  void setServer(WebServer* s) { server_ = s; }

  // The page every request of the session shows; made on the first call.
  virtual Page* defaultPage() = 0;

  // The session's simple message box: the text in a box of its own over the
  // page with one "OK" button. Messages queue in order.
  void messageBox(const QString& text);
  const std::deque<QString>& pendingMessages() const { return messages_; }

  // Reports of exceptions nothing else caught while the session handled a
  // request, for the browser's script console (the answer's header carries
  // them; the last few are kept).
  void reportToConsole(const QString& text);
  std::vector<QString> takeConsoleReports() { return std::exchange(consoleReports_, {}); }

  // Runs `call` once, `delayMs` after the page holding it reached the
  // browser (the browser posts it back). False when the session already
  // holds as many pending calls as it keeps (the call is dropped).
  bool callLater(int delayMs, std::function<void()> call);

  // The URL under which the browser fetches the picture in this session.
  QString pictureUrl(const PicturePtr& picture);
  // The picture's number in that URL ("/pic/<n>"), registering it; 0 for
  // no picture.
  int pictureNumber(const PicturePtr& picture);
  // The picture registered under the number, or null.
  PicturePtr picture(int number) const;

  // Title of the browser window (empty: the page's title).
  QString title;
  // The browser's device pixel ratio as last reported.
  double scaleFactor = 1.0;
  // Seconds without a request after which the session ends.
  int timeoutSeconds = 2 * 60 * 60;

  // Ends the session: its next request shows the closing text; afterwards
  // the server drops it. Safe from any thread.
  void quit();
  bool ended() const { return ended_.load(); }
  // Called once when the server drops the session (under its lock).
  virtual void closed() {}
  // Ends a session that stayed idle past its time-out; timedOut() runs once,
  // on the first call. Safe from any thread.
  void expire();
  // Called once when the session has timed out (no lock held).
  virtual void timedOut() {}

  // True once the session has timed out (not ended by quit()).
  bool expired() const { return expired_.load(); }

  // True while the session holds what its customer would lose (a cart, a
  // login): the server never gives it away to make room for new sessions.
  // Asked with the session's lock held, after every event; the default
  // holds nothing.
  virtual bool holdsState() const { return false; }
  // holdsState() as found after the last event. Safe from any thread.
  bool keep() const { return keep_.load(); }
  // True once a browser posted an event to the session: its page really
  // arrived in a browser (a plain GET without script posts nothing).
  bool visited() const { return visited_.load(); }

  Clock::time_point lastSeen() const { return lastSeen_.load(); }
  void touch(Clock::time_point now) { lastSeen_.store(now); }

  // Applies an event post (fields, size, pixel ratio, the change handling
  // of the fields it changed, the event). Call with the session's lock held.
  // Returns false when the event named no control that may receive it.
  bool dispatch(const EventRequest& request);
  // Appends the page fragment (the form "#page" with everything in it),
  // UTF-8.
  void renderFragment(std::string& out);
  // The page fragment for an answer: renders it, or, while nothing the
  // page shows changed since the last rendering, takes that rendering's
  // bytes (appended to `out` only when `always` or when the page differs
  // from the one last sent: an unchanged page need not be sent after an
  // event). Takes the page as the one sent, numbering it anew when it
  // differs. True when it differs from the page last sent.
  bool takeFragment(std::string& out, bool always);
  // The whole page for a page request (a new document in the browser),
  // under a new number.
  void takePage(std::string& out);
  // The whole page for a new document (also a reload): the page's opening
  // events (its shown handlers) run first, so the document already shows
  // what they set, also to a browser that runs no script; the "shown" post
  // of that document's script does not run them again. Call with the
  // session's lock held.
  void takeOpenedPage(std::string& out);
  // What the answer to an event carries.
  enum class Answer {
    Unchanged,  // nothing: the browser keeps its page (204)
    Page,       // the whole page fragment
    Parts,      // only the controls whose rendering changed, each as its
                // element with its id (a dialog in an element of its own,
                // "web-slot:<id>"; message boxes and deferred calls in
                // "web-session"), to put in place of the elements of those
                // ids in the page the browser shows
  };
  // The answer to an event, appended to `out`. `browserSequence` is the
  // number of the page the browser shows (as it says; negative: it did not
  // say). Parts go only to a browser that shows the page last sent, and
  // only while they are few and the page kept its shape; else the whole
  // page (also unchanged: the browser's page is not the one last sent).
  // Without a number, the whole page when it changed. With `whole`, the
  // whole page, changed or not. Every answer but Unchanged gets a new
  // number (pageSequence()).
  Answer takeAnswer(std::string& out, long long browserSequence, bool whole = false);
  // The number of the page last sent: it grows with every page or parts
  // sent, so the browser can tell an answer that arrives after a newer one
  // (they travel on different connections) and keep the newer page; parts
  // are sent for the page of the number before.
  std::uint64_t pageSequence() const { return pageSequence_; }
  // Called by the page while rendering: message boxes and deferred calls,
  // in an element of their own.
  void renderSessionParts(std::string& out);
  // Adds what renderSessionParts() depends on.
  void addRenderState(RenderState& state) const;
  // Times the pictures were forgotten: their numbers start afresh, so the
  // whole page is rendered anew.
  int pictureRounds() const { return pictureRounds_; }
  // The state of what renderSessionParts() shows, as the page's walk found
  // it (the page tells it).
  void noteSessionState(std::uint64_t state) { sessionState_ = state; }

  // Slow work for the event being handled (a password hash, the store it
  // waits for): `work` runs without the session's lock on the server's
  // threads for such work, then `done` with the lock held, as the event's
  // handler would have run it. The browser's answer to the event waits for
  // both, but no thread that serves requests waits with it. `work` must
  // not touch the session's page; `done` finds its controls anew (they may
  // be gone meanwhile). Where the server cannot answer later (outside a
  // request, or without threads for such work) both run at once.
  void aside(std::function<void()> work, std::function<void()> done);
  struct Aside {
    std::function<void()> work, done;
  };
  // The aside work asked for since the last call (the server).
  std::vector<Aside> takeAside() { return std::exchange(aside_, {}); }
  // Whether aside() leaves its work to the server (set by the server while
  // it dispatches an event whose answer it can give later).
  void setAsideLeftToServer(bool on) { asideLeftToServer_ = on; }
  // Runs an aside work's `done` as an event handler runs (lock held): its
  // exceptions go to the handler, the page disposes of closed dialogs, and
  // the session learns whether it now holds state.
  void finishAside(const std::function<void()>& done);
  // Runs `f`, passing an exception that leaves it to the handler set with
  // setUnhandledExceptionHandler.
  static void guarded(const std::function<void()>& f);

  // The bytes all sessions together keep of their last renderings at most
  // (beyond it a page is rendered for every answer).
  static void setRenderingsLimit(std::size_t bytes);
  static std::size_t renderingsHeld();
  // Whether a rendering taken again is compared with a fresh one, ending
  // the program when they differ (on in debug builds, where the tests run).
  static void setRenderingCheck(bool on);
  // Without that check, every `every`-th answer of a session (and the one
  // after it) is compared all the same (0: none): a difference is logged
  // and answered with the whole page rendered anew. The differences found
  // so far.
  static void setRenderingSample(int every);
  static std::uint64_t renderingDifferences();

  // The session whose request the calling thread works on, or null.
  static WebSession* current();

  // Called with every exception that leaves an event handler; the session
  // goes on. The default does nothing.
  static void setUnhandledExceptionHandler(std::function<void(const std::exception*)> handler);

 private:
  friend class CurrentSession;
  mutable std::mutex idMutex_;
  QString id_;
  bool renewIdentifier_ = false;
  std::vector<Aside> aside_;
  bool asideLeftToServer_ = false;
  std::recursive_mutex mutex_;
  WebServer* server_ = nullptr;
  std::deque<QString> messages_;
  std::vector<QString> consoleReports_;
  // Message boxes asked for so far (also those beyond the queue's limit).
  std::uint64_t messagesQueued_ = 0;
  struct Later {
    int delay;
    std::function<void()> call;
  };
  std::map<int, Later> later_;
  int nextLater_ = 1;
  std::map<const Picture*, std::pair<int, PicturePtr>> pictures_;
  std::map<int, PicturePtr> pictureByNumber_;
  int nextPicture_ = 1;
  // Times the pictures were forgotten (their numbers start afresh).
  int pictureRounds_ = 0;
  // The last rendering and the page's state it was made from.
  std::string rendering_;
  std::uint64_t renderingState_ = 0;
  bool renderingKept_ = false;
  void keepRendering(std::uint64_t state, std::string_view bytes);
  void dropRendering();
  std::uint64_t pageSequence_ = 0;
  // The numbers of the documents sent whose opening events ran already and
  // whose "shown" post has not come yet (the last few).
  std::deque<std::uint64_t> opened_;
  // Whether the controls' sent states describe the page last sent.
  bool sentKnown_ = false;
  std::uint64_t sessionState_ = 0, sessionSent_ = 0;
  // Takes the page's present state as the one sent.
  void markPageSent(Page* page);
  // The page as the browser holds it after what was sent, and where its
  // controls stand in it: kept while renderings are checked, so that parts
  // put in place are compared with a whole rendering.
  std::string assembled_;
  RenderPositions assembledAt_;
  bool assembledKnown_ = false;
  // Renders the whole page for that comparison.
  void renderForCheck(std::string& out, RenderPositions& at);
  // Whether this answer is compared with a whole rendering (always with
  // the check, else as sampled); counts the answers.
  bool checkThisAnswer();
  std::uint64_t answersTaken_ = 0;
  // The size of the last fragment: the next one reserves it at once.
  std::size_t fragmentSize_ = 32 * 1024;
  std::atomic<bool> ended_{false};
  std::atomic<bool> expired_{false};
  std::atomic<bool> keep_{false};
  std::atomic<bool> visited_{false};
  std::atomic<Clock::time_point> lastSeen_{Clock::time_point()};
};

// Marks the calling thread as working for a session while it lives.
class CurrentSession {
 public:
  explicit CurrentSession(WebSession* s);
  ~CurrentSession();
  CurrentSession(const CurrentSession&) = delete;
  CurrentSession& operator=(const CurrentSession&) = delete;

 private:
  WebSession* previous_;
};

}  // namespace web
