// Filling a popup menu from a query: one row per result row, text from the
// second column, tag from the first.
#pragma once

#include <QString>
#include <QVariantList>

class QComboBox;

namespace Datenbank {

// Connects the main database (no open store: returns silently, the popup
// stays as it was) and runs `sql`, a program constant. A failing query shows
// "Im System trat ein Datenbankfehler auf : " + the database's message and
// leaves the popup as it was. Otherwise replaces every row of the popup by
// one row per result row, in result order: text = the second column's
// text, tag (item data) = the first column's text. Selects no row itself
// (the current index is -1 afterwards). `values` are bound to the
// statement's "?" placeholders in order (values a user typed or chose).
void FillPopup(const QString& sql, QComboBox* popup, const QVariantList& values = {});

}  // namespace Datenbank
