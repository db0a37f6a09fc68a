// One page of a document (content objects, size, margins) and its content
// stream. Nothing is turned into PDF text until the document is written.
#pragma once

#include "PDFContent.h"
#include "PDFObject.h"

class PDFContentStream : public xPDFObject {
 public:
  void x_AddObjects(PDFObjectList& objects, const PDFDocumentInfoForPDFPage*) override {
    AppendNumbered(objects);
  }
  QByteArray x_GetPDFCode(qint64 byteOffset) override;
  QByteArray Content;
  bool Compress = false;  // written with the Flate filter
};

class xPDFPage : public xPDFObject {
 public:
  // A page of width x height points with those margins.
  xPDFPage(double width, double height, qint64 marginLeft, qint64 marginRight, qint64 marginTop,
           qint64 marginBottom);

  void Append(PDFContentRef content) { mContents.push_back(std::move(content)); }
  qint64 Count() const { return static_cast<qint64>(mContents.size()); }
  // Throws std::out_of_range outside 0 .. Count - 1.
  PDFContentRef Item(qint64 index) const { return mContents.at(static_cast<size_t>(index)); }
  void Remove(qint64 index);
  void Remove(const PDFContentRef& content);

  // Margins: setting one keeps the physical size.
  double MarginBottom() const { return mMarginBottom; }
  void SetMarginBottom(double v);
  double MarginLeft() const { return mMarginLeft; }
  void SetMarginLeft(double v);
  double MarginRight() const { return mMarginRight; }
  void SetMarginRight(double v);
  double MarginTop() const { return mMarginTop; }
  void SetMarginTop(double v);
  // Physical size: visible size plus margins; setting it keeps the margins.
  double PhysicalHeight() const { return VisibleHeight + mMarginTop + mMarginBottom; }
  void SetPhysicalHeight(double v) { VisibleHeight = v - mMarginTop - mMarginBottom; }
  double PhysicalWidth() const { return VisibleWidth + mMarginLeft + mMarginRight; }
  void SetPhysicalWidth(double v) { VisibleWidth = v - mMarginLeft - mMarginRight; }

  void x_AddObjects(PDFObjectList& objects, const PDFDocumentInfoForPDFPage* info) override;
  void x_ClearReferences() override;
  QByteArray x_GetPDFCode(qint64 byteOffset) override;
  // True from the page's registration in a write until its text is written.
  bool x_IsRegistered() const { return AlreadyAdded; }

  double VisibleHeight = 0;
  double VisibleWidth = 0;

 private:
  bool AlreadyAdded = false;
  std::vector<PDFContentRef> mContents;
  std::shared_ptr<PDFContentStream> mContentsObject;
  double mMarginBottom = 0;
  double mMarginLeft = 0;
  double mMarginRight = 0;
  double mMarginTop = 0;
  std::shared_ptr<PDFDocumentPagesObject> mParentPagesObject;
  std::shared_ptr<PDFResourcesDictionary> mResourcesObject;
};

using PDFPageRef = std::shared_ptr<xPDFPage>;
