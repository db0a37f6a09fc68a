// The simulated registration e-mail: a modal dialog laid out like an opened
// e-mail (sender, recipient, subject, heading, a greeting with the body
// text, the link "Registrierung abschließen" and the privacy statement as a
// PDF attachment icon). No e-mail is sent. Pressing the link raises
// LinkClicked and closes the dialog; releasing the mouse over the icon
// raises ShowDSGVO and leaves it open.
#pragma once

#include "PictureCanvas.h"
#include "web/Control.h"
#include "web/FormControls.h"

#include <functional>

namespace shop {

class EmailNewUser : public web::Dialog {
 public:
  explicit EmailNewUser(QString name);

  std::function<void(EmailNewUser*)> LinkClicked;
  std::function<void(EmailNewUser*)> ShowDSGVO;

  // Fills sender, recipient, subject and body from the greeting stem, the
  // salutation, the name and the e-mail address; does not show the dialog.
  void setProperties(const QString& stem, const QString& salutation, const QString& name,
                     const QString& email);

  void ReLabel2_MouseDown();
  void ReLabel2_Open();
  void PictureCanvas1_Open();
  void PictureCanvas1_MouseUp();

  // The body with "xxx" standing for the greeting.
  static QString bodyTemplate();
  // The attachment icon (a PNG of 198 x 234 pixels).
  static QByteArray attachmentPng();

  web::Label* FromLabel;
  web::Label* Label2;
  web::Label* ToLabel;
  web::Label* Label4;
  web::Label* Label5;
  web::Label* ReLabel;
  web::Label* IntroLabel;
  web::Link* ReLabel2;
  web::Label* Label1;
  PictureCanvas* PictureCanvas1;
};

}  // namespace shop
