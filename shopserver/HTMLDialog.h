// The shop's dialog for a piece of HTML (the legal texts): a viewer that
// shows the text as its own sandboxed document, and two buttons.
#pragma once

#include "web/Control.h"

#include <functional>

namespace shop {

class HTMLDialog : public web::Dialog {
 public:
  explicit HTMLDialog(QString name);
  std::function<bool(HTMLDialog*)> CancelClicked;
  std::function<bool(HTMLDialog*)> OKClicked;

  // Replaces the viewer's content by the text (shown as HTML, not as an
  // address); does not show the dialog.
  void showData(const QString& html);
  void OKButton_Action();
  void CancelButton_Action();

  web::HtmlViewer* HTMLViewer1;
  web::Button* OKButton;
  web::Button* CancelButton;
};

}  // namespace shop
