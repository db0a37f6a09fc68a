// Compiled without RTTI (see tests/CMakeLists.txt): the class's virtual table
// has no type information, so the sanitizer's type check refuses any member
// call made on it from code that does check.
#include "ObjectWithoutTypeInfo.h"

#include <QObject>

namespace {

class ObjectWithoutTypeInfo : public QObject {
 public:
  using QObject::QObject;
  ~ObjectWithoutTypeInfo() override;
};

ObjectWithoutTypeInfo::~ObjectWithoutTypeInfo() = default;

}  // namespace

QObject* newObjectWithoutTypeInfo(QObject* parent) { return new ObjectWithoutTypeInfo(parent); }
