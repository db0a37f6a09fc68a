// The picking-list page: its form, its list and its outputs.
#include "PickingList.h"

#include "FileTypes.h"
#include "db/Datenbank.h"
#include "global/FileCommit.h"
#include "global/Vazizodu.h"
#include "smartSQLControl.h"
#include "smartSQLListbox.h"
#include "smartSQLTextField.h"
#include "system/Platform.h"

#include <QCheckBox>
#include <QDialog>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

// The trailing blanks are part of the column name: remarkColumns() keeps lines as typed and
// columnWidth() measures the name with them, so they widen the empty column.
const QString kInitialRemarks = QStringLiteral("Bemerkung            ");
// What an output action that finds the store closed did not do.
const QString kNotExported = QStringLiteral("Die Kommissionierliste wurde nicht exportiert.");
const QString kNotPrinted = QStringLiteral("Die Kommissionierliste wurde nicht gedruckt.");
const QString kNotShown = QStringLiteral("Die Vorschau der Kommissionierliste wurde nicht ge\u00F6ffnet.");

// One list column. The field is the alias the SELECT in RebuildCommsionigList() gives it, so a
// renamed alias must be changed here too. The width is text handed to the list as it stands,
// either a number or "*".
struct ItemColumn {
  const char* field;
  const char* header;
  const char* width;
};
const ItemColumn kItemColumns[] = {
    {"Position", "Pos.", "38"},           {"productnumber", "Art-Nr.", "80"},
    {"productname1", "Bezeichnung", "*"}, {"productname2", "Bezeichnung 2", "100"},
    {"quantity", "Menge", "55"},          {"name", "Einheit", "100"},
    {"rackposition", "Lager", "100"},     {"externalstock", "extern", "50"},
};

