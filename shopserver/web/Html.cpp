// Escaping of page texts.
#include "Html.h"

namespace web {

QString escape(const QString& text) {
  QString out;
  out.reserve(text.size() + text.size() / 8);
  for (const QChar c : text) {
    switch (c.unicode()) {
      case '&':
        out += QLatin1String("&amp;");
        break;
      case '<':
        out += QLatin1String("&lt;");
        break;
      case '>':
        out += QLatin1String("&gt;");
        break;
      case '"':
        out += QLatin1String("&quot;");
        break;
      case '\'':
        out += QLatin1String("&#39;");
        break;
      case 0:
        out += QChar(0xFFFD);
        break;
      default:
        out += c;
    }
  }
  return out;
}

QString escapeLines(const QString& text) {
  QString t = text;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return escape(t).replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

}  // namespace web
