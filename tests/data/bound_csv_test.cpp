// CSV export of the data-bound list, read back by Python's csv module: the
// headers, the formatted cells, quoting of blanks, quotes, separators and
// line breaks, Boolean marks, an empty list and a failed export; the mode
// and group of the file, and another user's link in a shared folder.
#include "SharedFolder.h"
#include "bound_fixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

using namespace boundtest;

namespace {

// The records of a CSV file as Python's csv module reads them.
QList<QStringList> ReadWithPython(const QString& path, const QString& separator) {
  QProcess python;
  python.start(QStringLiteral("python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import csv, json, sys\n"
                               "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                               "    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2]))))\n"),
                path, separator});
  EXPECT_TRUE(python.waitForFinished(60000));
  EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  QList<QStringList> records;
  for (const QJsonValue& record : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
    QStringList fields;
    for (const QJsonValue& field : record.toArray()) fields << field.toString();
    records << fields;
  }
  return records;
}

class BoundCsv : public ::testing::Test {
 protected:
  void SetUp() override {
    list.OnLocalizedName = [](const QString& field) {
      if (field == QLatin1String("number")) return QStringLiteral("Art.-Nr.");
      if (field == QLatin1String("name")) return QStringLiteral("Bezeichnung 1");
      if (field == QLatin1String("price")) return QStringLiteral("Preis");
      if (field == QLatin1String("Online")) return QStringLiteral("Online");
      return QStringLiteral("Beschreibung");
    };
    list.OnColumnWidth = [](const QString& field) {
      return field == QLatin1String("details") ? QStringLiteral("0") : QStringLiteral("*");
    };
  }
  Database data;
  Recorders rec;
  smartSQLListbox list;
};

}  // namespace

TEST_F(BoundCsv, ReadBackByPythonCsv) {
  list.ShowRowset(
      data.Select(QStringLiteral("SELECT _rowid, number, name, price, Online, details FROM products "
                                 "ORDER BY _rowid")),
      -1);
  list.OnCellTextPaint = [](QPainter&, int, int, int, int, const QString&, QString& text) {
    text += QStringLiteral(" %");  // a window's suffix is not exported
    return false;
  };
  const QString path = data.dir.filePath(QStringLiteral("produkte.csv"));
  ASSERT_TRUE(list.ExportCSV(path, QString()));
  const QList<QStringList> records = ReadWithPython(path, QStringLiteral(","));
  ASSERT_EQ(records.size(), 4);
  EXPECT_EQ(records[0], (QStringList{"Art.-Nr.", "Bezeichnung 1", "Preis", "Online", "Beschreibung"}));
  EXPECT_EQ(records[1], (QStringList{"1.001", "Laufschuh Alpha", "89,90", "✔", "Leicht und schnell"}));
  EXPECT_EQ(records[2], (QStringList{"1.002", "Fußball Profi", "1.234,50", "✘", "Größe 5"}));
  // Quotes doubled, the comma and the line break kept inside their fields.
  EXPECT_EQ(records[3],
            (QStringList{"1.003", "Zelt \"Berg\", 2 Personen", "249,00", "✘", "Zeile eins\nZeile zwei"}));

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));  // no byte-order mark
  EXPECT_TRUE(bytes.startsWith("Art.-Nr.,\"Bezeichnung 1\",Preis,Online,Beschreibung\n"));
  EXPECT_TRUE(bytes.contains("\"Zeile eins\nZeile zwei\""));
}

TEST_F(BoundCsv, SemicolonSeparatorLeavesDecimalCommaPlain) {
  list.ShowRowset(data.Select(QStringLiteral("SELECT _rowid, number, price FROM products ORDER BY _rowid")),
                  -1);
  const QString path = data.dir.filePath(QStringLiteral("semikolon.csv"));
  ASSERT_TRUE(list.ExportCSV(path, QStringLiteral(";")));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("Art.-Nr.;Preis\n1.001;89,90\n1.002;1.234,50\n1.003;249,00\n"));
  EXPECT_EQ(ReadWithPython(path, QStringLiteral(";")).size(), 4);
}

TEST_F(BoundCsv, EmptyListWritesHeaderOnly) {
  list.ShowRowset(data.Select(QStringLiteral("SELECT _rowid, number, name FROM products WHERE 0")), -1);
  const QString path = data.dir.filePath(QStringLiteral("leer.csv"));
  ASSERT_TRUE(list.ExportCSV(path, QString()));
  const QList<QStringList> records = ReadWithPython(path, QStringLiteral(","));
  ASSERT_EQ(records.size(), 1);
  EXPECT_EQ(records[0], (QStringList{"Art.-Nr.", "Bezeichnung 1"}));
}

