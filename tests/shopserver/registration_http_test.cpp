// The registration over real HTTP: refusals with their messages and focus,
// duplicates (also those that arrive between the summary and its
// confirmation), the stored customers row (hash, yes/no texts, number),
// failed storing, markup typed into the fields, the flow to the shop and
// the login with the new account.
#include "ShopTestServer.h"

#include <gtest/gtest.h>

#include "db/Datenbank.h"
#include "db/SQLiteDatabase.h"

#include <sodium.h>

#include <map>

using namespace shoptest;

namespace {

// An empty needle is found in any text, so callers pass real text. Where it guards a later
// substr(), it is used with ASSERT_TRUE, because a position of npos would make substr() throw.
bool contains(const std::string& hay, const std::string& needle) {
  return hay.find(needle) != std::string::npos;
}

// The trailing dot lets a control's full id be formed by adding its name: kForm + "Button1" gives
// "RegisterContainer1.RegisterContentContainer1.Button1". The dialogs opened by the form are
// addressed with the same prefix, while the success message belongs to the outer
// RegisterContainer1.
const QString kForm = QStringLiteral("RegisterContainer1.RegisterContentContainer1.");

using Fields = std::map<QString, QString>;

// A private registration that passes every check; every field is sent, as
// the browser does.
Fields complete() {
  // Some values are uneven on purpose: blanks around the first name, the user name and the first
  // password, and other letter case plus a trailing blank in the repeated e-mail. As the form
  // accepts this set, the two passwords and the two e-mails must count as equal once blanks, and
  // for the e-mail also case, are ignored.
  return {{QStringLiteral("SexPopup"), QStringLiteral("0")},
          {QStringLiteral("CorpNameField"), QString()},
          {QStringLiteral("CorpAdditionField"), QString()},
          {QStringLiteral("TelField"), QString()},
          {QStringLiteral("MobileField"), QString()},
          {QStringLiteral("FaxField"), QString()},
          {QStringLiteral("BankField"), QString()},
          {QStringLiteral("IBANField"), QString()},
          {QStringLiteral("BIcField"), QString()},
          {QStringLiteral("FirstNameField"), QStringLiteral(" Max ")},
          {QStringLiteral("LastNameField"), QStringLiteral("Neumann")},
          {QStringLiteral("UserNameField"), QStringLiteral(" mneu ")},
          {QStringLiteral("Passwordfield"), QStringLiteral(" Sehr geheim ")},
          {QStringLiteral("Passwordfield1"), QStringLiteral("Sehr geheim")},
          {QStringLiteral("EMailField"), QStringLiteral("max@neu.example")},
          {QStringLiteral("EMailField1"), QStringLiteral("MAX@neu.example ")},
          {QStringLiteral("Streetfield"), QStringLiteral("Neuer Weg 1")},
          {QStringLiteral("PLZField"), QStringLiteral("54321")},
          {QStringLiteral("CityField"), QStringLiteral("Neustadt")},
          {QStringLiteral("isCompanyBox"), QStringLiteral("false")}};
}

// Googletest builds a new object for each test, so every test has its own fixture and its own
// server, and a customer stored in one test is no duplicate in the next. Tests act through
// browsers and then read the database file directly to see what was really stored.
class ShopRegistration : public ::testing::Test {
 protected:
  void SetUp() override {
    server = std::make_unique<Server>(
        QStringList{f.work(), f.prefs(), f.db(), QStringLiteral("0"), QStringLiteral("--port=0")});
    // A fatal failure in SetUp keeps the test body from running, so no test talks to a server that
    // did not start; the server's error output is shown as the reason.
    ASSERT_TRUE(server->running()) << server->stderrText().toStdString();
  }

  // A browser on the registration page.
  std::unique_ptr<Browser> registering() {
    // Each call makes a separate browser, which lets a test have several registrations open side
    // by side. Index 1 of the header's segment leads to the registration, index 0 to the login
    // dialog.
    auto b = std::make_unique<Browser>(server->port());
    b->open();
    b->post(QStringLiteral("HeaderContainer1.LoginSegment"), QStringLiteral("action"), 1);
    return b;
  }

