// The program's one tracing facility: a global level and DebugLog, which hands
// a line of text unchanged to the system log when the level allows it.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace VexaSystem {

// The level setting. 0 at start; the desktop program sets 1000 as its first
// step. Written only before worker threads exist, read on every call.
extern std::int64_t debuglevel;

// Writes `text` when debuglevel >= level (signed comparison).
void DebugLog(std::int64_t level, const QString& text);

// Writes `text` when debuglevel > 0.
void DebugLog(const QString& text);

// Where written lines go. The default sink writes one syslog entry per line
// (identifier "Ventorix"). Tests install their own sink to read what was
// written; an empty function restores the default. Thread-safe.
using LogSink = std::function<void(const QString& text)>;
void setLogSink(LogSink sink);

}  // namespace VexaSystem
