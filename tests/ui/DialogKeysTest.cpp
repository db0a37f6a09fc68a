// Escape and Return as every window answers them.
#include "DialogKeys.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPushButton>

// Sends hand-made key events straight to the two key helpers and checks three things: the return
// value, whether the event was accepted, and how often the button was clicked. No window or focus
// is involved.
TEST(DialogKeys, EscapePressesTheCancelButtonOnlyWhenItCanBePressed) {
  QPushButton cancel(QStringLiteral("Abbrechen"));
  int pressed = 0;
  QObject::connect(&cancel, &QPushButton::clicked, [&] { ++pressed; });
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // A new event counts as accepted, so it is ignored first; otherwise the check below would prove
  // nothing.
  escape.ignore();
  EXPECT_TRUE(ui::escapePressesCancel(&escape, &cancel));
  EXPECT_TRUE(escape.isAccepted());
  EXPECT_EQ(pressed, 1);

  cancel.setEnabled(false);
  QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::ShiftModifier);
  // A disabled button still uses up the key, here with Shift held, but the count stays at 1.
  EXPECT_TRUE(ui::escapePressesCancel(&again, &cancel));
  EXPECT_EQ(pressed, 1);

  // A window without a cancel button takes Escape and does nothing.
  QKeyEvent none(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  EXPECT_TRUE(ui::escapePressesCancel(&none, nullptr));

  cancel.setEnabled(true);
  for (const Qt::Key other : {Qt::Key_Return, Qt::Key_A, Qt::Key_Backspace}) {
    QKeyEvent e(QEvent::KeyPress, other, Qt::NoModifier);
    EXPECT_FALSE(ui::escapePressesCancel(&e, &cancel)) << other;
  }
  EXPECT_EQ(pressed, 1);
}

TEST(DialogKeys, ReturnAndEnterPressNothing) {
  for (const Qt::Key k : {Qt::Key_Return, Qt::Key_Enter}) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    e.ignore();
    EXPECT_TRUE(ui::returnPressesNothing(&e)) << k;
    EXPECT_TRUE(e.isAccepted());
  }
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  EXPECT_FALSE(ui::returnPressesNothing(&escape));
}
