// Browser sessions: event routing, message boxes, deferred calls, pictures.
#include "WebSession.h"

#include "Html.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace web {
namespace {

thread_local WebSession* tCurrent = nullptr;

std::function<void(const std::exception*)>& unhandled() {
  static std::function<void(const std::exception*)> h;
  return h;
}

constexpr int kMaxPictures = 2048;
constexpr int kMaxMessages = 32;
constexpr int kMaxLater = 64;

// The bytes of last renderings all sessions keep together, and their limit.
std::atomic<std::size_t> gRenderingsHeld{0};
std::atomic<std::size_t> gRenderingsLimit{64u << 20};
#ifdef NDEBUG
std::atomic<bool> gCheckRenderings{false};
#else
std::atomic<bool> gCheckRenderings{true};
#endif
// Without that check, every n-th answer of a session (and the one after
// it, whose parts are compared with the page the first left) is compared
// all the same; a difference is logged and answered with the whole page.
std::atomic<int> gSampleEvery{50};
std::atomic<std::uint64_t> gDifferences{0};

// Logs a page whose answer differed from its whole rendering.
void logDifference(const char* what, const QString& page) {
  gDifferences.fetch_add(1);
  std::fprintf(stderr, "ShopServer: %s (page %s); answered with the whole page\n", what, qPrintable(page));
}

// Finds the shown sheet or modal dialog in front, also among those that
// visible containers hold. `key` is the stacking path from the page (a
// dialog lies in front of every control of its holder).
void findBlocking(const Control& holder, std::vector<int>& key, const Dialog*& best,
                  std::vector<int>& bestKey) {
  for (const auto& c : holder.children()) {
    if (!c->visible) continue;
    const Dialog* d = c->asDialog();
    // A control that is no dialog and holds none (most of a page) is passed
    // by at once: this walk runs for every event.
    if (!d && c->children().empty()) continue;
    if (d && !d->shownNow()) continue;
    key.push_back(d ? 1000 + c->z : c->z);
    if (d && d->kind != Dialog::Kind::Palette && (!best || key >= bestKey)) {
      best = d;
      bestKey = key;
    }
    findBlocking(*c, key, best, bestKey);
    key.pop_back();
  }
}

// The dialog (sheet or modal) that blocks the page, or null: the shown one
// in front.
const Dialog* blockingDialog(const Control& root) {
  const Dialog* best = nullptr;
  std::vector<int> key, bestKey;
  findBlocking(root, key, best, bestKey);
  return best;
}

bool inside(const Control* c, const Control* holder) {
  for (; c; c = c->parent())
    if (c == holder) return true;
  return false;
}

}  // namespace

WebSession::WebSession(QString id) : id_(std::move(id)) { lastSeen_.store(Clock::now()); }
WebSession::~WebSession() { dropRendering(); }

QString WebSession::identifier() const {
  std::lock_guard<std::mutex> lock(idMutex_);
  return id_;
}

void WebSession::setIdentifier(const QString& id) {
  std::lock_guard<std::mutex> lock(idMutex_);
  id_ = id;
}

void WebSession::setRenderingsLimit(std::size_t bytes) { gRenderingsLimit.store(bytes); }
std::size_t WebSession::renderingsHeld() { return gRenderingsHeld.load(); }
void WebSession::setRenderingCheck(bool on) { gCheckRenderings.store(on); }
void WebSession::setRenderingSample(int every) { gSampleEvery.store(every); }
std::uint64_t WebSession::renderingDifferences() { return gDifferences.load(); }

bool WebSession::checkThisAnswer() {
  if (gCheckRenderings.load()) return true;
  const int every = gSampleEvery.load();
  if (every <= 0) return false;
  const std::uint64_t n = ++answersTaken_;
  const auto e = static_cast<std::uint64_t>(every);
  return n % e == 0 || (assembledKnown_ && n % e == 1 % e);
}

WebSession* WebSession::current() { return tCurrent; }

void WebSession::setUnhandledExceptionHandler(std::function<void(const std::exception*)> handler) {
  unhandled() = std::move(handler);
}

