// The customer editor's behaviour: opening by mode, row click with the
// salutation and sales-agent mirrors, "Neu" with the next free
// accounts-receivable number, the corporate-client layout, the save checks
// and the password rule.
#include "CustomerEdit.h"

#include "AlternateList.h"
#include "FieldControl.h"
#include "FillPopup.h"
#include "RecordEngine.h"
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "db/SQLiteDatabase.h"
#include "global/VazizoduFieldTables.h"
#include "global/VazizoduState.h"
#include "global/WebUserName.h"
#include "system/Platform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

const QString kModeKey = QStringLiteral("pref.radiosystemmodewholesale");
constexpr int kNumberField = 1;        // EditNumber in the customer field map
constexpr int kWebUserNameField = 43;  // EditWebUserName
constexpr int kPasswordField = 44;     // EditWebPassword

bool sameText(const QString& a, const char* b) {
  return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

enum Tab { Stammdaten = 0, Kommunikation = 1 };

}  // namespace

CustomerEdit::CustomerEdit(QWidget* parent)
    : MasterDataFrame(parent, QStringLiteral("Stammdaten - Kundendaten bearbeiten"), QSize(652, 478), false,
                      kFieldCount) {
  QFont small = font();
  small.setPixelSize(11);
  setFont(small);
  build(design());

  const QList<QRadioButton*> radios = findChildren<QRadioButton*>(QStringLiteral("RadioSex"));
  radioMale_ = radios.value(0);
  radioFemale_ = radios.value(1);
  radioMale_->setProperty("index", 0);
  radioFemale_->setProperty("index", 1);
  for (int i = 1; i <= 6; ++i) control(QStringLiteral("checkAttribute%1").arg(i))->setProperty("index", 0);
  popupAgent_ = controlAs<QComboBox>(QStringLiteral("PopupAgentSel"));
  checkSex_ = controlAs<QCheckBox>(QStringLiteral("CheckSex"));
  checkCorporate_ = controlAs<QCheckBox>(QStringLiteral("CheckCorporateClient"));
  tabs_ = controlAs<QTabWidget>(QStringLiteral("TabPanel1"));
  password_ = controlAs<QLineEdit>(QStringLiteral("EditWebPassword"));

  connect(radioMale_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RadioSex_Action(0);
  });
  connect(radioFemale_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RadioSex_Action(1);
  });
  connect(checkCorporate_, &QCheckBox::toggled, this, [this] { CheckCorporateClient_Action(); });
  popupAgent_->installEventFilter(this);
  setFocusOrder();

  // Open steps of the controls (run in creation order by openWindow).
  for (const char* name : {"EditSalesTaxID", "StaticSalesTaxID", "EditCommission", "StaticText1",
                           "StaticText3", "StaticText5"}) {
    const QString n = QString::fromLatin1(name);
    setOpenHandler(n, [this, n] { ShowIfWholesale(n); });
  }
  setOpenHandler(QStringLiteral("PopupAgentSel"), [this] { PopupAgentSel_Open(); });
  setOpenHandler(QStringLiteral("StaticText13"), [this] {
    controlAs<QLabel>(QStringLiteral("StaticText13"))->setText(QStringLiteral("Bemerkungen"));
  });
  setOpenHandler(QStringLiteral("StaticText61"), [this] {
    controlAs<QLabel>(QStringLiteral("StaticText61"))
        ->setText(Vazizodu::currencySign.isEmpty() ? QStringLiteral("\u20AC") : Vazizodu::currencySign);
  });
  openWindow();
}

