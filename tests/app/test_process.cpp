// The real program: bin/VentorixOpening (bin/Ventorix's main sequence with
// the tests' command line) started offscreen with a temporary home, a
// learning situation opened from the command line, the process killed,
// and the next start offering to recover the files left behind. A second
// copy started while the first runs ends at once. The program's start-up
// ends the user's stray shop servers, and the test's own pkill takes that
// call: no server the test did not start is touched. An older archive's
// opening killed at any disk sync is completed by the recovery (answered by
// bin/VentorixDriven) or by the next opening.
#include "OlderVersions.h"
#include "OnlineOrder.h"
#include "PkillStub.h"
#include "TestPaths.h"
#include "WebUser.h"
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "db/SQLiteDatabase.h"
#include "global/FolderItem.h"
#include "zip/ZipWriter.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <unistd.h>

namespace {

class ProcessTest : public ::testing::Test {
 protected:
  QTemporaryDir home;
  QString program = testpaths::binary(QStringLiteral("bin/VentorixOpening"));
  QProcessEnvironment extraEnv;  // added to every start's environment
  testsupport::PkillStub pkill{QDir(home.path()).filePath(QStringLiteral("stubs"))};

  QString dir(const QString& rel) const { return QDir(home.path()).filePath(rel); }

  void startProgram(QProcess& p, const QStringList& args) { startProgramWith(p, QStringList{"--log-stderr"} + args); }
  void startProgramWith(QProcess& p, const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", dir("data"));
    env.insert("XDG_CONFIG_HOME", dir("config"));
    env.insert("XDG_RUNTIME_DIR", dir("run"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    env.insert(extraEnv);
    p.setProcessEnvironment(pkill.onPath(env));
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(program, args);
    ASSERT_TRUE(p.waitForStarted(-1));
  }

  // Reads the program's log until `line` shows up or the program ends.
  static bool waitForLine(QProcess& p, const QString& line, QString* all = nullptr) {
    return waitForAnyLine(p, {line}, all);
  }
  // The same for the first of several lines.
  static bool waitForAnyLine(QProcess& p, const QStringList& lines, QString* all = nullptr) {
    const auto seenIn = [&lines](const QString& seen) {
      return std::any_of(lines.begin(), lines.end(), [&seen](const QString& l) { return seen.contains(l); });
    };
    QString seen;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 300000) {
      p.waitForReadyRead(500);
      seen += QString::fromUtf8(p.readAllStandardError());
      if (seenIn(seen)) {
        if (all) *all = seen;
        return true;
      }
      if (p.state() == QProcess::NotRunning) {
        seen += QString::fromUtf8(p.readAllStandardError());
        if (all) *all = seen;
        return seenIn(seen);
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

  // An older archive's opening killed at each of its disk syncs in turn,
  // each compared with one complete opening (defined below its test).
  void killEveryDiskSyncOfAnOlderOpening(const QString& strace, const QStringList& prefs, const QString& tag);

  // Why `strace` cannot kill the program at a system call here; empty
  // when it can.
  static QString cannotTrace(const QString& strace) {
    if (strace.isEmpty()) return QStringLiteral("strace is not installed");
    QProcess probe;
    probe.start(strace, {"-qq", "-o", "/dev/null", QStandardPaths::findExecutable(QStringLiteral("true"))});
    if (!probe.waitForFinished(-1) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
      return QStringLiteral("strace cannot trace processes here");
    return QString();
  }

  // How a traced opening ended.
  enum class Traced { Opened, Killed, Ended };

  // Opens `lsi` under `strace`, which kills the program at the n-th of the
  // system calls `calls` (a comma list). Opened when the log showed
  // `opened` first, so that no n-th call came and every one was tried: the
  // program is then killed here. `log` holds what the program wrote.
  Traced openKilledAtTheNthCall(const QString& strace, const QString& calls, int n, const QString& lsi,
                                const QString& opened, QString* log) {
    const QString trace = dir("trace.txt");
    const QStringList traced = {"-f",    "-qq",
                                "-o",    trace,
                                "-e",    QStringLiteral("trace=") + calls,
                                "-e",    QStringLiteral("inject=%1:signal=KILL:when=%2").arg(calls).arg(n),
                                program, "--log-stderr",
                                lsi};
    QProcess p;
    const QString saved = program;
    program = strace;
    startProgramWith(p, traced);
    program = saved;
    if (!waitForLine(p, opened, log)) {
      p.waitForFinished(-1);
      // strace ends as the program it traced ended: by the signal.
      return p.exitStatus() == QProcess::CrashExit ? Traced::Killed : Traced::Ended;
    }
    // The program itself, the first process strace names.
    QFile t(trace);
    EXPECT_TRUE(t.open(QIODevice::ReadOnly));
    const qint64 pid = t.readLine().split(' ').value(0).toLongLong();
    EXPECT_GT(pid, 0);
    if (pid > 0) ::kill(pid_t(pid), SIGKILL);
    p.waitForFinished(-1);
    return Traced::Opened;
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


// The items of a folder with their bytes (folders as "<folder>").
QMap<QString, QByteArray> snapshot(const QString& folder) {
  QMap<QString, QByteArray> out;
  const QFileInfoList items = QDir(folder).entryInfoList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo& item : items) {
    QFile f(item.filePath());
    out[item.fileName()] = item.isDir() ? QByteArray("<folder>") : (f.open(QIODevice::ReadOnly) ? f.readAll() : "?");
  }
  return out;
}

// An opening killed at each rename the program makes, from its start to the
// learning situation being open (strace stops the process at the N-th
// rename), and then a plain start: the working folder holds nothing or
// exactly the new files, never a mixture; the plain start offers the
// recovery only for the complete set.
TEST_F(ProcessTest, AnOpeningKilledAtAnyRenameLeavesNothingOrTheWholeNewSituation) {
  const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
  if (const QString why = cannotTrace(strace); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
  const QString lsi = dir(QString::fromUtf8("Übung Ş王.lsi"));
  ASSERT_TRUE(QFile::copy(testpaths::share(QStringLiteral("Daten/basis.lsi")), lsi));
  const QString working = dir("data/com.quartzline.ventorix/Arbeitsdateien");
  const QString opened = QString::fromUtf8("::: Lernsituation geöffnet: ");

  // The files a finished opening leaves.
  QMap<QString, QByteArray> complete;
  {
    QProcess p;
    startProgram(p, {lsi});
    QString log;
    ASSERT_TRUE(waitForLine(p, opened, &log)) << log.toStdString();
    stop(p);
    // As unpacked: the opening's own changes to the stores come later.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-q"), lsi, QStringLiteral("-d"), dir("unpacked")});
    ASSERT_TRUE(unzip.waitForFinished(-1));
    ASSERT_EQ(unzip.exitCode(), 0);
    const QMap<QString, QByteArray> unpacked = snapshot(dir("unpacked"));
    for (const QString& name : snapshot(working).keys()) complete[name] = unpacked.value(name);
    ASSERT_TRUE(complete.contains("vevo.sqlite"));
    ASSERT_TRUE(complete.contains("prefs.sqlite"));
  }
  bool finished = false;
  int kills = 0;
  for (int n = 1; n < 200 && !finished; ++n) {
    ASSERT_TRUE(QDir(working).removeRecursively());
    QString log;
    const Traced traced =
        openKilledAtTheNthCall(strace, QStringLiteral("rename,renameat,renameat2"), n, lsi, opened, &log);
    if (traced == Traced::Opened) {
      // No N-th rename before the opening finished: every one was tried.
      finished = true;
    } else {
      ASSERT_EQ(traced, Traced::Killed) << n << log.toStdString();
      ++kills;
    }

    // The plain start completes or drops what the killed one left.
    QProcess again;
    startProgramWith(again, {"--log-stderr"});
    QString next;
    // The recovery's question comes before the end of the start-up.
    ASSERT_TRUE(waitForAnyLine(again, {"::: App.Open Exit", "::: Lernsituation vorhanden"}, &next))
        << n << next.toStdString();
    const bool offered = next.contains("::: Lernsituation vorhanden");
    stop(again);
    const QMap<QString, QByteArray> now = snapshot(working);
    // Once open, the stores have their own changes: then the names count.
    if (finished)
      EXPECT_EQ(now.keys(), complete.keys()) << n;
    else
      EXPECT_TRUE(now.isEmpty() || now == complete) << n << " " << now.keys().join(' ').toStdString();
    EXPECT_EQ(offered, !now.isEmpty()) << n;
  }
  EXPECT_TRUE(finished);
  EXPECT_GT(kills, 3);
}

// Every table of the store `file` row by row (each row one line, its table
// first), its schema and its version: what an opening leaves in it.
QStringList storeContent(const QString& file) {
  SQLiteDatabase db(file);
  if (!db.Connect()) return {QStringLiteral("<keine Datenbank ") + file + QLatin1Char('>')};
  QStringList out{QStringLiteral("user_version %1").arg(db.userVersion())};
  const std::optional<RowSet> tables =
      db.SelectSQL(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY name"));
  if (!tables) return {QStringLiteral("<") + db.ErrorMessage() + QLatin1Char('>')};
  for (const QVariantList& table : tables->Rows()) {
    const QString name = table.value(0).toString();
    out << table.value(1).toString();
    const std::optional<RowSet> rows =
        db.SelectSQL(QStringLiteral("SELECT * FROM \"") + name + QStringLiteral("\" ORDER BY rowid"));
    if (!rows) {
      out << name + QStringLiteral(": <") + db.ErrorMessage() + QLatin1Char('>');
      continue;
    }
    for (const QVariantList& row : rows->Rows()) {
      QStringList cells;
      for (const QVariant& v : row) cells << (v.isNull() ? QStringLiteral("NULL") : v.toString());
      out << name + QStringLiteral(": ") + cells.join(QLatin1Char('|'));
    }
  }
  db.Close();
  return out;
}

// The lines of `a` that `b` lacks, for a readable failure.
QString missingFrom(const QStringList& a, const QStringList& b) {
  QStringList out;
  for (const QString& line : a)
    if (!b.contains(line)) out << line.left(160);
  return out.join(QLatin1Char('\n'));
}

// A web order of the first customer placed by the shop's own order writer
// on the stores of `folder`, opened in this process as the shop opens them
// (an empty cart still makes the document and takes its number): the
// order's number, its stored type and number, and the counter after it;
// empty when the shop refused the order.
QString webOrderIn(const QString& folder) {
  struct Closed {
    ~Closed() {
      Datenbank::deinitialize();
      PrefDoc::deinitializeA();
      Datenbank::setMainAppDir(FolderItem());
      PrefDoc::setMainAppDir(FolderItem());
      Datenbank::setUpgradeOnOpen(true);
    }
  } closed;
  PrefDoc::setMainAppDir(FolderItem(QDir(folder).filePath(QStringLiteral("prefs.sqlite"))));
  PrefDoc::initializeA();
  Datenbank::setUpgradeOnOpen(false);
  Datenbank::setMainAppDir(FolderItem(QDir(folder).filePath(QStringLiteral("vevo.sqlite"))));
  Datenbank::initializeA();
  if (!PrefDoc::initialized() || !Datenbank::initialised()) return QStringLiteral("<Speicher nicht offen>");
  const std::optional<RowSet> customer =
      Datenbank::db()->SelectSQL(QStringLiteral("SELECT * FROM customers ORDER BY _rowid LIMIT 1"));
  if (!customer || customer->RowCount() != 1) return QStringLiteral("<kein Kunde>");
  shop::WebUser user(*customer);
  const QString number = shop::PlaceOnlineOrder(user, QStringLiteral("Vorkasse"), Currency(), Currency());
  if (number.isEmpty()) return QString();
  const std::optional<RowSet> stored = Datenbank::db()->SelectSQL(
      QStringLiteral("SELECT t.Name, n.notenumber FROM notes n JOIN notetypes t ON t.sindex = "
                     "CAST(n.notetypeID AS INTEGER) WHERE n.OrderNumber = ?"),
      {number});
  if (!stored || stored->RowCount() != 1) return QStringLiteral("<nicht gespeichert>");
  return QStringLiteral("%1 %2 %3, Zähler %4")
      .arg(number.left(1), stored->Value(0, 0).toString(), stored->Value(0, 1).toString(),
           PrefDoc::get(QStringLiteral("pref.EditOnlineOrderActual")));
}

// An archive of version 5 from before the web shop, killed at every
// fdatasync of its opening (strace stops the program at the N-th one: the
// commits of both stores and of the program's own files), then a plain
// start, and then the recovery's "Öffnen" of what the killed opening left,
// or the next opening of the archive when it left nothing: both stores
// hold exactly what one complete opening leaves in them, the online
// document types and the six counter preferences of the shop's orders
// among it, and the shop's order writer takes an order on them. Once with
// a preference store without the shop's counters, once with the
// template's counters (11000 to 11999 and 12000 to 12999), which an
// opening that adds the online types sets to 1 to 65000. (Before, a kill
// between the two stores' commits left the types without their counters
// for good, and the shop refused every order; and with the template's
// counters the recovered ranges were 11000 to 11999, the shop's next order
// numbered 11000 instead of 1.)
TEST_F(ProcessTest, AnOlderArchiveKilledAtAnyDiskSyncOfItsOpeningOpensWhole) {
  const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
  if (const QString why = cannotTrace(strace); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
  const struct {
    const char* what;
    QStringList prefs;  // statements on the template's preference store
  } cases[] = {
      {"preferences without the shop's counters and legal texts",
       {"DELETE FROM preferences WHERE name LIKE 'pref.editonlineorder%' OR name LIKE "
        "'company.editonline%html'"}},
      {"preferences with the template's counters", {}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    ASSERT_NO_FATAL_FAILURE(killEveryDiskSyncOfAnOlderOpening(strace, cases[i].prefs, QString::number(i)));
  }
}

// One case of the test above: the archive's preference store changed by
// `prefs`, its files under names ending in `tag`.
void ProcessTest::killEveryDiskSyncOfAnOlderOpening(const QString& strace, const QStringList& prefs,
                                                    const QString& tag) {
  // The template as a release before the web shop stored it: version 5, no
  // online document types, no legal texts of the shop, its order dates in
  // the old text form that every opening rewrites.
  const QString unpacked = dir(QStringLiteral("vorlage-") + tag);
  {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"),
                {QStringLiteral("-q"), testpaths::share(QStringLiteral("Daten/basis.lsi")),
                 QStringLiteral("-d"), unpacked});
    ASSERT_TRUE(unzip.waitForFinished(-1));
    ASSERT_EQ(unzip.exitCode(), 0);
  }
  const auto change = [&](const char* file, const QStringList& statements, int version) {
    SQLiteDatabase db(QDir(unpacked).filePath(QString::fromLatin1(file)));
    ASSERT_TRUE(db.Connect());
    for (const QString& sql : statements)
      ASSERT_TRUE(db.ExecuteSQL(sql)) << sql.toStdString() << ": " << db.ErrorMessage().toStdString();
    if (version >= 0) db.setUserVersion(version);
    db.Close();
  };
  ASSERT_NO_FATAL_FAILURE(
      change("vevo.sqlite",
             apptest::undoFrom(5) + QStringList{"DELETE FROM notetypes WHERE Name LIKE 'Onlinebestellung%'",
                                                "UPDATE orders SET orderDate = '1 Oct 2019, 10:00'"},
             5));
  ASSERT_NO_FATAL_FAILURE(change("prefs.sqlite", prefs, -1));
  const QString lsi = dir(QString::fromUtf8("Vor dem Shop %1.lsi").arg(tag));
  {
    PKZip::ZipWriter w;
    for (const char* name : {"manifest.txt", "vevo.sqlite", "prefs.sqlite", "Logo.png"}) {
      QFile f(QDir(unpacked).filePath(QString::fromLatin1(name)));
      ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
      w.AppendEntry(QString::fromLatin1(name), f.readAll(), QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    }
    w.Commit(FolderItem(lsi), true);
    ASSERT_TRUE(QFileInfo::exists(lsi));
  }
  const QString working = dir("data/com.quartzline.ventorix/Arbeitsdateien");
  const QString opened = QString::fromUtf8("::: Lernsituation geöffnet: ");
  const auto stores = [&working] {
    return std::pair{storeContent(QDir(working).filePath(QStringLiteral("vevo.sqlite"))),
                     storeContent(QDir(working).filePath(QStringLiteral("prefs.sqlite")))};
  };

  // What one complete opening leaves.
  std::pair<QStringList, QStringList> complete;
  {
    ASSERT_TRUE(QDir(working).removeRecursively());
    QProcess p;
    startProgram(p, {lsi});
    QString log;
    ASSERT_TRUE(waitForLine(p, opened, &log)) << log.toStdString();
    stop(p);
    complete = stores();
    // The shop's orders take their numbers from these.
    for (const char* counter :
         {"pref.editonlineordermin|1", "pref.editonlineordermax|65000", "pref.editonlineorderactual|1",
          "pref.editonlineorderconfirmationmin|1", "pref.editonlineorderconfirmationmax|65000",
          "pref.editonlineorderconfirmationactual|1"}) {
      EXPECT_EQ(complete.second.filter(QString::fromLatin1(counter)).size(), 1) << counter;
    }
    EXPECT_EQ(complete.first.filter(QStringLiteral("notetypes: "))
                  .filter(QStringLiteral("|Onlinebestellung"))
                  .size(),
              2);
    EXPECT_EQ(complete.first.filter(QStringLiteral("|01.10.2019|")).size(), 2);
  }

  const QString script = dir("script.txt");
  bool finished = false;
  int kills = 0;
  for (int n = 1; n < 200 && !finished; ++n) {
    SCOPED_TRACE(QStringLiteral("killed at fdatasync %1").arg(n).toStdString());
    ASSERT_TRUE(QDir(working).removeRecursively());
    QString log;
    const Traced traced = openKilledAtTheNthCall(strace, QStringLiteral("fdatasync"), n, lsi, opened, &log);
    if (traced == Traced::Opened) {
      // No N-th fdatasync before the opening finished: every one was tried.
      finished = true;
      continue;
    }
    ASSERT_EQ(traced, Traced::Killed) << log.toStdString();
    ++kills;

    // A plain start completes or drops what the killed one left in the
    // working folder, and offers the recovery of the complete set.
    bool offered = false;
    {
      QProcess plain;
      startProgramWith(plain, {"--log-stderr"});
      QString next;
      ASSERT_TRUE(waitForAnyLine(plain, {"::: App.Open Exit", "::: Lernsituation vorhanden"}, &next))
          << next.toStdString();
      offered = next.contains("::: Lernsituation vorhanden");
      stop(plain);
    }
    // Then the recovery's "Öffnen", or the archive opened again.
    {
      QFile f(script);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write((offered ? QString::fromUtf8("click Öffnen\n")
                       : QStringLiteral("menu FileOpen\nfile ") + lsi + '\n')
                  .toUtf8());
    }
    extraEnv.insert(QStringLiteral("VENTORIX_DRIVE_SCRIPT"), script);
    const QString opening = program;
    program = testpaths::binary(QStringLiteral("bin/VentorixDriven"));
    QProcess driven;
    startProgramWith(driven, {"--log-stderr"});
    program = opening;
    extraEnv.remove(QStringLiteral("VENTORIX_DRIVE_SCRIPT"));
    ASSERT_TRUE(driven.waitForFinished(300000));
    const QString drivenLog = QString::fromUtf8(driven.readAllStandardError());
    // 97: the script is done and the program runs on with the learning
    // situation open.
    ASSERT_EQ(driven.exitCode(), 97) << drivenLog.toStdString();
    EXPECT_FALSE(drivenLog.contains(QStringLiteral("Update fehlgeschlagen"))) << drivenLog.toStdString();
    // The one dialog: the recovery's question, or the file dialog.
    EXPECT_EQ(drivenLog.count(QStringLiteral("DRIVE dialog: ")), 1) << drivenLog.toStdString();
    if (!offered) {
      EXPECT_TRUE(drivenLog.contains(opened)) << drivenLog.toStdString();
    }

    const auto now = stores();
    EXPECT_EQ(now.first, complete.first)
        << (offered ? "recovered" : "opened again") << "\nmissing:\n"
        << missingFrom(complete.first, now.first).toStdString() << "\nextra:\n"
        << missingFrom(now.first, complete.first).toStdString();
    EXPECT_EQ(now.second, complete.second)
        << (offered ? "recovered" : "opened again") << "\nmissing:\n"
        << missingFrom(complete.second, now.second).toStdString() << "\nextra:\n"
        << missingFrom(now.second, complete.second).toStdString();
    // And the shop takes an order on them, numbered from its counter.
    EXPECT_EQ(webOrderIn(working), QString::fromUtf8("O Onlinebestellung 1, Zähler 2"));
  }
  EXPECT_TRUE(finished);
  EXPECT_GT(kills, 3);
}

}  // namespace