  // Posts an event of the form (or of its dialogs) with the fields' values.
  // The box "Unternehmen" reports its change first, as the browser does
  // when it is clicked (the company fields become visible then).
  static std::string press(Browser& b, const QString& control, const Fields& fields) {
    // This has to come before the main post: the map is sorted and capitals sort before small
    // letters, so "CorpNameField" would otherwise be sent ahead of "isCompanyBox", while the
    // company fields are still hidden. Without the box in the map no change event is sent.
    if (const auto box = fields.find(QStringLiteral("isCompanyBox")); box != fields.end())
      b.post(kForm + box->first, QStringLiteral("change"), -1, {{kForm + box->first, box->second}});
    // The map's short names become full control ids here, so the tests can write "PLZField" alone.
    std::vector<std::pair<QString, QString>> v;
    for (const auto& [name, value] : fields) v.emplace_back(kForm + name, value);
    return b.post(kForm + control, QStringLiteral("action"), -1, v);
  }

  // The rows of customers for the SQL condition, as text by column name.
  std::vector<std::map<QString, QString>> rows(const QString& where, const QVariantList& values = {}) const {
    // A connection opened for this call alone reads the file beside the running server, so it sees
    // what the server has committed and nothing it merely holds in memory.
    SQLiteDatabase conn(f.db());
    EXPECT_TRUE(conn.Connect());
    // The condition is put into the SQL as it stands; changing values belong in "?" marks and the
    // list. The extra column cnType tells an empty text ("text") from a missing value ("null").
    const auto rs = conn.SelectSQL(
        QStringLiteral("select *, typeof(CorporateName) as cnType from customers where ") + where, values);
    std::vector<std::map<QString, QString>> out;
    // A query that fails gives an empty list, just like a condition that no row meets.
    if (!rs) return out;
    for (int r = 0; r < rs->RowCount(); ++r) {
      // Keys are in lower case whatever the spelling in the table, so tests must ask for
      // "webpassword", not "WebPassword"; at() throws on a key that does not exist. A null value
      // becomes the text "NULL" and so stays different from an empty one.
      std::map<QString, QString> row;
      for (int c = 0; c < rs->ColumnCount(); ++c)
        row[rs->ColumnName(c).toLower()] =
            rs->Value(r, c).isNull() ? QStringLiteral("NULL") : rs->Value(r, c).toString();
      out.push_back(row);
    }
    return out;
  }

  // Returns -1 when the database cannot be read. A test that expects before + 1 then fails, since
  // two failed counts give -1 against 0.
  int customerCount() const {
    SQLiteDatabase conn(f.db());
    if (!conn.Connect()) return -1;
    const auto rs = conn.SelectSQL(QStringLiteral("select count(*) from customers"));
    return rs ? rs->Value(0, 0).toInt() : -1;
  }

  // Declared before the server because members are destroyed in reverse order: the server goes
  // first, and the fixture with the files it works on goes after it.
  Fixture f;
  std::unique_ptr<Server> server;
};

}  // namespace

