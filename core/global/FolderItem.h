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

  // The absolute path with the symbolic links of its existing part resolved
  // ("." and ".." are gone already); a part that does not exist is kept as
  // written. Empty for none.
  QString resolvedPath() const;
  // True when this item is `outer` or lies somewhere below it, compared on
  // the resolved paths, so that a link or a trailing separator does not
  // slip past and "/a/b2" does not lie in "/a/b". The letter case counts
  // where the file system tells it apart. False when either is none.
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
