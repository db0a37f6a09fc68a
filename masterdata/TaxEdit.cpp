// The tax-rate editor window, its save checks and its reading of a rate.
#include "TaxEdit.h"

#include "FieldValues.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

QString TaxEdit::storableRate(const QString& text) {
  if (text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char(','))) {
    QString t = text;
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
  }
  return text;
}

double TaxEdit::readRate(const QString& text) { return FieldValues::readDouble(storableRate(text)); }

TaxEdit::TaxEdit(QWidget* parent) : RegisterFrame(QSize(520, 292), kFields, parent) {
  setObjectName(QStringLiteral("TaxEdit"));
  setWindowTitle(QStringLiteral("Stammdaten - Steuersätze bearbeiten"));
  QWidget* c = content();
  QGroupBox* g =
      addGroup(c, QStringLiteral("GroupBox1"), QStringLiteral("Angaben zum Steuersatz"), QRect(20, 14, 480, 108));
  auto at = [](int x, int y, int w, int h) { return QRect(x - 20, y - 14, w, h); };
  addLabel(g, QStringLiteral("StaticText2"), QStringLiteral("Steuersatzbezeichnung"), at(33, 32, 169, 18));
  EditType = addEdit(g, QStringLiteral("EditType"), at(33, 51, 169, 22));
  addLabel(g, QStringLiteral("StaticText3"), QStringLiteral("Steuersatz in Prozent"), at(215, 32, 200, 18));
  EditAmount = addEdit(g, QStringLiteral("EditAmount"), at(215, 51, 41, 22));
  addLabel(g, QStringLiteral("StaticText1"), QStringLiteral("%"), at(261, 51, 100, 20));
  EditID = addEdit(g, QStringLiteral("EditID"), at(33, 83, 80, 22));
  EditID->setVisible(false);
  PushNew = addButton(g, QStringLiteral("PushNew"), QStringLiteral("Neu"), at(215, 83, 85, 22));
  PushDelete = addButton(g, QStringLiteral("PushDelete"), QStringLiteral("Löschen"), at(308, 83, 85, 22));
  PushSave = addButton(g, QStringLiteral("PushSave"), QStringLiteral("Speichern"), at(401, 83, 85, 22));
  PushSave->setDefault(true);
  addList(c, QRect(20, 134, 480, 112));
  PushButton4 = addButton(c, QStringLiteral("PushButton4"), QStringLiteral("Schließen"), QRect(410, 256, 90, 22));
  setTabOrder(EditType, EditAmount);
  setTabOrder(EditAmount, PushSave);
  setTabOrder(PushSave, PushDelete);
  setTabOrder(PushDelete, PushNew);
  setTabOrder(PushNew, ListBoxAlle);
  setTabOrder(ListBoxAlle, PushButton4);
  wireButtons();
  setFixedSize(size());
  openWindow();
}

void TaxEdit::initialize() {
  tablename = QStringLiteral("tax");
  tableorder = QStringLiteral("amount");
  tablefields = FieldTable(kFields, false);
  const char* widths[] = {"", "30%", "70%"};
  const char* headers[] = {"", "Steuersatzbezeichnung", "Steuersatz in Prozent"};
  const char* controls[] = {"EditID", "EditType", "EditAmount"};
  for (int i = 0; i < kFields; ++i) {
    tablefields.setCell(FieldTable::Width, i, QString::fromUtf8(widths[i]));
    tablefields.setCell(FieldTable::Header, i, QString::fromUtf8(headers[i]));
    tablefields.setCell(FieldTable::ControlName, i, QString::fromUtf8(controls[i]));
    tablefields.setCell(FieldTable::Column, i, i == 0 ? QStringLiteral("_rowid") : QString::fromUtf8(controls[i]).mid(4));
    tablefields.setCell(FieldTable::TypeCode, i, QStringLiteral("S"));
  }
  tablefields.setCell(FieldTable::TypeCode, 2, QStringLiteral("D"));
}

void TaxEdit::SaveRecord() {
  if (EditType->text().isEmpty()) {
    failCheck(EditType, QStringLiteral("Bitte geben Sie eine Bezeichnung an, damit der Steuersatz in Auswahllisten "
                                       "eindeutig identifiziert werden kann."));
    return;
  }
  if (EditAmount->text().isEmpty()) {
    failCheck(EditAmount, QStringLiteral("Bitte geben Sie den Prozentanteil des Steuersatzes an. (z.B. 16.0)"));
    return;
  }
  const double rate = readRate(EditAmount->text());
  if (!(rate > 0.0 && rate <= 100.0)) {
    failCheck(EditAmount, QStringLiteral("Bitte geben Sie einen Prozentwert zwischen 0,0% und 100,0% ein."), false);
    return;
  }
  // The engine reads the field the German way: give it the rate so that it
  // stores the number the check accepted.
  EditAmount->setText(storableRate(EditAmount->text()));
  writeAndBrowse();
}
