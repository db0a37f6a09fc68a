// The editor-hosting HTML viewer.
#include "gHTMLvw.h"

#include "WebEngineSandbox.h"
#include "global/Pathkit.h"
#include "system/VexaSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include <QPointer>

#include <memory>

namespace {

// Page files written by all instances together.
int nbrInst = 0;

// Creates the folder on the first call and hands out the same one afterwards. The static pointer
// owns it, so the folder and what is left in it go when the process ends normally.
QTemporaryDir* pageDir() {
  static std::unique_ptr<QTemporaryDir> dir;
  if (!dir)
    dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/ventorix-ghtml-XXXXXX"));
  // A folder that could not be created stays invalid for the rest of the run, because creation is
  // tried once. Callers must handle the null.
  return dir->isValid() ? dir.get() : nullptr;
}

// One off-the-record profile for every editor: nothing is stored on disk.
QWebEngineProfile* editorProfile() {
  static QWebEngineProfile* profile = nullptr;
  if (!profile) {
    // Without a storage name the profile is off the record. The application object owns it, so it
    // outlives a single viewer.
    profile = new QWebEngineProfile(qApp);
    // The page is itself a local file and loads the editor's scripts from a different local
    // folder, which needs this permission. The next line keeps such pages from reaching remote
    // addresses.
    profile->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    profile->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  }
  return profile;
}

// The editor page: script errors go to the debug log and to the viewer's
// list of page errors.
class EditorPage : public QWebEnginePage {
 public:
  EditorPage(QWebEngineProfile* profile, QStringList* errors, QObject* parent)
      : QWebEnginePage(profile, parent), errors_(errors) {}

 protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                const QString& source) override {
    // Warnings and informational output are dropped here, so they reach neither the log nor the
    // list.
    if (level != ErrorMessageLevel) return;
    // Gives, for example, "x is not defined (config.js:12)": the source is cut down to its file
    // name.
    const QString text = message + QStringLiteral(" (") + QFileInfo(source).fileName() + QLatin1Char(':') +
                         QString::number(line) + QLatin1Char(')');
    VexaSystem::DebugLog(1, QStringLiteral("gHTML page: ") + text);
    // Beyond 100 entries an error is still logged but no longer kept, so a script failing in a
    // loop cannot grow the list without limit.
    if (errors_->size() < 100) errors_->append(text);
  }

 private:
  QStringList* errors_;
};

bool isFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

std::optional<QStringList>& folderOverride() {
  static std::optional<QStringList> folders;
  return folders;
}

}  // namespace

gHTMLvw::gHTMLvw(QWidget* parent) : QWebEngineView(parent) {
  ui::logWebEngineSandbox();
  setPage(new EditorPage(editorProfile(), &pageErrors_, this));
  // The title is the page's only channel back to the program, so each title change is treated as
  // one message.
  connect(this, &QWebEngineView::titleChanged, this, [this](const QString& title) { handleChanges(title); });
  // A new load invalidates the old editor at once. Until the new page sends its ready message,
  // requestData answers with nothing.
  connect(page(), &QWebEnginePage::loadStarted, this, [this] { editorReady_ = false; });
  connect(page(), &QWebEnginePage::renderProcessTerminated, this,
          [this](QWebEnginePage::RenderProcessTerminationStatus status, int code) {
            editorReady_ = false;
            VexaSystem::DebugLog(1, QStringLiteral("gHTML: renderer ended (status %1, code %2)")
                                        .arg(static_cast<int>(status))
                                        .arg(code));
            if (OnRendererEnded) OnRendererEnded();
          });
}

// The override is read only by checkFolders, which a viewer no longer runs once it has found a
// folder. Set it before that viewer's first load.
void gHTMLvw::setEditorFolders(const QStringList& folders) {
  if (folders.isEmpty()) {
    folderOverride().reset();
  } else {
    folderOverride() = folders;
  }
}

gHTMLvw::~gHTMLvw() {
  if (!htmlFile_.isEmpty()) QFile::remove(htmlFile_);
}

QString gHTMLvw::PageFolder() {
  QTemporaryDir* dir = pageDir();
  return dir ? dir->path() : QString();
}

void gHTMLvw::Open() { loadEditor(QString()); }

void gHTMLvw::raiseError(const QString& message) {
  VexaSystem::DebugLog(1, QStringLiteral("gHTML: ") + message);
  if (OnCkError) OnCkError(message);
}

