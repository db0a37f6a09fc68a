// The design tables' control builder.
#include "DesignFactory.h"

#include "AlternateList.h"
#include "DateTyping.h"
#include "DesignWidgets.h"
#include "EnhancedLabel.h"
#include "EnhancedLine.h"
#include "EnhancedTabPanel.h"
#include "MaskedField.h"
#include "smartSQLCheckBox.h"
#include "smartSQLCombobox.h"
#include "smartSQLDateControl.h"
#include "smartSQLImageCanvas.h"
#include "smartSQLLabel.h"
#include "smartSQLListbox.h"
#include "smartSQLPopupMenu.h"
#include "smartSQLTextArea.h"
#include "smartSQLTextField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>

namespace Design {

namespace {

// The first matching flag wins, in the order right, left, centre; AlignRight together with
// AlignCenter therefore gives right. Each result is also centred vertically, and fallback counts
// only when none of the three is set.
Qt::Alignment alignmentOf(int flags, Qt::Alignment fallback) {
  if (flags & AlignRight) return Qt::AlignRight | Qt::AlignVCenter;
  if (flags & AlignLeft) return Qt::AlignLeft | Qt::AlignVCenter;
  if (flags & AlignCenter) return Qt::AlignHCenter | Qt::AlignVCenter;
  return fallback;
}

QString utf8(const char* s) { return QString::fromUtf8(s ? s : ""); }

void addPages(QTabWidget* tabs, const QString& captions) {
  // The page gets no parent here because addTab takes it over. Empty captions still make one page,
  // since splitting an empty string gives one empty part.
  for (const QString& page : captions.split(QLatin1Char('|'))) tabs->addTab(new QWidget, page);
}

// Builds the widget for the row's kind and applies the flags that only this kind understands;
// flags common to all kinds are left to buildControl. What text means depends on the kind: a
// caption, a list of pages or a table name.
QWidget* create(const Row& d, const QString& text, QWidget* host) {
  const int flags = d.flags;
  switch (d.kind) {
    case Kind::Label: {
      auto* l = new QLabel(text, host);
      l->setAlignment(alignmentOf(flags, Qt::AlignLeft | Qt::AlignVCenter));
      return l;
    }
    case Kind::Text:
    case Kind::Masked: {
      QLineEdit* e = d.kind == Kind::Masked ? new MaskedField(host) : new QLineEdit(host);
      e->setText(text);
      // Without AlignRight or AlignLeft the field keeps the alignment its class starts with.
      if (flags & (AlignRight | AlignLeft)) e->setAlignment(alignmentOf(flags, Qt::AlignLeft));
      return e;
    }
    case Kind::Password: {
      auto* e = new QLineEdit(host);
      e->setEchoMode(QLineEdit::Password);
      return e;
    }
    case Kind::Search: {
      auto* s = new QLineEdit(host);
      s->setClearButtonEnabled(true);
      return s;
    }
    case Kind::Figure: {
      auto* f = new QLineEdit(host);
      f->setReadOnly(true);
      f->setFrame(false);
      // buildControl applies the focus flags after this, so NoTabStop or TabFocus in the row would
      // replace this policy.
      f->setFocusPolicy(Qt::NoFocus);
      f->setAlignment(alignmentOf(flags, Qt::AlignRight | Qt::AlignVCenter));
      return f;
    }
    case Kind::Area:
      return DesignWidgets::textArea(host);
    case Kind::Check:
      return new QCheckBox(text, host);
    case Kind::Radio:
      return new QRadioButton(text, host);
    case Kind::Group: {
      auto* g = new QGroupBox(text, host);
      if (text.isEmpty()) g->setStyleSheet(QString());
      return g;
    }
    case Kind::Button:
      return DesignWidgets::button(text, host, (flags & DefaultButton) != 0);
    case Kind::List:
      return DesignWidgets::list(host);
    case Kind::Popup:
      return new QComboBox(host);
    case Kind::Date:
      return new ui::DateEdit(host);
    case Kind::Line: {
      auto* f = new QFrame(host);
      f->setFrameShape(QFrame::HLine);
      f->setFrameShadow(QFrame::Sunken);
      return f;
    }
    case Kind::Tabs: {
      auto* t = new QTabWidget(host);
      addPages(t, text);
      return t;
    }
    case Kind::Pages: {
      auto* s = new QStackedWidget(host);
      for (const QString& name : text.split(QLatin1Char('|'))) {
        auto* page = new QWidget;
        // Pages keep the order of the names, and an empty part still takes up an index: "a||b"
        // gives three pages, the middle one without a name.
        if (!name.isEmpty()) page->setObjectName(name);
        s->addWidget(page);
      }
      return s;
    }
    case Kind::Arrows: {
      auto* s = new QSpinBox(host);
      // The value starts at 0 in the middle of a wide range so that both arrows work. In
      // QSpinBox's default range of 0 to 99 the down arrow would be disabled at 0.
      s->setRange(-1000000, 1000000);
      s->setValue(0);
      s->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
      s->setFrame(false);
      // Only the arrows count: the number field of the box stays out of sight.
      if (auto* number = s->findChild<QLineEdit*>()) number->setVisible(false);
      return s;
    }
    case Kind::Caption: {
      auto* l = new EnhancedLabel(host);
      l->setText(text);
      if (flags & WordWrap) l->setWordWrap(true);
      l->setAlignment(alignmentOf(flags, Qt::AlignRight | Qt::AlignVCenter));
      return l;
    }
    case Kind::Divider:
      return new EnhancedLine(host);
    case Kind::TabPanel: {
      auto* t = new EnhancedTabPanel(host);
      addPages(t, text);
      return t;
    }
    case Kind::Field: {
      auto* f = new smartSQLTextField(host);
      f->FieldName = utf8(d.field);
      f->Type = utf8(d.type);
      f->InputMask = utf8(d.mask);
      // The left name is the control's member, the right one the flag bit from DesignFactory.h;
      // the same holds for the other bound kinds.
      f->ShowChanges = flags & ShowChanges;
      f->WontChangeDatabase = flags & WontChange;
      // PlainFigures leaves DoubleFormat as the control set it up itself.
      if (!(flags & PlainFigures)) f->DoubleFormat = QStringLiteral("###.00");
      f->setReadOnly(flags & ReadOnly);
      f->setFrame(!(flags & NoBorder));
      f->setAlignment(alignmentOf(flags, Qt::AlignLeft | Qt::AlignVCenter));
      return f;
    }
    case Kind::BoundDate: {
      auto* c = new smartSQLDateControl(host);
      c->FieldName = utf8(d.field);
      if (flags & NoBorder) c->setFrame(false);
      return c;
    }
    case Kind::BoundPopup:
      // The packed text is handed on whole; it is not split here.
      return smartSQLPopupFromDesign(text, flags & ShowChanges, host);
    case Kind::BoundCombo: {
      auto* c = new smartSQLCombobox(host);
      c->TableName = text;
      c->FieldName = utf8(d.field);
      c->ShowChanges = flags & ShowChanges;
      if (flags & Editable) c->setEditable(true);
      return c;
    }
    case Kind::BoundCheck: {
      auto* c = new smartSQLCheckBox(text, host);
      c->FieldName = utf8(d.field);
      c->ShowChanges = flags & ShowChanges;
      return c;
    }
    case Kind::BoundArea: {
      auto* a = new smartSQLTextArea(host);
      a->FieldName = utf8(d.field);
      // Tab moves on to the next control unless the row asks for typed tabs, in which case the
      // widget's own setting stays.
      if (!(flags & TabTyped)) a->setTabChangesFocus(true);
      if (flags & ReadOnly) a->setReadOnly(true);
      return a;
    }
    case Kind::BoundLabel: {
      auto* l = new smartSQLLabel(host);
      l->FieldName = utf8(d.field);
      l->setAlignment(alignmentOf(flags, Qt::AlignLeft | Qt::AlignVCenter));
      return l;
    }
    case Kind::BoundList: {
      auto* l = new smartSQLListbox(host);
      l->TableName = text;
      l->idName = QStringLiteral("_rowid");
      return l;
    }
    case Kind::BoundImage: {
      auto* i = new smartSQLImageCanvas(host);
      i->FieldName = utf8(d.field);
      i->setEmptyString(text);
      return i;
    }
  }
  // Reached only by a kind that has no case above. The switch has no default, so a compiler that
  // checks enum switches can report a newly added kind; buildControl passes the null on.
  return nullptr;
}

}  // namespace

// Runs create first and then lays the common flags over the result, so these override what the
// kind has set. The row's parent, anchors and CancelButton flag are not read here; the calling
// window has to act on them.
QWidget* buildControl(const Row& row, QWidget* parent, QPoint origin) {
  QWidget* w = create(row, utf8(row.text), parent);
  if (!w) return nullptr;
  w->setObjectName(utf8(row.name));
  if (row.flags & (Bold | SmallFont)) {
    QFont f = w->font();
    if (row.flags & Bold) f.setBold(true);
    if (row.flags & SmallFont) f.setPixelSize(11);
    w->setFont(f);
  }
  if (row.flags & Disabled) w->setEnabled(false);
  if (row.flags & NoTabStop) w->setFocusPolicy(Qt::ClickFocus);
  if (row.flags & NoFocus) w->setFocusPolicy(Qt::NoFocus);
  // The three focus flags are applied in turn and the last one set wins: NoTabStop with TabFocus
  // ends as TabFocus.
  if (row.flags & TabFocus) w->setFocusPolicy(Qt::TabFocus);
  // An explicit hide lasts: showing the parent later does not bring the control up.
  if (row.flags & Hidden) w->setVisible(false);
  // Only the place moves, not the size: a row at 220,130 with origin 200,100 lands at 20,30 in its
  // parent.
  w->setGeometry(QRect(row.x, row.y, row.w, row.h).translated(-origin));
  // Puts the box beneath the siblings that exist now, so it does not cover them; the flag has no
  // effect on other kinds.
  if ((row.flags & Behind) && row.kind == Kind::Group) w->lower();
  return w;
}

}  // namespace Design
