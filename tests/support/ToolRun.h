// Runs a command-line tool of the test machine (poppler, qpdf, ...) on a
// written file: an argument vector, no shell.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace toolrun {

struct ToolResult {
  int exitCode = -1;  // -1: did not start, crashed or ran past a minute
  QByteArray out;
  QByteArray err;
};

inline ToolResult run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  ToolResult r;
  if (!p.waitForStarted(10000)) return r;
  p.waitForFinished(60000);
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = p.readAllStandardOutput();
  r.err = p.readAllStandardError();
  return r;
}

}  // namespace toolrun
