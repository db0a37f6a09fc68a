// Header, catalog, page tree, information dictionary, cross-reference table
// and trailer.
#include "PDFDocumentObjects.h"

#include "PDFDocument.h"
#include "PDFOutline.h"
#include "PDFPage.h"
#include "PDFResources.h"
#include "PDFUtil.h"

using PDFUtil::FStr;
using PDFUtil::kLF;

namespace {
// Produces the text of the objects that frame a file, with references printed as object numbers.
// Each x_GetPDFCode first stores the offset it is given; the cross-reference table prints the
// stored offsets, and the trailer prints the table's count and offset. The calls must therefore
// run in file order, after every object has its number.
QByteArray Num(qint64 n) { return FStr(double(n), 3); }
}  // namespace

QByteArray PDFDocumentHeader::x_GetPDFCode(qint64 byteOffset) {
  mByteOffset = byteOffset;
  // The length is 9 bytes for the version line plus 6 for the marker line. It must follow any
  // change of the text, as all later offsets build on it.
  return QByteArray("%PDF-1.5\n%\x82\x9D\xF3\xC7\n", 15);
}

void PDFDocumentCatalogObject::x_ClearReferences() {
  OutlinesObject.reset();
  PagesObject.reset();
}

QByteArray PDFDocumentCatalogObject::x_GetPDFCode(qint64 byteOffset) {
  mByteOffset = byteOffset;
  // PagesObject must be set by now. With catalog number 1 and page tree number 2 this starts "1 0
  // obj << /Type /Catalog /Pages 2 0 R".
  QByteArray s =
      Num(mObjectIndex) + " 0 obj << /Type /Catalog /Pages " + Num(PagesObject->x_GetObjectIndex()) + " 0 R ";
  if (OutlinesObject) s += "/Outlines " + Num(OutlinesObject->x_GetObjectIndex()) + " 0 R ";
  s += ">> endobj";
  s += kLF;
  return s;
}

void PDFDocumentPagesObject::x_ClearReferences() {
  ResourcesDictionary.reset();
  Pages.clear();
}

QByteArray PDFDocumentPagesObject::x_GetPDFCode(qint64 byteOffset) {
  mByteOffset = byteOffset;
  StringBuffer b;
  b.Append(Num(mObjectIndex) + " 0 obj << /Type /Pages ");
  if (ResourcesDictionary) b.Append("/Resources " + Num(ResourcesDictionary->x_GetObjectIndex()) + " 0 R ");
  b.Append("/Kids [ ");
  for (const auto& p : Pages) b.Append(Num(p->x_GetObjectIndex()) + " 0 R ");
  // The tree is flat, so the number of kids is also the page count: pages numbered 4 and 7 give "[
  // 4 0 R 7 0 R ] /Count 2".
  b.Append("] /Count " + Num(qint64(Pages.size())) + " >> endobj" + kLF);
  return b.ToString();
}

PDFDocumentInfoObject::PDFDocumentInfoObject(const xPDFDocument* d) {
  // Without a document all strings stay empty, and only the two dates are written.
  if (!d) return;
  mDocumentTitle = d->Title;
  mDocumentAuthor = d->Author;
  mDocumentSubject = d->Subject;
  mDocumentKeywords = d->Keywords;
  mDocumentCreator = d->CreatorApp;
  // A missing producer falls back to the creator, so /Producer is left out only when both are
  // empty.
  mDocumentProducer = d->ProducerApp.isEmpty() ? d->CreatorApp : d->ProducerApp;
}

QByteArray PDFDocumentInfoObject::x_GetPDFCode(qint64 byteOffset) {
  mByteOffset = byteOffset;
  // The clock is read once, so both dates in the file are equal.
  const QByteArray stamp = PDFUtil::Now().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
  QByteArray s = Num(mObjectIndex) + " 0 obj << /CreationDate (D:" + stamp + ") /ModDate (D:" + stamp + ") ";
  // Each key carries the opening parenthesis of its string; the loop adds the closing one.
  const std::pair<const char*, const QString*> entries[] = {
      {"/Title (", &mDocumentTitle},     {"/Author (", &mDocumentAuthor},
      {"/Subject (", &mDocumentSubject}, {"/Keywords (", &mDocumentKeywords},
      {"/Creator (", &mDocumentCreator}, {"/Producer (", &mDocumentProducer}};
  for (const auto& [key, value] : entries)
    if (!value->isEmpty()) s += key + PDFUtil::EncodeStringForPDF(*value) + ") ";
  s += ">> endobj";
  s += kLF;
  return s;
}

QByteArray PDFDocumentCrossReferenceTable::x_GetPDFCode(qint64 byteOffset) {
  mByteOffset = byteOffset;
  // Counted afresh on every call, since the trailer reads the result.
  mDocumentObjectCount = 0;
  StringBuffer entries;
  // Every entry takes exactly 20 bytes, as the format demands; the extra 20 are for the free entry
  // of object 0.
  if (ObjectArray) entries.Reserve(qsizetype(ObjectArray->size()) * 20 + 20);
  entries.Append("0000000000 65535 f \n");
  if (ObjectArray) {
    for (const auto& o : *ObjectArray) {
      // The header, this table and the trailer have no number; an entry for them would shift all
      // those after it.
      if (o->x_GetObjectIndex() == -1) continue;
      // The offset is padded to ten digits: 15 becomes "0000000015".
      entries.Append(QByteArray::number(o->x_GetByteOffset()).rightJustified(10, '0') + " 00000 n \n");
      ++mDocumentObjectCount;
    }
  }
  StringBuffer b;
  // The count is known only after the loop, hence the separate buffer for the entries. Object 0
  // adds one: five objects give "0 6".
  b.Append("xref\n0 " + Num(mDocumentObjectCount + 1) + kLF);
  b.Append(entries);
  return b.ToString();
}

void PDFDocumentFooter::x_ClearReferences() {
  DocumentCatalogObject.reset();
  DocumentInfoObject.reset();
  XrefTable.reset();
}

// All three references must be set, and the table's code must have been made first; until then its
// count and offset are not valid.
QByteArray PDFDocumentFooter::x_GetPDFCode(qint64 byteOffset) {
  mByteOffset = byteOffset;
  return "trailer\n<< /Size " + Num(XrefTable->GetDocumentObjectCount() + 1) + " /Root " +
         Num(DocumentCatalogObject->x_GetObjectIndex()) + " 0 R /Info " +
         Num(DocumentInfoObject->x_GetObjectIndex()) + " 0 R >>\nstartxref\n" +
         Num(XrefTable->x_GetByteOffset()) + "\n%%EOF";
}
