// The user editor window, its save checks and its password handling.
#include "UserEdit.h"

#include "RecordEngine.h"
#include "UserListPrint.h"
#include "db/Datenbank.h"
#include "db/SQLiteDatabase.h"
#include "global/VexaTime.h"
#include "system/Platform.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>

namespace {
UserEdit::PrintTarget& printTarget() {
  static UserEdit::PrintTarget target;
  return target;
}

std::unique_ptr<QPagedPaintDevice> dialogPrinter() {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintDialog dialog(printer.get(), nullptr);
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  return printer;
}

const QString kUnchanged = QStringLiteral("(unverändert)");
}  // namespace

void UserEdit::setPrintTarget(PrintTarget target) { printTarget() = std::move(target); }

UserEdit::UserEdit(QWidget* parent) : RegisterFrame(QSize(562, 384), kFields, parent) {
  setObjectName(QStringLiteral("UserEdit"));
  setWindowTitle(QStringLiteral("Stammdaten - Benutzerdaten bearbeiten"));
  QWidget* c = content();
  QGroupBox* g = addGroup(c, QStringLiteral("GroupBox1"), QStringLiteral("Benutzerdaten"), QRect(20, 14, 522, 108));
  auto at = [](int x, int y, int w, int h) { return QRect(x - 20, y - 14, w, h); };
  addLabel(g, QStringLiteral("StaticText2"), QStringLiteral("Benutzername"), at(33, 32, 100, 18));
  EditName = addEdit(g, QStringLiteral("EditName"), at(33, 51, 169, 22));
  addLabel(g, QStringLiteral("StaticText3"), QStringLiteral("Kennwort"), at(215, 32, 100, 18));
  EditPassword = addEdit(g, QStringLiteral("EditPassword"), at(215, 51, 189, 22));
  EditPassword->setEchoMode(QLineEdit::Password);
  EditID = addEdit(g, QStringLiteral("EditID"), at(33, 83, 80, 22));
  EditID->setVisible(false);
  PushNew = addButton(g, QStringLiteral("PushNew"), QStringLiteral("Neu"), at(215, 83, 90, 22));
  PushDelete = addButton(g, QStringLiteral("PushDelete"), QStringLiteral("Löschen"), at(327, 83, 90, 22));
  PushSave = addButton(g, QStringLiteral("PushSave"), QStringLiteral("Speichern"), at(439, 83, 90, 22));
  PushSave->setDefault(true);
  addList(c, QRect(20, 134, 522, 205));
  PushButton4 = addButton(c, QStringLiteral("PushButton4"), QStringLiteral("Schließen"), QRect(20, 351, 90, 22));
  PushButtonPrint =
      addButton(c, QStringLiteral("PushButtonPrint"), QStringLiteral("Drucken"), QRect(473, 351, 69, 22));
  setTabOrder(EditName, EditPassword);
  setTabOrder(EditPassword, PushSave);
  setTabOrder(PushSave, PushDelete);
  setTabOrder(PushDelete, PushNew);
  setTabOrder(PushNew, ListBoxAlle);
  setTabOrder(ListBoxAlle, PushButton4);
  setTabOrder(PushButton4, PushButtonPrint);
  wireButtons();
  // Only a password typed by the user replaces the stored one.
  connect(EditPassword, &QLineEdit::textEdited, this, [this] { passwordTyped_ = true; });
  connect(PushButtonPrint, &QPushButton::clicked, this, [this] { PushButtonPrint_Action(); });
  setFixedSize(size());
  // The list reads key and name only: the password column stays empty.
  listFields_ = 2;
  openWindow();
}

void UserEdit::initialize() {
  tablename = QStringLiteral("user");
  tableorder = QStringLiteral("name");
  tablefields = FieldTable(kFields, false);
  const char* widths[] = {"", "100%", "0%"};
  const char* headers[] = {"", "Benutzername", "Kennwort"};
  const char* controls[] = {"EditID", "EditName", "EditPassword"};
  for (int i = 0; i < kFields; ++i) {
    tablefields.setCell(FieldTable::Width, i, QString::fromUtf8(widths[i]));
    tablefields.setCell(FieldTable::Header, i, QString::fromUtf8(headers[i]));
    tablefields.setCell(FieldTable::ControlName, i, QString::fromUtf8(controls[i]));
    tablefields.setCell(FieldTable::Column, i, i == 0 ? QStringLiteral("_rowid") : QString::fromUtf8(controls[i]).mid(4));
    tablefields.setCell(FieldTable::TypeCode, i, QStringLiteral("S"));
  }
}

