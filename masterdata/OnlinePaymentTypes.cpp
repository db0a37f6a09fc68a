// The online payment types group of the company editor.
#include "OnlinePaymentTypes.h"

#include "AlternateList.h"
#include "Anchors.h"
#include "DialogKeys.h"
#include "EngineSupport.h"
#include "FieldListStyle.h"
#include "ListStyle.h"
#include "MasterDataFrame.h"
#include "RKDesktopExtension.h"
#include "RecordEngine.h"
#include "db/Datenbank.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

const QString kDbError = QStringLiteral("Im System trat ein Datenbankfehler auf : ");
const QString kUpdatePos = QStringLiteral("Update onlinepaymenttypes set OrderPos = ? where _rowID = ?");

// Runs `work` (a sequence of statements) in one transaction on `conn`, the
// main database; a failed statement or commit rolls everything back and
// shows the "commit error" message. False when nothing was written.
template <class Work>
bool inTransaction(SQLiteDatabase& conn, Work work) {
  if (!Datenbank::BeginTransaction()) return false;
  work(conn);
  return Datenbank::CommitOrRollBack();
}

}  // namespace

QString OnlinePaymentTypes::emptyTypeText() {
  return QStringLiteral("Bitte geben Sie eine Bezeichnung für das Zahlungsverfahren ein.");
}

QString OnlinePaymentTypes::notSavedText() {
  return QStringLiteral("Das Zahlungsverfahren wurde nicht gespeichert.");
}
QString OnlinePaymentTypes::notDeletedText() {
  return QStringLiteral("Das Zahlungsverfahren wurde nicht gelöscht.");
}
QString OnlinePaymentTypes::notMovedText() {
  return QStringLiteral("Das Zahlungsverfahren wurde nicht verschoben.");
}
QString OnlinePaymentTypes::notShownText() {
  return QStringLiteral("Das Zahlungsverfahren wird nicht angezeigt.");
}

OnlinePaymentTypes::OnlinePaymentTypes(QWidget* parent) : QGroupBox(parent) {
  setObjectName(QStringLiteral("GroupBox1"));
  const QSize design(393, 169);
  resize(design);
  auto* anchors = new ui::Anchors(this, design);
  using A = ui::Anchors;

  // Controls in creation order.
  label3_ = new QLabel(QStringLiteral("Zahlungsverfahren"), this);
  label3_->setObjectName(QStringLiteral("Label3"));
  anchors->add(label3_, QRect(10, 12, 112, 20), A::Left | A::Top);
  editType_ = new QLineEdit(this);
  editType_->setObjectName(QStringLiteral("EditType"));
  anchors->add(editType_, QRect(125, 10, 258, 22), A::Left | A::Top);
  editID_ = new QLineEdit(this);
  editID_->setObjectName(QStringLiteral("EditID"));
  editID_->setVisible(false);
  editID_->setEnabled(false);
  anchors->add(editID_, QRect(300, 0, 30, 22), A::Left | A::Top);
  editOrderPos_ = new QLineEdit(this);
  editOrderPos_->setObjectName(QStringLiteral("EditOrderPos"));
  editOrderPos_->setVisible(false);
  editOrderPos_->setEnabled(false);
  anchors->add(editOrderPos_, QRect(340, 0, 30, 22), A::Left | A::Top);
  connect(editOrderPos_, &QLineEdit::textChanged, this, [this] { EditOrderPos_TextChange(); });

  upDown_ = new QWidget(this);
  upDown_->setObjectName(QStringLiteral("UpDownArrows1"));
  anchors->add(upDown_, QRect(10, 38, 20, 28), A::Left | A::Top);
  up_ = new QToolButton(upDown_);
  up_->setObjectName(QStringLiteral("UpDownArrows1Up"));
  up_->setArrowType(Qt::UpArrow);
  up_->setGeometry(0, 0, 20, 14);
  connect(up_, &QToolButton::clicked, this, [this] { UpDownArrows1_Up(); });
  down_ = new QToolButton(upDown_);
  down_->setObjectName(QStringLiteral("UpDownArrows1Down"));
  down_->setArrowType(Qt::DownArrow);
  down_->setGeometry(0, 14, 20, 14);
  connect(down_, &QToolButton::clicked, this, [this] { UpDownArrows1_Down(); });

  pushNew_ = new QPushButton(QStringLiteral("Neu"), this);
  pushNew_->setObjectName(QStringLiteral("PushNew"));
  pushNew_->setAutoDefault(false);
  anchors->add(pushNew_, QRect(113, 41, 80, 22), A::Left | A::Top);
  connect(pushNew_, &QPushButton::clicked, this, [this] { PushNew_Action(); });
  pushDelete_ = new QPushButton(QStringLiteral("Löschen"), this);
  pushDelete_->setObjectName(QStringLiteral("PushDelete"));
  pushDelete_->setAutoDefault(false);
  anchors->add(pushDelete_, QRect(203, 41, 80, 22), A::Left | A::Top);
  // After "Löschen" and "Speichern" the focus goes back to where the
  // window's tab order begins.
  connect(pushDelete_, &QPushButton::clicked, this,
          [this] { ui::keepFocusInWindow(window(), [this] { PushDelete_Action(); }); });
  pushSave1_ = new QPushButton(QStringLiteral("Speichern"), this);
  pushSave1_->setObjectName(QStringLiteral("PushSave1"));
  pushSave1_->setAutoDefault(false);
  anchors->add(pushSave1_, QRect(293, 41, 90, 22), A::Left | A::Top);
  connect(pushSave1_, &QPushButton::clicked, this,
          [this] { ui::keepFocusInWindow(window(), [this] { PushSave1_Action(); }); });

  list_ = new AlternateList(this);
  list_->setObjectName(QStringLiteral("ListBoxAlle"));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->verticalHeader()->setVisible(false);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  anchors->add(list_, QRect(10, 72, 373, 87), A::All);
  connect(list_, &QTableWidget::cellClicked, this, [this](int row, int) {
    if (Datenbank::forAction(notShownText())) ListBoxAlle_CellClick(row);
  });
  connect(list_, &QTableWidget::itemSelectionChanged, this, [this] { ListBoxAlle_Change(); });

  // The controls' own opening steps.
  pushDelete_->setEnabled(selectedRow() >= 0);  // PushDelete_Open
  initialize();                                 // ListBoxAlle_Open
  Vazizodu::ListStyle(list_, kFieldCount, tablefields_);
}

