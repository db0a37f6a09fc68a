// The builder of the controls of the windows built from design tables:
// the product editor, the master-data frame, the document editor and its
// "Kalkulation" tab, the wizard's three pages, the order editor, the goods
// receipt and the register "Kasse" (the other windows create their
// controls themselves). A design row names a control's kind, name,
// caption, parent, place, bound column, type code, input mask and flags;
// buildControl turns it into the control. The plain kinds come from
// DesignWidgets (ui), the bound ones are the data layer's smartSQL
// controls, which is why the factory lives here, above ui.
//
// A window keeps what is its own: where a row's parent lies (a tab page, a
// group, the content area), how it places the built control (anchors, page
// origins) and the names its logic looks controls up by.
#pragma once

#include <QPoint>

class QWidget;

namespace Design {

enum class Kind {
  // ---- plain controls ----
  Label,     // QLabel (left-aligned unless AlignRight)
  Text,      // QLineEdit with `text` as its text
  Password,  // QLineEdit with masked echo
  Masked,    // MaskedField with `text` as its text (masks set by the window)
  Search,    // QLineEdit with a clear button, used as search field
  Figure,    // read-only QLineEdit without frame or focus (right-aligned unless AlignLeft)
  Area,      // QPlainTextEdit (DesignWidgets::textArea)
  Check,     // QCheckBox (caption from text)
  Radio,     // QRadioButton (caption from text)
  Group,     // QGroupBox (caption from text)
  Button,    // QPushButton (DesignWidgets::button; DefaultButton makes it the default)
  List,      // AlternateList (DesignWidgets::list)
  Popup,     // QComboBox (not editable)
  Date,      // ui::DateEdit with a calendar drop-down
  Line,      // a sunken horizontal QFrame
  Tabs,      // QTabWidget; text: the page captions separated by "|"
  Pages,     // QStackedWidget; text: the pages' object names separated by "|"
  Arrows,    // up/down arrows only (QSpinBox whose number stays out of sight)
  // ---- the program's own controls ----
  Caption,   // EnhancedLabel (right-aligned unless AlignLeft)
  Divider,   // EnhancedLine (horizontal; h = thickness; vertical when w < h)
  TabPanel,  // EnhancedTabPanel; text: the page captions separated by "|"
  // ---- bound controls ----
  Field,       // smartSQLTextField
  BoundDate,   // smartSQLDateControl
  BoundPopup,  // smartSQLPopupMenu; text: "table|shown column|id column|registration column[|order column]"
  BoundCombo,  // smartSQLCombobox; text: the table of its values
  BoundCheck,  // smartSQLCheckBox (caption from text)
  BoundArea,   // smartSQLTextArea
  BoundLabel,  // smartSQLLabel
  BoundList,   // smartSQLListbox; text: its table ("_rowid" the id column)
  BoundImage,  // smartSQLImageCanvas; text: the empty well's text
};

enum Flag : int {
  Hidden = 1,
  Disabled = 2,
  DefaultButton = 4,  // Return presses it
  CancelButton = 8,   // Escape presses it (the window keeps the button)
  AlignRight = 16,
  Bold = 32,
  SmallFont = 64,  // the font at 11 pixels (one point is one pixel)
  ReadOnly = 128,
  NoBorder = 256,
  ShowChanges = 512,
  AlignLeft = 1024,
  WontChange = 2048,   // a field that never counts as changed
  NoTabStop = 4096,    // reached by click only
  NoFocus = 8192,      // never takes the focus
  TabFocus = 16384,    // reached by Tab only
  Editable = 32768,    // a combo box the user may type in
  WordWrap = 65536,    // a caption that wraps its lines
  Behind = 131072,     // a group box below the controls built before it
  TabTyped = 262144,   // a bound text area in which Tab types a tab
  PlainFigures = 524288,  // a field keeping the engine's number pattern ("##0.00")
  AlignCenter = 1048576,  // centred
};

// One control of a design. Places are given in the parent's coordinates
// unless the window passes an origin to buildControl.
struct Row {
  Kind kind;
  const char* name;
  const char* text;    // caption, label text, page captions, table ... ("" none)
  const char* parent;  // the window's own way to name the parent ("" the window)
  int x, y, w, h;
  const char* field = "";  // bound column ("" none)
  const char* type = "";   // type code ("" the row set's)
  const char* mask = "";   // input mask ("" none)
  int flags = 0;           // Flag bits
  int anchors = 0;         // ui::Anchors edges; 0 = left and top
};

// Builds the control of `row` as a child of `parent`: its kind's widget
// with the row's object name, caption, bound column, type code, mask, font
// and flags, placed at the row's rectangle moved by -origin.
QWidget* buildControl(const Row& row, QWidget* parent, QPoint origin = QPoint());

}  // namespace Design
