// The currency converter window.
#include "CurrencyConverter.h"

#include "CurrencyCalc.h"
#include "FillPopup.h"
#include "MaskedField.h"
#include "MinimalBar.h"
#include "db/Datenbank.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLabel* label(QWidget* parent, const char* name, const QString& text, QRect geometry) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(geometry);
  return l;
}

QComboBox* popup(QWidget* parent, const char* name, QRect geometry) {
  auto* p = new QComboBox(parent);
  p->setObjectName(QString::fromLatin1(name));
  p->setGeometry(geometry);
  // Editable, without completion: typed text is never looked up (no match
  // on Return, nothing inserted); only a row chosen from the list counts.
  p->setEditable(true);
  p->setCompleter(nullptr);
  p->setInsertPolicy(QComboBox::NoInsert);
  p->setDuplicatesEnabled(true);
  return p;
}

// The chosen row of a currency list, or -1 while the user has typed over it.
const char* const kChosenRow = "chosenRow";

int chosenRow(const QComboBox* p) {
  const QVariant row = p->property(kChosenRow);
  return row.isValid() ? row.toInt() : p->currentIndex();
}

const QString kRowsSql = QStringLiteral("select _rowid,currency,factor from currencies order by currency");

}  // namespace

CurrencyConverter::CurrencyConverter(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CurrencyConverter"));
  setWindowTitle(QStringLiteral("W\u00E4hrungsrechner"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                 Qt::CustomizeWindowHint);
  setModal(false);
  QWidget* c = MinimalBar::InstallWithContent(this, QSize(498, 136));
  setFixedSize(size());

  label(c, "StaticText2", QStringLiteral("Aus W\u00E4hrung"), {20, 20, 86, 20});
  source_ = popup(c, "PopupSourceCurrency", {110, 20, 130, 22});
  label(c, "StaticText3", QStringLiteral("In W\u00E4hrung"), {262, 21, 84, 20});
  destination_ = popup(c, "PopupDestinationCurrency", {348, 20, 130, 22});
  label(c, "StaticText1", QStringLiteral("Betrag"), {20, 50, 86, 20});
  editSource_ = new MaskedField(c);
  editSource_->setObjectName(QStringLiteral("EditSource"));
  editSource_->setGeometry(110, 50, 130, 22);
  editSource_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label(c, "StaticText4", QStringLiteral("Betrag"), {262, 50, 64, 20});
  editDest_ = new QLineEdit(c);
  editDest_->setObjectName(QStringLiteral("EditDest"));
  editDest_->setGeometry(348, 50, 130, 22);
  editDest_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  editDest_->setReadOnly(true);
  editDest_->setEnabled(false);
  editDest_->setFocusPolicy(Qt::NoFocus);
  close_ = new QPushButton(QStringLiteral("Schlie\u00DFen"), c);
  close_->setObjectName(QStringLiteral("CmdClose"));
  close_->setGeometry(398, 94, 80, 22);
  close_->setAutoDefault(false);

  setTabOrder(editSource_, source_);
  setTabOrder(source_, destination_);
  setTabOrder(destination_, close_);

  // Open steps in creation order: the masks, the two lists.
  for (const QString& mask : CurrencyCalc::amountMasks()) editSource_->setMask(mask);
  Datenbank::FillPopup(kRowsSql, source_);
  Datenbank::FillPopup(kRowsSql, destination_);
  source_->setCurrentIndex(-1);
  destination_->setCurrentIndex(-1);

  editSource_->OnTextChange = [this] { Calc(); };
  for (QComboBox* p : {source_, destination_}) {
    p->setProperty(kChosenRow, -1);
    const auto choose = [this, p](int row) {
      p->setProperty(kChosenRow, row);
      Calc();
    };
    connect(p, &QComboBox::currentIndexChanged, this, choose);
    connect(p, &QComboBox::activated, this, choose);
    connect(p->lineEdit(), &QLineEdit::textEdited, this, [this, p] {
      if (chosenRow(p) < 0) return;
      p->setProperty(kChosenRow, -1);
      Calc();
    });
  }
  // "Schließen" is the cancel button: it, Escape and the close box close
  // and discard the window.
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  setAttribute(Qt::WA_DeleteOnClose);
  editSource_->setFocus();
}

void CurrencyConverter::Calc() {
  // The window stores nothing and converts in doubles, so every amount the
  // masks admit is converted; fifteen digits beyond the fixed-point type
  // are taken as the whole number they are (exact in a double).
  const QString text = editSource_->text();
  const auto amount = CurrencyCalc::readAmountValue(text);
  if (!amount) return;
  auto tagOf = [](const QComboBox* p) {
    const int row = chosenRow(p);
    return row < 0 ? QString() : p->itemData(row).toString();
  };
  const QString source = tagOf(source_);
  const QString target = tagOf(destination_);
  // A chosen currency's factor comes from the store: closed (the web shop
  // holds it), the user is told and the fields stay as they are.
  if ((!source.isEmpty() || !target.isEmpty()) && !Datenbank::forAction(notConvertedText())) return;
  const double sourceFactor = CurrencyCalc::factorOf(source);
  const double targetFactor = CurrencyCalc::factorOf(target);
  const auto result = CurrencyCalc::convert(*amount, sourceFactor, targetFactor);
  if (result) editDest_->setText(CurrencyCalc::formatResult(*result));
}
