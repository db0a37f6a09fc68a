// Builds a ZIP archive in two phases: appends, deletions and per-entry
// settings only change an in-memory entry tree (no source is opened); Commit
// then writes every entry, the central directory and the end record.
#pragma once

#include "global/FolderItem.h"
#include "zip/PKZip.h"
#include "zip/Streams.h"
#include "zip/ZipRecords.h"

#include <QDateTime>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace PKZip {

// Where Commit takes an entry's data from: a file, a readable stream, or
// nothing (folders, empty entries).
struct DataSource {
  FolderItem file;
  std::shared_ptr<Readable> stream;
  bool isNone() const { return file.isNull() && !stream; }
};

// A file commit that stopped before it wrote anything, by a check of its
// own and not by a failure of the system (no error number): the target is a
// folder, exists where it may not, is write-protected, another commit to it
// is under way, or the caller's TargetCheck refused. The file is as it was.
class CommitRefused : public IOException {
 public:
  explicit CommitRefused(const QString& message) : IOException(message) {}
};

// The refusal's text for a target that is a folder, for a caller that
// checks before it packs anything.
QString FolderTargetRefusal(const QString& target);

class ZipWriter {
 public:
  // One node of the entry tree; the root has no parent and is no entry.
  struct Node {
    QString name;  // normalised component; "$ROOT" for the root
    bool isDirectory = false;
    Node* parent = nullptr;  // non-owning
    QDateTime modified;
    DataSource source;
    bool hasLength = false;
    std::uint32_t length = 0;
    bool hasLevel = false;
    std::int64_t level = 6;
    bool hasMethod = false;
    std::int64_t method = 8;
    QByteArray comment;  // UTF-8
    QByteArray extra;    // null: none
    QByteArray keepAlive;
    std::map<QString, std::unique_ptr<Node>> children;  // sorted by name
  };

  // One entry of the flattened tree, in archive order.
  struct FlatEntry {
    QString path;
    std::uint32_t length = 0;
    QDateTime modified;
    DataSource source;
    QByteArray comment;
    QByteArray extra;
    bool isDirectory = false;
    std::uint32_t level = 6;
    std::uint32_t method = 8;
  };

  ZipWriter();
  virtual ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  QString ArchiveComment;
  // Copied into each entry appended from then on; -1: library default.
  std::int64_t CompressionLevel = -1;
  // Copied into each entry appended from then on: 0 stored, 8 deflate.
  std::int64_t CompressionMethod = 8;

  // Records a file or folder under its path below root (null: its own
  // name); returns the entry name. ZipException -206 for a file over
  // 4 GiB - 1, -208 for a name too long, -205 for an illegal name;
  // NilObjectException for a null file.
  virtual QString AppendEntry(const FolderItem& file, const FolderItem& root);
  // Records an entry whose content is the buffer (shared, not copied).
  virtual void AppendEntry(const QString& name, const QByteArray& data, const QDateTime& date);
  // Records an entry whose content Commit reads from the stream; length is
  // the declared uncompressed length.
  virtual void AppendEntry(const QString& name, std::shared_ptr<Readable> data, std::uint32_t length,
                           const QDateTime& date);
  // Records everything below a folder (or one file).
  virtual void AppendDirectory(const FolderItem& item, const FolderItem& root);
  // Removes an entry, or a folder with everything below it ("/" : all; the
  // empty path: nothing).
  virtual void DeleteEntry(const QString& path);
  virtual void SetEntryComment(const QString& path, const QString& comment);
  virtual void SetEntryCompressionLevel(const QString& path, std::int64_t level);
  // ZipException -203 for a method other than 0 and 8.
  virtual void SetEntryCompressionMethod(const QString& path, std::int64_t method);
  virtual void SetEntryExtraData(const QString& path, const QByteArray& extra);
  virtual void SetEntryModificationDate(const QString& path, const QDateTime& date);

  // Writes the archive to the stream from its position. Every failure
  // raises (ZipException, IOException, OutOfBoundsException, zlibException);
  // the stream then holds an incomplete archive.
  virtual void Commit(std::shared_ptr<BinaryStream> stream);
  // Writes the archive to a temporary file beside the target, reads it back
  // with checksum validation, flushes it to the disk and only then renames
  // it over the target (and flushes the folder). On any failure it raises;
  // the target is untouched unless only that last flush failed. A null
  // target does nothing; a folder, a write-protected file, or an existing
  // target without overwrite raises CommitRefused before anything is
  // written. A target that is a symbolic link stays one: the file at
  // the end of its chain is written (LinkedFile), where the chain may be
  // followed; another user's link in a folder anyone may write raises
  // CommitRefused (FileCommit::follow). The new file gets its mode and
  // group as FileCommit::takeOver gives them. Temporary files an
  // interrupted commit left beside the target are removed first; one that
  // another commit to the same file is still writing (it holds a lock on
  // it) makes this commit raise CommitRefused before it writes anything.
  virtual void Commit(const FolderItem& file, bool overwrite);
  // Asked by the file commit once no other commit to that file can begin
  // or end before it, before anything is written: a text refuses the
  // commit with that text (CommitRefused).
  std::function<QString()> TargetCheck;
  // Removes the temporary files that commits to `target` left beside it
  // (an interrupted commit; one still being written stays); returns how
  // many were removed.
  static int RemoveStaleTemporaries(const FolderItem& target);
  // The file a commit to `path` writes: `path` itself, or for a symbolic
  // link the file at the end of its chain (a relative link read from the
  // folder the link lies in, as the system reads it), which need not exist
  // yet. Empty when the chain loops or runs longer than the system follows;
  // `path` itself when the chain passes a link a commit does not follow.
  static QString LinkedFile(const QString& path);

  // Path walk from start; with create, missing nodes are built.
  static Node* TraverseTree(Node* start, const QString& path, bool create);
  static QString GetTreeParentPath(const Node* node);
  static void CollapseTree(const Node* node, std::vector<FlatEntry>& entries);
  // (DOS date, DOS time); OutOfBoundsException for years outside 1980..2107.
  static std::pair<std::uint16_t, std::uint16_t> ConvertDate(const QDateTime& date);

  const Node* Root() const { return mEntries.get(); }

 protected:
  virtual void Append(const QString& name, const DataSource& source, std::uint32_t length,
                      const QDateTime& date);

 private:
  static void WriteEntryHeader(BinaryStream& stream, const QByteArray& name, std::uint32_t length,
                               Readable* source, const QDateTime& modified, ZipDirectoryHeader& record,
                               const QByteArray& extra, std::uint32_t level, std::uint32_t method,
                               std::shared_ptr<BinaryStream> streamRef);
  static void WriteDirectory(BinaryStream& stream, const std::vector<ZipDirectoryHeader>& records,
                             const std::vector<QByteArray>& names, const std::vector<FlatEntry>& entries,
                             const QString& archiveComment);
  static void WriteDirectoryHeader(BinaryStream& stream, ZipDirectoryHeader& record, const QByteArray& name,
                                   const QByteArray& comment, const QByteArray& extra);
  static void WriteDirectoryFooter(BinaryStream& stream, const ZipDirectoryFooter& footer);

  std::unique_ptr<Node> mEntries;
};

}  // namespace PKZip
