// The object interface every object of a written PDF file implements, the
// write information pages receive, the library's exception and the growable
// byte buffer in which object texts are assembled.
#pragma once

#include <QByteArray>
#include <QString>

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

// Growable byte buffer; texts are appended as UTF-8.
class StringBuffer {
 public:
  StringBuffer() = default;
  void Append(const QByteArray& bytes) { mBytes.append(bytes); }
  void Append(const char* text) { mBytes.append(text); }
  void Append(const QString& text) { mBytes.append(text.toUtf8()); }
  void Append(const StringBuffer& other) { mBytes.append(other.mBytes); }
  void Reserve(qsizetype n) { mBytes.reserve(n); }
  qint64 ByteLength() const { return mBytes.size(); }
  const QByteArray& ToString() const { return mBytes; }

 private:
  QByteArray mBytes;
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
