// Column rules and input check of the cash-sales day copy.
#include "CashSalesCopy.h"

#include <QDate>

#include <cmath>

namespace CashSalesCopy {

namespace {
// clang-format off
const std::vector<ColumnRule> kReceipt = {
  {"username", Rule::Copy}, {"userID", Rule::Copy}, {"cashierName", Rule::Copy}, {"cashierID", Rule::Copy},
  {"cashamount", Rule::Scale2}, {"cashyes", Rule::Copy},
  {"totalamount", Rule::Scale2}, {"changeamount", Rule::Scale2},
  {"taxamount1", Rule::Scale2}, {"tax1", Rule::Copy},
  {"taxamount2", Rule::Scale2}, {"tax2", Rule::Copy},
  {"taxamount3", Rule::Scale2}, {"tax3", Rule::Copy},
  {"taxamount4", Rule::Scale2}, {"tax4", Rule::Copy},
  {"directdebitYES", Rule::Copy}, {"directdebitamount", Rule::Scale2},
  {"electroniccashYES", Rule::Copy}, {"electroniccashamount", Rule::Scale2},
  {"customercardYES", Rule::Copy}, {"customercardamount", Rule::Scale2},
  {"itemcount", Rule::Scale0}, {"number", Rule::Copy}, {"timest", Rule::Copy},
};
const std::vector<ColumnRule> kItems = {
  {"quantity", Rule::Scale2}, {"productid", Rule::Copy}, {"number", Rule::Copy},
  {"name1", Rule::Copy}, {"name2", Rule::Copy}, {"netprice", Rule::Copy}, {"grossprice", Rule::Copy},
  {"taxamount", Rule::Scale2}, {"itemprice", Rule::Scale2},
  {"division", Rule::Copy}, {"productclass", Rule::Copy}, {"productkind", Rule::Copy},
};
// clang-format on

bool validSqlDate(const QString& text) {
  return text.size() == 10 && QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
}
}  // namespace

const std::vector<ColumnRule>& receiptColumns() { return kReceipt; }
const std::vector<ColumnRule>& itemColumns() { return kItems; }

double apply(Rule rule, double value, double factor) {
  switch (rule) {
    case Rule::Copy:
      return value;
    case Rule::Scale2:
      return roundHalfAway(value * factor, 2);
    case Rule::Scale0:
      return roundHalfAway(value * factor, 0);
  }
  return value;
}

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
  if (!ok || !std::isfinite(value) || value <= 0.0) {
    r.message = QStringLiteral(
        "Der Faktor ist ung\u00FCltig. Bitte eine Zahl gr\u00F6\u00DFer 0 eingeben (z. B. 1.1).");
    return r;
  }
  r.ok = true;
  r.request = Request{s, t, value};
  return r;
}

}  // namespace CashSalesCopy