CurrentSession::CurrentSession(WebSession* s) : previous_(tCurrent) { tCurrent = s; }
CurrentSession::~CurrentSession() { tCurrent = previous_; }

void WebSession::messageBox(const QString& text) {
  ++messagesQueued_;
  if (static_cast<int>(messages_.size()) < kMaxMessages) messages_.push_back(text);
}

bool WebSession::callLater(int delayMs, std::function<void()> call) {
  if (static_cast<int>(later_.size()) >= kMaxLater) return false;
  later_[nextLater_++] = Later{std::max(delayMs, 1), std::move(call)};
  return true;
}

QString WebSession::pictureUrl(const PicturePtr& picture) {
  const int n = pictureNumber(picture);
  return n > 0 ? QStringLiteral("/pic/%1").arg(n) : QString();
}

int WebSession::pictureNumber(const PicturePtr& picture) {
  if (!picture) return 0;
  auto it = pictures_.find(picture.get());
  if (it == pictures_.end()) {
    if (static_cast<int>(pictures_.size()) >= kMaxPictures) {
      pictures_.clear();
      pictureByNumber_.clear();
      ++pictureRounds_;
    }
    const int n = nextPicture_++;
    it = pictures_.emplace(picture.get(), std::make_pair(n, picture)).first;
    pictureByNumber_[n] = picture;
  }
  return it->second.first;
}

PicturePtr WebSession::picture(int number) const {
  const auto it = pictureByNumber_.find(number);
  return it == pictureByNumber_.end() ? nullptr : it->second;
}

void WebSession::quit() { ended_.store(true); }

void WebSession::expire() {
  quit();
  if (!expired_.exchange(true)) timedOut();
}

void WebSession::guarded(const std::function<void()>& f) {
  QString what;
  try {
    f();
    return;
  } catch (const std::exception& e) {
    if (unhandled()) unhandled()(&e);
    what = QString::fromUtf8(e.what());
  } catch (...) {
    if (unhandled()) unhandled()(nullptr);
    what = QStringLiteral("unbekannter Fehler");
  }
  // The browser of the session that was being served learns of it too.
  if (WebSession* s = current())
    s->reportToConsole(QStringLiteral("ShopServer: nicht abgefangene Ausnahme: ") + what);
}

void WebSession::reportToConsole(const QString& text) {
  constexpr std::size_t kKept = 8;
  if (consoleReports_.size() >= kKept) consoleReports_.erase(consoleReports_.begin());
  consoleReports_.push_back(text);
}

void WebSession::aside(std::function<void()> work, std::function<void()> done) {
  if (asideLeftToServer_) {
    aside_.push_back(Aside{std::move(work), std::move(done)});
    return;
  }
  work();
  done();
}

void WebSession::finishAside(const std::function<void()>& done) {
  struct Remember {
    WebSession* s;
    ~Remember() { s->keep_.store(s->holdsState()); }
  } remember{this};
  Page* page = defaultPage();
  struct Collect {
    Page* p;
    ~Collect() { p->collect(); }
  } collect{page};
  CurrentSession scope(this);
  guarded(done);
}

