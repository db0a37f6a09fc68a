// The real program (bin/VentorixOpening: bin/Ventorix's main sequence with
// the tests' command line) opens a legal text in the HTML editor: started
// as root (Chromium refuses its sandbox there) and as a normal user, the
// editor comes up and the program is still running afterwards.
#include "PkillStub.h"
#include "TestPaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <ftw.h>

namespace {

constexpr uid_t kNobody = 65534;

uid_t chownTo = 0;
int chownEntry(const char* path, const struct stat*, int, struct FTW*) {
  return ::chown(path, chownTo, chownTo) == 0 ? 0 : 1;
}

class HtmlEditorProcess : public ::testing::Test {
 protected:
  QTemporaryDir home;
  QString program = testpaths::binary(QStringLiteral("bin/VentorixOpening"));
  // The program ends the shop servers of the user it runs as at start-up:
  // only this stub hears it.
  testsupport::PkillStub pkill{QDir(home.path()).filePath(QStringLiteral("stubs"))};

  QString dir(const QString& rel) const { return QDir(home.path()).filePath(rel); }

  void SetUp() override {
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(pkill.ready());
    ASSERT_TRUE(QFileInfo::exists(program));
    // "Documents" holds the learning situations of a user who may not
    // write beside the program.
    for (const char* d : {"data", "config", "run", "Documents"}) QDir().mkpath(dir(QString::fromLatin1(d)));
    QFile::setPermissions(dir("run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(QFile::copy(testpaths::share(QStringLiteral("Daten/basis.lsi")), dir("Unterricht.lsi")));
    QFile::setPermissions(dir("Unterricht.lsi"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }

  // Starts the program on the learning situation with the legal text
  // "Impressum", as `uid` (0: as this process).
  void start(QProcess& p, uid_t uid) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", dir("data"));
    env.insert("XDG_CONFIG_HOME", dir("config"));
    env.insert("XDG_RUNTIME_DIR", dir("run"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // The program decides about the sandbox itself.
    env.remove("QTWEBENGINE_CHROMIUM_FLAGS");
    env.remove("QTWEBENGINE_DISABLE_SANDBOX");
    // The browser engine inside Qt trips these checks (see the ui tests).
    env.insert("ASAN_OPTIONS", "detect_leaks=0:new_delete_type_mismatch=0");
    p.setProcessEnvironment(pkill.onPath(env));
    p.setProcessChannelMode(QProcess::SeparateChannels);
    if (uid != 0) {
      p.setChildProcessModifier([uid] {
        if (::setgid(uid) != 0 || ::setuid(uid) != 0) ::_exit(97);
      });
    }
    p.start(program, {"--log-stderr", "--legal-text", "Impressum", dir("Unterricht.lsi")});
    ASSERT_TRUE(p.waitForStarted(-1));
  }

  // Reads the log until `line` shows up or the program ends.
  static bool waitForLine(QProcess& p, const QString& line, QString* all) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 300000) {
      p.waitForReadyRead(500);
      *all += QString::fromUtf8(p.readAllStandardError());
      if (all->contains(line)) return true;
      if (p.state() == QProcess::NotRunning) {
        *all += QString::fromUtf8(p.readAllStandardError());
        return all->contains(line);
      }
    }
    return false;
  }

  static void stop(QProcess& p) {
    if (p.state() != QProcess::NotRunning) {
      p.kill();
      p.waitForFinished(-1);
    }
  }

  void runEditor(uid_t uid, QString* log) {
    QProcess p;
    start(p, uid);
    EXPECT_TRUE(waitForLine(p, QStringLiteral("HTML-Editor bereit: CKEditor 4."), log)) << log->toStdString();
    // Whatever the engine did meanwhile, the program is still there.
    p.waitForReadyRead(200);
    *log += QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.state(), QProcess::Running) << log->toStdString();
    EXPECT_FALSE(log->contains("Running as root without --no-sandbox is not supported"))
        << log->toStdString();
    stop(p);
  }
};

TEST_F(HtmlEditorProcess, OpensALegalTextAsRootAndKeepsRunning) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root";
  QString log;
  runEditor(0, &log);
  EXPECT_TRUE(log.contains(QString::fromUtf8("ohne Chromium-Sandbox (als root gestartet)")))
      << log.toStdString();
}

TEST_F(HtmlEditorProcess, OpensALegalTextAsANormalUserAndKeepsRunning) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to start the program as another user";
  // The program as user "nobody": its files belong to that user.
  chownTo = kNobody;
  ASSERT_EQ(::nftw(home.path().toLocal8Bit().constData(), chownEntry, 16, FTW_PHYS), 0);
  QString log;
  runEditor(kNobody, &log);
  EXPECT_FALSE(log.contains(QString::fromUtf8("als root gestartet"))) << log.toStdString();
  chownTo = 0;
  ::nftw(home.path().toLocal8Bit().constData(), chownEntry, 16, FTW_PHYS);
}

}  // namespace
