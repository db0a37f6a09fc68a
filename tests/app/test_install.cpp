// The installed program: cmake --install into a temporary prefix holds every
// file the program reads from its resources folder, the desktop's file type
// for learning situations and the program entry, which starts the program
// without a file.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include "TestPaths.h"

namespace {

class InstallTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefixDir = new QTemporaryDir;
    ASSERT_TRUE(prefixDir->isValid());
    prefix = prefixDir->path() + "/Ventorix Test";  // a blank in the path on purpose
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(VENTORIX_CMAKE_COMMAND),
                  {"--install", testpaths::binaryDir(), "--prefix", prefix});
    ASSERT_TRUE(install.waitForFinished(-1));
    output = QString::fromUtf8(install.readAll());
    status = install.exitCode();
  }
  static void TearDownTestSuite() {
    delete prefixDir;
    prefixDir = nullptr;
  }
  static QString installed(const QString& rel) { return QDir(prefix).filePath(rel); }

  static inline QTemporaryDir* prefixDir = nullptr;
  static inline QString prefix;
  static inline QString output;
  static inline int status = -1;
};

TEST_F(InstallTest, EveryResourceOfTheBuildTreeIsInstalled) {
  ASSERT_EQ(status, 0) << output.toStdString();
  EXPECT_TRUE(QFileInfo(installed("bin/Ventorix")).isExecutable());
  const QDir share(testpaths::shareDir());
  QDirIterator it(share.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  int files = 0;
  while (it.hasNext()) {
    const QString rel = share.relativeFilePath(it.next());
    ++files;
    EXPECT_TRUE(QFileInfo(installed("share/ventorix/" + rel)).isFile()) << rel.toStdString();
  }
  EXPECT_GE(files, 6);  // databases, learning situations, editor toolbar
  EXPECT_TRUE(QFileInfo(installed("share/ventorix/toolbar_custom.js")).isFile());
}

TEST_F(InstallTest, LearningSituationsAreAFileTypeOfTheDesktop) {
  ASSERT_EQ(status, 0) << output.toStdString();
  QFile xml(installed("share/mime/packages/ventorix-lernsituation.xml"));
  ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
  QXmlStreamReader reader(&xml);
  QString type, glob, parent;
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement) continue;
    if (reader.name() == QLatin1String("mime-type")) type = reader.attributes().value("type").toString();
    if (reader.name() == QLatin1String("glob")) glob = reader.attributes().value("pattern").toString();
    if (reader.name() == QLatin1String("sub-class-of")) parent = reader.attributes().value("type").toString();
  }
  ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  EXPECT_EQ(type, "application/x-ventorix-lernsituation");
  EXPECT_EQ(glob, "*.lsi");
  EXPECT_EQ(parent, "application/zip");

  // The program entry starts the installed executable without a file: the
  // program opens none from its command line, so it claims no file type.
  QFile entry(installed("share/applications/com.quartzline.ventorix.desktop"));
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text));
  const QStringList lines = QString::fromUtf8(entry.readAll()).split('\n');
  EXPECT_TRUE(lines.contains("[Desktop Entry]"));
  EXPECT_TRUE(lines.contains("Type=Application"));
  EXPECT_TRUE(lines.contains("Exec=\"" + installed("bin/Ventorix") + "\""))
      << lines.join('\n').toStdString();
  EXPECT_TRUE(lines.contains("TryExec=" + installed("bin/Ventorix")));
  for (const QString& line : lines) EXPECT_FALSE(line.startsWith("MimeType=")) << line.toStdString();

  // The desktop's cache knows the type, and the program entry is no
  // opener of it (the tools come with shared-mime-info and xdg-utils).
  QFile globs(installed("share/mime/globs2"));
  ASSERT_TRUE(globs.open(QIODevice::ReadOnly)) << "update-mime-database did not run";
  EXPECT_TRUE(globs.readAll().contains("application/x-ventorix-lernsituation:*.lsi"));
  const QString xdgMime = QStandardPaths::findExecutable("xdg-mime");
  if (xdgMime.isEmpty()) GTEST_SKIP() << "xdg-mime is missing";
  QProcess query;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // xdg-mime cannot read a data folder whose path holds a blank: a link.
  const QString share = prefixDir->filePath("share");
  ASSERT_TRUE(QFile::link(installed("share"), share));
  env.insert("XDG_DATA_DIRS", share + ":/usr/share");
  env.insert("XDG_DATA_HOME", installed("nowhere"));
  env.insert("XDG_CONFIG_HOME", installed("nowhere"));
  query.setProcessEnvironment(env);
  query.start(xdgMime, {"query", "default", "application/x-ventorix-lernsituation"});
  ASSERT_TRUE(query.waitForFinished(-1));
  EXPECT_NE(QString::fromUtf8(query.readAllStandardOutput()).trimmed(), "com.quartzline.ventorix.desktop");
}

}  // namespace
