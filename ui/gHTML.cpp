// HTML editor container.
#include "gHTML.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

namespace {
// Joins the editor viewer to the window that embeds it and carries out the editor's print command.
// The constructor routes the viewer's callbacks outward; reported HTML and version are stored on
// the way, and a print request is handled here. Printing runs print, loadForPrint, then
// printLoaded once the browser has loaded a temporary page file. The print handlers, the print
// profile and the file counter are shared by every container in the process.
std::function<void(const QString&)>& printHandler() {
  static std::function<void(const QString&)> h;
  return h;
}
std::function<void(QWebEngineView*)>& printLoadedHandler() {
  static std::function<void(QWebEngineView*)> h;
  return h;
}

// The print viewer loads nothing but its own page file and inline data:
// no web address, no other local file.
class PrintRequestFilter : public QWebEngineUrlRequestInterceptor {
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
  // With no page folder every local file is refused. Otherwise the file must lie directly in that
  // folder and its name must begin with print, so print3.html passes and a file in a subfolder
  // does not; the names loadForPrint gives must keep to this.
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    const QUrl url = info.requestUrl();
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("data") || scheme == QLatin1String("about")) return;
    const QString folder = gHTMLvw::PageFolder();
    if (url.isLocalFile() && !folder.isEmpty() &&
        QFileInfo(url.toLocalFile()).absolutePath() == QDir(folder).absolutePath() &&
        QFileInfo(url.toLocalFile()).fileName().startsWith(QLatin1String("print")))
      return;
    info.block(true);
  }
};

// One off-the-record profile for printing: scripts off, remote and other
// local loads refused.
QWebEngineProfile* printProfile() {
  static QWebEngineProfile* profile = nullptr;
  if (!profile) {
    // The application object must exist by now, since it becomes the owner; the profile has to
    // outlive the print pages built on it.
    profile = new QWebEngineProfile(qApp);
    QWebEngineSettings* s = profile->settings();
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    profile->setUrlRequestInterceptor(new PrintRequestFilter(profile));
  }
  return profile;
}

int printCounter = 0;

}  // namespace

gHTML::gHTML(QWidget* parent) : QWidget(parent), view_(new gHTMLvw(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  view_->setObjectName(QStringLiteral("gHTMLvw1"));
  setFocusPolicy(Qt::NoFocus);

  view_->OnCkReady = [this](const QString& version) {
    ck_Version = version;
    if (OnCkReady) OnCkReady(version);
  };
  view_->OnCkDataChanged = [this](const QString& html) {
    // Stored before the window is told, so its handler already finds the new text in rawHTML.
    rawHTML = html;
    if (OnCkDataChanged) OnCkDataChanged(html);
  };
  view_->OnCkError = [this](const QString& message) {
    if (OnCkError) OnCkError(message);
  };
  view_->OnCkResized = [this] {
    if (OnCkResized) OnCkResized();
  };
  view_->OnCkPrint = [this] { print(); };
  view_->OnCkIncomplete = [this] {
    if (OnCkIncomplete) OnCkIncomplete();
  };
  view_->OnRendererEnded = [this] {
    if (OnRendererEnded) OnRendererEnded();
  };
}

gHTML::~gHTML() {
  if (!printFile_.isEmpty()) QFile::remove(printFile_);
}

void gHTML::SetPrintHandler(std::function<void(const QString&)> handler) {
  printHandler() = std::move(handler);
}

void gHTML::SetPrintLoadedHandler(std::function<void(QWebEngineView*)> handler) {
  printLoadedHandler() = std::move(handler);
}

void gHTML::Open() {
  view_->Open();
  // Set before OnOpen, so a handler that calls reloadEditor there gets the start mode; a later
  // change of ckStartupMode has no effect until the next Open.
  ckMode_ = ckStartupMode;
  if (OnOpen) OnOpen();
}

bool gHTML::reloadEditor(const QString& html) {
  // rawHTML itself is not changed here, so a later call with an empty text loads whatever rawHTML
  // holds then, not the html passed now.
  const QString text = html.isEmpty() ? rawHTML : html;
  view_->ckIsReadOnly = ckIsReadOnly;
  view_->ckAllowSource = ckAllowSource;
  view_->ckToolbar = ckToolbar;
  view_->ckSkin = ckSkin;
  view_->ckMode = ckMode_;
  view_->ckLanguage = ckLanguage;
  return view_->loadEditor(text);
}

void gHTML::print() {
  // The editor's current text (also one typed in source mode), or the
  // last one it reported when it gives none.
  QPointer<gHTML> self(this);
  // The answer may come after the container is gone; the guarded pointer is then null and nothing
  // is printed.
  view_->requestData([self](const std::optional<QString>& html) {
    if (!self) return;
    const QString text = html ? *html : self->rawHTML;
    if (printHandler()) {
      printHandler()(text);
      return;
    }
    self->loadForPrint(text);
  });
}

void gHTML::loadForPrint(const QString& html) {
  if (!htmlPrint_) {
    htmlPrint_ = new QWebEngineView(this);
    htmlPrint_->setPage(new QWebEnginePage(printProfile(), htmlPrint_));
    htmlPrint_->setObjectName(QStringLiteral("htmlPrint"));
    htmlPrint_->setGeometry(0, 0, width(), 1);
    // Connected once, together with the viewer that later prints reuse; connecting on each call
    // would print one load several times.
    connect(htmlPrint_, &QWebEngineView::loadFinished, this, [this](bool ok) {
      if (ok) printLoaded();
    });
  }
  // A page file of its own (texts with pictures exceed what an inline
  // page may hold), UTF-8 declared, in the process's private folder.
  const QString folder = gHTMLvw::PageFolder();
  if (folder.isEmpty()) return;
  if (!printFile_.isEmpty()) QFile::remove(printFile_);
  printFile_ = QDir(folder).filePath(QStringLiteral("print%1.html").arg(++printCounter));
  QFile f(printFile_);
  const QByteArray page =
      QByteArrayLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>") + html.toUtf8() +
      QByteArrayLiteral("</body></html>");
  // A short write or a failed flush counts as failure too, so a truncated page is not printed. The
  // name stays in printFile_, and the next print or the destructor removes what was left.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(page) != page.size() || !f.flush()) {
    if (OnCkError) OnCkError(QStringLiteral("Error writing to temp file '") + printFile_ + QLatin1Char('\''));
    return;
  }
  f.close();
  htmlPrint_->load(QUrl::fromLocalFile(printFile_));
}

void gHTML::printLoaded() {
  if (printLoadedHandler()) {
    printLoadedHandler()(htmlPrint_);
    return;
  }
  // On the heap because print() returns before the job is done and needs the printer until
  // printFinished.
  auto* printer = new QPrinter(QPrinter::HighResolution);
  QPrintDialog dialog(printer, this);
  if (dialog.exec() != QDialog::Accepted) {
    delete printer;
    return;
  }
  // Single-shot because the viewer is kept: on a second print a lasting connection would delete
  // the first printer again.
  connect(
      htmlPrint_, &QWebEngineView::printFinished, this, [printer](bool) { delete printer; },
      Qt::SingleShotConnection);
  htmlPrint_->print(printer);
}
