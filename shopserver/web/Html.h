// Escaping of every text the web layer writes into a page. Element text and
// attribute values use the same escaping, so any text may go anywhere.
#pragma once

#include <QString>

namespace web {

// The text with &, <, >, " and ' replaced by character references; line
// ends stay as they are.
QString escape(const QString& text);

// Like escape, with each line end (LF, CR LF) written as <br>: for labels
// and messages that keep their lines.
QString escapeLines(const QString& text);

}  // namespace web
