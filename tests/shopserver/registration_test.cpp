// The registration's parts without HTTP: the entity table and escaping, the
// checks in their order, the summary templates, the greetings, the form's
// company box, salutation list and reset, and the registration e-mail.
#include "Registration.h"
#include "EmailNewUser.h"
#include "HTMLEntities.h"
#include "RegisterContainer.h"
#include "RegisterContentContainer.h"
#include "ShopTestServer.h"
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "global/FolderItem.h"
#include "web/Picture.h"

#include <gtest/gtest.h>

#include <set>

using namespace shop;
namespace E = shop::HTMLEntities;

// The copy in first holds the table's pointers, so comparing it after the second call of
// TestHTMLDictionary shows that no entry was allocated anew or appended.
TEST(HtmlEntities, TableIsFilledOnceWithUniqueEntries) {
  E::TestHTMLDictionary();
  ASSERT_TRUE(E::ArrayPopulated());
  const auto first = E::Entities();
  E::TestHTMLDictionary();
  EXPECT_EQ(E::Entities(), first);  // the same entries, not refilled
  std::set<QString> names, characters;
  for (const HTMLEntity* e : E::Entities()) {
    ASSERT_NE(e, nullptr);
    // toUcs4 counts code points where QString::size counts UTF-16 units, so a character written as
    // a surrogate pair would still count as one.
    EXPECT_EQ(e->Character.toUcs4().size(), 1);
    names.insert(e->Symbol);
    characters.insert(e->Character);
  }
  // A set merges equal strings, so a symbol or character entered twice would lower its count below
  // 219. Index 218 below is then the last entry, which fixes the order at both ends.
  EXPECT_EQ(names.size(), 219u);
  EXPECT_EQ(characters.size(), 219u);
  EXPECT_EQ(E::Entities()[0]->Symbol, QStringLiteral("quot"));
  EXPECT_EQ(E::Entities()[218]->Symbol, QStringLiteral("nbsp"));
  // These names are absent on purpose of the table's contents: their characters have no entry and
  // therefore pass through EscapeHTML unchanged, as the escaping cases with Ð, Þ, € and the dash
  // expect.
  for (const char* missing : {"ETH", "THORN", "fnof", "lang", "rang", "euro", "ndash", "OElig", "bdquo"})
    EXPECT_EQ(names.count(QLatin1String(missing)), 0u) << missing;
}

