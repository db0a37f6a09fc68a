// A learning situation's file as the program last read or wrote it: the
// same file found under another inode (as a stick mounted again numbers its
// files anew) is told apart from one another writer changed by its bytes,
// and only the changed one is asked about before "Speichern" replaces it.
#include "AppTestSupport.h"
#include "LearningSituation.h"
#include "Lifecycle.h"
#include "TestFiles.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace {

using apptest::LifecycleFixture;

// `file` with its bytes and its modification time as they are, under a new
// inode: a copy renamed over it.
void findAnew(const QString& file) {
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
  const QString copy = file + QStringLiteral(".neu");
  QFile::remove(copy);
  ASSERT_TRUE(QFile::copy(file, copy));
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(copy).constData(), times, 0), 0);
  ASSERT_EQ(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(file).constData()), 0);
  ASSERT_NE(testsupport::inodeOf(file), qint64(st.st_ino));
}

// Another writer's change of one byte in the middle of `file`, in place,
// its size and modification time put back as they were.
void changeInPlace(const QString& file) {
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  const QByteArray bytes = f.readAll();
  ASSERT_GT(bytes.size(), 1);
  QByteArray changed = bytes;
  changed[bytes.size() / 2] = char(~bytes[bytes.size() / 2]);
  ASSERT_TRUE(f.seek(0));
  ASSERT_EQ(f.write(changed), changed.size());
  f.close();
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
}

// A later modification time, the bytes kept.
void touchLater(const QString& file) {
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
  struct timespec times[2] = {st.st_atim, st.st_mtim};
  times[1].tv_sec += 10;
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
}

using FileStampTest = LifecycleFixture;

// The stamp's comparison: equal, or found anew with the size, time and
// bytes it had, is the same file; anything else is not.
TEST_F(FileStampTest, AFileFoundAnewIsTheSameOnlyWithItsOwnBytes) {
  const struct {
    const char* what;
    bool withContents;
    std::function<void(const QString&)> change;
    bool same;
  } cases[] = {
      {"as it was", true, [](const QString&) {}, true},
      {"found anew", true, findAnew, true},
      {"changed in place, found anew", true,
       [](const QString& f) {
         changeInPlace(f);
         findAnew(f);
       },
       false},
      {"found anew, a later time", true,
       [](const QString& f) {
         findAnew(f);
         touchLater(f);
       },
       false},
      {"gone", true, [](const QString& f) { QFile::remove(f); }, false},
      {"found anew, no checksum taken", false, findAnew, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString file = copyTemplate(QStringLiteral("Stamp.lsi"));
    const LearningSituation::FileStamp was = LearningSituation::StampOf(FolderItem(file), c.withContents);
    ASSERT_TRUE(was.present());
    EXPECT_EQ(was.contents.isEmpty(), !c.withContents);
    c.change(file);
    LearningSituation::FileStamp now;
    EXPECT_EQ(LearningSituation::StillAsStamped(was, FolderItem(file), now), c.same);
    // `now` is the file as found, for the save's last look before it writes.
    EXPECT_TRUE(now == LearningSituation::StampOf(FolderItem(file)));
  }
}

// "Speichern" of a file found under a new inode, its bytes those opened or
// last saved, replaces it without a question, after the opening and after
// a save alike; once another writer changed its bytes (size and time put
// back), it asks, and "Abbrechen" keeps that writer's file.
TEST_F(FileStampTest, SavingAFileFoundAnewAsksOnlyWhenItsBytesChanged) {
  const QString lsi = copyTemplate(QStringLiteral("Stick.lsi"));
  lc->OpenLearningSituation(FolderItem(lsi));
  ASSERT_TRUE(Vazizodu::isFileOpen);
  for (const char* after : {"the opening", "a save"}) {
    SCOPED_TRACE(after);
    findAnew(lsi);
    Vazizodu::isFileChanged = true;
    dialogs.clear();
    alerts.clear();
    EXPECT_TRUE(lc->SaveLearningSituation());
    EXPECT_TRUE(dialogs.empty());
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, QStringLiteral("Lernsituation gespeichert\n\nStick.lsi"));
    EXPECT_FALSE(Vazizodu::isFileChanged);
  }

  changeInPlace(lsi);
  findAnew(lsi);
  const QByteArray theirs = fileHash(lsi);
  Vazizodu::isFileChanged = true;
  dialogs.clear();
  dialogAnswers.push_back(Platform::CancelButton);
  EXPECT_FALSE(lc->SaveLearningSituation());
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].title, QString::fromUtf8("Lernsituation geändert"));
  EXPECT_EQ(fileHash(lsi), theirs);
  EXPECT_TRUE(Vazizodu::isFileChanged);
  Vazizodu::isFileChanged = false;
  ASSERT_TRUE(lc->CloseLearningSituation());
}

}  // namespace
