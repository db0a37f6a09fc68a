// Text layout for the print forms (line breaking, address blocks) and the
// list set-up that a field table implies. Lengths count characters (code
// points), not bytes; nothing here needs font metrics. The painting of list
// rows in system colours belongs to the desktop UI toolkit.
#pragma once

#include "global/FieldTable.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace Vazizodu {

// Breaks `text` into lines of at most `maxChars` characters. Line endings
// (CR, LF, CRLF) are kept as breaks; each input line is trimmed; a blank
// input line gives an empty line, so a text ending in a line ending gives a
// last empty line and the empty text one empty line. A long line breaks at
// the last blank within its first `maxChars` characters (the line keeps
// any blanks before that one); without such a blank it is cut after
// `maxChars` characters with a "-" appended (maxChars + 1 characters). A
// maximum below 1 counts as 1.
QStringList SplitLinesToMaxChars(const QString& text, int maxChars);

// The address block of a document or label. "Herr" (any case) as
// salutation becomes "Herrn". A corporate client gives: name, the contact
// line "salutation middle contact" (only with a contact), the address
// addition (only when given); a private person gives the name line
// "salutation middle name". Then the street and "postcode city" (untrimmed)
// follow; the name and street lines appear even when empty.
QStringList makeAddress(const QString& name, const QString& salutation, const QString& middle,
                        const QString& contact, const QString& addressAddition, bool corporateClient,
                        const QString& street, const QString& postcode, const QString& city);

// How a list is set up from a field table: row height 18, one column per
// field 0..n-1 (hidden ones included), the width text with every width
// followed by "," ("15%,0%,*,"), the headings, and per column: decimal
// alignment with offset -20 for type code "D" (any case), else unchanged
// alignment with offset 10.
struct ListColumnStyle {
  QString heading;
  bool decimalAligned = false;
  int alignmentOffset = 10;
};

struct ListStyleSpec {
  int rowHeight = 18;
  int columnCount = 0;
  QString columnWidths;
  std::vector<ListColumnStyle> columns;
};

// The list set-up for the first `fieldCount` fields of `table`. Throws
// std::out_of_range when fieldCount exceeds the table's field columns.
ListStyleSpec ListStyleOf(const FieldTable& table, int fieldCount);

}  // namespace Vazizodu
