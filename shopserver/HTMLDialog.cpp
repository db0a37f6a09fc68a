// HTML dialog.
#include "HTMLDialog.h"

namespace shop {

using namespace web;

// The viewer ends at 583 of 618 and is locked to all four sides, which leaves the strip below it
// for the two buttons, locked to the bottom.
HTMLDialog::HTMLDialog(QString name) : Dialog(std::move(name)) {
  setBounds(0, 0, 686, 618);
  style = QStringLiteral("styBGMain");
  kind = Kind::Sheet;
  resizable = true;
  z = 1;

  auto viewer = std::make_unique<HtmlViewer>(QStringLiteral("HTMLViewer1"));
  viewer->setBounds(0, 0, 686, 583);
  viewer->locks = LockLeft | LockTop | LockRight | LockBottom;
  viewer->z = 1;
  HTMLViewer1 = add(std::move(viewer));

  auto ok = std::make_unique<Button>(QStringLiteral("OKButton"));
  ok->setBounds(577, 589, 100, 22);
  ok->locks = LockRight | LockBottom;
  ok->style = QStringLiteral("styButton");
  ok->caption = QStringLiteral("Schließen");
  ok->z = 2;
  ok->onAction = [this] { OKButton_Action(); };
  OKButton = add(std::move(ok));

  auto cancel = std::make_unique<Button>(QStringLiteral("CancelButton"));
  cancel->setBounds(20, 589, 100, 22);
  cancel->locks = LockLeft | LockBottom;
  cancel->style = QStringLiteral("styButtonCancel");
  cancel->caption = QStringLiteral("Abbruch");
  // Nothing in this class enables the button, although its action is wired. An owner that wants a
  // cancel choice has to switch it on through CancelButton.
  cancel->enabled = false;
  cancel->z = 3;
  cancel->onAction = [this] { CancelButton_Action(); };
  CancelButton = add(std::move(cancel));
}

// Replaces the whole content; the text is passed on as it comes, without escaping.
void HTMLDialog::showData(const QString& html) { HTMLViewer1->html = html; }

// OKClicked returns true to keep the dialog open; false or no handler closes it.
void HTMLDialog::OKButton_Action() {
  const auto handler = OKClicked;
  if (!(handler && handler(this))) close();
}

void HTMLDialog::CancelButton_Action() {
  const auto handler = CancelClicked;
  if (!(handler && handler(this))) close();
}

}  // namespace shop
