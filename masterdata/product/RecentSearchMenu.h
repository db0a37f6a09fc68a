// The recent-searches menu of a search field: a button at the field's
// leading edge opens "Kürzliche Suchen" with the searches finished there
// (Return or leaving the field), newest first, and "Löschen" to forget them.
#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QLineEdit;
class QMenu;

class RecentSearchMenu : public QObject {
  Q_OBJECT
 public:
  // `choose` runs when the user picks a recent search; it decides whether
  // and how the field takes the text.
  RecentSearchMenu(QLineEdit* field, std::function<void(const QString&)> choose);

  // The recent searches, newest first.
  QStringList searches;

  // The menu: the title "Kürzliche Suchen", the searches, a separator and
  // "Löschen". The caller owns it.
  QMenu* menu(QWidget* parent) const;

 private:
  QLineEdit* field_;
  std::function<void(const QString&)> choose_;
};