// One browser runs through all the cases, so it is also tested that a refused form can be
// corrected and sent again. Each case starts from complete(), which overwrites what the case
// before it left in the fields.
TEST_F(ShopRegistration, RefusalsShowTheirMessageAndFocusTheField) {
  // The changes are laid over complete(); title is the heading of the expected message and focus
  // the short name of the field that gets the focus once the message is closed.
  struct Case {
    const char* what;
    Fields changes;
    const char* title;
    const char* focus;
  };
  // Where several rules are broken, the expected title also fixes their order: the empty form
  // lacks both names and the salutation, yet reports the first name. In the last case the user
  // name and the e-mail are still free, so the refusal can come only from the name together with
  // the postcode; its focus goes to the e-mail field all the same.
  const Case cases[] = {
      {"empty form",
       {{"FirstNameField", ""}, {"LastNameField", ""}, {"SexPopup", "-1"}},
       "Vorname fehlt",
       "FirstNameField"},
      {"blank last name", {{"LastNameField", "   "}}, "Familienname fehlt", "LastNameField"},
      {"no salutation", {{"SexPopup", "-1"}}, "Anrede fehlt", "SexPopup"},
      {"company without name", {{"isCompanyBox", "true"}}, "Unternehmensname fehlt", "CorpNameField"},
      {"passwords differ in case",
       {{"Passwordfield1", "sehr geheim"}},
       "Passworte gleichen sich nicht",
       "Passwordfield1"},
      {"no e-mail", {{"EMailField", " "}}, "E-Mail-Adresse fehltt", "EMailField"},
      {"no postcode", {{"PLZField", ""}}, "Postleitzahl fehlt", "PLZField"},
      {"only IBAN", {{"IBANField", "DE02"}}, "Unvollständige Bankangaben", "BankField"},
      {"user name taken", {{"UserNameField", "lhinrichsen"}}, "Unzulässiger Benutzername", "UserNameField"},
      {"e-mail taken",
       {{"EMailField", "laura.hinrichsen@post.example"}, {"EMailField1", "laura.hinrichsen@post.example"}},
       "E-Mail bereits registriert",
       "EMailField"},
      {"name at postcode taken",
       {{"FirstNameField", "Laura"}, {"LastNameField", "Hinrichsen"}, {"PLZField", "12345"}},
       "Benutzer bereits registriert",
       "EMailField"},
  };
  auto b = registering();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fields fields = complete();
    for (const auto& [k, v] : c.changes) fields[k] = v;
    const std::string page = press(*b, QStringLiteral("Button1"), fields);
    // The brackets make the title match as the whole text of an element, not as part of a longer
    // sentence.
    EXPECT_TRUE(contains(page, std::string(">") + c.title + "<")) << page;
    EXPECT_FALSE(contains(page, "<iframe"));  // no summary
    // What was typed stays in the form.
    EXPECT_TRUE(contains(page, "value=\"Neustadt\""));
    // The focus is looked for in the page that follows the closing of the message, so the OK
    // button has to be pressed first.
    const std::string closed =
        b->post(kForm + QStringLiteral("StdDialog1.OKButton"), QStringLiteral("action"));
    EXPECT_FALSE(contains(closed, c.title));
    const std::string focusId = (kForm + QLatin1String(c.focus)).toStdString();
    // The search is narrowed to the field's own opening tag, from its id to the next ">", so that
    // an autofocus on another element does not count. The attribute must therefore stand behind
    // the id in the tag.
    const auto at = closed.find("id=\"" + focusId + "\"");
    ASSERT_NE(at, std::string::npos);
    EXPECT_TRUE(contains(closed.substr(at, closed.find('>', at) - at), "autofocus")) << c.focus;
  }
  // The user name is searched without its blanks, as it would have been stored. No refused attempt
  // may leave a row behind.
  EXPECT_EQ(rows(QStringLiteral("WebUsername = 'mneu'")).size(), 0u);
  // A user name that differs only in letter case is no duplicate.
  Fields other = complete();
  // The name in small letters is taken, as one of the cases above shows. The open summary proves
  // that the duplicate test compares user names with their case.
  other[QStringLiteral("UserNameField")] = QStringLiteral("LHinrichsen");
  EXPECT_TRUE(contains(press(*b, QStringLiteral("Button1"), other), "<iframe"));
}

