// Login dialog.
#include "LoginDialog.h"

#include "LoginGuard.h"
#include "ShopDatabase.h"
#include "db/Datenbank.h"
#include "global/WebUserName.h"
#include "web/WebSession.h"

#include <sodium.h>

namespace shop {

using namespace web;

namespace {

// Verifies `password` against a stored value: an Argon2id string, or a
// legacy clear value compared exactly. NULL and empty values never match.
bool verify(const QString& stored, const QString& password) {
  if (stored.isEmpty()) return false;
  if (!Datenbank::IsPasswordHash(stored)) return stored == password;
  const QByteArray hash = stored.toUtf8();
  const QByteArray pw = password.toUtf8();
  const LoginGuard::Slot slot;
  return crypto_pwhash_str_verify(hash.constData(), pw.constData(),
                                  static_cast<unsigned long long>(pw.size())) == 0;
}

// A hash that no typed password matches, verified when no customer has the
// name, so an unknown name takes as long as a wrong password.
const QString& decoyHash() {
  static const QString h = [] {
    const LoginGuard::Slot slot;
    return Datenbank::HashPassword(QStringLiteral("\x01decoy\x02"));
  }();
  return h;
}

std::unique_ptr<Label> label(const char* name, int l, int t, int w, int h, int locks, const char* style,
                             const QString& text, int z) {
  auto c = std::make_unique<Label>(QLatin1String(name));
  c->setBounds(l, t, w, h);
  c->locks = locks;
  c->style = QLatin1String(style);
  c->text = text;
  c->z = z;
  return c;
}

std::unique_ptr<TextField> field(const char* name, int t, bool password, int z) {
  auto c = std::make_unique<TextField>(QLatin1String(name));
  c->setBounds(123, t, 245, 22);
  c->locks = LockLeft | LockTop | LockRight;
  c->style = QStringLiteral("styArticleImportantData");
  c->password = password;
  c->z = z;
  return c;
}

}  // namespace

LoginDialog::LoginDialog(QString name) : Dialog(std::move(name)) {
  setBounds(0, 0, 388, 214);
  style = QStringLiteral("styBGMain");
  kind = Kind::Sheet;
  title = QStringLiteral("Anmeldung");
  z = 1;

  auto l1 = label("Label1", 20, 3, 348, 42, LockLeft | LockTop | LockRight, "StyDialogHeadline",
                  QStringLiteral("Anmeldung"), 1);
  l1->alignment = QStringLiteral("center");
  Label1 = add(std::move(l1));
  auto l4 = label("Label4", 20, 49, 348, 47, LockLeft | LockTop, "styTextdarkgray",
                  QStringLiteral("Bitte geben Sie Ihre Anmeldedaten für den Onlineshop ein. \n"
                                 "Wenn Sie noch kein Kundenkonto besitzen, klicken Sie auf \"Abbrechen\" und "
                                 "wählen Sie \"Registrieren\" in der Menüzeile."),
                  8);
  l4->multiline = true;
  Label4 = add(std::move(l4));
  Label2 = add(label("Label2", 20, 102, 91, 22, LockLeft | LockTop, "styArticleData",
                     QStringLiteral("Benutzername"), 3));
  UserNameField = add(field("UserNameField", 101, false, 2));
  UserNameField->accessibleName = Label2->text;
  Label3 = add(
      label("Label3", 20, 134, 91, 22, LockLeft | LockTop, "styArticleData", QStringLiteral("Passwort"), 4));
  Passwordfield = add(field("Passwordfield", 133, true, 5));
  Passwordfield->accessibleName = Label3->text;

  auto ok = std::make_unique<Button>(QStringLiteral("OKButton"));
  ok->setBounds(268, 180, 100, 22);
  ok->locks = LockRight | LockBottom;
  ok->style = QStringLiteral("styButtonOK");
  ok->caption = QStringLiteral("Anmelden");
  ok->z = 6;
  ok->onAction = [this] { OKButton_Action(); };
  OKButton = add(std::move(ok));

  auto cancel = std::make_unique<Button>(QStringLiteral("Button2"));
  cancel->setBounds(20, 180, 100, 22);
  cancel->locks = LockLeft | LockBottom;
  cancel->style = QStringLiteral("styButtonCancel");
  cancel->caption = QStringLiteral("Abbrechen");
  cancel->z = 7;
  cancel->onAction = [this] { Button2_Action(); };
  Button2 = add(std::move(cancel));

  UserNameField->setFocus();
  Passwordfield_LostFocus();
}

void LoginDialog::Passwordfield_LostFocus() {
  // Whenever the password field loses the focus, "Anmelden" takes it: the
  // browser does so at once, without asking the server.
  Passwordfield->focusAfterLeaving = OKButton;
}

LoginDialog::Outcome LoginDialog::lookup(const QString& userName, const QString& password, RowSet& row) {
  std::optional<RowSet> rs;
  {
    DatabaseLock lock;
    const auto conn = Datenbank::db();
    if (!conn || !Datenbank::initialised()) return Outcome::DatabaseError;
    rs = WebUserName::customersFound(*conn, userName, QStringLiteral("*"));
  }
  if (!rs) return Outcome::DatabaseError;
  const int pwColumn = rs->ColumnIndex(QStringLiteral("WebPassword"));
  if (pwColumn < 0) return Outcome::DatabaseError;

  // Every candidate is verified (outside the database lock: the hash check
  // takes its time), so the answer never depends on which part was wrong.
  std::vector<int> matches;
  for (int r = 0; r < rs->RowCount(); ++r)
    if (verify(rs->Value(r, pwColumn).toString(), password)) matches.push_back(r);
  if (rs->RowCount() == 0) verify(decoyHash(), password);

  if (matches.empty()) return Outcome::Unknown;
  if (matches.size() > 1) return Outcome::Ambiguous;
  std::vector<QVariantList> one{rs->Rows()[static_cast<std::size_t>(matches.front())]};
  QStringList types;
  for (int c = 0; c < rs->ColumnCount(); ++c) types << rs->ColumnDeclaredType(c);
  row = RowSet(rs->ColumnNames(), types, std::move(one));
  return Outcome::Found;
}

void LoginDialog::OKButton_Action() {
  WebSession* s = session();
  auto message = [s](const QString& text) {
    if (s) s->messageBox(text);
  };
  if (UserNameField->text.trimmed().isEmpty()) {
    message(QStringLiteral("Bitte Benutzernamen eingeben"));
    UserNameField->setFocus();
    return;
  }
  if (Passwordfield->text.trimmed().isEmpty()) {
    message(QStringLiteral("Bitte Passwort eingeben"));
    Passwordfield->setFocus();
    return;
  }
  if (checking_) return;
  if (!s) {
    RowSet row;
    const Outcome outcome = lookup(UserNameField->text, Passwordfield->text.trimmed(), row);
    loginChecked(outcome, row);
    return;
  }
  // The check runs without the session; its outcome goes to this dialog
  // if it is still there (found anew by its id).
  struct Check {
    Outcome outcome = Outcome::DatabaseError;
    RowSet row;
  };
  auto check = std::make_shared<Check>();
  checking_ = true;
  const QString user = UserNameField->text, password = Passwordfield->text.trimmed();
  web::Page* holder = page();
  const QString dialogId = id();
  s->aside([check, user, password] { check->outcome = lookup(user, password, check->row); },
           [holder, dialogId, check] {
             auto* d = holder ? dynamic_cast<LoginDialog*>(holder->findById(dialogId)) : nullptr;
             if (!d) return;
             d->checking_ = false;
             d->loginChecked(check->outcome, check->row);
           });
}

void LoginDialog::loginChecked(Outcome outcome, const RowSet& row) {
  WebSession* s = session();
  auto message = [s](const QString& text) {
    if (s) s->messageBox(text);
  };
  switch (outcome) {
    case Outcome::Found: {
      const auto handler = UserLogin;
      if (handler) handler(this, row);
      close();
      return;
    }
    case Outcome::DatabaseError:
      message(QStringLiteral("Datenbankfehler"));
      return;
    case Outcome::Unknown:
      message(QStringLiteral("Benutzer und/oder Passwort sind unbekannt"));
      return;
    case Outcome::Ambiguous:
      message(QStringLiteral(
          "Mehrere Benutzer mit diesem Namen und Passwort vorhanden\nBitte in Ventorix prüfen."));
      return;
  }
}

void LoginDialog::Button2_Action() { close(); }

}  // namespace shop
