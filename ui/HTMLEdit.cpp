// The HTML text window.
#include "HTMLEdit.h"

#include "Anchors.h"
#include "MinimalBar.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QPushButton>
#include <QTimer>

#include <exception>

namespace {
// Design size of the window's content.
constexpr int kWidth = 692;
// The anchor rectangles in the constructor are given in this 692 x 598 space.
constexpr int kHeight = 598;
}  // namespace

QString HTMLEdit::editorMissingText() {
  return QStringLiteral(
      "Der HTML-Editor (CKEditor) wurde nicht gefunden.\n\nDer Text kann nicht bearbeitet werden; der "
      "gespeicherte Text bleibt unverändert. Bitte installieren Sie den Editor (Debian-Paket \"ckeditor\").");
}

QString HTMLEdit::notReadText() {
  return QStringLiteral(
      "Der Text konnte nicht vollständig aus dem HTML-Editor gelesen werden und wurde nicht gespeichert.\n\n"
      "Der gespeicherte Text bleibt unverändert.");
}

QString HTMLEdit::rendererEndedText() {
  return QStringLiteral(
      "Der HTML-Editor wurde unerwartet beendet. Ungespeicherte Änderungen sind verloren; der gespeicherte "
      "Text "
      "bleibt unverändert.\n\nBitte schließen Sie das Fenster und öffnen Sie den Text erneut.");
}

const std::vector<HTMLEdit::LegalText>& HTMLEdit::LegalTexts() {
  static const std::vector<LegalText> texts = {
      {"Kontaktdaten", "company.EditOnlineContactHTML"},
      {"Impressum", "company.EditOnlineImprintHTML"},
      {"AGB", "company.EditOnlineAGBHTML"},
      {"Widerrufsbelehrung", "company.EditOnlineRevocationHTML"},
      {"Datenschutzverordnung", "company.EditOnlineGDPRHTML"},
  };
  return texts;
}

