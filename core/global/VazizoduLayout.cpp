// Line breaking, address blocks and list set-up.
#include "global/VazizoduLayout.h"

#include <stdexcept>

namespace Vazizodu {

namespace {

using Chars = std::u32string;

Chars toChars(const QString& s) {
  const QList<uint> ucs4 = s.toUcs4();
  return Chars(ucs4.begin(), ucs4.end());
}

QString toText(const Chars& c) { return QString::fromUcs4(c.data(), static_cast<qsizetype>(c.size())); }

bool isSpace(char32_t c) { return c < 0x10000 && QChar(static_cast<char16_t>(c)).isSpace(); }

Chars trimStart(const Chars& c) {
  std::size_t i = 0;
  while (i < c.size() && isSpace(c[i])) ++i;
  return c.substr(i);
}

}  // namespace

QStringList SplitLinesToMaxChars(const QString& text, int maxChars) {
  const std::size_t max = maxChars < 1 ? 1u : static_cast<std::size_t>(maxChars);
  QString normalised = text;
  normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));

  QStringList result;
  for (const QString& inputLine : normalised.split(QLatin1Char('\n'))) {
    Chars rest = toChars(inputLine.trimmed());
    if (rest.empty()) {
      result << QString();
      continue;
    }
    while (rest.size() > max) {
      // The last blank among the first `max` characters.
      std::size_t blank = Chars::npos;
      for (std::size_t i = max; i-- > 0;) {
        if (rest[i] == U' ') {
          blank = i;
          break;
        }
      }
      if (blank != Chars::npos) {
        result << toText(rest.substr(0, blank));
        rest = trimStart(rest.substr(blank + 1));
      } else {
        result << toText(rest.substr(0, max)) + QLatin1Char('-');
        rest = trimStart(rest.substr(max));
      }
    }
    result << toText(rest);
  }
  return result;
}

QStringList makeAddress(const QString& name, const QString& salutation, const QString& middle,
                        const QString& contact, const QString& addressAddition, bool corporateClient,
                        const QString& street, const QString& postcode, const QString& city) {
  QString title = salutation;
  if (title.compare(QLatin1String("Herr"), Qt::CaseInsensitive) == 0) title += QLatin1Char('n');
  const auto personLine = [&title, &middle](const QString& last) {
    const QString inner = (middle + QLatin1Char(' ') + last).trimmed();
    return (title + QLatin1Char(' ') + inner).trimmed();
  };

  QStringList lines;
  if (corporateClient) {
    lines << name;
    if (!contact.isEmpty()) lines << personLine(contact);
    if (!addressAddition.isEmpty()) lines << addressAddition;
  } else {
    lines << personLine(name);
  }
  lines << street;
  lines << postcode + QLatin1Char(' ') + city;
  return lines;
}

ListStyleSpec ListStyleOf(const FieldTable& table, int fieldCount) {
  if (fieldCount < 0 || fieldCount > table.fieldColumns())
    throw std::out_of_range("ListStyleOf: field count " + std::to_string(fieldCount) + " outside the table");
  ListStyleSpec spec;
  spec.columnCount = fieldCount;
  for (int i = 0; i < fieldCount; ++i) {
    spec.columnWidths += table.width(i) + QLatin1Char(',');
    ListColumnStyle column;
    column.heading = table.header(i);
    column.decimalAligned = table.typeCode(i).compare(QLatin1String("D"), Qt::CaseInsensitive) == 0;
    column.alignmentOffset = column.decimalAligned ? -20 : 10;
    spec.columns.push_back(column);
  }
  return spec;
}

}  // namespace Vazizodu
