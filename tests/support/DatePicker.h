// The calendar of a date field opened as a user opens it: a click on the
// field's arrow.
#pragma once

#include <QDateTimeEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

namespace testsupport {

inline void openDatePicker(QDateTimeEdit* date) {
  QStyleOptionComboBox option;
  option.initFrom(date);
  option.editable = true;
  option.subControls = QStyle::SC_All;
  const QRect arrow =
      date->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, date);
  QTest::mouseClick(date, Qt::LeftButton, Qt::NoModifier, arrow.center());
}

}  // namespace testsupport
