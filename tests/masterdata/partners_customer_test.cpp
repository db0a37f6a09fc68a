// The customer editor through its window on copies of the template stores:
// the save checks with their messages and tabs, the accounts-receivable
// number from its range, create/change/delete, the mode layouts and the
// password rule.
#include "CustomerEdit.h"
#include "masterdata_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <sodium.h>

using namespace mdtest;

namespace {

const QString kMode = QStringLiteral("pref.radiosystemmodewholesale");

QLineEdit* field(const CustomerEdit& w, const QString& name) { return w.controlAs<QLineEdit>(name); }

// True when the stored hash is that of `password` (what the shop's login
// checks).
bool hashMatches(const QString& hash, const QString& password) {
  const QByteArray h = hash.toUtf8();
  const QByteArray p = password.toUtf8();
  return crypto_pwhash_str_verify(h.constData(), p.constData(), static_cast<unsigned long long>(p.size())) ==
         0;
}

// A new customer that passes every check (retail mode).
void fillValid(CustomerEdit& w) {
  field(w, QStringLiteral("EditNumber"))->setText(QStringLiteral("90001"));
  field(w, QStringLiteral("EditName"))->setText(QStringLiteral("Anna"));
  field(w, QStringLiteral("EditLastName"))->setText(QStringLiteral("Muster"));
}

struct CheckCase {
  const char* label;
  std::function<void(CustomerEdit&)> arrange;
  QString message;
  int tab;
  const char* focus;
};

}  // namespace

TEST(PartnersCustomer, SaveChecksShowTheirMessageTabAndFocus) {
  const std::vector<CheckCase> cases = {
      {"1 no last name", [](CustomerEdit& w) { field(w, "EditLastName")->clear(); },
       QStringLiteral("Bitte geben Sie den Namen eines Ansprechpartners/einer Ansprechpartnerin an."), 0,
       "EditName"},
      {"2 contact without last name",
       [](CustomerEdit& w) { w.controlAs<QCheckBox>("CheckCorporateClient")->setChecked(true); },
       QStringLiteral("Bitte geben Sie den Nachnamen des Ansprechpartners/der Ansprechpartnerin an."), 0,
       "EditCorporateName"},
      {"3 contact without salutation",
       [](CustomerEdit& w) {
         w.controlAs<QCheckBox>("CheckCorporateClient")->setChecked(true);
         field(w, "EditCorporateName")->setText(QStringLiteral("Meier"));
       },
       QStringLiteral(
           "Bitte w\u00E4hlen Sie eine Anrede f\u00FCr den Ansprechpartner/die Ansprechpartnerin."),
       0, "EditSalutation"},
      {"4 salutation without contact",
       [](CustomerEdit& w) {
         w.controlAs<QCheckBox>("CheckCorporateClient")->setChecked(true);
         field(w, "EditName")->clear();
         field(w, "EditSalutation")->setText(QStringLiteral("Herr"));
       },
       QStringLiteral("Bitte geben Sie einen Ansprechpartner an oder entfernen Sie die Anrede."), 0,
       "EditCorporateName"},
      {"5 no number", [](CustomerEdit& w) { field(w, "EditNumber")->clear(); },
       QStringLiteral("Bitte geben Sie eine Kundennummer an."), 0, "EditNumber"},
      {"6 user without password", [](CustomerEdit& w) { field(w, "EditWebUserName")->setText("anna"); },
       QStringLiteral(
           "Ein Web-Usernamen ben\u00F6tigt auch ein Passwort.\n\nBitte Passwort eingeben oder Usernamen "
           "l\u00F6schen"),
       0, "EditWebPassword"},
      {"7 password without user",
       [](CustomerEdit& w) { QTest::keyClicks(field(w, "EditWebPassword"), "geheim"); },
       QStringLiteral(
           "Ein Web-Passwort kann nicht ohne Usernamen existieren.\n\nBitte Benutzernamen eingeben oder "
           "Passwort l\u00F6schen"),
       0, "EditWebUserName"},
      {"8 login without e-mail",
       [](CustomerEdit& w) {
         field(w, "EditWebUserName")->setText("anna");
         QTest::keyClicks(field(w, "EditWebPassword"), "geheim");
       },
       QStringLiteral("E-Mail-Adresse ben\u00F6tigt.\n\nF\u00FCr einen Onlineshop-Zugang muss auch eine "
                      "E-Mail-Adresse eingegeben werden."),
       1, "EditEmail"},
      {"9 number exists", [](CustomerEdit& w) { field(w, "EditNumber")->setText(QStringLiteral("10001")); },
       QStringLiteral("Diese Kundennummer existiert schon"), 0, "EditNumber"},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.label);
    LearningSituation stores;
    PrefDoc::set(kMode, QStringLiteral("false"));
    Recorder rec;
    const qint64 before = stores.count(QStringLiteral("customers"));
    CustomerEdit w;
    w.show();
    QList<int> tabAtMessage;
    rec.onMessage = [&](const QString&) { tabAtMessage << w.tabPanel()->currentIndex(); };
    click(w.pushNew());
    rec.messages.clear();
    tabAtMessage.clear();
    fillValid(w);
    c.arrange(w);
    w.tabPanel()->setCurrentIndex(3);
    click(w.pushSave());
    ASSERT_EQ(rec.messages.size(), 1) << rec.messages.join('|').toStdString();
    EXPECT_EQ(rec.messages[0], c.message);
    EXPECT_EQ(rec.icons[0], 3);
    EXPECT_EQ(w.tabPanel()->currentIndex(), c.tab);
    if (QString::fromLatin1(c.label).startsWith('1')) {
      EXPECT_EQ(tabAtMessage.value(0), 1);
    }
    EXPECT_EQ(w.focusWidget(), w.control(QString::fromLatin1(c.focus)));
    EXPECT_EQ(stores.count(QStringLiteral("customers")), before);
    EXPECT_TRUE(field(w, "EditNumber")->isEnabled());
  }
}

