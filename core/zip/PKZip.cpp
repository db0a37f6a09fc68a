// Shared ZIP operations: compressors, names, paths, signature search, errors.
#include "zip/PKZip.h"

#include "system/FileNames.h"
#include "zip/Exceptions.h"
#include "zip/ZStream.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>

namespace PKZip {

// Supplies the pieces that reading and writing ZIP archives share, as free functions without
// common state. GetCompressor and GetDecompressor either pass a stream through or wrap it in a
// deflate or inflate stream. For names, CreateRelativePath has IsSafeEntryName judge the whole
// path before it creates a folder, and uses NormalizeFilename on each part; GetRelativePath goes
// the other way, from an item back to a path. GetChildren walks a folder tree, SeekSignature
// searches a stream for a record mark, and failures with a ZIP code take their text from
// FormatError.
QString FormatError(int code) {
  switch (code) {
    case kNotZipped:
      return QStringLiteral("The archive is not zipped.");
    case kCorruptEntry:
      return QStringLiteral("The archive entry is corrupt.");
    case kNoMoreEntries:
      return QStringLiteral("The archive contains no further entries.");
    case kUnsupportedMethod:
      return QStringLiteral(
          "The archive entry uses an unsupported compression algorithm.");
    case kVerificationFailed:
      return QStringLiteral("The archive entry failed verification.");
    case kIllegalName:
      return QStringLiteral("The archive entry has an illegal file name.");
    case kTooLarge:
      return QStringLiteral("The file is too large for the zip archive format.");
    case kUnboundedBlock:
      return QStringLiteral("This operation cannot be perfomed on an unbounded memory block.");
    case kBeyondLimits:
      return QStringLiteral(
          "Das Archiv verwendet das ZIP64-Format. Solche Archive kann das Programm nicht lesen.");
    case kNameTooLong:
      return QStringLiteral("The file or path name is too long for the zip archive format.");
    default:
      return QStringLiteral("Unknown error.");
  }
}

std::shared_ptr<Writable> GetCompressor(std::uint32_t method, std::shared_ptr<Writable> output,
                                        std::uint32_t level) {
  // A stored entry needs no wrapper, so the caller gets the very stream it passed in and writes go
  // directly to it.
  if (method == 0) return output;
  if (method == 8) {
    // -15 selects raw deflate without zlib's own header and checksum, since a ZIP entry keeps its
    // CRC in its own records. The cast turns a level of 0xFFFFFFFF into -1, zlib's default.
    return zlib::ZStream::Create(std::move(output), static_cast<std::int32_t>(level), 0, -15, 8);
  }
  // Null means an unsupported method and raises nothing here, so the caller has to test for it.
  return nullptr;
}

std::shared_ptr<Readable> GetDecompressor(std::uint32_t method, std::shared_ptr<Readable> input) {
  if (method == 0) return input;
  if (method == 8) {
    auto z = zlib::ZStream::Open(std::move(input), -15);
    // Set before the stream is handed out, so it already holds for the first read.
    z->SetBufferedReading(false);
    return z;
  }
  return nullptr;
}

QString NormalizeFilename(const QString& name) {
  QString out = name;
  for (QChar& c : out) {
    // Each hit is replaced one for one, so "a:b" becomes "a_b" and the length stays the same. A
    // "/" is left alone, which lets whole entry paths pass through.
    if (c == QLatin1Char(':') || c == QChar(0)) c = QLatin1Char('_');
  }
  return out;
}

bool WritesBackUnchanged(const QString& name) {
  // "a:b" fails here because it would be written as "a_b".
  return FileNames::isText(name) && NormalizeFilename(name) == name;
}

QString NotWritableBackText(const QString& shown) {
  return QStringLiteral("Der Name \u201E") + shown +
         QStringLiteral("\u201C l\u00E4sst sich nicht unver\u00E4ndert ins Archiv schreiben. Bitte benennen Sie "
                        "das Element dieses Namens um oder verschieben Sie es aus dem Ordner heraus.");
}

bool IsSafeEntryName(const QString& name) {
  if (name.isEmpty()) return false;
  // A backslash separates folders on Windows, so it is refused rather than taken as part of a
  // name.
  if (name.contains(QLatin1Char('\\')) || name.contains(QChar(0))) return false;
  if (name.startsWith(QLatin1Char('/'))) return false;
  // Refuses drive forms such as "C:x" as well as "C:/x", while "1:x" passes because a digit is no
  // drive letter.
  if (name.size() >= 2 && name[1] == QLatin1Char(':') && name[0].isLetter()) return false;
  const QStringList parts = name.split(QLatin1Char('/'));
  for (const QString& p : parts) {
    // Only whole components count: "a/../b" is refused, "a/..b" is not. Empty parts pass, so
    // "a//b" and a folder entry such as "a/" are accepted.
    if (p == QStringLiteral("..") || p == QStringLiteral(".")) return false;
  }
  return true;
}

FolderItem CreateRelativePath(const FolderItem& root, const QString& path) {
  if (root.isNull() || !root.isFolder()) return FolderItem();
  // The whole path is judged before the loop starts, so a bad part near the end leaves no folders
  // behind.
  if (!IsSafeEntryName(path)) throw ZipException(kIllegalName);
  const QStringList parts = path.split(QLatin1Char('/'));
  FolderItem current = root;
  // Stops before the last part, which is returned but not created. "a/b/c.txt" creates a and a/b;
  // "a/b/" splits into "a", "b" and an empty last part, so both folders are created and a/b is
  // returned.
  for (int i = 0; i + 1 < parts.size(); ++i) {
    const QString part = NormalizeFilename(parts[i]);
    if (part.isEmpty() || part == QStringLiteral(".")) continue;
    current = current.child(part);
    if (current.exists() && !current.isFolder()) {
      throw IOException(QLatin1Char('\'') + part + QStringLiteral("' is not a directory!"));
    }
    if (!current.exists()) {
      if (QFileInfo(current.nativePath()).isSymLink()) {
        // A dangling link must not let a later write escape the folder.
        throw IOException(QLatin1Char('\'') + part + QStringLiteral("' is not a directory!"));
      }
      current.createAsFolder();
    }
    // A link to an existing folder passes the tests above, so it is refused here; following it
    // would lead the rest of the path out of root.
    if (QFileInfo(current.nativePath()).isSymLink()) {
      throw IOException(QLatin1Char('\'') + part + QStringLiteral("' is not a directory!"));
    }
  }
  const QString last = NormalizeFilename(parts.last());
  if (!last.isEmpty() && last != QStringLiteral(".")) current = current.child(last);
  return current;
}

QString AbsolutePath_(const FolderItem& item) { return item.nativePath(); }

QString GetRelativePath(const FolderItem& root, const FolderItem& item) {
  auto same = [](const FolderItem& a, const FolderItem& b) {
    return AbsolutePath_(a).compare(AbsolutePath_(b), Qt::CaseInsensitive) == 0;
  };
  if (root.isNull() || same(root, item)) return item.name();
  QStringList names;
  FolderItem current = item;
  // Climbs from item towards root and puts each name in front: for root /x and item /x/a/b the
  // list becomes "b", then "a", "b". Running out of parents means that root is not above item.
  while (!current.isNull() && !same(current, root)) {
    names.prepend(current.name());
    current = current.parent();
  }
  if (current.isNull()) return item.name();
  return names.join(QLatin1Char('/'));
}

// Appends without clearing list, so items found before an exception remain in it.
void GetChildren(const FolderItem& folder, QList<FolderItem>& list) {
  // Every item the system lists: one whose name is not UTF-8 cannot be
  // written as an entry that reads back under the same name, so it stops
  // the packing, named, rather than being left out without a word.
  for (const QString& name : FileNames::list(folder.nativePath())) {
    const QString path = folder.nativePath() + QLatin1Char('/') + name;
    if (!FileNames::isText(name)) throw IOException(NotWritableBackText(FileNames::shown(path)));
    FolderItem child(path);
    list.append(child);
    // Links to folders are listed but never followed.
    struct stat st {};
    // lstat looks at the link itself, so a link to a folder is not S_ISDIR and a link back to a
    // parent cannot cause endless recursion. If lstat fails, the item stays listed but is not
    // entered.
    if (::lstat(FileNames::encode(path).constData(), &st) == 0 && S_ISDIR(st.st_mode)) GetChildren(child, list);
  }
}

bool SeekSignature(BinaryStream& stream, std::uint32_t signature) {
  const qint64 start = stream.Position();
  // Shifting out the bytes gives the file's order on any processor and regardless of the stream's
  // LittleEndian: 0x04034B50 becomes 50 4B 03 04.
  const char sig[4] = {static_cast<char>(signature & 0xFF), static_cast<char>((signature >> 8) & 0xFF),
                       static_cast<char>((signature >> 16) & 0xFF),
                       static_cast<char>((signature >> 24) & 0xFF)};
  const QByteArrayView needle(sig, 4);
  // Reads grow from 256 bytes to 16 KiB, so that a hit close by costs
  // little more than the distance to it.
  QByteArray buf(16384, Qt::Uninitialized);
  qint64 step = 256;
  while (!stream.EndOfFile()) {
    // Kept because the read moves the position, while a hit at index i is counted from the start
    // of this read.
    const qint64 readStart = stream.Position();
    const qint64 n = stream.ReadInto(buf.data(), step);
    step = std::min<qint64>(step * 2, buf.size());
    if (n <= 0) break;
    // Only the n bytes just read are searched, as the rest of buf is uninitialised or left over
    // from an earlier read.
    const qsizetype i = QByteArrayView(buf.constData(), n).indexOf(needle);
    if (i >= 0) {
      stream.SetPosition(readStart + i);
      return true;
    }
    // Step back so that a signature cut by the end of this read is found next.
    if (stream.Length() - stream.Position() >= 4) stream.SetPosition(stream.Position() - 3);
  }
  stream.SetPosition(start);
  return false;
}

std::uint32_t CRC32(const QByteArray& data, std::uint32_t last, qint64 length) {
  return zlib::CRC32(data, last, length);
}

}  // namespace PKZip
