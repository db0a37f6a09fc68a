// The object interface every object of a written PDF file implements, the
// write information pages receive, the library's exception and the growable
// byte buffer in which object texts are assembled.
#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

class xPDFObject;
class PDFDocumentPagesObject;
class PDFResourcesDictionary;

// The ordered object list of one write; an object's position is its number.
using PDFObjectList = std::vector<std::shared_ptr<xPDFObject>>;

// What a page receives when it registers its objects.
struct PDFDocumentInfoForPDFPage {
  bool Compress = false;
  bool EmbedFonts = false;
  std::shared_ptr<PDFDocumentPagesObject> PagesObject;
  std::shared_ptr<PDFResourcesDictionary> ResourcesObject;
};

// The library's own error; a write that meets it ends as failed.
class PDFDocumentException : public std::runtime_error {
 public:
  PDFDocumentException(const QString& message, int errorNumber)
      : std::runtime_error(message.toStdString()), Message(message), ErrorNumber(errorNumber) {}
  QString Message;
  int ErrorNumber = 0;
};

// Growable byte buffer; texts are appended as UTF-8. The bytes sit in a
// QByteArray that grows by doubling and is cut to the used length only when
// it is read, so appending a byte or a short text is a copy and a compare.
class StringBuffer {
 public:
  StringBuffer() = default;
  StringBuffer(const StringBuffer&) = delete;
  StringBuffer& operator=(const StringBuffer&) = delete;

  void Append(const char* data, qsizetype n) {
    if (n > mCapacity - mUsed) Grow(n);
    if (n) std::memcpy(mData + mUsed, data, size_t(n));
    mUsed += n;
  }
  void Append(char c) {
    if (mUsed == mCapacity) Grow(1);
    mData[mUsed++] = c;
  }
  void Append(QByteArrayView bytes) { Append(bytes.data(), bytes.size()); }
  void Append(const QByteArray& bytes) { Append(bytes.constData(), bytes.size()); }
  void Append(const char* text) { Append(text, qsizetype(std::strlen(text))); }
  void Append(const QString& text) { Append(text.toUtf8()); }
  void Append(const StringBuffer& other) { Append(other.mData, other.mUsed); }
  template <typename T>
  StringBuffer& operator+=(const T& bytes) {
    Append(bytes);
    return *this;
  }
  // Room for n more bytes; returns where they go (commit them with Commit).
  char* Open(qsizetype n) {
    if (n > mCapacity - mUsed) Grow(n);
    return mData + mUsed;
  }
  void Commit(qsizetype n) { mUsed += n; }
  // Drops everything from position n on.
  void Truncate(qsizetype n) { mUsed = std::min(mUsed, n); }
  void Reserve(qsizetype n) {
    if (n > mCapacity) Grow(n - mUsed);
  }
  qint64 ByteLength() const { return mUsed; }
  qsizetype Size() const { return mUsed; }
  // The bytes from position start on.
  QByteArrayView View(qsizetype start) const { return {mData + start, mUsed - start}; }
  const QByteArray& ToString() const {
    mBytes.resize(mUsed);
    mCapacity = mUsed;  // the next append reopens the room (no new memory)
    mData = mBytes.data();
    return mBytes;
  }

 private:
  void Grow(qsizetype n) const {
    mBytes.resize(std::max(mUsed + n, std::max<qsizetype>(2 * mCapacity, 256)));
    mCapacity = mBytes.size();
    mData = mBytes.data();
  }

  mutable QByteArray mBytes;
  mutable char* mData = nullptr;
  mutable qsizetype mCapacity = 0;
  qsizetype mUsed = 0;
};

// One object of the file. The writer registers every object (x_AddObjects),
// asks each for its text with the byte offset at which it will stand
// (x_GetPDFCode) and finally lets each drop its references to other objects
// (x_ClearReferences), which cuts the reference cycles of the model.
class xPDFObject : public std::enable_shared_from_this<xPDFObject> {
 public:
  virtual ~xPDFObject() = default;
  // Appends this object (and what it owns) to the list; info may be null.
  virtual void x_AddObjects(PDFObjectList& objects, const PDFDocumentInfoForPDFPage* info) = 0;
  virtual void x_ClearReferences() {}
  virtual qint64 x_GetByteOffset() const { return mByteOffset; }
  // The object number; -1 for the texts that are no numbered objects.
  virtual qint64 x_GetObjectIndex() const { return mObjectIndex; }
  // Records the offset and returns the object's bytes.
  virtual QByteArray x_GetPDFCode(qint64 byteOffset) = 0;

 protected:
  // Appends this object and takes its position in the list as its number.
  void AppendNumbered(PDFObjectList& objects) {
    objects.push_back(shared_from_this());
    mObjectIndex = static_cast<qint64>(objects.size()) - 1;
  }

  qint64 mByteOffset = 0;
  qint64 mObjectIndex = 0;
};
