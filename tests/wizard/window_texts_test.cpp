// The whole-text check over the wizard's three pages, each built as the
// management window's wizard builds it on the template learning situation,
// in retail and wholesale mode: the header page for every document type
// with a customer chosen, the item page for every item type with items
// taken, and the closing page with an item. Every label, button, check box,
// field, popup and group title shows its whole text in its font at its size.
#include "AppFont.h"
#include "MaskedField.h"
#include "WindowTexts.h"
#include "closing/NoteEditBack.h"
#include "header/NoteEdit.h"
#include "items/NoteItemEdit.h"
#include "wizard_support.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using windowtexts::expectWhole;

class WizardTexts : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    PrefDoc::set(QStringLiteral("pref.radiosystemmodewholesale"), QString::fromLatin1(GetParam()));
  }
  QString mode() const { return QStringLiteral(", wholesale ") + QLatin1String(GetParam()); }

  wiztest::Situation ls;
  wiztest::Recorder rec;
};

TEST_P(WizardTexts, TheHeaderPageForEveryDocumentType) {
  ASSERT_EQ(QApplication::font().family(), QLatin1String(ui::kAppFontFamily));
  ASSERT_EQ(QApplication::font().pixelSize(), ui::kAppFontPixelSize);
  Note n;
  NoteEdit p(n, false);
  expectWhole(QStringLiteral("NoteEdit") + mode(), &p);
  ASSERT_GT(p.PopupNotetypeSel->count(), 0);
  for (int i = 0; i < p.PopupNotetypeSel->count(); ++i) {
    p.PopupNotetypeSel->setCurrentIndex(i);
    if (p.PopupCustomerSel->isEnabled() && p.PopupCustomerSel->count() > 0)
      p.PopupCustomerSel->setCurrentIndex(0);
    expectWhole(QStringLiteral("NoteEdit, %1").arg(p.PopupNotetypeSel->currentText()) + mode(), &p);
  }
}

TEST_P(WizardTexts, TheItemPageForEveryItemType) {
  Note n;
  NoteItemEdit p(n);
  expectWhole(QStringLiteral("NoteItemEdit") + mode(), &p);
  p.PopupItemtypeSel->setCurrentIndex(p.PopupItemtypeSel->findData(QStringLiteral("1")));
  p.EditNumber->setText(QStringLiteral("11101"));
  p.EditNumber_LostFocus();
  p.EditQuantity->setText(QStringLiteral("2"));
  p.Recalculate();
  p.PushTransfer->click();
  ASSERT_GT(p.PopupItemtypeSel->count(), 0);
  for (int i = 0; i < p.PopupItemtypeSel->count(); ++i) {
    p.PopupItemtypeSel->setCurrentIndex(i);
    expectWhole(QStringLiteral("NoteItemEdit, %1").arg(p.PopupItemtypeSel->currentText()) + mode(), &p);
  }
}

TEST_P(WizardTexts, TheClosingPageWithAnItem) {
  Note n;
  const int r = n.AppendItem();
  n.setItem(r, 11, QStringLiteral("11,90"));
  n.setItem(r, 12, QStringLiteral("19,00"));
  n.Page = 3;
  NoteEditBack p(n);
  expectWhole(QStringLiteral("NoteEditBack") + mode(), &p);
}

INSTANTIATE_TEST_SUITE_P(Modes, WizardTexts, ::testing::Values("false", "TRUE"));

}  // namespace
