// Document outline entries.
#include "PDFOutline.h"

#include "PDFPage.h"
#include "PDFUtil.h"

#include <algorithm>
#include <stdexcept>

using PDFUtil::FStr;
using PDFUtil::kLF;

namespace {
QByteArray Num(qint64 n) { return FStr(double(n), 3); }
}  // namespace

PDFDocumentOutlineEntry::PDFDocumentOutlineEntry(const QString& title, std::shared_ptr<xPDFPage> targetPage)
    : PositionOnPage(MakeVector(0, 0)), TargetPage(std::move(targetPage)), Title(title) {}

// An index equal to Count appends; Remove refuses that index, since no entry stands there.
void PDFDocumentOutlineEntry::Insert(qint64 index, std::shared_ptr<PDFDocumentOutlineEntry> entry) {
  if (index < 0 || index > Count()) throw std::out_of_range("outline index out of range");
  mChildren.insert(mChildren.begin() + index, std::move(entry));
}

void PDFDocumentOutlineEntry::Remove(qint64 index) {
  if (index < 0 || index >= Count()) throw std::out_of_range("outline index out of range");
  mChildren.erase(mChildren.begin() + index);
}

// Entries are compared by pointer, not by title. The first match goes; an entry that is not a
// direct child is ignored.
void PDFDocumentOutlineEntry::Remove(const std::shared_ptr<PDFDocumentOutlineEntry>& entry) {
  const auto it = std::find(mChildren.begin(), mChildren.end(), entry);
  if (it != mChildren.end()) Remove(it - mChildren.begin());
}

// mParent decides the role: an entry without one is the root. Numbers follow a depth-first walk,
// so with five objects already listed and a root holding A (with child A1) and B, the root gets 5,
// the added top-level item 6, A 7, A1 8 and B 9.
void PDFDocumentOutlineEntry::x_AddObjects(PDFObjectList& objects, const PDFDocumentInfoForPDFPage*) {
  AppendNumbered(objects);
  auto self = std::static_pointer_cast<PDFDocumentOutlineEntry>(shared_from_this());
  if (mParent) {
    std::shared_ptr<PDFDocumentOutlineEntry> prev;
    for (const auto& child : mChildren) {
      child->x_SetParent(self);
      child->x_SetPrevSibling(prev);
      if (prev) prev->x_SetNextSibling(child);
      child->x_AddObjects(objects, nullptr);
      prev = child;
    }
    return;
  }
  mTopLevelNode = std::make_shared<PDFDocumentOutlineEntry>(QString(), nullptr);
  mTopLevelNode->Title = Title;
  mTopLevelNode->TargetPage = TargetPage;
  // The parent must be set before x_AddObjects runs; without it the new item would take the root
  // path too and create yet another item.
  mTopLevelNode->x_SetParent(self);
  for (const auto& child : mChildren) mTopLevelNode->Append(child);
  mTopLevelNode->x_AddObjects(objects, nullptr);
}

// Parents and children, like neighbouring siblings, hold each other by shared_ptr and would keep
// each other alive. The entry has no children left afterwards.
void PDFDocumentOutlineEntry::x_ClearReferences() {
  mChildren.clear();
  mNextSibling.reset();
  mPrevSibling.reset();
  mParent.reset();
  mTopLevelNode.reset();
}

QByteArray PDFDocumentOutlineEntry::x_GetPDFCode(qint64 byteOffset) {
  mByteOffset = byteOffset;
  if (!PositionOnPage) PositionOnPage = MakeVector(0, 0);
  return mParent ? AppendPDFCodeAsChildNode() : AppendPDFCodeAsRootNode();
}

QByteArray PDFDocumentOutlineEntry::AppendPDFCodeAsRootNode() const {
  const QByteArray t = Num(mTopLevelNode ? mTopLevelNode->x_GetObjectIndex() : 0);
  return Num(mObjectIndex) + " 0 obj" + kLF + "<< /Type /Outlines /First " + t + " 0 R /Last " + t +
         " 0 R >>" + kLF + "endobj" + kLF;
}

// The numbers come from registration, so the whole tree must be registered first. The target
// page's x_IsRegistered turns false once that page's text is made, so an entry asked for its text
// later gets no /Dest. PDF counts y upward: Y 100 on a page 792 high is written as 692.
QByteArray PDFDocumentOutlineEntry::AppendPDFCodeAsChildNode() const {
  QByteArray s =
      Num(mObjectIndex) + " 0 obj" + kLF + "<< /Title (" + PDFUtil::EncodeStringForPDF(Title) + ") ";
  s += "/Parent " + Num(mParent->x_GetObjectIndex()) + " 0 R ";
  if (mPrevSibling) s += "/Prev " + Num(mPrevSibling->x_GetObjectIndex()) + " 0 R ";
  if (mNextSibling) s += "/Next " + Num(mNextSibling->x_GetObjectIndex()) + " 0 R ";
  // A negative /Count marks the item as closed: three children give -3. Grandchildren are not
  // counted, as the children are written closed as well.
  if (!mChildren.empty())
    s += "/First " + Num(mChildren.front()->x_GetObjectIndex()) + " 0 R /Last " +
         Num(mChildren.back()->x_GetObjectIndex()) + " 0 R /Count " + Num(-qint64(mChildren.size())) + ' ';
  // A target page that is not written in this write gets no destination
  // (its number would name another object or none).
  if (TargetPage && TargetPage->x_IsRegistered())
    s += "/Dest [ " + Num(TargetPage->x_GetObjectIndex()) + " 0 R /XYZ " + FStr(PositionOnPage->X, 3) + ' ' +
         FStr(TargetPage->PhysicalHeight() - PositionOnPage->Y, 3) + " 0 ]";
  s += QByteArray(">>") + kLF + "endobj" + kLF;
  return s;
}
