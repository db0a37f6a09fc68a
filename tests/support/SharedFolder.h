// A class folder that everyone may write (mode 1777, "Austausch"), in which
// another user placed a link "Abgabe.lsi" to a file in a folder of his own
// ("fremd", mode 0777): the scene of a write through another user's link.
// The learner is an ordinary user (kLearner); the other user kOther. It
// needs root, to make the two users' files; the test then acts as the
// learner (ActingAs, or a program started as that user).
//
// Besides: the umask of a test (UmaskScope) and the mode, owner and group
// of what landed (Landed).
#pragma once

#include "RawNames.h"

#include <QByteArray>
#include <QDir>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

inline constexpr uid_t kLearner = 65534;
inline constexpr uid_t kOther = 65533;

// The umask of the process while the object lives.
class UmaskScope {
 public:
  explicit UmaskScope(mode_t mask) : old_(::umask(mask)) {}
  ~UmaskScope() { ::umask(old_); }
  UmaskScope(const UmaskScope&) = delete;
  UmaskScope& operator=(const UmaskScope&) = delete;

 private:
  mode_t old_;
};

// This thread works with the file-system identity of `uid` while the
// object lives (root only): the system checks its rights as that user's.
class ActingAs {
 public:
  explicit ActingAs(uid_t uid) {
    ::setfsuid(uid);
    // The call answers with the identity before it: a second one shows
    // whether the first took effect.
    EXPECT_EQ(::setfsuid(uid), int(uid)) << "setfsuid refused";
  }
  ~ActingAs() { ::setfsuid(0); }
  ActingAs(const ActingAs&) = delete;
  ActingAs& operator=(const ActingAs&) = delete;
};

// What lies at a path: type, mode bits, owner, group, and the bytes of a
// file or the text of a link.
struct Landed {
  bool there = false;
  mode_t mode = 0;  // type and permission bits
  uid_t owner = 0;
  gid_t group = 0;
  QByteArray content;
  bool operator==(const Landed&) const = default;
};

inline Landed landed(const QString& path) {
  Landed l;
  struct stat st {};
  if (::lstat(FileNames::encode(path).constData(), &st) != 0) return l;
  l.there = true;
  l.mode = st.st_mode;
  l.owner = st.st_uid;
  l.group = st.st_gid;
  if (S_ISLNK(st.st_mode)) {
    QByteArray text(4096, '\0');
    const ssize_t n = ::readlink(FileNames::encode(path).constData(), text.data(), text.size());
    l.content = n > 0 ? text.left(n) : QByteArray();
  } else if (S_ISREG(st.st_mode)) {
    l.content = readRaw(path);
  }
  return l;
}

// Every item below `folder` (hidden ones too) as it lies there.
inline QMap<QString, Landed> snapshot(const QString& folder) {
  QMap<QString, Landed> out;
  for (const QString& name : FileNames::list(folder)) {
    const QString path = folder + QLatin1Char('/') + name;
    out.insert(name, landed(path));
    if (S_ISDIR(out[name].mode))
      for (const auto& [below, item] : snapshot(path).asKeyValueRange()) out.insert(name + '/' + below, item);
  }
  return out;
}

class SharedFolder {
 public:
  // False (and `why` set) when the scene cannot be made here.
  bool make(std::string& why) {
    if (::geteuid() != 0) {
      why = "two users' files need root";
      return false;
    }
    if (!root_.isValid()) {
      why = "no temporary folder";
      return false;
    }
    // The learner reaches every folder of the scene.
    if (::chmod(QFile::encodeName(root_.path()).constData(), 0755) != 0) return fail(why, "chmod");
    if (!QDir().mkpath(own()) || ::lchown(QFile::encodeName(own()).constData(), kLearner, kLearner) != 0)
      return fail(why, "own folder");
    if (!QDir().mkpath(shared()) || ::chmod(QFile::encodeName(shared()).constData(), 01777) != 0)
      return fail(why, "shared folder");
    if (!QDir().mkpath(others()) || ::chmod(QFile::encodeName(others()).constData(), 0777) != 0 ||
        ::lchown(QFile::encodeName(others()).constData(), kOther, kOther) != 0)
      return fail(why, "other user's folder");
    if (!writeRaw(othersFile(), "die Datei des anderen") ||
        ::chmod(QFile::encodeName(othersFile()).constData(), 0666) != 0 ||
        ::lchown(QFile::encodeName(othersFile()).constData(), kOther, kOther) != 0)
      return fail(why, "other user's file");
    if (!placeLink(QStringLiteral("Abgabe.lsi"), othersFile(), kOther)) return fail(why, "link");
    return true;
  }

  // A link `name` in the shared folder to `to`, owned by `owner`.
  bool placeLink(const QString& name, const QString& to, uid_t owner) {
    const QByteArray at = QFile::encodeName(shared() + QLatin1Char('/') + name);
    return ::symlink(QFile::encodeName(to).constData(), at.constData()) == 0 &&
           ::lchown(at.constData(), owner, owner) == 0;
  }

  QString path() const { return root_.path(); }
  // The learner's own folder.
  QString own() const { return root_.filePath(QStringLiteral("eigen")); }
  // The class folder, mode 1777.
  QString shared() const { return root_.filePath(QStringLiteral("Austausch")); }
  // The other user's folder and his file the link names.
  QString others() const { return root_.filePath(QStringLiteral("fremd")); }
  QString othersFile() const { return root_.filePath(QStringLiteral("fremd/Ziel.lsi")); }
  // The other user's link in the class folder.
  QString link() const { return shared() + QStringLiteral("/Abgabe.lsi"); }
  // What the other user's folder and the class folder hold.
  QMap<QString, Landed> state() const {
    QMap<QString, Landed> all;
    for (const QString& folder : {others(), shared()})
      for (const auto& [name, item] : snapshot(folder).asKeyValueRange()) all.insert(folder + '/' + name, item);
    return all;
  }

 private:
  static bool fail(std::string& why, const char* what) {
    why = std::string("cannot make the scene: ") + what;
    return false;
  }

  QTemporaryDir root_;
};

}  // namespace testsupport
