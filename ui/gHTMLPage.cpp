// Browser-free parts of the HTML editor page.
#include "gHTMLPage.h"

namespace gHTMLPage {

namespace {

// Builds the editor's web page as text and decodes the messages that page sends back, without
// touching a browser. FillTemplate puts the settings into PageTemplate, and InsertInitialHTML then
// adds the document; ToolbarEntry turns a toolbar definition into an entry of the page's editor
// options. In the other direction the page's script assigns each message to document.title, and
// MessageDecoder sorts it by a seven-character prefix, keeping state between calls only while a
// long text arrives in pieces.
void replaceFirst(QString& text, const QString& placeholder, const QString& value) {
  const qsizetype p = text.indexOf(placeholder, 0, Qt::CaseInsensitive);
  if (p >= 0) text.replace(p, placeholder.size(), value);
}

void replaceAll(QString& text, const QString& placeholder, const QString& value) {
  text.replace(placeholder, value, Qt::CaseInsensitive);
}

}  // namespace

QString getEventUsed() { return QStringLiteral("document.title"); }

// The script's gSend first resets the title when the new message equals the current one, because
// assigning the same title is no change; a second ckResiz in a row would otherwise go unnoticed. A
// text 2.5 chunks long goes out as ckChunkInit=0003, the pieces ckChunk0000= to ckChunk0002=, then
// ckChunkSent=0003. These prefixes and the four-digit width must match MessageDecoder::handle.
QString PageTemplate() {
  return QStringLiteral(R"HTML(<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<title>gHTMLdesktop</title>
<script src="%path%/ckeditor/ckeditor.js"></script>
<style>html, body { margin: 0; padding: 0; height: 100%; overflow: hidden; }</style>
</head>
<body onresize="resizeCKE()">
<div id="gEditor_div" style="position: fixed; top: 0px; left: 0px; bottom: 0px; right: 0px;">
<textarea name="gEditor" id="gEditor">
%HTML%
</textarea>
</div>
<script>
// The editor answers resize requests only once its instance is ready.
var myCKEready = false;
function gSend(m) {
  if (%jsvar% === m) { %jsvar% = 'gHTMLdesktop'; }
  %jsvar% = m;
}
var myCKE = CKEDITOR.replace('gEditor', {
  on: {
    change: function(evt) { chunkCKE(evt.editor.getData()); },
    instanceReady: function(evt) { myCKEready = true; gSend('ckVers=' + CKEDITOR.version); resizeCKE(); },
    dataReady: function(evt) { gSend('ckReady'); },
    beforeCommandExec: function(evt) {
      if (evt.data && evt.data.name === 'print') { evt.cancel(); gSend('ckPrint'); }
    }
  },
  removePlugins: 'elementspath,exportpdf,resize',
  readOnly: %readOnly%,
  allowedContent: true,
  startupMode: %mode%,
  defaultLanguage: 'en',
  language: '%lang%',
  %skin%
  %toolbar%
});
</script>
<script>
Number.prototype.pad = function(size) {
  var s = String(this);
  while (s.length < (size || 2)) { s = '0' + s; }
  return s;
};
function resizeCKE() {
  var d = document.getElementById('gEditor_div');
  if (!myCKEready || !d) { return; }
  myCKE.resize(d.clientWidth, d.clientHeight);
  gSend('ckResiz');
}
// The editor's current text in either mode (the program asks for it when
// the text is to be saved); null before the editor is ready.
function myCKEgetData() {
  return myCKEready ? myCKE.getData() : null;
}
function chunkCKE(s) {
  var useChunks = %chunks%;
  var chunkSize = %chunkSize%;
  var width = 4;
  if (!useChunks || s.length < chunkSize) { gSend('ckData=' + s); return; }
  var n = Math.ceil(s.length / chunkSize);
  // More pieces than four digits can number: the program is told that the
  // text did not arrive whole.
  if (n > 9999) { gSend('ckChunkInit=' + n); gSend('ckChunkSent=' + n); return; }
  gSend('ckChunkInit=' + n.pad(width));
  for (var i = 0; i < n; i++) {
    gSend('ckChunk' + i.pad(width) + '=' + s.substr(i * chunkSize, chunkSize));
  }
  gSend('ckChunkSent=' + n.pad(width));
}
function myCKEscrollTop() {
  var r = myCKE.createRange();
  r.moveToPosition(r.root, CKEDITOR.POSITION_AFTER_START);
  myCKE.getSelection().selectRanges([r]);
  r.scrollIntoView();
}
function myCKEscrollBottom() {
  var r = myCKE.createRange();
  r.moveToPosition(r.root, CKEDITOR.POSITION_BEFORE_END);
  myCKE.getSelection().selectRanges([r]);
  r.scrollIntoView();
}
</script>
</body>
</html>
)HTML");
}

// %HTML% is left in place for InsertInitialHTML. The document has to go in last: it stands before
// the editor settings in the page, so a text that contains %lang% would otherwise be filled in
// instead of the setting.
QString FillTemplate(const QString& pageTemplate, const PageSettings& s) {
  QString t = pageTemplate;
  replaceAll(t, QStringLiteral("%jsvar%"), getEventUsed());
  replaceAll(t, QStringLiteral("%chunks%"), QStringLiteral("true"));
  replaceAll(t, QStringLiteral("%chunkSize%"), QString::number(kChunkSize));
  replaceFirst(t, QStringLiteral("%path%"), s.pathUrl);
  replaceFirst(t, QStringLiteral("%readOnly%"),
               s.readOnly ? QStringLiteral("true") : QStringLiteral("false"));
  replaceFirst(t, QStringLiteral("%lang%"), s.language);
  replaceFirst(t, QStringLiteral("%skin%"), s.skinEntry);
  replaceFirst(t, QStringLiteral("%toolbar%"), s.toolbarEntry);
  replaceFirst(t, QStringLiteral("%mode%"),
               s.mode != 0 ? QStringLiteral("'source'") : QStringLiteral("'wysiwyg'"));
  return t;
}

QString InsertInitialHTML(const QString& page, const QString& html) {
  QString escaped = html;
  // The ampersand goes first, or the entities made by the next two lines would be escaped again: a
  // less-than sign would end as &amp;lt; instead of &lt;. Escaping also keeps a closing textarea
  // tag in the document from ending the editor's field early.
  escaped.replace(QLatin1Char('&'), QLatin1String("&amp;"));
  escaped.replace(QLatin1Char('<'), QLatin1String("&lt;"));
  escaped.replace(QLatin1Char('>'), QLatin1String("&gt;"));
  QString t = page;
  replaceFirst(t, QStringLiteral("%HTML%"), escaped);
  return t;
}

// Laid out like a CKEditor config file because ToolbarEntry takes it apart: that looks for
// config.toolbarGroups and config.removeButtons with this spacing before the equals sign, and cuts
// the last four characters, here the semicolon, newline, brace and semicolon at the end.
QString BuiltinToolbarDefinition() {
  const char* entries[] = {
      "{ name: 'document', groups: [ 'mode', 'document', 'doctools' ] }",
      "{ name: 'clipboard', groups: [ 'clipboard', 'undo' ] }",
      "{ name: 'editing', groups: [ 'find', 'selection', 'spellchecker', 'editing' ] }",
      "{ name: 'forms', groups: [ 'forms' ] }",
      "'/'",
      "{ name: 'basicstyles', groups: [ 'basicstyles', 'cleanup' ] }",
      "{ name: 'paragraph', groups: [ 'list', 'indent', 'blocks', 'align', 'bidi', 'paragraph' ] }",
      "{ name: 'links', groups: [ 'links' ] }",
      "{ name: 'insert', groups: [ 'insert' ] }",
      "'/'",
      "{ name: 'styles', groups: [ 'styles' ] }",
      "{ name: 'colors', groups: [ 'colors' ] }",
      "{ name: 'tools', groups: [ 'tools' ] }",
      "{ name: 'others', groups: [ 'others' ] }",
      "{ name: 'about', groups: [ 'about' ] }",
  };
  QString t = QStringLiteral("CKEDITOR.editorConfig = function( config ) {\n\tconfig.toolbarGroups = [\n");
  const int n = static_cast<int>(std::size(entries));
  for (int i = 0; i < n; ++i) {
    t += QStringLiteral("\t\t") + QString::fromLatin1(entries[i]) +
         (i + 1 < n ? QStringLiteral(",\n") : QStringLiteral("\n"));
  }
  t += QStringLiteral(
      "\t];\n\n\tconfig.removeButtons = 'Maximize,BidiLtr,BidiRtl,Language,Save,PasteFromWord';\n};");
  return t;
}

// Writes the entry anew: the names are read out, the missing ones appended, and anything after the
// old closing quote is dropped. The built-in list with source not allowed becomes
// Maximize,BidiLtr,BidiRtl,Language,Save,PasteFromWord,About,Preview,Source; Maximize and Save are
// not added twice.
QString RemoveButtons(const QString& section, bool allowSource) {
  const qsizetype p = section.indexOf(QLatin1String("removeButtons"), 0, Qt::CaseInsensitive);
  QString head = section;
  QStringList list;
  if (p >= 0) {
    head = section.left(p);
    // 17 is the length of removeButtons (13) plus space, colon, space and quote (4), the form
    // ToolbarEntry has just produced; other spacing would shift the first name.
    const qsizetype start = p + 17;
    qsizetype end = section.indexOf(QLatin1Char('\''), start);
    if (end < 0) end = section.size();
    if (start < section.size())
      list = section.mid(start, end - start).split(QLatin1Char(','), Qt::SkipEmptyParts);
  }
  QStringList extra = {QStringLiteral("Maximize"), QStringLiteral("Save"), QStringLiteral("About"),
                       QStringLiteral("Preview")};
  if (!allowSource) extra << QStringLiteral("Source");
  for (const QString& b : extra) {
    if (!list.contains(b, Qt::CaseInsensitive)) list << b;
  }
  return head + QStringLiteral(" removeButtons : '") + list.join(QLatin1Char(',')) + QLatin1Char('\'');
}

QString ToolbarEntry(const QString& definition, bool allowSource, const QString& name, QStringList* errors) {
  QString section;
  const qsizetype p = definition.indexOf(QLatin1String("config.toolbarGroups"), 0, Qt::CaseInsensitive);
  if (p < 0 || definition.isEmpty()) {
    // Not fatal: section stays empty, and the result is then just the removeButtons entry with the
    // required names.
    if (errors)
      *errors << QStringLiteral("couldn't locate toolbarGroups[] section in ") + name + QStringLiteral(" !");
  } else {
    section = definition.mid(p, std::max<qsizetype>(0, definition.size() - p - 4));
  }
  section.replace(QLatin1String("config.toolbarGroups ="), QLatin1String("toolbarGroups :"),
                  Qt::CaseInsensitive);
  section.replace(QLatin1String("config.removeButtons ="), QLatin1String("removeButtons :"),
                  Qt::CaseInsensitive);
  // Entries of an object literal are separated by commas, so the end of the groups array must not
  // keep its semicolon.
  section.replace(QLatin1String("];"), QLatin1String("],"));
  return CleanEndOfLine(RemoveButtons(section, allowSource));
}

QString CleanEndOfLine(const QString& text) {
  QString t = text;
  t.remove(QLatin1Char('\r'));
  t.remove(QLatin1Char('\n'));
  return t;
}

// Line breaks are escaped because a raw one inside the quotes is a syntax error; U+2028 and U+2029
// count as line breaks in older JavaScript. The text it's comes out as 'it\'s', outer quotes
// included.
QString JsStringLiteral(const QString& text) {
  QString out;
  out.reserve(text.size() + 2);
  out += QLatin1Char('\'');
  for (const QChar c : text) {
    switch (c.unicode()) {
      case '\\':
        out += QLatin1String("\\\\");
        break;
      case '\'':
        out += QLatin1String("\\'");
        break;
      case '\r':
        out += QLatin1String("\\r");
        break;
      case '\n':
        out += QLatin1String("\\n");
        break;
      case 0x2028:
        out += QLatin1String("\\u2028");
        break;
      case 0x2029:
        out += QLatin1String("\\u2029");
        break;
      default:
        out += c;
    }
  }
  out += QLatin1Char('\'');
  return out;
}

// Ends in a comma because the toolbar entry follows it in the options object; that entry comes
// last and needs none.
QString SkinEntry(const QString& lowerName) {
  return QStringLiteral("skin: '") + lowerName + QStringLiteral("', ");
}

// Messages must be passed in the order sent. An unknown prefix, such as that of the gHTMLdesktop
// title, gives the default PageMessage, and so do the Init and numbered piece messages, which only
// change the decoder's state.
PageMessage MessageDecoder::handle(const QString& message) {
  PageMessage m;
  if (message.isEmpty()) return m;
  const QString key = message.left(7);
  const QString value = message.mid(7);
  if (key == QLatin1String("ckData=")) {
    m.kind = PageMessage::DataChanged;
    m.value = value;
  } else if (key == QLatin1String("ckVers=")) {
    m.kind = PageMessage::Ready;
    m.value = value;
  } else if (key == QLatin1String("ckResiz")) {
    m.kind = PageMessage::Resized;
  } else if (key == QLatin1String("ckPrint")) {
    m.kind = PageMessage::Print;
  } else if (key == QLatin1String("ckReady")) {
    m.kind = PageMessage::DataReady;
  } else if (key == QLatin1String("ckChunk")) {
    // In ckChunk0001=abc the tag is 0001 and the payload, after the equals sign at position 11, is
    // abc.
    const QString tag = message.mid(7, 4);
    const QString payload = message.mid(12);
    if (tag == QLatin1String("Init")) {
      chunk_.clear();
      received_.clear();
      bool ok = false;
      const int n = payload.toInt(&ok);
      // A count that is no number, is not positive or exceeds kMaxChunks leaves chunk_ empty, so
      // the pieces that follow are ignored and Sent reports Incomplete.
      open_ = ok && n > 0 && n <= kMaxChunks;
      if (open_) {
        chunk_.resize(static_cast<std::size_t>(n));
        received_.assign(static_cast<std::size_t>(n), false);
      }
    } else if (tag == QLatin1String("Sent")) {
      // Whole only when it was announced, the count agrees and every piece
      // came; anything else is reported as incomplete and carries no text.
      bool ok = false;
      const int n = payload.toInt(&ok);
      bool whole = open_ && ok && n == static_cast<int>(chunk_.size());
      // received_ is kept apart from chunk_ because an empty string there does not tell a missing
      // piece from an empty one.
      for (const bool got : received_) whole = whole && got;
      if (whole) {
        QString joined;
        qsizetype size = 0;
        for (const QString& piece : chunk_) size += piece.size();
        joined.reserve(size);
        for (const QString& piece : chunk_) joined += piece;
        m.kind = PageMessage::DataChanged;
        m.value = joined;
      } else {
        m.kind = PageMessage::Incomplete;
      }
      // Cleared in both cases, so a second Sent without a new Init is reported as Incomplete.
      chunk_.clear();
      received_.clear();
      open_ = false;
    } else {
      bool ok = false;
      const int index = tag.toInt(&ok);
      // A piece outside the announced size is ignored.
      if (ok && index >= 0 && static_cast<std::size_t>(index) < chunk_.size()) {
        chunk_[static_cast<std::size_t>(index)] = payload;
        received_[static_cast<std::size_t>(index)] = true;
      }
    }
  }
  return m;
}

}  // namespace gHTMLPage