// Follows one registration from the summary to the stored row and on to a login, which shows that
// the form and the login treat the password alike.
TEST_F(ShopRegistration, StoredRowHoldsTrimmedValuesHashAndYesNoTexts) {
  const int before = customerCount();
  auto b = registering();
  const std::string summary = press(*b, QStringLiteral("Button1"), complete());
  ASSERT_TRUE(contains(summary, "<iframe"));
  EXPECT_TRUE(contains(summary, "Passwort: ***********"));  // trimmed: 11 characters
  // Cuts the page down to the summary's frame, so that the search for the password is not affected
  // by the form around it. The assertion above makes sure that the frame exists.
  const std::string frame = summary.substr(summary.find("<iframe"));
  EXPECT_FALSE(contains(frame.substr(0, frame.find("</iframe>")), "geheim"));
  // Pressing Button1 only opened the summary; the row is written by this confirmation.
  press(*b, QStringLiteral("HTMLDialog1.OKButton"), complete());
  EXPECT_EQ(customerCount(), before + 1);
  const auto r = rows(QStringLiteral("WebUsername = ?"), {QStringLiteral("mneu")});
  ASSERT_EQ(r.size(), 1u);
  const auto& row = r[0];
  EXPECT_EQ(row.at("number"), QStringLiteral("10013"));  // largest number (10012) plus 1
  EXPECT_EQ(row.at("sex"), QStringLiteral("true"));      // the program's flag for "männlich"
  EXPECT_EQ(row.at("salutation"), QStringLiteral("Herr"));
  EXPECT_EQ(row.at("name"), QStringLiteral("Max"));
  EXPECT_EQ(row.at("lastname"), QStringLiteral("Neumann"));
  EXPECT_EQ(row.at("email"), QStringLiteral("max@neu.example"));
  EXPECT_EQ(row.at("corporateclient"), QStringLiteral("false"));
  EXPECT_EQ(row.at("corporatename"), QString());
  EXPECT_EQ(row.at("cntype"), QStringLiteral("text"));  // empty text, not NULL
  EXPECT_EQ(row.at("bankiban"), QString());
  EXPECT_EQ(row.at("cashdiscount"), QStringLiteral("0"));
  EXPECT_EQ(row.at("agentid"), QStringLiteral("0"));
  const QString stored = row.at("webpassword");
  // Three steps for the password: the text has the form of a hash, it does not contain the
  // password, and it verifies against it.
  EXPECT_TRUE(Datenbank::IsPasswordHash(stored)) << stored.toStdString();
  EXPECT_FALSE(stored.contains(QStringLiteral("geheim")));
  // The library must be initialised before use. It returns 0 the first time, 1 when that was
  // already done and -1 on failure, hence the comparison with 0 or more.
  ASSERT_GE(sodium_init(), 0);
  // Held in a variable of its own because the verification reads a zero-terminated string through
  // a pointer into these bytes.
  const QByteArray hash = stored.toUtf8();
  // The form sent this password with a blank on either side, 13 characters. It verifies with the
  // 11 in between, so it was trimmed before hashing. A result of 0 means a match.
  EXPECT_EQ(crypto_pwhash_str_verify(hash.constData(), "Sehr geheim", 11), 0);

  // The new account logs in at once, with the password as typed.
  Browser login(server->port());
  login.open();
  const std::string page =
      login.post(QStringLiteral("HeaderContainer1.LoginSegment"), QStringLiteral("action"), 0);
  // Only the start of the dialog's id is fixed, so the full id is read from the page. The 4 skips
  // the characters id=" in front of it: found at 100, the id starts at 104, and with its closing
  // quote at 116 it is 116 - 100 - 4 = 12 characters long.
  const auto pos = page.find("id=\"LoginDialog");
  ASSERT_NE(pos, std::string::npos);
  const QString dialog = QString::fromStdString(page.substr(pos + 4, page.find('"', pos + 4) - pos - 4));
  login.post(dialog + QStringLiteral(".OKButton"), QStringLiteral("action"), -1,
             {{dialog + QStringLiteral(".UserNameField"), QStringLiteral("mneu")},
              {dialog + QStringLiteral(".Passwordfield"), QStringLiteral("Sehr geheim")}});
  // The greeting is looked for after the page's timers have fired, not in the answer to the OK
  // button.
  login.fireTimers();
  EXPECT_TRUE(contains(login.page(), "Herzlich willkommen zum Onlineshop, <br>Herr Neumann!"));
}

