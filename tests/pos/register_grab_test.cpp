// Pictures of the register, the customer display and the receipt roll during
// a real sale, and the check that no label of the register and no line of
// the display is cut off. Pictures go to the folder named by
// VENTORIX_GRAB_DIR, else to the temporary folder.
#include "CashierCustomerDisplay.h"
#include "pos_support.h"

#include <QDir>
#include <QLabel>
#include <QPixmap>

namespace {

QDir grabDir() {
  const QString dir = qEnvironmentVariable("VENTORIX_GRAB_DIR");
  return dir.isEmpty() ? QDir::temp() : QDir(dir);
}

QStringList cutLabels(const QWidget& w) {
  QStringList cut;
  for (const QLabel* label : w.findChildren<QLabel*>()) {
    if (label->text().isEmpty() || label->isHidden()) continue;
    const int needed = label->fontMetrics().horizontalAdvance(label->text());
    if (needed > label->width()) cut << label->objectName() + " \"" + label->text() + "\"";
  }
  return cut;
}

using RegisterGrab = RegisterTest;

TEST_F(RegisterGrab, SaleOnScreen) {
  auto c = open();
  c->show();
  ringUpByEAN(*c, "2144711111018", "2");
  ringUpByEAN(*c, "2144711111025", "1");
  type(*c, "+");
  type(*c, "100");
  CashierCustomerDisplay* display = c->customerDisplay();
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(cutLabels(*c), QStringList());
  EXPECT_EQ(cutLabels(*display), QStringList());
  const QDir dir = grabDir();
  EXPECT_TRUE(c->grab().save(dir.filePath("pos_register.png")));
  key(*c, Qt::Key_Return);
  EXPECT_EQ(display->StaticLine1->text(), QStringLiteral("Gegeben: 100,00 \u20AC"));
  EXPECT_EQ(cutLabels(*display), QStringList());
  display->show();
  EXPECT_TRUE(display->grab().save(dir.filePath("pos_display.png")));
  c->printer()->show();
  EXPECT_TRUE(c->printer()->grab().save(dir.filePath("pos_roll.png")));
}

}  // namespace
