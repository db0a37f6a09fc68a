// The web shop's reading of a user name, shared by the shop's login and
// registration and the customer editor's check.
#include "db/SQLiteDatabase.h"
#include "global/WebUserName.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(WebUserName, ALoginFindsTheStoredTextWithoutTheTypedBlanksAndWithItsLetterCase) {
  QTemporaryDir dir;
  SQLiteDatabase db(QDir(dir.path()).filePath(QStringLiteral("w.sqlite")));
  ASSERT_TRUE(db.CreateOrConnect());
  ASSERT_TRUE(db.ExecuteSQL(
      QStringLiteral("CREATE TABLE customers (_rowid INTEGER PRIMARY KEY, WebUserName VARCHAR)")));
  ASSERT_TRUE(
      db.ExecuteSQL(QStringLiteral("INSERT INTO customers (_rowid, WebUserName) VALUES (1, 'lhinrichsen'), "
                                   "(2, 'LHINRICHSEN'), (3, ' şeyma ')")));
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
