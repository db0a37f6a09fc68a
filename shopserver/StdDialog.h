// The shop's message and question dialog: a heading, an information text
// and one or two buttons. The owner fills it with setProperties, attaches
// handlers to OKClicked / CancelClicked and shows it; a handler returning
// false (or none) closes the dialog, true keeps it open.
#pragma once

#include "web/Control.h"

#include <functional>

namespace shop {

class StdDialog : public web::Dialog {
 public:
  explicit StdDialog(QString name);
  std::function<bool(StdDialog*)> CancelClicked;
  std::function<bool(StdDialog*)> OKClicked;

  // Fills the dialog for one use: the cancel button shows only with a
  // caption, in the cancel look for "Abbrechen", "Abbruch", "Cancel",
  // "Nein", "No" and the neutral look for any other.
  void setProperties(const QString& titleText, const QString& info, const QString& okCaption,
                     const QString& cancelCaption);
  void OKButton_Action();
  void CancelButton_Action();

  web::Label* TitleLabel;
  web::Button* OKButton;
  web::Button* CancelButton;
  web::Label* InfoLabel;
};

}  // namespace shop