bool WebSession::dispatch(const EventRequest& r) {
  visited_.store(true);
  // Whatever the event did, the server learns afterwards whether the
  // session now holds a cart or a login.
  struct Remember {
    WebSession* s;
    ~Remember() { s->keep_.store(s->holdsState()); }
  } remember{this};
  Page* page = defaultPage();
  struct Collect {
    Page* p;
    ~Collect() { p->collect(); }
  } collect{page};
  CurrentSession scope(this);
  if (r.pixelRatio > 0) scaleFactor = r.pixelRatio;

  // The fields' values first, so handlers read what the customer typed.
  // What a field holds once the customer typed into it is what the browser
  // shows: a handler that puts another value back (a refused quantity, even
  // the one the page showed before) must send the field again.
  std::vector<std::pair<QString, std::uint64_t>> typed;
  const auto ownState = [](const Control& c) {
    RenderState st;
    c.addRenderState(st);
    return st.value();
  };
  for (const auto& [id, value] : r.fields) {
    Control* c = page->findById(id);
    if (!c || !c->reachable()) continue;
    if (!c->children().empty()) {
      c->setFieldValue(value);
      continue;
    }
    const std::uint64_t before = ownState(*c);
    c->setFieldValue(value);
    const std::uint64_t after = ownState(*c);
    if (after != before) typed.emplace_back(id, after);
  }
  struct PutBack {
    Page* page;
    const std::vector<std::pair<QString, std::uint64_t>>& typed;
    std::uint64_t (*state)(const Control&);
    ~PutBack() {
      for (const auto& [id, held] : typed) {
        Control* c = page->findById(id);
        if (c && state(*c) != held) c->valuePutBack();
      }
    }
  } putBack{page, typed, +ownState};

  if (r.scrollbarWidth >= 0) page->scrollbarWidth = r.scrollbarWidth;
  if (r.windowWidth > 0 && r.windowHeight > 0)
    guarded([&] {
      page->resized(std::max(r.windowWidth, page->minimumWidth),
                    std::max(r.windowHeight, page->minimumHeight));
    });

  // A changed field's change handling runs before the post's own event, as
  // it would have when the field reported the change itself: the post may
  // have gone out while the field's delayed report was still waiting, and
  // the page it brings back cancels that report. Each field is looked up
  // anew, as a handler may rebuild part of the page.
  const std::uint64_t messagesBefore = messagesQueued_;
  for (const auto& [id, value] : r.fields) {
    Control* c = page->findById(id);
    if (c && c->reachable()) guarded([c] { c->takePostedChange(); });
  }
  // A change refused with a message stops the press that carried it: the
  // customer pressed for what was typed, and reads the message first.
  const bool refused = messagesQueued_ != messagesBefore;

  // Session-level targets: the message box and deferred calls.
  if (r.control == QLatin1String("_msg")) {
    if (r.event == QLatin1String("ok") && !messages_.empty()) messages_.pop_front();
    return true;
  }
  if (r.control == QLatin1String("_later")) {
    const auto it = later_.find(r.argument);
    if (it == later_.end()) return false;
    const std::function<void()> call = std::move(it->second.call);
    later_.erase(it);
    guarded(call);
    return true;
  }
  if (r.control.isEmpty()) {
    if (r.event == QLatin1String("shown")) {
      // A document whose opening events ran before it was sent.
      const auto opened = std::find(opened_.begin(), opened_.end(), static_cast<std::uint64_t>(r.pageSequence));
      if (r.pageSequence >= 0 && opened != opened_.end()) {
        opened_.erase(opened);
        return true;
      }
      guarded([&] { page->shown(); });
      return true;
    }
    if (r.event == QLatin1String("submit")) {
      // Enter in a field presses the default button of the blocking dialog.
      const Dialog* d = blockingDialog(*page);
      if (!d || refused) return true;
      for (const auto& c : d->children()) {
        auto* b = dynamic_cast<Button*>(c.get());
        if (b && b->isDefault && b->reachable()) {
          guarded([&] { b->event(QStringLiteral("action"), -1); });
          break;
        }
      }
      return true;
    }
    return r.event == QLatin1String("resized");
  }

  Control* target = page->findById(r.control);
  if (!target || !target->reachable()) return false;
  // While a sheet or modal dialog is shown, only it (and timers) answer.
  const Dialog* blocking = blockingDialog(*page);
  if (blocking && !inside(target, blocking) && !dynamic_cast<Timer*>(target) &&
      !(dynamic_cast<Dialog*>(target) && static_cast<Dialog*>(target)->kind == Dialog::Kind::Palette))
    return false;
  if (refused && !dynamic_cast<Timer*>(target)) return true;
  guarded([&] { target->event(r.event, r.argument); });
  return true;
}

void WebSession::renderFragment(std::string& out) {
  Page* page = defaultPage();
  CurrentSession scope(this);
  const std::size_t at = out.size();
  out.reserve(at + fragmentSize_ + fragmentSize_ / 8);
  page->render(out);
  fragmentSize_ = out.size() - at;
}

