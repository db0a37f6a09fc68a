// The recent-searches menu of the product search fields.
#include "RecentSearchMenu.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>

RecentSearchMenu::RecentSearchMenu(QLineEdit* field, std::function<void(const QString&)> choose)
    : QObject(field), field_(field), choose_(std::move(choose)) {
  QAction* open = field->addAction(field->style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                   QLineEdit::LeadingPosition);
  open->setObjectName(field->objectName() + QStringLiteral("Recent"));
  connect(open, &QAction::triggered, this, [this] {
    // The menu is a child of the field, so without deleteLater each opening would leave another
    // menu behind until the field is destroyed. exec returns only when the menu closes.
    QMenu* m = menu(field_);
    m->exec(field_->mapToGlobal(QPoint(0, field_->height())));
    m->deleteLater();
  });
  connect(field, &QLineEdit::editingFinished, this, [this] {
    const QString text = field_->text().trimmed();
    if (text.isEmpty()) return;
    // Removing the text before putting it in front keeps each search once: with [a, b], finishing
    // b again gives [b, a].
    searches.removeAll(text);
    searches.prepend(text);
  });
}

QMenu* RecentSearchMenu::menu(QWidget* parent) const {
  auto* m = new QMenu(parent);
  m->addSection(QStringLiteral("Kürzliche Suchen"));
  for (const QString& text : searches) {
    // The text is captured by value, so an action keeps its own text even after the list has been
    // changed or cleared.
    connect(m->addAction(text), &QAction::triggered, this, [this, text] {
      if (choose_) choose_(text);
    });
  }
  m->addSeparator();
  // The menu is const towards the caller; "Löschen" changes the list.
  auto* self = const_cast<RecentSearchMenu*>(this);
  connect(m->addAction(QStringLiteral("Löschen")), &QAction::triggered, self, [self] { self->searches.clear(); });
  return m;
}
