// Global state and its start values, the program clock, and ending stray
// web-shop server processes.
#include "global_testsupport.h"

#include "global/VexaTime.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

using globaltest::PlatformRecorder;

// Fixes the system clock for one test.
struct FixedClock {
  // The date is captured by value because the installed hook outlives the constructor's argument.
  explicit FixedClock(const QDateTime& when) {
    VexaTime::setSystemClock([when] { return when; });
  }
  // Hook and offset are shared by the whole process. Resetting both here also covers a test that
  // leaves early, and it clears an offset the test set after creating the clock.
  ~FixedClock() {
    VexaTime::setSystemClock({});
    VexaTime::offset = 0;
  }
};

TEST(GlobalState, InitializeASetsStartValuesAndLogsInOrder) {
  // The state is static and survives from test to test, so it is reset before and after.
  Vazizodu::resetState();
  const QDateTime start(QDate(2026, 5, 4), QTime(8, 15, 0));
  FixedClock clock(start);
  // A shift of 30 days would show up in the report dates below if they were taken from the shifted
  // clock; they must equal the system clock's time.
  VexaTime::offset = 86400 * 30;  // the program clock does not matter here
  PlatformRecorder rec;
  // Values other than the start values are set first, otherwise the checks below could pass
  // without anything being reset.
  Vazizodu::isFileOpen = true;
  Vazizodu::User = "Anna";

  Vazizodu::initializeA();

  EXPECT_FALSE(Vazizodu::isFileOpen);
  EXPECT_FALSE(Vazizodu::isFileChanged);
  EXPECT_FALSE(Vazizodu::isCashierWindowOpen);
  EXPECT_EQ(Vazizodu::User, "");
  EXPECT_EQ(Vazizodu::currencySign, "€");
  EXPECT_EQ(Vazizodu::reportStartDate, start);
  EXPECT_EQ(Vazizodu::reportEndDate, start);
  // Both dates start equal but are separate values: moving the end must leave the start where it
  // was.
  Vazizodu::reportEndDate = Vazizodu::reportEndDate.addDays(1);
  EXPECT_EQ(Vazizodu::reportStartDate, start);
  EXPECT_EQ(Vazizodu::reportLeftMargin, 50);
  EXPECT_EQ(Vazizodu::reportTopMargin, 40);
  EXPECT_FALSE(Vazizodu::AdminMode);
  EXPECT_EQ(Vazizodu::dummyNote, nullptr);
  EXPECT_TRUE(Vazizodu::fileOpen().isNull());
  EXPECT_TRUE(Vazizodu::manifestfile().isNull());
  EXPECT_EQ(Vazizodu::AdminMenuItem(), nullptr);
  // The whole list is compared, so an additional, missing or reordered log line fails too.
  EXPECT_EQ(rec.log, QStringList({"Vazizodu initializeA enter", "Vazizodu initialize Notes",
                                  "Vazizodu initialize NoteItems", "Vazizodu initialize Products",
                                  "Vazizodu initialize Orders", "Vazizodu initializeA exit"}));
  EXPECT_EQ(Vazizodu::notetablefields.tableName(), "notes");
  EXPECT_EQ(Vazizodu::ordertablefields.tableName(), "orders");
  Vazizodu::resetState();
}

TEST(GlobalState, FileOpenAndManifestKeepOnlyThePath) {
  Vazizodu::resetState();
  // The path does not exist on purpose: storing it must not depend on the file being there.
  Vazizodu::setFileOpen(FolderItem("/tmp/gibt-es-nicht/Lage.lsi"));
  const FolderItem a = Vazizodu::fileOpen();
  const FolderItem b = Vazizodu::fileOpen();
  EXPECT_EQ(a.nativePath(), "/tmp/gibt-es-nicht/Lage.lsi");
  // Each read builds its item from the stored path, so two reads are equal by path. Setting a null
  // item empties that path, and the next read is null again.
  EXPECT_EQ(a, b);
  EXPECT_EQ(Vazizodu::mfileOpen, "/tmp/gibt-es-nicht/Lage.lsi");
  Vazizodu::setFileOpen(FolderItem());
  EXPECT_TRUE(Vazizodu::fileOpen().isNull());
  EXPECT_EQ(Vazizodu::mfileOpen, "");

  Vazizodu::setManifestfile(FolderItem("/tmp/Arbeitsdateien/manifest.txt"));
  EXPECT_EQ(Vazizodu::manifestfile().nativePath(), "/tmp/Arbeitsdateien/manifest.txt");
  Vazizodu::resetState();
  EXPECT_TRUE(Vazizodu::manifestfile().isNull());
}

