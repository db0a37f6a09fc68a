// The web shop's reading of a user name, shared by the shop's login and
// registration and the customer editor's check.
#include "db/SQLiteDatabase.h"
#include "global/WebUserName.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A customers table holding the given rows, as "(id, 'name'), ...".
class WebUserNames : public ::testing::Test {
 protected:
  void hold(const char* rows) {
    ASSERT_TRUE(db.CreateOrConnect());
    ASSERT_TRUE(db.ExecuteSQL(
        QStringLiteral("CREATE TABLE customers (_rowid INTEGER PRIMARY KEY, WebUserName VARCHAR)")));
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("INSERT INTO customers (_rowid, WebUserName) VALUES ") +
                              QString::fromUtf8(rows)));
  }
  QTemporaryDir dir;
  SQLiteDatabase db{QDir(dir.path()).filePath(QStringLiteral("w.sqlite"))};
};

}  // namespace

TEST_F(WebUserNames, ALoginFindsTheStoredTextWithoutTheTypedBlanksAndWithItsLetterCase) {
  ASSERT_NO_FATAL_FAILURE(hold("(1, 'lhinrichsen'), (2, 'LHINRICHSEN'), (3, ' şeyma ')"));
  const struct {
    const char* typed;
    const char* found;  // row ids, comma-separated
  } cases[] = {
      {"lhinrichsen", "1"}, {" lhinrichsen\t", "1"}, {"LHINRICHSEN", "2"}, {"LHinrichsen", ""},
      {"şeyma", ""},        {" şeyma ", ""},         {"ŞEYMA", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto rows = db.SelectSQL(WebUserName::customersQuery(QStringLiteral("_rowid")),
                                   {WebUserName::loginName(QString::fromUtf8(c.typed))});
    ASSERT_TRUE(rows.has_value());
    QStringList ids;
    for (const QVariantList& r : rows->Rows()) ids << r.value(0).toString();
    EXPECT_EQ(ids.join(QLatin1Char(',')), QString::fromLatin1(c.found));
  }
}

// The question the customer editor and the registration ask before a name
// is stored, answered by the login's own select: would a login with the
// typed name find a customer other than the one being saved?
TEST_F(WebUserNames, ANameIsTakenWhenTheLoginWithItFindsAnotherCustomer) {
  ASSERT_NO_FATAL_FAILURE(hold("(1, 'abc'), (2, ' abc '), (3, ''), (4, NULL)"));
  const struct {
    const char* typed;
    const char* own;  // the row being saved; empty: a new customer
    bool taken;
  } cases[] = {
      {"abc", "", true},  {" abc", "", true},   {"abc", "1", false}, {"abc ", "1", false},
      {"abc", "2", true}, {" abc ", "2", true}, {"ABC", "", false},  {"abcd", "", false},
      {"", "", false},    {"   ", "", false},   {"", "1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.typed + "' own " + c.own);
    const QString typed = QString::fromUtf8(c.typed);
    const std::optional<bool> taken = WebUserName::takenByAnother(db, typed, QString::fromLatin1(c.own));
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(*taken, c.taken);
    // The login's answer for the same name: the rows it would find.
    const std::optional<RowSet> found = WebUserName::customersFound(db, typed, QStringLiteral("_rowid"));
    ASSERT_TRUE(found.has_value());
    if (!WebUserName::loginName(typed).isEmpty()) {
      bool another = false;
      for (const QVariantList& r : found->Rows()) another = another || r.value(0).toString() != c.own;
      EXPECT_EQ(another, c.taken);
    }
  }
  // A store that cannot be read gives no answer.
  ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("DROP TABLE customers")));
  EXPECT_FALSE(WebUserName::takenByAnother(db, QStringLiteral("abc")).has_value());
}
