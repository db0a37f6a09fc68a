// A folder whose items this thread can neither delete, nor rename, nor add
// to while the object lives: its write permission is taken off, as for a
// folder on a protected share. Root is not bound by permission bits, so when
// the tests run as root, everything below `tree` is first given to an
// ordinary user, and the thread takes that user's file-system identity
// (setfsuid) until the object ends: it then works below `tree` as that
// folder's owner does, and is refused as the owner is.
#pragma once

#include <QDirIterator>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace apptest {

class WriteProtectedFolder {
 public:
  // `takenOff`: the permission bits taken off the folder; 0777 takes the
  // read permission too, so that its items cannot even be listed.
  WriteProtectedFolder(const QString& tree, const QString& folder, mode_t takenOff = 0222)
      : folder_(QFile::encodeName(folder)) {
    if (::geteuid() == 0) {
      giveAway(tree);
      ::setfsuid(kOrdinaryUser);
      // The call answers with the identity before it: a second one shows
      // whether the first took effect.
      EXPECT_EQ(::setfsuid(kOrdinaryUser), int(kOrdinaryUser)) << "setfsuid refused";
    }
    struct stat st {};
    EXPECT_EQ(::lstat(folder_.constData(), &st), 0) << folder_.constData();
    mode_ = st.st_mode & 07777;
    EXPECT_EQ(::chmod(folder_.constData(), mode_ & ~takenOff), 0) << folder_.constData();
  }
  ~WriteProtectedFolder() {
    ::chmod(folder_.constData(), mode_);
    if (::geteuid() == 0) ::setfsuid(0);
  }
  WriteProtectedFolder(const WriteProtectedFolder&) = delete;
  WriteProtectedFolder& operator=(const WriteProtectedFolder&) = delete;

 private:
  static constexpr uid_t kOrdinaryUser = 65534;

  static void giveAway(const QString& tree) {
    const auto give = [](const QString& path) {
      EXPECT_EQ(::lchown(QFile::encodeName(path).constData(), kOrdinaryUser, kOrdinaryUser), 0)
          << path.toStdString();
    };
    give(tree);
    QDirIterator it(tree, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) give(it.next());
  }

  QByteArray folder_;
  mode_t mode_ = 0755;
};

}  // namespace apptest
