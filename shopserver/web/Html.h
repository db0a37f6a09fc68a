// Escaping of every text the web layer writes into a page. Element text and
// attribute values use the same escaping, so any text may go anywhere.
//
// Pages are written as UTF-8 bytes straight into a std::string; the append
// functions escape and encode in one pass. EscapedText keeps a text's escaped
// bytes until the text changes, so a control that keeps its text between
// renderings escapes it once.
#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

namespace web {

// The text with &, <, >, " and ' replaced by character references; line
// ends stay as they are.
QString escape(const QString& text);

// Like escape, with each line end (LF, CR LF) written as <br>: for labels
// and messages that keep their lines.
QString escapeLines(const QString& text);

// Appends the text escaped as by escape(), encoded as UTF-8 (a lone
// surrogate becomes U+FFFD, as in QString::toUtf8).
void appendEscaped(std::string& out, QStringView text);
// Appends the text escaped as by escapeLines(), encoded as UTF-8.
void appendEscapedLines(std::string& out, QStringView text);
// Appends the number in decimal.
void appendInt(std::string& out, long long value);

// A text's escaped UTF-8 bytes, remade only when the text differs from the
// one they were made of (an unchanged QString shares its data, so the test
// is one pointer comparison).
class EscapedText {
 public:
  // The escaped bytes of `text` (with <br> line ends when `lines`).
  const std::string& of(const QString& text, bool lines = false);

 private:
  QString source_;
  std::string bytes_;
  bool valid_ = false;
  bool lines_ = false;
};

}  // namespace web