TEST(PartnersCustomer, AccountsReceivableNumberFromTheRange) {
  LearningSituation stores;
  Recorder rec;
  PrefDoc::set(QStringLiteral("pref.EditAccountsReceivableMin"), QStringLiteral("10001"));
  PrefDoc::set(QStringLiteral("pref.EditAccountsReceivableActual"), QStringLiteral("10005"));
  PrefDoc::set(QStringLiteral("pref.EditAccountsReceivableMax"), QStringLiteral("19999"));
  stores.exec(QStringLiteral("update customers set AccountReceivable = '10006' where _rowid = 1"));
  stores.exec(QStringLiteral("delete from customers where AccountReceivable = '10007'"));
  CustomerEdit w;
  w.show();
  click(w.pushNew());
  // 10005 and 10006 are used, 10007 is free.
  EXPECT_EQ(field(w, "EditAccountReceivable")->text(), QStringLiteral("10007"));
  EXPECT_EQ(PrefDoc::get(QStringLiteral("pref.EditAccountsReceivableActual")), QStringLiteral("10007"));
  click(w.pushNew());
  EXPECT_EQ(field(w, "EditAccountReceivable")->text(), QStringLiteral("10007"));

  // Every number of the range used.
  PrefDoc::set(QStringLiteral("pref.EditAccountsReceivableMin"), QStringLiteral("10006"));
  PrefDoc::set(QStringLiteral("pref.EditAccountsReceivableActual"), QStringLiteral("10006"));
  PrefDoc::set(QStringLiteral("pref.EditAccountsReceivableMax"), QStringLiteral("10006"));
  click(w.pushNew());
  EXPECT_EQ(rec.messages, QStringList{QStringLiteral("Keine Kreditorenummer im Nummernkreis mehr frei")});
  EXPECT_TRUE(field(w, "EditAccountReceivable")->text().isEmpty());
  EXPECT_TRUE(w.pushSave()->isEnabled());

  // A search whose query fails is told once, by the database's error, not
  // a second time as a range without a free number.
  rec.messages.clear();
  PrefDoc::set(QStringLiteral("pref.EditAccountsReceivableMax"), QStringLiteral("19999"));
  stores.exec(QStringLiteral("alter table customers rename column AccountReceivable to ArGone"));
  click(w.pushNew());
  ASSERT_EQ(rec.messages.size(), 1) << rec.messages.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(rec.messages.front().startsWith(QStringLiteral("Im System trat ein Datenbankfehler auf")))
      << rec.messages.front().toStdString();
  EXPECT_TRUE(field(w, "EditAccountReceivable")->text().isEmpty());
  EXPECT_EQ(PrefDoc::get(QStringLiteral("pref.EditAccountsReceivableActual")), QStringLiteral("10006"));
  EXPECT_TRUE(w.pushSave()->isEnabled());
  stores.exec(QStringLiteral("alter table customers rename column ArGone to AccountReceivable"));
}

