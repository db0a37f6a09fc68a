// The window's error indicator: a small blinking mark with a message (as
// its tooltip) beside any control, cleared per control or all at once.
// It is invisible itself and owned by its window.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QLabel;
class QWidget;

class ErrorProvider : public QObject {
  Q_OBJECT
 public:
  explicit ErrorProvider(QWidget* window);
  ~ErrorProvider() override;

  bool Blinking = true;

  // Shows `message` beside `control` (to its right; vertically centred on
  // it when `centre`, else at its top). Replaces an earlier mark of it.
  void ShowError(QWidget* control, const QString& message, bool centre = true);
  // Removes the mark of one control; nothing when it has none.
  void Clear(QWidget* control);
  void ClearAll();

  // The message beside a control, empty when none (for tests and tooltips).
  QString Message(const QWidget* control) const;
  // The number of marks shown.
  int Count() const { return static_cast<int>(marks_.size()); }
  // The mark widget of a control (nullptr when none).
  QLabel* Mark(const QWidget* control) const;

 private:
  void blink();

  QPointer<QWidget> window_;
  QHash<const QWidget*, QPointer<QLabel>> marks_;
  QHash<const QWidget*, QString> messages_;
  QTimer blinkTimer_;
  bool shown_ = true;
};
