// "Artikelsuche", the floating product selector of the document editor's
// item tab and of the purchase-order editor. It is a data source, not a
// dialog with a result: the owner registers its bound product controls with
// `ListBoxProducts`, and selecting a product row pushes that product's
// detail row (the product with its unit and supplier; the product's names
// as productName1/productName2, the supplier's as supplierName1..3) into
// them.
//
// Owner protocol: create one selector for the owner's lifetime, connect
// `Hidden` and set `OnCancelClose`, register the controls, call HideSelf()
// once the owner has opened; to let the user choose, place it, call
// Unhide() and exec() it. The choice ends when the selector hides itself
// (`Hidden`, after the 200 ms fade-out that Hide() starts) or a close
// request reaches it (`OnCancelClose`: answer true to keep it open).
#pragma once

#include "DeferredCall.h"
#include "db/RowSet.h"

#include <optional>

#include <QDialog>

#include <functional>

class QLineEdit;
class RecentSearchMenu;
class QPushButton;
class QPropertyAnimation;
class smartSQLListbox;

class GenericProductSearchNew : public QDialog {
  Q_OBJECT
 public:
  explicit GenericProductSearchNew(QWidget* parent = nullptr);
  ~GenericProductSearchNew() override;

  // Delay between Hide() and the selector becoming invisible.
  static constexpr int kHideDelay = 200;

  smartSQLListbox* ListBoxProducts = nullptr;
  QLineEdit* SearchField1 = nullptr;
  // The search field's recent searches and their menu ("Kürzliche Suchen").
  RecentSearchMenu* RecentSearches = nullptr;
  QPushButton* PushButtonClose = nullptr;

  // Asked when the window is to close (argument: the application quits);
  // true keeps it open. Unset answers false.
  std::function<bool(bool quitting)> OnCancelClose;

  // Fades out and makes the window invisible 200 ms later (HideSelf).
  void Hide();
  // Makes the window invisible now and raises Hidden.
  void HideSelf();
  // Prepares a showing: fades in, announces the selection again and enables
  // "Schließen" when a product is selected. Does not show the window.
  void Unhide();
  // Reloads the list with the search text and sort column and selects the
  // product `rowid` (0: the one selected now).
  void RebuildList(qint64 rowid);
  void SetSearchfieldText(const QString& text);
  bool SearchFieldVisible() const;
  void setSearchFieldVisible(bool visible);
  // True while Hide() waits for HideSelf.
  bool HidePending() const { return hideCall_.isPending(); }

 signals:
  void Hidden();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::optional<RowSet> ListBoxProducts_Change();
  void setCloseAvailable(bool available);
  void fadeTo(double opacity);

  DeferredCall hideCall_;
  QPropertyAnimation* fade_ = nullptr;
  bool closing_ = false;
};