TEST(PartnersCustomer, CreateChangeDeleteWithPasswordRule) {
  LearningSituation stores;
  PrefDoc::set(kMode, QStringLiteral("false"));
  Recorder rec;
  const qint64 before = stores.count(QStringLiteral("customers"));
  CustomerEdit w;
  w.show();

  // Create: salutation from the radio button, password stored as a hash.
  click(w.pushNew());
  fillValid(w);
  QTest::mouseClick(w.radioSex(1), Qt::LeftButton);
  EXPECT_EQ(field(w, "EditSalutation")->text(), QStringLiteral("Frau"));
  field(w, "EditWebUserName")->setText(QStringLiteral("anna"));
  field(w, "EditEmail")->setText(QStringLiteral("anna@example.org"));
  QTest::keyClicks(field(w, "EditWebPassword"), QStringLiteral("geheim1"));
  click(w.pushSave());
  ASSERT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
  EXPECT_EQ(stores.count(QStringLiteral("customers")), before + 1);
  const QString sel = QStringLiteral("select %1 from customers where Number = '90001'");
  const QString hash = stores.value(sel.arg("WebPassword")).toString();
  EXPECT_TRUE(Datenbank::IsPasswordHash(hash)) << hash.toStdString();
  EXPECT_TRUE(hashMatches(hash, QStringLiteral("geheim1")));
  EXPECT_EQ(stores.value(sel.arg("Sex")).toString(), QStringLiteral("false"));
  EXPECT_EQ(stores.value(sel.arg("Salutation")).toString(), QStringLiteral("Frau"));
  EXPECT_FALSE(w.radioSex(0)->isChecked() || w.radioSex(1)->isChecked());

  // The list carries no password; the field shows the placeholder only.
  for (int r = 0; r < w.listBoxAlle()->rowCount(); ++r)
    for (int c = 0; c < w.listBoxAlle()->columnCount(); ++c)
      if (const QTableWidgetItem* item = w.listBoxAlle()->item(r, c)) {
        EXPECT_FALSE(item->text().contains(QStringLiteral("$argon2"))) << r << "," << c;
      }
  const int row = rowOf(w.listBoxAlle(), QStringLiteral("90001"), 1);
  ASSERT_GE(row, 0);
  clickRow(w.listBoxAlle(), row);
  EXPECT_TRUE(field(w, "EditWebPassword")->text().isEmpty());
  EXPECT_EQ(field(w, "EditWebPassword")->placeholderText(), CustomerEdit::storedPasswordPlaceholder());
  EXPECT_TRUE(w.radioSex(1)->isChecked());

  // Change without touching the password: the hash stays.
  field(w, "EditCity")->setText(QStringLiteral("Neustadt"));
  click(w.pushSave());
  EXPECT_EQ(stores.value(sel.arg("City")).toString(), QStringLiteral("Neustadt"));
  EXPECT_EQ(stores.value(sel.arg("WebPassword")).toString(), hash);

  // A typed password replaces it by the hash of exactly what was typed,
  // also after a typing error corrected with backspace.
  clickRow(w.listBoxAlle(), rowOf(w.listBoxAlle(), QStringLiteral("90001"), 1));
  field(w, "EditWebPassword")->setFocus();
  QTest::keyClick(field(w, "EditWebPassword"), Qt::Key_Backspace);
  QTest::keyClicks(field(w, "EditWebPassword"), QStringLiteral("neu1x"));
  QTest::keyClick(field(w, "EditWebPassword"), Qt::Key_Backspace);
  click(w.pushSave());
  ASSERT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
  const QString newHash = stores.value(sel.arg("WebPassword")).toString();
  EXPECT_TRUE(Datenbank::IsPasswordHash(newHash));
  EXPECT_TRUE(hashMatches(newHash, QStringLiteral("neu1")));
  EXPECT_FALSE(hashMatches(newHash, QStringLiteral("geheim1")));
  EXPECT_TRUE(field(w, "EditWebPassword")->text().isEmpty());
  EXPECT_EQ(field(w, "EditWebPassword")->placeholderText(), CustomerEdit::storedPasswordPlaceholder());

  // Removing the web user name and leaving the field empty removes the login.
  clickRow(w.listBoxAlle(), rowOf(w.listBoxAlle(), QStringLiteral("90001"), 1));
  field(w, "EditWebUserName")->clear();
  click(w.pushSave());
  ASSERT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
  EXPECT_TRUE(stores.value(sel.arg("WebPassword")).toString().isEmpty());
  clickRow(w.listBoxAlle(), rowOf(w.listBoxAlle(), QStringLiteral("90001"), 1));
  EXPECT_TRUE(field(w, "EditWebPassword")->placeholderText().isEmpty());

  // Delete.
  clickRow(w.listBoxAlle(), rowOf(w.listBoxAlle(), QStringLiteral("90001"), 1));
  click(w.pushDelete());
  EXPECT_EQ(stores.count(QStringLiteral("customers")), before);
  EXPECT_FALSE(w.pushDelete()->isEnabled());
  EXPECT_FALSE(w.pushSave()->isEnabled());
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
}

