// The user editor window, its save checks and its password handling.
#include "UserEdit.h"

#include "AlternateList.h"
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

using K = MasterDataFrame::Kind;
constexpr const char* kGroup = "GroupBox1";

const MasterDataFrame::ControlDesign kDesign[] = {
    {K::Group, kGroup, "Benutzerdaten", 20, 14, 522, 108, "", 0, 0},
    {K::Label, "StaticText2", "Benutzername", 33, 32, 100, 18, kGroup, 0, 0},
    {K::Text, "EditName", "", 33, 51, 169, 22, kGroup, 0, 0},
    {K::Label, "StaticText3", "Kennwort", 215, 32, 100, 18, kGroup, 0, 0},
    {K::Password, "EditPassword", "", 215, 51, 189, 22, kGroup, 0, 0},
    {K::Text, "EditID", "", 33, 83, 80, 22, kGroup, 0, MasterDataFrame::Hidden},
    {K::Button, "PushNew", "Neu", 215, 83, 90, 22, kGroup, 0, 0},
    {K::Button, "PushDelete", "L\u00F6schen", 327, 83, 90, 22, kGroup, 0, 0},
    {K::Button, "PushSave", "Speichern", 439, 83, 90, 22, kGroup, 0, MasterDataFrame::DefaultButton},
    {K::List, "ListBoxAlle", "", 20, 134, 522, 205, "", 0, 0},
    {K::Button, "PushButton4", "Schlie\u00DFen", 20, 351, 90, 22, "", 0, MasterDataFrame::CancelButton},
    {K::Button, "PushButtonPrint", "Drucken", 473, 351, 69, 22, "", 0, 0},
};
}  // namespace

void UserEdit::setPrintTarget(PrintTarget target) { printTarget() = std::move(target); }

UserEdit::UserEdit(QWidget* parent)
    : MasterDataFrame(parent, QStringLiteral("Stammdaten - Benutzerdaten bearbeiten"), QSize(562, 384), false,
                      kFields) {
  setObjectName(QStringLiteral("UserEdit"));
  useSmallFont();
  build(kDesign);
  EditName = controlAs<QLineEdit>(QStringLiteral("EditName"));
  EditPassword = controlAs<QLineEdit>(QStringLiteral("EditPassword"));
  PushButtonPrint = controlAs<QPushButton>(QStringLiteral("PushButtonPrint"));
  setTabOrder(EditName, EditPassword);
  setTabOrder(EditPassword, pushSave());
  setTabOrder(pushSave(), pushDelete());
  setTabOrder(pushDelete(), pushNew());
  setTabOrder(pushNew(), listBoxAlle());
  setTabOrder(listBoxAlle(), pushClose());
  setTabOrder(pushClose(), PushButtonPrint);
  // Only a password typed by the user replaces the stored one.
  connect(EditPassword, &QLineEdit::textEdited, this, [this] { passwordTyped_ = true; });
  connect(PushButtonPrint, &QPushButton::clicked, this, [this] { PushButtonPrint_Action(); });
  // The list reads key and name only: the password column stays empty.
  setListFieldCount(2);
  openWindow();
}

void UserEdit::initialize() {
  tablename = QStringLiteral("user");
  tableorder = QStringLiteral("name");
  static const FieldDesign kFieldDesign[kFields] = {
      {"EditID", "", "", "S"},
      {"EditName", "100%", "Benutzername", "S"},
      {"EditPassword", "0%", "Kennwort", "S"},
  };
  setFields(kFieldDesign);
}

QStringList UserEdit::listedNames() const {
  QStringList names;
  for (int r = 0; r < listBoxAlle()->rowCount(); ++r) {
    const QTableWidgetItem* it = listBoxAlle()->item(r, 1);
    names << (it != nullptr ? it->text() : QString());
  }
  return names;
}

void UserEdit::ListBoxAlle_CellClick(int row, int /*column*/) {
  // Key and name come from the list; the list holds no password, so the
  // password field stays empty and keeps the stored one unless typed into.
  if (!showListRow(row, 2)) return;
  EditPassword->clear();
  EditPassword->setPlaceholderText(kUnchanged);
  passwordTyped_ = false;
  Datenbank::EnableFields(fieldCount(), tablefields, this);
  pushSave()->setEnabled(true);
}

void UserEdit::PushNew_Action() {
  MasterDataFrame::PushNew_Action();
  EditPassword->setPlaceholderText(QString());
  passwordTyped_ = false;
}

void UserEdit::SaveRecord() {
  if (EditName->text().isEmpty()) {
    failCheck(QStringLiteral("Bitte geben Sie einen Benutzernamen an, damit der Benutzer in "
                             "Auswahlfeldern identifiziert werden kann."),
              EditName);
    return;
  }
  const bool isNew = textOf(QStringLiteral("EditID")).isEmpty();
  if ((isNew || passwordTyped_) && EditPassword->text().size() < kMinPasswordLength) {
    failCheck(QStringLiteral("Bitte geben Sie ein gültiges Kennwort an. (Das Kennwort muß mind. ") +
                  QString::number(kMinPasswordLength) + QStringLiteral(" Zeichen lang sein)."),
              EditPassword);
    return;
  }
  // A new user takes no listed name. A stored user may be renamed to any
  // name: the logins check the password of the chosen user's row.
  if (isNew && listedElsewhere(1, EditName->text().trimmed(), QString(), Qt::CaseInsensitive)) {
    failCheck(QStringLiteral("Ein gleichnamiger Benutzer existiert bereits"), EditName);
    return;
  }
  if (writeUser() && isNew) {
    Datenbank::ClearFields(fieldCount(), tablefields, this);
  }
  passwordTyped_ = false;
  ReadList();
  DisableForm();
}

bool UserEdit::writeUser() {
  std::shared_ptr<SQLiteDatabase> db = Datenbank::db();
  if (!db) {
    Platform::message(QStringLiteral("Das Datenbankdokument konnte nicht geöffnet werden.") +
                      Datenbank::Filename());
    return false;
  }
  const QString key = textOf(QStringLiteral("EditID"));
  const bool withPassword = key.isEmpty() || passwordTyped_;
  QString hash;
  if (withPassword) {
    hash = Datenbank::HashPassword(EditPassword->text());
    if (hash.isEmpty()) {
      Platform::message(QStringLiteral("Das Kennwort konnte nicht verschlüsselt werden."));
      return false;
    }
  }
  bool ok = false;
  if (key.isEmpty()) {
    ok = db->ExecuteSQL(QStringLiteral("insert into user (name, Password) values (?, ?)"),
                        {EditName->text(), hash});
  } else if (withPassword) {
    ok = db->ExecuteSQL(QStringLiteral("update user set name = ?, Password = ? where _rowid = ?"),
                        {EditName->text(), hash, key});
  } else {
    ok = db->ExecuteSQL(QStringLiteral("update user set name = ? where _rowid = ?"), {EditName->text(), key});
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
  const QTableWidgetItem* heading = listBoxAlle()->horizontalHeaderItem(1);
  const auto pages = UserListPrint::layout(group != nullptr ? group->title() : QString(),
                                           UserListPrint::dateText(VexaTime::getDate().date()),
                                           heading != nullptr ? heading->text() : QString(), listedNames());
  if (!UserListPrint::print(*device, pages))
    Platform::message(
        QStringLiteral("Die Benutzerliste konnte nicht gedruckt werden: Der Drucker oder die "
                       "Datei nimmt keine Seiten an."));
}