// For a company the columns change their meaning: "lastname" holds the company's name and
// "corporatename" the last name of the contact person. Code that reads customers has to look at
// "corporateclient" first.
TEST_F(ShopRegistration, CompanyRowKeepsCompanyAndContactApart) {
  struct Case {
    const char* what;
    Fields changes;
    const char* sex;
    const char* salutation;
    const char* name;
    const char* corporateName;
    const char* greeting;
  };
  // Both cases give "false" for sex, so that column does not tell a woman from a missing contact;
  // the salutation does, being "Frau" in one case and empty in the other. A company may leave out
  // the contact person entirely, which a private customer may not.
  const Case cases[] = {
      {"no contact person",
       {{"SexPopup", "-1"}, {"FirstNameField", ""}, {"LastNameField", ""}},
       "false",
       "",
       "",
       "",
       "Vielen Dank, Sehr geehrte Damen und Herren!"},
      {"contact Frau Kurz",
       {{"SexPopup", "1"}, {"LastNameField", "Kurz"}},
       "false",
       "Frau",
       "Max",
       "Kurz",
       "Vielen Dank, Sehr geehrte Frau Kurz!"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fields fields = complete();
    fields[QStringLiteral("isCompanyBox")] = QStringLiteral("true");
    fields[QStringLiteral("CorpNameField")] = QStringLiteral(" Sport <&> Spiel GmbH ");
    fields[QStringLiteral("CorpAdditionField")] = QStringLiteral("Einkauf");
    // The counter keeps the two companies apart in user name, e-mail and postcode: firma1 with
    // 10001, then firma2 with 10002. Otherwise the second would be refused as a duplicate. It is
    // raised here, before the e-mail and the postcode use it.
    fields[QStringLiteral("UserNameField")] = QStringLiteral("firma%1").arg(++n);
    fields[QStringLiteral("EMailField")] = fields[QStringLiteral("EMailField1")] =
        QStringLiteral("f%1@x.example").arg(n);
    fields[QStringLiteral("PLZField")] = QStringLiteral("1000%1").arg(n);
    // Applied last, so that a case can override any of the values set above.
    for (const auto& [k, v] : c.changes) fields[k] = v;
    auto b = registering();
    ASSERT_TRUE(contains(press(*b, QStringLiteral("Button1"), fields), "<iframe"));
    const std::string page = press(*b, QStringLiteral("HTMLDialog1.OKButton"), fields);
    EXPECT_TRUE(contains(visibleText(page), c.greeting));
    const auto r = rows(QStringLiteral("WebUsername = ?"), {fields[QStringLiteral("UserNameField")]});
    ASSERT_EQ(r.size(), 1u);
    // The blanks around the name are gone but its special characters are stored as typed; escaping
    // is left to the display.
    EXPECT_EQ(r[0].at("lastname"), QStringLiteral("Sport <&> Spiel GmbH"));
    EXPECT_EQ(r[0].at("corporateclient"), QStringLiteral("true"));
    EXPECT_EQ(r[0].at("corporateaddressaddition"), QStringLiteral("Einkauf"));
    EXPECT_EQ(r[0].at("sex"), QLatin1String(c.sex));
    EXPECT_EQ(r[0].at("salutation"), QLatin1String(c.salutation));
    EXPECT_EQ(r[0].at("name"), QString::fromUtf8(c.name));
    EXPECT_EQ(r[0].at("corporatename"), QLatin1String(c.corporateName));
  }
  // The same company with the same (empty) first name at its postcode again.
  Fields again = complete();
  // User name and e-mail are those of complete() and still free here, so only the name at the
  // postcode can cause the refusal. The contact's last name differs from the first registration,
  // which shows that the company's name is what is compared.
  again[QStringLiteral("isCompanyBox")] = QStringLiteral("true");
  again[QStringLiteral("CorpNameField")] = QStringLiteral("Sport <&> Spiel GmbH");
  again[QStringLiteral("FirstNameField")] = QString();
  again[QStringLiteral("PLZField")] = QStringLiteral("10001");
  auto b = registering();
  EXPECT_TRUE(contains(press(*b, QStringLiteral("Button1"), again), "Benutzer bereits registriert"));
}

// Covers the time between the summary and its confirmation: the server stores the values it
// checked, not those sent later, but looks for duplicates once more.
TEST_F(ShopRegistration, ConfirmationStoresWhatWasCheckedAndTestsAgain) {
  auto a = registering();
  ASSERT_TRUE(contains(press(*a, QStringLiteral("Button1"), complete()), "<iframe"));
  // Fields sent with the confirmation change nothing of what is stored.
  Fields changed = complete();
  // This user name is already taken, so the confirmation would be refused if it used the fields
  // sent with it.
  changed[QStringLiteral("UserNameField")] = QStringLiteral("lhinrichsen");
  changed[QStringLiteral("LastNameField")] = QStringLiteral("Anders");
  press(*a, QStringLiteral("HTMLDialog1.OKButton"), changed);
  const auto r = rows(QStringLiteral("WebUsername = ?"), {QStringLiteral("mneu")});
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].at("lastname"), QStringLiteral("Neumann"));

  // Two browsers with the same user name: the second confirmation finds the
  // first customer and stores nothing.
  Fields twin = complete();
  twin[QStringLiteral("UserNameField")] = QStringLiteral("zwei");
  twin[QStringLiteral("EMailField")] = twin[QStringLiteral("EMailField1")] = QStringLiteral("b@x.example");
  twin[QStringLiteral("PLZField")] = QStringLiteral("99999");
  // The two registrations share nothing but the user name, so the later refusal must name exactly
  // that.
  Fields first = twin;
  first[QStringLiteral("EMailField")] = first[QStringLiteral("EMailField1")] = QStringLiteral("c@x.example");
  first[QStringLiteral("PLZField")] = QStringLiteral("88888");
  auto b = registering();
  auto c = registering();
  // Both summaries are opened before either is confirmed. At this point no customer has the name,
  // and both pass the first duplicate test.
  ASSERT_TRUE(contains(press(*b, QStringLiteral("Button1"), twin), "<iframe"));
  ASSERT_TRUE(contains(press(*c, QStringLiteral("Button1"), first), "<iframe"));
  press(*c, QStringLiteral("HTMLDialog1.OKButton"), first);
  // Counted after the first of the two is stored, so an equal count below means that the second
  // added nothing.
  const int count = customerCount();
  const std::string page = press(*b, QStringLiteral("HTMLDialog1.OKButton"), twin);
  EXPECT_TRUE(contains(page, ">Unzulässiger Benutzername<"));
  // A duplicate found at the confirmation closes the summary, as the form has to be changed; after
  // a database error it stays open for another try.
  EXPECT_FALSE(contains(page, "<iframe"));
  EXPECT_EQ(customerCount(), count);
  EXPECT_EQ(rows(QStringLiteral("WebUsername = 'zwei'")).size(), 1u);
}