void CustomerEdit::setFocusOrder() {
  // The window's controls, then each page's controls in page order; hidden
  // controls and those of pages not shown are skipped by the Tab key.
  const char* const order[] = {
      "ListBoxAlle", "PushSave", "PushDelete", "PushNew", "PushButton4", "TabPanel1", "EditNumber",
      // "Stammdaten"
      "", "", "CheckCorporateClient", "EditSalutation", "EditName", "EditLastName", "EditStreet",
      "EditPostcode", "EditCity", "EditWebUserName", "EditWebPassword", "EditCorporateName",
      "EditCorporateAddressAddition",
      // "Kommunikation"
      "EditTelephone", "EditTelefax", "EditEmail", "EditMobile", "EditWebsite", "EditRemarks",
      // "Bankverbindung"
      "EditBankData", "EditAccountNumber", "EditBankCode", "EditTaxNumber", "EditSalesTaxID", "EditBankIBAN",
      "EditBankBIC",
      // "Finanzbuchhaltung"
      "EditAccountReceivable", "EditTurnover", "EditCashDiscount", "PopupAgentSel", "EditCommission",
      // "Attribute"
      "checkAttribute3", "checkAttribute2", "checkAttribute1", "checkAttribute5", "checkAttribute4",
      "checkAttribute6", "checkAttribute7"};
  // "CheckSex" mirrors the radio pair and lies outside the visible area: the
  // Tab key never stops on it.
  checkSex_->setFocusPolicy(Qt::NoFocus);
  QWidget* previous = nullptr;
  int radio = 0;
  for (const char* name : order) {
    // The two empty entries stand for the salutation pair.
    QWidget* w = *name ? control(QString::fromLatin1(name)) : (radio++ == 0 ? radioMale_ : radioFemale_);
    if (!w) continue;
    if (previous) QWidget::setTabOrder(previous, w);
    previous = w;
  }
}

QString CustomerEdit::storedPasswordPlaceholder() { return QStringLiteral("(unver\u00E4ndert)"); }

void CustomerEdit::showPassword(bool stored) {
  // The field itself stays empty: whatever text it holds was typed.
  storedPassword_ = stored;
  password_->clear();
  password_->setPlaceholderText(stored ? storedPasswordPlaceholder() : QString());
}

std::optional<QString> CustomerEdit::mode() {
  if (!PrefDoc::exists(kModeKey)) return std::nullopt;
  return PrefDoc::get(kModeKey);
}

bool CustomerEdit::wholesale() {
  const std::optional<QString> m = mode();
  return m && sameText(*m, "true");
}

QLineEdit* CustomerEdit::edit(const char* name) const {
  return controlAs<QLineEdit>(QString::fromLatin1(name));
}

// ---- opening ----

void CustomerEdit::initialize() {
  Vazizodu::initializeCustomer(mode());
  tablename = Vazizodu::customertablename;
  tableorder = Vazizodu::customertableorder;
  tablefields = Vazizodu::customertablefields;
  // The password column is neither listed nor written by the engine; the
  // editor stores it itself, as a hash.
  tablefields.setCell(FieldTable::TypeCode, kPasswordField, QStringLiteral("-"));
  tablefields.setCell(FieldTable::Width, kPasswordField, QStringLiteral("0%"));
}

void CustomerEdit::ShowIfWholesale(const QString& name) {
  if (mode()) control(name)->setVisible(wholesale());
}

void CustomerEdit::PopupAgentSel_Open() {
  const std::optional<QString> m = mode();
  if (!m) return;
  if (!sameText(*m, "true")) {
    popupAgent_->setVisible(false);
    return;
  }
  Datenbank::FillPopup(QStringLiteral("select _rowid,matchcode from agents order by matchcode"), popupAgent_);
  popupAgent_->setCurrentIndex(-1);
  popupAgent_->setVisible(true);
}

void CustomerEdit::Event_Open() {
  ReadList();
  DisableForm();
  if (const std::optional<QString> m = mode())
    control(QStringLiteral("GroupBoxNonCompany"))->setVisible(!sameText(*m, "true"));
  control(QStringLiteral("GroupBoxAttributes"))->setVisible(false);
}

void CustomerEdit::DisableForm() {
  MasterDataFrame::DisableForm();
  radioMale_->setEnabled(false);
  radioFemale_->setEnabled(false);
  popupAgent_->setEnabled(false);
  popupAgent_->setCurrentIndex(-1);
}

