// Debug log: level test and the system-log sink.
#include "system/VexaSystem.h"

#include <mutex>
#include <syslog.h>

namespace VexaSystem {

// Filters trace lines by this level and hands those that pass to the installed sink, or to syslog
// when none is set.
std::int64_t debuglevel = 0;

namespace {

std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}

LogSink& currentSink() {
  static LogSink sink;
  return sink;
}

void writeToSyslog(const QString& text) {
  static std::once_flag opened;
  std::call_once(opened, [] { openlog("Ventorix", LOG_PID, LOG_USER); });
  const QByteArray utf8 = text.toUtf8();
  // The text goes in as an argument, so that a percent sign in it is not read as a format.
  syslog(LOG_DEBUG, "%s", utf8.constData());
}

void write(const QString& text) {
  // The lock is held while the sink runs, so a sink must not call DebugLog() or setLogSink()
  // itself.
  std::lock_guard<std::mutex> lock(sinkMutex());
  if (currentSink()) {
    currentSink()(text);
  } else {
    writeToSyslog(text);
  }
}

}  // namespace

void DebugLog(std::int64_t level, const QString& text) {
  if (debuglevel >= level) write(text);
}

void DebugLog(const QString& text) {
  if (debuglevel > 0) write(text);
}

void setLogSink(LogSink sink) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  currentSink() = std::move(sink);
}

}  // namespace VexaSystem