TEST_F(ShopRegistration, FailedStoringKeepsTheSummaryAndStoresNothing) {
  auto b = registering();
  ASSERT_TRUE(contains(press(*b, QStringLiteral("Button1"), complete()), "<iframe"));
  // The trigger makes each insert into customers fail but leaves reading alone. The duplicate test
  // therefore still succeeds and the failure comes from the storing itself.
  ASSERT_TRUE(f.sql(f.db(), QStringLiteral("create trigger refuse before insert on customers begin "
                                           "select raise(abort, 'gesperrt'); end")));
  const int before = customerCount();
  const std::string page = press(*b, QStringLiteral("HTMLDialog1.OKButton"), complete());
  EXPECT_TRUE(contains(page,
                       "Datenbankfehler<br><br>Die Daten konnten nicht gespeichert werden. Bitte versuchen "
                       "Sie es zu einem späteren Zeitpuntk erneut."));
  EXPECT_TRUE(contains(page, "<iframe"));  // the summary stays open
  EXPECT_EQ(customerCount(), before);
  // The error message is answered before the next attempt.
  b->post(QStringLiteral("_msg"), QStringLiteral("ok"));
  ASSERT_TRUE(f.sql(f.db(), QStringLiteral("drop trigger refuse")));
  // The same summary is confirmed again without a new press of Button1, so the checked values must
  // have outlived the failure.
  const std::string stored = press(*b, QStringLiteral("HTMLDialog1.OKButton"), complete());
  EXPECT_TRUE(contains(stored, "Konto erfolgreich angelegt"));
  EXPECT_EQ(customerCount(), before + 1);
}

