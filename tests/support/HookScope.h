// Installs platform hooks and a debug-log sink for the lifetime of a test
// fixture, then restores the defaults (headless hooks, no sink, level 0).
#pragma once

#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QString>
#include <QStringList>

#include <functional>

class HookScope {
 public:
  HookScope(const Platform::Hooks& hooks, std::function<void(const QString&)> logSink,
            int debugLevel = 1000) {
    Platform::install(hooks);
    VexaSystem::setLogSink(std::move(logSink));
    VexaSystem::debuglevel = debugLevel;
  }
  ~HookScope() {
    Platform::reset();
    VexaSystem::setLogSink({});
    VexaSystem::debuglevel = 0;
  }
  HookScope(const HookScope&) = delete;
  HookScope& operator=(const HookScope&) = delete;
};

// Hooks that add every message the user is shown to `messages`; a message
// box with buttons answers with the first one.
inline Platform::Hooks messagesInto(QStringList& messages) {
  Platform::Hooks h;
  h.message = [&messages](const QString& t) { messages << t; };
  h.messageRK = [&messages](const QString& t, int, int, const QString&) {
    messages << t;
    return 1;
  };
  return h;
}
