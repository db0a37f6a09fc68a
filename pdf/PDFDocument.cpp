// Documents and the document writer.
#include "PDFDocument.h"

#include "PDFCompositeFont.h"
#include "PDFDocumentObjects.h"
#include "PDFResources.h"
#include "PDFUtil.h"

#include "global/FileCommit.h"

#include <stdexcept>

namespace {

// Turns a document into PDF bytes in two stages: CreateObjectArray links and lists the file's
// objects, then WriteDocument asks each in turn for its code. Every object is handed the byte
// offset at which it starts, and the cross-reference table later reads those offsets back, so the
// list order must be the write order. WriteToFile and WriteToString collect the output in memory
// and pass it on only after the whole document succeeded. GeneratePDFCode and SavePDF each run a
// fresh writer and copy its findings into the document.
class BufferSink : public PDFByteSink {
 public:
  bool Write(const QByteArray& bytes) override {
    mBuffer.Append(bytes);
    return true;
  }
  StringBuffer mBuffer;
};

// Two passes, because the objects hold each other by shared pointer: emptying the list alone would
// leave cycles alive. The list keeps every object alive until all of them have let go of their
// neighbours.
void ClearAll(PDFObjectList& objects) {
  for (const auto& o : objects) o->x_ClearReferences();
  objects.clear();
}

}  // namespace

bool PDFDocumentWriter::WriteToFile(const QString& path, PDFWriteEventListener* listener) {
  // Reset before the first return, so that no message from an earlier write survives.
  Failure.clear();
  if (!SourceDocument) return false;
  FileCommit::SaveFile file(path);
  if (!file.open()) {
    Failure = file.errorString();
    return false;
  }
  // A file not committed is removed as `file` ends.
  BufferSink sink;
  // Failure stays empty on this path, which distinguishes a failed or cancelled document from a
  // file error.
  if (!WriteDocument(&sink, listener)) return false;
  // The whole file goes out in one write: no copies through a write buffer.
  if (!file.write(sink.mBuffer.ToString()) || !file.commit()) {
    Failure = file.errorString();
    return false;
  }
  return true;
}

bool PDFDocumentWriter::WriteToString(QByteArray& out, PDFWriteEventListener* listener) {
  if (!SourceDocument) return false;
  BufferSink sink;
  if (!WriteDocument(&sink, listener)) return false;
  out = sink.mBuffer.ToString();
  return true;
}

// References may be filled in after an object is listed, since they become numbers only when its
// code is made. The list order does matter: the cross-reference table writes its entries by
// position, so numbered objects must stand in the order of their numbers.
void PDFDocumentWriter::CreateObjectArray(PDFObjectList& objects) {
  try {
    std::make_shared<PDFDocumentHeader>()->x_AddObjects(objects, nullptr);
    auto catalog = std::make_shared<PDFDocumentCatalogObject>();
    catalog->x_AddObjects(objects, nullptr);
    auto pages = std::make_shared<PDFDocumentPagesObject>();
    catalog->PagesObject = pages;
    pages->x_AddObjects(objects, nullptr);
    auto resources = std::make_shared<PDFResourcesDictionary>();
    pages->ResourcesDictionary = resources;
    resources->x_AddObjects(objects, nullptr);

    // The outline is written only when its root has a title.
    auto& outline = SourceDocument->Outline;
    // This sets the title on the document's own outline entry, so it is still there after the
    // write.
    if (outline && outline->Title.isEmpty()) outline->Title = SourceDocument->Title;
    if (!outline || outline->Title.isEmpty()) {
      catalog->OutlinesObject = nullptr;
    } else {
      catalog->OutlinesObject = outline;
      outline->x_AddObjects(objects, nullptr);
    }

    // Lives only until the end of this block; the pages receive a pointer to it while they
    // register their objects.
    PDFDocumentInfoForPDFPage info;
    info.PagesObject = pages;
    info.ResourcesObject = resources;
    info.EmbedFonts = EmbedFonts;
    info.Compress = Compress;
    for (qint64 i = 0; i < SourceDocument->PageCount(); ++i) {
      const PDFPageRef page = SourceDocument->Page(i);
      page->x_AddObjects(objects, &info);
      pages->Pages.push_back(page);
    }

    auto infoObject = std::make_shared<PDFDocumentInfoObject>(SourceDocument);
    infoObject->x_AddObjects(objects, nullptr);
    // Listed after every numbered object, so that all their offsets are known when the table's
    // code is made.
    auto xref = std::make_shared<PDFDocumentCrossReferenceTable>();
    xref->ObjectArray = &objects;
    xref->x_AddObjects(objects, nullptr);
    // Comes last because it prints the table's object count and offset, both set when the table
    // makes its code.
    auto footer = std::make_shared<PDFDocumentFooter>();
    footer->XrefTable = xref;
    footer->DocumentInfoObject = infoObject;
    footer->DocumentCatalogObject = catalog;
    footer->x_AddObjects(objects, nullptr);
  } catch (...) {
    // Cut the reference cycles of what was registered before the failure.
    ClearAll(objects);
    // WriteDocument turns a PDFDocumentException into a false result; other exceptions travel on
    // to the caller.
    throw;
  }
}

