// Search texts in LIKE conditions.
#include "db/SqlLike.h"

namespace SqlLike {

// Prefixes LIKE's special characters with a backslash; containing() adds its own percent signs
// afterwards, unescaped, so 5% becomes %5\%%.
QString escaped(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) out += QLatin1Char('\\');
    out += c;
  }
  return out;
}

QString containing(const QString& text) { return QLatin1Char('%') + escaped(text) + QLatin1Char('%'); }

}  // namespace SqlLike
