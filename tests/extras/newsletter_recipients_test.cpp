// Recipients chosen by customer attributes: the yes/no reading of the
// attribute and opt-out columns, NULL and blank columns, the boxes of the editor and what its list
// and recipients hold, and a failed selection.
#include "newsletter/RecipientFilter.h"
#include "newsletter_support.h"

#include <QCheckBox>
#include <QTableWidget>
#include <QTemporaryDir>

using extest::child;

namespace {

// A table `customers` of its own with the columns the selection reads.
struct Customers {
  // Declared before `db`, whose path it supplies. Members are destroyed in reverse order, so the
  // database is closed before its directory is removed.
  QTemporaryDir dir;
  SQLiteDatabase db{dir.filePath(QStringLiteral("kunden.sqlite"))};
  Customers() {
    EXPECT_TRUE(db.CreateOrConnect());
    // The columns have no declared type, so SQLite keeps values as they are bound: the text "1"
    // and the integer 1 stay different and can be tested separately.
    db.ExecuteSQL(QStringLiteral(
        "create table customers (_rowid integer primary key, Number, Name, LastName, Postcode, City, Email, "
        "Attribute1, Attribute2, Attribute3, Attribute4, Attribute5, Attribute6, Attribute7)"));
  }
  // Numbers the customers from 1 in the order of insertion. Attribute2 to Attribute6 stay NULL,
  // which does no harm as long as their boxes are not ticked.
  void add(const QVariant& email, const QVariant& attr1, const QVariant& optOut) {
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("insert into customers (Number, Email, Attribute1, Attribute7) "
                                             "values (?, ?, ?, ?)"),
                              {QString::number(++n), email, attr1, optOut}));
  }
  // Returns the customer numbers in the order the selection delivers them, so a comparison also
  // checks that order.
  QStringList numbers(bool firstTicked) {
    RecipientFilter::Ticked t{};
    t[0] = firstTicked;
    t[RecipientFilter::kOptOutBox] = true;  // the opt-out box's own state plays no part
    QStringList out;
    for (const auto& c : RecipientFilter::select(db, t)) out << c.number;
    return out;
  }
  int n = 0;
};

TEST(RecipientFilter, AttributesAndOptOutAreReadAsTheProgramReadsYesAndNo) {
  struct Case {
    QVariant email, attr1, optOut;
    bool listed;        // with nothing ticked
    bool listedTicked;  // with "Preisbewusst" ticked
  };
  const QVariant null;
  // A ticked box demands a yes, while an unticked one demands nothing. "yes" is not among the
  // accepted readings: that customer is listed with nothing ticked and drops out once
  // "Preisbewusst" is.
  const Case cases[] = {
      {"a@x", "true", "false", true, true},
      {"a@x", "TRUE", null, false, false},  // a NULL opt-out is no "not refused"
      {"a@x", "TRUE", "", true, true},
      {"a@x", "1", "", true, true},
      {"a@x", "Ja", "nein", true, true},
      {"a@x", "\u2714", "0", true, true},
      {"a@x", qint64(1), "false", true, true},
      {"a@x", "false", "false", true, false},
      {"a@x", "", "false", true, false},
      {"a@x", null, "false", true, false},
      {"a@x", "yes", "false", true, false},
      {"a@x", "true", "true", false, false},  // opt-outs in every reading
      {"a@x", "true", "1", false, false},
      {"a@x", "true", "Ja", false, false},
      {"a@x", "true", "JA", false, false},
      {"a@x", "true", qint64(1), false, false},
      {"a@x", "true", "\u2714", false, false},
      {"", "true", "false", false, false},  // no address
      {"  ", "true", "false", true, true},  // blanks are an address that is not empty
      {null, "true", "false", false, false},
  };
  Customers t;
  for (const Case& c : cases) t.add(c.email, c.attr1, c.optOut);
  QStringList listed, listedTicked;
  // Case i was inserted as number i + 1. The second case, with its NULL opt-out, is number "2" and
  // appears in neither list.
  for (int i = 0; i < int(std::size(cases)); ++i) {
    if (cases[i].listed) listed << QString::number(i + 1);
    if (cases[i].listedTicked) listedTicked << QString::number(i + 1);
  }
  EXPECT_EQ(t.numbers(false), listed);
  EXPECT_EQ(t.numbers(true), listedTicked);
}

