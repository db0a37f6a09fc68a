// Headless defaults and dispatch of the platform hooks.
#include "system/Platform.h"

#include "system/VexaSystem.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace Platform {

namespace {

// Passes a request for a dialog, a quit or another platform service to the installed hook, or
// gives a headless answer when that hook is unset. Callers take a snapshot of the hooks under this
// one mutex, which also guards the dialog watch and the shutdown steps, and call the hook after
// the lock is released, so a hook may call back into Platform. Plain messages first pass through
// HeldMessages, a chain of holds per thread linked from the innermost outwards, and go to a box at
// once only when no hold is active.
std::mutex& hooksMutex() {
  static std::mutex m;
  return m;
}

Hooks& hooks() {
  static Hooks h;
  return h;
}

std::function<void()>& shutdownSteps() {
  static std::function<void()> steps;
  return steps;
}

std::function<void(bool)>& dialogWatch() {
  static std::function<void(bool)> watch;
  return watch;
}

Hooks snapshot() {
  std::lock_guard<std::mutex> lock(hooksMutex());
  return hooks();
}

// Tells the dialog watch of one dialog, for as long as it is shown.
class Shown {
 public:
  Shown() : watch_(current()) {
    if (watch_) watch_(true);
  }
  ~Shown() {
    if (watch_) watch_(false);
  }
  Shown(const Shown&) = delete;
  Shown& operator=(const Shown&) = delete;

