// Input check of the maintenance controls' cash-sales day copy.
#include "CashSalesCopy.h"

#include <QDate>

#include <cmath>

namespace CashSalesCopy {

namespace {
bool validSqlDate(const QString& text) {
  return text.size() == 10 && QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
}
}  // namespace

ParseResult parse(const QString& sourceDate, const QString& factor, const QString& targetDate) {
  ParseResult r;
  const QString s = sourceDate.trimmed();
  const QString t = targetDate.trimmed();
  QString f = factor.trimmed();
  if (!validSqlDate(s)) {
    r.message = QStringLiteral("Das Quelldatum ist ung\u00FCltig. Bitte im Format JJJJ-MM-TT eingeben.");
    return r;
  }
  if (!validSqlDate(t)) {
    r.message = QStringLiteral("Das Zieldatum ist ung\u00FCltig. Bitte im Format JJJJ-MM-TT eingeben.");
    return r;
  }
  f.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double value = f.toDouble(&ok);
  // Every number is a factor, 0 and negative ones too; a text that is no
  // number copies nothing.
  if (!ok || !std::isfinite(value)) {
    r.message = QStringLiteral("Der Faktor ist ung\u00FCltig. Bitte eine Zahl eingeben (z. B. 1.1).");
    return r;
  }
  r.ok = true;
  r.request = Request{s, t, value};
  return r;
}

}  // namespace CashSalesCopy
