// The window that edits one HTML text (the web shop's legal texts) in the
// rich-text editor. It stores nothing itself: "Speichern" hands the text's
// identifier and the current HTML to the owner's SaveClicked handler, whose
// answer decides whether the window stays open (true) or closes (false).
// "Schließen" and Escape close without saving.
//
// "Speichern" asks the editor for its current text (also one edited in
// source mode) and hands over only a text that arrived whole. Without the
// editor, before it is ready, after its renderer ended or when its text
// cannot be read, nothing is handed over: the stored text stays and the
// user is told why.
#pragma once

#include "gHTML.h"

#include <QDialog>

#include <functional>

class QPushButton;
class QTimer;

class HTMLEdit : public QDialog {
  Q_OBJECT
 public:
  // title: window title ("Impressum", ...); id: the text's identifier (its
  // preference key), handed back with SaveClicked; html: the initial text.
  // Shows the notice "Kein Vorgabetext vorhanden" ... when html is empty.
  HTMLEdit(const QString& title, const QString& id, const QString& html, QWidget* parent = nullptr);

  // The five legal texts: window title and preference key, in menu order.
  struct LegalText {
    const char* title;
    const char* key;
  };
  static const std::vector<LegalText>& LegalTexts();

  // Texts the user is shown.
  static QString editorMissingText();
  static QString notReadText();
  static QString rendererEndedText();

  // The identifier and the current HTML (the initial text until the editor
  // reports a change).
  const QString& Id() const { return mid; }
  const QString& HTML() const { return mHTMLString; }
  // Replaces the text and reloads the editor with it.
  void SetHTML(const QString& html);

  // Save handler: (identifier, HTML) -> keep the window open.
  std::function<bool(const QString& id, const QString& html)> SaveClicked;

  gHTML* gHTML1() const { return gHTML1_; }
  QPushButton* PushButton1() const { return pushButton1_; }
  QPushButton* PushButton2() const { return pushButton2_; }

  // "Speichern": the owner gets the text later, once the editor has
  // answered (through the event loop).
  void PushButton1_Action();
  void PushButton2_Action();
  // True while "Speichern" waits for the editor's text.
  bool saving() const { return saving_; }

 private:
  void ReloadTimer_Action();
  void Event_Open();
  void finishSave(const QString& html);

  QString mid;
  QString mHTMLString;
  QWidget* content_;
  gHTML* gHTML1_;
  QPushButton* pushButton1_;
  QPushButton* pushButton2_;
  QTimer* reloadTimer_;
  bool editorMissing_ = false;
  bool rendererEnded_ = false;
  bool saving_ = false;
};
