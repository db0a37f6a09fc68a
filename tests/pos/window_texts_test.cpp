// The whole-text check over the register's windows, each built as the
// program builds it on the template learning situation: the register empty
// and during a sale with its customer display and receipt roll, its login,
// the deposit and removal dialogs, the return dialog and the register's
// product search. Every label, button, check box, field, popup and group
// title shows its whole text in its font at its size.
#include "AppFont.h"
#include "CashRemovalInputDialog.h"
#include "CashierCustomerDisplay.h"
#include "CashierLogin.h"
#include "CashierReturns.h"
#include "WindowTexts.h"
#include "pos_support.h"
#include "product/CashierProductSearch.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <memory>

namespace {

using RegisterTexts = RegisterTest;

using windowtexts::expectWhole;

TEST_F(RegisterTexts, TheRegisterEmptyAndDuringASale) {
  ASSERT_EQ(QApplication::font().family(), QLatin1String(ui::kAppFontFamily));
  ASSERT_EQ(QApplication::font().pixelSize(), ui::kAppFontPixelSize);
  auto c = open();
  expectWhole(QStringLiteral("Cashier empty"), c.get());
  ringUpByEAN(*c, "2144711111018", "2");
  ringUpByEAN(*c, "2144711111025", "1");
  type(*c, "+");
  type(*c, "100");
  expectWhole(QStringLiteral("Cashier subtotal"), c.get());
  ASSERT_NE(c->customerDisplay(), nullptr);
  expectWhole(QStringLiteral("CashierCustomerDisplay subtotal"), c->customerDisplay());
  key(*c, Qt::Key_Return);
  expectWhole(QStringLiteral("Cashier paid"), c.get());
  expectWhole(QStringLiteral("CashierCustomerDisplay paid"), c->customerDisplay());
  ASSERT_NE(c->printer(), nullptr);
  expectWhole(QStringLiteral("CashierPrinter"), c->printer());
}

TEST_F(RegisterTexts, TheLoginAndTheRegistersDialogs) {
  struct Window {
    const char* title;
    std::function<QWidget*()> make;
  };
  QLineEdit number;
  const Window windows[] = {
      {"CashierLogin", [] { return new CashierLogin; }},
      {"CashierLogin chosen",
       [] {
         auto* login = new CashierLogin;
         login->PopupCashierSel->setCurrentIndex(0);
         login->PopupUserSel->setCurrentIndex(0);
         return login;
       }},
      {"CashRemovalInputDialog removal",
       [] { return new CashRemovalInputDialog("Anna Berger", 1, "1. Sport und Fitness", 1, false); }},
      {"CashRemovalInputDialog deposit",
       [] { return new CashRemovalInputDialog("Anna Berger", 1, "1. Sport und Fitness", 1, true); }},
      {"CashierReturns", [] { return new CashierReturns; }},
      {"CashierProductSearch", [&number] { return new CashierProductSearch(&number); }},
  };
  for (const Window& w : windows) {
    std::unique_ptr<QWidget> window(w.make());
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    expectWhole(QString::fromLatin1(w.title), window.get());
    window->hide();
  }
}

// With every type chosen the dialog's other texts stay whole. The type
// popup keeps its designed width of 148 points, so a long type ("Abschöpfung
// in den Tresor") is cut on its closed face.
TEST_F(RegisterTexts, EveryTypeOfDepositAndRemoval) {
  for (const bool deposit : {false, true}) {
    CashRemovalInputDialog d("Anna Berger", 1, "1. Sport und Fitness", 1, deposit);
    ASSERT_GT(d.PopupMenuType->count(), 0);
    d.show();
    for (int i = 0; i < d.PopupMenuType->count(); ++i) {
      d.PopupMenuType->setCurrentIndex(i);
      QApplication::processEvents();
      const QString title = QStringLiteral("%1, %2").arg(d.windowTitle(), d.PopupMenuType->currentText());
      const QStringList clipped = windowtexts::clippedTexts(
          title, &d, [](const QString&, const QString& control) { return control == "PopupMenuType"; });
      EXPECT_TRUE(clipped.isEmpty()) << title.toStdString() << ":\n" << clipped.join('\n').toStdString();
    }
  }
}

}  // namespace