// ---- row click, new, delete ----

void CustomerEdit::deselectRadios() {
  radioMale_->setAutoExclusive(false);
  radioFemale_->setAutoExclusive(false);
  radioMale_->setChecked(false);
  radioFemale_->setChecked(false);
  radioMale_->setAutoExclusive(true);
  radioFemale_->setAutoExclusive(true);
}

void CustomerEdit::ListBoxAlle_CellClick(int row, int /*column*/) {
  if (!showListRow(row, kFieldCount)) return;
  // A stored password shows as a placeholder, never as itself.
  const QString key = textOf(QStringLiteral("EditID"));
  bool stored = false;
  if (const std::shared_ptr<SQLiteDatabase> db = Datenbank::db())
    if (std::optional<RowSet> rs =
            db->SelectSQL(QStringLiteral("select WebPassword from customers where _rowid = ?"), {key}))
      stored = rs->RowCount() > 0 && !rs->Value(0, 0).toString().isEmpty();
  showPassword(stored);

  // The salutation follows the stored sex also when the button was already
  // selected (then no toggle runs the handler).
  const bool male = checkSex_->isChecked();
  QRadioButton* radio = male ? radioMale_ : radioFemale_;
  if (radio->isChecked()) {
    RadioSex_Action(male ? 0 : 1);
  } else {
    radio->setChecked(true);
  }
  Datenbank::EnableFields(kFieldCount, tablefields, this);
  radioMale_->setEnabled(true);
  radioFemale_->setEnabled(true);
  pushSave()->setEnabled(true);
  pushDelete()->setEnabled(true);
  popupAgent_->setEnabled(true);

  // The sales agent: "0" is none; an unknown key is reported when the
  // popup has agents to choose from.
  const QString agent = textOf(QStringLiteral("EditAgentID"));
  popupAgent_->setCurrentIndex(-1);
  if (agent == QLatin1String("0") || agent.isEmpty() || popupAgent_->count() == 0) return;
  const int index = popupAgent_->findData(agent);
  if (index >= 0) {
    popupAgent_->setCurrentIndex(index);
    return;
  }
  Platform::message(QStringLiteral("*") + agent + QStringLiteral("*"));
  Platform::message(
      QStringLiteral("(CustomerEdit.ListBoxAlle.CellClick) Der dem Kunden zugeordnete Vertreter "
                     "ist nicht mehr in der Datenbank enthalten"));
}

void CustomerEdit::PushNew_Action() {
  // The new customer's number comes from the store: closed, the form stays.
  if (!Datenbank::forAction(QStringLiteral("Es wurde kein neuer Kunde angelegt."))) return;
  Datenbank::ClearFields(kFieldCount, tablefields, this);
  Datenbank::EnableFields(kFieldCount, tablefields, this);
  showPassword(false);
  popupAgent_->setEnabled(true);
  popupAgent_->setCurrentIndex(-1);
  radioMale_->setEnabled(true);
  radioFemale_->setEnabled(true);
  deselectRadios();

  // The next free accounts-receivable number of the range. A failed query
  // has been told by the search itself.
  const Datenbank::FreeNumber free =
      Datenbank::SearchFreeNumber(PrefDoc::get(QStringLiteral("pref.EditAccountsReceivableMin")),
                                  PrefDoc::get(QStringLiteral("pref.EditAccountsReceivableActual")),
                                  PrefDoc::get(QStringLiteral("pref.EditAccountsReceivableMax")),
                                  QStringLiteral("customers"), QStringLiteral("AccountReceivable"));
  if (!free.number.isEmpty()) {
    edit("EditAccountReceivable")->setText(free.number);
    PrefDoc::set(QStringLiteral("pref.EditAccountsReceivableActual"), free.number);
  } else if (free.outcome != Datenbank::FreeNumber::Outcome::QueryFailed) {
    Platform::message(QStringLiteral("Keine Kreditorenummer im Nummernkreis mehr frei"));
  }

  if (mode()) {
    if (wholesale()) {
      control(QStringLiteral("EditSalesTaxID"))->setVisible(true);
    } else {
      checkCorporate_->setFocus(Qt::OtherFocusReason);
      control(QStringLiteral("EditSalesTaxID"))->setVisible(false);
    }
  }
  pushSave()->setEnabled(true);
}

