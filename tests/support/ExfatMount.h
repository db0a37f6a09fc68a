// A folder on an exFAT file system, as on a USB stick: an image file made
// by mkfs.exfat, set up as a loop device and mounted there by FUSE
// (exfat-fuse). Such a disk keeps the case of a name but folds it when it
// looks one up, so "Case.png" and "case.png" are one file. Mounting needs
// root, a free loop device and the tools (scripts/deps.sh installs them);
// where any of that is missing, `why()` says what, for a GTEST_SKIP.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <unistd.h>

namespace testsupport {

class ExfatMount {
 public:
  // Makes an image of `megabytes` at `image` and mounts it at `folder`
  // (made when missing), its files owned by `uid` and `gid`.
  ExfatMount(const QString& image, const QString& folder, uid_t uid = 0, gid_t gid = 0, int megabytes = 16)
      : folder_(folder) {
    if (::geteuid() != 0) {
      why_ = "mounting needs root";
      return;
    }
    const QString mkfs = tool("mkfs.exfat"), mount = tool("mount.exfat-fuse"), losetup = tool("losetup");
    if (mkfs.isEmpty() || mount.isEmpty() || losetup.isEmpty()) {
      why_ = "mkfs.exfat, mount.exfat-fuse or losetup is not installed (exfatprogs, exfat-fuse)";
      return;
    }
    if (!QFile::exists(QStringLiteral("/dev/fuse"))) {
      why_ = "/dev/fuse is not there";
      return;
    }
    QFile file(image);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !file.resize(qint64(megabytes) << 20)) {
      why_ = "the image cannot be made";
      return;
    }
    file.close();
    QDir().mkpath(folder);
    QString out;
    if (!run(mkfs, {image}, out)) {
      why_ = "mkfs.exfat failed: " + out.toStdString();
      return;
    }
    if (!run(losetup, {"--find", "--show", image}, out)) {
      why_ = "no loop device: " + out.toStdString();
      return;
    }
    device_ = out.trimmed();
    const QString owner = QStringLiteral("uid=%1,gid=%2").arg(uid).arg(gid);
    if (!run(mount, {"-o", owner, device_, folder}, out) || !mountedHere()) {
      why_ = "FUSE cannot mount here: " + out.toStdString();
      return;
    }
    mounted_ = true;
  }
  ~ExfatMount() {
    QString out;
    // A mount still in use goes once nothing holds it any more.
    if (mounted_ && !run(tool("umount"), {folder_}, out)) run(tool("umount"), {"-l", folder_}, out);
    if (!device_.isEmpty()) run(tool("losetup"), {"-d", device_}, out);
  }
  ExfatMount(const ExfatMount&) = delete;
  ExfatMount& operator=(const ExfatMount&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }

 private:
  static QString tool(const char* name) {
    const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!found.isEmpty()) return found;
    return QStandardPaths::findExecutable(QString::fromLatin1(name),
                                          {"/usr/sbin", "/sbin", "/usr/bin", "/bin"});
  }
  static bool run(const QString& program, const QStringList& args, QString& out) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    const bool ended = p.waitForFinished(60000);
    out = QString::fromLocal8Bit(p.readAll());
    return ended && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  }
  // True when the folder is a mount point of a FUSE file system.
  bool mountedHere() const {
    QFile mounts(QStringLiteral("/proc/self/mounts"));
    if (!mounts.open(QIODevice::ReadOnly)) return false;
    const QByteArray where = QFile::encodeName(QDir(folder_).canonicalPath());
    for (const QByteArray& line : mounts.readAll().split('\n')) {
      const QList<QByteArray> fields = line.split(' ');
      if (fields.size() > 2 && fields[1] == where && fields[2].startsWith("fuse")) return true;
    }
    return false;
  }

  QString folder_;
  QString device_;
  bool mounted_ = false;
  std::string why_;
};

}  // namespace testsupport
