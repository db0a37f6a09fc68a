// The control adapter of the record engine.
#include "FieldControl.h"

#include "ImageCanvas.h"
#include "NSColorAddition.h"
#include "global/VazizoduFormat.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>

// Gives widgets of different classes one set of read, write, clear and compare operations. The
// constructor fixes the kind once through kindOf, and the other methods switch on that kind and
// cast the widget without testing it again. The adapter holds a plain pointer it does not own, so
// it must not outlive the widget. What a load or a refused save has to remember is kept in dynamic
// properties on the widget itself, so separate adapters for the same widget share it. A load sets
// the control first and calls rememberLoaded afterwards; a later save asks unchangedStored.
FieldControl::FieldControl(QWidget* widget) : widget_(widget), kind_(kindOf(widget)) {}

// qobject_cast also accepts derived classes, so a subclass gets the kind of its base and the first
// match in this order wins. A plain QDateTimeEdit is no QDateEdit and ends as None.
FieldControl::Kind FieldControl::kindOf(const QWidget* w) {
  if (!w) return Kind::None;
  if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
      qobject_cast<const QPlainTextEdit*>(w))
    return Kind::Text;
  if (qobject_cast<const QCheckBox*>(w)) return Kind::CheckBox;
  if (qobject_cast<const ImageCanvas*>(w)) return Kind::Picture;
  if (qobject_cast<const QDateEdit*>(w)) return Kind::Date;
  if (qobject_cast<const QComboBox*>(w)) return Kind::Popup;
  if (qobject_cast<const QLabel*>(w)) return Kind::Label;
  if (qobject_cast<const QTableWidget*>(w)) return Kind::List;
  return Kind::None;
}

bool FieldControl::takesPart() const {
  return kind_ == Kind::Text || kind_ == Kind::Date || kind_ == Kind::CheckBox || kind_ == Kind::Picture;
}

QString FieldControl::text() const {
  switch (kind_) {
    case Kind::Text:
      if (auto* e = qobject_cast<QLineEdit*>(widget_)) return e->text();
      if (auto* t = qobject_cast<QTextEdit*>(widget_)) return t->toPlainText();
      if (auto* p = qobject_cast<QPlainTextEdit*>(widget_)) return p->toPlainText();
      return QString();
    case Kind::Date: {
      auto* d = qobject_cast<QDateEdit*>(widget_);
      // The minimum date doubles as "no date", because a QDateEdit cannot be empty. setText and
      // clear write the same marker, so the three must stay in step.
      if (d->date() == d->minimumDate()) return QString();
      return Vazizodu::FormatDate(d->date());
    }
    case Kind::CheckBox:
      return checked() ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::Picture:
      return pictureToBase64(qobject_cast<ImageCanvas*>(widget_)->Content());
    case Kind::Popup:
      return qobject_cast<QComboBox*>(widget_)->currentText();
    case Kind::Label:
      return qobject_cast<QLabel*>(widget_)->text();
    case Kind::List: {
      auto* l = qobject_cast<QTableWidget*>(widget_);
      const int row = l->currentRow();
      // currentRow() is -1 without a current cell, and item() is null for a cell that was never
      // filled; both give the empty text.
      const QTableWidgetItem* item = row >= 0 ? l->item(row, 0) : nullptr;
      return item ? item->text() : QString();
    }
    case Kind::None:
      break;
  }
  return QString();
}

