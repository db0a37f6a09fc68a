// Headless defaults and dispatch of the platform hooks.
#include "system/Platform.h"

#include "system/VexaSystem.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace Platform {

namespace {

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
  std::function<void(bool)> watch_;
};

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
  const Hooks h = snapshot();
  const Shown shown;
  if (h.message) return h.message(text);
  printHeadless(text);
}

int messageRK(const QString& text, int buttons, int icon, const QString& title) {
  const Hooks h = snapshot();
  const Shown shown;
  if (h.messageRK) return h.messageRK(text, buttons, icon, title);
  printHeadless(text);
  // Headless: the first button of the set in the alert's order answers.
  if (buttons & 1) return 1;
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

void endProgram(int exitCode) {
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
    steps.swap(shutdownSteps());
  }
  if (steps) steps();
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

}  // namespace Platform