void CustomerEdit::PushDelete_Action() {
  // No use keeps a customer: the row the form shows goes at once, without a
  // question, when the list marks it. Deleted or not (a failed delete has
  // been told), the list is read again and the form disabled; a refusal
  // leaves list and form as they are.
  bool refused = false;
  deleteShownRow(refused);
  if (refused) return;
  ReadList();
  DisableForm();
  showPassword(false);
  pushDelete()->setEnabled(false);
  radioMale_->setEnabled(false);
  radioFemale_->setEnabled(false);
  deselectRadios();
}

// ---- mirrors and layout ----

void CustomerEdit::RadioSex_Action(int index) {
  QLineEdit* salutation = edit("EditSalutation");
  const QString s = salutation->text();
  if (s.isEmpty() || sameText(s, "Frau") || sameText(s, "Herr"))
    salutation->setText(index == 1 ? QStringLiteral("Frau") : QStringLiteral("Herr"));
  checkSex_->setChecked(radioMale_->isChecked());
}

void CustomerEdit::CheckCorporateClient_Action() {
  const std::optional<QString> m = mode();
  if (!m || !sameText(*m, "false")) return;
  const bool corporate = checkCorporate_->isChecked();
  controlAs<QLabel>(QStringLiteral("StaticLastName"))
      ->setText(corporate ? QStringLiteral("Firma") : QStringLiteral("Nachname"));
  for (const char* name :
       {"EditAccountReceivable", "StaticAccountReceivable", "EditSalesTaxID", "StaticSalesTaxID",
        "EditCorporateAddressAddition", "EditCorporateName", "StaticCorporateName"})
    control(QString::fromLatin1(name))->setVisible(corporate);
  const int lastName = corporate ? 120 : 178;
  const int salutation = corporate ? 149 : 120;
  const int firstName = corporate ? 178 : 149;
  moveToTop(QStringLiteral("StaticLastName"), lastName);
  moveToTop(QStringLiteral("EditLastName"), lastName);
  moveToTop(QStringLiteral("StaticSalutation"), salutation);
  moveToTop(QStringLiteral("EditSalutation"), salutation);
  moveToTop(QStringLiteral("StaticName"), firstName);
  moveToTop(QStringLiteral("EditName"), firstName);
}

void CustomerEdit::PopupAgentSel_LostFocus() {
  const int index = popupAgent_->currentIndex();
  edit("EditAgentID")->setText(index >= 0 ? popupAgent_->itemData(index).toString() : QStringLiteral("0"));
}

bool CustomerEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == popupAgent_ && event->type() == QEvent::FocusOut) PopupAgentSel_LostFocus();
  return MasterDataFrame::eventFilter(watched, event);
}

// ---- saving ----

void CustomerEdit::PushSave_Action() {
  // The focus leaves the form first, so the popup hands over its choice.
  if (QWidget* focus = focusWidget()) {
    focus->clearFocus();
    if (focus == popupAgent_) PopupAgentSel_LostFocus();
  }
  SaveRecord();
  radioMale_->setEnabled(false);
  radioFemale_->setEnabled(false);
  deselectRadios();
}

void CustomerEdit::refuse(const QString& message, int tab, const QString& focus, int tabBefore) {
  if (tabBefore >= 0) tabs_->setCurrentIndex(tabBefore);
  Platform::messageRK(message, 1, 3, QString());
  tabs_->setCurrentIndex(tab);
  if (QWidget* w = control(focus)) w->setFocus(Qt::OtherFocusReason);
}