TEST(RecipientFilter, BoxesCarryTheCaptionsAndColumnsOfTheCustomerEditor) {
  const char* columns[] = {"Attribute1", "Attribute2", "Attribute3", "Attribute4",
                           "Attribute5", "Attribute6", "Attribute7"};
  // The expected array has seven entries, so a further box needs a further entry here; otherwise
  // the loop reads past its end.
  for (int i = 0; i < RecipientFilter::kBoxCount; ++i)
    EXPECT_STREQ(RecipientFilter::boxes()[size_t(i)].column, columns[i]);
  EXPECT_EQ(QString::fromUtf8(RecipientFilter::boxes()[1].caption),
            QStringLiteral("Qualit\u00E4tsorientiert"));
  EXPECT_EQ(QString::fromUtf8(RecipientFilter::boxes()[6].caption), QStringLiteral("Keine Werbung"));
}

struct EditorRecipients : ::testing::Test {
  nltest::Fixture f;
  // Finds a box by its "index" property, because all of them carry the same object name. Index 0
  // belongs to Attribute1, index 6 to the opt-out in Attribute7.
  QCheckBox* box(QWidget* w, int index) {
    for (QCheckBox* b : w->findChildren<QCheckBox*>(QStringLiteral("AttributesCheck")))
      if (b->property("index").toInt() == index) return b;
    return nullptr;
  }
  // Uses the same form as the rows from `f.ls.column()`, cells joined with '|', so that the window
  // can be compared directly with a query.
  QStringList listed(QWidget* w) {
    auto* list = child<QTableWidget>(w, QStringLiteral("CustomerList"));
    QStringList out;
    for (int r = 0; r < list->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < list->columnCount(); ++c) cells << list->item(r, c)->text();
      out << cells.join(QLatin1Char('|'));
    }
    return out;
  }
};

