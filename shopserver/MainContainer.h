// The shop area: the assortment tree on the left and the product list on
// the right. It shows the tree's choice and the search result in the list,
// hands a tile's buy request to the page and confirms the addition in the
// "Artikel hinzugefügt" dialog, with the minimum-order hint.
#pragma once

#include "AssortmentContainer.h"
#include "CartItem.h"
#include "OverviewContainer.h"
#include "web/Control.h"

#include <functional>

namespace shop {

class StdDialog;

class MainContainer : public web::Container {
 public:
  explicit MainContainer(QString name);
  // Puts the tile into the cart; the message that refused it, or empty.
  std::function<QString(MainContainer*, const ProductTile&)> AddtoCart;
  std::function<void(MainContainer*)> ShowCashier;

  AssortmentContainer* AssortmentContainer1;
  OverviewContainer* OverviewContainer1;

  void AssortmentContainer1_Selected(web::Control* entry);
  void AssortmentContainer1_ShowFoundProducts(const std::optional<RowSet>& rows);
  void OverviewContainer1_AddtoCart(ProductOverviewContainer* tile);
  bool ChangeToCashier(StdDialog* dialog);
  void Event_Resized();

 private:
  int dialogNumber_ = 0;
};

}  // namespace shop
