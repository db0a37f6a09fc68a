// The sales-agent editor window: its design as a table, its field table and
// its save checks.
#include "AgentsEdit.h"

#include "RecordEngine.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {
// One control of a tab page at its window position.
struct Design {
  int page;            // 0..3
  const char* name;    // objectName
  const char* text;    // label text; nullptr for a text field
  int x, y, w, h;
};

// clang-format off
const Design kDesign[] = {
  {0, "StaticText2", "Suchbegriff", 37, 58, 80, 20},   {0, "EditMatchcode", nullptr, 124, 58, 177, 22},
  {0, "StaticText3", "Name 1", 37, 87, 80, 20},        {0, "EditName1", nullptr, 124, 87, 177, 22},
  {0, "StaticText1", "Name 2", 37, 115, 80, 20},       {0, "EditName2", nullptr, 124, 115, 177, 22},
  {0, "StaticText4", "Name 3", 37, 148, 80, 20},       {0, "EditName3", nullptr, 124, 146, 177, 22},
  {0, "StaticText5", "Anrede", 316, 59, 80, 20},       {0, "EditSalutation", nullptr, 403, 59, 177, 22},
  {0, "StaticText6", "Sachbearbeiter/in", 311, 88, 92, 20}, {0, "EditClerk", nullptr, 403, 88, 177, 22},
  {0, "StaticText7", "Straße", 316, 117, 82, 20},      {0, "EditStreet", nullptr, 403, 117, 177, 22},
  {0, "StaticText8", "PLZ / Ort", 316, 146, 81, 20},   {0, "EditPostcode", nullptr, 403, 146, 47, 22},
  {0, "EditCity", nullptr, 454, 146, 126, 22},
  {1, "StaticText10", "Telefon", 37, 58, 89, 20},      {1, "EditTelephone", nullptr, 124, 58, 177, 22},
  {1, "StaticText9", "Telefax", 37, 87, 89, 20},       {1, "EditTelefax", nullptr, 124, 87, 177, 22},
  {1, "StaticText11", "E-Mail", 37, 115, 89, 20},      {1, "EditEmail", nullptr, 124, 115, 177, 22},
  {1, "StaticText12", "Webseite", 37, 148, 89, 20},    {1, "EditWebsite", nullptr, 124, 146, 177, 22},
  {1, "StaticText13", "Bemerkungen", 316, 58, 89, 20},
  {2, "StaticText15", "Bankverbindung", 37, 58, 89, 20}, {2, "EditBankData", nullptr, 124, 58, 177, 22},
  {2, "StaticText14", "Kontonummer", 37, 87, 89, 20},  {2, "EditAccountNumber", nullptr, 124, 87, 177, 22},
  {2, "StaticText16", "Bankleitzahl", 37, 115, 89, 20}, {2, "EditBankCode", nullptr, 124, 115, 177, 22},
  {2, "StaticText17", "Steuernummer", 37, 144, 89, 20}, {2, "EditTaxNumber", nullptr, 124, 144, 177, 22},
  {3, "StaticText18", "Lieferantenkonto", 37, 58, 100, 20}, {3, "EditAccountPayable", nullptr, 142, 58, 177, 22},
  {3, "StaticText19", "Standard-Provision", 37, 87, 100, 20}, {3, "EditCommission", nullptr, 142, 87, 177, 22},
};

const char* const kControls[AgentsEdit::kFields] = {
  "EditID", "EditMatchcode", "EditName1", "EditName2", "EditName3", "EditSalutation", "EditClerk",
  "EditStreet", "EditPostcode", "EditCity", "EditTelefax", "EditTelephone", "EditEmail", "EditWebsite",
  "EditBankData", "EditBankCode", "EditAccountNumber", "EditTaxNumber", "EditAccountPayable",
  "EditCommission", "EditRemarks"};
// clang-format on

// The tab panel's page area starts below its tab bar.
constexpr int kPanelX = 20, kPanelY = 14, kTabBar = 26;
QRect onPage(int x, int y, int w, int h) { return QRect(x - kPanelX - 1, y - kPanelY - kTabBar, w, h); }
}  // namespace

QString AgentsEdit::matchcodeMessage() {
  return QStringLiteral("Bitte geben Sie einen eindeutigen Suchbegriff für den Vertreter ein, damit er in "
                        "Auswahllisten eindeutig identifiziert werden kann.");
}

QString AgentsEdit::nameMessage() {
  return QStringLiteral("Bitte geben Sie im Feld \"Name 1\" mindestens einen Namen für den Vertreter ein.");
}

