// The titles and letters of payment reminders (type 6), dunning letters
// (type 7) and final dunning letters (type 8): the default texts with
// their placeholders, and the texts with the placeholders filled in.
// No widget; the editor feeds the values and shows the result.
#pragma once

#include <QString>

#include <optional>

namespace DunningText {

// True for the three dunning levels 6, 7 and 8.
bool IsDunningType(qint64 type);

// The plain default title ("Zahlungserinnerung", "Mahnung", "Letzte
// Mahnung"); empty for other types.
QString DefaultTitle(qint64 type);
// The default letter with its placeholders ("<rgnr>", "<rmddate>", ...);
// empty for other types.
QString DefaultLetter(qint64 type);

// The texts that fill the placeholders (already formatted; empty removes
// the placeholder).
struct Values {
  QString invoiceNumber;  // <rgnr>
  QString invoiceDate;    // <rgdate>
  QString lastDueDate;    // <rgtarget>
  QString lastNoteDate;   // <rmddate> of a dunning letter
  QString remindDate;     // <rmddate> of a final dunning letter
  QString warningDate;    // <warndate>
  QString dueDate;        // <finaldate>
  QString total;          // <rgsum>
};

struct Composed {
  QString title;
  QString text;
};

// Title and letter of `type` with the placeholders filled in; nothing for
// types other than 6, 7 and 8.
std::optional<Composed> Compose(qint64 type, const Values& values);

// Replaces the first occurrence of `placeholder` (letter case ignored).
QString ReplaceFirst(const QString& text, const QString& placeholder, const QString& value);

}  // namespace DunningText
