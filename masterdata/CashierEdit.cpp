// The cash-register editor window and its save check.
#include "CashierEdit.h"

#include "Anchors.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

QString CashierEdit::locationMessage() {
  return QStringLiteral(
      "Sie müssen den Standort der Kasse eingeben, damit diese in Auswahlfeldern identifiziert werden kann.");
}

CashierEdit::CashierEdit(QWidget* parent) : RegisterFrame(QSize(562, 407), kFields, parent) {
  setObjectName(QStringLiteral("CashierEdit"));
  setWindowTitle(QStringLiteral("Stammdaten - Kassen bearbeiten"));
  QWidget* c = content();
  auto* title = new QLabel(QStringLiteral("Stammdaten - Kassen bearbeiten"), c);
  title->setObjectName(QStringLiteral("Label1"));
  title->setAlignment(Qt::AlignCenter);
  title->setGeometry(20, 12, 522, 20);
  QGroupBox* g = addGroup(c, QStringLiteral("GroupBox1"), QStringLiteral("Kassendaten"), QRect(20, 41, 522, 108));
  // Positions inside the group are relative to it.
  auto at = [](int x, int y, int w, int h) { return QRect(x - 20, y - 41, w, h); };
  addLabel(g, QStringLiteral("StaticText2"), QStringLiteral("Standort"), at(36, 58, 100, 19));
  EditLocation = addEdit(g, QStringLiteral("EditLocation"), at(36, 78, 169, 22));
  addLabel(g, QStringLiteral("StaticText3"), QStringLiteral("Typ"), at(217, 58, 100, 19));
  EditType = addEdit(g, QStringLiteral("EditType"), at(217, 78, 189, 22));
  addLabel(g, QStringLiteral("StaticText1"), QStringLiteral("Verkaufsfläche m²"), at(419, 58, 100, 19));
  EditSQM = addEdit(g, QStringLiteral("EditSQM"), at(419, 78, 61, 22));
  EditID = addEdit(g, QStringLiteral("EditID"), at(36, 111, 80, 22));
  EditID->setVisible(false);
  PushNew = addButton(g, QStringLiteral("PushNew"), QStringLiteral("Neu"), at(242, 111, 90, 22));
  PushDelete = addButton(g, QStringLiteral("PushDelete"), QStringLiteral("Löschen"), at(339, 111, 90, 22));
  PushSave = addButton(g, QStringLiteral("PushSave"), QStringLiteral("Speichern"), at(436, 111, 90, 22));
  addList(c, QRect(20, 161, 522, 204));
  PushButton4 = addButton(c, QStringLiteral("PushButton4"), QStringLiteral("Schließen"), QRect(452, 375, 90, 22));
  wireButtons();
  // The group follows the width, the list width and height, "Schließen" the
  // bottom right corner.
  auto* anchors = new ui::Anchors(c, QSize(562, 407));
  anchors->add(title, QRect(20, 12, 522, 20), ui::Anchors::Left | ui::Anchors::Top | ui::Anchors::Right);
  anchors->add(g, QRect(20, 41, 522, 108), ui::Anchors::Left | ui::Anchors::Top | ui::Anchors::Right);
  anchors->add(ListBoxAlle, QRect(20, 161, 522, 204), ui::Anchors::All);
  anchors->add(PushButton4, QRect(452, 375, 90, 22), ui::Anchors::Right | ui::Anchors::Bottom);
  openWindow();
}

void CashierEdit::initialize() {
  tablename = QStringLiteral("cashier");
  tableorder = QStringLiteral("_rowid");
  tablefields = FieldTable(kFields, false);
  const char* widths[] = {"0", "35%", "*", "120"};
  const char* headers[] = {"", "Standort", "Typ", "Verkaufsfläche m²"};
  const char* controls[] = {"EditID", "EditLocation", "EditType", "EditSQM"};
  for (int i = 0; i < kFields; ++i) {
    tablefields.setCell(FieldTable::Width, i, QString::fromUtf8(widths[i]));
    tablefields.setCell(FieldTable::Header, i, QString::fromUtf8(headers[i]));
    tablefields.setCell(FieldTable::ControlName, i, QString::fromUtf8(controls[i]));
    tablefields.setCell(FieldTable::Column, i, i == 0 ? QStringLiteral("_rowid") : QString::fromUtf8(controls[i]).mid(4));
    tablefields.setCell(FieldTable::TypeCode, i, QStringLiteral("S"));
  }
  tablefields.setCell(FieldTable::TypeCode, 3, QStringLiteral("D"));
}

void CashierEdit::SaveRecord() {
  if (EditLocation->text().isEmpty()) {
    failCheck(EditLocation, locationMessage());
    return;
  }
  writeAndBrowse();
}
