// File-system path object.
#include "global/FolderItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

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

QString FolderItem::resolvedPath() const {
  if (isNull()) return QString();
  // Up to the deepest existing folder, which the system resolves; the rest
  // follows as written.
  QString head = QFileInfo(path_).absoluteFilePath();
  QStringList rest;
  for (;;) {
    const QString real = QFileInfo(head).canonicalFilePath();
    if (!real.isEmpty()) {
      rest.prepend(real);
      return QDir::cleanPath(rest.join(QLatin1Char('/')));
    }
    const QFileInfo info(head);
    const QString up = info.absolutePath();
    if (up == head) return QDir::cleanPath(QFileInfo(path_).absoluteFilePath());
    rest.prepend(info.fileName());
    head = up;
  }
}

bool FolderItem::liesWithin(const FolderItem& outer) const {
  if (isNull() || outer.isNull()) return false;
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
  constexpr Qt::CaseSensitivity kCase = Qt::CaseInsensitive;
#else
  constexpr Qt::CaseSensitivity kCase = Qt::CaseSensitive;
#endif
  const QString inner = resolvedPath();
  QString base = outer.resolvedPath();
  if (inner.compare(base, kCase) == 0) return true;
  if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');  // the root ends with one already
  return inner.startsWith(base, kCase);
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
