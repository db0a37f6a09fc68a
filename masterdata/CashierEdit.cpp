// The cash-register editor window and its save check.
#include "CashierEdit.h"

#include "Anchors.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace {

using K = MasterDataFrame::Kind;
using A = ui::Anchors::Edge;
constexpr int LT = A::Left | A::Top;
constexpr int LTR = A::Left | A::Top | A::Right;
constexpr const char* kGroup = "GroupBox1";

// The group follows the width, the list width and height, "Schließen" the
// bottom right corner.
const MasterDataFrame::ControlDesign kDesign[] = {
    {K::Label, "Label1", "Stammdaten - Kassen bearbeiten", 20, 12, 522, 20, "", LTR, 0},
    {K::Group, kGroup, "Kassendaten", 20, 41, 522, 108, "", LTR, 0},
    {K::Label, "StaticText2", "Standort", 36, 58, 100, 19, kGroup, LT, 0},
    {K::Text, "EditLocation", "", 36, 78, 169, 22, kGroup, LT, 0},
    {K::Label, "StaticText3", "Typ", 217, 58, 100, 19, kGroup, LT, 0},
    {K::Text, "EditType", "", 217, 78, 189, 22, kGroup, LT, 0},
    {K::Label, "StaticText1", "Verkaufsfl\u00E4che m\u00B2", 419, 58, 100, 19, kGroup, LT, 0},
    {K::Text, "EditSQM", "", 419, 78, 61, 22, kGroup, LT, 0},
    {K::Text, "EditID", "", 36, 111, 80, 22, kGroup, LT, MasterDataFrame::Hidden},
    {K::Button, "PushNew", "Neu", 242, 111, 90, 22, kGroup, LT, 0},
    {K::Button, "PushDelete", "L\u00F6schen", 339, 111, 90, 22, kGroup, LT, 0},
    {K::Button, "PushSave", "Speichern", 436, 111, 90, 22, kGroup, LT, 0},
    {K::List, "ListBoxAlle", "", 20, 161, 522, 204, "", A::All, 0},
    // Not the cancel button: Escape does nothing in this window.
    {K::Button, "PushButton4", "Schlie\u00DFen", 452, 375, 90, 22, "", A::Right | A::Bottom, 0},
};

}  // namespace

QString CashierEdit::locationMessage() {
  return QStringLiteral(
      "Sie müssen den Standort der Kasse eingeben, damit diese in Auswahlfeldern identifiziert werden kann.");
}

CashierEdit::CashierEdit(QWidget* parent)
    : MasterDataFrame(parent, QStringLiteral("Stammdaten - Kassen bearbeiten"), QSize(562, 407), true,
                      kFields) {
  setObjectName(QStringLiteral("CashierEdit"));
  useSmallFont();
  build(kDesign);
  // The title keeps the program's font at its own size.
  auto* title = controlAs<QLabel>(QStringLiteral("Label1"));
  title->setFont(QApplication::font());
  title->setAlignment(Qt::AlignCenter);
  EditLocation = controlAs<QLineEdit>(QStringLiteral("EditLocation"));
  EditType = controlAs<QLineEdit>(QStringLiteral("EditType"));
  EditSQM = controlAs<QLineEdit>(QStringLiteral("EditSQM"));
  openWindow();
}

void CashierEdit::initialize() {
  tablename = QStringLiteral("cashier");
  tableorder = QStringLiteral("_rowid");
  static const FieldDesign kFieldDesign[kFields] = {
      {"EditID", "0", "", "S"},
      {"EditLocation", "35%", "Standort", "S"},
      {"EditType", "*", "Typ", "S"},
      {"EditSQM", "120", "Verkaufsfl\u00E4che m\u00B2", "D"},
  };
  setFields(kFieldDesign);
}

void CashierEdit::SaveRecord() {
  if (EditLocation->text().isEmpty()) {
    failCheck(locationMessage(), EditLocation);
    return;
  }
  WriteRecord();
}
