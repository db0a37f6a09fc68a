// The PDF document (pages, descriptive strings, outline root) and the writer
// that turns it into the bytes of a PDF 1.5 file.
#pragma once

#include "PDFObject.h"
#include "PDFOutline.h"
#include "PDFPage.h"

#include <QString>

// Observer of a write.
class PDFWriteEventListener {
 public:
  virtual ~PDFWriteEventListener() = default;
  virtual void ErrorOccurred(const PDFDocumentException& error) = 0;
  // Called after each object with the fraction written; true cancels.
  virtual bool UpdateProgress(double fraction) = 0;
};

// Where the writer puts the bytes; Write answers false on a write error.
class PDFByteSink {
 public:
  virtual ~PDFByteSink() = default;
  virtual bool Write(const QByteArray& bytes) = 0;
};

class xPDFDocument;

class PDFDocumentWriter {
 public:
  // Writes beside the target and renames it over the target only when every
  // byte was written; a failed or cancelled write leaves no partial file and
  // an existing file untouched.
  bool WriteToFile(const QString& path, PDFWriteEventListener* listener);
  // On success `out` receives the file's bytes; on failure it keeps its value.
  bool WriteToString(QByteArray& out, PDFWriteEventListener* listener);
  // Builds and writes the object list; PDFDocumentException is caught (and
  // passed to the listener), the result is then false.
  bool WriteDocument(PDFByteSink* sink, PDFWriteEventListener* listener);
  // Fills the (empty) list with every object of the file in write order.
  void CreateObjectArray(PDFObjectList& objects);

  xPDFDocument* SourceDocument = nullptr;
  bool CombinePageResources = false;
  // Content streams with the Flate filter; off for SavePDF. Raw pictures are
  // packed either way.
  bool Compress = false;
  bool EmbedFonts = false;
  // After a write: the characters of its texts that no installed font has
  // a glyph for (they show the missing glyph and extract as written).
  QString MissingCharacters;
  // After a failed WriteToFile: why the file could not be written (German,
  // naming it), empty when the document itself failed.
  QString Failure;
};

class xPDFDocument {
 public:
  xPDFDocument();
  virtual ~xPDFDocument();
  xPDFDocument(const xPDFDocument&) = delete;
  xPDFDocument& operator=(const xPDFDocument&) = delete;

  virtual void AppendPage(PDFPageRef page) { mPages.push_back(std::move(page)); }
  virtual void AppendPages(const std::vector<PDFPageRef>& pages);
  // The complete file as bytes; empty when writing failed.
  virtual QByteArray GeneratePDFCode();
  // Throws std::out_of_range outside 0 .. PageCount.
  virtual void InsertPage(qint64 index, PDFPageRef page);
  // Throws std::out_of_range outside 0 .. PageCount - 1.
  virtual PDFPageRef Page(qint64 index) const { return mPages.at(size_t(index)); }
  virtual qint64 PageCount() const { return qint64(mPages.size()); }
  // First index of this very page; -1 when absent.
  virtual qint64 PageIndex(const PDFPageRef& page) const;
  virtual void RemovePage(qint64 index);
  virtual void RemovePage(const PDFPageRef& page);
  // Writes the file at path; true when the whole file was written.
  virtual bool SavePDF(const QString& path);
  // The characters no installed font could draw in the last write
  // (GeneratePDFCode or SavePDF), each once; empty when every one was drawn.
  const QString& MissingCharacters() const { return mMissingCharacters; }
  // Why the last SavePDF could not write its file (German, naming it);
  // empty after a success, or when the document itself failed.
  const QString& SaveFailure() const { return mSaveFailure; }

  QString Author;
  QString CreatorApp;
  QString Keywords;
  std::shared_ptr<PDFDocumentOutlineEntry> Outline;
  QString ProducerApp;
  QString Subject;
  QString Title;

 private:
  std::vector<PDFPageRef> mPages;
  QString mMissingCharacters;
  QString mSaveFailure;
};
