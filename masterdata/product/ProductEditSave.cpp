// "Speichern" of the product editor: the statement from the changed
// controls, the article number composed from its two halves, the save
// checks in their fixed order, the duplicate test, and the INSERT or
// UPDATE with the list brought up to date.
#include "ProductEdit.h"

#include "EnhancedTabPanel.h"
#include "ProductListQuery.h"
#include "db/Datenbank.h"
#include "smartSQLListbox.h"
#include "smartSQLPopupMenu.h"
#include "smartSQLTextField.h"
#include "system/Platform.h"

namespace {

constexpr int kStopIcon = 3;
constexpr int kOk = 1;

struct Check {
  const char* headline;
  const char* instruction;
  const char* title;
  int tab;  // -1: unchanged
  const char* focus;
};

// The save checks A to M.
const Check kA = {"Unvollständige Warenart", "Bitte legen Sie die Warenart vollständig fest",
                  "Warenart unvollständig", -1, ""};
const Check kB = {"Leere Artikelendnummer", "Bitte eine neue Artikel-Endnummer vergeben.",
                  "Artikelnummer fehlt", 0, "EditNumberPart2"};
const Check kC = {"Leerer Artikelname", "Bitte vergeben Sie einen Artikelnamen.", "Artikelname fehlt", 0,
                  "EditName1"};
const Check kD = {"Diese Artikelnummer existiert bereits für den Artikel ",
                  "Bitte eine neue Artikel-Endnummer vergeben.", "Artikelnummer bereits vergeben", 0,
                  "EditNumberPart2"};
struct Required {
  const char* column;
  Check check;
};
const Required kRequired[] = {
    {"division",
     {"Kein Warenbereich festgelegt", "Bitte wählen Sie einen Warenbereich aus.", "Warenbereich fehlt", 0,
      ""}},
    {"productclass",
     {"Keine Warengruppe festgelegt", "Bitte wählen Sie eine Warengruppe aus.", "Warengruppe fehlt", 0, ""}},
    {"productkind",
     {"Keine Warenart festgelegt", "Bitte wählen Sie eine Warenart aus.", "Warenart fehlt", 0, ""}},
    {"number",
     {"Artikelnummer unvollständig", "Bitte vergeben Sie eine Artikel-Endnummer.",
      "Artikelnummer unvollständig", 0, "EditNumberPart2"}},
    {"name1",
     {"Artikelname fehlt", "Bitte vergeben Sie einen Artikelnamen.", "Artikelname fehlt", 0, "EditName1"}},
    {"supplierID",
     {"Kein Lieferant festgelegt", "Bitte wählen Sie einen Lieferanten aus.", "Lieferant fehlt", 1, ""}},
    {"unitID",
     {"Keine Liefereinheit festgelegt", "Bitte wählen Sie eine Waren-Liefereinheit aus.",
      "Liefereinheit fehlt", 0, ""}},
    {"inventorystock",
     {"Kein Inventurbestand definiert", "Bitte setzen Sie den Inventurbestand mindestens auf 0 Einheiten.",
      "Inventurbestand fehlt", 2, ""}},
};
const Check kM = {"Kein Verkaufspreis definiert", "Bitte kalkulieren Sie einen Verkaufs(Auszeichnungs)preis",
                  "Auszeichnungspreis fehlt", 4, ""};

bool isNil(const QVariant& v) {
  return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// The statement's pairs, by column (letter case ignored).
struct Pairs {
  QList<std::pair<QString, QVariant>> items;
  int find(const QString& column) const {
    for (int i = 0; i < items.size(); ++i) {
      if (items[i].first.compare(column, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
  }
  bool has(const QString& column) const { return find(column) >= 0; }
  QVariant take(const QString& column) {
    const int i = find(column);
    if (i < 0) return QVariant();
    return items.takeAt(i).second;
  }
};

}  // namespace

void ProductEdit::PushSave_Action() {
  const auto fail = [this](const Check& c, const QString& headlineTail = QString()) {
    Platform::messageRK(QString::fromUtf8(c.headline) + headlineTail + QStringLiteral("\n\n") +
                            QString::fromUtf8(c.instruction),
                        kOk, kStopIcon, QString::fromUtf8(c.title));
    if (*c.focus) {
      if (QWidget* w = control(QString::fromLatin1(c.focus))) w->setFocus();
    }
    if (c.tab >= 0) TabPanel1->setCurrentIndex(c.tab);
  };

  // 1. Typed text still waiting for its take-over counts now.
  for (QWidget* w : std::as_const(created_)) {
    if (auto* f = qobject_cast<smartSQLTextField*>(w)) f->ApplyPendingChange();
  }

  // 2. The changed controls; one that holds no valid value stops the save.
  const QList<smartSQLControl*> dirty = ListBoxAlleNew->DirtyControls();
  Pairs pairs;
  for (smartSQLControl* c : dirty) {
    const QString invalid = c->InvalidInputText();
    if (!invalid.isEmpty()) {
      Platform::messageRK(invalid, kOk, kStopIcon, QStringLiteral("Ungültige Eingabe"));
      if (auto* w = qobject_cast<QWidget*>(c->controlObject())) w->setFocus();
      return;
    }
    const smartSQLFieldValue pair = c->smartSQLDatabaseFieldValue();
    // One value per column: the first changed control that names it (the
    // sales tab's tax popup before those of the backward tab).
    if (pair.first.isEmpty() || pairs.has(pair.first)) continue;
    pairs.items << pair;
  }

  // 3. The classification must be complete.
  if (PopupDivision->ListIndex() < 0 || PopupProductKind->ListIndex() < 0 ||
      PopupProductType->ListIndex() < 0) {
    fail(kA);
    return;
  }

  // 4.-6. The article number from its two halves.
  bool numberChanged = false;
  QString prefix;
  QString end;
  if (pairs.has(QStringLiteral("shortID"))) {
    prefix = pairs.take(QStringLiteral("shortID")).toString();
    numberChanged = true;
  }
  if (pairs.has(QStringLiteral("IDRest"))) {
    end = pairs.take(QStringLiteral("IDRest")).toString();
    numberChanged = true;
  } else if (selectedRowValue(QStringLiteral("_rowid")).toLongLong() == -1) {
    fail(kB);
    return;
  }
  for (const char* column : {"division", "productclass", "productkind"}) {
    if (pairs.has(QString::fromLatin1(column))) numberChanged = true;
  }
  if (numberChanged) {
    if (prefix.isEmpty()) prefix = EditNumberPart1->smartSQLValue().toString();
    if (prefix.isEmpty()) {
      fail(kA);
      return;
    }
    if (end.isEmpty()) end = EditNumberPart2->smartSQLValue().toString();
    if (end.isEmpty()) {
      fail(kB);
      return;
    }
    pairs.items << std::pair<QString, QVariant>(QStringLiteral("number"), prefix + end);
  }

  // 7. The name must not be emptied.
  if (const int i = pairs.find(QStringLiteral("name1"));
      i >= 0 && pairs.items[i].second.toString().isEmpty()) {
    fail(kC);
    return;
  }

  const auto db = Datenbank::forAction(notSavedText());
  if (!db) return;
  const qint64 ownId = selectedRowValue(QStringLiteral("_rowid")).toLongLong();

  // 8. No other product may carry the number.
  if (const int i = pairs.find(QStringLiteral("number")); i >= 0) {
    // A database error leaves the handler and reaches the application's
    // handler of uncaught exceptions, which shows it.
    const RowSet rows = db->SelectSQLOrThrow(
        QStringLiteral("select count(*), name1 from products where number = ? and _rowid <> ?"),
        {pairs.items[i].second, ownId});
    if (rows.RowCount() > 0 && rows.Value(0, 0).toLongLong() > 0) {
      fail(kD, rows.Value(0, 1).toString() + QLatin1Char('.'));
      return;
    }
  }

  // 9. Write.
  cSmartSQL s;
  s.AddTable(QStringLiteral("products"));
  const bool isNew = ListBoxAlleNew->ListIndex() < 0;
  if (isNew) {
    for (const Required& r : kRequired) {
      if (!pairs.has(QString::fromLatin1(r.column))) {
        fail(r.check);
        return;
      }
    }
    const int g = pairs.find(QStringLiteral("grossprice"));
    if (g < 0 || isNil(pairs.items[g].second) || pairs.items[g].second.toDouble() == 0.0) {
      fail(kM);
      return;
    }
    pairs.take(QStringLiteral("_rowid"));
  }
  for (const auto& [column, value] : pairs.items) s.AddFieldValue(column, value);
  if (pairs.items.isEmpty()) return;
  qint64 id = ownId;
  if (isNew) {
    s.StatementType = mSmartSQL::eStatementType::InsertStatement;
  } else {
    s.StatementType = mSmartSQL::eStatementType::UpdateStatement;
    id = ListBoxAlleNew->RowTag(ListBoxAlleNew->ListIndex()).toLongLong();
    s.AddBoundWhereClause(QStringLiteral("_rowid"), id, QStringLiteral("products"));
  }
  smartSQLKit::Log(s.SQL());
  db->ExecuteSQLOrThrow(s.SQL(), s.Values());
  if (isNew) {
    RebuldList(db->LastRowID());
    return;
  }
  // 10. The saved row in the list, and the form loaded again.
  const cSmartSQL row = ProductListQuery::rowStatement(id);
  ListBoxAlleNew->ReloadSelection(db->SelectSQLOrThrow(row.SQL(), row.Values()));
}
