// A TrueType font program cut down to the glyphs a document shows: the
// outlines of the other glyphs are dropped (their entries stay, empty), so
// glyph numbers keep their meaning and a composite font can address the
// glyphs directly. Only the tables a PDF reader needs to draw are kept.
#pragma once

#include <QByteArray>

#include <set>

namespace TrueTypeSubset {

// The font program of face `faceIndex` of `file` (a TrueType file or
// collection) with the outlines of `glyphs` and of the glyphs they are
// composed of; glyph 0 (the missing glyph) is always kept. `glyphs`
// receives the glyphs that were added as parts. Empty when the file is no
// readable TrueType-outline font.
QByteArray Subset(const QByteArray& file, int faceIndex, std::set<quint16>& glyphs);

}  // namespace TrueTypeSubset
