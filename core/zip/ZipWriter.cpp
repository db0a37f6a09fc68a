// ZIP writer: the entry tree, its path walk, appends, deletions, per-entry
// settings and the flattening that Commit writes from.
#include "zip/ZipWriter.h"
#include "global/VexaTime.h"

#include <QFileInfo>

namespace PKZip {

namespace {

// The largest size a 32-bit length field can hold (2^32 - 1). Sizes are compared with it as qint64
// before they are narrowed to std::uint32_t.
constexpr qint64 kMaxFileLength = 4294967295LL;

// Names that would lead out of the archive's folder are refused outright;
// a leading "/" only names the archive root and is dropped by the walk.
bool isRefusedName(const QString& name) {
  if (name.contains(QLatin1Char('\\')) || name.contains(QChar(0))) return true;
  const QStringList parts = name.split(QLatin1Char('/'));
  for (const QString& p : parts) {
    // Only a whole component of two dots is refused: "a/../b" fails, "a..b" passes.
    if (p == QStringLiteral("..")) return true;
  }
  return false;
}

}  // namespace

ZipWriter::ZipWriter() : mEntries(std::make_unique<Node>()) {
  // This name never reaches an entry path, because GetTreeParentPath stops at the node without a
  // parent.
  mEntries->name = QStringLiteral("$ROOT");
  mEntries->isDirectory = true;
}

ZipWriter::~ZipWriter() = default;

// Every component but the last is walked as a folder, and empty ones are skipped, so "a//b" equals
// "a/b". A trailing "/" leaves the last component empty: "a/b/" splits into "a", "b" and "", and
// the walk returns folder b, while "a/b" creates b as a file. A path with no named component
// returns start itself, so callers compare the result with the root.
ZipWriter::Node* ZipWriter::TraverseTree(Node* start, const QString& path, bool create) {
  const QStringList parts = path.split(QLatin1Char('/'));
  Node* current = start;
  auto makeChild = [](Node* parent, const QString& name, bool folder) {
    auto node = std::make_unique<Node>();
    node->name = name;
    node->isDirectory = folder;
    node->parent = parent;
    node->modified = VexaTime::getDate();
    Node* raw = node.get();
    // The map key must equal node->name, since DeleteEntry erases by that name.
    parent->children[name] = std::move(node);
    return raw;
  };
  for (int i = 0; i + 1 < parts.size(); ++i) {
    const QString part = NormalizeFilename(parts[i]);
    if (part.isEmpty()) continue;
    auto it = current->children.find(part);
    if (it != current->children.end()) {
      if (create && !it->second->isDirectory) {
        // A file turned into a folder keeps no data of its own.
        it->second->isDirectory = true;
        it->second->source = DataSource();
        it->second->length = 0;
      }
      current = it->second.get();
    } else if (!create) {
      return nullptr;
    } else {
      current = makeChild(current, part, true);
    }
  }
  const QString last = NormalizeFilename(parts.last());
  if (last.isEmpty()) return current;
  auto it = current->children.find(last);
  // An existing node is returned as it is, so "a" also finds a folder a, even without the trailing
  // slash.
  if (it != current->children.end()) return it->second.get();
  if (!create) return nullptr;
  return makeChild(current, last, false);
}

QString ZipWriter::GetTreeParentPath(const Node* node) {
  QStringList parts;
  // The empty last part makes the join end in "/": folder b inside a gives "a", "b", "" and so
  // "a/b/".
  if (node && node->isDirectory) parts << QString();
  while (node && node->parent != nullptr) {
    parts.prepend(node->name);
    node = node->parent;
  }
  if (parts.size() == 1 && parts.first().isEmpty()) return QString();
  return parts.join(QLatin1Char('/'));
}

void ZipWriter::CollapseTree(const Node* node, std::vector<FlatEntry>& entries) {
  for (const auto& [key, child] : node->children) {
    // Recursing first puts a folder's contents ahead of the folder: "a/x" comes before "a/".
    // Folders count as entries too, which matters for the count Commit compares after reading the
    // archive back.
    if (child->isDirectory) CollapseTree(child.get(), entries);
    FlatEntry e;
    e.path = GetTreeParentPath(child.get());
    e.length = child->hasLength ? child->length : 0;
    e.modified = child->modified;
    e.source = child->source;
    e.isDirectory = child->isDirectory;
    e.extra = child->extra;
    e.comment = child->comment;
    // Folders that the walk created on the way to an entry have no settings of their own and get
    // these defaults.
    e.level = static_cast<std::uint32_t>(child->hasLevel ? child->level : 6);
    e.method = static_cast<std::uint32_t>(child->hasMethod ? child->method : 8);
    entries.push_back(std::move(e));
  }
}

void ZipWriter::Append(const QString& name, const DataSource& source, std::uint32_t length,
                       const QDateTime& date) {
  // Both name checks come before the walk, which would otherwise leave new nodes behind for a
  // refused name. The size counts UTF-16 units; WriteEntryHeader checks the UTF-8 length again.
  if (name.size() > 65535) throw ZipException(kNameTooLong);
  if (isRefusedName(name)) throw ZipException(kIllegalName);
  Node* node = TraverseTree(mEntries.get(), name, true);
  if (node == nullptr || node == mEntries.get()) throw ZipException(kIllegalName);
  // Appending a name that exists replaces its source, length, date and compression settings, but
  // keeps its comment, extra data and children.
  node->source = source;
  node->hasLength = true;
  node->length = node->isDirectory ? 0 : length;
  node->modified = date.isValid() ? date : VexaTime::getDate();
  node->hasLevel = node->hasMethod = true;
  // Folders and very short data are stored: length 8 gets method 0, length 9 gets the writer's
  // current settings.
  if (node->isDirectory || length <= 8) {
    node->level = 0;
    node->method = 0;
  } else {
    node->level = CompressionLevel;
    node->method = CompressionMethod;
  }
}

QString ZipWriter::AppendEntry(const FolderItem& file, const FolderItem& root) {
  if (file.isNull()) throw NilObjectException();
  const QFileInfo fi(file.nativePath());
  if (!fi.isDir() && fi.size() > kMaxFileLength) throw ZipException(kTooLarge);
  QString name = GetRelativePath(root, file);
  // The trailing slash makes TraverseTree create a folder node rather than a file.
  if (fi.isDir()) name += QLatin1Char('/');
  DataSource src;
  src.file = file;
  Append(name, src, fi.isDir() ? 0 : static_cast<std::uint32_t>(fi.size()), fi.lastModified());
  return name;
}

void ZipWriter::AppendEntry(const QString& name, const QByteArray& data, const QDateTime& date) {
  if (name.size() > 65535) throw ZipException(kNameTooLong);
  // Checked before the cast below, where 4294967296 would wrap to 0.
  if (data.size() > kMaxFileLength) throw ZipException(kTooLarge);
  AppendEntry(name, std::make_shared<BinaryStream>(data), static_cast<std::uint32_t>(data.size()), date);
  // Finds the node the call above has just filled.
  Node* node = TraverseTree(mEntries.get(), name, true);
  if (node == nullptr) throw ZipException(kIllegalName);
  // QByteArray shares its data implicitly, so this holds a reference to the buffer for as long as
  // the node keeps it.
  node->keepAlive = data;
}

void ZipWriter::AppendEntry(const QString& name, std::shared_ptr<Readable> data, std::uint32_t length,
                            const QDateTime& date) {
  DataSource src;
  // The stream is not read until Commit, which afterwards sets a BinaryStream back to position 0.
  src.stream = std::move(data);
  Append(name, src, length, date);
}

void ZipWriter::AppendDirectory(const FolderItem& item, const FolderItem& root) {
  if (item.isNull()) throw NilObjectException();
  if (!item.isFolder()) {
    AppendEntry(item, root);
    return;
  }
  // Without a root, names are relative to the folder itself, so its own name does not appear in
  // them.
  const FolderItem base = root.isNull() ? item : root;
  QList<FolderItem> children;
  GetChildren(item, children);
  for (const FolderItem& child : children) AppendEntry(child, base);
}

void ZipWriter::DeleteEntry(const QString& path) {
  // The empty path names no entry; only "/" names them all.
  if (path.isEmpty()) return;
  Node* node = TraverseTree(mEntries.get(), path, false);
  if (node == nullptr) return;
  // "/" leads back to the root, which must survive, so only its children go.
  if (node == mEntries.get()) {
    node->children.clear();
    return;
  }
  // The parent owns the node, so erasing it destroys the whole subtree and invalidates pointers
  // into it. A parent left empty stays as a folder entry.
  if (node->parent) node->parent->children.erase(node->name);
}

// Like the other setters, this looks the path up without creating it, and silently ignores an
// unknown path or the root.
void ZipWriter::SetEntryComment(const QString& path, const QString& comment) {
  Node* node = TraverseTree(mEntries.get(), path, false);
  if (node == nullptr || node == mEntries.get()) return;
  node->comment = comment.toUtf8();
}

void ZipWriter::SetEntryCompressionLevel(const QString& path, std::int64_t level) {
  Node* node = TraverseTree(mEntries.get(), path, false);
  if (node == nullptr || node == mEntries.get()) return;
  // A level outside 0..9 clears the flag, and CollapseTree then uses 6; this includes -1, which
  // Append by contrast passes on from CompressionLevel. Level 0 makes WriteEntryHeader store the
  // data whatever the method.
  node->hasLevel = level >= 0 && level <= 9;
  node->level = node->hasLevel ? level : 6;
}

void ZipWriter::SetEntryCompressionMethod(const QString& path, std::int64_t method) {
  Node* node = TraverseTree(mEntries.get(), path, false);
  if (node == nullptr || node == mEntries.get()) return;
  if (method != 0 && method != 8) throw ZipException(kUnsupportedMethod);
  node->hasMethod = true;
  node->method = method;
}

void ZipWriter::SetEntryExtraData(const QString& path, const QByteArray& extra) {
  Node* node = TraverseTree(mEntries.get(), path, false);
  if (node == nullptr || node == mEntries.get()) return;
  // Written to both the entry header and the central directory; more than 65535 bytes makes Commit
  // throw.
  node->extra = extra;
}

void ZipWriter::SetEntryModificationDate(const QString& path, const QDateTime& date) {
  Node* node = TraverseTree(mEntries.get(), path, false);
  if (node == nullptr || node == mEntries.get()) return;
  // An invalid date becomes the current time. The 1980..2107 range is checked only at Commit, by
  // ConvertDate.
  node->modified = date.isValid() ? date : VexaTime::getDate();
}

}  // namespace PKZip