// Takes the first candidate that exists and ignores the rest. If none exists, initialized_ stays
// false, so the next loadEditor searches and reports again. A folder without "skins" still counts
// as found; only the skin entry will then be missing.
void gHTMLvw::checkFolders() {
  const QStringList candidates =
      folderOverride() ? *folderOverride()
                       : QStringList{
                             Pathkit::Resources().child(QStringLiteral("ckeditor")).nativePath(),
                             Pathkit::ApplicationFolder().child(QStringLiteral("ckeditor")).nativePath(),
                             QStringLiteral("/usr/share/javascript/ckeditor"),
                         };
  for (const QString& c : candidates) {
    if (!isFolder(c)) continue;
    ckFolder_ = c;
    const QString skins = QDir(c).filePath(QStringLiteral("skins"));
    if (isFolder(skins)) {
      ckSkinsFolder_ = skins;
    } else {
      raiseError(QStringLiteral("'skins' subfolder not found in 'ckeditor' folder"));
    }
    initialized_ = true;
    return;
  }
  raiseError(QStringLiteral("'ckeditor' subfolder not found in application folder"));
}

// Writes the normalised name back to the public setting: "Moono-Lisa" becomes "moono-lisa", which
// must match the folder's spelling where file names are case-sensitive. On failure the entry is
// empty and the page is built without a skin setting.
QString gHTMLvw::loadSkin() {
  if (ckSkin.isEmpty()) ckSkin = QStringLiteral("moono-lisa");
  ckSkin = ckSkin.toLower();
  if (ckSkinsFolder_.isEmpty()) {
    raiseError(QStringLiteral("Error processing CKEditor skin"));
    return QString();
  }
  if (isFolder(QDir(ckSkinsFolder_).filePath(ckSkin))) return gHTMLPage::SkinEntry(ckSkin);
  raiseError(QStringLiteral("'") + ckSkin + QStringLiteral("' subfolder not found in 'skins' folder"));
  return QString();
}

// Starts from the built-in definition, so an unreadable or missing file costs an error message but
// not the toolbar.
QString gHTMLvw::loadToolbar() {
  QString definition = gHTMLPage::BuiltinToolbarDefinition();
  if (!ckToolbar.isEmpty()) {
    // The program's resources first, then beside the editor folder, then
    // beside the program.
    QStringList candidates = {Pathkit::Resources().child(ckToolbar).nativePath()};
    if (!ckFolder_.isEmpty()) candidates << QFileInfo(ckFolder_).dir().filePath(ckToolbar);
    candidates << Pathkit::ApplicationFolder().child(ckToolbar).nativePath();
    bool found = false;
    for (const QString& c : candidates) {
      QFile f(c);
      if (!c.isEmpty() && QFileInfo(c).isFile() && f.open(QIODevice::ReadOnly)) {
        definition = QString::fromUtf8(f.readAll());
        found = true;
        break;
      }
    }
    if (!found)
      raiseError(QStringLiteral("Toolbar File ") + ckToolbar + QStringLiteral(" not found, default used !"));
  }
  QStringList errors;
  const QString entry = gHTMLPage::ToolbarEntry(definition, ckAllowSource, ckToolbar, &errors);
  for (const QString& e : errors) raiseError(e);
  return entry;
}

// Needs ckFolder_ and ckSkinsFolder_, so checkFolders has to run first; loadEditor sees to that.
QString gHTMLvw::scriptEditor() {
  gHTMLPage::PageSettings s;
  if (!ckFolder_.isEmpty()) {
    s.pathUrl = QUrl::fromLocalFile(QFileInfo(ckFolder_).dir().absolutePath()).toString(QUrl::FullyEncoded);
  }
  s.readOnly = ckIsReadOnly;
  s.language = ckLanguage;
  s.skinEntry = loadSkin();
  s.toolbarEntry = loadToolbar();
  s.mode = ckMode;
  return gHTMLPage::FillTemplate(gHTMLPage::PageTemplate(), s);
}

bool gHTMLvw::createHtml(const QString& page) {
  if (!htmlFile_.isEmpty()) QFile::remove(htmlFile_);
  // The counter is shared by all viewers and never goes back, so names do not collide: two viewers
  // get ghtml1.html and ghtml2.html, and a reload in the first one writes ghtml3.html.
  ++nbrInst;
  ckInst_ = nbrInst;
  QTemporaryDir* dir = pageDir();
  if (!dir) {
    raiseError(QStringLiteral("Error: temp file is Nil ''"));
    return false;
  }
  const QString path =
      dir->filePath(QStringLiteral("ghtml") + QString::number(ckInst_) + QStringLiteral(".html"));
  QFile f(path);
  const QByteArray bytes = page.toUtf8();
  // The flush brings out write errors that buffering would hide, such as a full disk, before the
  // page is loaded.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush()) {
    raiseError(QStringLiteral("Error writing to temp file '") + QDir::toNativeSeparators(path) +
               QLatin1Char('\''));
    return false;
  }
  f.close();
  // Recorded only after a complete write; the destructor and the next createHtml delete the file
  // by this path.
  htmlFile_ = path;
  return true;
}

