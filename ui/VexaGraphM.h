// Drawing a picture file into a picture well.
#pragma once

#include <QSize>
#include <QSizeF>
#include <QString>

class QLabel;

namespace VexaGraphM {

// The size a picture of `picture` is drawn in a well of `well`: fitted to
// the well's width when it is wider than high, else (higher, or square) to
// the well's height, proportions kept; it may overhang the well and is then
// cut off. Empty for an empty picture or well.
QSizeF drawnSize(QSize picture, QSize well);

// Shows the picture file at `path` in `well`: a new picture of the well's
// size with the file's picture drawn from its top left corner at
// drawnSize. An empty path does nothing. A path that names no file item
// shows "Bild  konnte nicht gefunden werden! Dateiname:" + path, a file that
// cannot be read as a picture "Bild  konnte nicht ausgelesen werden!
// Dateiname:" + path; the well then keeps its picture.
void drawFile2ImageWell(const QString& path, QLabel* well);

}  // namespace VexaGraphM