TEST_F(ShopRegistration, FailedDuplicateQueryRefusesTheRegistration) {
  auto b = registering();
  // Queries that name the old column now fail. The change comes after the page is open and before
  // the form is sent, so it meets the duplicate test.
  ASSERT_TRUE(f.sql(f.db(), QStringLiteral("alter table customers rename column WebUserName to Kennung")));
  const std::string page = press(*b, QStringLiteral("Button1"), complete());
  EXPECT_TRUE(contains(page, ">Datenbankfehler<"));
  // A query that fails must not pass for "no duplicate found": without an answer the summary does
  // not open.
  EXPECT_FALSE(contains(page, "<iframe"));
}

// The typed text passes through several places that each need their own number of escapings: the
// form's fields, the summary in its frame, the success message and the e-mail.
TEST_F(ShopRegistration, MarkupInEveryFieldShowsAsText) {
  Fields fields = complete();
  for (auto& [name, value] : fields)
    if (name.endsWith(QLatin1String("Field")) && !name.startsWith(QLatin1String("Password")) &&
        !name.startsWith(QLatin1String("EMail")))
      value = QStringLiteral("<b>") + name + QStringLiteral("</b>&amp;\"");
  // Replaces what the loop set for these six with a shorter text. The three bank fields are filled
  // together, since an incomplete set is refused.
  for (const char* name : {"TelField", "MobileField", "FaxField", "BankField", "IBANField", "BIcField"})
    fields[QLatin1String(name)] = QStringLiteral("<i>") + QLatin1String(name) + QStringLiteral("</i>");
  // Both fields get the same text, or the comparison of the two addresses would stop the form.
  fields[QStringLiteral("EMailField")] = fields[QStringLiteral("EMailField1")] =
      QStringLiteral("<u>m</u>@x.example");
  // Four characters, which is why the summary below is expected to show four stars.
  fields[QStringLiteral("Passwordfield")] = fields[QStringLiteral("Passwordfield1")] = QStringLiteral("<pw>");
  auto b = registering();
  // The fields give back what was typed, escaped once.
  const std::string summary = press(*b, QStringLiteral("Button1"), fields);
  // The typed text already holds an "&amp;amp;"-like entity, whose own "&" must be escaped as
  // well; a program that spared existing entities would fail here.
  EXPECT_TRUE(contains(summary, "value=\"&lt;b&gt;CityField&lt;/b&gt;&amp;amp;&quot;\""));
  // The summary: each value escaped by the entity table, then the whole text
  // once for the frame's attribute.
  for (const char* shown :
       {"&lt;h4&gt;Herr &amp;lt;b&amp;gt;FirstNameField&amp;lt;/b&amp;gt;&amp;amp;amp;&amp;quot; "
        "&amp;lt;b&amp;gt;",
        "Festnetz: &amp;lt;i&amp;gt;TelField&amp;lt;/i&amp;gt;&lt;/p&gt;", "BIC: &amp;lt;i&amp;gt;BIcField",
        "E-Mail: &amp;lt;u&amp;gt;m&amp;lt;/u&amp;gt;@x.example", "Passwort: ****"})
    EXPECT_TRUE(contains(summary, shown)) << shown;
  EXPECT_FALSE(contains(summary, "<b>"));
  // In the frame a typed "<" becomes "&lt;" as a value and "&amp;lt;" in the attribute. One
  // escaping too many would give the text searched for here.
  EXPECT_FALSE(contains(summary, "&amp;amp;lt;"));  // not escaped twice
  const std::string success = press(*b, QStringLiteral("HTMLDialog1.OKButton"), fields);
  // Outside the frame there is no attribute around the text, so one escaping is expected.
  EXPECT_TRUE(
      contains(success, "Vielen Dank, Sehr geehrter Herr &lt;b&gt;LastNameField&lt;/b&gt;&amp;amp;&quot;!"));
  EXPECT_TRUE(contains(success, "E-Mail an &lt;u&gt;m&lt;/u&gt;@x.example mit"));
  const std::string mail =
      b->post(QStringLiteral("RegisterContainer1.StdDialog1.OKButton"), QStringLiteral("action"));
  EXPECT_TRUE(contains(mail, "Sehr geehrter Herr &lt;b&gt;LastNameField&lt;/b&gt;&amp;amp;&quot;,"));
  EXPECT_FALSE(contains(mail, "<b>") || contains(mail, "<u>"));
}

