// The HTML editor container that windows embed: the editor viewer gHTMLvw1
// filling it, the editor settings that the window sets, the last HTML and
// version the editor reported, and printing of that HTML when the editor's
// print command is used.
#pragma once

#include "gHTMLvw.h"

#include <QWidget>

#include <functional>

class gHTML : public QWidget {
  Q_OBJECT
 public:
  explicit gHTML(QWidget* parent = nullptr);
  ~gHTML() override;

  // Settings copied into the editor viewer by reloadEditor.
  bool ckAllowSource = true;
  bool ckIsReadOnly = false;
  QString ckLanguage;
  QString ckSkin;
  int ckStartupMode = 0;  // read once, when the container opens
  QString ckToolbar;
  // The HTML the editor reported last (a window may set it too).
  QString rawHTML;

  // The editor version reported last; empty before the editor was ready.
  const QString& ckVersion() const { return ck_Version; }

  // The control's open step: the viewer builds its first page, the start
  // mode is taken from ckStartupMode, then OnOpen runs.
  void Open();

  // Copies the settings into the viewer and rebuilds the editor page with
  // the HTML (an empty text: rawHTML). False when the page could not be
  // written (reported through OnCkError).
  bool reloadEditor(const QString& html);
  void loadData(const QString& html, bool scrollToEnd) { gHTMLvw1()->loadHTML(html, scrollToEnd); }
  void insertHTML(const QString& html) { gHTMLvw1()->insertHTML(html); }
  void insertText(const QString& text) { gHTMLvw1()->insertText(text); }
  void scrollTop() { gHTMLvw1()->scrollTop(); }
  void scrollBottom() { gHTMLvw1()->scrollBottom(); }

  gHTMLvw* gHTMLvw1() const { return view_; }

  // Asks the editor for its current text (see gHTMLvw::requestData).
  void requestData(std::function<void(const std::optional<QString>& html)> done) {
    gHTMLvw1()->requestData(std::move(done));
  }

  // How a print request is carried out: given the HTML to print. The
  // default loads it into the hidden print viewer (scripts and every load
  // from outside off) and prints it through a print dialog. Tests replace
  // it.
  static void SetPrintHandler(std::function<void(const QString& html)> handler);
  // Replaces only the last step of the default: given the print viewer
  // once it has loaded the text, instead of the print dialog (tests).
  static void SetPrintLoadedHandler(std::function<void(QWebEngineView* view)> handler);
  // Loads the HTML into the print viewer as the default print does; the
  // viewer prints (or hands itself to the loaded handler) when loaded.
  void loadForPrint(const QString& html);
  QWebEngineView* htmlPrint() const { return htmlPrint_; }

  std::function<void(const QString& html)> OnCkDataChanged;
  std::function<void(const QString& message)> OnCkError;
  std::function<void(const QString& version)> OnCkReady;
  std::function<void()> OnCkResized;
  std::function<void()> OnOpen;
  std::function<void()> OnCkIncomplete;
  std::function<void()> OnRendererEnded;

 private:
  void print();
  void printLoaded();

  gHTMLvw* view_;
  QWebEngineView* htmlPrint_ = nullptr;
  QString printFile_;
  int ckMode_ = 0;
  QString ck_Version;
};