void CustomerEdit::SaveRecord() {
  const QString lastName = textOf(QStringLiteral("EditLastName"));
  const QString firstName = textOf(QStringLiteral("EditName"));
  const QString corporateName = textOf(QStringLiteral("EditCorporateName"));
  const QString salutation = textOf(QStringLiteral("EditSalutation"));
  const QString user = webUser().name;
  // Only typed text is a new password; an empty field keeps a stored one,
  // unless the web user name was removed as well.
  const QString typed = password_->text();
  const bool hasPassword = !typed.isEmpty() || (storedPassword_ && !user.isEmpty());
  const QString number = textOf(QStringLiteral("EditNumber"));
  const bool corporate = checkCorporate_->isChecked();
  const std::optional<QString> m = mode();

  if (m && !sameText(*m, "true") && lastName.isEmpty())
    return refuse(
        QStringLiteral("Bitte geben Sie den Namen eines Ansprechpartners/einer Ansprechpartnerin an."),
        Stammdaten, QStringLiteral("EditName"), Kommunikation);
  if (corporate && corporateName.isEmpty() && !firstName.isEmpty())
    return refuse(
        QStringLiteral("Bitte geben Sie den Nachnamen des Ansprechpartners/der Ansprechpartnerin an."),
        Stammdaten, QStringLiteral("EditCorporateName"));
  if (corporate && (!corporateName.isEmpty() || !firstName.isEmpty()) && salutation.isEmpty())
    return refuse(QStringLiteral("Bitte w\u00E4hlen Sie eine Anrede f\u00FCr den Ansprechpartner/die "
                                 "Ansprechpartnerin."),
                  Stammdaten, QStringLiteral("EditSalutation"));
  if (corporate && !salutation.isEmpty() && corporateName.isEmpty())
    return refuse(QStringLiteral("Bitte geben Sie einen Ansprechpartner an oder entfernen Sie die Anrede."),
                  Stammdaten, QStringLiteral("EditCorporateName"));
  if (number.isEmpty())
    return refuse(QStringLiteral("Bitte geben Sie eine Kundennummer an."), Stammdaten,
                  QStringLiteral("EditNumber"));
  if (!user.isEmpty() && !hasPassword)
    return refuse(
        QStringLiteral("Ein Web-Usernamen ben\u00F6tigt auch ein Passwort.\n\nBitte Passwort eingeben "
                       "oder Usernamen l\u00F6schen"),
        Stammdaten, QStringLiteral("EditWebPassword"));
  if (user.isEmpty() && !typed.isEmpty())
    return refuse(
        QStringLiteral("Ein Web-Passwort kann nicht ohne Usernamen existieren.\n\nBitte Benutzernamen "
                       "eingeben oder Passwort l\u00F6schen"),
        Stammdaten, QStringLiteral("EditWebUserName"));
  if ((!user.isEmpty() || !typed.isEmpty()) && textOf(QStringLiteral("EditEmail")).isEmpty())
    return refuse(
        QStringLiteral("E-Mail-Adresse ben\u00F6tigt.\n\nF\u00FCr einen Onlineshop-Zugang muss auch eine "
                       "E-Mail-Adresse eingegeben werden."),
        Kommunikation, QStringLiteral("EditEmail"));
  // A new customer takes no listed customer number; a stored customer may
  // be given any number (documents refer to customers by their row). The
  // web-shop user name is checked against the stored customers when the
  // customer is written.
  const QString ownKey = textOf(QStringLiteral("EditID"));
  if (ownKey.isEmpty() && listedElsewhere(kNumberField, number, ownKey, Qt::CaseInsensitive))
    return refuse(QStringLiteral("Diese Kundennummer existiert schon"), Stammdaten,
                  QStringLiteral("EditNumber"));
  writeCustomer();
}

CustomerEdit::WebUser CustomerEdit::webUser() const {
  QWidget* field = control(QStringLiteral("EditWebUserName"));
  if (!field) return {};
  const FieldControl c(field);
  if (c.unchangedStored()) return {c.text(), false};
  return {c.text().trimmed(), true};
}

