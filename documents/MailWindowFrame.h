// The common frame of the two simulated e-mail windows ("Neue E-Mail"): the
// header rows "An:", "Von:" and "Betreff:" with their read-only fields, the
// lines between them, the bottom line and the default button "Versenden",
// which only closes the window. Nothing is ever sent or stored. Controls
// keep their design rectangles (600 x 502) and follow the window's edges
// they are anchored to when it is resized.
#pragma once

#include <QDialog>
#include <QRect>

#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class MailWindowFrame : public QDialog {
  Q_OBJECT
 public:
  enum Anchor : int { Left = 1, Top = 2, Right = 4, Bottom = 8 };

  QFrame* LineMBS1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QFrame* LineMBS2 = nullptr;
  QLabel* Label3 = nullptr;
  QFrame* LineMBS3 = nullptr;
  QFrame* LineMBS4 = nullptr;
  QPushButton* PushButton1 = nullptr;
  QLineEdit* EditAn = nullptr;
  QLineEdit* EditVon = nullptr;
  QLineEdit* EditBetreff = nullptr;

  // The own company's e-mail address ("company.EditEmail") when the
  // preference exists, else empty; never a message.
  static QString CompanyPreference(const QString& key);

 protected:
  explicit MailWindowFrame(QWidget* parent);
  // Adds a control at its design rectangle with its anchors.
  void place(QWidget* widget, const QRect& design, int anchors);
  QFrame* line(const char* name, const QRect& design, int anchors, bool textColour);
  QLabel* label(const char* name, const QString& text, const QRect& design, int anchors);
  QLineEdit* field(const char* name, const QRect& design);
  // The read-only item table "Listbox1" with four columns: fixed widths
  // 50, stretched, 80 and 90; one row selected at a time.
  QTableWidget* itemList(const QStringList& headers, const QRect& design, int anchors);
  // Creates the bottom line and the button (after the window's own controls).
  void addBottom();
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Placed {
    QWidget* widget;
    QRect design;
    int anchors;
  };
  std::vector<Placed> placed_;
};
