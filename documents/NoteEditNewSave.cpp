// The document editor's "Speichern": totals, the save checks, and the
// document with its stock booking and item rows written in one transaction
// (the rows the editor worked on become the document's only here).
#include "NoteEditNew.h"

#include "EnhancedTabPanel.h"
#include "ErrorProvider.h"
#include "NoteDraft.h"
#include "NoteSave.h"
#include "RKDesktopExtension.h"
#include "db/Datenbank.h"
#include "global/VazizoduFieldTables.h"
#include "smartSQLCheckBox.h"
#include "smartSQLDateControl.h"
#include "smartSQLListbox.h"
#include "smartSQLPopupMenu.h"
#include "smartSQLSave.h"
#include "smartSQLTextField.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// A new document also stores what its prepared row carries beyond the
// editor's fields: a follow-up keeps the delivery address, the clerk, the
// item count and the other columns of the document it continues. Only
// columns of "notes" are taken (not the draft key), never the key or the
// time stamps, and never a column a field already gives.
void carryPreparedColumns(std::vector<std::pair<QString, QVariant>>& columns, const cDictionary& row) {
  if (Vazizodu::notetablefields.fieldCount() == 0) Vazizodu::initializeNotes();
  for (const QVariant& key : row.Keys()) {
    const QString name = key.toString();
    if (!Vazizodu::notetablefields.hasColumn(name)) continue;
    if (name.compare(QLatin1String("_rowid"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("datest"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("timest"), Qt::CaseInsensitive) == 0)
      continue;
    const QVariant value = row.Value(name);
    if (!value.isValid() || value.isNull()) continue;
    const bool given = std::any_of(columns.begin(), columns.end(), [&name](const auto& c) {
      return c.first.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (!given) columns.emplace_back(name, value);
  }
}

// The first column of that name, compared without regard to letter case.
QVariant columnValue(const std::vector<std::pair<QString, QVariant>>& columns, const QString& name) {
  for (const auto& [column, value] : columns)
    if (column.compare(name, Qt::CaseInsensitive) == 0) return value;
  return QVariant();
}

// The document's customer number: none, or the number 0, is no customer.
// A customer number that is text, not a figure, is a customer all the same.
bool noCustomerNumber(const QVariant& number) {
  if (!number.isValid() || number.isNull()) return true;
  const QString text = number.toString().trimmed();
  if (text.isEmpty()) return true;
  bool isFigure = false;
  const double figure = text.toDouble(&isFigure);
  return isFigure && figure == 0.0;
}

}  // namespace

void NoteEditNew::PushSave_Action() {
  // A closed store (the web shop holds it) stores nothing: told, and the
  // editor keeps what it holds.
  const auto db = Datenbank::forAction(QStringLiteral("Der Vorgang wurde nicht gespeichert."));
  if (!db) return;
  // What is being typed counts: the focus leaves its field first.
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  CalculateInvoice();

  // The document's own fields; the item fields that the item list reports
  // as changed belong to an item row, not to the document. A popup comes
  // only with a changed choice; the hidden carriers bring the type and the
  // id of the row as loaded.
  smartSQLListbox* documents = DocumentList();
  QList<smartSQLControl*> controls;
  for (smartSQLControl* c : documents->AllControls())
    if (c->Controller() == documents) controls << c;
  // A type chosen anew goes before the type the row was loaded with: the
  // first column of a name is the one written.
  const qsizetype carrier =
      controls.indexOf(static_cast<smartSQLControl*>(field(QStringLiteral("EditOrdernumber1"))));
  const qsizetype chosen = controls.indexOf(static_cast<smartSQLControl*>(PopupNotetypeSel));
  if (carrier >= 0 && chosen > carrier) controls.move(chosen, carrier);
  if (!smartSQLSave::CheckInput(controls)) return;

  // The save pairs of the document's fields, in the list's order.
  std::vector<std::pair<QString, QVariant>> columns;
  for (smartSQLControl* c : std::as_const(controls)) columns.push_back(c->smartSQLDatabaseFieldValue());
  const DictionaryRef row =
      documents->SelectionRowSet() ? documents->SelectionRowSet()->FirstItem() : nullptr;

  // The checks, in this order; the first that fails ends the save. A stored
  // document whose customer has since been deleted still has its number.
  if (noCustomerNumber(columnValue(columns, QStringLiteral("Number")))) {
    ShowTabAndError(0, PopupCustomerSel, QStringLiteral("Bitte einen Kunden auswählen"));
    return;
  }
  const qint64 type = DocumentType();
  if (type < 1) {
    ShowTabAndError(0, PopupNotetypeSel, QStringLiteral("Bitte eine Vorgangsart auswählen"));
    return;
  }
  if (ListboxItems->rowCount() == 0 && type != 3) {
    const bool noProduct = EditProductNumber->text().isEmpty();
    ShowTabAndError(1, noProduct ? static_cast<QWidget*>(PushShowList) : PushArticleSave,
                    QStringLiteral("Bitte Artikel hinzufügen"));
    // Beside "Artikel speichern" the mark stands to the button's left.
    if (QLabel* mark = noProduct ? nullptr : ErrorProvider1->Mark(PushArticleSave))
      mark->move(PushArticleSave->x() - mark->width() - 3, mark->y());
    return;
  }
  if (type >= 5 && type <= 8) {
    const std::optional<QDateTime> due = EditDueDate->Value();
    const std::optional<QDateTime> date = EditNoteDate->Value();
    if (!due || (date && due->toSecsSinceEpoch() <= date->toSecsSinceEpoch())) {
      ErrorProvider1->ShowError(EditDueDate, QStringLiteral("Fälligkeitsdatum ist älter als Vorgangsdatum"));
      TabPanelMain->setCurrentIndex(2);
      return;
    }
  }

  NoteSave::Request request;
  request.columns = std::move(columns);
  // The customer of the popup when no field gave one (an unchanged popup);
  // a document whose customer was deleted keeps the one it has.
  const bool hasCustomer = std::any_of(request.columns.begin(), request.columns.end(), [](const auto& c) {
    return c.first.compare(QLatin1String("customerID"), Qt::CaseInsensitive) == 0;
  });
  if (!hasCustomer && PopupCustomerSel->ListIndex() >= 0)
    request.columns.emplace_back(QStringLiteral("customerID"),
                                 PopupCustomerSel->RowTag(PopupCustomerSel->ListIndex()));
  // The document's id: the hidden carrier's value, as the row was loaded.
  const auto key = std::find_if(request.columns.begin(), request.columns.end(), [](const auto& c) {
    return c.first.compare(QLatin1String("_rowid"), Qt::CaseInsensitive) == 0;
  });
  request.id = key == request.columns.end() ? -1 : key->second.toLongLong();
  if (request.id < 1 && row) carryPreparedColumns(request.columns, *row);
  request.type = type;
  request.wasProcessed = checkWasProcessed->isChecked();
  request.itemOwner = ItemOwner();
  request.workingCopy = copy_;
  request.shownOwner = NoteDraft::ItemOwner(row);
  // A new deal's project and the proposed number are taken anew at the save
  // should another document (an online order) have taken them meanwhile.
  request.newDeal = request.id < 1 && NoteDraft::OpensNewDeal(row);
  request.proposedNumber = proposedNumber_;
  request.preference = RangePreference;
  request.confirmBooking = [](const QString& question) {
    return RKDesktopExtension::MessageBoxRK(
               question, RKDesktopExtension::Yes | RKDesktopExtension::No, RKDesktopExtension::IconNone,
               QStringLiteral("Vorgang gesichert")) == RKDesktopExtension::ResultYes;
  };
  const NoteSave::Result result = NoteSave::Save(*db, request);
  if (!result.ok) {
    RKDesktopExtension::MessageBoxRK(result.error, RKDesktopExtension::OK, RKDesktopExtension::IconCritical,
                                     QString());
    return;
  }
  RowidToShow = result.id;
  if (!result.renumbered.empty())
    RKDesktopExtension::MessageBoxRK(NoteSave::RenumberedNotice(result.renumbered), RKDesktopExtension::OK,
                                     RKDesktopExtension::IconInformation, QString());
  if (!result.belowMinimum.isEmpty()) {
    RKDesktopExtension::MessageBoxRK(
        QStringLiteral("Mindestbestand unterschritten bei\n\n") + result.belowMinimum.join(QLatin1Char('\n')),
        RKDesktopExtension::OK, RKDesktopExtension::IconInformation, QString());
  }
  close();
}
