// The frame of the wizard pages: building a design table, control lookup,
// lost-focus events, Escape and the end of a page.
#include "WizardPage.h"

#include "AlternateList.h"
#include "DateTyping.h"
#include "DesignWidgets.h"
#include "MaskedField.h"
#include "Note.h"
#include "db/PrefDoc.h"
#include "DialogKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr const char* kModeKey = "pref.radiosystemmodewholesale";

}  // namespace

WizardPage::WizardPage(Note& note, const QString& title, QSize size, QWidget* parent)
    : QDialog(parent), n(note) {
  setWindowTitle(title);
  setModal(true);
  setFixedSize(size);
}

std::optional<bool> WizardPage::wholesaleMode() {
  if (!PrefDoc::exists(QString::fromLatin1(kModeKey))) return std::nullopt;
  return PrefDoc::get(QString::fromLatin1(kModeKey)).compare(QStringLiteral("true"), Qt::CaseInsensitive) ==
         0;
}

QWidget* WizardPage::control(const QString& name) const { return byName_.value(name.toLower(), nullptr); }

void WizardPage::build(std::span<const Design> design) {
  for (const Design& d : design) {
    const QString name = QString::fromUtf8(d.name);
    const QString text = QString::fromUtf8(d.text ? d.text : "");
    const QString parentName = QString::fromUtf8(d.parent ? d.parent : "");
    QWidget* container = this;
    QPoint origin;
    if (!parentName.isEmpty()) {
      if (QWidget* p = control(parentName)) {
        container = p;
        origin = p->geometry().topLeft();
      }
    }
    QWidget* w = nullptr;
    switch (d.kind) {
      case Kind::Label: {
        auto* l = new QLabel(text, container);
        if (d.flags & AlignRight) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        w = l;
        break;
      }
      case Kind::Text:
      case Kind::Masked: {
        auto* e = d.kind == Kind::Masked ? new MaskedField(container) : new QLineEdit(container);
        e->setText(text);
        if (d.flags & AlignRight) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        w = e;
        break;
      }
      case Kind::Area:
        w = DesignWidgets::textArea(container);
        break;
      case Kind::Check:
        w = new QCheckBox(text, container);
        break;
      case Kind::Group:
        w = new QGroupBox(text, container);
        break;
      case Kind::Button: {
        auto* b = DesignWidgets::button(text, container, (d.flags & DefaultButton) != 0);
        if (d.flags & CancelButton) cancelButton_ = b;
        w = b;
        break;
      }
      case Kind::List: {
        auto* l = DesignWidgets::list(container);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setSelectionBehavior(QAbstractItemView::SelectRows);
        l->setSortingEnabled(false);
        l->horizontalHeader()->setSectionsClickable(false);
        w = l;
        break;
      }
      case Kind::Popup:
        w = new QComboBox(container);
        break;
      case Kind::Date: {
        w = new ui::DateEdit(container);
        break;
      }
      case Kind::Line: {
        auto* f = new QFrame(container);
        f->setFrameShape(QFrame::HLine);
        f->setFrameShadow(QFrame::Sunken);
        w = f;
        break;
      }
    }
    w->setObjectName(name);
    w->setGeometry(QRect(d.x, d.y, d.w, d.h).translated(-origin));
    if (d.flags & (Bold | SmallFont)) {
      QFont f = w->font();
      if (d.flags & Bold) f.setBold(true);
      if (d.flags & SmallFont) f.setPixelSize(11);  // one point is one pixel
      w->setFont(f);
    }
    if (d.flags & Hidden) w->setVisible(false);
    if (d.flags & Disabled) w->setEnabled(false);
    built_.push_back(w);
    byName_.insert(name.toLower(), w);
  }
}

void WizardPage::setFocusOrder(std::initializer_list<const char*> names) {
  QWidget* previous = nullptr;
  for (const char* name : names) {
    QWidget* w = control(QString::fromLatin1(name));
    if (!w) continue;
    if (previous) setTabOrder(previous, w);
    previous = w;
  }
}

void WizardPage::onFocusLost(QWidget* field, std::function<void()> handler) {
  if (!field) return;
  lostFocus_.insert(field, std::move(handler));
  field->installEventFilter(this);
}

void WizardPage::leaveFocusedField() {
  QWidget* f = focusWidget();
  if (!f) return;
  const auto it = lostFocus_.constFind(f);
  if (it != lostFocus_.constEnd()) {
    // The handler runs once here; the focus-out event that follows is not
    // handled a second time.
    handledFocus_ = f;
    const std::function<void()> handler = *it;
    handler();
  }
  if (f == focusWidget()) f->clearFocus();
  handledFocus_ = nullptr;
}

void WizardPage::finish(int nextPage) {
  n.Page = nextPage;
  done(QDialog::Accepted);
}

void WizardPage::keyPressEvent(QKeyEvent* event) {
  if (ui::escapePressesCancel(event, cancelButton_)) return;
  QDialog::keyPressEvent(event);
}

bool WizardPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    auto* w = qobject_cast<QWidget*>(watched);
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    const auto it = lostFocus_.constFind(w);
    if (it != lostFocus_.constEnd() && w != handledFocus_ && reason != Qt::ActiveWindowFocusReason &&
        reason != Qt::PopupFocusReason) {
      const std::function<void()> handler = *it;
      handler();
    }
  }
  return QDialog::eventFilter(watched, event);
}
