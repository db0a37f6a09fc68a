// File-system path object.
#include "global/FolderItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

FolderItem::FolderItem(const QString& nativePath)
    : path_(nativePath.isEmpty() ? QString() : QDir::cleanPath(nativePath)) {}

QString FolderItem::name() const { return QFileInfo(path_).fileName(); }

bool FolderItem::exists() const { return !isNull() && QFileInfo::exists(path_); }

bool FolderItem::isFolder() const { return !isNull() && QFileInfo(path_).isDir(); }

bool FolderItem::isWriteable() const {
  if (isNull()) return false;
  const QByteArray p = QFile::encodeName(path_);
  // access() honours the effective user, root and read-only mounts alike.
  return ::access(p.constData(), W_OK) == 0;
}

FolderItem FolderItem::child(const QString& childName) const {
  if (isNull()) return FolderItem();
  return FolderItem(path_ + QLatin1Char('/') + childName);
}

FolderItem FolderItem::parent() const {
  if (isNull()) return FolderItem();
  const QString p = QFileInfo(path_).absolutePath();
  if (p == path_) return FolderItem();
  return FolderItem(p);
}

namespace {

// The file-system object a path names, its links followed: device and
// inode, which tell two paths to the same folder apart from two folders
// whatever the names (letter case, links, a second mount of the folder).
struct Node {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const Node&) const = default;
};

std::optional<Node> nodeOf(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
  return Node{st.st_dev, st.st_ino};
}

// An absolute path as its deepest part that exists and the names below it
// that do not (yet).
struct Split {
  QString existing;
  QStringList missing;
};

Split split(const QString& path) {
  Split s{QDir::cleanPath(QFileInfo(path).absoluteFilePath()), {}};
  while (!nodeOf(s.existing)) {
    const QFileInfo info(s.existing);
    const QString up = info.absolutePath();
    if (up == s.existing) break;
    s.missing.prepend(info.fileName());
    s.existing = up;
  }
  return s;
}

}  // namespace

bool FolderItem::liesWithin(const FolderItem& outer) const {
  if (isNull() || outer.isNull()) return false;
  const Split inner = split(path_);
  const Split base = split(outer.path_);
  const std::optional<Node> innerNode = nodeOf(inner.existing);
  const std::optional<Node> baseNode = nodeOf(base.existing);
  if (!innerNode || !baseNode) return false;
  if (!base.missing.isEmpty()) {
    // `outer` is not there yet: only a path through the same existing
    // folder and then the same names can lie in it. Whether the file system
    // tells their letter case apart shows only once they exist, so it is
    // not counted.
    if (*innerNode != *baseNode || inner.missing.size() < base.missing.size()) return false;
    for (qsizetype i = 0; i < base.missing.size(); ++i)
      if (inner.missing[i].compare(base.missing[i], Qt::CaseInsensitive) != 0) return false;
    return true;
  }
  // The existing part and each folder that holds it, on its path without
  // links, so that every step up is the file system's own parent.
  QString at = QFileInfo(inner.existing).canonicalFilePath();
  while (!at.isEmpty()) {
    if (nodeOf(at) == baseNode) return true;
    const QString up = QFileInfo(at).absolutePath();
    if (up == at) break;
    at = up;
  }
  return false;
}

void FolderItem::createAsFolder() const {
  if (isNull()) throw CreateError("Kein Pfad für den Ordner angegeben.");
  QDir().mkpath(path_);
  if (!isFolder()) {
    throw CreateError(("Der Ordner konnte nicht erstellt werden: " + path_).toStdString());
  }
}

void FolderItem::createAsFolderLenient() const noexcept {
  if (!isNull()) QDir().mkpath(path_);
}

void FolderItem::setInvisible() const noexcept {
  if (isNull() || isInvisible()) return;
  QFile hidden(parent().child(QStringLiteral(".hidden")).nativePath());
  if (hidden.open(QIODevice::Append | QIODevice::Text)) {
    QTextStream out(&hidden);
    out << name() << '\n';
  }
}

bool FolderItem::isInvisible() const {
  if (isNull()) return false;
  if (name().startsWith(QLatin1Char('.'))) return true;
  QFile hidden(parent().child(QStringLiteral(".hidden")).nativePath());
  if (!hidden.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  const QStringList names = QString::fromUtf8(hidden.readAll()).split(QLatin1Char('\n'));
  return names.contains(name());
}
