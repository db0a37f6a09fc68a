// The shared operations of the ZIP module: choosing the compressing or
// decompressing stream for an entry, entry names and paths, the signature
// search, the entry checksum, and the error codes -200 to -209.
#pragma once

#include "global/FolderItem.h"
#include "zip/Exceptions.h"
#include "zip/Streams.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

namespace PKZip {

enum ErrorCode : int {
  kNotZipped = -200,
  kCorruptEntry = -201,
  kNoMoreEntries = -202,
  kUnsupportedMethod = -203,
  kVerificationFailed = -204,
  kIllegalName = -205,
  kTooLarge = -206,
  kUnboundedBlock = -207,
  kNameTooLong = -208,
  kBeyondLimits = -209,  // an archive in the ZIP64 format
};

// The text of a ZIP error code, in the module's own English words
// ("Unknown error." for others).
QString FormatError(int code);

// A ZIP error code with its text.
class ZipException : public RuntimeException {
 public:
  explicit ZipException(int code) : RuntimeException(code, FormatError(code)) {}
};

// Method 0: output itself; method 8: a raw-deflate compressing stream over
// it (level as unsigned, 0xFFFFFFFF = library default); other: null.
std::shared_ptr<Writable> GetCompressor(std::uint32_t method, std::shared_ptr<Writable> output,
                                        std::uint32_t level);
// Method 0: input itself; method 8: an unbuffered raw-inflate stream over
// it; other: null.
std::shared_ptr<Readable> GetDecompressor(std::uint32_t method, std::shared_ptr<Readable> input);

// Replaces every ":" and NUL in name by "_".
QString NormalizeFilename(const QString& name);

// Whether the writer writes an entry of this name back under the same name:
// NormalizeFilename leaves it as it is, and it is text the writer's UTF-8
// holds (no byte kept by FileNames::decode). A name read from an archive
// that fails this comes back under another name at the next save.
bool WritesBackUnchanged(const QString& name);

// The refusal of a file or folder whose name an entry could not give back
// unchanged (it is not UTF-8), `shown` as FileNames::shown shows its name
// or path: the one German text of every packing that meets one.
QString NotWritableBackText(const QString& shown);

// Whether an entry name may become a path below a folder: not empty, no
// absolute root ("/", "C:"), no "." or ".." component, no backslash, no NUL.
bool IsSafeEntryName(const QString& name);

// The file or folder that an entry path names below root, with every
// folder on the way created. Null when root is not a folder. An unsafe
// name raises ZipException -205 and creates nothing; a path part that names
// an existing file raises IOException "'<name>' is not a directory!".
FolderItem CreateRelativePath(const FolderItem& root, const QString& path);
// The path of item below root joined by "/"; the item's own name when root
// is null, the item itself, or not above it.
QString GetRelativePath(const FolderItem& root, const FolderItem& item);
// Appends every file and folder below folder, depth first, each folder
// directly before its contents (in the order of the names' bytes). An item
// whose name is not UTF-8 raises IOException with NotWritableBackText (an
// archive entry could not give the name back unchanged).
void GetChildren(const FolderItem& folder, QList<FolderItem>& list);
// The native path of a file reference.
QString AbsolutePath_(const FolderItem& item);

// Searches forward from the position for the four little-endian bytes of
// signature; on a hit the stream stands on its first byte, else the
// position is restored and false returned.
bool SeekSignature(BinaryStream& stream, std::uint32_t signature);

// CRC-32 as the zlib module computes it.
std::uint32_t CRC32(const QByteArray& data, std::uint32_t last, qint64 length = -1);

}  // namespace PKZip
