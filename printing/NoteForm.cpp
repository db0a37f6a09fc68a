// The business-document form: type table, head, addresses, title and the
// introductory texts.
#include "NoteForm.h"

#include "DocumentFrame.h"
#include "PreSave.h"
#include "PrintKinds.h"
#include "UniversalGraphics.h"
#include "db/PrefDoc.h"
#include "global/Vazizodu.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <cmath>

namespace CashierReport {

namespace {

// Yields empty text for a missing control, so the form below needs no test for the buffer's
// marker.
QString note(const char* control) { return NoteField(QString::fromLatin1(control)); }

QString preference(const char* key) { return PreferenceOrEmpty(QString::fromLatin1(key)); }

QString uniformLineEnds(QString text) {
  // The pairs have to go first; replacing single returns first would turn each "\r\n" into two
  // line ends.
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
      .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// A wrapped block of `height` device units: when it would run past the
// bottom limit, it starts on a new page.
double blockY(UniversalGraphics& g, double height, double lineHeight, double scaleY) {
  // lineY may already have turned the page.
  const double y = lineY(g, scaleY);
  // Compares the y of the block's last line: at y = 680 with lines of 12 and a height of 36 it
  // stands at 704, too low for a limit of 700. A block already at the top margin stays, since a
  // new page would give it no more room. The cursor is left at the block's start, and the caller
  // moves it on.
  if (y + std::max(0.0, height - lineHeight) > limitY(g, scaleY) && y > Vazizodu::reportTopMargin * scaleY) {
    g.NextPage();
    lin = Vazizodu::reportTopMargin * scaleY;
  }
  return lin;
}

// A date text of the buffer in the long German style; a text that is no
// date stays as it is.
QString longDate(const QString& text) {
  const QDateTime d = Vazizodu::toDate(text.trimmed());
  if (!d.isValid()) return text;
  return Vazizodu::FormatDate(d.date(), Vazizodu::DateStyle::Long);
}

}  // namespace

NoteType NoteTypeOf(int type) {
  // Marks the type as known. The texts go through fromUtf8 because some contain umlauts.
  const auto row = [](const char* title, const char* label, bool priced) {
    return NoteType{QString::fromUtf8(title), QString::fromUtf8(label), priced, true};
  };
  switch (type) {
    case 1:
      return row("Angebot", "Angebotsdatum", true);
    case 2:
      return row("Auftragsbestätigung", "Datum", true);
    case 3:
      return row("Kommissionierliste", "Belegdatum", false);
    case 4:
      return row("Lieferschein", "Datum", false);
    case 5:
      return row("Rechnung", "Rechnungsdatum", true);
    case 6:
      return row("Zahlungserinnerung", "Datum", true);
    case 7:
      return row("Mahnung", "Datum", true);
    case 8:
      return row("Letzte Mahnung", "Datum", true);
    case 10:
      return row("Storno", "Storno-Datum", true);
    case 11:
      return row("Retourenschein", "Druckdatum", false);
    case 12:
      return row("Retoure", "Retorendatum", true);
    case 15:
      return row("Gutschrift", "Gutschriftdatum", true);
    case 20:
      return row("Bestellung", "Bestelldatum", true);
    case 30:
      return row("Onlinebestellung", "Bestelldatum", true);
    case 35:
      return row("Versandmitteilung", "Datum", false);
    // PrintNoteForm recognises an unlisted number by the `known` flag of this default value.
    default:
      return NoteType{};
  }
}

// "Herr" in any letter case selects "geehrter": the name "Muster" gives "Sehr geehrter Herr
// Muster,". Another word keeps "geehrte", and an empty one is left out together with its space.
QString GetAnrede(bool corporate, const QString& corporateName, const QString& name,
                  const QString& salutation) {
  QString start = QStringLiteral("Sehr geehrte");
  QString addressee;
  QString titleWord;
  if (corporate) {
    // The salutation is dropped here, so that "Herr" cannot turn the general form into "Sehr
    // geehrter Damen und Herren,".
    if (corporateName.isEmpty()) {
      addressee = QStringLiteral("Damen und Herren");
    } else {
      addressee = corporateName;
      titleWord = salutation;
    }
  } else {
    addressee = name;
    titleWord = salutation;
  }
  if (titleWord.compare(QLatin1String("Herr"), Qt::CaseInsensitive) == 0)
    start = QStringLiteral("Sehr geehrter");
  return start + QLatin1Char(' ') + (titleWord.isEmpty() ? QString() : titleWord + QLatin1Char(' ')) +
         addressee + QLatin1Char(',');
}

// Stands at a fixed place on the page, independent of lin, and does not move the cursor. It leaves
// bold off and the size at 10 x scaleY, which the address lines drawn after it rely on.
void DrawLogisticsCompany(UniversalGraphics& g, double scaleX, double scaleY) {
  const double B = Vazizodu::reportLeftMargin + 345;
  g.DrawRect(B * scaleX, 120 * scaleY, 160 * scaleX, 60 * scaleY);
  g.Bold(true);
  g.TextSize(16 * scaleY);
  g.DrawString(QString::fromUtf8(kReturnsLabel), (B + 30) * scaleX, 150 * scaleY, 0, false);
  g.Bold(false);
  g.TextSize(10 * scaleY);
  g.DrawString(QString::fromUtf8(kCarrierName), (B + 45) * scaleX, 165 * scaleY, 0, false);
}

// Works down the page with the shared cursor: `draw` puts text at the cursor and `advance` moves
// it, so texts drawn without a step between them share a line. The values come from the pre-save
// buffer, which must be filled before the call. Where the description ends, the cursor is left for
// PrintNoteBody.
void PrintNoteForm(UniversalGraphics& g, double scaleX, double scaleY) {
  const double L = Vazizodu::reportLeftMargin;
  const double T = Vazizodu::reportTopMargin;
  const double X10 = (L + 10) * scaleX;
  const double X280 = (L + 280) * scaleX;
  const double X425 = (L + 425) * scaleX;
  const double W480 = 480 * scaleX;
  // Takes points and scales them. Values already in device units, such as `gap` and measured text
  // heights, go to lf directly.
  const auto advance = [&g, scaleY](double points) { lf(points * scaleY, g, scaleY); };
  const auto draw = [&g, scaleY](const QString& text, double x) {
    g.DrawString(text, x, lineY(g, scaleY), 0, false);
  };

  // 1. Document type.
  const int type = Printing::leadingNumber(note("EditNoteTypeID"));
  const NoteType kind = NoteTypeOf(type);
  // An unknown type is reported but does not stop the print, which goes on with the default title
  // and label.
  if (!kind.known) {
    Platform::message(QStringLiteral("Fehler Unbekannter Vorgangstyp"));
    VexaSystem::DebugLog(QStringLiteral("(CashierReport.PrintNoteForm :: Unbekannter Vorgangstyp :") +
                         QString::number(type));
  }

  // 2. Buffer values, company preferences, address and description lines.
  const QString name1 = note("EditCompanyName1");
  const QString name2 = note("EditCompanyName2");
  const QString name3 = note("EditCompanyName3");
  const bool corporate = Vazizodu::CheckBoolean(note("CheckCorporateClient"));
  const QString corporateName = note("EditCorporateName");
  // The third name is passed ahead of the second.
  const QStringList address = Vazizodu::makeAddress(
      name1, name3, name2, corporateName, note("EditCorporateAddressAddition"), corporate,
      note("EditCompanyStreet"), note("EditCompanyPostcode"), note("EditCompanyCity"));
  const QString number = note("EditNoteNumber");
  const QString date = note("EditNoteDate");
  const QString companyName = preference("company.EditName1");
  const QString companyStreet = preference("company.EditAddress");
  const QString companyPlace =
      preference("company.EditZIPCode") + QLatin1Char(' ') + preference("company.EditCity");
  // A return note prints this fixed instruction in place of the description from the buffer.
  const QString description =
      type == 11 ? QStringLiteral(
                       "Bitte tragen Sie bei Warenr\u00FCcksendungen die Menge der zur\u00FCckgesandten "
                       "Waren ein und geben Sie den R\u00FCcksendegrund an.\nLegen Sie diesen "
                       "R\u00FCcksendeschein dann unterzeichnet der Warensendung bei.")
                 : uniformLineEnds(note("EditDescription"));
  const QStringList descriptionLines = Vazizodu::SplitLinesToMaxChars(description, 80);
  // A missing preference is a third state beside wholesale and retail; step 7 treats it
  // differently from both.
  const bool modeKnown = PrefDoc::exists(QStringLiteral("pref.radiosystemmodewholesale"));
  const bool wholesale = modeKnown && PrefDoc::get(QStringLiteral("pref.radiosystemmodewholesale"))
                                              .compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;

  // Has to be a named local that lives to the end of the function, so that the limit also covers
  // PrintNoteBody.
  const BottomLimitScope limit(kNoteBodyLimit);

  // 3. Letterhead.
  resetlf(scaleY);
  DrawHeader(g, X10, X425, companyName, scaleX, scaleY);
  // DrawHeader leaves the cursor alone, so the body is placed 50 points below the top margin here,
  // and the letterhead's size of 18 is replaced.
  lin = T * scaleY + 50 * scaleY;
  g.TextSize(10 * scaleY);

  // 4. Return note: the company receives, the customer sends.
  if (type == 11) {
    // The empty last entry makes a blank line. Five lines and one further step take 90 points, so
    // the sender label stands 140 points below the top margin.
    for (const QString& line :
         {companyName, QStringLiteral("Retourenannahme"), companyStreet, companyPlace, QString()}) {
      draw(line, X10);
      advance(15);
    }
    advance(15);
    draw(QStringLiteral("Absender: "), X10);
    advance(15);
    DrawLogisticsCompany(g, scaleX, scaleY);
  }

  // 5-6. Address block and date line.
  for (const QString& line : address) {
    draw(line, X10);
    advance(15);
  }
  draw(kind.dateLabel + QStringLiteral(": ") + date, X280);

  // 7. Gap before the title by trading mode.
  const double gap = std::round(30 * scaleY);
  // At scale 1 the distance is 30 without the preference and 60 for retail. Wholesale has 30 plus
  // 15 for each empty second or third name, so 60 when both are empty.
  if (modeKnown && wholesale) {
    if (name3.isEmpty()) advance(15);
    if (name2.isEmpty()) advance(15);
  } else if (modeKnown) {
    lf(gap, g, scaleY);
  }
  lf(gap, g, scaleY);

  // 8. Title.
  g.TextSize(18 * scaleY);
  // Reminders and the shipping notice carry the title alone; other types add the document number.
  const bool letter = type == 6 || type == 7 || type == 8 || type == 35;
  draw(letter ? kind.title : kind.title + QStringLiteral("  Nr. ") + number, X10);

  // 9. Introduction.
  if (type == 6 || type == 7 || type == 8) {
    g.TextFont(QStringLiteral("Arial"));
    g.TextSize(10 * scaleY);
    // Measured after the font is set, because blockY needs the height of one line in this size.
    const double lineHeight = g.TextHeight(QStringLiteral("X"), 0);
    advance(15);
    // A payment reminder has no line naming the invoice; the two later stages do.
    if (type != 6) {
      advance(15);
      const QString invoice = QStringLiteral("Rechnung Nr. ") + note("EditInvoiceNr") +
                              QStringLiteral(" vom ") + longDate(note("EditInvoiceDate"));
      g.DrawString(invoice, X10, blockY(g, g.TextHeight(invoice, W480), lineHeight, scaleY), W480, false);
      advance(15);
    }
    advance(15);
    // The third name field supplies the salutation word.
    const QString salutation = GetAnrede(corporate, corporateName, name1, name3);
    g.DrawString(salutation, X10, blockY(g, g.TextHeight(salutation, W480), lineHeight, scaleY), W480, false);
    advance(15);
    advance(15);
    const QString warning = note("EditWarningText");
    // The text can wrap over many lines, so its measured height serves both the page test and the
    // step below it.
    const double warningHeight = g.TextHeight(warning, W480);
    g.DrawString(warning, X10, blockY(g, warningHeight, lineHeight, scaleY), W480, false);
    lf(warningHeight, g, scaleY);
  } else if (type == 1) {
    lin += 15 * scaleY;
    lin += 15 * scaleY;
    g.TextFont(QStringLiteral("Arial"));
    g.TextSize(10 * scaleY);
    draw(QStringLiteral("Sehr geehrte Damen und Herren,"), X10);
    lin += 15 * scaleY;
    draw(QStringLiteral("vielen Dank f\u00FCr Ihre Anfrage. Wir bieten Ihnen an: "), X10);
  }

  // 10. Description.
  g.TextFont(QStringLiteral("Arial"));
  // Types without an introduction arrive here with the title's size of 18 still set.
  g.TextSize(10 * scaleY);
  g.Bold(false);
  lf(gap, g, scaleY);
  for (const QString& line : descriptionLines) {
    draw(line, X10);
    advance(15);
  }
  // The last reminder continues without this extra blank line.
  if (type != 8) advance(15);

  // 11. Items, totals, terms and footer.
  PrintNoteBody(g, type, kind.priced, scaleX, scaleY);
}

}  // namespace CashierReport
