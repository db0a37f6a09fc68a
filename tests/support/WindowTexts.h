// The whole-text check of a window: each label, button, check box, radio
// button, field, popup and group title shows its whole text in its own
// font within the room the style leaves for it inside the control's width
// and height. Used by the window tests of every layer.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace windowtexts {

// Whether the control is shown when its window is: every widget up to the
// window is shown, pages of a tab or stack count as shown.
inline bool shownWithWindow(const QWidget* w, const QWidget* window) {
  for (const QWidget* p = w; p && p != window; p = p->parentWidget()) {
    if (!p->isHidden()) continue;
    if (qobject_cast<const QStackedWidget*>(p->parentWidget())) continue;
    return false;
  }
  return true;
}

inline QString plain(QString text) {
  // A mnemonic's "&" takes no room; "&&" shows one "&".
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text;
}

// The widest line of the text and the lines' height in the font.
inline QSize textSize(const QString& text, const QFont& font) {
  const QFontMetrics fm(font);
  int width = 0;
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (const QString& line : lines) width = std::max(width, fm.horizontalAdvance(line));
  return {width, int(lines.size()) * fm.height()};
}

struct Finding {
  QString control;
  QString kind;
  QString text;
  QSize need;
  QSize room;
};

// The room of each kind of control and the size its text needs there.
inline std::optional<Finding> check(QWidget* w) {
  const QString name =
      w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
  // One pixel of rounding either way.
  const auto fits = [](const QSize& need, const QSize& room) {
    return need.width() <= room.width() + 1 && need.height() <= room.height() + 1;
  };
  if (auto* l = qobject_cast<QLabel*>(w)) {
    if (l->text().trimmed().isEmpty() || l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text()))
      return std::nullopt;
    if (!l->pixmap().isNull()) return std::nullopt;
    const QRect contents = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const QString text = l->buddy() ? plain(l->text()) : l->text();
    QSize need;
    if (l->wordWrap()) {
      // A wrapping label needs the height of its wrapped lines, and room
      // for its widest word.
      const QFontMetrics fm(l->font());
      need.setHeight(fm.boundingRect(QRect(0, 0, contents.width(), 100000), Qt::TextWordWrap, text).height());
      for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        need.setWidth(std::max(need.width(), fm.horizontalAdvance(word)));
    } else {
      need = textSize(text, l->font());
    }
    if (fits(need, contents.size())) return std::nullopt;
    return Finding{name, QStringLiteral("label"), l->text(), need, contents.size()};
  }
  if (auto* b = qobject_cast<QPushButton*>(w)) {
    if (b->text().isEmpty()) return std::nullopt;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    opt.features = b->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
    const QRect contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    QSize need = textSize(plain(b->text()), b->font());
    if (!b->icon().isNull()) need.rwidth() += b->iconSize().width() + 4;
    if (fits(need, contents.size())) return std::nullopt;
    return Finding{name, QStringLiteral("button"), b->text(), need, contents.size()};
  }
  if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
    auto* b = static_cast<QAbstractButton*>(w);
    if (b->text().isEmpty()) return std::nullopt;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    const bool check = qobject_cast<QCheckBox*>(w) != nullptr;
    const QRect contents = b->style()->subElementRect(
        check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, b);
    const QSize need = textSize(plain(b->text()), b->font());
    if (fits(need, contents.size())) return std::nullopt;
    return Finding{name, check ? QStringLiteral("check box") : QStringLiteral("radio button"), b->text(),
                   need, contents.size()};
  }
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    // A field shows its whole line height; its text may scroll.
    const QSize need(0, QFontMetrics(e->font()).height());
    const QSize room(e->width(),
                     e->height() - 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e));
    if (!e->hasFrame() || fits(need, room)) return std::nullopt;
    return Finding{name, QStringLiteral("field"), e->text(), need, room};
  }
  if (auto* c = qobject_cast<QComboBox*>(w)) {
    if (c->isEditable() || c->currentText().isEmpty()) return std::nullopt;
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = false;
    opt.currentText = c->currentText();
    const QRect field =
        c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    const QSize need = textSize(c->currentText(), c->font());
    if (fits(need, field.size())) return std::nullopt;
    return Finding{name, QStringLiteral("popup"), c->currentText(), need, field.size()};
  }
  if (auto* g = qobject_cast<QGroupBox*>(w)) {
    if (g->title().isEmpty()) return std::nullopt;
    const QSize need = textSize(plain(g->title()), g->font());
    if (need.width() <= g->width()) return std::nullopt;
    return Finding{name, QStringLiteral("group"), g->title(), need, g->size()};
  }
  return std::nullopt;
}

// The clipped texts of a window, one line each; `excepted` (window title,
// control name) leaves out the controls cut by design.
inline QStringList clippedTexts(const QString& title, QWidget* window,
                                const std::function<bool(const QString&, const QString&)>& excepted = {}) {
  QStringList out;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!shownWithWindow(w, window)) continue;
    const std::optional<Finding> f = check(w);
    if (!f || (excepted && excepted(title, f->control))) continue;
    out << QStringLiteral("%1 %2 \"%3\": needs %4 x %5, has %6 x %7")
               .arg(f->kind, f->control, f->text)
               .arg(f->need.width())
               .arg(f->need.height())
               .arg(f->room.width())
               .arg(f->room.height());
  }
  return out;
}

// Shows the window and expects every text in it whole; a failure lists the
// clipped ones under the window's title.
inline void expectWhole(const QString& title, QWidget* window) {
  window->show();
  QApplication::processEvents();
  const QStringList clipped = clippedTexts(title, window);
  EXPECT_TRUE(clipped.isEmpty()) << title.toStdString() << ":\n"
                                 << clipped.join(QLatin1Char('\n')).toStdString();
}

}  // namespace windowtexts
