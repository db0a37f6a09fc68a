// A USB stick for tests: an exFAT file system in an image file on a loop
// device, mounted through FUSE (exfat-fuse) at one folder, unmounted and
// mounted again there as a stick is plugged out and in. exFAT numbers its
// files anew at each mount. Needs root, /dev/fuse, losetup, mkfs.exfat
// (exfatprogs) and mount.exfat-fuse (exfat-fuse); without them, or where
// mounting is not allowed, `why()` says what is missing.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace testsupport {

class ExfatStick {
 public:
  // The image `image` (made here, 32 MiB) for the folder `folder` (made
  // here when missing), its files owned by `owner` once mounted.
  ExfatStick(const QString& image, const QString& folder, uid_t owner)
      : image_(image), folder_(folder), owner_(owner) {
    if (::geteuid() != 0) {
      why_ = QStringLiteral("mounting needs root");
      return;
    }
    if (!QFileInfo::exists(QStringLiteral("/dev/fuse"))) {
      why_ = QStringLiteral("/dev/fuse is not there");
      return;
    }
    for (const char* tool : {"losetup", "mkfs.exfat", "mount.exfat-fuse", "umount"}) {
      const QString found = tool_(QString::fromLatin1(tool));
      if (found.isEmpty()) {
        why_ = QStringLiteral("%1 is not installed (exfatprogs, exfat-fuse)").arg(QString::fromLatin1(tool));
        return;
      }
    }
    QFile file(image_);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(32 << 20)) {
      why_ = QStringLiteral("the image cannot be made");
      return;
    }
    file.close();
    QDir().mkpath(folder_);
    QString out;
    if (!run(QStringLiteral("mkfs.exfat"), {image_}, &out)) {
      why_ = QStringLiteral("mkfs.exfat failed: ") + out;
      return;
    }
    if (!run(QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), image_}, &out)) {
      why_ = QStringLiteral("no loop device for the image: ") + out;
      return;
    }
    loop_ = out.trimmed();
  }
  ~ExfatStick() {
    if (mounted_) unmount();
    if (!loop_.isEmpty()) run(QStringLiteral("losetup"), {QStringLiteral("-d"), loop_});
  }
  ExfatStick(const ExfatStick&) = delete;
  ExfatStick& operator=(const ExfatStick&) = delete;

  // Empty when the stick can be mounted; otherwise why not.
  const QString& why() const { return why_; }

  // Mounts the stick at its folder; false (and `why()` set) when that fails.
  bool mount() {
    if (loop_.isEmpty()) return false;
    const QString owner = QString::number(owner_);
    QString out;
    if (!run(QStringLiteral("mount.exfat-fuse"),
             {QStringLiteral("-o"), QStringLiteral("uid=%1,gid=%1").arg(owner), loop_, folder_}, &out) ||
        !isMountPoint()) {
      why_ = QStringLiteral("the exFAT image cannot be mounted: ") + out;
      return false;
    }
    mounted_ = true;
    return true;
  }
  // Unmounts it, the folder staying behind; false when that fails.
  bool unmount() {
    if (!run(QStringLiteral("umount"), {folder_})) return false;
    mounted_ = false;
    return !isMountPoint();
  }

 private:
  static QString tool_(const QString& name) {
    const QString found = QStandardPaths::findExecutable(name);
    return found.isEmpty()
               ? QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
               : found;
  }
  bool run(const QString& tool, const QStringList& args, QString* out = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(tool_(tool), args);
    const bool ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (out) *out = QString::fromUtf8(p.readAll());
    return ok;
  }
  // The folder lies on another device than the folder it is in.
  bool isMountPoint() const {
    struct stat here {
    }, above{};
    return ::stat(QFile::encodeName(folder_).constData(), &here) == 0 &&
           ::stat(QFile::encodeName(folder_ + QStringLiteral("/..")).constData(), &above) == 0 &&
           here.st_dev != above.st_dev;
  }

  QString image_, folder_, loop_, why_;
  uid_t owner_;
  bool mounted_ = false;
};

}  // namespace testsupport
