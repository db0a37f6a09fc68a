// The address sticker.
#include "AddressSticker.h"

#include "DocumentFrame.h"
#include "PreSave.h"
#include "UniversalGraphics.h"
#include "db/PrefDoc.h"
#include "global/Vazizodu.h"

namespace CashierReport {

namespace {

QString note(const char* control) { return NoteField(QString::fromLatin1(control)); }

QString preference(const char* key) { return PreferenceOrEmpty(QString::fromLatin1(key)); }

}  // namespace

QStringList StickerAddressLines() {
  return Vazizodu::makeAddress(
      note("EditCompanyName1"), note("EditCompanyName3"), note("EditCompanyName2"), note("EditCorporateName"),
      note("EditCorporateAddressAddition"), Vazizodu::CheckBoolean(note("CheckCorporateClient")),
      note("EditCompanyStreet"), note("EditCompanyPostcode"), note("EditCompanyCity"));
}

void PrintAdressSticker(UniversalGraphics& g, double scaleX, double scaleY) {
  const QStringList recipient = StickerAddressLines();

  // Sender block.
  const double x = 20 * scaleX;
  g.TextSize(10 * scaleY);
  g.DrawString(QStringLiteral("Absender"), x, 20 * scaleY, 0, false);
  g.Bold(true);
  g.DrawString(preference("company.EditName1"), x, 30 * scaleY, 0, false);
  g.Bold(false);
  g.DrawString(preference("company.EditAddress"), x, 40 * scaleY, 0, false);
  g.DrawString(preference("company.EditZIPCode") + QLatin1Char(' ') + preference("company.EditCity"), x,
               50 * scaleY, 0, false);

  // Recipient block in larger type.
  const double rx = 220 * scaleX;
  const BottomLimitScope limit(0);
  lin = 150 * scaleY;
  g.DrawString(QStringLiteral("Empf\u00E4nger"), rx, lin, 0, false);
  lf(20 * scaleY, g, scaleY);
  g.TextSize(15 * scaleY);
  for (const QString& line : recipient) {
    g.DrawString(line, rx, lineY(g, scaleY), 0, false);
    lf(20 * scaleY, g, scaleY);
  }
}

}  // namespace CashierReport