void WebSession::renderForCheck(std::string& out, RenderPositions& at) {
  out.clear();
  at = RenderPositions();
  // A rendering only for comparison leaves the size the answers measure
  // parts against as it was: debug and release builds decide alike.
  const std::size_t size = fragmentSize_;
  Control::recordPositions(&at);
  Control::setRenderingForCheck(true);
  renderFragment(out);
  Control::setRenderingForCheck(false);
  Control::recordPositions(nullptr);
  fragmentSize_ = size;
}

void WebSession::markPageSent(Page* page) {
  page->markSent(true);
  page->markDialogsSent();
  sessionSent_ = sessionState_;
  sentKnown_ = true;
}

bool WebSession::takeFragment(std::string& out, bool always) {
  Page* page = defaultPage();
  CurrentSession scope(this);
  page->updateState();
  const std::uint64_t state = page->partState().state;
  const bool changed = !sentKnown_ || state != page->partState().sentState;
  const bool strict = gCheckRenderings.load();
  const bool check = checkThisAnswer();
  if (renderingKept_ && state == renderingState_) {
    assembledKnown_ = check;
    bool stale = false;
    if (check) {
      // The state walk must see every change rendering would show: a
      // missed one would leave the customer an old page.
      renderForCheck(assembled_, assembledAt_);
      if (assembled_ != rendering_) {
        if (strict) {
          std::fprintf(stderr, "ShopServer: page state unchanged but its rendering changed (page %s)\n",
                       qPrintable(page->name()));
          std::abort();
        }
        logDifference("page state unchanged but its rendering changed", page->name());
        stale = true;
      }
    }
    if (stale) {
      // The fresh rendering goes, and is the one kept (its requests, such
      // as a focus, are fulfilled by rendering it for real).
      dropRendering();
      const std::size_t at = out.size();
      renderFragment(out);
      keepRendering(state, std::string_view(out).substr(at));
      if (!always && !changed) out.resize(at);
      assembledKnown_ = false;
    } else if (always || changed) {
      out += rendering_;
    }
  } else {
    const std::size_t at = out.size();
    if (check) {
      RenderPositions positions;
      positions.base = at;
      Control::recordPositions(&positions);
      renderFragment(out);
      Control::recordPositions(nullptr);
      positions.base = 0;
      assembledAt_ = std::move(positions);
      assembled_.assign(out, at);
    } else {
      renderFragment(out);
    }
    assembledKnown_ = check;
    keepRendering(state, std::string_view(out).substr(at));
  }
  markPageSent(page);
  if (changed) ++pageSequence_;
  return changed;
}

void WebSession::takePage(std::string& out) {
  if (!takeFragment(out, true)) ++pageSequence_;
}

void WebSession::takeOpenedPage(std::string& out) {
  // The opening events run as an event handler runs.
  finishAside([this] { defaultPage()->shown(); });
  takePage(out);
  // A few documents may be opening at once (tabs, reloads in a row); one
  // whose script never posts is forgotten after a while.
  constexpr std::size_t kOpenedKept = 8;
  opened_.push_back(pageSequence_);
  if (opened_.size() > kOpenedKept) opened_.pop_front();
}

namespace {

// The controls under `c` whose state differs from what was sent: each
// whole where its shape changed (or it renders no children of its own),
// else those of its children that changed. `through` gets the controls
// looked into. With `dialogs` only the dialogs of a holder that keeps them
// apart, else only its other children.
void collectParts(const Control& c, std::vector<const Control*>& parts, std::vector<const Control*>& through,
                  bool dialogs = false) {
  const bool apart = c.keepsDialogsApart();
  for (const auto& child : c.children()) {
    if (apart && (dynamic_cast<const Dialog*>(child.get()) != nullptr) != dialogs) continue;
    const Control::PartState& p = child->partState();
    if (p.state == p.sentState) continue;
    if (p.shape != p.sentShape || !child->childrenRendered()) {
      parts.push_back(child.get());
      continue;
    }
    through.push_back(child.get());
    collectParts(*child, parts, through);
  }
}

// True when the bytes start with an element that carries an id.
bool startsWithIdentifiedElement(std::string_view bytes) {
  if (bytes.empty() || bytes.front() != '<') return false;
  const std::size_t end = bytes.find('>');
  return end != std::string_view::npos && bytes.substr(0, end).find(" id=\"") != std::string_view::npos;
}

}  // namespace

