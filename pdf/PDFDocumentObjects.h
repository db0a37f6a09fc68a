// The frame of a written file: header, catalog, page tree, information
// dictionary, cross-reference table and trailer. The writer makes one of
// each per write.
#pragma once

#include "PDFObject.h"

#include <QString>

// Declares the objects that surround the pages in a written file. They share one life cycle:
// x_AddObjects lists an object, x_GetPDFCode produces its bytes and notes their offset, and
// x_ClearReferences releases what it points to. Those that others refer to by number register
// through AppendNumbered; the header, the cross-reference table and the trailer add themselves
// directly and report -1 as their index.
class xPDFDocument;
class xPDFPage;
class PDFDocumentOutlineEntry;
class PDFResourcesDictionary;

// "%PDF-1.5" and the binary marker line; 15 bytes, no object number.
class PDFDocumentHeader : public xPDFObject {
 public:
  void x_AddObjects(PDFObjectList& objects, const PDFDocumentInfoForPDFPage*) override {
    // Requires that a shared pointer already owns the object, which is why the writer creates it
    // with make_shared.
    objects.push_back(shared_from_this());
  }
  // Makes the cross-reference table skip the header; otherwise the header would take the entry of
  // object 1.
  qint64 x_GetObjectIndex() const override { return -1; }
  QByteArray x_GetPDFCode(qint64 byteOffset) override;
};

class PDFDocumentCatalogObject : public xPDFObject {
 public:
  void x_AddObjects(PDFObjectList& objects, const PDFDocumentInfoForPDFPage*) override {
    AppendNumbered(objects);
  }
  void x_ClearReferences() override;
  QByteArray x_GetPDFCode(qint64 byteOffset) override;
  // Null when the file gets no outline; otherwise the document's own root entry, shared rather
  // than copied.
  std::shared_ptr<PDFDocumentOutlineEntry> OutlinesObject;
  // Must be set before the code is made, which uses it unchecked.
  std::shared_ptr<PDFDocumentPagesObject> PagesObject;
};

class PDFDocumentPagesObject : public xPDFObject {
 public:
  void x_AddObjects(PDFObjectList& objects, const PDFDocumentInfoForPDFPage*) override {
    AppendNumbered(objects);
  }
  void x_ClearReferences() override;
  QByteArray x_GetPDFCode(qint64 byteOffset) override;
  // The order here is the page order of the file, and the size becomes /Count.
  std::vector<std::shared_ptr<xPDFPage>> Pages;
  // May be null; the /Resources entry is then left out.
  std::shared_ptr<PDFResourcesDictionary> ResourcesDictionary;
};

// Dates of saving (from the library's clock) and the descriptive strings.
class PDFDocumentInfoObject : public xPDFObject {
 public:
  // Copies the strings at once and keeps no pointer to the document.
  explicit PDFDocumentInfoObject(const xPDFDocument* document);
  void x_AddObjects(PDFObjectList& objects, const PDFDocumentInfoForPDFPage*) override {
    AppendNumbered(objects);
  }
  QByteArray x_GetPDFCode(qint64 byteOffset) override;

 private:
  QString mDocumentAuthor, mDocumentCreator, mDocumentKeywords, mDocumentProducer, mDocumentSubject,
      mDocumentTitle;
};

class PDFDocumentCrossReferenceTable : public xPDFObject {
 public:
  // Meaningful only after x_GetPDFCode has counted the entries; 0 before that.
  qint64 GetDocumentObjectCount() const { return mDocumentObjectCount; }
  void x_AddObjects(PDFObjectList& objects, const PDFDocumentInfoForPDFPage*) override {
    objects.push_back(shared_from_this());
  }
  // The list is not owned, so the pointer is dropped before the writer empties the list.
  void x_ClearReferences() override { ObjectArray = nullptr; }
  qint64 x_GetObjectIndex() const override { return -1; }
  QByteArray x_GetPDFCode(qint64 byteOffset) override;
  // The writer's own list (not a copy).
  const PDFObjectList* ObjectArray = nullptr;

 private:
  qint64 mDocumentObjectCount = 0;
};

// Must be the last object listed, because it prints values that the cross-reference table gains
// while being written.
class PDFDocumentFooter : public xPDFObject {
 public:
  void x_AddObjects(PDFObjectList& objects, const PDFDocumentInfoForPDFPage*) override {
    objects.push_back(shared_from_this());
  }
  void x_ClearReferences() override;
  qint64 x_GetObjectIndex() const override { return -1; }
  QByteArray x_GetPDFCode(qint64 byteOffset) override;
  // This and the two references below must all be set before the code is made.
  std::shared_ptr<PDFDocumentCatalogObject> DocumentCatalogObject;
  std::shared_ptr<PDFDocumentInfoObject> DocumentInfoObject;
  std::shared_ptr<PDFDocumentCrossReferenceTable> XrefTable;
};