TEST(GlobalState, AdminMenuItemThroughTheInstalledLookup) {
  QObject item;
  // The lookup refers to a local object and must be removed before the test ends, or a later call
  // would reach a destroyed item.
  Vazizodu::setAdminMenuItemLookup([&item] { return &item; });
  EXPECT_EQ(Vazizodu::AdminMenuItem(), &item);
  Vazizodu::setAdminMenuItemLookup({});
  EXPECT_EQ(Vazizodu::AdminMenuItem(), nullptr);
}

TEST(GlobalClock, OffsetShiftsTheProgramClock) {
  const QDateTime now(QDate(2026, 12, 17), QTime(7, 0, 0));
  FixedClock clock(now);
  const struct {
    double offset;
    QDateTime expected;
  } cases[] = {
      {0, now},
      {86400, now.addDays(1)},
      {-86400, now.addDays(-1)},
      {90.5, now.addMSecs(90500)},
  };
  for (const auto& c : cases) {
    VexaTime::offset = c.offset;
    EXPECT_EQ(VexaTime::getDate(), c.expected) << c.offset;
    // The system date must ignore the offset.
    EXPECT_EQ(VexaTime::systemDate(), now);
  }
  VexaTime::offset = 86400;
  QDateTime a = VexaTime::getDate();
  const QDateTime b = VexaTime::getDate();
  // Changing a returned date affects neither another returned date nor the offset.
  a = a.addDays(5);
  EXPECT_EQ(b, now.addDays(1));
  EXPECT_EQ(VexaTime::offset.load(), 86400);
}

TEST(GlobalClock, WithoutHookItIsTheSystemClock) {
  // Any offset left over would push the result outside the two readings taken around it.
  VexaTime::offset = 0;
  const QDateTime before = QDateTime::currentDateTime();
  const QDateTime d = VexaTime::getDate();
  const QDateTime after = QDateTime::currentDateTime();
  EXPECT_LE(before, d);
  EXPECT_LE(d, after);
}

TEST(GlobalServer, KillServerRunsPkillWithAnArgumentVector) {
  QString program;
  QStringList arguments;
  int calls = 0;
  // The replacement only records the call, so no process is ended. Its result 1 is an ordinary
  // outcome and must cause neither a message nor a log entry.
  Vazizodu::setProcessRunner([&](const QString& p, const QStringList& a) {
    program = p;
    arguments = a;
    ++calls;
    return 1;  // pkill: no process matched
  });
  PlatformRecorder rec;
  Vazizodu::killServer();
  // The runner holds references to this test's locals and has to go before they do.
  Vazizodu::setProcessRunner({});
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(program, "pkill");
  // "-x" matches the whole process name and "-u" limits the match to the current user's processes.
  EXPECT_EQ(arguments, QStringList({"-x", "-u", QString::number(::getuid()), "ShopServer"}));
  EXPECT_EQ(Vazizodu::killServerArguments(), arguments);
  EXPECT_TRUE(rec.messages.isEmpty());
  EXPECT_TRUE(rec.log.isEmpty());
  Vazizodu::CopyServer();
}

TEST(GlobalServer, DefaultRunnerRunsPkillAndReturns) {
  // The real runner, with a "pkill" of the test's own first on the path:
  // the real one would end the shop servers other tests run side by side.
  QTemporaryDir stubs;
  const QString called = stubs.filePath(QStringLiteral("called.txt"));
  QFile stub(stubs.filePath(QStringLiteral("pkill")));
  ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
  stub.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$*\" > '%1'\nexit 1\n").arg(called).toUtf8());
  stub.close();
  stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", stubs.path().toUtf8() + ':' + path);
  PlatformRecorder rec;
  Vazizodu::killServer();
  // The path is restored before the checks, so a failing one cannot leave it changed for later
  // tests.
  qputenv("PATH", path);
  QFile out(called);
  // The file must exist as soon as the call returns, which also shows that the runner waits for
  // the process to end.
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  EXPECT_EQ(out.readAll().trimmed(), Vazizodu::killServerArguments().join(' ').toUtf8());
  EXPECT_TRUE(rec.messages.isEmpty());
}

}  // namespace
