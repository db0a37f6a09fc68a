// Interoperability with real peers: archives we write pass Info-ZIP's
// "unzip -t" and extract byte for byte with Python's zipfile; archives made
// by Info-ZIP's "zip" (deflated, stored, -9, with comment, written to a
// pipe, non-ASCII names) open with our reader, every name as the file's
// own (zip writes UTF-8 names with flag bit 11 or, as zip 3.0 does by
// default, without it).
// Nothing here depends on the tools' versions. The layouts in which other
// tools write the ZIP64 format differ between their releases; those are
// built byte for byte in zip_zip64_test.cpp.
#include "zip_test_util.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace PKZip;

namespace {

// The files of a small learning situation, name -> content.
QMap<QString, QByteArray> sampleFolder() {
  QMap<QString, QByteArray> files;
  files[QStringLiteral("manifest.txt")] = "// Lernsituation\nvevo.sqlite\nprefs.sqlite\nlogo.png\n";
  files[QStringLiteral("vevo.sqlite")] = ziptest::sampleBytes(300000, 11);
  files[QStringLiteral("prefs.sqlite")] = ziptest::sampleBytes(20000, 12);
  files[QStringLiteral("logo.png")] = ziptest::sampleBytes(5000, 13);
  files[QStringLiteral("leer.txt")] = QByteArray("");
  files[QStringLiteral("Grüße.txt")] = "Viele Grüße aus der Berufsschule\n";
  return files;
}

void writeFolder(const QString& dir, const QMap<QString, QByteArray>& files) {
  for (auto it = files.begin(); it != files.end(); ++it) {
    ASSERT_TRUE(ziptest::writeFile(dir + QLatin1Char('/') + it.key(), it.value()));
  }
}

// Runs Info-ZIP zip in dir with the given arguments; stdin text is handed
// over when given; stdout is returned (for "zip -" into a pipe).
QByteArray runZip(const QString& dir, const QStringList& args, const QByteArray& stdinText = QByteArray(),
                  int* exitCode = nullptr) {
  QProcess p;
  p.setWorkingDirectory(dir);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  p.setProcessEnvironment(env);
  p.start(ziptest::tool(QStringLiteral("zip")), args);
  p.waitForStarted();
  if (!stdinText.isNull()) p.write(stdinText);
  p.closeWriteChannel();
  p.waitForFinished(60000);
  if (exitCode) *exitCode = p.exitCode();
  return p.readAllStandardOutput();
}

}  // namespace

TEST(ZipInterop, OurArchivePassesUnzipTest) {
  const QString unzip = ziptest::tool(QStringLiteral("unzip"));
  if (unzip.isEmpty()) GTEST_SKIP() << "Info-ZIP unzip is not installed (scripts/deps.sh installs it)";
  QTemporaryDir dir;
  writeFolder(dir.path(), sampleFolder());
  ZipWriter w;
  w.CompressionLevel = 9;
  w.AppendDirectory(FolderItem(dir.path()), FolderItem());
  w.AppendEntry(QStringLiteral("bilder/"), QByteArray(), QDateTime());
  // The archive beside the folder it packs, in a folder of its own: the
  // tests may run twice at once (once more under another locale).
  QTemporaryDir archiveDir;
  const QString archive = archiveDir.path() + QStringLiteral("/zip_interop_unzip.lsi");
  w.Commit(FolderItem(QDir::cleanPath(archive)), true);
  QByteArray out;
  EXPECT_EQ(ziptest::run(unzip, {QStringLiteral("-t"), QDir::cleanPath(archive)}, &out), 0)
      << out.toStdString();
  EXPECT_TRUE(out.contains("No errors detected")) << out.toStdString();
  QFile::remove(QDir::cleanPath(archive));
}