// Builds the editor with its handlers, the buttons, the timer and the anchors, then opens the
// editor and tests whether it was found. Event_Open follows last because it uses the result of
// that test, the save button and the timer. The initial text is not loaded here:
// ReloadTimer_Action does that once the event loop runs.
HTMLEdit::HTMLEdit(const QString& title, const QString& id, const QString& html, QWidget* parent)
    : QDialog(parent), mid(id), mHTMLString(html) {
  setObjectName(QStringLiteral("HTMLEdit"));
  setWindowTitle(QStringLiteral("Untitled"));
  setModal(true);
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  setWindowFlag(Qt::WindowCloseButtonHint, true);
  setMinimumSize(64, 64);

  content_ = MinimalBar::InstallWithContent(this, QSize(kWidth, kHeight));

  // Controls in creation order.
  gHTML1_ = new gHTML(content_);
  gHTML1_->setObjectName(QStringLiteral("gHTML1"));
  // Keeps HTML() in step with the changes the editor reports, without waiting for a save.
  gHTML1_->OnCkDataChanged = [this](const QString& h) { mHTMLString = h; };
  gHTML1_->OnCkReady = [](const QString& version) {
    VexaSystem::DebugLog(1, QStringLiteral("HTML-Editor bereit: CKEditor ") + version);
  };
  // A change report that did not arrive whole leaves the text as it was;
  // "Speichern" reads the editor's text anew in any case.
  gHTML1_->OnCkIncomplete = [] {
    VexaSystem::DebugLog(1, QStringLiteral("HTML-Editor: Text nicht vollständig übertragen"));
  };
  gHTML1_->OnRendererEnded = [this] {
    rendererEnded_ = true;
    // Clearing the flag makes a late answer to requestData return without saving. rendererEnded_
    // is not reset, so later save attempts end in the notice.
    saving_ = false;
    pushButton1_->setEnabled(false);
    Platform::message(rendererEndedText());
  };
  pushButton1_ = new QPushButton(QStringLiteral("Speichern"), content_);
  pushButton1_->setObjectName(QStringLiteral("PushButton1"));
  // Buttons in a QDialog are auto-default otherwise, and Enter could then trigger a save.
  pushButton1_->setAutoDefault(false);
  connect(pushButton1_, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
  pushButton2_ = new QPushButton(QStringLiteral("Schließen"), content_);
  pushButton2_->setObjectName(QStringLiteral("PushButton2"));
  pushButton2_->setAutoDefault(false);
  connect(pushButton2_, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
  reloadTimer_ = new QTimer(this);
  reloadTimer_->setObjectName(QStringLiteral("ReloadTimer"));
  reloadTimer_->setInterval(1);
  connect(reloadTimer_, &QTimer::timeout, this, [this] { ReloadTimer_Action(); });

  auto* anchors = new ui::Anchors(content_, QSize(kWidth, kHeight));
  anchors->add(gHTML1_, QRect(0, 0, 692, 555), ui::Anchors::All);
  anchors->add(pushButton1_, QRect(561, 567, 111, 20), ui::Anchors::Right | ui::Anchors::Bottom);
  anchors->add(pushButton2_, QRect(20, 567, 104, 20), ui::Anchors::Left | ui::Anchors::Bottom);
  gHTML1_->Open();
  editorMissing_ = !gHTML1_->gHTMLvw1()->editorFound();
  Event_Open();
  setWindowTitle(title);
}

void HTMLEdit::Event_Open() {
  gHTML1_->ckToolbar = QStringLiteral("toolbar_custom.js");
  gHTML1_->ckSkin = QStringLiteral("moono-lisa");
  if (editorMissing_) {
    // Nothing to edit with: the stored text is kept, "Speichern" is off.
    pushButton1_->setEnabled(false);
    Platform::message(editorMissingText());
    return;
  }
  // The timer is started only when an editor exists; otherwise the early return above leaves it
  // stopped and no reload is tried.
  reloadTimer_->start();
  if (mHTMLString.isEmpty()) {
    Platform::message(
        QStringLiteral("Kein Vorgabetext vorhanden\n\n"
                       "Bitte erstellen Sie einen neuen Text oder kopieren Sie ihn über die "
                       "Zwischenablage."));
  }
}

void HTMLEdit::ReloadTimer_Action() {
  // A page that cannot be written is tried again every 50 ms.
  reloadTimer_->setInterval(50);
  bool loaded = false;
  try {
    loaded = gHTML1_->reloadEditor(mHTMLString);
  } catch (const std::exception&) {
    // An exception counts as a failed try, so the timer keeps running. It must not leave this
    // slot, as Qt does not support exceptions passing through its event loop.
    loaded = false;
  }
  if (loaded) {
    reloadTimer_->stop();
  } else {
    VexaSystem::DebugLog(1, QStringLiteral("CKEDitor Reload IO Exception"));
  }
}

void HTMLEdit::SetHTML(const QString& html) {
  // Stored before the reload, so a reload timer that is still running picks up the new text at its
  // next try instead of the old one.
  mHTMLString = html;
  gHTML1_->rawHTML = html;
  gHTML1_->reloadEditor(html);
}

void HTMLEdit::PushButton1_Action() {
  // The button is disabled while saving, without an editor and after the renderer has ended, but
  // this method is public and can be called directly, so it tests these states itself.
  if (saving_) return;
  if (editorMissing_) {
    Platform::message(editorMissingText());
    return;
  }
  if (rendererEnded_) {
    Platform::message(rendererEndedText());
    return;
  }
  if (!gHTML1_->gHTMLvw1()->editorReady()) {
    // The editor has reported nothing yet: the text is the initial one.
    finishSave(mHTMLString);
    return;
  }
  // Set before the request, so the callback finds the flag true even if it is called immediately.
  saving_ = true;
  pushButton1_->setEnabled(false);
  gHTML1_->requestData([this](const std::optional<QString>& html) {
    if (!saving_) return;  // the renderer ended meanwhile
    // The flag and the button are restored before any outcome is handled, so the user can save
    // again if the text was not read or the owner keeps the window open.
    saving_ = false;
    pushButton1_->setEnabled(true);
    // Tests whether a text arrived, not whether it has content: an empty string is still a value
    // and goes on to finishSave.
    if (!html) {
      Platform::message(notReadText());
      return;
    }
    finishSave(*html);
  });
}

// Updates both copies of the text before calling the owner, so HTML() already returns the saved
// text inside SaveClicked. Without a handler keepOpen stays false and the dialog closes as
// accepted.
void HTMLEdit::finishSave(const QString& html) {
  mHTMLString = html;
  gHTML1_->rawHTML = html;
  bool keepOpen = false;
  if (SaveClicked) keepOpen = SaveClicked(mid, mHTMLString);
  if (!keepOpen) accept();
}

// Ends the dialog with the rejected result and without calling SaveClicked.
void HTMLEdit::PushButton2_Action() { reject(); }