TEST(PartnersCustomer, RetailCorporateClientRelayout) {
  LearningSituation stores;
  PrefDoc::set(kMode, QStringLiteral("false"));
  Recorder rec;
  CustomerEdit w;
  w.show();
  EXPECT_FALSE(w.control("PopupAgentSel")->isVisible());
  EXPECT_FALSE(w.control("EditCommission")->isVisibleTo(&w));
  click(w.pushNew());
  auto* corporate = w.controlAs<QCheckBox>("CheckCorporateClient");
  corporate->setChecked(true);
  EXPECT_EQ(w.controlAs<QLabel>("StaticLastName")->text(), QStringLiteral("Firma"));
  EXPECT_EQ(w.designRect("EditLastName").top(), 120);
  EXPECT_EQ(w.designRect("EditSalutation").top(), 149);
  EXPECT_EQ(w.designRect("EditName").top(), 178);
  EXPECT_TRUE(w.control("EditCorporateName")->isVisibleTo(&w));
  EXPECT_LT(w.control("EditLastName")->y(), w.control("EditName")->y());
  corporate->setChecked(false);
  EXPECT_EQ(w.controlAs<QLabel>("StaticLastName")->text(), QStringLiteral("Nachname"));
  EXPECT_EQ(w.designRect("EditLastName").top(), 178);
  EXPECT_FALSE(w.control("EditCorporateName")->isVisibleTo(&w));
}

TEST(PartnersCustomer, TheContactsLabelShowsOnlyWithItsField) {
  // A label "Nachname" without its field would stand as a second, empty
  // last-name row on the "Stammdaten" tab.
  for (const char* mode : {"false", "true"}) {
    SCOPED_TRACE(mode);
    LearningSituation stores;
    PrefDoc::set(kMode, QString::fromLatin1(mode));
    Recorder rec;
    CustomerEdit w;
    w.show();
    EXPECT_FALSE(w.control("EditCorporateName")->isVisibleTo(&w));
    EXPECT_FALSE(w.control("StaticCorporateName")->isVisibleTo(&w));
    click(w.pushNew());
    auto* corporate = w.controlAs<QCheckBox>("CheckCorporateClient");
    for (const bool on : {true, false}) {
      corporate->setChecked(on);
      EXPECT_EQ(w.control("StaticCorporateName")->isVisibleTo(&w),
                w.control("EditCorporateName")->isVisibleTo(&w))
          << on;
    }
  }
}

TEST(PartnersCustomer, WholesaleAgentPopupStoresTheChosenAgent) {
  LearningSituation stores;
  PrefDoc::set(kMode, QStringLiteral("true"));
  Recorder rec;
  CustomerEdit w;
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  auto* popup = w.controlAs<QComboBox>("PopupAgentSel");
  ASSERT_EQ(popup->count(), stores.count(QStringLiteral("agents")));
  ASSERT_GT(popup->count(), 0);
  EXPECT_FALSE(w.control("EditSalesTaxID")->isHidden());
  const int row = 0;
  clickRow(w.listBoxAlle(), row);
  const QString key = field(w, "EditID")->text();
  popup->setCurrentIndex(0);
  w.tabPanel()->setCurrentIndex(3);
  popup->setFocus();
  click(w.pushSave());
  EXPECT_EQ(stores.value(QStringLiteral("select AgentID from customers where _rowid = ?"), {key}).toString(),
            popup->itemData(0).toString());
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
}

TEST(PartnersCustomer, SalutationFollowsTheClickedRowAlsoWhenItsButtonWasSelected) {
  LearningSituation stores;
  PrefDoc::set(kMode, QStringLiteral("false"));
  // Two women without a salutation, one after the other in the list.
  stores.exec(QStringLiteral("update customers set Salutation = '', Sex = 'false' where _rowid in (1, 2)"));
  Recorder rec;
  CustomerEdit w;
  w.show();
  const QString firstNumber =
      stores.value(QStringLiteral("select Number from customers where _rowid = 1")).toString();
  const QString secondNumber =
      stores.value(QStringLiteral("select Number from customers where _rowid = 2")).toString();
  clickRow(w.listBoxAlle(), rowOf(w.listBoxAlle(), firstNumber, 1));
  EXPECT_TRUE(w.radioSex(1)->isChecked());
  EXPECT_EQ(field(w, "EditSalutation")->text(), QStringLiteral("Frau"));
  // "weiblich" is selected already: no toggle, the salutation is filled all the same.
  clickRow(w.listBoxAlle(), rowOf(w.listBoxAlle(), secondNumber, 1));
  EXPECT_EQ(field(w, "EditID")->text(), QStringLiteral("2"));
  EXPECT_TRUE(w.radioSex(1)->isChecked());
  EXPECT_EQ(field(w, "EditSalutation")->text(), QStringLiteral("Frau"));
  // The rows keep their empty salutation until saved.
  EXPECT_TRUE(
      stores.value(QStringLiteral("select Salutation from customers where _rowid = 2")).toString().isEmpty());
}

