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
  // Every text stays 20 points inside the label's right edge.
  const double right = (kStickerWidth - 20) * scaleX;

  // Sender block.
  const double x = 20 * scaleX;
  const auto senderLine = [&](const QString& text, double y) {
    g.DrawString(g.ElidedText(text, right - x), x, y, 0, false);
  };
  g.TextSize(10 * scaleY);
  senderLine(QStringLiteral("Absender"), 20 * scaleY);
  g.Bold(true);
  senderLine(preference("company.EditName1"), 30 * scaleY);
  g.Bold(false);
  senderLine(preference("company.EditAddress"), 40 * scaleY);
  senderLine(preference("company.EditZIPCode") + QLatin1Char(' ') + preference("company.EditCity"),
             50 * scaleY);

  // Recipient block in larger type.
  const double rx = 220 * scaleX;
  const BottomLimitScope limit(0);
  lin = 150 * scaleY;
  g.DrawString(QStringLiteral("Empf\u00E4nger"), rx, lin, 0, false);
  lf(20 * scaleY, g, scaleY);
  g.TextSize(15 * scaleY);
  for (const QString& line : recipient) {
    // A line too wide for the label is set in smaller type (down to 9
    // points) and, should even that not do, shortened with "…"; it keeps
    // its one line, so the address stays on one label.
    double size = 15;
    while (size > 9 && g.StringWidth(line) > right - rx) g.TextSize(--size * scaleY);
    g.DrawString(g.ElidedText(line, right - rx), rx, lineY(g, scaleY), 0, false);
    g.TextSize(15 * scaleY);
    lf(20 * scaleY, g, scaleY);
  }
}

}  // namespace CashierReport
