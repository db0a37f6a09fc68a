// The frame of the wizard pages: building a design table, control lookup,
// lost-focus events, Escape and the end of a page.
#include "WizardPage.h"

#include "AlternateList.h"
#include "Note.h"
#include "db/PrefDoc.h"
#include "DialogKeys.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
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

// Three answers: nothing when the preference does not exist, true for "true" in any letter case,
// and false for every other value, including an empty one.
std::optional<bool> WizardPage::wholesaleMode() {
  if (!PrefDoc::exists(QString::fromLatin1(kModeKey))) return std::nullopt;
  return PrefDoc::get(QString::fromLatin1(kModeKey)).compare(QStringLiteral("true"), Qt::CaseInsensitive) ==
         0;
}

QWidget* WizardPage::control(const QString& name) const { return byName_.value(name.toLower(), nullptr); }

// Rows are built in table order, and a parent is found only if its row came earlier; otherwise the
// control lands directly on the page with origin (0,0).
void WizardPage::build(std::span<const Design> design) {
  for (const Design& d : design) {
    const QString parentName = QString::fromUtf8(d.parent ? d.parent : "");
    QWidget* container = this;
    QPoint origin;
    if (!parentName.isEmpty()) {
      if (QWidget* p = control(parentName)) {
        container = p;
        origin = p->geometry().topLeft();
      }
    }
    const ::Design::Row row{d.kind, d.name, d.text, d.parent, d.x, d.y, d.w, d.h, "", "", "", d.flags};
    QWidget* w = ::Design::buildControl(row, container, origin);
    if (auto* l = qobject_cast<AlternateList*>(w)) {
      // A page's lists: one whole row selected, in the order the page fills them.
      l->setSelectionMode(QAbstractItemView::SingleSelection);
      l->setSelectionBehavior(QAbstractItemView::SelectRows);
      l->setSortingEnabled(false);
      l->horizontalHeader()->setSectionsClickable(false);
    }
    // The cast relies on the Button kind producing a QPushButton. If several rows carry the flag,
    // the last one wins.
    if (d.kind == Kind::Button && (d.flags & CancelButton)) cancelButton_ = static_cast<QPushButton*>(w);
    built_.push_back(w);
    // Keys are lower case to match control(). A repeated name replaces the earlier entry in the
    // lookup.
    byName_.insert(w->objectName().toLower(), w);
  }
}

void WizardPage::setFocusOrder(std::initializer_list<const char*> names) {
  QWidget* previous = nullptr;
  for (const char* name : names) {
    QWidget* w = control(QString::fromLatin1(name));
    // An unknown name is skipped without breaking the chain: for A, missing, C the tab order runs
    // from A to C.
    if (!w) continue;
    if (previous) setTabOrder(previous, w);
    previous = w;
  }
}

void WizardPage::onFocusLost(QWidget* field, std::function<void()> handler) {
  if (!field) return;
  // A second handler for the same field replaces the first.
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
    // The copy keeps the handler alive even if it changes lostFocus_ while running.
    const std::function<void()> handler = *it;
    handler();
  }
  // Skipped when the handler moved the focus elsewhere, so its choice stands.
  if (f == focusWidget()) f->clearFocus();
  handledFocus_ = nullptr;
}

void WizardPage::finish(int nextPage) {
  // Set before done(), which ends the dialog's loop and lets the caller go on.
  n.Page = nextPage;
  done(QDialog::Accepted);
}

void WizardPage::keyPressEvent(QKeyEvent* event) {
  // QDialog would reject the dialog on Escape, so the key is offered to the cancel button first.
  if (ui::escapePressesCancel(event, cancelButton_)) return;
  QDialog::keyPressEvent(event);
}

bool WizardPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    auto* w = qobject_cast<QWidget*>(watched);
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    const auto it = lostFocus_.constFind(w);
    // Switching windows or opening a popup does not count as leaving the field.
    if (it != lostFocus_.constEnd() && w != handledFocus_ && reason != Qt::ActiveWindowFocusReason &&
        reason != Qt::PopupFocusReason) {
      const std::function<void()> handler = *it;
      handler();
    }
  }
  return QDialog::eventFilter(watched, event);
}