WebSession::Answer WebSession::takeAnswer(std::string& out, long long browserSequence, bool whole) {
  if (whole) {
    if (!takeFragment(out, true)) ++pageSequence_;
    return Answer::Page;
  }
  if (browserSequence < 0) return takeFragment(out, false) ? Answer::Page : Answer::Unchanged;
  Page* page = defaultPage();
  CurrentSession scope(this);
  page->updateState();
  const Control::PartState& root = page->partState();
  const bool inStep = sentKnown_ && static_cast<std::uint64_t>(browserSequence) == pageSequence_;
  if (inStep && root.state == root.sentState) return Answer::Unchanged;
  if (inStep && root.shape == root.sentShape) {
    std::vector<const Control*> parts, through;
    collectParts(*page, parts, through);
    // The page's dialogs: all of them where one came or went.
    const Control::PartState& dialogs = page->dialogsState();
    const bool allDialogs = dialogs.shape != dialogs.sentShape;
    if (!allDialogs && dialogs.state != dialogs.sentState) collectParts(*page, parts, through, true);
    const bool sessionChanged = sessionState_ != sessionSent_;
    // The page as a whole, rendered before the parts: rendering fulfils
    // requests (a focus asked for) that this one must see as well.
    const bool strict = gCheckRenderings.load();
    const bool check = checkThisAnswer();
    std::string fresh;
    RenderPositions freshAt;
    if (check) renderForCheck(fresh, freshAt);
    const std::size_t at = out.size();
    // Where each part stands in `out`, by its serial number.
    std::vector<std::pair<std::uint64_t, std::pair<std::size_t, std::size_t>>> placed;
    auto renderParts = [&] {
      placed.clear();
      for (const Control* c : parts) {
        const std::size_t start = out.size();
        c->render(out);
        placed.push_back({c->serial(), {start, out.size()}});
      }
      if (allDialogs) {
        const std::size_t start = out.size();
        page->renderDialogs(out);
        placed.push_back({kDialogsPosition, {start, out.size()}});
      }
      if (sessionChanged) {
        const std::size_t start = out.size();
        renderSessionParts(out);
        placed.push_back({0, {start, out.size()}});
      }
    };
    // Rendered once, leaving the requests rendering fulfils in place for
    // the whole page that may go instead: beyond half the page last
    // rendered whole the whole page goes (a list rebuilt): one swap of the
    // page costs the browser less than many. The same rule in every build.
    std::vector<bool*> requests;
    Control::setRenderingForCheck(true);
    Control::noteRequestsLeft(&requests);
    renderParts();
    Control::noteRequestsLeft(nullptr);
    Control::setRenderingForCheck(false);
    const bool few = out.size() - at <= fragmentSize_ / 2;
    if (few) {
      Control::fulfilRequests(requests);
      for (const Control* c : parts) c->markSent(true);
      for (const Control* c : through) c->markSent(false);
      if (allDialogs)
        for (const auto& c : page->children())
          if (dynamic_cast<const Dialog*>(c.get())) c->markSent(true);
      page->markDialogsSent();
      page->markSent(false);
      sessionSent_ = sessionState_;
      ++pageSequence_;
      // A difference found without the strict check: the whole page goes
      // instead (rendered anew, never the last rendering kept).
      const auto differs = [&](const char* what) {
        if (strict) {
          std::fprintf(stderr, "ShopServer: %s (page %s)\n", what, qPrintable(page->name()));
          std::abort();
        }
        logDifference(what, page->name());
        out.resize(at);
        dropRendering();
        assembledKnown_ = false;
        if (!takeFragment(out, true)) ++pageSequence_;
        return Answer::Page;
      };
      if (check && assembledKnown_) {
        // The browser's page with the parts put in place is the page
        // rendered whole.
        std::vector<std::pair<std::pair<std::size_t, std::size_t>, std::pair<std::size_t, std::size_t>>> swaps;
        for (const auto& [serial, range] : placed) {
          const auto it = assembledAt_.at.find(serial);
          if (it == assembledAt_.at.end() ||
              !startsWithIdentifiedElement(std::string_view(out).substr(range.first, range.second - range.first)))
            return differs("a part sent has no place in the page");
          swaps.push_back({it->second, range});
        }
        std::sort(swaps.begin(), swaps.end());
        std::string assembled;
        std::size_t from = 0;
        for (const auto& [old, range] : swaps) {
          if (old.first < from) return differs("parts sent overlap");
          assembled.append(assembled_, from, old.first - from);
          assembled.append(out, range.first, range.second - range.first);
          from = old.second;
        }
        assembled.append(assembled_, from, std::string::npos);
        if (assembled != fresh) {
          std::size_t first = 0;
          while (first < assembled.size() && first < fresh.size() && assembled[first] == fresh[first]) ++first;
          const std::size_t shownFrom = first > 300 ? first - 300 : 0;
          std::fprintf(stderr,
                       "ShopServer: the page with the parts sent differs from the page rendered whole (page %s) "
                       "at byte %zu:\n  put together: %s\n  whole:        %s\n",
                       qPrintable(page->name()), first, assembled.substr(shownFrom, 600).c_str(),
                       fresh.substr(shownFrom, 600).c_str());
          return differs("the page with the parts sent differs from the page rendered whole");
        }
      }
      if (check) {
        assembled_ = std::move(fresh);
        assembledAt_ = std::move(freshAt);
      }
      assembledKnown_ = check;
      return Answer::Parts;
    }
    out.resize(at);
  }
  if (!takeFragment(out, true)) ++pageSequence_;
  return Answer::Page;
}

