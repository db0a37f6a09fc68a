// The parts of the HTML editor that need no browser: the page template and
// its filling, the toolbar definition rewrite, line-break removal, the
// JavaScript string literal, and the decoding of the page's title messages
// (with the reassembly of long texts sent in pieces).
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace gHTMLPage {

// The expression the page assigns its messages to.
QString getEventUsed();

// The built-in page template with the placeholders %jsvar%, %chunks%,
// %chunkSize%, %path%, %readOnly%, %lang%, %skin%, %toolbar%, %mode% and
// %HTML%. The page also routes the editor's print command to the message
// "ckPrint" (the installed editor itself is never changed).
QString PageTemplate();

// What fills the template.
struct PageSettings {
  QString pathUrl;  // URL of the folder that holds the "ckeditor" folder; may be empty
  bool readOnly = false;
  QString language;
  QString skinEntry;     // "skin: 'name', " or empty
  QString toolbarEntry;  // from ToolbarEntry
  int mode = 0;          // 0 WYSIWYG, other source
};

// Fills %jsvar%, %chunks%, %chunkSize% (every occurrence) and the other
// placeholders (first occurrence), in this order; comparisons ignore case.
QString FillTemplate(const QString& pageTemplate, const PageSettings& settings);

// Replaces the first %HTML% by the initial HTML with "&", "<" and ">"
// written as character references.
QString InsertInitialHTML(const QString& page, const QString& html);

// The built-in toolbar definition, in the form of an editor configuration
// file.
QString BuiltinToolbarDefinition();

// The toolbar entry of the editor configuration from a definition text:
// the "config.toolbarGroups" section rewritten as object entries, its
// removed buttons completed by Maximize, Save, About, Preview (and Source
// unless allowSource), line breaks removed. `errors` receives "couldn't
// locate toolbarGroups[] section in <name> !" when the section is missing.
QString ToolbarEntry(const QString& definition, bool allowSource, const QString& name, QStringList* errors);

// Rewrites the removed-button list of a section (see ToolbarEntry).
QString RemoveButtons(const QString& section, bool allowSource);

// Removes every carriage return and line feed.
QString CleanEndOfLine(const QString& text);

// A single-quoted JavaScript string literal that no text can end: backslash,
// quote, CR, LF, U+2028 and U+2029 are escaped.
QString JsStringLiteral(const QString& text);

// The skin entry: "skin: '<name>', " for the lower-case name.
QString SkinEntry(const QString& lowerName);

// Pieces of a long text: their size in characters and their largest
// number. A page title holds at most 4096 characters, so a piece with its
// 12-character header stays below that; 9,999 pieces carry about 40
// million characters (a pasted picture of several megabytes fits).
inline constexpr int kChunkSize = 4000;
inline constexpr int kMaxChunks = 9999;

// One decoded page message.
struct PageMessage {
  // Incomplete: a text sent in pieces did not arrive whole (its value is
  // empty); it must not replace any text.
  enum Kind { None, DataChanged, Ready, Resized, Print, DataReady, Incomplete };
  Kind kind = None;
  QString value;
};

// Decodes title messages: "ckData=" + HTML, "ckVers=" + version, "ckResiz",
// "ckPrint", "ckReady" and pieces "ckChunkInit=NNNN", "ckChunkNNNN=piece",
// "ckChunkSent=NNNN". A piece whose number lies outside the size announced
// by the last "Init" is ignored. A transfer without its opening, with a
// closing count that differs from the announced size, or with a piece
// missing yields Incomplete.
class MessageDecoder {
 public:
  PageMessage handle(const QString& message);

 private:
  std::vector<QString> chunk_;
  std::vector<bool> received_;
  bool open_ = false;
};

}  // namespace gHTMLPage
