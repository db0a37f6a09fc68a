// A TrueType font program cut down to the glyphs a document shows, numbered
// anew from 0 in the order asked for, so that a composite font addresses
// them with small numbers and the file carries no entries for the glyphs it
// leaves out. Only the tables a PDF reader needs to draw are kept.
#pragma once

#include <QByteArray>

#include <vector>

namespace TrueTypeSubset {

// The font program of face `faceIndex` of `file` (a TrueType file or
// collection) whose glyph i is the old glyph `order[i]` (glyph 0, the
// missing glyph, always stays glyph 0; a number the font does not have
// shows the missing glyph; a number may repeat). The glyphs that composite
// glyphs are made of follow, renumbered. `glyphCount` receives the number
// of glyphs written. Empty when the file is no readable TrueType-outline
// font.
QByteArray Subset(const QByteArray& file, int faceIndex, const std::vector<quint16>& order,
                  quint32* glyphCount = nullptr);

// Face `faceIndex` of `file` (a TrueType or OpenType font or collection)
// as a font file of its own with every table; for fonts that may only be
// embedded whole. Empty when the file is no readable font.
QByteArray WholeFace(const QByteArray& file, int faceIndex);

}  // namespace TrueTypeSubset
