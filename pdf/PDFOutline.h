// One entry of the document outline (bookmarks). The document owns a root
// entry; the root is written as the outline dictionary with one top-level
// item carrying its title, the application's entries below that item.
#pragma once

#include "PDFGeometry.h"
#include "PDFObject.h"

#include <QString>

class xPDFPage;

class PDFDocumentOutlineEntry : public xPDFObject {
 public:
  PDFDocumentOutlineEntry(const QString& title, std::shared_ptr<xPDFPage> targetPage);

  void Append(std::shared_ptr<PDFDocumentOutlineEntry> entry) { mChildren.push_back(std::move(entry)); }
  // Throws std::out_of_range outside 0 .. Count.
  void Insert(qint64 index, std::shared_ptr<PDFDocumentOutlineEntry> entry);
  std::shared_ptr<PDFDocumentOutlineEntry> Child(qint64 index) const { return mChildren.at(size_t(index)); }
  qint64 Count() const { return qint64(mChildren.size()); }
  void Remove(qint64 index);
  void Remove(const std::shared_ptr<PDFDocumentOutlineEntry>& entry);

  void x_AddObjects(PDFObjectList& objects, const PDFDocumentInfoForPDFPage* info) override;
  void x_ClearReferences() override;
  QByteArray x_GetPDFCode(qint64 byteOffset) override;
  void x_SetNextSibling(std::shared_ptr<PDFDocumentOutlineEntry> e) { mNextSibling = std::move(e); }
  void x_SetParent(std::shared_ptr<PDFDocumentOutlineEntry> e) { mParent = std::move(e); }
  void x_SetPrevSibling(std::shared_ptr<PDFDocumentOutlineEntry> e) { mPrevSibling = std::move(e); }

  PDFVectorRef PositionOnPage;  // from the page's top-left corner, y downward
  std::shared_ptr<xPDFPage> TargetPage;
  QString Title;

 private:
  QByteArray AppendPDFCodeAsChildNode() const;
  QByteArray AppendPDFCodeAsRootNode() const;

  std::vector<std::shared_ptr<PDFDocumentOutlineEntry>> mChildren;
  std::shared_ptr<PDFDocumentOutlineEntry> mNextSibling;
  std::shared_ptr<PDFDocumentOutlineEntry> mParent;
  std::shared_ptr<PDFDocumentOutlineEntry> mPrevSibling;
  std::shared_ptr<PDFDocumentOutlineEntry> mTopLevelNode;
};
