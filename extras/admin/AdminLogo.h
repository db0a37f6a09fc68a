// The learning situation's logo file in the working folder ("Logo.jpg" or
// "Logo.png") and its line in the manifest: reading, replacing by a dropped
// file or picture, and rewriting the manifest line. No widgets.
#pragma once

#include <QImage>
#include <QString>

namespace AdminLogo {

// The logo file of `folder`: "Logo.jpg" when it exists, else "Logo.png"
// when that exists, else an empty text.
QString currentFile(const QString& folder);

// Reads the current logo; a null image when there is none or it cannot be
// decoded.
QImage load(const QString& folder);

// Replaces the logo of `folder` by the dropped `file` (copied byte for byte;
// named "Logo.jpg" when its name contains "jpg" or "jpeg" in any letter
// case, else "Logo.png") or, without a file, by `picture` saved as
// "Logo.png". The new file is complete in the folder before the old logo is
// removed; only "Logo.jpg", or without it "Logo.png", is removed, and a file
// already holding the new name is replaced. `newName` receives the new
// file's name. False when nothing was dropped or a step failed; the old
// logo then stays in place.
bool replace(const QString& folder, const QString& file, const QImage& picture, QString& newName);

// Rewrites the manifest so that its logo line names `newName`: the first
// line equal to "Logo.jpg" (any letter case), else the first equal to
// "Logo.png", is replaced, else the name is appended. Every other line keeps
// its place; each line ends with a line end. The file is written beside
// and renamed over the old one, so a failure leaves the old manifest. A
// manifest that does not exist yet is created. False on any failure and for
// an empty `manifest` path.
bool changeManifest(const QString& manifest, const QString& newName);

}  // namespace AdminLogo