bool FieldControl::setText(const QString& value) {
  switch (kind_) {
    case Kind::Text:
      if (auto* e = qobject_cast<QLineEdit*>(widget_)) {
        e->setText(value);
      } else if (auto* t = qobject_cast<QTextEdit*>(widget_)) {
        t->setPlainText(value);
      } else if (auto* p = qobject_cast<QPlainTextEdit*>(widget_)) {
        p->setPlainText(value);
      }
      return true;
    case Kind::Date: {
      auto* d = qobject_cast<QDateEdit*>(widget_);
      // Blank text is a valid way to say "no date" and returns true. Text such as "abc" also
      // leaves the control at its minimum date, but returns false so that the caller can tell the
      // two apart.
      const QDateTime date = value.trimmed().isEmpty() ? QDateTime() : Vazizodu::toDate(value);
      d->setDate(date.isValid() ? date.date() : d->minimumDate());
      return date.isValid() || value.trimmed().isEmpty();
    }
    case Kind::CheckBox:
      setChecked(Vazizodu::CheckBoolean(value));
      return true;
    case Kind::Picture: {
      bool ok = false;
      qobject_cast<ImageCanvas*>(widget_)->setContent(pictureFromBase64(value, &ok));
      // pictureFromBase64 reports false for empty text as well, yet an empty value has emptied the
      // canvas as asked, so it counts as a success here.
      return ok || value.isEmpty();
    }
    case Kind::Popup: {
      auto* c = qobject_cast<QComboBox*>(widget_);
      // MatchFixedString compares whole texts ignoring letter case, so "ja" selects a row "Ja".
      const int row = c->findText(value, Qt::MatchFixedString);
      // Without a matching row a fixed list is set to -1, which drops the former selection instead
      // of leaving a stale one, and the call returns false. An editable box goes on to take the
      // value as free text.
      if (row >= 0 || !c->isEditable()) {
        c->setCurrentIndex(row);
        return row >= 0;
      }
      c->setEditText(value);
      return true;
    }
    case Kind::Label:
      qobject_cast<QLabel*>(widget_)->setText(value);
      return true;
    case Kind::List:
    case Kind::None:
      break;
  }
  return false;
}

bool FieldControl::checked() const {
  auto* c = kind_ == Kind::CheckBox ? qobject_cast<QCheckBox*>(widget_) : nullptr;
  return c && c->isChecked();
}

void FieldControl::setChecked(bool on) {
  if (auto* c = kind_ == Kind::CheckBox ? qobject_cast<QCheckBox*>(widget_) : nullptr) c->setChecked(on);
}

void FieldControl::clear() {
  switch (kind_) {
    case Kind::Text:
    case Kind::Label:
      setText(QString());
      break;
    case Kind::Date: {
      auto* d = qobject_cast<QDateEdit*>(widget_);
      d->setDate(d->minimumDate());
      break;
    }
    case Kind::CheckBox:
      setChecked(false);
      break;
    case Kind::Picture:
      qobject_cast<ImageCanvas*>(widget_)->setContent(QImage());
      break;
    case Kind::Popup: {
      auto* c = qobject_cast<QComboBox*>(widget_);
      c->setCurrentIndex(-1);
      // An editable box can hold typed text that belongs to no row, so its edit text is emptied
      // separately.
      if (c->isEditable()) c->setEditText(QString());
      break;
    }
    case Kind::List:
      qobject_cast<QTableWidget*>(widget_)->clearSelection();
      break;
    case Kind::None:
      break;
  }
}

void FieldControl::setEnabled(bool on) {
  if (widget_) widget_->setEnabled(on);
}

namespace {
// Names of the dynamic properties on the widget. kLoadedSet is a flag of its own because the
// stored value may be NULL, which could not be told from "nothing remembered" by looking at
// kLoadedValue alone.
constexpr const char* kLoadedSet = "vxLoadedSet";
constexpr const char* kLoadedText = "vxLoadedText";
constexpr const char* kLoadedKey = "vxLoadedPicture";
constexpr const char* kLoadedValue = "vxLoadedValue";
constexpr const char* kDesignColour = "vxDesignTextColour";
}  // namespace

// Call this after the value has been put into the control: it records text() as the control now
// gives it back, which can differ from the text that was passed in. For a stored 1234.5 shown as
// "1.234,50" it keeps both forms.
void FieldControl::rememberLoaded(const QVariant& stored) {
  if (!widget_) return;
  widget_->setProperty(kLoadedSet, true);
  widget_->setProperty(kLoadedValue, stored);
  if (kind_ == Kind::Picture) {
    // The cache key identifies the image content without encoding it to PNG. Setting another
    // picture or changing this one gives a different key.
    widget_->setProperty(kLoadedKey, qobject_cast<ImageCanvas*>(widget_)->Content().cacheKey());
  } else {
    widget_->setProperty(kLoadedText, text());
  }
}

