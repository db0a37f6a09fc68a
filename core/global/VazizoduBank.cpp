// Random sample IBAN and BIC texts.
#include "global/VazizoduBank.h"

#include <QRandomGenerator>

namespace Vazizodu {

namespace {

// Uniform over the closed range [low, high].
qint64 draw(qint64 low, qint64 high) { return QRandomGenerator::global()->bounded(low, high + 1); }

QChar letter() { return QChar(static_cast<char16_t>(draw('A', 'Z'))); }

}  // namespace

QString CreateIBAN() {
  QString iban = QStringLiteral("DE");
  iban += QString::number(draw(10, 99));
  iban += QLatin1Char(' ');
  iban += QString::number(draw(10000000, 99999999));
  iban += QLatin1Char(' ');
  iban += QStringLiteral("%1").arg(draw(10000000, 9999999999LL), 10, 10, QLatin1Char('0'));
  return iban;
}

QString CreateBIC() {
  QString bic;
  for (int i = 0; i < 4; ++i) bic += letter();
  bic += QStringLiteral("DE");
  for (int i = 0; i < 5; ++i) bic += letter();
  return bic;
}

}  // namespace Vazizodu
