// Search patterns in LIKE conditions: the text a user types is found as
// typed, "%" and "_" included, against a real SQLite table.
#include "db/SQLiteDatabase.h"
#include "db/SqlLike.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(SqlLike, TypedTextIsFoundAsTyped) {
  QTemporaryDir tmp;
  SQLiteDatabase db(tmp.filePath(QStringLiteral("t.sqlite")));
  ASSERT_TRUE(db.CreateOrConnect());
  ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("CREATE TABLE t (name TEXT)")));
  // Netz-10 is there as a decoy: an underscore left as a wildcard would match its hyphen and find
  // two names instead of one.
  for (const char* name : {"Ball", "100% Baumwolle", "Netz_10", "Netz-10", "C:\\Lager", "Zelt"})
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("INSERT INTO t VALUES (?)"), {QString::fromUtf8(name)}));
  struct Case {
    const char* typed;
    const char* pattern;
    const char* found;  // names found, "|"-separated in insertion order
  };
  // In the C++ source every backslash is doubled, so typing Netz_ is expected to give the pattern
  // %Netz\_%. The lower-case ball finds Ball because SQLite's LIKE ignores case for ASCII letters.
  // Two percent signs must stand side by side in the name, so they find nothing.
  const Case cases[] = {
      {"%", "%\\%%", "100% Baumwolle"},
      {"_", "%\\_%", "Netz_10"},
      {"Netz_", "%Netz\\_%", "Netz_10"},
      {"\\", "%\\\\%", "C:\\Lager"},
      {"ball", "%ball%", "Ball"},
      {"%%", "%\\%\\%%", ""},
      {"", "%%", "Ball|100% Baumwolle|Netz_10|Netz-10|C:\\Lager|Zelt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(SqlLike::containing(QString::fromUtf8(c.typed)), QString::fromUtf8(c.pattern));
    // LIKE has no escape character in SQLite unless the statement names one, so the pattern works
    // only together with kEscapeClause. Ordering by rowid returns the names in insertion order,
    // which the joined text below relies on.
    const auto rows =
        db.SelectSQL(QStringLiteral("SELECT name FROM t WHERE name LIKE ?") +
                         QLatin1String(SqlLike::kEscapeClause) + QStringLiteral(" ORDER BY rowid"),
                     {SqlLike::containing(QString::fromUtf8(c.typed))});
    ASSERT_TRUE(rows.has_value());
    QStringList found;
    for (int r = 0; r < rows->RowCount(); ++r) found << rows->Value(r, 0).toString();
    EXPECT_EQ(found.join(QLatin1Char('|')), QString::fromUtf8(c.found));
  }
}

}  // namespace
