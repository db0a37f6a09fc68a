// A register on a copy of the template learning situation: the stores, the
// message and beep hooks, the configuration switches, the manual clock of
// the deferred calls, and short ways to type keys and read the database.
#pragma once

#include "Cashier.h"
#include "CashierPrinter.h"
#include "DeferredCall.h"
#include "HookScope.h"
#include "TemplateSituation.h"
#include "global/VazizoduFieldTables.h"
#include "global/VazizoduState.h"

#include <QFocusEvent>
#include <QMap>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class RegisterTest : public ::testing::Test {
 protected:
  testsupport::LearningSituation ls;
  QStringList messages;
  int beeps = 0;
  std::unique_ptr<HookScope> hooks;
  QMap<QString, QString> config{{"config.checkcustomerdisplayon", "true"},
                                {"config.checkreceiptprinteron", "true"}};

  void SetUp() override {
    DeferredCall::setManualClock(true);
    Vazizodu::currencySign = QStringLiteral("\u20AC");
    Vazizodu::initializeProducts();
    Platform::Hooks h = messagesInto(messages);
    h.beep = [this] { ++beeps; };
    hooks = std::make_unique<HookScope>(
        h, [](const QString&) {}, 0);
    Cashier::setConfigLookup([this](const QString& key) { return config.value(key.toLower()); });
  }
  void TearDown() override {
    Cashier::setConfigLookup({});
    Cashier::setReturnsRunner({});
    Cashier::setCashDialogRunner({});
    Cashier::setProductSearch({});
    hooks.reset();
    DeferredCall::setManualClock(false);
    Vazizodu::isCashierWindowOpen = false;
  }

  // The register of the learning situation's cashier, over `parent`.
  std::unique_ptr<Cashier> open(QWidget* parent = nullptr) {
    return std::make_unique<Cashier>(QStringLiteral("Anna Berger"), QStringLiteral("1"),
                                     QStringLiteral("1. Sport und Fitness"), QStringLiteral("1"), parent);
  }
  // The last message shown; a test failure (not a crash that ends the
  // whole test program) when none was.
  QString lastMessage() const {
    if (messages.isEmpty()) {
      ADD_FAILURE() << "no message was shown";
      return QString();
    }
    return messages.back();
  }
  // Keys typed into the register window itself.
  static void type(Cashier& c, const QString& keys) { QTest::keyClicks(&c, keys); }
  static void key(Cashier& c, Qt::Key k) { QTest::keyClick(&c, k); }
  // An on-screen key.
  static void press(Cashier& c, const QString& token) {
    QPushButton* b = c.keyFor(token);
    ASSERT_NE(b, nullptr) << token.toStdString();
    ASSERT_TRUE(b->isEnabled()) << token.toStdString();
    b->click();
  }
  // The cashier clicks into a field.
  static void focusInto(QWidget* field) {
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(field, &in);
  }
  // Everything printed on the roll as text, one entry per text or number.
  static QStringList rollTexts(const Cashier& c) {
    QStringList out;
    if (!c.printer()) return out;
    for (const ReceiptRoll::Command& cmd : c.printer()->roll().commands())
      if (cmd.kind == ReceiptRoll::Kind::Text || cmd.kind == ReceiptRoll::Kind::Number ||
          cmd.kind == ReceiptRoll::Kind::TearLine)
        out << cmd.text;
    return out;
  }
  double stock(int productId) {
    return ls.db()
        .SelectSQL("select actualstock from products where _rowid = ?", {productId})
        ->Value(0, 0)
        .toDouble();
  }
  qint64 count(const QString& sql) { return ls.db().SelectSQL(sql)->Value(0, 0).toLongLong(); }
  QVariant value(const QString& sql) { return ls.db().SelectSQL(sql)->Value(0, 0); }
  // Rings up `quantity` pieces of the product with this EAN by keys.
  static void ringUpByEAN(Cashier& c, const QString& ean, const QString& quantity) {
    type(c, ean);
    type(c, quantity);
    key(c, Qt::Key_Return);
  }
};