TEST_F(EditorRecipients, BoxesNarrowTheListAndTheRecipientsFollowItRowForRow) {
  // Two customers with one address, an opt-out stored as "1" and one as "Ja".
  f.ls.exec(
      QStringLiteral("update customers set Email = 'same@x.example' where Number in ('10001', '10002')"));
  f.ls.exec(QStringLiteral("update customers set Attribute7 = '1' where Number = '10003'"));
  f.ls.exec(QStringLiteral("update customers set Attribute7 = 'Ja' where Number = '10004'"));
  // An address of blanks is an address; an opt-out that holds NULL is no "not refused".
  f.ls.exec(QStringLiteral("update customers set Email = '   ' where Number = '10005'"));
  f.ls.exec(QStringLiteral("update customers set Attribute7 = NULL where Number = '10007'"));
  // In SQL a NULL is neither in nor not in a list, so this query drops customer 10007 just as the
  // selection must. The address of blanks differs from '' and keeps 10005.
  const QStringList expectedAll =
      f.ls.column(QStringLiteral("select Number, Name, LastName, Postcode, City from customers where "
                                 "Attribute7 not in ('true', '1', 'Ja') "
                                 "and Email <> '' order by _rowid"));
  // Guards against a template with so few matches that the comparisons below would prove little.
  ASSERT_GE(expectedAll.size(), 5);

  // Opened after the updates, because the editor makes its first selection while it is
  // constructed.
  NewsletterEdit w;
  EXPECT_EQ(listed(&w), expectedAll);
  EXPECT_EQ(w.recipients(),
            f.ls.column(QStringLiteral("select Email from customers where Attribute7 not in "
                                       "('true', '1', 'Ja') and Email <> '' order by _rowid")));
  // Recipients are not reduced to distinct addresses: two customers sharing one address give two
  // entries, and thus two letters.
  EXPECT_EQ(w.recipients().count(QStringLiteral("same@x.example")), 2);
  EXPECT_FALSE(listed(&w).join(QLatin1Char(' ')).contains(QStringLiteral("10003")));
  EXPECT_TRUE(listed(&w).join(QLatin1Char(' ')).contains(QStringLiteral("10005")));
  EXPECT_TRUE(w.recipients().contains(QStringLiteral("   ")));
  EXPECT_FALSE(listed(&w).join(QLatin1Char(' ')).contains(QStringLiteral("10007")));

  // "Preisbewusst" and "Kundenkarte": the customers carrying both.
  QCheckBox* optOut = box(&w, 6);
  // The opt-out cannot be switched off by the user; its box is there to show the rule.
  EXPECT_FALSE(optOut->isEnabled());
  EXPECT_EQ(optOut->text(), QStringLiteral("Keine Werbung"));
  box(&w, 0)->setChecked(true);
  box(&w, 5)->setChecked(true);
  // One shared tail for both queries, so list and recipients are held to the same condition and
  // the same order.
  const QString both = QStringLiteral(
      "from customers where Attribute1 = 'true' and Attribute6 = 'true' and Attribute7 not in ('true', '1', "
      "'Ja') "
      "and Email <> '' order by _rowid");
  EXPECT_EQ(listed(&w), f.ls.column(QStringLiteral("select Number, Name, LastName, Postcode, City ") + both));
  EXPECT_EQ(w.recipients(), f.ls.column(QStringLiteral("select Email ") + both));
  // Without this the test would also pass if the two boxes had no effect on the template data.
  EXPECT_LT(listed(&w).size(), expectedAll.size());

  // Selecting a row changes nothing; unticking restores the full list.
  const QStringList before = w.recipients();
  // The selected row is no filter: recipients come from all rows listed.
  child<QTableWidget>(&w, QStringLiteral("CustomerList"))->selectRow(0);
  EXPECT_EQ(w.recipients(), before);
  box(&w, 0)->setChecked(false);
  box(&w, 5)->setChecked(false);
  EXPECT_EQ(listed(&w), expectedAll);
}

TEST_F(EditorRecipients, NoMatchingCustomerGivesAnEmptyListAndNoRecipients) {
  // Clears the attribute behind box 3 for every customer, so ticking that box can match nobody.
  f.ls.exec(QStringLiteral("update customers set Attribute4 = 'false'"));
  NewsletterEdit w;
  box(&w, 3)->setChecked(true);
  EXPECT_TRUE(listed(&w).isEmpty());
  EXPECT_TRUE(w.recipients().isEmpty());
  // An empty result is a valid answer and must not be reported as an error.
  EXPECT_TRUE(f.messages.isEmpty());
}

TEST_F(EditorRecipients, AFailedSelectionClearsTheRecipientsAndSaysSo) {
  NewsletterEdit w;
  // There must be recipients beforehand, or their disappearance would prove nothing.
  ASSERT_FALSE(w.recipients().isEmpty());
  // The editor has already read its customers. The next tick selects again and fails; keeping the
  // old recipients would then address people who no longer match the boxes shown.
  f.ls.exec(QStringLiteral("alter table customers rename to customers_weg"));
  box(&w, 1)->setChecked(true);
  EXPECT_TRUE(w.recipients().isEmpty());
  EXPECT_TRUE(listed(&w).isEmpty());
  ASSERT_EQ(f.messages.size(), 1);
  EXPECT_TRUE(f.messages[0].startsWith(QStringLiteral("Fehler beim Einlesen der Kundendaten: ")));
  EXPECT_TRUE(f.messages[0].contains(QStringLiteral("customers")));
}

}  // namespace
