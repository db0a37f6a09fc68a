// The real program: bin/Ventorix started offscreen with a temporary home,
// a learning situation opened from the command line, the process killed,
// and the next start offering to recover the files left behind. A second
// copy started while the first runs ends at once. The program's start-up
// ends the user's stray shop servers, and the test's own pkill takes that
// call: no server the test did not start is touched.
#include "PkillStub.h"
#include "TestPaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class ProcessTest : public ::testing::Test {
 protected:
  QTemporaryDir home;
  QString program = testpaths::binary(QStringLiteral("bin/Ventorix"));
  testsupport::PkillStub pkill{QDir(home.path()).filePath(QStringLiteral("stubs"))};

  QString dir(const QString& rel) const { return QDir(home.path()).filePath(rel); }

  void startProgram(QProcess& p, const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", dir("data"));
    env.insert("XDG_CONFIG_HOME", dir("config"));
    env.insert("XDG_RUNTIME_DIR", dir("run"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    p.setProcessEnvironment(pkill.onPath(env));
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(program, QStringList{"--log-stderr"} + args);
    ASSERT_TRUE(p.waitForStarted(-1));
  }

  // Reads the program's log until `line` shows up or the program ends.
  static bool waitForLine(QProcess& p, const QString& line, QString* all = nullptr) {
    QString seen;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 300000) {
      p.waitForReadyRead(500);
      seen += QString::fromUtf8(p.readAllStandardError());
      if (seen.contains(line)) {
        if (all) *all = seen;
        return true;
      }
      if (p.state() == QProcess::NotRunning) {
        seen += QString::fromUtf8(p.readAllStandardError());
        if (all) *all = seen;
        return seen.contains(line);
      }
    }
    if (all) *all = seen;
    return false;
  }

  static void stop(QProcess& p) {
    if (p.state() != QProcess::NotRunning) {
      p.kill();
      p.waitForFinished(-1);
    }
  }

  void SetUp() override {
    ASSERT_TRUE(home.isValid());
    for (const char* d : {"data", "config", "run"}) QDir().mkpath(dir(QString::fromLatin1(d)));
    QFile::setPermissions(dir("run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(QFileInfo::exists(program));
    ASSERT_TRUE(pkill.ready());
  }
};

// At start-up the program ends every "ShopServer" of its user with
// "pkill -x -u <uid> ShopServer" (a server left over from a crash would
// hold the stores). A shop server this test did not start, here a stand-in
// under that name, runs on: the call reached the test's own pkill only.
TEST_F(ProcessTest, TheStartUpEndsStrayShopServersThroughTheTestsOwnPkillOnly) {
  const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
  ASSERT_FALSE(sleep.isEmpty());
  QDir().mkpath(dir("other"));
  ASSERT_TRUE(QFile::link(sleep, dir("other/ShopServer")));
  QProcess other;
  other.start(dir("other/ShopServer"), {QStringLiteral("600")});
  ASSERT_TRUE(other.waitForStarted(-1));

  const QString lsi = dir("Unterricht.lsi");
  ASSERT_TRUE(QFile::copy(testpaths::share(QStringLiteral("Daten/basis.lsi")), lsi));
  QProcess p;
  startProgram(p, {lsi});
  QString log;
  ASSERT_TRUE(waitForLine(p, "::: App.Open Exit", &log)) << log.toStdString();
  stop(p);

  EXPECT_EQ(pkill.calls(), QStringList{QStringLiteral("-x -u %1 ShopServer").arg(::getuid())});
  EXPECT_EQ(other.state(), QProcess::Running);
  stop(other);
}

TEST_F(ProcessTest, TheRecoveryAtStartRemovesWhatAKilledSaveLeftBesideItsTarget) {
  // A save killed before its rename: the files of the open learning
  // situation, the temporary archive beside the target, and the note of the
  // save under way.
  const QString lsi = dir("Unterricht.lsi");
  ASSERT_TRUE(QFile::copy(testpaths::share(QStringLiteral("Daten/basis.lsi")), lsi));
  QProcess first;
  startProgram(first, {lsi});
  QString log;
  ASSERT_TRUE(waitForLine(first, QString::fromUtf8("::: Lernsituation geöffnet: Unterricht.lsi"), &log))
      << log.toStdString();
  stop(first);
  const QString temporary = dir(".Unterricht.lsi.k1ll3d.tmp");
  QFile t(temporary);
  ASSERT_TRUE(t.open(QIODevice::WriteOnly));
  t.write(QByteArray(200000, 'k'));
  t.close();
  QFile journal(dir("data/com.quartzline.ventorix/.offene-Sicherungen"));
  ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
  journal.write((lsi + QLatin1Char('\n')).toUtf8());
  journal.close();

  QProcess again;
  startProgram(again, {});
  ASSERT_TRUE(waitForLine(again, "::: Lernsituation vorhanden", &log)) << log.toStdString();
  EXPECT_FALSE(QFileInfo::exists(temporary));
  EXPECT_FALSE(QFileInfo::exists(journal.fileName()));
  EXPECT_TRUE(QFileInfo::exists(lsi));
  stop(again);
}

TEST_F(ProcessTest, KilledProgramOffersRecoveryAtTheNextStart) {
  const QString lsi = dir("Unterricht.lsi");
  ASSERT_TRUE(QFile::copy(testpaths::share(QStringLiteral("Daten/basis.lsi")), lsi));
  QProcess first;
  startProgram(first, {lsi});
  QString log;
  ASSERT_TRUE(waitForLine(first, QString::fromUtf8("::: Lernsituation geöffnet: Unterricht.lsi"), &log))
      << log.toStdString();
  EXPECT_TRUE(log.contains("::: App.Open Enter"));
  EXPECT_TRUE(log.contains("https://www.example.org/ventorix"));

  // A second copy while the first runs is refused.
  QProcess second;
  startProgram(second, {});
  QString secondLog;
  EXPECT_TRUE(waitForLine(second, QString::fromUtf8("Die Anwendung läuft bereits."), &secondLog))
      << secondLog.toStdString();
  EXPECT_FALSE(secondLog.contains("::: App.Open Exit\n"));
  stop(second);  // its message box waits for a click

  stop(first);  // an unclean end
  const QString working = dir("data/com.quartzline.ventorix/Arbeitsdateien");
  EXPECT_TRUE(QFileInfo::exists(QDir(working).filePath("vevo.sqlite")));
  EXPECT_TRUE(QFileInfo::exists(QDir(working).filePath("manifest.txt")));

  // The next start takes over the lock and asks about the leftover files.
  QProcess again;
  startProgram(again, {});
  ASSERT_TRUE(waitForLine(again, "::: Lernsituation vorhanden", &log)) << log.toStdString();
  EXPECT_FALSE(log.contains(QString::fromUtf8("Die Anwendung läuft bereits.")));
  stop(again);
}

}  // namespace