AgentsEdit::AgentsEdit(QWidget* parent) : RegisterFrame(QSize(607, 416), kFields, parent) {
  setObjectName(QStringLiteral("AgentsEdit"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
  QWidget* c = content();
  TabPanel1 = new QTabWidget(c);
  TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
  TabPanel1->setGeometry(kPanelX, kPanelY, 568, 180);
  QFont f = TabPanel1->font();
  f.setPixelSize(11);
  TabPanel1->setFont(f);
  QWidget* pages[4];
  const char* captions[] = {"Stammdaten", "Kommunikation", "Bankverbindung", "Finanzbuchhaltung"};
  for (int i = 0; i < 4; ++i) {
    pages[i] = new QWidget;
    TabPanel1->addTab(pages[i], QString::fromUtf8(captions[i]));
  }
  EditID = addEdit(pages[0], QStringLiteral("EditID"), onPage(27, 167, 80, 22));
  EditID->setVisible(false);
  for (const Design& d : kDesign) {
    if (d.text != nullptr)
      addLabel(pages[d.page], QString::fromUtf8(d.name), QString::fromUtf8(d.text), onPage(d.x, d.y, d.w, d.h));
    else
      addEdit(pages[d.page], QString::fromUtf8(d.name), onPage(d.x, d.y, d.w, d.h));
  }
  auto* remarks = new QPlainTextEdit(pages[1]);
  remarks->setObjectName(QStringLiteral("EditRemarks"));
  remarks->setFont(f);
  remarks->setGeometry(onPage(316, 78, 260, 90));
  PushNew = addButton(c, QStringLiteral("PushNew"), QStringLiteral("Neu"), QRect(304, 206, 90, 22));
  PushDelete = addButton(c, QStringLiteral("PushDelete"), QStringLiteral("Löschen"), QRect(400, 206, 90, 22));
  PushSave = addButton(c, QStringLiteral("PushSave"), QStringLiteral("Speichern"), QRect(497, 206, 90, 22));
  addList(c, QRect(19, 233, 568, 133));
  PushButton4 = addButton(c, QStringLiteral("PushButton4"), QStringLiteral("Schließen"), QRect(497, 378, 90, 22));
  wireButtons();
  setFixedSize(size());
  openWindow();
  setWindowTitle(QStringLiteral("Stammdaten - Vertreter bearbeiten"));
}

void AgentsEdit::initialize() {
  tablename = QStringLiteral("agents");
  tableorder = QStringLiteral("matchcode");
  tablefields = FieldTable(kFields, false);
  const QString widths[] = {{}, "20%", "25%", "25%", "0%", {}, {}, {}, "8%", "22%"};
  const QString headers[] = {{}, "Suchbegriff", "Name 1", "Name 2", "Name 3", {}, {}, {}, "Postleitzahl", "Stadt"};
  for (int i = 0; i < kFields; ++i) {
    if (i < 10) {
      tablefields.setCell(FieldTable::Width, i, widths[i]);
      tablefields.setCell(FieldTable::Header, i, headers[i]);
    }
    const QString control = QString::fromUtf8(kControls[i]);
    tablefields.setCell(FieldTable::ControlName, i, control);
    tablefields.setCell(FieldTable::Column, i, i == 0 ? QStringLiteral("_rowid") : control.mid(4));
    tablefields.setCell(FieldTable::TypeCode, i, QStringLiteral("S"));
  }
  tablefields.setCell(FieldTable::TypeCode, 19, QStringLiteral("D"));
}

void AgentsEdit::ListBoxAlle_CellClick(int row, int /*column*/) {
  Datenbank::CopyFields(n_, tablefields, this, ListBoxAlle, row);
}

void AgentsEdit::PushDelete_Action() {
  const auto selected = ListBoxAlle->selectedItems();
  if (!selected.isEmpty()) {
    const QTableWidgetItem* keyItem = ListBoxAlle->item(selected.first()->row(), 0);
    if (keyItem != nullptr)
      Datenbank::DeleteRecord(tablename, n_, tablefields, keyItem->text(), this, ListBoxAlle);
  }
  readList();
}

void AgentsEdit::SaveRecord() {
  auto* matchcode = findChild<QLineEdit*>(QStringLiteral("EditMatchcode"));
  auto* name1 = findChild<QLineEdit*>(QStringLiteral("EditName1"));
  if (matchcode->text().isEmpty()) {
    failCheck(matchcode, matchcodeMessage());
    return;
  }
  if (name1->text().isEmpty()) {
    failCheck(name1, nameMessage());
    return;
  }
  Datenbank::SaveRecord(tablename, n_, tablefields, this);
  readList();
}