bool gHTMLvw::loadEditor(const QString& html) {
  if (!initialized_) checkFolders();
  // The text goes in after the other placeholders are filled, so a document that itself contains
  // "%lang%" keeps it unchanged.
  const QString page = gHTMLPage::InsertInitialHTML(scriptEditor(), html);
  if (!createHtml(page) || !QFileInfo(htmlFile_).isReadable()) return false;
  // Loading is asynchronous: a true result means the load was started, not that the editor is
  // ready.
  load(QUrl::fromLocalFile(htmlFile_));
  return true;
}

void gHTMLvw::runScript(const QString& script) { page()->runJavaScript(script); }

void gHTMLvw::requestData(std::function<void(const std::optional<QString>& html)> done) {
  if (!editorReady_) {
    // Here `done` runs before requestData returns, unlike the later answer below, so callers must
    // cope with both orders.
    done(std::nullopt);
    return;
  }
  QPointer<gHTMLvw> self(this);
  page()->runJavaScript(QStringLiteral("myCKEgetData();"), [self, done = std::move(done)](const QVariant& v) {
    if (!self) return;
    // An empty string is a valid answer and is passed on as an empty text; a result of another
    // type counts as no answer.
    if (v.typeId() == QMetaType::QString) {
      done(v.toString());
    } else {
      done(std::nullopt);
    }
  });
}

void gHTMLvw::loadHTML(const QString& html, bool scrollToEnd) {
  if (html.isEmpty()) return;
  // Set before the script runs because the page's data-ready message consumes it. A later call
  // with false cancels a scroll still pending.
  scrollWhenReady_ = scrollToEnd;
  runScript(QStringLiteral("myCKE.setData(") + gHTMLPage::JsStringLiteral(gHTMLPage::CleanEndOfLine(html)) +
            QStringLiteral(");"));
}

void gHTMLvw::insertHTML(const QString& html) {
  if (html.isEmpty()) return;
  runScript(QStringLiteral("myCKE.insertHtml(") +
            gHTMLPage::JsStringLiteral(gHTMLPage::CleanEndOfLine(html)) + QStringLiteral(");"));
}

// Line breaks are kept here, unlike in insertHTML, since they are part of plain text; the literal
// escapes them.
void gHTMLvw::insertText(const QString& text) {
  if (text.isEmpty()) return;
  runScript(QStringLiteral("myCKE.insertText(") + gHTMLPage::JsStringLiteral(text) + QStringLiteral(");"));
}

void gHTMLvw::scrollTop() { runScript(QStringLiteral("myCKEscrollTop();")); }

void gHTMLvw::scrollBottom() { runScript(QStringLiteral("myCKEscrollBottom();")); }

void gHTMLvw::handleChanges(const QString& message) {
  // The decoder keeps the pieces of a long text between calls, so titles must arrive here in the
  // order the page set them.
  const gHTMLPage::PageMessage m = decoder_.handle(message);
  switch (m.kind) {
    case gHTMLPage::PageMessage::DataChanged:
      // Stored before the event, so a handler that reads rawHTML() sees the new text.
      rawHTML_ = m.value;
      if (OnCkDataChanged) OnCkDataChanged(m.value);
      break;
    case gHTMLPage::PageMessage::Ready:
      // Set before the event, so an OnCkReady handler can already call requestData.
      editorReady_ = true;
      if (OnCkReady) OnCkReady(m.value);
      break;
    case gHTMLPage::PageMessage::Resized:
      if (OnCkResized) OnCkResized();
      break;
    case gHTMLPage::PageMessage::Print:
      if (OnCkPrint) OnCkPrint();
      break;
    case gHTMLPage::PageMessage::DataReady:
      if (scrollWhenReady_) {
        // Cleared first, so one loadHTML causes at most one scroll.
        scrollWhenReady_ = false;
        scrollBottom();
      }
      break;
    case gHTMLPage::PageMessage::Incomplete:
      raiseError(QStringLiteral("gHTML chunks incomplete"));
      if (OnCkIncomplete) OnCkIncomplete();
      break;
    case gHTMLPage::PageMessage::None:
      break;
  }
}
