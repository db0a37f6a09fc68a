// The port dialog of the web-shop window.
#include "SetPortWindow.h"

#include "ShopCommandLine.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <algorithm>

// Lays out the dialog at fixed positions and connects its controls. Each change of the text
// restarts a single-shot timer; the timer, a loss of focus, "OK" and the close box all go through
// CheckPort, which writes a corrected value back with setPort. That write changes the text as well
// and so starts the timer again, which is why the paths that end the dialog stop it after the
// correction.
SetPortWindow::SetPortWindow(int port, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SetPortWindow"));
  setWindowTitle(QStringLiteral("Port"));
  setModal(true);
  setFixedSize(600, 229);

  auto* label1 = new QLabel(this);
  label1->setObjectName(QStringLiteral("Label1"));
  label1->setWordWrap(true);
  label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label1->setText(QStringLiteral(
      "Der Webshop l\u00E4uft als Web-Applikation, die unter einem definierten Port verf\u00FCgbar ist. "
      "Standardm\u00E4\u00DFig ist dies die 9192. \n\n"
      "Sollten Sie Probleme beim Starten des Shops erfahren, liegt dies eventuell an einem anderen Programm "
      "auf "
      "Ihrem Rechner, das diesen Port belegt. \n"
      "Ver\u00E4ndern Sie bitte probehalber die Adresse im Bereich von 1025 \u2013 9999 und versuchen Sie "
      "einen "
      "erneuten Start des Shops."));
  label1->setGeometry(20, 20, 560, 130);

  Portfield = new QLineEdit(this);
  Portfield->setObjectName(QStringLiteral("Portfield"));
  Portfield->setGeometry(63, 151, 51, 22);
  Portfield->setPlaceholderText(QStringLiteral("9192"));
  Portfield->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Portfield->setMaxLength(4);
  // Together with the length limit this lets at most four digits be typed, so 9999 is the highest
  // entry. Empty text passes too and is left to CheckPort.
  Portfield->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), Portfield));
  Portfield->setText(QString::number(ShopCommandLine::kDefaultPort));
  Portfield->installEventFilter(this);

  auto* label2 = new QLabel(QStringLiteral("Port"), this);
  label2->setObjectName(QStringLiteral("Label2"));
  label2->setGeometry(20, 153, 39, 20);

  PushButton1 = new QPushButton(QStringLiteral("Auf Vorgabe setzen"), this);
  PushButton1->setObjectName(QStringLiteral("PushButton1"));
  PushButton1->setGeometry(20, 189, 154, 20);
  // Otherwise Return would press this button instead of "OK" while it has the focus.
  PushButton1->setAutoDefault(false);
  PushButton2 = new QPushButton(QStringLiteral("OK"), this);
  PushButton2->setObjectName(QStringLiteral("PushButton2"));
  PushButton2->setGeometry(502, 189, 78, 20);
  PushButton2->setDefault(true);

  TypeTimer = new QTimer(this);
  TypeTimer->setObjectName(QStringLiteral("TypeTimer"));
  TypeTimer->setInterval(1000);
  TypeTimer->setSingleShot(true);

  setTabOrder(Portfield, PushButton1);
  setTabOrder(PushButton1, PushButton2);

  connect(Portfield, &QLineEdit::textChanged, this, [this] { Portfield_TextChange(); });
  connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
  connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
  connect(TypeTimer, &QTimer::timeout, this, [this] { TypeTimer_Action(); });

  setPort(port);
  // Building the dialog is no typing.
  TypeTimer->stop();
}

int SetPortWindow::Port() const { return Portfield->text().toInt(); }

void SetPortWindow::setPort(int port) { Portfield->setText(QString::number(port)); }

void SetPortWindow::CheckPort() {
  const int value = std::max(Port(), kLowestPort);
  // An empty field reads as 0 and becomes 1025, as does 80; 8080 is left alone, so the check does
  // not start the timer again.
  if (value != Port() || Portfield->text() != QString::number(value)) setPort(value);
}

void SetPortWindow::Portfield_TextChange() {
  // The second counts from the last change: 8080 typed quickly is checked once as a whole, and not
  // at the first 8, which would turn into 1025 under the user's hands.
  TypeTimer->stop();
  TypeTimer->start();
}

void SetPortWindow::TypeTimer_Action() { CheckPort(); }

void SetPortWindow::PushButton1_Action() { setPort(ShopCommandLine::kDefaultPort); }

void SetPortWindow::PushButton2_Action() {
  CheckPort();
  // The correction itself is a change of the text: no timer after it.
  TypeTimer->stop();
  accept();
}

void SetPortWindow::reject() {
  // QDialog's closeEvent ends a visible dialog by calling reject(), the same method Escape calls.
  // The flag tells the two apart; without it the close box would put the default port back and
  // leave the dialog open.
  if (closing_) {
    QDialog::reject();
    return;
  }
  PushButton1_Action();
}

void SetPortWindow::closeEvent(QCloseEvent* event) {
  // The close box keeps the port as "OK" would.
  CheckPort();
  TypeTimer->stop();
  closing_ = true;
  QDialog::closeEvent(event);
  closing_ = false;
}

bool SetPortWindow::eventFilter(QObject* watched, QEvent* event) {
  // The event still goes on to the base class, so the field handles its loss of focus as usual.
  if (watched == Portfield && event->type() == QEvent::FocusOut) CheckPort();
  return QDialog::eventFilter(watched, event);
}
