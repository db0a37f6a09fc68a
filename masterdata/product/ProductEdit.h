// "Stammdaten - Artikeldaten bearbeiten": the product editor. Six tabs with
// a product's description, supplier, stock and its three price
// calculations above the product list, a search field and the record
// buttons. Every bound control registers with the product list
// `ListBoxAlleNew` (the three assortment popups as a chain below it), which
// pushes the selected product's row into them; "Speichern" writes exactly
// the changed controls.
//
// The window is thin: its controls come from a design table, the price
// calculations from ProductCalculation, the statements from
// ProductListQuery and the save checks from ProductSave. Controls keep the
// design's names as objectName; lookups ignore letter case.
#pragma once

#include "DeferredCall.h"
#include "db/RowSet.h"

#include <QColor>
#include <QDialog>
#include <QHash>
#include <QStringList>

#include <optional>

class EnhancedTabPanel;
class ErrorProvider;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class RecentSearchMenu;
class smartSQLCheckBox;
class smartSQLControl;
class smartSQLImageCanvas;
class smartSQLListbox;
class smartSQLPopupMenu;
class smartSQLTextArea;
class smartSQLTextField;

class ProductEdit : public QDialog {
  Q_OBJECT
 public:
  explicit ProductEdit(QWidget* parent = nullptr);
  ~ProductEdit() override;

  // Delay of the deferred recalculations and of the late one.
  static constexpr int kRecalcDelay = 10;
  static constexpr int kLateRecalcDelay = 50;
  static constexpr int kDisableOnlineDelay = 5;

  // What the user is told when an action finds the store closed (the web
  // shop holds it); list and form stay as they are.
  static QString notSavedText() { return QStringLiteral("Der Artikel wurde nicht gespeichert."); }
  static QString notDeletedText() { return QStringLiteral("Der Artikel wurde nicht gel\u00F6scht."); }
  static QString notCreatedText() { return QStringLiteral("Es wurde kein neuer Artikel angelegt."); }

  // The control named `name` (letter case ignored), or nullptr.
  QWidget* control(const QString& name) const;
  template <typename T>
  T* controlAs(const QString& name) const {
    return qobject_cast<T*>(control(name));
  }
  // Every control of the design in creation order.
  const QList<QWidget*>& controls() const { return created_; }
  // A bound text field of the design.
  smartSQLTextField* field(const QString& name) const;

  // ---- frame controls ----
  EnhancedTabPanel* TabPanel1 = nullptr;
  smartSQLListbox* ListBoxAlleNew = nullptr;
  QLineEdit* SearchField1 = nullptr;
  QPushButton* PushNew = nullptr;
  QPushButton* PushDelete = nullptr;
  QPushButton* PushSave = nullptr;
  QPushButton* PushCSVExport = nullptr;
  QPushButton* PushButton4 = nullptr;
  ErrorProvider* ErrorProvider1 = nullptr;
  // ---- record controls used by the logic ----
  smartSQLPopupMenu* PopupDivision = nullptr;
  smartSQLPopupMenu* PopupProductType = nullptr;
  smartSQLPopupMenu* PopupProductKind = nullptr;
  smartSQLPopupMenu* PopupUnitSel = nullptr;
  smartSQLPopupMenu* PopupSupplierSel = nullptr;
  smartSQLPopupMenu* PopupTaxSel = nullptr;
  smartSQLPopupMenu* PopupTaxSel3 = nullptr;
  smartSQLPopupMenu* PopupTaxSel4 = nullptr;
  smartSQLTextField* EditNumberPart1 = nullptr;
  smartSQLTextField* EditNumberPart2 = nullptr;
  smartSQLTextField* EditEAN = nullptr;
  smartSQLTextField* EditName1 = nullptr;
  smartSQLTextField* EditGrossPrice = nullptr;
  smartSQLTextField* EditActualStock = nullptr;
  smartSQLTextField* EditInventoryStock = nullptr;
  smartSQLTextField* EditDeliveryTime = nullptr;
  smartSQLTextField* EditComparisonPrice = nullptr;
  smartSQLTextField* EditComparisonAmount = nullptr;
  QGroupBox* OnlineGroup = nullptr;
  smartSQLCheckBox* CheckOnline = nullptr;
  smartSQLImageCanvas* ImageProductPhoto = nullptr;
  smartSQLTextArea* EditName3 = nullptr;
  smartSQLTextArea* EditDetails = nullptr;

  // The window's search-engine keywords (not stored with a product).
  QStringList SEOTags;
  // The search field's recent searches (newest first) and their menu.
  RecentSearchMenu* RecentSearches = nullptr;
  // The search field's menu: "Kürzliche Suchen", the recent searches and
  // "Löschen" (the caller owns it).
  QMenu* recentSearchesMenu();

  // ---- record methods ----
  void RebuldList(qint64 id);
  void ClearFields();
  void DisableOnline();
  void CheckComparionsValues(const QVariant&, const QString&) {}

  // ---- calculation methods ----
  void UpdatePurchasing();
  void UpdateSales();
  void UpdateBackwaardPricing();
  void RecalculatePurchasing();
  void RecalculateSales();
  void RecalculateBackwardPricing();
  // The rate of the tax row chosen in a tax popup (0 without a choice).
  double taxRateOf(smartSQLPopupMenu* popup) const;

  // ---- buttons ----
  void PushNew_Action();
  void PushSave_Action();
  void PushDelete_Action();
  void PushCSVExport_Action();
  void PushCopy_Action();

  // The keyword item of a text area's context menu for the selected text
  // (empty: no item); choosing it adds or removes the keyword.
  QString keywordMenuText(const QString& selection) const;
  void toggleKeyword(const QString& selection);
  // Restyles a text area: plain text, keywords bold.
  void restyle(smartSQLTextArea* area);

  // "Bild löschen" of the photo well.
  void deletePhoto();

  // Asks before an unsaved edit is dropped (search, header click, "Neu");
  // true when the caller may go on.
  bool mayDropChanges();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;

 private:
  void build();
  void wireRecordControls();
  void wireCalculation();
  void wireClassification();
  void wireFields();
  void openWindow();
  void Event_Close();

  std::optional<RowSet> ListBoxAlleNew_Change();
  void ListBoxAlleNew_ControlDirtyChanged(smartSQLControl* control, bool dirty);
  // True when a control holds a change to save (a field showing a refused
  // amount holds none).
  bool HasChangeToSave();

  // Classification popups and the article number.
  void CompleteArticleNumber();
  QVariant selectedRowValue(const QString& column) const;
  bool hasSelectionRow() const;

  void CheckOnline_Action();
  void applyStockColour();

  void setFigure(const QString& name, const QString& text);
  void setAmount(const QString& name, const std::optional<class Currency>& value);
  double percentOf(const QString& name) const;
  std::optional<class Currency> amountOf(const QString& name) const;
  // Why a typed value of a purchase input (its control name) is refused:
  // a price of the calculation beyond the amount limit. Empty when it may
  // stand (a negative price included).
  QString purchaseRefusal(const QString& input, double value) const;
  bool wholesale() const;

  QHash<QString, QWidget*> byName_;
  QList<QWidget*> created_;
  DeferredCall purchaseCall_;
  DeferredCall salesCall_;
  DeferredCall backwardCall_;
  DeferredCall latePurchaseCall_;
  DeferredCall disableOnlineCall_;
  QColor stockColour_;  // the actual stock's warning colour, invalid: none
  bool closed_ = false;
  bool rebuilding_ = false;
};
