// Default dunning texts and their placeholders.
#include "DunningText.h"

#include <QStringList>

namespace DunningText {

namespace {

// Builds reminder titles and letters from fixed texts chosen by document type. Compose starts from
// DefaultLetter and passes the text through ReplaceFirst once per placeholder, each call working
// on the result of the one before. Nothing is kept between calls, so the caller supplies every
// value on each call, already formatted.
const QChar kDash(0x2013);

// Joins the entries with line feeds and adds none at the end; an empty entry gives a blank line.
// Only a comma starts a new entry: neighbouring literals without one merge into a single long
// line, so {"a" "b", "", "c"} gives "ab", a blank line and "c".
QString Lines(std::initializer_list<const char*> lines) {
  QStringList out;
  for (const char* l : lines) out << QString::fromUtf8(l);
  return out.join(QLatin1Char('\n'));
}

}  // namespace

bool IsDunningType(qint64 type) { return type >= 6 && type <= 8; }

QString DefaultTitle(qint64 type) {
  switch (type) {
    case 6:
      return QStringLiteral("Zahlungserinnerung");
    case 7:
      return QStringLiteral("Mahnung");
    case 8:
      return QStringLiteral("Letzte Mahnung");
    default:
      return QString();
  }
}

QString DefaultLetter(qint64 type) {
  switch (type) {
    case 6:
      return Lines(
          {"unsere Rechnung Nr. <rgnr> vom <rgdate>, fällig am <rgtarget>, ist noch nicht beglichen "
           "worden. Sicherlich haben Sie den Termin übersehen. Bitte begleichen Sie den Betrag in den "
           "nächsten Tagen.",
           "",
           "Sollten Sie zwischenzeitlich den Betrag bereits überwiesen haben, betrachten Sie dieses "
           "Schreiben bitte als gegenstandslos.",
           "", "Mit freundlichen Grüßen", "", "", "Anlage", "Rechnung"});
    case 7:
      return Lines(
          {"leider haben Sie auf unsere Zahlungserinnerung vom <rmddate> nicht reagiert. Wir bitten "
           "Sie daher dringend, den fälligen Betrag von <rgsum> bis zum <finaldate> auf unser Konto zu "
           "überweisen.",
           "",
           "Falls der Termin nicht eingehalten wird, sind wir gezwungen, Ihnen Verzugszinsen und "
           "Mahnkosten zu berechnen.",
           "", "Mit freundlichen Grüßen", "", "", "Anlage", "Rechnung"});
    case 8:
      return Lines(
          {"obwohl wir Sie bereits am <rmddate> und am <warndate> schriftlich gemahnt hatten, haben wir "
           "bisher von Ihnen keine Zahlung erhalten.",
           "",
           "Wir bitten Sie zum letzten Mal, den überfälligen Betrag von <rgsum> bis zum <finaldate> auf "
           "unser Konto zu überweisen. ",
           "",
           "Sollten Sie auch diesen Termin verstreichen lassen, sehen wir uns gezwungen, den Fall unserem "
           "Rechtsanwalt zu übergeben, der gerichtlich gegen Sie vorgehen wird. Alle Kosten, die "
           "entstehen, gehen zu Ihren Lasten.",
           "", "Mit freundlichen Grüßen", "", "", "Anlage", "Rechnung"});
    default:
      return QString();
  }
}

// Searches from the start and swaps just the first hit; without a hit the text comes back
// unchanged. The cut is as long as the placeholder, whatever the length of the value.
QString ReplaceFirst(const QString& text, const QString& placeholder, const QString& value) {
  const qsizetype at = text.indexOf(placeholder, 0, Qt::CaseInsensitive);
  if (at < 0) return text;
  QString out = text;
  out.replace(at, placeholder.size(), value);
  return out;
}

// Fills only the placeholders that the letter of this type contains, so a new placeholder in
// DefaultLetter also needs a ReplaceFirst call here.
std::optional<Composed> Compose(qint64 type, const Values& v) {
  Composed c;
  QString t = DefaultLetter(type);
  switch (type) {
    case 6:
      t = ReplaceFirst(t, QStringLiteral("<rgnr>"), v.invoiceNumber);
      t = ReplaceFirst(t, QStringLiteral("<rgdate>"), v.invoiceDate);
      t = ReplaceFirst(t, QStringLiteral("<rgtarget>"), v.lastDueDate);
      c.text = t;
      // A reminder keeps the plain title; the invoice number and date stand in its letter only.
      c.title = QStringLiteral("Zahlungserinnerung");
      return c;
    case 7:
    case 8: {
      if (type == 7) {
        // The letter spells this "<rmddate>"; the match depends on ReplaceFirst ignoring letter
        // case.
        t = ReplaceFirst(t, QStringLiteral("<rmdDate>"), v.lastNoteDate);
      } else {
        // The final letter names two earlier notes, so this placeholder takes the reminder's date
        // here and "<warndate>" the dunning letter's.
        t = ReplaceFirst(t, QStringLiteral("<rmdDate>"), v.remindDate);
        t = ReplaceFirst(t, QStringLiteral("<warndate>"), v.warningDate);
      }
      t = ReplaceFirst(t, QStringLiteral("<finaldate>"), v.dueDate);
      t = ReplaceFirst(t, QStringLiteral("<rgsum>"), v.total);
      c.text = t;
      // Unlike DefaultTitle, this title names the invoice: for type 7 and invoice number 12 it
      // begins "Mahnung – Rechnung Nr. 12 vom".
      QString title = (type == 7 ? QStringLiteral("Mahnung ") : QStringLiteral("Letzte Mahnung ")) + kDash +
                      QStringLiteral(" Rechnung Nr. <rgnr> vom <rgdate>");
      title = ReplaceFirst(title, QStringLiteral("<rgnr>"), v.invoiceNumber);
      c.title = ReplaceFirst(title, QStringLiteral("<rgdate>"), v.invoiceDate);
      return c;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace DunningText
