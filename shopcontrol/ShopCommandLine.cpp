// The web-shop server's command line.
#include "ShopCommandLine.h"

namespace ShopCommandLine {

// Turns a Run into the server's argument list and a trace line, and a port into the browser
// address. Only the trace sends paths through shellForm: in an argument vector the added
// backslashes would become part of the path. The offset and the port option are written the same
// way in both.
QStringList arguments(const Run& run) {
  return {run.workingFolder, run.preferenceFile, run.databaseFile, offsetText(run.offset),
          QStringLiteral("--port=") + QString::number(run.port)};
}

QString offsetText(double offset) {
  // Seventeen significant digits read back to the same double; whole
  // seconds stay whole ("86400").
  return QString::number(offset, 'g', 17);
}

QString shellForm(const QString& path) {
  static const QString plain = QStringLiteral("_./,:@%+=-");
  QString out;
  out.reserve(path.size() + 8);
  for (const QChar c : path) {
    const bool safe = (c.unicode() < 128 && c.isLetterOrNumber()) || plain.contains(c) || c.unicode() >= 128;
    if (!safe) out += QLatin1Char('\\');
    out += c;
  }
  return out;
}

QString traceItems(const Run& run) {
  QStringList items{shellForm(run.program),        shellForm(run.workingFolder),
                    shellForm(run.preferenceFile), shellForm(run.databaseFile),
                    offsetText(run.offset),        QStringLiteral("--port=") + QString::number(run.port)};
  return items.join(QStringLiteral(", "));
}

QUrl browserUrl(int port) { return QUrl(QStringLiteral("http://127.0.0.1:") + QString::number(port)); }

}  // namespace ShopCommandLine
