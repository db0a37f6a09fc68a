// A file-system path object: existence and writability tests, child by
// name, parent, native path, folder creation and the invisible mark.
// It keeps only the native path; every test asks the file system again.
#pragma once

#include <QString>

#include <stdexcept>

class FolderItem {
 public:
  // Raised by the strict folder creation when the folder cannot be made.
  struct CreateError : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  FolderItem() = default;
  explicit FolderItem(const QString& nativePath);

  // True when no path is held ("none").
  bool isNull() const { return path_.isEmpty(); }
  QString nativePath() const { return path_; }
  QString name() const;

  bool exists() const;
  bool isFolder() const;
  // Writable: a folder we may create entries in, or a file we may write.
  bool isWriteable() const;

  FolderItem child(const QString& name) const;
  FolderItem parent() const;

  // True when this item is `outer` or lies somewhere below it, as the file
  // system sees it: the deepest existing part of this path, or a folder
  // that holds it, is the very folder `outer` names (the same device and
  // inode), so a symbolic link, "..", a trailing separator or a name that
  // differs only in letter case on a file system that ignores it does not
  // slip past, and "/a/b2" does not lie in "/a/b". While `outer` does not
  // exist, this path lies in it when it goes through the same existing
  // folder and then the same names, their letter case not counted. False
  // when either is none.
  bool liesWithin(const FolderItem& outer) const;

  // Strict creation: raises CreateError when the folder does not exist
  // afterwards. Creates missing parents too.
  void createAsFolder() const;
  // Lenient creation: failures go unnoticed.
  void createAsFolderLenient() const noexcept;

  // Hides the item in file managers: on Linux its name is added to the
  // parent folder's ".hidden" list (the name itself stays as it is).
  void setInvisible() const noexcept;
  bool isInvisible() const;

  bool operator==(const FolderItem& other) const { return path_ == other.path_; }

 private:
  QString path_;
};
