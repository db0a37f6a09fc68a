// Picture file types of the picture dialog.
#include "ImageFileTypes.h"

namespace ImageFileTypes {

namespace {

// Builds four picture types once and registers them by display name, so that the picture dialog's
// filter can be put together from the registry. The getters and DialogFilter run _Initialize
// first, whereas All just returns the joined names.
struct Set {
  FileType jpeg, png, tiff, bmp;
};

Set& set() {
  static Set s;
  return s;
}

bool& initialised() {
  static bool b = false;
  return b;
}

// Leaves macCreator and mimeType empty.
FileType make(const char* name, const char* ext, const char* type, const char* conforms, const char* uti) {
  FileType t;
  t.displayName = QString::fromUtf8(name);
  t.extensions = QString::fromUtf8(ext);
  t.macType = QString::fromUtf8(type);
  t.imported = true;
  t.conformsTo = QString::fromUtf8(conforms);
  t.uti = QString::fromUtf8(uti);
  return t;
}

}  // namespace

void _Initialize() {
  if (initialised()) return;
  initialised() = true;
  // Runs first, so the registry already holds image/jpeg and image/png and keeps those entries;
  // only TIFF and BMP are added below. The getters here still return the objects of this set.
  FileTypes::_Initialize();
  Set& s = set();
  s.jpeg = make("image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "public.image, public.data", "public.jpeg");
  s.png = make("image/png", ".png", "PNGf", "public.image, public.data", "public.png");
  s.tiff = make("image/tiff", ".jfx;.tif;.tiff", "TIFF", ", public.data", "public.tiff");
  s.bmp = make("image/x-bmp", ".bmp;.dib", "BMPf", ", public.data", "com.microsoft.bmp");
  for (const FileType* t : {&s.jpeg, &s.png, &s.tiff, &s.bmp}) (void)t->toString();
}

const FileType& Jpeg() {
  _Initialize();
  return set().jpeg;
}
const FileType& Png() {
  _Initialize();
  return set().png;
}
const FileType& ImageTiff() {
  _Initialize();
  return set().tiff;
}
const FileType& ImageXBmp() {
  _Initialize();
  return set().bmp;
}

// The names must equal the display names given in _Initialize, as unknown names are skipped when
// the filter is built.
QString All() { return QStringLiteral("image/jpeg;image/png;image/tiff;image/x-bmp"); }

QString DialogFilter() {
  _Initialize();
  // Gives five entries: "Alle" with ten patterns, then one for each type.
  return FileTypes::DialogFilter(All());
}

}  // namespace ImageFileTypes
