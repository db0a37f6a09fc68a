// The picture file types of the picture open dialog: JPEG, PNG, TIFF, BMP.
// TIFF is read through Qt's image-format plugins (qt6-image-formats-plugins).
#pragma once

#include "FileTypes.h"

namespace ImageFileTypes {

const FileType& Jpeg();
const FileType& Png();
const FileType& ImageTiff();
const FileType& ImageXBmp();

// "image/jpeg;image/png;image/tiff;image/x-bmp".
QString All();

// The Qt dialog filter for All (one entry for all four, then one per type).
QString DialogFilter();

// Fills the set and registers its types (after FileTypes::_Initialize);
// later calls change nothing. The getters initialise on first use.
void _Initialize();

}  // namespace ImageFileTypes
