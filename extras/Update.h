// "Updateprüfung": tells the user that the check for a newer version is
// done on the publisher's web page and opens that page in the browser.
// The address is the configuration setting "config.updateurl" (with a
// built-in default).
#pragma once

#include <QDialog>

class Update : public QDialog {
  Q_OBJECT
 public:
  explicit Update(QWidget* parent = nullptr);

  // The configured address, or the built-in one when none is set.
  static QString address();
  static const char* const kDefaultAddress;
};