void OnlinePaymentTypes::initialize() {
  tablename_ = QStringLiteral("onlinepaymenttypes");
  tableorder_ = QStringLiteral("OrderPos");
  tablefields_ = FieldTable(kFieldCount, false);
  const char* rows[kFieldCount][5] = {{"0%", "", "", "_rowid", "S"},
                                      {"100%", "Zahlungsverfahren", "EditType", "Type", "S"},
                                      {"0%", "", "EditOrderPos", "OrderPos", "I"}};
  for (int f = 0; f < kFieldCount; ++f)
    for (int r = 0; r < 5; ++r) tablefields_.setCell(r, f, QString::fromUtf8(rows[f][r]));
  tablefields_.setTableName(tablename_);
  tablefields_.setOrder(tableorder_);
}

void OnlinePaymentTypes::Open() {
  // The positions are listed as stored: nothing checks or repairs them.
  reread();
  pushSave1_->setEnabled(false);
}

void OnlinePaymentTypes::reread() {
  Datenbank::ReadAll(tablename_, tableorder_, kFieldCount, tablefields_, this, list_);
}

int OnlinePaymentTypes::selectedRow() const { return Vazizodu::SelectedRow(list_); }

QString OnlinePaymentTypes::cell(int row, int column) const {
  const QTableWidgetItem* item = list_->item(row, column);
  return item ? item->text() : QString();
}

void OnlinePaymentTypes::ListBoxAlle_CellClick(int row) {
  if (row < 0 || row >= list_->rowCount()) {
    editID_->clear();
    editOrderPos_->clear();
    return;
  }
  if (!Datenbank::ShowRecord(tablename_, kFieldCount, tablefields_, this, list_, row)) {
    // Deleted elsewhere (the user has been told): the list as stored now.
    reread();
    Datenbank::DisableFields(kFieldCount, tablefields_, this);
    pushSave1_->setEnabled(false);
    editID_->clear();
    editOrderPos_->clear();
    return;
  }
  Datenbank::EnableFields(kFieldCount, tablefields_, this);
  pushSave1_->setEnabled(true);
  editID_->setText(cell(row, 0));
  editOrderPos_->setText(cell(row, 2));
}

void OnlinePaymentTypes::ListBoxAlle_Change() {
  const bool selected = selectedRow() >= 0;
  pushDelete_->setEnabled(selected);
  if (!selected) {
    editID_->clear();
    editOrderPos_->clear();
  }
}

void OnlinePaymentTypes::PushNew_Action() {
  Datenbank::ClearFields(kFieldCount, tablefields_, this);
  Datenbank::EnableFields(kFieldCount, tablefields_, this);
  pushSave1_->setEnabled(true);
  editID_->clear();
}

void OnlinePaymentTypes::PushSave1_Action() { SaveRecord(); }

