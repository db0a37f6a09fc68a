// The unit editor's design, field table and save check.
#include "UnitEdit.h"

#include "Anchors.h"

#include <QLineEdit>

namespace {

using K = MasterDataFrame::Kind;
using A = ui::Anchors::Edge;
constexpr int LT = A::Left | A::Top;
constexpr int LTR = A::Left | A::Top | A::Right;

const MasterDataFrame::ControlDesign kDesign[] = {
    {K::Group, "GroupBox1", "Einheit", 10, 14, 400, 116, "", LTR, 0},
    {K::Label, "StaticText2", "Bezeichnung", 20, 38, 132, 19, "GroupBox1", LT, 0},
    {K::Text, "EditName", "", 20, 63, 380, 22, "GroupBox1", LTR, 0},
    {K::Text, "EditID", "", 170, 23, 80, 17, "GroupBox1", LT, MasterDataFrame::Hidden | MasterDataFrame::Disabled},
    {K::Button, "PushNew", "Neu", 20, 98, 90, 20, "GroupBox1", LT, 0},
    {K::Button, "PushDelete", "L\u00F6schen", 115, 98, 90, 20, "GroupBox1", LT, 0},
    {K::Button, "PushSave", "Speichern", 310, 98, 90, 20, "GroupBox1", LT, MasterDataFrame::DefaultButton},
    {K::List, "ListBoxAlle", "", 10, 142, 400, 97, "", A::All, 0},
    {K::Button, "PushButton4", "Schlie\u00DFen", 320, 247, 90, 20, "", A::Right | A::Bottom,
     MasterDataFrame::CancelButton},
};

}  // namespace

UnitEdit::UnitEdit(QWidget* parent)
    : MasterDataFrame(parent, QStringLiteral("Stammdaten - Einheiten bearbeiten"), QSize(420, 275), true,
                      kFieldCount) {
  build(kDesign);
  openWindow();
}

void UnitEdit::initialize() {
  tablename = QStringLiteral("units");
  tableorder = QStringLiteral("name");
  const char* controls[kFieldCount] = {"EditID", "EditName"};
  for (int i = 0; i < kFieldCount; ++i) {
    const QString control = QString::fromLatin1(controls[i]);
    tablefields.setCell(FieldTable::ControlName, i, control);
    tablefields.setCell(FieldTable::Column, i, i == 0 ? QStringLiteral("_rowid") : control.mid(4));
    tablefields.setCell(FieldTable::TypeCode, i, QStringLiteral("S"));
  }
  tablefields.setCell(FieldTable::Width, 1, QStringLiteral("100%"));
  tablefields.setCell(FieldTable::Header, 1, QStringLiteral("Bezeichnung"));
  tablefields.setTableName(tablename);
  tablefields.setOrder(tableorder);
}

void UnitEdit::SaveRecord() {
  auto* name = controlAs<QLineEdit>(QStringLiteral("EditName"));
  if (name && name->text().isEmpty()) {
    failCheck(QStringLiteral("*** Bitte geben Sie eine Bezeichnung f\u00FCr die Einheit an"), name, true);
    return;
  }
  WriteRecord();
}