void CustomerEdit::writeCustomer() {
  const QString key = textOf(QStringLiteral("EditID"));
  const QString typedPassword = password_->text();
  // A typed password is stored as its hash; a stored one goes together with
  // a removed web user name; otherwise the stored value stays untouched.
  const bool typed = !typedPassword.isEmpty();
  const WebUser web = webUser();
  const QString user = web.name;
  const bool removed = !typed && storedPassword_ && user.isEmpty();
  QString hash;
  if (typed) {
    hash = Datenbank::HashPassword(typedPassword);
    if (hash.isEmpty()) {
      Platform::message(
          QStringLiteral("Das Passwort konnte nicht verschl\u00FCsselt werden. Der Kunde wurde nicht "
                         "gespeichert."));
      return;
    }
  }
  // The check of the web-shop user name, the row and its password in one
  // write transaction: no other customer (a registration in the shop) can
  // take the name in between.
  const std::shared_ptr<SQLiteDatabase> db = Datenbank::db();
  if (!db || !db->Connect()) {
    Platform::message(QStringLiteral("Das Datenbankdokument konnte nicht geöffnet werden.") +
                      Datenbank::Filename());
    return;
  }
  if (db->InTransaction() || !db->ExecuteSQL(QStringLiteral("BEGIN IMMEDIATE TRANSACTION"))) {
    Platform::message(QStringLiteral("Im System trat ein Datenbankfehler auf : ") + db->ErrorMessage());
    return;
  }
  // A typed or changed name is asked about as the shop's login asks (would
  // a login with it find another customer?); the loaded name is not.
  const std::optional<bool> taken =
      web.typed ? WebUserName::takenByAnother(*db, user, key) : std::optional<bool>(false);
  if (!taken || *taken) {
    const QString error = db->ErrorMessage();
    db->RollbackTransaction();
    if (!taken) {
      Platform::message(QStringLiteral("Im System trat ein Datenbankfehler auf : ") + error);
      return;
    }
    return refuse(
        QStringLiteral("Dieser Web-Username ist schon vergeben.\n\nBitte w\u00E4hlen Sie f\u00FCr den "
                       "Onlineshop-Zugang einen anderen Usernamen."),
        Stammdaten, QStringLiteral("EditWebUserName"));
  }
  // The field shows what is stored: a typed name without its blanks.
  const QString shownUser = textOf(QStringLiteral("EditWebUserName"));
  if (user != shownUser) FieldControl(control(QStringLiteral("EditWebUserName"))).setText(user);
  bool ok = key.isEmpty() ? Datenbank::NewRecord(tablename, kFieldCount, tablefields, this)
                          : Datenbank::ModifyRecord(tablename, kFieldCount, tablefields, this);
  if (ok && (typed || removed)) {
    const QVariant rowId = key.isEmpty() ? QVariant(db->LastRowID()) : QVariant(key);
    ok = db->ExecuteSQL(QStringLiteral("UPDATE customers SET WebPassword = ? WHERE _rowid = ?"),
                        {hash, rowId});
    if (!ok)
      Platform::message(QStringLiteral("Im System trat ein Datenbankfehler auf : ") + db->ErrorMessage());
  }
  if (ok) {
    ok = Datenbank::CommitOrRollBack();
  } else {
    db->RollbackTransaction();
  }
  if (!ok) {
    // A refused or failed write (the user has been told why) keeps the
    // form open with what the user typed, so it can be corrected and
    // saved again.
    if (user != shownUser) FieldControl(control(QStringLiteral("EditWebUserName"))).setText(shownUser);
    return;
  }
  DisableForm();
  if (key.isEmpty()) {
    Datenbank::ClearFields(kFieldCount, tablefields, this);
    showPassword(false);
  } else if (typed || removed) {
    showPassword(typed);
  }
  ReadList();
}
