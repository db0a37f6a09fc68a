// Content containers as the page frame uses them.
#include "ContentContainers.h"

#include "Session.h"
#include "ShopDatabase.h"
#include "WebUser.h"

namespace shop {

using namespace web;

RegisterContainer::RegisterContainer(QString name) : Container(std::move(name)) {
  setBounds(0, 0, 950, 289);
  style = QStringLiteral("styBGMain");
}

}  // namespace shop