TEST(PartnersCustomer, TabKeyFollowsTheDesignedOrder) {
  LearningSituation stores;
  PrefDoc::set(kMode, QStringLiteral("false"));
  Recorder rec;
  CustomerEdit w;
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  click(w.pushNew());
  // The Tab key from `start`, `count` times: the names of the focused controls.
  const auto walk = [&](const char* start, int count) {
    QStringList names;
    w.control(QString::fromLatin1(start))->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < count; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      names << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    return names;
  };
  // Private customer: the hidden contact fields are skipped; "Straße" follows "Nachname".
  EXPECT_EQ(walk("EditSalutation", 7), (QStringList{"EditName", "EditLastName", "EditStreet", "EditPostcode",
                                                    "EditCity", "EditWebUserName", "EditWebPassword"}));
  // Corporate customer: the contact fields come after the password.
  w.controlAs<QCheckBox>(QStringLiteral("CheckCorporateClient"))->setChecked(true);
  EXPECT_EQ(walk("EditWebUserName", 3),
            (QStringList{"EditWebPassword", "EditCorporateName", "EditCorporateAddressAddition"}));

  w.tabPanel()->setCurrentIndex(2);
  EXPECT_EQ(walk("EditBankData", 6), (QStringList{"EditAccountNumber", "EditBankCode", "EditTaxNumber",
                                                  "EditSalesTaxID", "EditBankIBAN", "EditBankBIC"}));
  w.tabPanel()->setCurrentIndex(1);
  EXPECT_EQ(walk("EditTelephone", 5),
            (QStringList{"EditTelefax", "EditEmail", "EditMobile", "EditWebsite", "EditRemarks"}));
  w.tabPanel()->setCurrentIndex(4);
  EXPECT_EQ(walk("checkAttribute3", 6),
            (QStringList{"checkAttribute2", "checkAttribute1", "checkAttribute5", "checkAttribute4",
                         "checkAttribute6", "checkAttribute7"}));
  // The window's own controls: the buttons (the disabled "Löschen" is
  // skipped), the tab panel, the number, then the shown page.
  w.tabPanel()->setCurrentIndex(0);
  EXPECT_EQ(walk("PushSave", 5),
            (QStringList{"PushNew", "PushButton4", "qt_tabwidget_tabbar", "EditNumber", "RadioSex"}));
}

// The window keeps its 652 x 478 points: the user cannot resize it.
TEST(PartnersCustomer, TheWindowKeeps652By478AndCannotBeResized) {
  LearningSituation stores;
  Recorder rec;
  CustomerEdit w;
  w.show();
  const int bar = w.height() - 478;
  EXPECT_EQ(w.width(), 652);
  EXPECT_EQ(w.minimumSize(), w.maximumSize());
  EXPECT_EQ(w.minimumHeight(), 478 + bar);
  const int listHeight = w.listBoxAlle()->height();
  w.resize(w.width(), w.height() + 200);
  QApplication::processEvents();
  EXPECT_EQ(w.height(), 478 + bar);
  EXPECT_EQ(w.listBoxAlle()->height(), listHeight);
}

