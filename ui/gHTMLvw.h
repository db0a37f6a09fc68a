// The HTML viewer that hosts the rich-text editor (CKEditor) in a page it
// writes itself. Program to page: short script calls (set the text, insert
// HTML or text, scroll). Page to program: messages assigned to the page's
// title (data changed, ready with version, resized, print, data ready),
// long texts in pieces.
//
// The editor folder "ckeditor" is looked for among the resources, beside the
// program, and in Debian's /usr/share/javascript. Page files go into a
// private temporary folder of the process (created exclusively, removed at
// exit), never into the shared temporary folder under a predictable name.
#pragma once

#include "gHTMLPage.h"

#include <QWebEngineView>

#include <functional>
#include <optional>

class gHTMLvw : public QWebEngineView {
  Q_OBJECT
 public:
  explicit gHTMLvw(QWidget* parent = nullptr);
  ~gHTMLvw() override;

  // Editor settings, read by the next loadEditor.
  bool ckAllowSource = false;
  bool ckIsReadOnly = false;
  QString ckLanguage;
  int ckMode = 0;
  QString ckSkin;     // empty means "moono-lisa"; stored in lower case
  QString ckToolbar;  // toolbar definition file name; empty: built-in

  // The control's open step: builds and loads a page with an empty text.
  void Open();

  // Builds a page with the current settings and the initial HTML, writes it
  // (deleting this control's previous page) and loads it. Failures are
  // reported through OnCkError and answered false; the viewer then keeps
  // its page.
  bool loadEditor(const QString& html);
  // Replaces the editor's text (nothing for an empty text); with
  // scrollToEnd the editor scrolls to the end once the data is ready.
  void loadHTML(const QString& html, bool scrollToEnd);
  void insertHTML(const QString& html);
  void insertText(const QString& text);
  void scrollTop();
  void scrollBottom();

  // "document.title", the expression the page assigns its messages to.
  static QString getEventUsed() { return gHTMLPage::getEventUsed(); }

  // Decodes one page message (title text) and raises the matching event.
  void handleChanges(const QString& message);

  // Asks the page for the editor's current text (in either mode) and hands
  // it to `done`, or nothing when the editor is not ready or the page gives
  // no text. The answer comes later, through the event loop; `done` is not
  // called when this viewer is gone by then.
  void requestData(std::function<void(const std::optional<QString>& html)> done);
  // True from the editor's ready message until the page is replaced or
  // its renderer ends.
  bool editorReady() const { return editorReady_; }
  // True when an editor folder was found.
  bool editorFound() const { return !ckFolder_.isEmpty(); }
  // Replaces the folders searched for the editor (tests); an empty list
  // restores the program's search.
  static void setEditorFolders(const QStringList& folders);

  // Script errors of the pages this viewer showed (at most 100).
  const QStringList& pageErrors() const { return pageErrors_; }

  // The HTML the page reported last.
  const QString& rawHTML() const { return rawHTML_; }
  // The page file written last (empty before the first one).
  const QString& htmlFile() const { return htmlFile_; }
  // The editor folder found (empty when none).
  const QString& ckFolder() const { return ckFolder_; }
  // The process's private folder of page files.
  static QString PageFolder();

  std::function<void(const QString& html)> OnCkDataChanged;
  std::function<void(const QString& message)> OnCkError;
  std::function<void()> OnCkPrint;
  std::function<void(const QString& version)> OnCkReady;
  std::function<void()> OnCkResized;
  // A text sent in pieces did not arrive whole; rawHTML keeps the text
  // reported before.
  std::function<void()> OnCkIncomplete;
  // The page's renderer ended (crashed or was killed); the editor is gone
  // until the next loadEditor.
  std::function<void()> OnRendererEnded;

 private:
  void checkFolders();
  QString scriptEditor();
  QString loadSkin();
  QString loadToolbar();
  bool createHtml(const QString& page);
  void raiseError(const QString& message);
  void runScript(const QString& script);

  gHTMLPage::MessageDecoder decoder_;
  QString ckFolder_;
  QString ckSkinsFolder_;
  int ckInst_ = 0;
  QString htmlFile_;
  bool initialized_ = false;
  QString rawHTML_;
  bool scrollWhenReady_ = false;
  bool editorReady_ = false;
  QStringList pageErrors_;
};