// Setting an invalid QVariant removes a dynamic property, so afterwards the widget is as if no
// load had taken place.
void FieldControl::forgetLoaded() {
  if (!widget_ || !widget_->property(kLoadedSet).toBool()) return;
  widget_->setProperty(kLoadedSet, QVariant());
  widget_->setProperty(kLoadedValue, QVariant());
  widget_->setProperty(kLoadedText, QVariant());
  widget_->setProperty(kLoadedKey, QVariant());
}

// nullopt means the control has to be read as typed. A remembered NULL comes back as a filled
// optional holding a null QVariant, so callers must test the optional and not the value. With
// 1234.5 loaded as "1.234,50", the untouched field answers 1234.5, while "1.234,5" counts as
// changed although the number is equal.
std::optional<QVariant> FieldControl::unchangedStored() const {
  if (!widget_ || !widget_->property(kLoadedSet).toBool()) return std::nullopt;
  if (kind_ == Kind::Picture) {
    if (widget_->property(kLoadedKey).toLongLong() !=
        qobject_cast<ImageCanvas*>(widget_)->Content().cacheKey())
      return std::nullopt;
  } else if (widget_->property(kLoadedText).toString() != text()) {
    return std::nullopt;
  }
  return widget_->property(kLoadedValue);
}

void FieldControl::markInvalid(bool on) {
  if (!widget_) return;
  const QVariant design = widget_->property(kDesignColour);
  // The saved colour also serves as the "is marked" flag. Without this return a second
  // markInvalid(true) would save the red as the colour to go back to, and markInvalid(false) on an
  // unmarked control would set an invalid colour.
  if (on == design.isValid()) return;  // already as asked
  QPalette p = widget_->palette();
  if (on) {
    widget_->setProperty(kDesignColour, p.color(QPalette::Text));
    p.setColor(QPalette::Text, NSColorAddition::SystemRed_Color());
  } else {
    p.setColor(QPalette::Text, design.value<QColor>());
    // Clearing the property ends the marked state, so the next mark saves the colour that is
    // current then.
    widget_->setProperty(kDesignColour, QVariant());
  }
  widget_->setPalette(p);
}

QString FieldControl::pictureToBase64(const QImage& picture) {
  if (picture.isNull()) return QString();
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, "PNG")) return QString();
  return QString::fromLatin1(png.toBase64());
}

QImage FieldControl::pictureFromBase64(const QString& text, bool* ok) {
  if (ok) *ok = false;
  // Outer white space is trimmed first because strict decoding stops at any character outside the
  // Base64 alphabet. Text that decodes but holds no readable image also gives a null image with
  // `ok` false.
  const QByteArray::FromBase64Result decoded =
      QByteArray::fromBase64Encoding(text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.isEmpty()) return QImage();
  QImage picture;
  if (!picture.loadFromData(decoded.decoded)) return QImage();
  if (ok) *ok = true;
  return picture;
}

std::vector<QWidget*> FieldControl::controlsOf(const QWidget* window) {
  std::vector<QWidget*> out;
  if (!window) return out;
  // findChildren searches the whole tree below the window; the window itself is not in the result.
  const QList<QWidget*> all = window->findChildren<QWidget*>();
  out.assign(all.begin(), all.end());
  return out;
}

std::vector<QWidget*> FieldControl::named(const std::vector<QWidget*>& controls, const QString& name) {
  std::vector<QWidget*> out;
  if (name.isEmpty()) return out;
  for (QWidget* w : controls)
    if (w->objectName().compare(name, Qt::CaseInsensitive) == 0) out.push_back(w);
  return out;
}