 private:
  static std::function<void(bool)> current() {
    std::lock_guard<std::mutex> lock(hooksMutex());
    return dialogWatch();
  }
  // Copied once, so that true and false reach the same function even if setDialogWatch() replaces
  // the watch while the dialog is open.
  std::function<void(bool)> watch_;
};

// The innermost hold of this thread, null while none holds.
thread_local HeldMessages* innermost = nullptr;

void printHeadless(const QString& text) {
  VexaSystem::DebugLog(1, text);
  std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

}  // namespace

void install(const Hooks& h) {
  std::lock_guard<std::mutex> lock(hooksMutex());
  hooks() = h;
}

void reset() { install(Hooks{}); }

void setDialogWatch(std::function<void(bool shown)> watch) {
  std::lock_guard<std::mutex> lock(hooksMutex());
  dialogWatch() = std::move(watch);
}

void message(const QString& text) {
  // A held text returns before Shown exists, so the watch hears nothing until a box really
  // appears.
  if (HeldMessages::hold({text, false, 0, QString()})) return;
  const Hooks h = snapshot();
  const Shown shown;
  if (h.message) return h.message(text);
  printHeadless(text);
}

int messageRK(const QString& text, int buttons, int icon, const QString& title) {
  // A box with nothing to choose answers OK.
  if (buttons == 1 && HeldMessages::hold({text, true, icon, title})) return 1;
  const Hooks h = snapshot();
  const Shown shown;
  if (h.messageRK) return h.messageRK(text, buttons, icon, title);
  printHeadless(text);
  // Headless: the first button of the set in the alert's order answers.
  if (buttons & 1) return 1;
  // With buttons 6 (Yes and No) this returns 6, Yes; with 24 (Cancel and Retry) the tests go on to
  // bit 8 and return 2, Cancel.
  if (buttons & 2) return 6;
  if (buttons & 4) return 7;
  if (buttons & 8) return 2;
  if (buttons & 16) return 4;
  if (buttons & 32) return 8;
  return 0;
}

QString chooseFolder(const QString& title, const QString& prompt, const QString& actionCaption,
                     const QString& cancelCaption, const QString& initialFolder) {
  const Hooks h = snapshot();
  const Shown shown;
  if (h.chooseFolder) return h.chooseFolder(title, prompt, actionCaption, cancelCaption, initialFolder);
  return QString();
}

void quit(int exitCode) {
  const Hooks h = snapshot();
  if (h.quit) return h.quit(exitCode);
  std::exit(exitCode);
}

// Each release() makes the next outer hold the innermost and hands its texts on, so the loop ends
// with the outermost one showing a single box.
void endProgram(int exitCode) {
  // What was held is told before the end, which it may explain.
  while (innermost) innermost->release();
  const Hooks h = snapshot();
  if (h.endProgram) return h.endProgram(exitCode);
  exitProcess(exitCode);
}

void setShutdownSteps(std::function<void()> steps) {
  std::lock_guard<std::mutex> lock(hooksMutex());
  shutdownSteps() = std::move(steps);
}

void exitProcess(int exitCode) {
  std::function<void()> steps;
  {
    std::lock_guard<std::mutex> lock(hooksMutex());
    // The swap leaves the stored steps empty, so a second call finds nothing to run; running them
    // after the lock is released lets a step use the hooks without a deadlock.
    steps.swap(shutdownSteps());
  }
  if (steps) steps();
  // _Exit() runs no atexit handlers or static destructors and need not flush streams, so buffered
  // output is written here.
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(exitCode);
}

bool openUrl(const QString& urlOrPath) {
  const Hooks h = snapshot();
  if (h.openUrl) return h.openUrl(urlOrPath);
  return false;
}

void beep() {
  const Hooks h = snapshot();
  if (h.beep) h.beep();
}

QString chooseOpenFile(const QString& title, const QString& folder, const QString& filter) {
  const Hooks h = snapshot();
  const Shown shown;
  if (h.chooseOpenFile) return h.chooseOpenFile(title, folder, filter);
  return QString();
}

QString chooseSaveFile(const QString& title, const QString& folder, const QString& defaultName,
                       const QString& filter) {
  const Hooks h = snapshot();
  const Shown shown;
  if (h.chooseSaveFile) return h.chooseSaveFile(title, folder, defaultName, filter);
  return QString();
}

int messageDialog(int icon, const QString& title, const QString& message, const QString& explanation,
                  const QString& actionCaption, const QString& alternateCaption,
                  const QString& cancelCaption) {
  const Hooks h = snapshot();
  const Shown shown;
  if (h.messageDialog)
    return h.messageDialog(icon, title, message, explanation, actionCaption, alternateCaption, cancelCaption);
  printHeadless(title + QStringLiteral(": ") + message);
  return cancelCaption.isEmpty() ? ActionButton : CancelButton;
}

HeldMessages::HeldMessages() : outer_(innermost) { innermost = this; }

HeldMessages::~HeldMessages() { release(); }

bool HeldMessages::hold(const Held& held) {
  if (!innermost) return false;
  innermost->held_.append(held);
  return true;
}

bool HeldMessages::holds() const { return !held_.isEmpty(); }

QStringList HeldMessages::take() {
  QStringList texts;
  for (const Held& h : held_) texts << h.text;
  held_.clear();
  return texts;
}

void HeldMessages::release() {
  if (!holding_) return;
  // Cleared first, so that the destructor does nothing more after an explicit release() or after
  // endProgram().
  holding_ = false;
  // Out of the thread's chain of holds, wherever it is in it.
  if (innermost == this) {
    innermost = outer_;
  } else {
    // An inner hold is still active: the one that points here is linked past this object, or it
    // would keep a pointer to a destroyed hold.
    for (HeldMessages* h = innermost; h; h = h->outer_)
      if (h->outer_ == this) h->outer_ = outer_;
  }
  if (held_.isEmpty()) return;
  QList<Held> held;
  held.swap(held_);
  if (outer_) {
    outer_->held_.append(held);
    return;
  }
  // With A, B and C held, the box reads C, A, B; a single text stays unchanged.
  QStringList texts{held.last().text};
  for (qsizetype i = 0; i + 1 < held.size(); ++i) texts << held[i].text;
  const QString text = texts.join(QStringLiteral("\n\n"));
  // The box is the last alert's, with its title and icon, when one came.
  for (qsizetype i = held.size() - 1; i >= 0; --i)
    if (held[i].alert) {
      // With no inner hold active, innermost is null by now, so this call shows the box instead of
      // being held again.
      messageRK(text, 1, held[i].icon, held[i].title);
      return;
    }
  message(text);
}

}  // namespace Platform