QStringList UserEdit::listedNames() const {
  QStringList names;
  for (int r = 0; r < ListBoxAlle->rowCount(); ++r) {
    const QTableWidgetItem* it = ListBoxAlle->item(r, 1);
    names << (it != nullptr ? it->text() : QString());
  }
  return names;
}

void UserEdit::ListBoxAlle_CellClick(int row, int /*column*/) {
  // Key and name come from the list; the list holds no password, so the
  // password field stays empty and keeps the stored one unless typed into.
  Datenbank::CopyFields(2, tablefields, this, ListBoxAlle, row);
  EditPassword->clear();
  EditPassword->setPlaceholderText(kUnchanged);
  passwordTyped_ = false;
  Datenbank::EnableFields(n_, tablefields, this);
  PushSave->setEnabled(true);
}

void UserEdit::PushNew_Action() {
  RegisterFrame::PushNew_Action();
  EditPassword->setPlaceholderText(QString());
  passwordTyped_ = false;
}

void UserEdit::SaveRecord() {
  if (EditName->text().isEmpty()) {
    failCheck(EditName, QStringLiteral("Bitte geben Sie einen Benutzernamen an, damit der Benutzer in "
                                       "Auswahlfeldern identifiziert werden kann."));
    return;
  }
  const bool isNew = EditID->text().isEmpty();
  if ((isNew || passwordTyped_) && EditPassword->text().size() < kMinPasswordLength) {
    failCheck(EditPassword, QStringLiteral("Bitte geben Sie ein gültiges Kennwort an. (Das Kennwort muß mind. ") +
                                QString::number(kMinPasswordLength) + QStringLiteral(" Zeichen lang sein)."));
    return;
  }
  if (isNew) {
    const QString wanted = EditName->text().trimmed();
    for (const QString& name : listedNames()) {
      if (name.compare(wanted, Qt::CaseInsensitive) == 0) {
        failCheck(EditName, QStringLiteral("Ein gleichnamiger Benutzer existiert bereits"));
        return;
      }
    }
  }
  if (writeUser() && isNew) {
    Datenbank::ClearFields(n_, tablefields, this);
  }
  passwordTyped_ = false;
  rereadAndBrowse();
}

bool UserEdit::writeUser() {
  std::shared_ptr<SQLiteDatabase> db = Datenbank::db();
  if (!db) {
    Platform::message(QStringLiteral("Das Datenbankdokument konnte nicht geöffnet werden.") + Datenbank::Filename());
    return false;
  }
  const bool withPassword = EditID->text().isEmpty() || passwordTyped_;
  QString hash;
  if (withPassword) {
    hash = Datenbank::HashPassword(EditPassword->text());
    if (hash.isEmpty()) {
      Platform::message(QStringLiteral("Das Kennwort konnte nicht verschlüsselt werden."));
      return false;
    }
  }
  bool ok = false;
  if (EditID->text().isEmpty()) {
    ok = db->ExecuteSQL(QStringLiteral("insert into user (name, Password) values (?, ?)"),
                        {EditName->text(), hash});
  } else if (withPassword) {
    ok = db->ExecuteSQL(QStringLiteral("update user set name = ?, Password = ? where _rowid = ?"),
                        {EditName->text(), hash, EditID->text()});
  } else {
    ok = db->ExecuteSQL(QStringLiteral("update user set name = ? where _rowid = ?"),
                        {EditName->text(), EditID->text()});
  }
  if (!ok) {
    Platform::beep();
    Platform::message(QStringLiteral("Im System trat ein Datenbankfehler auf : ") + db->ErrorMessage());
  }
  return ok;
}

void UserEdit::PushButtonPrint_Action() {
  std::unique_ptr<QPagedPaintDevice> device = printTarget() ? printTarget()() : dialogPrinter();
  if (!device) return;
  auto* group = findChild<QGroupBox*>(QStringLiteral("GroupBox1"));
  const QTableWidgetItem* heading = ListBoxAlle->horizontalHeaderItem(1);
  const auto pages = UserListPrint::layout(group != nullptr ? group->title() : QString(),
                                           UserListPrint::dateText(VexaTime::getDate().date()),
                                           heading != nullptr ? heading->text() : QString(), listedNames());
  UserListPrint::print(*device, pages);
}
