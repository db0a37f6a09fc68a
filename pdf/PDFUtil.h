// Shared helpers of the PDF library: number and string texts, colour and
// transform operators, the program-wide font cache and the clock that dates
// every written file.
#pragma once

#include "PDFGeometry.h"
#include "PDFObject.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class PDFFont;
class PDFGraphicsState;

using PDFFontMap = std::map<QString, std::shared_ptr<PDFFont>>;

namespace PDFUtil {

// The line end of all PDF output: one line feed.
inline constexpr char kLF = '\n';

// A number as PDF number text: at most `decimals` decimals (at most 10),
// no trailing zeros or point, a point whatever the locale, no "-0".
QByteArray FStr(double value, int decimals);
// Appends FStr(value, 3) without a temporary.
void AppendNumber(QByteArray& out, double value);
void AppendNumber(StringBuffer& out, double value);
// Appends the decimal text of an integer (as FStr writes a whole number).
void AppendInteger(QByteArray& out, qint64 value);
void AppendInteger(StringBuffer& out, qint64 value);

// FE FF and the text in UTF-16 big-endian, backslash and parentheses escaped;
// the caller writes it between "(" and ")".
QByteArray EncodeStringForPDF(const QString& text);

// Fill then stroke colour operators through the state (keys 2 and 1);
// colour space 0 RGB, 1 CMYK, anything else writes nothing.
QByteArray GetPDFColorCode(bool fill, PDFColor fillColor, bool stroke, PDFColor strokeColor,
                           qint64 colorSpace, PDFGraphicsState& state);
void AppendPDFColorCode(StringBuffer& out, bool fill, PDFColor fillColor, bool stroke, PDFColor strokeColor,
                        qint64 colorSpace, PDFGraphicsState& state);

// Placement matrix of a content object for points given as (x, -y) in
// drawing space; every vector may be null.
PDFMatrix GetTransformMatrix(const PDFVector* position, double height, double rotation,
                             const PDFVector* pointOfRotation, const PDFVector* scale,
                             const PDFVector* pointOfScale, const PDFVector* extraScale);
QByteArray GetTransformCode(const PDFVector* position, double height, double rotation,
                            const PDFVector* pointOfRotation, const PDFVector* scale,
                            const PDFVector* pointOfScale, const PDFVector* extraScale);

// The entry with the smallest/largest coordinate (first wins a tie);
// the list must not be empty.
PDFVectorRef MinX(const std::vector<PDFVectorRef>& points);
PDFVectorRef MinY(const std::vector<PDFVectorRef>& points);
PDFVectorRef MaxX(const std::vector<PDFVectorRef>& points);
PDFVectorRef MaxY(const std::vector<PDFVectorRef>& points);
// The largest value; 0 for an empty list.
double MaxD(const std::vector<double>& values);

// "Name", then " Bold", then " Italic" as they apply.
QString GenerateLongFontName(const QString& name, bool bold, bool italic);

// The program-wide font cache: returns the cached font of that long name, or
// loads the given font and caches it. A font that fails to load is not
// cached; the error (PDFDocumentException) reaches the caller.
std::shared_ptr<PDFFont> CreateOrGetCachedFont(const std::shared_ptr<PDFFont>& font, const QString& longName);
// Empties the program-wide cache (tests only).
void ClearFontCache();

// The font of a write's resources map for that face, registered in the
// object list on its first use in the write, with a resource name that is
// unique within the map.
std::shared_ptr<PDFFont> CreateOrGetFont(PDFFontMap& fonts, PDFObjectList& objects, const QString& name,
                                         bool bold, bool italic, bool embedFonts);

// The string operand that shows the text in the font: "(" + Windows-1252
// bytes with \ ( ) escaped + ")"; characters outside the code page become "?".
QByteArray EncodeTextForPDFWithFont(const QString& text, const PDFFont& font);
// Appends the same operand; nothing for an empty text.
void AppendTextForPDFWithFont(StringBuffer& out, QStringView text, const PDFFont& font);

// The bytes in zlib format (for the Flate filter).
QByteArray Deflate(const QByteArray& bytes);

// Windows-1252 byte of a Unicode code point, '?' when it has none.
unsigned char ToCp1252(char32_t code);
// Unicode code point of a Windows-1252 byte (undefined bytes give 0).
char32_t FromCp1252(unsigned char byte);

// The clock that dates written files (local time); tests fix it.
using ClockFn = std::function<QDateTime()>;
void SetClock(ClockFn clock);  // null restores the system clock
QDateTime Now();

}  // namespace PDFUtil