void WebSession::keepRendering(std::uint64_t state, std::string_view bytes) {
  dropRendering();
  const std::size_t n = bytes.size();
  if (gRenderingsHeld.fetch_add(n) + n > gRenderingsLimit.load()) {
    gRenderingsHeld.fetch_sub(n);
    return;
  }
  rendering_.assign(bytes);
  renderingState_ = state;
  renderingKept_ = true;
}

void WebSession::dropRendering() {
  if (!renderingKept_) return;
  gRenderingsHeld.fetch_sub(rendering_.size());
  renderingKept_ = false;
  std::string().swap(rendering_);
}

void WebSession::addRenderState(RenderState& state) const {
  state.add(later_.size());
  for (const auto& [n, later] : later_) state.add(n, later.delay);
  state.add(messages_.size());
  if (!messages_.empty()) state.add(messages_.front());
}

void WebSession::renderSessionParts(std::string& out) {
  out += "<div id=\"web-session\" class=\"web-slot\">";
  for (const auto& [n, later] : later_) {
    out += "<div hidden class=\"web-timer\" hx-trigger=\"load delay:";
    appendInt(out, later.delay);
    out +=
        "ms\" hx-post=\"/event\" "
        "hx-vals=\"{&quot;_ctl&quot;:&quot;_later&quot;,&quot;_ev&quot;:&quot;timer&quot;,&quot;_arg&quot;:"
        "&quot;";
    appendInt(out, n);
    out += "&quot;}\"></div>";
  }
  if (!messages_.empty()) {
    out +=
        "<div class=\"web-backdrop web-msg-backdrop\"></div><div class=\"web-msgbox\" role=\"alertdialog\" "
        "aria-labelledby=\"web-msgtext\"><div class=\"web-msgtext\" id=\"web-msgtext\">";
    appendEscapedLines(out, messages_.front());
    out +=
        "</div><button type=\"button\" class=\"web-msgok\" autofocus hx-post=\"/event\" "
        "hx-vals=\"{&quot;_ctl&quot;:&quot;_msg&quot;,&quot;_ev&quot;:&quot;ok&quot;}\">OK</button></div>";
  }
  out += "</div>";
}

}  // namespace web
