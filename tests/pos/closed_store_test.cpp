// The register's steps that need the main database, taken while the web shop
// holds it: the cashier is told once what was not done and why, the sale or
// the dialog keeps its positions, and the store's file keeps its bytes.
#include "CashRemovalInputDialog.h"
#include "CashierLogin.h"
#include "TableCells.h"
#include "TestFiles.h"
#include "pos_support.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace {

using RegisterWhileTheShopHoldsTheStore = RegisterTest;

const QString kBall = QStringLiteral("2144711111018");  // product 1

// The list as one text, so that a single comparison covers all its cells.
QString cells(const QTableWidget* list) { return testsupport::tableCells(list); }

}  // namespace

// Each pass prepares its step with the store open, closes the store and marks it as held, and then
// takes just that one step. Messages, display and file are compared afterwards.
TEST_F(RegisterWhileTheShopHoldsTheStore, EachStepIsRefusedOnceAndTheSaleStays) {
  enum class Step { Login, Subtotal, CardPayment, CashPayment, Removal, Deposit };
  struct Case {
    const char* name;
    Step step;
    // The first part of the expected message, which says what was not done. The reason is the same
    // for all steps and is added at the comparison.
    QString refusal;
  };
  const Case cases[] = {
      {"login", Step::Login, CashierLogin::notLoggedInText()},
      {"subtotal", Step::Subtotal, Cashier::notSubtotalledText()},
      {"card payment", Step::CardPayment, Cashier::notStoredText()},
      {"cash payment", Step::CashPayment, Cashier::notStoredText()},
      {"removal", Step::Removal, CashRemovalInputDialog::notSavedText(false)},
      {"deposit", Step::Deposit, CashRemovalInputDialog::notSavedText(true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The pass before left the store closed and held. It has to be released before it is opened
    // again.
    Datenbank::setHeldByShop(false);
    Datenbank::initializeA();
    ASSERT_TRUE(Datenbank::initialised());
    messages.clear();
    // The step and the snapshot are set per case and called further down. They capture raw
    // pointers, which stay valid because the owners declared here live until the end of the pass.
    std::function<void()> step;
    std::function<QString()> shows;
    std::unique_ptr<Cashier> reg;
    std::unique_ptr<CashRemovalInputDialog> dialog;
    std::unique_ptr<CashierLogin> login;
    if (c.step == Step::Login) {
      login = std::make_unique<CashierLogin>();
      login->show();
      login->PopupCashierSel->setCurrentIndex(0);
      login->PopupUserSel->setCurrentIndex(0);
      login->EditPassword->setText(QStringLiteral("anna1234"));
      CashierLogin* l = login.get();
      step = [l] { QTest::mouseClick(l->PushButtonLogin, Qt::LeftButton); };
      shows = [l] {
        return l->EditPassword->text() + '|' + QString::number(l->isVisible()) + '|' +
               QString::number(l->PopupUserSel->currentIndex());
      };
    } else if (c.step == Step::Removal || c.step == Step::Deposit) {
      dialog = std::make_unique<CashRemovalInputDialog>("Anna Berger", 1, "1. Sport und Fitness", 1,
                                                        c.step == Step::Deposit);
      dialog->show();
      dialog->TextFieldAmount->setText(QStringLiteral("12,50"));
      dialog->PopupMenuType->setCurrentIndex(0);
      dialog->TextFieldNotice->setPlainText(QStringLiteral("Bank"));
      dialog->PushButtonEnter_Action();
      CashRemovalInputDialog* d = dialog.get();
      step = [d] { QTest::mouseClick(d->PushButtonOk, Qt::LeftButton); };
      // The snapshot includes savedId(), so a record id given in spite of the refusal would show
      // as a difference.
      shows = [d] {
        return cells(d->ListBoxItems) + '|' + QString::number(d->isVisible()) + '|' +
               QString::number(d->savedId());
      };
    } else {
      reg = open();
      ringUpByEAN(*reg, kBall, "1");
      // Both payments need a subtotal, which is taken while the store is still open. For the
      // subtotal case this key is the step itself.
      if (c.step != Step::Subtotal) press(*reg, "TM");
      Cashier* r = reg.get();
      if (c.step == Step::Subtotal) step = [r] { press(*r, "TM"); };
      if (c.step == Step::CardPayment) step = [r] { press(*r, "CH1"); };
      if (c.step == Step::CashPayment) {
        // The amount is typed beforehand, so only the Return key meets the held store.
        type(*r, QStringLiteral("50"));
        step = [r] { key(*r, Qt::Key_Return); };
      }
      shows = [r] {
        return cells(r->ListBoxItems) + '|' + r->TextFieldTotal->text() + '|' +
               QString::number(r->PushButtonSubtotal->isEnabled()) + '|' + r->EditElectronicCash->text();
      };
    }
    // The preparation must be silent, or the single message expected below could come from it.
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    const QString before = shows();
    Datenbank::deinitialize();
    Datenbank::setHeldByShop(true);
    // The bytes are read after the close, so whatever closing writes to the file is not counted
    // against the step.
    const QByteArray stored = testsupport::fileBytes(ls.vevo);

    step();

    // Comparing the whole list also proves that the cashier is told only once.
    EXPECT_EQ(messages, QStringList{c.refusal + QStringLiteral("\n\n") + Datenbank::closedText()});
    EXPECT_EQ(shows(), before);
    EXPECT_EQ(testsupport::fileBytes(ls.vevo), stored);
  }
  // The flag is static and would stay set for the tests that follow. The assertions inside the
  // loop come before it is set, so a pass they end early leaves it released.
  Datenbank::setHeldByShop(false);
}
