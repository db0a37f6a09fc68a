// Pages and content streams.
#include "PDFPage.h"

#include "PDFDocumentObjects.h"
#include "PDFResources.h"
#include "PDFUtil.h"

#include <algorithm>
#include <stdexcept>

using PDFUtil::FStr;

QByteArray PDFContentStream::x_GetPDFCode(qint64 byteOffset) {
  mByteOffset = byteOffset;
  QByteArray s;
  if (Compress) {
    // The packed data gets a line end of its own, not counted in /Length.
    const QByteArray packed = PDFUtil::Deflate(Content);
    s.reserve(packed.size() + 96);
    s += FStr(double(mObjectIndex), 3) + " 0 obj << /Filter /FlateDecode /Length " +
         FStr(double(packed.size()), 3) + " >>" + PDFUtil::kLF + "stream" + PDFUtil::kLF;
    s += packed;
    // kLF is wrapped in a QByteArray so that + joins bytes; a bare character plus a literal would
    // be pointer arithmetic.
    s += QByteArray(1, PDFUtil::kLF) + "endstream" + PDFUtil::kLF + "endobj" + PDFUtil::kLF;
    return s;
  }
  s.reserve(Content.size() + 64);
  s += FStr(double(mObjectIndex), 3) + " 0 obj << /Length " + FStr(double(Content.size()), 3) + " >>" +
       PDFUtil::kLF + "stream" + PDFUtil::kLF;
  s += Content;
  s += QByteArray("endstream") + PDFUtil::kLF + "endobj" + PDFUtil::kLF;
  return s;
}

xPDFPage::xPDFPage(double width, double height, qint64 marginLeft, qint64 marginRight, qint64 marginTop,
                   qint64 marginBottom)
    : VisibleHeight(height), VisibleWidth(width) {
  // Width and height start as the visible size while the margins are 0, then the setters take
  // their share: 612 wide with 36 left and right ends as 540 visible, still 612 physical.
  SetMarginLeft(double(marginLeft));
  SetMarginRight(double(marginRight));
  SetMarginTop(double(marginTop));
  SetMarginBottom(double(marginBottom));
}

void xPDFPage::Remove(qint64 index) {
  if (index < 0 || index >= Count()) throw std::out_of_range("content index out of range");
  mContents.erase(mContents.begin() + index);
}

void xPDFPage::Remove(const PDFContentRef& content) {
  const auto it = std::find(mContents.begin(), mContents.end(), content);
  if (it != mContents.end()) mContents.erase(it);
}

// The visible height absorbs the change, so the old margin must be read before it is overwritten:
// going from 36 to 20 adds 16.
void xPDFPage::SetMarginBottom(double v) {
  VisibleHeight += mMarginBottom - v;
  mMarginBottom = v;
}
void xPDFPage::SetMarginLeft(double v) {
  VisibleWidth += mMarginLeft - v;
  mMarginLeft = v;
}
void xPDFPage::SetMarginRight(double v) {
  VisibleWidth += mMarginRight - v;
  mMarginRight = v;
}
void xPDFPage::SetMarginTop(double v) {
  VisibleHeight += mMarginTop - v;
  mMarginTop = v;
}

void xPDFPage::x_AddObjects(PDFObjectList& objects, const PDFDocumentInfoForPDFPage* info) {
  // A page met twice in one write keeps its first number.
  if (AlreadyAdded) return;
  AlreadyAdded = true;
  mParentPagesObject = info ? info->PagesObject : nullptr;
  if (info && info->ResourcesObject) {
    mResourcesObject = info->ResourcesObject;
  } else {
    mResourcesObject = std::make_shared<PDFResourcesDictionary>();
    mResourcesObject->x_AddObjects(objects, nullptr);
  }
  const bool embed = info && info->EmbedFonts;
  // Contents register before any code is made: a picture adds its XObject to the resources here
  // and is later named by its position in that list.
  for (const PDFContentRef& c : mContents) c->x_AddObjects(objects, *mResourcesObject, embed);

  mContentsObject = std::make_shared<PDFContentStream>();
  mContentsObject->Compress = info && info->Compress;
  mContentsObject->x_AddObjects(objects, nullptr);

  // Content text: margin shift, clip to the visible area, the objects' code,
  // all appended to one buffer.
  StringBuffer content;
  // About a line of operators per object: one allocation for most pages.
  content.Reserve(128 + 64 * qsizetype(mContents.size()));
  // The shift comes before the clip, whose rectangle starts at 0 0 in shifted coordinates. A 612 x
  // 792 page with margins of 36 all round moves by 36 36 and clips to 540 x 720.
  if (mMarginLeft != 0 || mMarginBottom != 0)
    content += "1 0 0 1 " + FStr(mMarginLeft, 3) + ' ' + FStr(mMarginBottom, 3) + " cm" + PDFUtil::kLF;
  if (VisibleWidth != PhysicalWidth() || VisibleHeight != PhysicalHeight())
    content += "0 0 " + FStr(VisibleWidth, 3) + ' ' + FStr(VisibleHeight, 3) + " re W n" + PDFUtil::kLF;
  PDFGraphicsState state;
  for (const PDFContentRef& c : mContents) {
    // state passes from one content object to the next, so neighbouring strings can share a text
    // object. PDF allows no path or image drawing inside one, hence the end before other content
    // and again after the loop.
    if (!c->x_WritesInTextObject()) state.EndText(content);
    c->x_AppendPDFCode(content, mResourcesObject->XObjects, VisibleHeight, state);
  }
  state.EndText(content);
  mContentsObject->Content = content.ToString();

  AppendNumbered(objects);
}

// The drawing goes as well: afterwards the page has its size and margins but no content.
void xPDFPage::x_ClearReferences() {
  mContentsObject.reset();
  mParentPagesObject.reset();
  mResourcesObject.reset();
  mContents.clear();
  AlreadyAdded = false;
}

// Needs an earlier x_AddObjects, which sets the stream and resources read here. Clearing
// AlreadyAdded lets the page register again in a later write.
QByteArray xPDFPage::x_GetPDFCode(qint64 byteOffset) {
  AlreadyAdded = false;
  mByteOffset = byteOffset;
  const qint64 parent = mParentPagesObject ? mParentPagesObject->x_GetObjectIndex() : 0;
  return FStr(double(mObjectIndex), 3) + " 0 obj << /Type /Page /Parent " + FStr(double(parent), 3) +
         " 0 R /MediaBox [ 0 0 " + FStr(PhysicalWidth(), 3) + ' ' + FStr(PhysicalHeight(), 3) +
         " ] /Contents " + FStr(double(mContentsObject->x_GetObjectIndex()), 3) + " 0 R /Resources " +
         FStr(double(mResourcesObject->x_GetObjectIndex()), 3) + " 0 R >> endobj" + PDFUtil::kLF;
}
