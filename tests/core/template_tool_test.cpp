// The mktemplate build tool: CSV quoting, the header transforms, empty
// cells, and that a failing source leaves an existing target untouched.
#include "template_support.h"
#include "TestPaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sodium.h>

using templatetest::Db;

namespace {

// Runs the real program as a separate process on files written by the tests, and judges it from
// outside: by its exit code, its error text and what stands at the target path. Every test gets a
// fresh temporary folder from the fixture. The helpers write() and schema() produce the inputs,
// then run() starts the tool and keeps its standard error in stderrText, which the next run may
// replace.
class TemplateTool : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString stderrText;

  void SetUp() override { ASSERT_TRUE(dir.isValid()); }

  // An existing file of that name is truncated, so a loop can reuse one name. The file is flushed
  // and closed on return, before the tool opens it.
  QString write(const QString& name, const QByteArray& content) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
  }

  // Runs the tool with the arguments; returns its exit code (-1 when it did
  // not run to its end).
  int run(const QStringList& arguments) {
    QProcess process;
    process.start(testpaths::mktemplateProgram(), arguments);
    // A failed start, a run beyond 60 seconds and a crash all end here; stderrText then still
    // holds the text of an earlier run.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) return -1;
    stderrText = QString::fromUtf8(process.readAllStandardError());
    return process.exitCode();
  }

  QString schema() {
    return write("schema.sql",
                 "-- test table\n"
                 "CREATE TABLE things (_rowid INTEGER PRIMARY KEY, name VARCHAR, note TEXT, amount DOUBLE,\n"
                 "                     secret VARCHAR);\n");
  }
};

TEST_F(TemplateTool, ImportsQuotedFieldsAndAppliesTheHeaderTransforms) {
  const QString csv =
      write("things.csv",
            "_rowid,name:key,note,amount,secret:pwhash\r\n"
            "1,\"  Pref.EditSomething \",\"Komma, \"\"Zitat\"\" und\nZeilenumbruch\",12.5,geheim1\r\n"
            "\n"
            "2,plain,,,\n");
  const QString out = dir.filePath("out.sqlite");
  ASSERT_EQ(run({"--out", out, schema(), csv}), 0) << stderrText.toStdString();

  Db db(out.toStdString());
  ASSERT_TRUE(db.ok());
  const auto rows = db.rows("SELECT name, note, amount, typeof(amount), secret FROM things ORDER BY _rowid");
  // The empty line gives no record, and the line break inside the quoted note does not end one, so
  // two rows remain.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], "pref.editsomething");
  EXPECT_EQ(rows[0][1], "Komma, \"Zitat\" und\nZeilenumbruch");
  EXPECT_EQ(rows[0][3], "real");
  ASSERT_GE(sodium_init(), 0);
  // The hash carries a random salt, so it can only be verified, not compared with a fixed text; 0
  // means a match and 7 is the length of geheim1.
  EXPECT_EQ(crypto_pwhash_str_verify(rows[0][4].c_str(), "geheim1", 7), 0);
  // Empty cells: NULL in a numeric column, the empty text elsewhere (also for a hash column).
  EXPECT_EQ(rows[1][1], "");
  EXPECT_EQ(rows[1][2], "<NULL>");
  EXPECT_EQ(rows[1][4], "");
  EXPECT_TRUE(QDir(dir.path()).entryList({"*.tmp*"}).isEmpty());
}

TEST_F(TemplateTool, TableOptionNamesTheTargetTable) {
  // The schema has no table called values, so the row can reach things only through the option.
  const QString csv = write("values.csv", "name,note\na,b\n");
  const QString out = dir.filePath("out.sqlite");
  ASSERT_EQ(run({"--out", out, schema(), "--table", "things", csv}), 0) << stderrText.toStdString();
  Db db(out.toStdString());
  EXPECT_EQ(db.integer("SELECT count(*) FROM things WHERE name = 'a' AND note = 'b'"), 1);
}

TEST_F(TemplateTool, FailingSourceLeavesTheOldTargetUntouched) {
  struct Case {
    const char* name;
    QByteArray csv;
    const char* message;
  };
  const Case cases[] = {
      {"wrong field count", "name,note\na,b\nc\n", "Zeile 3"},
      {"unterminated quote", "name,note\na,\"b\n", "Anführungszeichen"},
      {"unknown column", "name,colour\na,b\n", "keine Spalte colour"},
      {"unknown transform", "name:upper,note\na,b\n", "unbekannte Umwandlung"},
      {"text after quote", "name,note\n\"a\"x,b\n", "Zeichen nach dem schließenden"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString out = write("old.sqlite", "alter Inhalt");
    const QString csv = write("things.csv", c.csv);
    EXPECT_EQ(run({"--out", out, schema(), csv}), 1);
    EXPECT_TRUE(stderrText.contains(QString::fromUtf8(c.message))) << stderrText.toStdString();
    QFile old(out);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("alter Inhalt"));
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.tmp*"}).isEmpty());
  }
}

TEST_F(TemplateTool, SqlErrorNamesTheScriptAndLine) {
  // The first statement is valid, so the failure comes only at the second one. The line reported
  // is that of the INSERT, 4, not of the comment before it.
  const QString bad =
      write("bad.sql", "CREATE TABLE a (x);\n\n-- comment\nINSERT INTO missing VALUES (1);\n");
  const QString out = dir.filePath("out.sqlite");
  EXPECT_EQ(run({"--out", out, bad}), 1);
  EXPECT_TRUE(stderrText.contains("bad.sql:4:")) << stderrText.toStdString();
  EXPECT_TRUE(stderrText.contains("missing")) << stderrText.toStdString();
  EXPECT_FALSE(QFile::exists(out));
}

TEST_F(TemplateTool, RefusesCallsWithoutTargetOrSources) {
  EXPECT_EQ(run({schema()}), 1);
  EXPECT_EQ(run({"--out", dir.filePath("x.sqlite")}), 1);
  EXPECT_EQ(run({"--out", dir.filePath("x.sqlite"), dir.filePath("x.txt")}), 1);
  EXPECT_FALSE(QFile::exists(dir.filePath("x.sqlite")));
}

}  // namespace