// The shop drops the blanks around a web-shop user name at login: a name
// typed here is stored that way, or the customer could never log in. A
// name left as it was loaded is written back byte for byte, blanks and all.
TEST(PartnersCustomer, ATypedWebUserNameIsStoredAsTheShopReadsIt) {
  LearningSituation stores;
  PrefDoc::set(kMode, QStringLiteral("false"));
  Recorder rec;
  CustomerEdit w;
  w.show();
  const QString stored = QStringLiteral("select hex(WebUserName) from customers where Number = '90001'");
  const auto hexOf = [](const char* utf8) { return QString::fromLatin1(QByteArray(utf8).toHex().toUpper()); };
  struct Case {
    const char* label;
    const char* typed;
    const char* kept;
  };
  const Case cases[] = {
      {"a blank after it", "lhinrichsen2 ", "lhinrichsen2"},
      {"blanks around it", "  Łukasz王 ", "Łukasz王"},
      {"a blank inside", "Şeyma Kaya", "Şeyma Kaya"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    rec.clear();
    click(w.pushNew());
    fillValid(w);
    typeInto(field(w, "EditWebUserName"), QString::fromUtf8(c.typed));
    field(w, "EditEmail")->setText(QStringLiteral("kunde@example.org"));
    QTest::keyClicks(field(w, "EditWebPassword"), QStringLiteral("geheim1"));
    click(w.pushSave());
    ASSERT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
    EXPECT_EQ(stores.value(stored).toString(), hexOf(c.kept));

    // Changed by typing: stored without the blanks again.
    clickRow(w.listBoxAlle(), rowOf(w.listBoxAlle(), QStringLiteral("90001"), 1));
    typeInto(field(w, "EditWebUserName"), QString::fromUtf8(c.typed) + QStringLiteral("  "));
    click(w.pushSave());
    ASSERT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
    EXPECT_EQ(stores.value(stored).toString(), hexOf(c.kept));
    EXPECT_EQ(field(w, "EditWebUserName")->text(), QString::fromUtf8(c.kept));

    clickRow(w.listBoxAlle(), rowOf(w.listBoxAlle(), QStringLiteral("90001"), 1));
    click(w.pushDelete());
  }

  // A name stored with blanks before and not touched stays as it is.
  {
    click(w.pushNew());
    fillValid(w);
    click(w.pushSave());
    stores.exec("update customers set WebUserName = ' altname ' where Number = '90001'");
    CustomerEdit again;
    again.show();
    rec.clear();
    clickRow(again.listBoxAlle(), rowOf(again.listBoxAlle(), QStringLiteral("90001"), 1));
    field(again, "EditCity")->setText(QStringLiteral("Neustadt"));
    QTest::keyClicks(field(again, "EditWebPassword"), QStringLiteral("geheim1"));
    field(again, "EditEmail")->setText(QStringLiteral("kunde@example.org"));
    click(again.pushSave());
    ASSERT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
    EXPECT_EQ(stores.value(QStringLiteral("select City from customers where Number = '90001'")).toString(),
              QStringLiteral("Neustadt"));
    EXPECT_EQ(stores.value(stored).toString(), hexOf(" altname "));
    click(again.pushDelete());
  }

  // Blanks only are no name: a typed password without one is refused.
  const qint64 before = stores.count(QStringLiteral("customers"));
  rec.clear();
  click(w.pushNew());
  fillValid(w);
  typeInto(field(w, "EditWebUserName"), QStringLiteral("   "));
  field(w, "EditEmail")->setText(QStringLiteral("kunde@example.org"));
  QTest::keyClicks(field(w, "EditWebPassword"), QStringLiteral("geheim1"));
  click(w.pushSave());
  EXPECT_EQ(rec.messages, QStringList{QStringLiteral("Ein Web-Passwort kann nicht ohne Usernamen existieren.\n\n"
                                                     "Bitte Benutzernamen eingeben oder Passwort löschen")});
  EXPECT_EQ(stores.count(QStringLiteral("customers")), before);
}

// The web-shop user name is checked as the shop's login reads it, and only
// where the user typed or changed it: the login drops the blanks around the
// typed name and compares with the stored text, letter case counting. A
// name left as it was loaded, blanks and all (as older data stored it), is
// no new login and never blocks the save of another field.
TEST(PartnersCustomer, OnlyATypedWebUserNameIsCheckedAndAsTheLoginFindsIt) {
  const QString taken = QStringLiteral(
      "Dieser Web-Username ist schon vergeben.\n\nBitte w\u00E4hlen Sie f\u00FCr den Onlineshop-Zugang "
      "einen anderen Usernamen.");
  struct Case {
    const char* label;
    int row;            // the customer edited
    const char* typed;  // typed into the user name field; nullptr: left as loaded
    bool refused;
    const char* stored;  // the user name stored afterwards
  };
  // Row 1 holds "abc", row 2 " abc ", row 3 "xyz", row 4 "abc" as well.
  const Case cases[] = {
      {"unchanged, with blanks around it", 2, nullptr, false, " abc "},
      {"unchanged, another customer's as well", 1, nullptr, false, "abc"},
      {"typed with blanks, another customer's", 2, " abc", true, " abc "},
      {"changed to another customer's", 3, "abc", true, "xyz"},
      {"changed to another customer's, blanks typed", 3, "abc  ", true, "xyz"},
      {"other letter case", 2, "ABC", false, "ABC"},
      {"a free name", 2, "abc2", false, "abc2"},
      {"the own name, blanks typed", 3, " xyz ", false, "xyz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    LearningSituation stores;
    PrefDoc::set(kMode, QStringLiteral("false"));
    const QString hash = Datenbank::HashPassword(QStringLiteral("geheim1"));
    const char* const names[] = {"abc", " abc ", "xyz", "abc"};
    for (int r = 1; r <= 4; ++r)
      stores.exec(QStringLiteral("update customers set WebUserName = ?, WebPassword = ?, Email = ?, "
                                 "City = 'Altstadt' where _rowid = ?"),
                  {QString::fromLatin1(names[r - 1]), hash, QStringLiteral("kunde@example.org"), r});
    const QString row = QStringLiteral("select City, hex(WebUserName) from customers where _rowid = ?");
    const auto hexOf = [](const char* text) {
      return QString::fromLatin1(QByteArray(text).toHex().toUpper());
    };
    const QStringList others = stores.column(
        QStringLiteral("select _rowid, City, WebUserName from customers where _rowid <> ? order by _rowid"),
        {c.row});
    Recorder rec;
    CustomerEdit w;
    w.show();
    const QString number =
        stores.value(QStringLiteral("select Number from customers where _rowid = ?"), {c.row}).toString();
    clickRow(w.listBoxAlle(), rowOf(w.listBoxAlle(), number, 1));
    ASSERT_EQ(field(w, "EditID")->text(), QString::number(c.row));
    typeInto(field(w, "EditCity"), QStringLiteral("Neustadt"));
    if (c.typed) typeInto(field(w, "EditWebUserName"), QString::fromUtf8(c.typed));
    click(w.pushSave());
    if (c.refused) {
      EXPECT_EQ(rec.messages, QStringList{taken});
      EXPECT_EQ(w.focusWidget(), w.control(QStringLiteral("EditWebUserName")));
      EXPECT_EQ(stores.column(row, {c.row}), QStringList{QStringLiteral("Altstadt|") + hexOf(c.stored)});
      EXPECT_TRUE(field(w, "EditCity")->isEnabled());
      EXPECT_EQ(field(w, "EditCity")->text(), QStringLiteral("Neustadt"));
    } else {
      EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
      EXPECT_EQ(stores.column(row, {c.row}), QStringList{QStringLiteral("Neustadt|") + hexOf(c.stored)});
    }
    EXPECT_EQ(
        stores.column(QStringLiteral("select _rowid, City, WebUserName from customers where _rowid <> ? "
                                     "order by _rowid"),
                      {c.row}),
        others);
  }
}

// A write the engine refuses (a number field holding text that is no
// number), a write that fails and a commit that fails keep the form open
// with everything typed, as a refused check does, and store nothing; once
// the cause is gone (the field corrected, the other connection or the
// trigger gone), saving again stores it.
TEST(PartnersCustomer, ARefusedWriteKeepsTheFormWithWhatWasTyped) {
  enum class Cause {
    NotANumber,      // the number field holds "abc"
    WriteLockHeld,   // another connection holds the write lock: the save cannot begin
    ReaderAtCommit,  // another connection reads in a transaction: the commit cannot write
    TriggerAborts,   // a trigger aborts the write of the customer
  };
  struct Case {
    const char* label;
    const char* mode;
    bool fresh;          // a new customer ("Neu") instead of a stored one
    const char* number;  // the number field: "abc" (NotANumber) before the save, "12,5" after it
    Cause cause;
  };
  const Case cases[] = {
      {"turnover of a stored customer", "false", false, "EditTurnover", Cause::NotANumber},
      {"cash discount of a stored customer", "false", false, "EditCashDiscount", Cause::NotANumber},
      {"commission of a stored customer, wholesale", "true", false, "EditCommission", Cause::NotANumber},
      {"turnover of a new customer", "false", true, "EditTurnover", Cause::NotANumber},
      {"write lock held, stored customer", "false", false, "EditTurnover", Cause::WriteLockHeld},
      {"reader at the commit, stored customer", "false", false, "EditTurnover", Cause::ReaderAtCommit},
      {"reader at the commit, stored customer, wholesale", "true", false, "EditCommission",
       Cause::ReaderAtCommit},
      {"reader at the commit, new customer", "false", true, "EditTurnover", Cause::ReaderAtCommit},
      {"trigger aborts, stored customer", "false", false, "EditCashDiscount", Cause::TriggerAborts},
      {"trigger aborts, new customer", "false", true, "EditTurnover", Cause::TriggerAborts},
  };
  const QString locked =
      QStringLiteral("Die Datenbank ist gerade durch einen anderen Vorgang gesperrt (database is locked)");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    LearningSituation stores;
    PrefDoc::set(kMode, QString::fromLatin1(c.mode));
    // A lock is given up at once, so a failing case takes no seconds.
    ASSERT_TRUE(stores.db().ExecuteSQL(QStringLiteral("PRAGMA busy_timeout = 0")));
    const QString table = QStringLiteral("select * from customers order by _rowid");
    const QStringList before = stores.column(table);
    Recorder rec;
    CustomerEdit w;
    w.show();
    auto* popup = w.controlAs<QComboBox>(QStringLiteral("PopupAgentSel"));
    if (c.fresh) {
      click(w.pushNew());
      fillValid(w);
    } else {
      clickRow(w.listBoxAlle(), 0);
    }
    const QString key = field(w, "EditID")->text();
    const bool wholesale = QLatin1String(c.mode) == QLatin1String("true");
    if (wholesale) popup->setCurrentIndex(0);
    typeInto(field(w, "EditStreet"), QStringLiteral("Neue Straße 1"));
    QLineEdit* number = field(w, c.number);
    const QString typed = c.cause == Cause::NotANumber ? QStringLiteral("abc") : QStringLiteral("12,5");
    typeInto(number, typed);

    // The cause, on a connection of its own or in the store itself.
    SQLiteDatabase other(stores.vevo);
    ASSERT_TRUE(other.Connect());
    QString message;
    switch (c.cause) {
      case Cause::NotANumber:
        break;
      case Cause::WriteLockHeld:
        ASSERT_TRUE(other.ExecuteSQL(QStringLiteral("BEGIN IMMEDIATE")));
        message = QStringLiteral("Im System trat ein Datenbankfehler auf : ") + locked;
        break;
      case Cause::ReaderAtCommit:
        ASSERT_TRUE(other.ExecuteSQL(QStringLiteral("BEGIN")));
        ASSERT_TRUE(other.SelectSQL(QStringLiteral("select count(*) from customers")).has_value());
        message = QStringLiteral("commit error 5 in vevo.sqlite: ") + locked;
        break;
      case Cause::TriggerAborts:
        stores.exec(QStringLiteral(
            "CREATE TRIGGER refuse_insert BEFORE INSERT ON customers BEGIN SELECT RAISE(ABORT, "
            "'Kunde gesperrt'); END; CREATE TRIGGER refuse_update BEFORE UPDATE ON customers BEGIN "
            "SELECT RAISE(ABORT, 'Kunde gesperrt'); END"));
        message = QStringLiteral("Im System trat ein Datenbankfehler auf : Kunde gesperrt");
        break;
    }
    rec.clear();
    click(w.pushSave());
    ASSERT_EQ(rec.messages.size(), 1) << rec.messages.join('|').toStdString();
    if (c.cause == Cause::NotANumber) {
      EXPECT_TRUE(rec.messages[0].startsWith(QStringLiteral("Die Eingabe \u201Eabc\u201C im Feld ")))
          << rec.messages[0].toStdString();
      EXPECT_TRUE(
          rec.messages[0].endsWith(QStringLiteral(" ist keine g\u00FCltige Zahl. Der Datensatz wurde "
                                                  "nicht gespeichert.")))
          << rec.messages[0].toStdString();
    } else {
      EXPECT_EQ(rec.messages[0], message);
    }
    EXPECT_EQ(stores.column(table), before);
    EXPECT_FALSE(stores.db().InTransaction());
    // The form as the user left it: enabled, with the typed texts.
    EXPECT_TRUE(w.pushSave()->isEnabled());
    for (const char* name : {"EditStreet", "EditCity", "EditTurnover", "EditCashDiscount", "EditNumber"})
      EXPECT_TRUE(field(w, name)->isEnabled()) << name;
    EXPECT_EQ(field(w, "EditStreet")->text(), QStringLiteral("Neue Straße 1"));
    EXPECT_EQ(number->text(), typed);
    EXPECT_EQ(field(w, "EditID")->text(), key);
    if (wholesale) {
      EXPECT_TRUE(popup->isEnabled());
      EXPECT_EQ(popup->currentIndex(), 0);
    }

    // The cause gone, saved again: stored.
    if (c.cause == Cause::NotANumber) typeInto(number, QStringLiteral("12,5"));
    if (c.cause == Cause::WriteLockHeld || c.cause == Cause::ReaderAtCommit) {
      ASSERT_TRUE(other.ExecuteSQL(QStringLiteral("ROLLBACK")));
    }
    if (c.cause == Cause::TriggerAborts)
      stores.exec(QStringLiteral("DROP TRIGGER refuse_insert; DROP TRIGGER refuse_update"));
    other.Close();
    rec.clear();
    click(w.pushSave());
    EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
    const QString where = c.fresh ? QStringLiteral("Number = '90001'") : QStringLiteral("_rowid = ") + key;
    const QString column = QString::fromLatin1(c.number).mid(4);
    EXPECT_EQ(stores.column(QStringLiteral("select Street, ") + column +
                            QStringLiteral(" from customers where ") + where),
              QStringList{QStringLiteral("Neue Straße 1|12.5")});
    EXPECT_FALSE(w.pushSave()->isEnabled());
  }
}
