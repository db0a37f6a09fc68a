// smartSQLBound<Widget>: the part of the bound-control protocol every bound
// widget shares: the weak reference to its controller, its name (the
// widget's objectName) and its QObject for weak references.
#pragma once

#include "smartSQLControl.h"

template <class Widget>
class smartSQLBound : public Widget, public smartSQLControl {
 public:
  using Widget::Widget;

  smartSQLController* Controller() const override { return mController.get(); }
  void setController(smartSQLController* controller) override { mController.set(controller); }
  QString ControlName() const override { return this->objectName(); }
  QObject* controlObject() override { return this; }

 protected:
  smartSQLKit::ControllerRef mController;
};