// Ignores case and returns a pointer into the static table, which the caller must not free. Remark
// columns have no entry and give nullptr, so callers need their own answer for them.
const ItemColumn* itemColumn(const QString& field) {
  for (const ItemColumn& c : kItemColumns)
    if (field.compare(QLatin1String(c.field), Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

// A name as an SQL identifier: in double quotes, inner quotes doubled.
QString quotedIdentifier(const QString& name) {
  QString q = name;
  q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + q + QLatin1Char('"');
}

// Returns a reference, so the setter and the print action share the one function held here. While
// it is empty, the real printer dialogs are used.
std::function<bool(QPrinter&, QWidget*)>& printHook() {
  static std::function<bool(QPrinter&, QWidget*)> hook;
  return hook;
}

// May be called only from inside a catch block: it rethrows the exception being handled to learn
// its type. With no exception active, the bare throw would end the program. An exception not
// derived from std::exception gives the label without a detail.
QString exceptionText(const QString& label) {
  try {
    throw;
  } catch (const std::exception& e) {
    return QStringLiteral("Ausnahmefehler 0 in ") + label + QStringLiteral(": ") +
           QString::fromStdString(e.what());
  } catch (...) {
    return QStringLiteral("Ausnahmefehler 0 in ") + label + QStringLiteral(": ");
  }
}

// The modal page preview "Exportvorschau": every page below the other.
class PickingListPreview : public QDialog {
 public:
  // The canvas needs its final height before it can scroll, and that height depends on the page
  // count. The constructor therefore sets up the controls first, draws once to count the pages and
  // then sizes the canvas.
  PickingListPreview(PickingList* page, double pageWidth, double pageHeight, const PickingListMeasures& m)
      : QDialog(page), page_(page), w_(pageWidth), h_(pageHeight), m_(m) {
    setObjectName(QStringLiteral("ExportPreviewWindow"));
    setWindowTitle(QStringLiteral("Exportvorschau"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* area = new QScrollArea(this);
    canvas_ = new Canvas(this);
    canvas_->setObjectName(QStringLiteral("PreviewCanvas"));
    area->setWidget(canvas_);
    area->setGeometry(0, 0, int(w_) + 20, int(h_));
    auto* close = new QPushButton(QStringLiteral("Schließen"), this);
    close->setObjectName(QStringLiteral("PushClose"));
    close->setGeometry(int(w_) - 90, int(h_) + 7, 90, 20);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(int(w_) + 20, int(h_) + 34);
    // One drawing tells how many pages there are.
    QImage probe(1, 1, QImage::Format_RGB32);
    pages_ = 1;
    {
      // Nothing of this drawing is kept, since only the returned count matters; one pixel of image
      // is enough. The painter ends with the block, before the image it draws on goes away.
      QPainter g(&probe);
      g.setWindow(0, 0, int(w_), int(h_));
      pages_ = paint(g);
    }
    // The canvas holds the pages in one column: with a page height of 525, three pages make it
    // 1575 high while the scroll area keeps the height of one page.
    canvas_->setFixedSize(int(w_), int(h_ * pages_));
  }
  int pages() const { return pages_; }

 private:
  class Canvas : public QWidget {
   public:
    explicit Canvas(PickingListPreview* owner) : QWidget(owner), owner_(owner) {}

   protected:
    void paintEvent(QPaintEvent*) override {
      QPainter g(this);
      g.fillRect(rect(), Qt::white);
      // Every repaint runs the renderer over all pages again, including those scrolled out of
      // view.
      owner_->paint(g);
    }

   private:
    PickingListPreview* owner_;
  };

  int paint(QPainter& g) {
    int page = 0;
    g.save();
    // The callback never returns false, so the preview does not stop the renderer early. It also
    // separates the pages with a grey line along the top edge of each page after the first.
    const int n = page_->PrintCommissioningNote(g, m_, false, [&] {
      ++page;
      // Going back to the saved state before moving keeps the offsets from adding up. With a
      // height of 525 the third page starts at 2 x 525 = 1050, not at 525 + 1050. The save() that
      // follows keeps exactly one state open for the next page or for the final restore().
      g.restore();
      g.save();
      g.translate(0, h_ * page);
      g.setPen(QPen(Qt::gray, 0.5));
      g.drawLine(QPointF(0, 0), QPointF(w_, 0));
      return true;
    });
    g.restore();
    return n;
  }

  PickingList* page_;
  Canvas* canvas_ = nullptr;
  double w_, h_;
  PickingListMeasures m_;
  int pages_ = 1;
};

}  // namespace

PickingListMeasures PickingListMeasures::pdf() {
  // Millimetres per point, about 0.353. Dividing millimetres by it gives points: 9 mm become about
  // 25.5 and 24 mm about 68. The values stand in the order of the struct's fields, and the right
  // margin is negative because it is added to the width.
  const double k = 25.4 / 72;
  return {9 / k, 12 / k, -9 / k, 9 / k, 24 / k, k, k, 4 / k};
}

PickingListMeasures PickingListMeasures::preview(double scale) {
  // At scale 1 a unit is one point, and the measures equal those of the PDF except for the smaller
  // line addition. At scale 2 a unit is half a point, so 9 mm take about 51 units instead of 25.5.
  const double s = 25.4 / (72 * scale);
  return {9 / s, 12 / s, -9 / s, 9 / s, 24 / s, s, s, 3.5 / s};
}

PickingListMeasures PickingListMeasures::print(double left, double top, double dpiX, double dpiY) {
  // Example with 72 dpi and a left offset of -12: the left margin is -12 + 34 = 22 units from the
  // printable corner, which is 12 mm from the paper's edge. The right margin is -(-12 + 25.5) =
  // -13.5.
  const double sx = 25.4 / dpiX, sy = 25.4 / dpiY;
  // The offsets are 0 or negative (the paper's edge seen from the printable
  // area). The right margin mirrors the left one: the band ends 9 mm inside
  // the paper's right edge.
  return {
      left + 12 / sx, top + 16.9 / sy, -(left + 9 / sx), left + 12 / sx, top + 16.9 / sy - top / 2, sx, sy,
      3.5 / sy};
}

void PickingList::setPrintDialogHook(std::function<bool(QPrinter&, QWidget*)> hook) {
  // The hook is shared by all picking-list pages and stays until it is replaced. Setting an empty
  // function brings the dialogs back.
  printHook() = std::move(hook);
}

PickingList::PickingList(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PickingList"));
  resize(790, 425);
  buildForm();
}

void PickingList::buildForm() {
  // The list is created first because the handlers attached further down, and those of the print
  // settings, work on it.
  ListboxCommisioning = new smartSQLListbox(this);
  ListboxCommisioning->setObjectName(QStringLiteral("ListboxCommisioning"));
  ListboxCommisioning->TableName = QStringLiteral("noteitems");
  ListboxCommisioning->idName = QStringLiteral("_rowid");
  ListboxCommisioning->RegistrationField = QStringLiteral("_rowid");
  ListboxCommisioning->setGeometry(10, 53, 770, 322);
  ListboxCommisioning->setSelectionMode(QAbstractItemView::SingleSelection);
  CheckShowExternal = new QCheckBox(QStringLiteral("externe Lager anzeigen"), this);
  CheckShowExternal->setObjectName(QStringLiteral("CheckShowExternal"));
  CheckShowExternal->setGeometry(10, 21, 188, 20);
  PositionLabel3 = new QLabel(QStringLiteral("Freihandspalten:"), this);
  PositionLabel3->setObjectName(QStringLiteral("PositionLabel3"));
  PositionLabel3->setGeometry(278, 21, 113, 20);
  PositionLabel3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  PositionLabel3->setVisible(false);
  EditCommisionRemarkfields = new QPlainTextEdit(this);
  EditCommisionRemarkfields->setObjectName(QStringLiteral("EditCommisionRemarkfields"));
  EditCommisionRemarkfields->setGeometry(403, 20, 367, 27);
  EditCommisionRemarkfields->setVisible(false);
  EditCommisionRemarkfields->setTabChangesFocus(true);
  // The button pointer is taken by reference, so that the call fills the member itself and not a
  // copy of it.
  auto button = [this](QPushButton*& b, const char* name, const QString& text, int left, bool visible) {
    b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(left, 383, 113, 20);
    b->setAutoDefault(false);
    b->setVisible(visible);
  };
  button(PushSaveCommissionCSV, "PushSaveCommissionCSV", QStringLiteral("CSV-Export …"), 665, true);
  button(PushPDFCommission, "PushPDFCommission", QStringLiteral("PDF-Export …"), 542, true);
  button(PushPrintCommission1, "PushPrintCommission1", QStringLiteral("Drucken …"), 418, true);
  button(PushPrintCommission2, "PushPrintCommission2", QStringLiteral("Vorschau …"), 293, false);
  setTabOrder(CheckShowExternal, ListboxCommisioning);
  setTabOrder(ListboxCommisioning, PushPrintCommission1);
  setTabOrder(PushPrintCommission1, PushPDFCommission);
  setTabOrder(PushPDFCommission, PushSaveCommissionCSV);

  smartSQLListbox* list = ListboxCommisioning;
  list->setDisplayLocale(QLocale(QLocale::German, QLocale::Germany));
  // The database is asked for at each call and not held here, so the list does not depend on the
  // one that was current when the form was built.
  list->OnGetDatabase = [] { return Datenbank::db(); };
  list->OnColumnWidth = [this](const QString& f) { return columnWidth(f); };
  list->OnLocalizedName = [](const QString& f) {
    if (const ItemColumn* c = itemColumn(f)) return QString::fromUtf8(c->header);
    if (f.compare(QLatin1String("productname"), Qt::CaseInsensitive) == 0)
      return QStringLiteral("Bezeichnung");
    if (f.compare(QLatin1String("Remarks"), Qt::CaseInsensitive) == 0) return QStringLiteral("Bemerkung");
    return QString();
  };
  // The code is set for these two columns alone; for other fields it is left as the list passed it
  // in.
  list->OnCellTypeID = [](const QString& f, QString& code) {
    if (f.compare(QLatin1String("quantity"), Qt::CaseInsensitive) == 0)
      code = QStringLiteral("I");
    else if (f.compare(QLatin1String("externalstock"), Qt::CaseInsensitive) == 0)
      code = QStringLiteral("B");
  };
  // This hook adds the extra numbered lines, so they come back after each rebuild that shows a row
  // set.
  list->OnRowsetShown = [this] { rowsetShown(); };
  // The pressed column's index is not needed: the rebuild reads the sort field and direction from
  // the list.
  list->OnHeaderPressed = [this](int) { RebuildCommsionigList(); };
  connect(CheckShowExternal, &QCheckBox::toggled, this, [this] { RebuildCommsionigList(); });
  connect(PushSaveCommissionCSV, &QPushButton::clicked, this, [this] { PushSaveCommissionCSV_Action(); });
  connect(PushPDFCommission, &QPushButton::clicked, this, [this] { PushPDFCommission_Action(); });
  connect(PushPrintCommission1, &QPushButton::clicked, this, [this] { PushPrintCommission1_Action(); });
  connect(PushPrintCommission2, &QPushButton::clicked, this, [this] { PushPrintCommission2_Action(); });
  // Set before textChanged is connected, so that filling in the starting text does not trigger a
  // rebuild.
  EditCommisionRemarkfields->setPlainText(kInitialRemarks);
  connect(EditCommisionRemarkfields, &QPlainTextEdit::textChanged, this, [this] { RebuildCommsionigList(); });
  buildSettings();
}

void PickingList::setDocument(std::optional<qint64> noteId, std::function<PickingListHeader()> header) {
  // Both values are stored before the rebuild, which reads the note id. Without an id the rebuild
  // just empties the list.
  noteId_ = noteId;
  header_ = std::move(header);
  RebuildCommsionigList();
}

// ---- print settings ---------------------------------------------------------

namespace {

QSpinBox* arrows(QWidget* parent, const char* name, int left, int top) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(QString::fromLatin1(name));
  s->setGeometry(left, top, 13, 23);
  // With the value resting at 0, one press can only give 1 or -1, which onArrows() reads as the
  // direction.
  s->setRange(-1, 1);
  s->setValue(0);
  s->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  s->setFrame(false);
  s->setFocusPolicy(Qt::NoFocus);
  // Only the arrows count: the number field of the box stays out of sight.
  if (auto* number = s->findChild<QLineEdit*>()) number->setVisible(false);
  s->setVisible(false);
  return s;
}

smartSQLTextField* settingField(QWidget* parent, const char* name, int top) {
  auto* f = new smartSQLTextField(parent);
  f->setObjectName(QString::fromLatin1(name));
  f->setGeometry(190, top, 33, 22);
  f->Type = QStringLiteral("I");
  f->InputMask = QStringLiteral("9");
  // Two digits are needed because the arrows let the number of extra lines rise to 10.
  f->setMaxLength(2);
  f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  f->ShowChanges = false;
  f->DoubleFormat = QStringLiteral("###.00");
  f->setFocusPolicy(Qt::ClickFocus);
  f->setVisible(false);
  return f;
}

QLabel* settingLabel(QWidget* parent, const char* name, const QString& text, int top) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(42, top, 136, 20);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setVisible(false);
  return l;
}

int wholeNumber(const smartSQLTextField* f) { return f->smartSQLValue().toInt(); }

// One press on a pair of arrows: the spin box's step, reset at once.
void onArrows(QSpinBox* s, QObject* context, std::function<void()> up, std::function<void()> down) {
  // The box serves as a pair of buttons. It must return to 0 after each press: left at 1, the end
  // of its range, it would not react to the next press upwards. The direction survives the reset
  // because v is the signal's own copy.
  QObject::connect(s, &QSpinBox::valueChanged, context,
                   [s, up = std::move(up), down = std::move(down)](int v) {
                     {
                       // Keeps the reset from sending valueChanged a second time. The inner block
                       // lifts this again before up() or down() runs.
                       const QSignalBlocker block(s);
                       s->setValue(0);
                     }
                     if (v > 0) up();
                     if (v < 0) down();
                   });
}

}  // namespace

void PickingList::buildSettings() {
  // Above the visible area of the page, as the form places them.
  PositionLabel2 = settingLabel(this, "PositionLabel2", QStringLiteral("Zellenhöhe:"), -81);
  EditCommisionCellHeight = settingField(this, "EditCommisionCellHeight", -82);
  CommisionArrows1 = arrows(this, "CommisionArrows1", 227, -82);
  CommisionArrows = arrows(this, "CommisionArrows", 227, -112);
  PositionLabel1 = settingLabel(this, "PositionLabel1", QStringLiteral("Weitere Listenzeilen:"), -111);
  EditCommisionExtralines = settingField(this, "EditCommisionExtralines", -112);

  // The handlers are attached before the two Open() calls at the end, so they are in place when
  // the fields take their starting values.
  EditCommisionCellHeight->OnNewValue = [this](const QVariant& v, QString&) {
    EditCommisionCellHeight_NewValue(v);
  };
  EditCommisionCellHeight->OnOpen = [this] { EditCommisionCellHeight_Open(); };
  onArrows(
      CommisionArrows1, this, [this] { CommisionArrows1_Up(); }, [this] { CommisionArrows1_Down(); });
  onArrows(
      CommisionArrows, this, [this] { CommisionArrows_Up(); }, [this] { CommisionArrows_Down(); });
  EditCommisionExtralines->OnOpen = [this] { EditCommisionExtralines_Open(); };
  EditCommisionExtralines->OnTextChange = [this] { EditCommisionExtralines_TextChange(); };
  EditCommisionExtralines->OnNewValue = [this](const QVariant& v, QString&) {
    EditCommisionExtralines_NewValue(v);
  };
  EditCommisionCellHeight->Open();
  EditCommisionExtralines->Open();
}

int PickingList::cellHeight() const { return wholeNumber(EditCommisionCellHeight); }
int PickingList::extraLines() const { return wholeNumber(EditCommisionExtralines); }

// The value is taken as given. The limits, 0 to 5 for the cell height and 0 to 10 for the extra
// lines, are kept by the arrow handlers alone.
void PickingList::setCellHeight(int value) { EditCommisionCellHeight->setValue(value, true, false); }
void PickingList::setExtraLines(int value) { EditCommisionExtralines->setValue(value, false, true); }

void PickingList::EditCommisionCellHeight_Open() { EditCommisionCellHeight->setValue(1, false, true); }

void PickingList::EditCommisionCellHeight_NewValue(const QVariant& value) {
  try {
    // Value 0 gives rows 16 high, the starting value 1 gives 22, and 5, the highest the arrows
    // reach, gives 46.
    const int height = value.toInt() * 6 + 16;
    QHeaderView* rows = ListboxCommisioning->verticalHeader();
    // A header view has a smallest allowed section size, which the style may set above 16. It is
    // therefore lowered before the new row height is set.
    rows->setMinimumSectionSize(std::min(16, height));
    rows->setDefaultSectionSize(height);
  } catch (...) {
    const auto [number, message] = smartSQLKit::CurrentError();
    smartSQLKit::Log(QStringLiteral("Caught exception ") + QString::number(number) +
                     QStringLiteral(" in NoteEditNew.EditCommisionCellHeight.NewValue: ") + message);
  }
}

void PickingList::CommisionArrows1_Down() {
  const int v = cellHeight();
  // At the limit the unchanged value is set again, so 0 stays 0; the upward handler does the same
  // at 5.
  EditCommisionCellHeight->setValue(v > 0 ? v - 1 : v, true, false);
}

void PickingList::CommisionArrows1_Up() {
  const int v = cellHeight();
  EditCommisionCellHeight->setValue(v < 5 ? v + 1 : v, true, false);
}

void PickingList::EditCommisionExtralines_Open() { EditCommisionExtralines->setValue(0, false, true); }
// The extra lines are appended only while a row set is being shown, so a changed number needs a
// full rebuild to take effect.
void PickingList::EditCommisionExtralines_TextChange() { RebuildCommsionigList(); }
void PickingList::EditCommisionExtralines_NewValue(const QVariant&) { RebuildCommsionigList(); }

void PickingList::CommisionArrows_Down() {
  const int v = extraLines();
  EditCommisionExtralines->setValue(v > 0 ? v - 1 : v, false, true);
}

void PickingList::CommisionArrows_Up() {
  const int v = extraLines();
  // Stops at 10, so 9 becomes 10 and 10 stays 10.
  EditCommisionExtralines->setValue(v < 10 ? v + 1 : v, false, true);
}

QStringList PickingList::remarkColumns() const {
  QString text = EditCommisionRemarkfields->toPlainText();
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList names;
  // Trimming only decides whether a line counts. The lines "A", a blank one and " B " give the
  // names "A" and " B ", with the blanks kept, and a name typed twice is listed twice.
  for (const QString& line : text.split(QLatin1Char('\n')))
    if (!line.trimmed().isEmpty()) names << line;
  return names;
}

QString PickingList::columnWidth(const QString& field) const {
  // The fixed columns come first, so a remark column that is named like one of their fields gets
  // the fixed width.
  if (const ItemColumn* c = itemColumn(field)) return QString::fromLatin1(c->width);
  if (field.compare(QLatin1String("productname"), Qt::CaseInsensitive) == 0) return QStringLiteral("*");
  if (remarkColumns().contains(field)) {
    QFont f(ListboxCommisioning->font().family());
    f.setPointSizeF(12);
    f.setBold(true);
    // Room for the name in bold 12 point type plus 12 units of padding, as text: a name 96.5 wide
    // gives "108.50". The name must match in case here, unlike the fixed fields.
    return QString::number(QFontMetricsF(f).horizontalAdvance(field) + 12, 'f', 2);
  }
  return QString();
}

void PickingList::RebuildCommsionigList() {
  smartSQLListbox* list = ListboxCommisioning;
  // Without a document the list is emptied and the store is not asked for at all.
  if (!noteId_) {
    list->ResetListbox();
    return;
  }
  // A closed store (the web shop holds it) leaves the list as it is shown.
  if (!Datenbank::forAction(QStringLiteral("Die Kommissionierliste bleibt, wie sie ist."))) return;
  list->ResetListbox();
  try {
    QStringList fields = {QStringLiteral("noteitems.Position as Position"),
                          QStringLiteral("noteitems.productnumber as productnumber"),
                          QStringLiteral("noteitems.productname1 as productname1"),
                          QStringLiteral("noteitems.productname2 as productname2"),
                          QStringLiteral("noteitems.quantity as quantity"),
                          QStringLiteral("units.name as name"),
                          QStringLiteral("products.rackposition as rackposition")};
    if (CheckShowExternal->isChecked()) fields << QStringLiteral("products.externalstock as externalstock");
    for (QString name : remarkColumns()) {
      // The name is an alias in single quotes, its quotes doubled: no text
      // of the setting changes the statement.
      name.replace(QLatin1Char('\''), QStringLiteral("''"));
      // Selects an empty text under the remark's name, so each row gets a blank cell to write in.
      // A name such as Max's becomes '' as 'Max''s'.
      fields << QStringLiteral("'' as '") + name + QLatin1Char('\'');
    }
    // The left joins keep items whose product or unit is not found; their rack position or unit
    // name is then empty. The note id is bound as a parameter.
    QString sql = QStringLiteral("select ") + fields.join(QStringLiteral(", ")) +
                  QStringLiteral(
                      " from noteitems left join products on noteitems.productnumber = products.number "
                      "left join units on noteitems.unitID = units._rowid where noteitems.noteID = ?");
    // The sort column must be a column of this statement (a header click
    // chose it among the list's columns; the columns may have changed since).
    QStringList names = {QStringLiteral("Position"),     QStringLiteral("productnumber"),
                         QStringLiteral("productname1"), QStringLiteral("productname2"),
                         QStringLiteral("quantity"),     QStringLiteral("name"),
                         QStringLiteral("rackposition")};
    if (CheckShowExternal->isChecked()) names << QStringLiteral("externalstock");
    names << remarkColumns();
    // A column name cannot be bound as a parameter, so it is checked against the list and then
    // quoted. If the list was sorted by a remark column that has since been deleted, the order
    // falls back to the position.
    if (!list->SortField().isEmpty() && names.contains(list->SortField(), Qt::CaseInsensitive))
      sql += QStringLiteral(" order by ") + quotedIdentifier(list->SortField()) +
             (list->SortDescending() ? QStringLiteral(" desc") : QString());
    else
      sql += QStringLiteral(" order by noteitems.Position");
    // A failing statement throws and ends in the log entry below. The list was reset before, so it
    // then stays empty.
    const RowSet rows = Datenbank::store().SelectSQLOrThrow(sql, {*noteId_});
    list->ShowRowset(rows, -1);
  } catch (...) {
    smartSQLKit::Log(QStringLiteral("Caught exception 0 in NoteEditNew.RebuildCommsionigList"));
  }
}

void PickingList::rowsetShown() {
  smartSQLListbox* list = ListboxCommisioning;
  const int c = list->ColumnPosition(QStringLiteral("Position"));
  if (c < 0) return;
  qint64 highest = 0;
  // The list may be sorted by another column, so the last row need not hold the highest position
  // and all rows are searched. Positions 1, 5 and 2 with two extra lines give 6 and 7; an empty
  // list gives 1 and 2.
  for (int r = 0; r < list->rowCount(); ++r) highest = std::max(highest, list->CellTag(r, c).toLongLong());
  const int extra = extraLines();
  for (int j = 1; j <= extra; ++j) {
    const int row = list->AddRow();
    list->setCellTag(row, c, highest + j);
  }
}

std::optional<QDateTime> PickingList::orderDate(const QString& projectId) const {
  // Without a project there is no order of the deal to look at.
  if (projectId.trimmed().isEmpty()) return std::nullopt;
  // The page is drawn after its action asked for the store; a store closed
  // since shows no order date.
  std::optional<RowSet> rows;
  try {
    // Takes the earliest matching note by _rowid. If several note types carry the name, the one
    // with the lowest sindex counts.
    rows = Datenbank::store().SelectSQL(
        QStringLiteral("select notedate from notes where projectid = ? and notetypeid = "
                       "(select sindex from notetypes where name = ? order by sindex limit 1) order by _rowid"),
        {projectId.trimmed(), QStringLiteral("Onlinebestellung")});
  } catch (const DatabaseException&) {
    return std::nullopt;
  }
  if (!rows || rows->RowCount() == 0) return std::nullopt;
  const QString text = rows->Value(0, 0).toString().trimmed();
  if (text.isEmpty()) return std::nullopt;
  QString iso = text;
  // ISO text needs a T between date and time, while the stored text may have a blank there, at
  // index 10 right after yyyy-MM-dd.
  if (iso.size() > 10 && iso.at(10) == QLatin1Char(' ')) iso[10] = QLatin1Char('T');
  QDateTime dt = QDateTime::fromString(iso, Qt::ISODate);
  if (!dt.isValid()) {
    // Reached when the text as a whole cannot be read: a valid date part alone still counts, taken
    // as midnight. The German day-first form is tried last, also as midnight.
    const QDate d = QDate::fromString(iso.left(10), Qt::ISODate);
    if (d.isValid()) dt = QDateTime(d, QTime(0, 0));
  }
  if (!dt.isValid()) {
    const QDate d = QDate::fromString(text.left(10), QStringLiteral("dd.MM.yyyy"));
    if (d.isValid()) dt = QDateTime(d, QTime(0, 0));
  }
  return dt.isValid() ? std::optional<QDateTime>(dt) : std::nullopt;
}

// ---- outputs -------------------------------------------------------------

void PickingList::PushSaveCommissionCSV_Action() {
  const QString file = Platform::chooseSaveFile(
      QStringLiteral("CSV-Datei exportieren"), Vazizodu::LearningSituationDirectory().nativePath(),
      QStringLiteral("Kommissionierliste.csv"), FileTypes::TextCommaSeparatedValues().dialogFilter());
  // An empty name means that the dialog was cancelled. This output does not ask for the store
  // first, as the other three do.
  if (file.isEmpty()) return;
  exportCsv(file);
}

bool PickingList::exportCsv(const QString& file) { return ListboxCommisioning->ExportCSV(file, QString()); }

void PickingList::PushPDFCommission_Action() {
  // Asked before the file dialog, so that nobody picks a file for an export that cannot run.
  if (!Datenbank::forAction(kNotExported)) return;
  try {
    const QString file = Platform::chooseSaveFile(
        QStringLiteral("PDF exportieren"), Vazizodu::LearningSituationDirectory().nativePath(),
        QStringLiteral("Kommissionierliste.pdf"), FileTypes::Pdf().dialogFilter());
    if (file.isEmpty()) return;
    exportPdf(file);
  } catch (...) {
    Platform::messageRK(exceptionText(QStringLiteral("NoteEditNew.PushPDFCommission.Action")), 1, 3,
                        QString());
  }
}

bool PickingList::exportPdf(const QString& file) {
  // Written beside the target and renamed at the end: a failure leaves no
  // half file and an older file as it was.
  FileCommit::SaveFile out(file);
  if (!out.open()) {
    Platform::messageRK(
        QStringLiteral("Die PDF-Datei konnte nicht geschrieben werden.\n\n") + out.errorString(), 1, 3,
        QString());
    return false;
  }
  {
    // The writer lives only inside this block, so it has finished with the device before commit()
    // puts the file in place.
    QPdfWriter writer(out.device());
    // At 72 dots per inch one unit is one point, which is what PickingListMeasures::pdf() assumes.
    // Another resolution would shift and resize the whole page.
    writer.setResolution(72);
    writer.setTitle(QStringLiteral("Kommissionierliste"));
    writer.setCreator(QStringLiteral("Ventorix"));
    // The page has no margins of its own because the measures already count from the paper's edge.
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
    QPainter g;
    if (!g.begin(&writer)) {
      // Drops the partly written file, so that an existing target remains as it was.
      out.cancel();
      return false;
    }
    g.setRenderHint(QPainter::Antialiasing, true);
    PrintCommissioningNote(g, PickingListMeasures::pdf(), true, [&] { return writer.newPage(); });
    // Ends the drawing while the writer still exists and before the file is committed.
    g.end();
  }
  if (!out.commit()) {
    Platform::messageRK(
        QStringLiteral("Die PDF-Datei konnte nicht geschrieben werden.\n\n") + out.errorString(), 1, 3,
        QString());
    return false;
  }
  return true;
}

void PickingList::PushPrintCommission1_Action() {
  if (!Datenbank::forAction(kNotPrinted)) return;
  try {
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialogs, so that they open with landscape chosen; the user can still change
    // it there.
    printer.setPageOrientation(QPageLayout::Landscape);
    if (printHook()) {
      // A false result counts as a cancelled dialog: nothing is printed and no message appears.
      if (!printHook()(printer, this)) return;
    } else {
      QPageSetupDialog setup(&printer, this);
      if (setup.exec() != QDialog::Accepted) return;
      // Works on the same printer object as the page setup, so the choices made there carry over.
      // Cancelling either dialog ends the action.
      QPrintDialog dialog(&printer, this);
      if (dialog.exec() != QDialog::Accepted) return;
    }
    print(printer);
  } catch (...) {
    Platform::messageRK(exceptionText(QStringLiteral("NoteEditNew.PushPrintCommission1.Action")), 1, 3,
                        QString());
  }
}

void PickingList::print(QPrinter& printer) {
  // Page coordinates from the printable area's corner: the measures take
  // the paper's edge from the offsets below (0 or negative).
  QPainter g;
  if (!g.begin(&printer)) return;
  g.setRenderHint(QPainter::Antialiasing, true);
  g.setRenderHint(QPainter::TextAntialiasing, true);
  g.setRenderHint(QPainter::SmoothPixmapTransform, true);
  // The page offsets: the paper's edge seen from the printable area.
  const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
  const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
  // The page is drawn in points, whatever the printer's resolution.
  const double dpiX = printer.logicalDpiX() > 0 ? printer.logicalDpiX() : 72.0;
  const double dpiY = printer.logicalDpiY() > 0 ? printer.logicalDpiY() : 72.0;
  g.scale(dpiX / 72.0, dpiY / 72.0);
  // Example: at 600 dpi, with a printable area that starts 100 pixels inside the paper, the offset
  // is -100 x 72 / 600 = -12 points.
  const double left = (paper.left() - page.left()) * 72.0 / dpiX;
  const double top = (paper.top() - page.top()) * 72.0 / dpiY;
  // The painter is already scaled to points, so the measures are asked for at 72 dpi. Passing the
  // printer's own resolution would apply the scale twice.
  PrintCommissioningNote(g, PickingListMeasures::print(left, top, 72.0, 72.0), false,
                         [&] { return printer.newPage(); });
  g.end();  // hands the pages to the printer
}

void PickingList::PushPrintCommission2_Action() {
  if (!Datenbank::forAction(kNotShown)) return;
  // The canvas works in points (one point = one pixel of the window).
  PickingListPreview preview(this, 742.5, 525, PickingListMeasures::preview(1.0));
  // Blocks until the window is closed, so the preview can live on the stack and keep its pointer
  // to this page.
  preview.exec();
}
