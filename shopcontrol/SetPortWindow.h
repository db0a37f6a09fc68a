// The port dialog: the local port the web-shop server is started on, kept
// at 1025 or above (corrected one second after the last change, when the
// field loses the focus, and by "OK"). "Auf Vorgabe setzen" (also Escape)
// puts 9192 back; "OK" (also Return) hides the dialog so the caller can
// read the port.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class SetPortWindow : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kLowestPort = 1025;

  explicit SetPortWindow(int port, QWidget* parent = nullptr);

  // The field read as a whole number (empty: 0); writing sets its text.
  int Port() const;
  void setPort(int port);
  // Raises the field to 1025 when it holds less.
  void CheckPort();

  // The typing timer's firing (one second after the last change).
  void TypeTimer_Action();
  void PushButton1_Action();
  void PushButton2_Action();

 protected:
  // Escape presses "Auf Vorgabe setzen".
  void reject() override;
  // The close box acts like "OK".
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Portfield_TextChange();

  QLineEdit* Portfield = nullptr;
  QPushButton* PushButton1 = nullptr;
  QPushButton* PushButton2 = nullptr;
  QTimer* TypeTimer = nullptr;
  bool closing_ = false;
};
