// Names of files and folders as the system holds them: bytes, usually
// UTF-8, but not always (unzip leaves Latin-1 and CP437 names from archives
// made on Windows, "Bericht_\xe4.txt"). Qt's own listings leave such names
// out and QFile::encodeName turns them into other bytes; whatever decides
// from a listing what to copy, pack, move, keep or delete lists here and
// reaches the items with encode(), so that it sees and touches every item
// the system returns.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace FileNames {

// A name or path as text: its valid UTF-8 decoded, and each byte that is no
// part of valid UTF-8 kept as the code point U+DC80 + (byte - 0x80), which
// no decoded text holds; encode() gives exactly the same bytes back.
QString decode(const QByteArray& bytes);

// The bytes of a name or path given as decode() makes it: text as UTF-8,
// each kept byte as itself. For a text without kept bytes the same as
// QFile::encodeName.
QByteArray encode(const QString& path);

// True when `name` holds no kept byte (it is what QFile, QDir and QFileInfo
// reach under its name).
bool isText(const QString& name);

// `name` as the program shows it: each kept byte as \xE4 (two upper-case
// hex digits), so that a learner can find the file; the rest as it is.
QString shown(const QString& name);

// Every item of `folder` (hidden ones too, not "." and ".."), whatever its
// name, sorted by the names' bytes. Empty with the system's error in
// `*error` when the folder cannot be listed; `*error` is 0 otherwise.
QStringList list(const QString& folder, int* error = nullptr);

}  // namespace FileNames
