// The program's one yes/no rule: one table of stored values, read by the
// C++ rule and by the SQL expression generated from it on a real SQLite
// column, which must agree row by row.
#include "db/SQLiteDatabase.h"
#include "global/VazizoduFormat.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Case {
  QVariant stored;
  bool yes;
};

QList<Case> cases() {
  const QString check(QChar(0x2714));
  const QString emoji = check + QChar(0xFE0F);
  return {
      {QStringLiteral("true"), true},
      {QStringLiteral("TRUE"), true},
      {QStringLiteral("True"), true},
      {QStringLiteral("1"), true},
      {QStringLiteral("Ja"), true},
      {QStringLiteral("JA"), true},
      {QStringLiteral("ja"), true},
      {check, true},
      {emoji, false},  // the check mark followed by the emoji selector is another text
      {QStringLiteral(" Ja "), false},
      {QStringLiteral("true\n"), false},
      {QStringLiteral("\tJa"), false},
      {QStringLiteral(" ") + emoji + QStringLiteral(" "), false},
      {QStringLiteral(" Ja"), false},
      {QVariant(qint64(1)), true},
      {QVariant(1.0), true},
      {QStringLiteral("false"), false},
      {QStringLiteral("0"), false},
      {QStringLiteral("Nein"), false},
      {QString(QChar(0x2718)), false},
      {QStringLiteral("1.0"), false},
      {QStringLiteral("01"), false},
      {QStringLiteral("yes"), false},
      {QStringLiteral("J"), false},
      {QStringLiteral("Ja!"), false},
      {QStringLiteral("J a"), false},
      {check + check, false},
      {QString(QChar(0xFE0F)) + check, false},
      {QString(QChar(0x00A0)) + QStringLiteral("Ja"), false},
      {QString(), false},
      {QVariant(qint64(0)), false},
      {QVariant(qint64(2)), false},
      {QVariant(0.5), false},
      {QVariant(), false},
  };
}

TEST(YesNo, OneRuleForStoredValuesAndTheGeneratedSql) {
  QTemporaryDir tmp;
  SQLiteDatabase db(tmp.filePath(QStringLiteral("t.sqlite")));
  ASSERT_TRUE(db.CreateOrConnect());
  ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v)")));
  const QList<Case> table = cases();
  for (int i = 0; i < table.size(); ++i) {
    const Case& c = table[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(Vazizodu::CheckBooleanValue(c.stored), c.yes) << c.stored.toString().toStdString();
    if (c.stored.typeId() == QMetaType::QString) {
      EXPECT_EQ(Vazizodu::CheckBoolean(c.stored.toString()), c.yes) << c.stored.toString().toStdString();
    }
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("INSERT INTO t (id, v) VALUES (?, ?)"), {i, c.stored}));
    const auto rows = db.SelectSQL(QStringLiteral("SELECT ") + Vazizodu::YesSql(QStringLiteral("v")) +
                                       QStringLiteral(", typeof(v) FROM t WHERE id = ?"),
                                   {i});
    ASSERT_TRUE(rows && rows->RowCount() == 1);
    EXPECT_EQ(rows->Value(0, 0).toLongLong(), c.yes ? 1 : 0)
        << c.stored.toString().toStdString() << " stored as " << rows->Value(0, 1).toString().toStdString();
  }
  // In a column declared as the template declares its flags (BOOLEAN, so
  // numeric affinity), where SQLite turns some texts into numbers on the
  // way in: the rule and the SQL agree on every value as it is stored.
  ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("CREATE TABLE f (id INTEGER PRIMARY KEY, b BOOLEAN)")));
  for (int i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("INSERT INTO f (id, b) VALUES (?, ?)"), {i, table[i].stored}));
    const auto rows = db.SelectSQL(QStringLiteral("SELECT ") + Vazizodu::YesSql(QStringLiteral("b")) +
                                       QStringLiteral(", b FROM f WHERE id = ?"),
                                   {i});
    ASSERT_TRUE(rows && rows->RowCount() == 1);
    EXPECT_EQ(rows->Value(0, 0).toLongLong(), Vazizodu::CheckBooleanValue(rows->Value(0, 1)) ? 1 : 0)
        << table[i].stored.toString().toStdString();
  }
  // As a condition it picks exactly the yes rows.
  const auto yes =
      db.SelectSQL(QStringLiteral("SELECT count(*) FROM t WHERE ") + Vazizodu::YesSql(QStringLiteral("t.v")));
  ASSERT_TRUE(yes.has_value());
  qint64 expected = 0;
  for (const Case& c : table) expected += c.yes ? 1 : 0;
  EXPECT_EQ(yes->Value(0, 0).toLongLong(), expected);
}

}  // namespace
