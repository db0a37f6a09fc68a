// Popup filling from the main database.
#include "FillPopup.h"

#include "db/Datenbank.h"
#include "system/Platform.h"

#include <QComboBox>

namespace Datenbank {

// Runs the query before touching the popup, so the rows are cleared and refilled only with a
// result in hand.
void FillPopup(const QString& sql, QComboBox* popup, const QVariantList& values) {
  if (!popup) return;
  const std::shared_ptr<SQLiteDatabase> conn = db();
  if (!conn || !conn->Connect()) return;
  const std::optional<RowSet> rs = conn->SelectSQL(sql, values);
  if (!rs) {
    Platform::message(QStringLiteral("Im System trat ein Datenbankfehler auf : ") + conn->ErrorMessage());
    return;
  }
  popup->clear();
  for (const QVariantList& row : rs->Rows()) {
    const QString tag = row.value(0).isNull() ? QString() : row.value(0).toString();
    const QString text = row.value(1).isNull() ? QString() : row.value(1).toString();
    popup->addItem(text, tag);
  }
  // Adding the first item to an empty QComboBox makes it current, so the selection is taken back
  // after the loop.
  popup->setCurrentIndex(-1);
}

}  // namespace Datenbank
