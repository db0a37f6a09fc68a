// Standard dialog.
#include "StdDialog.h"

namespace shop {

using namespace web;

// Builds a sheet with four fixed controls whose wording can be replaced for each use. The
// constructor passes every control to add and keeps the pointer it returns, which setProperties
// later uses to overwrite the placeholder texts. A click runs the button's lambda, which calls
// back into this object and asks the attached handler whether the dialog stays open.
StdDialog::StdDialog(QString name) : Dialog(std::move(name)) {
  setBounds(0, 0, 388, 296);
  style = QStringLiteral("styBGMain");
  kind = Kind::Sheet;
  z = 1;

  auto heading = std::make_unique<Label>(QStringLiteral("TitleLabel"));
  heading->setBounds(20, 3, 348, 42);
  heading->locks = LockLeft | LockTop | LockRight;
  heading->style = QStringLiteral("StyDialogHeadline");
  heading->text = QStringLiteral("Titel");
  heading->alignment = QStringLiteral("center");
  heading->z = 1;
  TitleLabel = add(std::move(heading));

  auto ok = std::make_unique<Button>(QStringLiteral("OKButton"));
  // 268 + 100 = 368 leaves 20 of the width of 388, the same margin CancelButton has on the left.
  ok->setBounds(268, 262, 100, 22);
  ok->locks = LockRight | LockBottom;
  ok->style = QStringLiteral("styButtonOK");
  ok->caption = QStringLiteral("OK");
  ok->z = 2;
  ok->onAction = [this] { OKButton_Action(); };
  OKButton = add(std::move(ok));

  auto cancel = std::make_unique<Button>(QStringLiteral("CancelButton"));
  cancel->setBounds(20, 262, 100, 22);
  cancel->locks = LockLeft | LockBottom;
  cancel->style = QStringLiteral("styButtonCancel");
  cancel->caption = QStringLiteral("Abbrechen");
  cancel->z = 3;
  cancel->onAction = [this] { CancelButton_Action(); };
  CancelButton = add(std::move(cancel));

  auto info = std::make_unique<Label>(QStringLiteral("InfoLabel"));
  info->setBounds(20, 51, 348, 198);
  info->locks = LockLeft | LockTop | LockRight | LockBottom;
  info->style = QStringLiteral("styArticleImportantData");
  info->text = QStringLiteral("Info");
  info->multiline = true;
  info->z = 4;
  InfoLabel = add(std::move(info));
}

void StdDialog::setProperties(const QString& titleText, const QString& info, const QString& okCaption,
                              const QString& cancelCaption) {
  CancelButton->visible = !cancelCaption.isEmpty();
  CancelButton->caption = cancelCaption;
  // The match is exact and case-sensitive: "Nein" gets styButtonCancel, "nein" gets styButton.
  static const QStringList refusals{QStringLiteral("Abbrechen"), QStringLiteral("Abbruch"),
                                    QStringLiteral("Cancel"), QStringLiteral("Nein"), QStringLiteral("No")};
  CancelButton->style =
      refusals.contains(cancelCaption) ? QStringLiteral("styButtonCancel") : QStringLiteral("styButton");
  OKButton->caption = okCaption;
  TitleLabel->text = titleText;
  // The dialog is named by the title it shows.
  title = titleText;
  InfoLabel->text = info;
}

void StdDialog::OKButton_Action() {
  // A copy: the handler may detach itself.
  const auto handler = OKClicked;
  // The handler is tested first because calling an empty std::function throws; a missing handler
  // and a false result both lead to close().
  if (!(handler && handler(this))) close();
}

void StdDialog::CancelButton_Action() {
  // Copied as in OKButton_Action: assigning CancelClicked inside the handler would otherwise
  // destroy the function while it runs.
  const auto handler = CancelClicked;
  if (!(handler && handler(this))) close();
}

}  // namespace shop