TEST(ZipInterop, PythonZipfileExtractsByteIdentical) {
  const QString python = ziptest::tool(QStringLiteral("python3"));
  if (python.isEmpty()) GTEST_SKIP() << "python3 is not installed (scripts/deps.sh installs it)";
  QTemporaryDir dir;
  const QMap<QString, QByteArray> files = sampleFolder();
  writeFolder(dir.path(), files);
  ZipWriter w;
  w.CompressionLevel = 9;
  w.AppendDirectory(FolderItem(dir.path()), FolderItem());
  QTemporaryDir outDir;
  const QString archive = outDir.path() + QStringLiteral("/situation.lsi");
  w.Commit(FolderItem(archive), true);
  const QString script = QStringLiteral(
      "import sys, zipfile\n"
      "z = zipfile.ZipFile(sys.argv[1])\n"
      "bad = z.testzip()\n"
      "if bad: sys.exit('bad entry: ' + bad)\n"
      "z.extractall(sys.argv[2])\n"
      "print('\\n'.join(i.filename for i in z.infolist()))\n");
  QByteArray out;
  ASSERT_EQ(ziptest::run(python,
                         {QStringLiteral("-c"), script, archive, outDir.path() + QStringLiteral("/x")}, &out),
            0)
      << out.toStdString();
  for (auto it = files.begin(); it != files.end(); ++it) {
    EXPECT_EQ(ziptest::readFile(outDir.path() + QStringLiteral("/x/") + it.key()), it.value())
        << it.key().toStdString();
  }
  EXPECT_TRUE(QString::fromUtf8(out).contains(QStringLiteral("Grüße.txt")));
}

TEST(ZipInterop, InfoZipArchivesOpen) {
  const QString zip = ziptest::tool(QStringLiteral("zip"));
  if (zip.isEmpty()) GTEST_SKIP() << "Info-ZIP zip is not installed (scripts/deps.sh installs it)";
  QTemporaryDir dir;
  const QString src = dir.path() + QStringLiteral("/src");
  QDir().mkpath(src);
  const QMap<QString, QByteArray> files = sampleFolder();
  writeFolder(src, files);
  const QStringList names = files.keys();
  const QString out = dir.path() + QStringLiteral("/");

  struct Case {
    const char* what;
    QStringList options;
    QByteArray stdinText;
    bool pipe;
  } cases[] = {
      {"deflated", {QStringLiteral("-q")}, QByteArray(), false},
      {"stored", {QStringLiteral("-q"), QStringLiteral("-0")}, QByteArray(), false},
      {"level 9", {QStringLiteral("-q"), QStringLiteral("-9")}, QByteArray(), false},
      {"with comment", {QStringLiteral("-q"), QStringLiteral("-z")}, "Aufgabe 3: Wareneingang\n", false},
      {"written to a pipe", {QStringLiteral("-q")}, QByteArray(), true},
  };
  int n = 0;
  for (const Case& c : cases) {
    const QString archive = out + QStringLiteral("iz") + QString::number(n++) + QStringLiteral(".zip");
    QStringList args = c.options;
    args << (c.pipe ? QStringLiteral("-") : archive) << names;
    int rc = -1;
    const QByteArray stdoutBytes = runZip(src, args, c.stdinText, &rc);
    ASSERT_EQ(rc, 0) << c.what;
    if (c.pipe) {
      ASSERT_TRUE(ziptest::writeFile(archive, stdoutBytes));
    }
    const QByteArray bytes = ziptest::readFile(archive);
    if (c.pipe) {
      PKZip::ZipEntryHeader h;
      ASSERT_TRUE(h.SetStringValue(bytes.left(30)));
      EXPECT_TRUE(h.Flag & 0x0008) << "a pipe gives data descriptors";
    }
    int lastError = 0;
    const QMap<QString, QByteArray> got = ziptest::readAll(bytes, &lastError);
    EXPECT_EQ(lastError, kNoMoreEntries) << c.what;
    // Whether zip set flag bit 11 or not, each name is the file's own.
    const QMap<QString, QByteArray>& expected = files;
    EXPECT_EQ(got.keys(), expected.keys()) << c.what;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
      EXPECT_EQ(got.value(it.key()), it.value()) << c.what << ": " << it.key().toStdString();
    }
    if (!c.stdinText.isNull()) {
      ZipReader r(bytes, false);
      EXPECT_EQ(r.ArchiveComment().trimmed(), c.stdinText.trimmed());
    }
  }
}
