// The tax-rate editor window, its save checks and its reading of a rate.
#include "TaxEdit.h"

#include "AlternateList.h"
#include "FieldValues.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using K = MasterDataFrame::Kind;
constexpr const char* kGroup = "GroupBox1";

const MasterDataFrame::ControlDesign kDesign[] = {
    {K::Group, kGroup, "Angaben zum Steuersatz", 20, 14, 480, 108, "", 0, 0},
    {K::Label, "StaticText2", "Steuersatzbezeichnung", 33, 32, 169, 18, kGroup, 0, 0},
    {K::Text, "EditType", "", 33, 51, 169, 22, kGroup, 0, 0},
    {K::Label, "StaticText3", "Steuersatz in Prozent", 215, 32, 200, 18, kGroup, 0, 0},
    {K::Text, "EditAmount", "", 215, 51, 41, 22, kGroup, 0, 0},
    {K::Label, "StaticText1", "%", 261, 51, 100, 20, kGroup, 0, 0},
    {K::Text, "EditID", "", 33, 83, 80, 22, kGroup, 0, MasterDataFrame::Hidden},
    {K::Button, "PushNew", "Neu", 215, 83, 85, 22, kGroup, 0, 0},
    {K::Button, "PushDelete", "L\u00F6schen", 308, 83, 85, 22, kGroup, 0, 0},
    {K::Button, "PushSave", "Speichern", 401, 83, 85, 22, kGroup, 0, MasterDataFrame::DefaultButton},
    {K::List, "ListBoxAlle", "", 20, 134, 480, 112, "", 0, 0},
    {K::Button, "PushButton4", "Schlie\u00DFen", 410, 256, 90, 22, "", 0, MasterDataFrame::CancelButton},
};

}  // namespace

QString TaxEdit::storableRate(const QString& text) {
  if (text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char(','))) {
    QString t = text;
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
  }
  return text;
}

double TaxEdit::readRate(const QString& text) { return FieldValues::readDouble(storableRate(text)); }

TaxEdit::TaxEdit(QWidget* parent)
    : MasterDataFrame(parent, QStringLiteral("Stammdaten - Steuersätze bearbeiten"), QSize(520, 292), false,
                      kFields) {
  setObjectName(QStringLiteral("TaxEdit"));
  useSmallFont();
  build(kDesign);
  EditType = controlAs<QLineEdit>(QStringLiteral("EditType"));
  EditAmount = controlAs<QLineEdit>(QStringLiteral("EditAmount"));
  setTabOrder(EditType, EditAmount);
  setTabOrder(EditAmount, pushSave());
  setTabOrder(pushSave(), pushDelete());
  setTabOrder(pushDelete(), pushNew());
  setTabOrder(pushNew(), listBoxAlle());
  setTabOrder(listBoxAlle(), pushClose());
  openWindow();
}

void TaxEdit::initialize() {
  tablename = QStringLiteral("tax");
  tableorder = QStringLiteral("amount");
  static const FieldDesign kFieldDesign[kFields] = {
      {"EditID", "", "", "S"},
      {"EditType", "30%", "Steuersatzbezeichnung", "S"},
      {"EditAmount", "70%", "Steuersatz in Prozent", "D"},
  };
  setFields(kFieldDesign);
}

void TaxEdit::SaveRecord() {
  if (EditType->text().isEmpty()) {
    failCheck(QStringLiteral("Bitte geben Sie eine Bezeichnung an, damit der Steuersatz in Auswahllisten "
                             "eindeutig identifiziert werden kann."),
              EditType);
    return;
  }
  if (EditAmount->text().isEmpty()) {
    failCheck(QStringLiteral("Bitte geben Sie den Prozentanteil des Steuersatzes an. (z.B. 16.0)"),
              EditAmount);
    return;
  }
  const double rate = readRate(EditAmount->text());
  if (!(rate > 0.0 && rate <= 100.0)) {
    failCheck(QStringLiteral("Bitte geben Sie einen Prozentwert zwischen 0,0% und 100,0% ein."), EditAmount,
              false, false);
    return;
  }
  // The engine reads the field the German way: give it the rate so that it
  // stores the number the check accepted.
  EditAmount->setText(storableRate(EditAmount->text()));
  WriteRecord();
}
