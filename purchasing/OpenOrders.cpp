// "Modul - Offene Bestellungen": the open-order list and its commands.
#include "OpenOrders.h"

#include "FileTypes.h"
#include "GoodsReceival.h"
#include "MinimalBar.h"
#include "NSColorAddition.h"
#include "OrderEdit.h"
#include "PreSave.h"
#include "PurchasingHooks.h"
#include "RKDesktopExtension.h"
#include "RecentSearchMenu.h"
#include "WindowPlacement.h"
#include "db/DatabaseException.h"
#include "db/Datenbank.h"
#include "db/cSmartSQL.h"
#include "global/Vazizodu.h"
#include "global/VazizoduFieldTables.h"
#include "global/VazizoduFormat.h"
#include "global/VexaTime.h"
#include "smartSQLControl.h"
#include "smartSQLListbox.h"
#include "system/ErrorText.h"
#include "system/Platform.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "Anchors.h"
#include "DialogKeys.h"

namespace {

struct Column {
  const char* field;
  const char* header;
  const char* width;
};
const Column kColumns[] = {
    {"SupplierName1", "Lieferant", "180"},
    {"OrderNumberInternal", "Best-Nr.", "80"},
    {"ProductNumber", "Art-Nr.", "100"},
    {"Name1", "Bezeichnung", "*"},
    {"Quantity", "Menge", "80"},
    {"SuppliedQuantity", "geliefert", "80"},
    {"OrderDate", "Bestelldatum", "100"},
    {"DeliveryTime", "Lieferzeit", "90"},
    {"OrderAmount", "Einkaufsbetrag", "120"},
};

const Column* columnOf(const QString& field) {
  for (const Column& c : kColumns)
    if (field.compare(QLatin1String(c.field), Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

QString alertOf(const QString& action) {
  try {
    throw;
  } catch (const DatabaseException& e) {
    return QStringLiteral("Fehler ") + QString::number(e.code()) + action + QStringLiteral("\n\n") +
           e.message();
  } catch (const std::exception& e) {
    return QStringLiteral("Fehler 0") + action + QStringLiteral("\n\n") + QString::fromStdString(e.what());
  } catch (...) {
    return QStringLiteral("Fehler 0") + action;
  }
}

}  // namespace

OpenOrders::OpenOrders(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("OpenOrders"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Modul - Offene Bestellungen"));
  setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
  const QSize design(980, 367);
  QWidget* c = MinimalBar::InstallWithContent(this, design);
  // The list opens wholly on the screen, and where it was after a preview.
  ui::WindowPlacement::keep(this);
  auto* anchors = new ui::Anchors(c, design);

  OpenOrdersListbox = new smartSQLListbox(c);
  OpenOrdersListbox->setObjectName(QStringLiteral("OpenOrdersListbox"));
  OpenOrdersListbox->TableName = QStringLiteral("ORDERS");
  OpenOrdersListbox->idName = QStringLiteral("OrderNumberInternal");
  OpenOrdersListbox->ShowRowId = true;
  OpenOrdersListbox->verticalHeader()->setDefaultSectionSize(24);
  OpenOrdersListbox->setSelectionMode(QAbstractItemView::SingleSelection);
  anchors->add(OpenOrdersListbox, QRect(10, 15, 960, 309), ui::Anchors::Top | ui::Anchors::Left);
  SearchField1 = new QLineEdit(c);
  SearchField1->setObjectName(QStringLiteral("SearchField1"));
  SearchField1->setPlaceholderText(QStringLiteral("Suchen"));
  SearchField1->setClearButtonEnabled(true);
  SearchField1->setFocusPolicy(Qt::ClickFocus);  // not in the tab chain
  RecentSearches =
      new RecentSearchMenu(SearchField1, [this](const QString& text) { SearchField1->setText(text); });
  anchors->add(SearchField1, QRect(10, 334, 193, 22), ui::Anchors::Left | ui::Anchors::Bottom);
  auto button = [&](QPushButton*& b, const char* name, const QString& text, const QRect& r, int edges) {
    b = new QPushButton(text, c);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    anchors->add(b, r, edges);
  };
  const int bl = ui::Anchors::Bottom | ui::Anchors::Left;
  const int br = ui::Anchors::Bottom | ui::Anchors::Right;
  button(PushNewOrder, "PushNewOrder", QStringLiteral("Neu"), QRect(209, 334, 95, 20), bl);
  button(PushDelete, "PushDelete", QStringLiteral("Löschen"), QRect(309, 334, 95, 20), br);
  button(PushStockMovement, "PushStockMovement", QStringLiteral("Wareneingang"), QRect(408, 334, 109, 20),
         bl);
  button(PushEmail, "PushEmail", QStringLiteral("Erinnerung"), QRect(521, 334, 109, 20), bl);
  button(PushCSVExport, "PushCSVExport", QStringLiteral("CSV-Export …"), QRect(657, 334, 115, 20), br);
  button(PushPrint, "PushPrint", QStringLiteral("Drucken"), QRect(776, 334, 95, 20), br);
  button(PushAbort, "PushAbort", QStringLiteral("Schließen"), QRect(875, 334, 95, 20), br);
  anchors->apply();
  // The tab chain: "Schließen", "Neu", "Wareneingang", "Löschen", "Drucken",
  // the list, "Erinnerung"; the search field and the CSV export are left out.
  PushCSVExport->setFocusPolicy(Qt::ClickFocus);
  setTabOrder(PushAbort, PushNewOrder);
  setTabOrder(PushNewOrder, PushStockMovement);
  setTabOrder(PushStockMovement, PushDelete);
  setTabOrder(PushDelete, PushPrint);
  setTabOrder(PushPrint, OpenOrdersListbox);
  setTabOrder(OpenOrdersListbox, PushEmail);
  PushStockMovement->setEnabled(false);
  PushEmail->setEnabled(false);

  // The list's events.
  smartSQLListbox* list = OpenOrdersListbox;
  list->setDisplayLocale(QLocale(QLocale::German, QLocale::Germany));
  list->OnGetDatabase = [] { return Datenbank::db(); };
  list->OnColumnWidth = [](const QString& f) {
    const Column* col = columnOf(f);
    return col ? QString::fromLatin1(col->width) : QString();
  };
  list->OnLocalizedName = [](const QString& f) {
    const Column* col = columnOf(f);
    return col ? QString::fromUtf8(col->header) : QString();
  };
  list->OnCellTypeID = [](const QString& f, QString& code) {
    if (f.compare(QLatin1String("Quantity"), Qt::CaseInsensitive) == 0 ||
        f.compare(QLatin1String("SuppliedQuantity"), Qt::CaseInsensitive) == 0 ||
        f.compare(QLatin1String("DeliveryTime"), Qt::CaseInsensitive) == 0)
      code = QStringLiteral("I");
    else if (f.compare(QLatin1String("OrderDate"), Qt::CaseInsensitive) == 0)
      code = QStringLiteral("DS");
    else if (f.compare(QLatin1String("OrderAmount"), Qt::CaseInsensitive) == 0)
      code = QStringLiteral("C");
  };
  // A stored delivery time that is no whole number ("5 Werktage", as the
  // template's products hold) is shown and exported as stored: the number
  // format would give an error text instead.
  list->OnCellText = [this](int row, int column, const QString& field, QString& text) {
    if (field.compare(QLatin1String("DeliveryTime"), Qt::CaseInsensitive) != 0) return;
    const QVariant stored = OpenOrdersListbox->CellTag(row, column);
    if (!smartSQLKit::ReadsAsWholeNumber(stored)) text = stored.toString().trimmed();
  };
  list->OnCellTextPaint = [this](QPainter& g, int row, int column, int x, int y, const QString& field,
                                 QString& text) {
    if (field.compare(QLatin1String("DeliveryTime"), Qt::CaseInsensitive) == 0) {
      // The number with " Tag" or " Tage" ends where the number alone
      // would end (the column is right-aligned).
      const QString shown = DeliveryTimeText(row);
      const QFontMetrics metrics(g.font());
      const int right = x + metrics.horizontalAdvance(text);
      g.drawText(right - metrics.horizontalAdvance(shown), y, shown);
      return true;
    }
    // The date and supplied cells need the order date: an empty or
    // unreadable one leaves them in the normal colour, and each such paint
    // is written to the system log.
    if (const std::optional<RuntimeException> error = PaintDateError(row, field)) {
      smartSQLKit::Log(
          ErrorText::exception(*error, QStringLiteral(" at OpenOrders.OpenOrdersListbox.CellTextPaint: ")));
      return false;
    }
    const PurchaseRules::CellColour colour = CellColourAt(row, field);
    if (colour == PurchaseRules::CellColour::Red)
      g.setPen(NSColorAddition::SystemRed_Color());
    else if (colour == PurchaseRules::CellColour::Orange)
      g.setPen(NSColorAddition::SystemOrange_Color());
    Q_UNUSED(column);
    return false;
  };
  list->OnChange = [this] { return ListChange(); };
  list->OnChanged = [this] { ListChanged(); };
  list->OnHeaderPressed = [this](int) { RebuildList(QVariant()); };

  connect(SearchField1, &QLineEdit::textChanged, this, [this] { RebuildList(QVariant()); });
  connect(PushNewOrder, &QPushButton::clicked, this, [this] { PushNewOrder_Action(); });
  connect(PushPrint, &QPushButton::clicked, this, [this] { PushPrint_Action(); });
  connect(PushDelete, &QPushButton::clicked, this, [this] { PushDelete_Action(); });
  connect(PushStockMovement, &QPushButton::clicked, this, [this] { PushStockMovement_Action(); });
  connect(PushEmail, &QPushButton::clicked, this, [this] { PushEmail_Action(); });
  connect(PushCSVExport, &QPushButton::clicked, this, [this] { PushCSVExport_Action(); });
  connect(PushAbort, &QPushButton::clicked, this, [this] { close(); });

  // The list's open step, then the window's.
  RebuildList(QVariant());
  PushAbort->setEnabled(true);
  PushNewOrder->setEnabled(true);
  PushDelete->setEnabled(false);
  PushPrint->setEnabled(false);
  // First shown centred on the screen of the main window.
  ui::WindowPlacement::centreOnScreenOf(this, parent);
}

OpenOrders* OpenOrders::findOpen() {
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (qsizetype i = windows.size() - 1; i >= 0; --i)
    if (auto* w = qobject_cast<OpenOrders*>(windows.at(i))) return w;
  return nullptr;
}

void OpenOrders::keyPressEvent(QKeyEvent* event) {
  if (ui::escapePressesCancel(event, PushAbort)) return;
  QWidget::keyPressEvent(event);
}

void OpenOrders::RebuildList(const QVariant& row) {
  // A closed store (the web shop holds it) leaves the list as it is shown.
  if (!Datenbank::forAction(QStringLiteral("Die Liste der offenen Bestellungen bleibt, wie sie ist."))) return;
  cSmartSQL sql;
  sql.AddTable(QStringLiteral("ORDERS"));
  for (const Column& c : kColumns) sql.AddField(QString::fromLatin1(c.field));
  const QString search = SearchField1->text().trimmed();
  if (!search.isEmpty()) {
    const QString pattern = QStringLiteral("%") + search + QStringLiteral("%");
    sql.AddComplexWhereClause(
        QStringLiteral(
            "SupplierName1 like ? or OrderNumberInternal like ? or ProductNumber like ? or name1 like ?"),
        QVariantList{pattern, pattern, pattern, pattern});
  }
  // Order numbers are text and sort as texts: 1000 before 999.
  smartSQLListbox* list = OpenOrdersListbox;
  if (list->Initialized() && !list->SortField().isEmpty())
    list->AddSortOrder(sql);
  else
    sql.AddOrderClause(QStringLiteral("OrderNumberInternal"), false);
  const RowSet rows = Datenbank::store().SelectSQLOrThrow(sql.SQL(), sql.Values());
  qint64 key = 0;
  if (row.isValid() && !row.isNull()) key = row.toLongLong();
  list->ShowRowset(rows, key);
  if (list->ListIndex() < 0) ListChange();  // no selection: the buttons follow
}

qint64 OpenOrders::cellWhole(int row, const QString& field) const {
  const int c = OpenOrdersListbox->ColumnPosition(field);
  if (c < 0 || row < 0 || row >= OpenOrdersListbox->rowCount()) return 0;
  return PurchaseRules::WholeQuantity(OpenOrdersListbox->CellTag(row, c));
}

bool OpenOrders::rowOverdue(int row, bool fromShownDate) const {
  const int dateColumn = OpenOrdersListbox->ColumnPosition(QStringLiteral("OrderDate"));
  const int timeColumn = OpenOrdersListbox->ColumnPosition(QStringLiteral("DeliveryTime"));
  if (dateColumn < 0 || row < 0 || row >= OpenOrdersListbox->rowCount()) return false;
  std::optional<QDateTime> date = PurchaseRules::ParseStoredDate(OpenOrdersListbox->CellTag(row, dateColumn));
  if (date && fromShownDate) date = QDateTime(date->date(), QTime(0, 0));  // the cell shows the day only
  const qint64 days =
      timeColumn >= 0 ? PurchaseRules::DeliveryDays(OpenOrdersListbox->CellTag(row, timeColumn)) : 0;
  return PurchaseRules::IsOverdue(date, days, VexaTime::getDate());
}

PurchaseRules::CellColour OpenOrders::CellColourAt(int row, const QString& field) const {
  const qint64 ordered = cellWhole(row, QStringLiteral("Quantity"));
  const qint64 supplied = cellWhole(row, QStringLiteral("SuppliedQuantity"));
  if (field.compare(QLatin1String("OrderDate"), Qt::CaseInsensitive) == 0)
    return PurchaseRules::OrderDateColour(rowOverdue(row, true), ordered, supplied);
  if (field.compare(QLatin1String("SuppliedQuantity"), Qt::CaseInsensitive) == 0)
    return PurchaseRules::SuppliedColour(rowOverdue(row, false), ordered, supplied);
  return PurchaseRules::CellColour::Normal;
}

std::optional<RuntimeException> OpenOrders::PaintDateError(int row, const QString& field) const {
  if (field.compare(QLatin1String("OrderDate"), Qt::CaseInsensitive) != 0 &&
      field.compare(QLatin1String("SuppliedQuantity"), Qt::CaseInsensitive) != 0)
    return std::nullopt;
  const int c = OpenOrdersListbox->ColumnPosition(QStringLiteral("OrderDate"));
  if (c < 0 || row < 0 || row >= OpenOrdersListbox->rowCount()) return std::nullopt;
  const QVariant stored = OpenOrdersListbox->CellTag(row, c);
  if (PurchaseRules::ParseStoredDate(stored)) return std::nullopt;
  return Vazizodu::NotADateError(stored.toString());
}

QString OpenOrders::DeliveryTimeText(int row) const {
  const int c = OpenOrdersListbox->ColumnPosition(QStringLiteral("DeliveryTime"));
  if (c < 0) return QString();
  // The cell's text by its type code "I", followed by " Tag" after exactly
  // "1" and " Tage" after any other number; a stored text that is no whole
  // number as the list shows it (as stored).
  const QString shown = OpenOrdersListbox->CellText(row, c);
  if (!smartSQLKit::ReadsAsWholeNumber(OpenOrdersListbox->CellTag(row, c))) return shown;
  return shown + (shown == QLatin1String("1") ? QStringLiteral(" Tag") : QStringLiteral(" Tage"));
}

std::optional<RowSet> OpenOrders::ListChange() {
  PushEmail->setEnabled(false);
  const int index = OpenOrdersListbox->ListIndex();
  const bool selected = index >= 0;
  PushDelete->setEnabled(selected);
  PushStockMovement->setEnabled(selected);
  PushPrint->setEnabled(selected);
  if (!selected) return std::nullopt;
  // An unreadable order date makes no row overdue: the reminder stays disabled.
  const bool overdue = rowOverdue(index, false);
  PushEmail->setEnabled(PurchaseRules::ReminderAllowed(overdue, cellWhole(index, QStringLiteral("Quantity")),
                                                       cellWhole(index, QStringLiteral("SuppliedQuantity"))));
  return std::nullopt;
}

void OpenOrders::ListChanged() {
  // Only for the order the list has loaded (not for a row found gone): a
  // stored order date that cannot be read is an error of this change, shown
  // after every command's row is loaded.
  if (!OpenOrdersListbox->SelectionRowSet()) return;
  const int index = OpenOrdersListbox->ListIndex();
  const int dateColumn = OpenOrdersListbox->ColumnPosition(QStringLiteral("OrderDate"));
  if (index < 0 || dateColumn < 0) return;
  if (const std::optional<RuntimeException> error =
          PurchaseRules::StoredDateError(OpenOrdersListbox->CellTag(index, dateColumn)))
    RKDesktopExtension::ShowException(*error);
}

void OpenOrders::PushNewOrder_Action() {
  // The editor belongs to the window this list belongs to (the main
  // window), as the menu's "Neue Bestellung" does, never to the list: the
  // list deletes itself when it closes and would take the editor with its
  // unsaved order along, unasked.
  OrderEdit::OpenEditor(parentWidget());
}

void OpenOrders::PushPrint_Action() {
  const int index = OpenOrdersListbox->ListIndex();
  if (index < 0) return;
  const QVariant number = OpenOrdersListbox->RowTag(index);
  Datenbank::PreClearFields(Vazizodu::kOrderFieldCount, Vazizodu::ordertablefields);
  Datenbank::ReadAllWhereSQL2PreSaveFields(Vazizodu::ordertablename,
                                           QStringLiteral("OrderNumberInternal = ?"),
                                           QStringLiteral("OrderNumberInternal"), Vazizodu::kOrderFieldCount,
                                           Vazizodu::ordertablefields, {number.toString()});
  hide();
  PurchasingHooks::showOrderPreview(this);
  show();
}

void OpenOrders::PushDelete_Action() {
  const int answer = Platform::messageRK(
      QStringLiteral(
          "Datensatz löschen?\n\nWollen Sie wirklich den ausgewählten Datensatz löschen? Dieser Vorgang "
          "kann nicht rückgängig gemacht werden"),
      6, 2, QStringLiteral("Datensatz löschen?"));
  if (answer != 6) return;
  // A failed DELETE is an error this window does not handle: it is shown as
  // such, and the order stays.
  try {
    OpenOrdersListbox->DeleteSelection();
  } catch (const std::exception& e) {
    RKDesktopExtension::ShowException(e);
  }
  if (OpenOrdersListbox->ListIndex() < 0) ListChange();
}

void OpenOrders::PushStockMovement_Action() {
  try {
    {
      GoodsReceival receipt(OpenOrdersListbox, this);
      receipt.setWindowModality(Qt::WindowModal);
      receipt.exec();
    }
    const int index = OpenOrdersListbox->ListIndex();
    RebuildList(index >= 0 ? OpenOrdersListbox->RowTag(index) : QVariant());
  } catch (...) {
    Platform::messageRK(alertOf(QStringLiteral(" beim Neuladen")), 1, 3, QString());
  }
}

void OpenOrders::PushEmail_Action() {
  try {
    PurchasingHooks::showReminderMail(OpenOrdersListbox, this);
  } catch (...) {
    Platform::messageRK(alertOf(QStringLiteral(" beim Anzeigen des E-Mail-Editors")), 1, 3, QString());
  }
}

void OpenOrders::PushCSVExport_Action() {
  const QString file = Platform::chooseSaveFile(
      QStringLiteral("CSV-Datei exportieren"), Vazizodu::LearningSituationDirectory().nativePath(),
      QStringLiteral("Bestellungen.csv"), FileTypes::TextCommaSeparatedValues().dialogFilter());
  if (file.isEmpty()) return;
  OpenOrdersListbox->ExportCSV(file, QString());
}