bool PDFDocumentWriter::WriteDocument(PDFByteSink* sink, PDFWriteEventListener* listener) {
  if (!SourceDocument || !sink) return false;
  PDFObjectList objects;
  MissingCharacters.clear();
  try {
    // On failure the list has already been emptied there, so the handler below has nothing to
    // clear.
    CreateObjectArray(objects);
  } catch (const PDFDocumentException& e) {
    if (listener) listener->ErrorOccurred(e);
    return false;
  }
  // The characters no font could draw, each once, in the order met.
  for (const auto& object : objects)
    if (const auto* font = dynamic_cast<const PDFCompositeFont*>(object.get()))
      for (const char32_t c : font->MissingCharacters()) {
        // A character beyond U+FFFF becomes two UTF-16 units; searching for the whole string keeps
        // such a pair together.
        const QString text = QString::fromUcs4(&c, 1);
        if (!MissingCharacters.contains(text)) MissingCharacters += text;
      }
  // The cross-reference table reads the list in place, so it must not move.
  bool ok = true;
  try {
    qint64 offset = 0;
    // Cannot wrap below zero: a successful CreateObjectArray lists at least the header and the
    // trailer.
    const size_t last = objects.size() - 1;
    for (size_t i = 0; i < objects.size(); ++i) {
      // The offset passed in is the sum of all earlier sizes: the header gets 0 and, being 15
      // bytes long, the next object gets 15.
      const QByteArray code = objects[i]->x_GetPDFCode(offset);
      offset += code.size();
      if (!sink->Write(code)) {
        ok = false;
        break;
      }
      // With 11 objects the sixth reports 5 / 10 = 0.5 and the last 1.0. Cancelling after the last
      // object still makes the write fail.
      if (listener && listener->UpdateProgress(last ? double(i) / double(last) : 1.0)) {
        ok = false;
        break;
      }
    }
  } catch (const PDFDocumentException& e) {
    if (listener) listener->ErrorOccurred(e);
    ok = false;
  } catch (...) {
    ClearAll(objects);
    throw;
  }
  ClearAll(objects);
  return ok;
}

// The root starts without a title, so an untitled document whose outline is left alone is written
// without one.
xPDFDocument::xPDFDocument() : Outline(std::make_shared<PDFDocumentOutlineEntry>(QString(), nullptr)) {}

xPDFDocument::~xPDFDocument() = default;

void xPDFDocument::AppendPages(const std::vector<PDFPageRef>& pages) {
  for (const PDFPageRef& p : pages) AppendPage(p);
}

QByteArray xPDFDocument::GeneratePDFCode() {
  PDFDocumentWriter writer;
  writer.SourceDocument = this;
  QByteArray out;
  const bool ok = writer.WriteToString(out, nullptr);
  // Copied before the result is checked, so a failed write also replaces the previous list.
  mMissingCharacters = writer.MissingCharacters;
  if (!ok) return {};
  return out;
}

void xPDFDocument::InsertPage(qint64 index, PDFPageRef page) {
  // An index equal to PageCount is allowed and appends: with 3 pages, 3 is valid and 4 throws.
  if (index < 0 || index > PageCount()) throw std::out_of_range("page index out of range");
  mPages.insert(mPages.begin() + index, std::move(page));
}

qint64 xPDFDocument::PageIndex(const PDFPageRef& page) const {
  for (size_t i = 0; i < mPages.size(); ++i)
    if (mPages[i] == page) return qint64(i);
  return -1;
}

void xPDFDocument::RemovePage(qint64 index) {
  if (index < 0 || index >= PageCount()) throw std::out_of_range("page index out of range");
  mPages.erase(mPages.begin() + index);
}

// Removes only the first occurrence of a page that was added more than once; an absent page is
// ignored.
void xPDFDocument::RemovePage(const PDFPageRef& page) {
  const qint64 i = PageIndex(page);
  if (i >= 0) RemovePage(i);
}

bool xPDFDocument::SavePDF(const QString& path) {
  PDFDocumentWriter writer;
  writer.SourceDocument = this;
  const bool ok = writer.WriteToFile(path, nullptr);
  // If the file could not be opened, the document was never built and this list becomes empty.
  mMissingCharacters = writer.MissingCharacters;
  mSaveFailure = writer.Failure;
  return ok;
}