TEST_F(BoundCsv, FailedExportShowsAlertAndLeavesNoFile) {
  list.ShowRowset(data.Select(QStringLiteral("SELECT _rowid, number FROM products")), -1);
  EXPECT_FALSE(list.ExportCSV(QString(), QString()));
  const QString path = data.dir.filePath(QStringLiteral("fehlt/produkte.csv"));
  EXPECT_FALSE(list.ExportCSV(path, QString()));
  ASSERT_EQ(rec.alerts.size(), 2u);
  for (const Alert& alert : rec.alerts) {
    EXPECT_TRUE(alert.text.startsWith(QStringLiteral("Fehler ")));
    EXPECT_TRUE(alert.text.contains(QStringLiteral(" beim CSV-Export\n\n")));
    EXPECT_EQ(alert.title, QStringLiteral("Exportfehler"));
    EXPECT_EQ(alert.icon, 2);
    EXPECT_EQ(alert.buttons, 1);
  }
  EXPECT_FALSE(QFile::exists(path));
}

// Under umask 077 a new export is its owner's only; a 0640 file of another
// group exported over keeps its mode and its group.
TEST_F(BoundCsv, ANewExportIsAsPrivateAsTheUmaskAndAReplacedOneKeepsModeAndGroup) {
  list.ShowRowset(data.Select(QStringLiteral("SELECT _rowid, number FROM products")), -1);
  const testsupport::UmaskScope umask(077);
  const QString path = data.dir.filePath(QStringLiteral("privat.csv"));
  ASSERT_TRUE(list.ExportCSV(path, QString()));
  EXPECT_EQ(testsupport::landed(path).mode & 07777, 0600u);
  if (::geteuid() != 0) GTEST_SKIP() << "a file of another group needs root";
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
  ASSERT_EQ(::chown(QFile::encodeName(path).constData(), ::geteuid(), testsupport::kOther), 0);
  ASSERT_TRUE(testsupport::writeRaw(path, "alt"));
  ASSERT_TRUE(list.ExportCSV(path, QString()));
  EXPECT_EQ(testsupport::landed(path).mode & 07777, 0640u);
  EXPECT_EQ(testsupport::landed(path).group, testsupport::kOther);
  EXPECT_TRUE(testsupport::landed(path).content.startsWith("Art.-Nr."));
}

// The learner exports onto "Abgabe.lsi" in a class folder anyone may write,
// a link another user placed there to a file of his own: the export is
// refused by name and nothing is written; a link of the learner's own there
// is written through.
TEST_F(BoundCsv, AnExportOntoAnotherUsersLinkInASharedFolderIsRefusedByName) {
  testsupport::SharedFolder scene;
  std::string why;
  if (!scene.make(why)) GTEST_SKIP() << why;
  list.ShowRowset(data.Select(QStringLiteral("SELECT _rowid, number FROM products")), -1);
  const auto before = scene.state();
  {
    const testsupport::ActingAs learner(testsupport::kLearner);
    EXPECT_FALSE(list.ExportCSV(scene.link(), QString()));
  }
  ASSERT_EQ(rec.alerts.size(), 1u);
  EXPECT_EQ(rec.alerts[0].text, QString::fromUtf8("Fehler beim CSV-Export\n\nDie Datei \u201E") + scene.link() +
                                    QString::fromUtf8("\u201C wird nicht geschrieben: Sie ist eine Verkn\u00FCpfung "
                                                      "eines anderen Benutzers in einem Ordner, in den alle "
                                                      "schreiben d\u00FCrfen. Bitte w\u00E4hlen Sie einen "
                                                      "anderen Namen oder Ordner."));
  EXPECT_EQ(scene.state(), before);
  EXPECT_TRUE(testsupport::snapshot(scene.own()).isEmpty());

  const QString mine = scene.own() + QStringLiteral("/Liste.csv");
  ASSERT_TRUE(scene.placeLink(QStringLiteral("Eigene.csv"), mine, testsupport::kLearner));
  {
    const testsupport::ActingAs learner(testsupport::kLearner);
    EXPECT_TRUE(list.ExportCSV(scene.shared() + QStringLiteral("/Eigene.csv"), QString()));
  }
  EXPECT_TRUE(testsupport::landed(mine).content.startsWith("Art.-Nr."));
  EXPECT_EQ(testsupport::landed(mine).owner, testsupport::kLearner);
  EXPECT_TRUE(S_ISLNK(testsupport::landed(scene.shared() + QStringLiteral("/Eigene.csv")).mode));
}