// Walks through the dialogs in the order a customer meets them: summary, success message, e-mail,
// closing message, shop. Each step is opened by the answer to the one before it, so the posts
// cannot be reordered.
TEST_F(ShopRegistration, FlowFromSuccessThroughMailToTheShop) {
  auto b = registering();
  // Reloading the page shows the salutation list again: still two rows.
  b->open();
  b->open();
  const std::string form = b->page();
  // The closing select tag directly behind the second entry shows that no further entries were
  // added. Neither entry is marked as selected, unlike after the reset below.
  EXPECT_TRUE(contains(form, "<option value=\"0\">Herr</option><option value=\"1\">Frau</option></select>"));
  press(*b, QStringLiteral("Button1"), complete());
  std::string page = press(*b, QStringLiteral("HTMLDialog1.OKButton"), complete());
  EXPECT_TRUE(contains(page, "Konto erfolgreich angelegt"));
  EXPECT_FALSE(contains(page, "<iframe"));
  EXPECT_TRUE(contains(page, "<option value=\"0\" selected>Herr</option>"));  // the form is reset
  EXPECT_FALSE(contains(page, "value=\"Neustadt\""));
  EXPECT_FALSE(contains(page, "Registrierungsbestätigung"));  // the e-mail waits for "OK"
  // This dialog hangs on the outer container, not on the form, so kForm is not used. The same
  // control is used again for the closing message, where its OK button leads to the shop.
  page = b->post(QStringLiteral("RegisterContainer1.StdDialog1.OKButton"), QStringLiteral("action"));
  EXPECT_FALSE(contains(page, "Konto erfolgreich angelegt"));
  const std::string text = visibleText(page);
  EXPECT_TRUE(contains(text, "Registrierung beim Onlineshop FreiRaum Sport & Freizeit GmbH"));
  EXPECT_TRUE(contains(text, "Sehr geehrter Herr Neumann,"));
  EXPECT_TRUE(contains(text, "max@neu.example"));
  // The privacy attachment: the e-mail stays open behind the answer.
  page =
      b->post(QStringLiteral("RegisterContainer1.EmailNewUser1.PictureCanvas1"), QStringLiteral("mouseup"));
  EXPECT_TRUE(contains(page, "Registrierung abschließen"));
  // Either answer is accepted: a message if there is no privacy document, or the dialog that shows
  // it.
  EXPECT_TRUE(contains(page, "Keine Datenschutzverordnung vorhanden.") ||
              contains(page, "id=\"HTMLDialog1\""));
  // Since either of the two may be open, both are answered.
  b->post(QStringLiteral("_msg"), QStringLiteral("ok"));
  b->post(QStringLiteral("HTMLDialog1.OKButton"), QStringLiteral("action"));
  page = b->post(QStringLiteral("RegisterContainer1.EmailNewUser1.ReLabel2"), QStringLiteral("mousedown"));
  EXPECT_TRUE(contains(page, "Registrierung abgeschlossen"));
  EXPECT_FALSE(contains(page, "Registrierung abschließen"));
  page = b->post(QStringLiteral("RegisterContainer1.StdDialog1.OKButton"), QStringLiteral("action"));
  EXPECT_FALSE(contains(page, "Registrierung abgeschlossen"));
  // Looks at the container's own opening tag, because a hidden element elsewhere in the page would
  // prove nothing about the registration.
  const auto at = page.find("id=\"RegisterContainer1\"");
  ASSERT_NE(at, std::string::npos);
  EXPECT_TRUE(contains(page.substr(at, page.find('>', at) - at), "display:none"));
  // Pressing "OK" of the success message again does not show the e-mail again.
  EXPECT_FALSE(contains(page, "Registrierungsbestätigung</div>"));
}