void OnlinePaymentTypes::SaveRecord() {
  if (editType_->text().isEmpty()) {
    RKDesktopExtension::MessageBoxRK(emptyTypeText(), RKDesktopExtension::OK,
                                     RKDesktopExtension::IconCritical);
    editType_->setFocus();
    return;
  }
  const QString type = editType_->text();
  // Closed, the store is asked before anything else: list and fields stay.
  const std::shared_ptr<SQLiteDatabase> conn = Datenbank::forAction(notSavedText());
  if (!conn) return;
  bool ok = false;
  if (!editID_->text().isEmpty()) {
    ok = conn->ExecuteSQL(QStringLiteral("Update onlinepaymenttypes Set Type = ? where _rowID = ?"),
                          {type, editID_->text().toLongLong()});
    if (ok && conn->ChangedRows() == 0) {
      // The row was deleted elsewhere: nothing was saved.
      Platform::message(EngineSupport::recordGoneText() + QStringLiteral(" Es wurde nichts gespeichert."));
    }
  } else {
    ok = conn->ExecuteSQL(QStringLiteral("Insert into onlinepaymenttypes (Type, OrderPos) Values(?, ?)"),
                          {type, list_->rowCount()});
  }
  if (!ok) {
    Platform::beep();
    Platform::message(kDbError + conn->ErrorMessage());
  }
  reread();
  Datenbank::DisableFields(kFieldCount, tablefields_, this);
  pushSave1_->setEnabled(false);
  editID_->clear();
  editOrderPos_->clear();
}

void OnlinePaymentTypes::PushDelete_Action() {
  const int i = selectedRow();
  const int n = list_->rowCount();
  if (i < 0 || i >= n) return;
  const QString key = cell(i, 0);
  // Only the type the fields show goes, and only while the list marks it:
  // the arrow keys and a press released on another row move the selection
  // without filling the fields.
  if (key != editID_->text()) {
    RKDesktopExtension::MessageBoxRK(editID_->text().isEmpty() ? MasterDataFrame::noneShownText()
                                                               : MasterDataFrame::otherShownText(),
                                     RKDesktopExtension::OK, RKDesktopExtension::IconCritical);
    return;
  }
  const std::shared_ptr<SQLiteDatabase> db = Datenbank::forAction(notDeletedText());
  if (!db) return;

  // The later rows move one place down and the row goes, all or nothing.
  inTransaction(*db, [&](SQLiteDatabase& conn) {
    for (int k = i + 1; k < n; ++k) {
      if (!conn.ExecuteSQL(kUpdatePos, {cell(k, 2).toLongLong() - 1, cell(k, 0).toLongLong()})) return;
    }
    Datenbank::DeleteRecord(tablename_, kFieldCount, tablefields_, key, this, list_);
  });

  reread();
  Datenbank::DisableFields(kFieldCount, tablefields_, this);
  pushSave1_->setEnabled(false);
  list_->clearSelection();
  editID_->clear();
  editOrderPos_->clear();
  pushDelete_->setEnabled(selectedRow() >= 0);
}

void OnlinePaymentTypes::EditOrderPos_TextChange() { upDown_->setEnabled(!editOrderPos_->text().isEmpty()); }

void OnlinePaymentTypes::UpDownArrows1_Up() {
  const int i = selectedRow();
  // The selected row's own position counts, also when the selection was
  // moved with the keyboard after the click that filled the position field.
  if (i <= 0 || editOrderPos_->text().isEmpty() || cell(i, 2).toLongLong() <= 0) return;
  move(-1);
}

void OnlinePaymentTypes::UpDownArrows1_Down() {
  const int i = selectedRow();
  if (i < 0 || i >= list_->rowCount() - 1 || editOrderPos_->text().isEmpty()) return;
  move(+1);
}

void OnlinePaymentTypes::move(int delta) {
  const int i = selectedRow();
  const int other = i + delta;
  // The selected row's own position, also after a keyboard selection that
  // left the position field at an earlier row.
  const qint64 p = cell(i, 2).toLongLong();
  const qint64 k = cell(i, 0).toLongLong();
  const qint64 k2 = cell(other, 0).toLongLong();
  const std::shared_ptr<SQLiteDatabase> db = Datenbank::forAction(notMovedText());
  if (!db) return;
  inTransaction(*db, [&](SQLiteDatabase& conn) {
    if (conn.ExecuteSQL(kUpdatePos, {p + delta, k})) conn.ExecuteSQL(kUpdatePos, {p, k2});
  });

  reread();
  // The moved type stays marked and shown, as after a click on it, so
  // "Löschen" and "Speichern" act on it; where a failed move left it, it is
  // found by its key.
  for (int row = 0; row < list_->rowCount(); ++row) {
    if (cell(row, 0).toLongLong() != k) continue;
    list_->selectRow(row);
    ListBoxAlle_CellClick(row);
    if (editID_->text().isEmpty()) return;  // deleted elsewhere meanwhile: told, list read again
    editOrderPos_->setText(QString::number(row));
    return;
  }
  Datenbank::DisableFields(kFieldCount, tablefields_, this);
  pushSave1_->setEnabled(false);
  editID_->clear();
  editOrderPos_->clear();
}