// Each character is looked up by itself, without regard to what surrounds it. An ampersand that
// already begins an entity is escaped again, so "&lt;" becomes "&amp;lt;", and escaping a text
// twice changes it twice. Apostrophes, line breaks, tabs and runs of blanks stay as they are.
TEST(HtmlEntities, Escaping) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},
      {"&", "&amp;"},
      {"<b>", "&lt;b&gt;"},
      {"\"", "&quot;"},
      {"it's a\nb  c\t", "it's a\nb  c\t"},
      {"&lt;", "&amp;lt;"},
      {"ü", "&uuml;"},
      {"Straße", "Stra&szlig;e"},
      {"àÀ", "&agrave;&Agrave;"},
      {"™", "&trade;"},
      {"αβΩς", "&alpha;&beta;&Omega;&sigmaf;"},
      {"έ", "έ"},
      {"ÐÞ€–„“\u00a0", "ÐÞ€–„“\u00a0"},
      {"e\u0301", "e\u0301"},  // a letter and its combining mark, each without a name
      {"©°½", "&copy;&deg;&frac12;"},
  };
  // Both columns are read as UTF-8, since they hold umlauts, Greek letters and symbols that
  // Latin-1 would split into single bytes.
  for (const auto& c : cases)
    EXPECT_EQ(E::EscapeHTML(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(HtmlEntities, Lookups) {
  E::TestHTMLDictionary();
  // The entry nbsp holds the plain blank, not U+00A0. The way back is therefore blocked for a
  // blank: it returns itself, or else every space in an escaped text would turn into an entity.
  EXPECT_EQ(E::GetCharacterForSymbol(QStringLiteral("nbsp")), QStringLiteral(" "));
  // Symbols are compared with their case, because pairs such as agrave and Agrave differ in
  // nothing else. What isn't found comes back unchanged instead of empty.
  EXPECT_EQ(E::GetCharacterForSymbol(QStringLiteral("AMP")), QStringLiteral("AMP"));
  EXPECT_EQ(E::GetSymbolForCharacter(QStringLiteral(" ")), QStringLiteral(" "));
  EXPECT_EQ(E::GetSymbolForCharacter(QStringLiteral("ab")), QStringLiteral("ab"));
  // ReverseHTMLCharacter works in both directions: a bare symbol gives its character, and a
  // character gives its bare symbol, as "<" gives "lt" below. The full form with ampersand and
  // semicolon is neither, so it is returned as it came.
  EXPECT_EQ(E::ReverseHTMLCharacter(QStringLiteral("amp")), QStringLiteral("&"));
  EXPECT_EQ(E::ReverseHTMLCharacter(QStringLiteral("&amp;")), QStringLiteral("&amp;"));
  EXPECT_EQ(E::ReverseHTMLCharacter(QString()), QString());
  EXPECT_EQ(E::ReverseHTMLCharacter(QStringLiteral("<")), QStringLiteral("lt"));
}

namespace {

// A private person's entries that pass checkEntries, without company or bank data. The tests below
// change single fields of it, so it has to stay valid, or their failures would no longer come from
// the field they change.
RegistrationEntries complete() {
  RegistrationEntries e;
  e.salutation = QStringLiteral("Frau");
  // The index and the text are separate: checkEntries goes by the index, where -1 means no choice,
  // while the summary prints the text.
  e.salutationIndex = 1;
  e.firstName = QStringLiteral("Eva");
  e.lastName = QStringLiteral("Meier");
  e.userName = QStringLiteral("emeier");
  e.password = e.passwordRepeat = QStringLiteral("Pass");
  e.email = QStringLiteral("eva@meier.example");
  // The repetition differs in case from the address above, so the unchanged entries also prove
  // that e-mail addresses are compared without regard to case. Passwords are compared exactly, as
  // "Pass" against "pass" shows.
  e.emailRepeat = QStringLiteral("EVA@Meier.example");
  e.street = QStringLiteral("Weg 1");
  e.postcode = QStringLiteral("12345");
  e.city = QStringLiteral("Stadt");
  return e;
}

}  // namespace

// checkEntries reports one failure at a time, the first in its order. With both names missing it
// names FirstNameField, not LastNameField. With both passwords empty they are equal, and the
// failure is the missing password, not the difference.
TEST(RegistrationChecks, FirstFailingStepInOrder) {
  const struct {
    const char* what;
    // A lambda without captures converts to a plain function pointer, which keeps the table a
    // simple array. A null title marks a case that must pass.
    void (*change)(RegistrationEntries&);
    const char* title;
    const char* control;
  } cases[] = {
      {"complete", [](RegistrationEntries&) {}, nullptr, nullptr},
      {"no first name", [](RegistrationEntries& e) { e.firstName.clear(); }, "Vorname fehlt",
       "FirstNameField"},
      {"no names", [](RegistrationEntries& e) { e.firstName.clear(), e.lastName.clear(); }, "Vorname fehlt",
       "FirstNameField"},
      {"no last name", [](RegistrationEntries& e) { e.lastName.clear(); }, "Familienname fehlt",
       "LastNameField"},
      {"no salutation", [](RegistrationEntries& e) { e.salutationIndex = -1; }, "Anrede fehlt", "SexPopup"},
      {"company without name", [](RegistrationEntries& e) { e.company = true; }, "Unternehmensname fehlt",
       "CorpNameField"},
      {"company, contact optional",
       [](RegistrationEntries& e) {
         // For a company the contact's names and the salutation may be missing. The company name
         // takes their place as the required entry, as the case before this one shows.
         e.company = true, e.companyName = QStringLiteral("X GmbH"), e.firstName.clear(), e.lastName.clear(),
         e.salutationIndex = -1;
       },
       nullptr, nullptr},
      {"no user name", [](RegistrationEntries& e) { e.userName.clear(); }, "Benutzername fehlt",
       "UserNameField"},
      {"no password", [](RegistrationEntries& e) { e.password.clear(), e.passwordRepeat.clear(); },
       "Passwort fehlt", "Passwordfield"},
      {"passwords differ in case", [](RegistrationEntries& e) { e.passwordRepeat = QStringLiteral("pass"); },
       "Passworte gleichen sich nicht", "Passwordfield1"},
      {"no e-mail", [](RegistrationEntries& e) { e.email.clear(); }, "E-Mail-Adresse fehltt", "EMailField"},
      {"e-mails differ", [](RegistrationEntries& e) { e.emailRepeat = QStringLiteral("x@y"); },
       "E-Mail-Adressen sind nicht identisch", "EMailField1"},
      {"no street", [](RegistrationEntries& e) { e.street.clear(); }, "Straße fehltt", "Streetfield"},
      {"no postcode", [](RegistrationEntries& e) { e.postcode.clear(); }, "Postleitzahl fehlt", "PLZField"},
      {"no city", [](RegistrationEntries& e) { e.city.clear(); }, "Ortsangabe fehlt", "CityField"},
      {"only IBAN", [](RegistrationEntries& e) { e.iban = QStringLiteral("DE1"); },
       "Unvollständige Bankangaben", "BankField"},
      {"bank and IBAN",
       [](RegistrationEntries& e) { e.bank = QStringLiteral("B"), e.iban = QStringLiteral("DE1"); },
       "Unvollständige Bankangaben", "BIcField"},
      {"bank and BIC",
       [](RegistrationEntries& e) { e.bank = QStringLiteral("B"), e.bic = QStringLiteral("X"); },
       "Unvollständige Bankangaben", "IBANField"},
      {"all bank data",
       [](RegistrationEntries& e) {
         // Bank, BIC and IBAN belong together: all three or none. Otherwise the failure names the
         // first empty one in that order, so an IBAN alone leads to BankField, and bank with IBAN
         // leads to BIcField.
         e.bank = QStringLiteral("B"), e.bic = QStringLiteral("X"), e.iban = QStringLiteral("DE1");
       },
       nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from fresh entries, so no change carries over into the next one.
    RegistrationEntries e = complete();
    c.change(e);
    const auto f = checkEntries(e);
    // The assertion must be fatal: when a failure was expected but none came, the lines below
    // would otherwise read an empty optional.
    ASSERT_EQ(f.has_value(), c.title != nullptr);
    if (!f) continue;
    EXPECT_EQ(f->title, QString::fromUtf8(c.title));
    EXPECT_EQ(f->control, QLatin1String(c.control));
  }
}

TEST(RegistrationSummary, TemplatesAndFilling) {
  // The sizes pin the templates to the character. The company's template is 37 characters and 3
  // line breaks longer than the private one, so an edit to either text has to be followed here.
  EXPECT_EQ(summaryTemplate(true).size(), 504);
  EXPECT_EQ(summaryTemplate(true).count(QLatin1Char('\n')), 26);
  EXPECT_EQ(summaryTemplate(false).size(), 467);
  EXPECT_EQ(summaryTemplate(false).count(QLatin1Char('\n')), 23);

  RegistrationEntries e = complete();
  // The value holds words that the template uses as placeholders. Replacing one placeholder after
  // another over the whole text would fill them again inside the street, so the filling must not
  // look at values already inserted.
  e.street = QStringLiteral("Ortsweg <PLZ> & Email");  // placeholder words inside a value stay
  // Five characters, but eight bytes in UTF-8: the summary must show five asterisks, one for each
  // character including the blank, and never the password itself.
  e.password = QStringLiteral("äöü x");
  e.telephone = QStringLiteral("030 1");
  const QString html = summaryHtml(e);
  EXPECT_TRUE(
      html.contains(QStringLiteral("<h4>Frau Eva Meier</h4>\n\n<p>Adresse: Ortsweg &lt;PLZ&gt; &amp; "
                                   "Email, 12345 Stadt</p>")))
      << html.toStdString();
  EXPECT_TRUE(html.contains(QStringLiteral("<p>Benutzername: emeier Passwort: *****</p>")));
  EXPECT_TRUE(html.contains(QStringLiteral("<p>E-Mail: eva@meier.example</p>")));
  EXPECT_TRUE(html.contains(QStringLiteral("<p>Festnetz: 030 1</p>\n\n<p></p>")));  // no mobile number
  EXPECT_TRUE(html.endsWith(QStringLiteral("<p></p></span>")));
  // This word must not appear in the summary of a private person.
  EXPECT_FALSE(html.contains(QStringLiteral("Firmierung")));

  // A company without contact person and addition drops both lines.
  RegistrationEntries c = complete();
  // Only the company flag switches the template; the names cleared below decide whether the
  // contact's line appears in it.
  c.company = true;
  c.companyName = QStringLiteral("Sport & Spiel");
  c.firstName.clear();
  c.lastName.clear();
  c.salutation.clear();
  const QString company = summaryHtml(c);
  EXPECT_TRUE(company.contains(QStringLiteral("<hr />\n\n<h3>Sport &amp; Spiel</h3>\n\n<p>Adresse:")))
      << company.toStdString();
  // With a contact last name but no salutation the heading begins with the blank.
  c.lastName = QStringLiteral("Kurz");
  c.companyAddition = QStringLiteral("Einkauf");
  // The heading joins salutation, first name and last name with blanks. Both leading parts are
  // empty here, so both of their separators remain in front of the last name.
  EXPECT_TRUE(summaryHtml(c).contains(QStringLiteral("<h4>  Kurz</h4>\n<h4>Einkauf</h4>")));
}

// The ending "r" is added when the salutation is "Herr", whatever the name contains: "Frau" with
// "Herrmann" keeps "geehrte". An empty salutation adds no blank of its own. An empty name leaves
// no blank after "Herr", but with both empty the blank after the opening remains. Blanks inside a
// name are kept.
TEST(RegistrationGreeting, SuffixByTheSalutationOnly) {
  const struct {
    const char* salutation;
    const char* name;
    const char* greeting;
  } cases[] = {
      {"Herr", "Meier", "Sehr geehrter Herr Meier"},
      {"Frau", "Meier", "Sehr geehrte Frau Meier"},
      {"", "Damen und Herren", "Sehr geehrte Damen und Herren"},
      {"", "Meier", "Sehr geehrte Meier"},
      {"Frau", "Herrmann", "Sehr geehrte Frau Herrmann"},
      {"Herr", "", "Sehr geehrter Herr"},
      {"", "", "Sehr geehrte "},
      {"Frau", "von  Stein", "Sehr geehrte Frau von  Stein"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(
        greeting(QStringLiteral("Sehr geehrte"), QString::fromUtf8(c.salutation), QString::fromUtf8(c.name)),
        QString::fromUtf8(c.greeting))
        << c.salutation << "/" << c.name;
  // The message takes the e-mail address as given. Its own blanks add to those of the sentence,
  // which is why the expected text has two on either side of a@b.
  EXPECT_EQ(
      RegisterContainer::successMessage(QStringLiteral("Sehr geehrte"), QStringLiteral("Herr"),
                                        QStringLiteral("Meier"), QStringLiteral(" a@b ")),
      QStringLiteral("Vielen Dank, Sehr geehrter Herr Meier!\nIhr Benutzerkonto wurde erfolgreich angelegt. "
                     "Sie erhalten in Kürze eine E-Mail an  a@b  mit einem Bestätigungslink. Klicken Sie "
                     "diesen bitte an, um die Registrierung abzuschließen."));
}

TEST(RegistrationForm, CompanyBoxSalutationListAndReset) {
  RegisterContentContainer form(QStringLiteral("F"));
  // The company's fields start hidden, and the salutation list is empty until the form is first
  // shown.
  EXPECT_FALSE(form.CorpNameField->visible);
  EXPECT_TRUE(form.SexPopup->rows.isEmpty());
  // Filled at the first shown event, once.
  form.shown();
  form.shown();
  EXPECT_EQ(form.SexPopup->rows, QStringList({QStringLiteral("Herr"), QStringLiteral("Frau")}));
  // Filling the list chooses no row. An index of -1 is what checkEntries reports as a missing
  // salutation, so the customer has to choose.
  EXPECT_EQ(form.SexPopup->listIndex, -1);
  // The box's state arrives with the browser's post.
  form.isCompanyBox->setFieldValue(QStringLiteral("true"));
  // Setting the box through the posted value must run the same change handling as setting it in
  // code, since the three company controls follow the box at once.
  EXPECT_TRUE(form.CorpNameField->visible && form.CorpAdditionField->visible && form.ASPLabel->visible);
  form.CorpNameField->text = QStringLiteral("  X  ");
  form.isCompanyBox->setFieldValue(QStringLiteral("false"));
  EXPECT_FALSE(form.CorpNameField->visible || form.CorpAdditionField->visible || form.ASPLabel->visible);
  EXPECT_EQ(form.CorpNameField->text, QStringLiteral("  X  "));  // kept, but not read for a private one
  EXPECT_EQ(form.entries().companyName, QString());
  // The text survived while the box was off. With the box on again, entries() reads it and trims
  // the blanks, so "  X  " becomes "X".
  form.isCompanyBox->setValue(true);
  EXPECT_EQ(form.entries().companyName, QStringLiteral("X"));
  form.UserNameField->text = QStringLiteral("u");
  form.SexPopup->setFieldValue(QStringLiteral("1"));
  // A list posts its row number, and entries() turns it into the row's text: row 1 is the second
  // one, "Frau".
  EXPECT_EQ(form.entries().salutation, QStringLiteral("Frau"));
  form.SexPopup->setFieldValue(QStringLiteral("7"));  // no such row: ignored
  // The list has rows 0 and 1, so the posted 7 leaves the earlier choice in place.
  EXPECT_EQ(form.SexPopup->listIndex, 1);
  int cancelled = 0;
  form.CancelRegistration = [&](RegisterContentContainer*) { ++cancelled; };
  // The cancel button both empties the form and tells its owner through CancelRegistration.
  // Clearing the box has to hide the company fields as well, and their kept text must go too.
  form.Button2_Action();
  EXPECT_EQ(cancelled, 1);
  EXPECT_FALSE(form.isCompanyBox->value());
  EXPECT_FALSE(form.CorpNameField->visible);
  EXPECT_EQ(form.CorpNameField->text, QString());
  EXPECT_EQ(form.UserNameField->text, QString());
  // After a reset the first row is chosen, unlike on a form just shown, where the index is -1.
  EXPECT_EQ(form.SexPopup->text(), QStringLiteral("Herr"));
}

TEST(RegistrationForm, FieldKindsAndCues) {
  RegisterContentContainer form(QStringLiteral("F"));
  std::string bytes;
  // render appends UTF-8 bytes to the string, so they are converted back before the search for
  // texts with umlauts.
  form.render(bytes);
  const QString html = QString::fromStdString(bytes);
  // Some parts span neighbouring attributes, so they fix the attributes' order as well as their
  // values. The introduction shows that a label's quotes are escaped and its line break becomes a
  // br element.
  for (const char* expected :
       {"type=\"password\" name=\"f:Passwordfield1\"", "type=\"email\" name=\"f:EMailField1\"",
        "type=\"tel\" name=\"f:BIcField\"", "type=\"tel\" name=\"f:IBANField\"",
        "type=\"text\" name=\"f:PLZField\"", "placeholder=\"Passwort (WIederholung)\"",
        "autocapitalize=\"on\" autocomplete=\"on\" autocorrect=\"on\"",
        "Um sich als neuer Kunde am Webshop anzumelden, geben Sie bitte Ihre Daten ein und klicken Sie auf "
        "&quot;Registrieren&quot;.<br>Grüne Felder sind obligatorisch, blaue Felder optional."})
    EXPECT_TRUE(html.contains(QString::fromUtf8(expected))) << expected;
  // No field limits the length of its input in the browser.
  EXPECT_FALSE(html.contains(QStringLiteral("maxlength")));
}

TEST(RegistrationMail, HeaderBodyAndEvents) {
  EmailNewUser mail(QStringLiteral("M"));
  // Until setProperties runs, the text holds "xxx" where the greeting will stand.
  EXPECT_EQ(mail.IntroLabel->text.left(4), QStringLiteral("xxx,"));
  EXPECT_EQ(mail.ReLabel2->url, QStringLiteral("#"));
  const auto png = web::readPicture(EmailNewUser::attachmentPng());
  // Fatal, because the size is read through the result right below.
  ASSERT_TRUE(png);
  EXPECT_EQ(png->pixelWidth, 198);
  EXPECT_EQ(png->pixelHeight, 234);
  ASSERT_TRUE(mail.PictureCanvas1->Image());

  mail.setProperties(QStringLiteral("Sehr geehrte"), QStringLiteral("Herr"), QStringLiteral("Meier"),
                     QStringLiteral(" m@x "));
  // The second call must replace everything the first one wrote. By then the placeholder is gone
  // from the text, so a replacement that searches for it in the label's current text would leave
  // the first customer's greeting standing.
  mail.setProperties(QStringLiteral("Sehr geehrte"), QStringLiteral("Frau"), QStringLiteral("Kurz"),
                     QStringLiteral(" k@x "));
  // The address is shown as passed, with its blanks.
  EXPECT_EQ(mail.ToLabel->text, QStringLiteral(" k@x "));
  // The sender is the company's name from the preferences; without a store
  // read in this run (the preferences keep what the last store held) it is
  // empty.
  const QString company = PrefDoc::exists(QStringLiteral("company.EditName1"))
                              ? PrefDoc::get(QStringLiteral("company.EditName1"))
                              : QString();
  EXPECT_EQ(mail.FromLabel->text, company);
  EXPECT_EQ(mail.ReLabel->text, QStringLiteral("Registrierung beim Onlineshop ") + company);
  EXPECT_TRUE(
      mail.IntroLabel->text.startsWith(QStringLiteral("Sehr geehrte Frau Kurz,\n\nunter Ihrem Namen")));
  EXPECT_FALSE(mail.IntroLabel->text.contains(QStringLiteral("Meier")));

  int links = 0, dsgvo = 0;
  bool openAtLink = false;
  // The handler records whether the window is still open while it runs. This pins the order:
  // LinkClicked is called first, and the mail closes afterwards.
  mail.LinkClicked = [&](EmailNewUser* m) { ++links, openAtLink = m->isShown(); };
  mail.ShowDSGVO = [&](EmailNewUser*) { ++dsgvo; };
  mail.show();
  // The picture reacts to the release of the mouse and leaves the mail open; the link below reacts
  // to the press and closes it.
  mail.PictureCanvas1->event(QStringLiteral("mouseup"), -1);
  EXPECT_EQ(dsgvo, 1);
  EXPECT_TRUE(mail.isShown());
  mail.ReLabel2->event(QStringLiteral("mousedown"), -1);
  EXPECT_EQ(links, 1);
  EXPECT_TRUE(openAtLink);
  EXPECT_FALSE(mail.isShown());
}

// Storing on the server's own database connection (copies of the template
// stores), without HTTP.
class RegistrationStore : public ::testing::Test {
 protected:
  // The store's folder and the upgrade switch are set before initializeA, which opens the database
  // with them. GoogleTest builds a new fixture object for each test, so f provides fresh stores
  // and no test sees another's customers.
  void SetUp() override {
    Datenbank::setUpgradeOnOpen(false);
    Datenbank::setMainAppDir(FolderItem(f.db()));
    Datenbank::initializeA();
    ASSERT_TRUE(Datenbank::initialised());
  }
  // GoogleTest calls this even after a fatal failure in SetUp. The connection is closed here,
  // before f is destroyed. The upgrade switch is static and would otherwise stay off for later
  // tests in the same program.
  void TearDown() override {
    Datenbank::deinitialize();
    Datenbank::setUpgradeOnOpen(true);
  }
  // User name, e-mail and postcode all derive from one word, so two different words never collide
  // in them. The person's name and password are the same for all, which shows that those don't
  // make a duplicate.
  static RegistrationEntries entries(const char* user) {
    RegistrationEntries e = complete();
    e.userName = QLatin1String(user);
    e.email = e.emailRepeat = QLatin1String(user) + QStringLiteral("@x.example");
    e.postcode = QLatin1String(user);
    return e;
  }
  // Returns -1 when the query fails or doesn't find exactly one row, so a customer stored twice
  // fails the comparison as well as one not stored.
  qint64 storedNumber(const char* user) {
    const auto rs = Datenbank::db()->SelectSQL(
        QStringLiteral("select Number from customers where WebUserName = ?"), {QLatin1String(user)});
    return rs && rs->RowCount() == 1 ? rs->Value(0, 0).toLongLong() : -1;
  }
  shoptest::Fixture f;
};

TEST_F(RegistrationStore, NumberIsTheLargestStoredNumberPlusOne) {
  const auto conn = Datenbank::db();
  // Numbers are compared by value, not as text: as text "9" would be larger than "10012", but the
  // next number must be 10013. Entries that aren't numbers don't raise the result, so "K-7", "abc"
  // and "3" give 4 and not 8. An empty table begins at 1.
  const struct {
    const char* numbers;  // stored before, by value
    qint64 expected;
  } cases[] = {{"", 1}, {"41", 42}, {"9,10012", 10013}, {"K-7,abc,3", 4}};
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.numbers);
    // Removes the customers of the template and of the previous round, whose numbers would
    // otherwise count towards the maximum.
    ASSERT_TRUE(conn->ExecuteSQL(QStringLiteral("delete from customers")));
    // SkipEmptyParts makes the empty case insert nothing, where a plain split would yield one
    // empty number.
    for (const QString& n : QString::fromLatin1(c.numbers).split(QLatin1Char(','), Qt::SkipEmptyParts))
      ASSERT_TRUE(conn->ExecuteSQL(QStringLiteral("insert into customers (Number) values (?)"), {n}));
    const QByteArray user = "nr" + QByteArray::number(++round);
    const StoreResult r = storeNewCustomer(entries(user.constData()));
    ASSERT_TRUE(r.stored);
    // The number reported to the caller and the one in the table are checked separately, since the
    // two could differ.
    EXPECT_EQ(r.number, c.expected);
    EXPECT_EQ(storedNumber(user.constData()), c.expected);
  }
  // storeNewCustomer must have ended its transaction on this shared connection, or later
  // statements would run inside it.
  EXPECT_FALSE(conn->InTransaction());
}

TEST_F(RegistrationStore, DuplicateFoundWhenStoringStoresNothing) {
  ASSERT_TRUE(storeNewCustomer(entries("erst")).stored);
  // The user name alone repeats here; e-mail and postcode are changed so that neither can be the
  // reason for the refusal.
  RegistrationEntries again = entries("erst");
  again.email = QStringLiteral("anders@x.example");
  again.postcode = QStringLiteral("0");
  const StoreResult r = storeNewCustomer(again);
  EXPECT_FALSE(r.stored);
  EXPECT_EQ(r.duplicate, Duplicate::UserName);
  // The reverse case: a new user name and postcode with the first customer's e-mail address, which
  // must be reported as Email.
  RegistrationEntries mail = entries("zweit");
  mail.email = QStringLiteral("erst@x.example");
  EXPECT_EQ(storeNewCustomer(mail).duplicate, Duplicate::Email);
  // A refused customer must end the transaction too, not just a stored one.
  EXPECT_FALSE(Datenbank::db()->InTransaction());
  const auto rs =
      Datenbank::db()->SelectSQL(QStringLiteral("select count(*) from customers where WebUserName in "
                                                "('erst', 'zweit')"));
  ASSERT_TRUE(rs);
  // The first customer is the one row. Had the refused second "erst" been written, the count would
  // be 2, as it would with "zweit".
  EXPECT_EQ(rs->Value(0, 0).toInt(), 1);
}
