// HTML editor container.
#include "gHTML.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

namespace {
std::function<void(const QString&)>& printHandler() {
  static std::function<void(const QString&)> h;
  return h;
}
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
}

void gHTML::SetPrintHandler(std::function<void(const QString&)> handler) {
  printHandler() = std::move(handler);
}

void gHTML::Open() {
  view_->Open();
  ckMode_ = ckStartupMode;
  if (OnOpen) OnOpen();
}

bool gHTML::reloadEditor(const QString& html) {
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
  const QString html = rawHTML;
  if (printHandler()) {
    printHandler()(html);
    return;
  }
  // The text as last reported goes into a hidden viewer, which prints it
  // once loaded.
  if (!htmlPrint_) {
    htmlPrint_ = new QWebEngineView(this);
    htmlPrint_->setObjectName(QStringLiteral("htmlPrint"));
    htmlPrint_->setGeometry(0, 0, width(), 1);
    connect(htmlPrint_, &QWebEngineView::loadFinished, this, [this](bool ok) {
      if (!ok) return;
      auto* printer = new QPrinter(QPrinter::HighResolution);
      QPrintDialog dialog(printer, this);
      if (dialog.exec() != QDialog::Accepted) {
        delete printer;
        return;
      }
      connect(
          htmlPrint_, &QWebEngineView::printFinished, this, [printer](bool) { delete printer; },
          Qt::SingleShotConnection);
      htmlPrint_->print(printer);
    });
  }
  htmlPrint_->setHtml(html);
}
