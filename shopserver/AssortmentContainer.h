// The assortment tree in the shop area's left column: a search field over
// "Alles anzeigen" and the product classes that have online products; a
// class unfolds into its product kinds. The class entries load their kinds
// and the kind entries their codes on the server's worker pool, so the
// tree shows at once. 250 ms after the last highlight the tree reports the
// chosen entry.
#pragma once

#include "ShopControls.h"
#include "db/RowSet.h"
#include "web/Control.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace shop {

class ProductTypeContainer;

// One product kind under an unfolded class.
class ProductKindContainer : public web::Container {
 public:
  // Posts the loader of the kind's code.
  ProductKindContainer(const QString& controlName, qint64 rowid, const QString& name, qint64 productTypeID,
                       ProductTypeContainer* parent);
  std::function<void(ProductKindContainer*)> Highlight;
  ClickLabel* TypeLabel;
  web::Label* Numberlabel;

  bool HighLight() const { return mHighLight; }
  void setHighLight(bool on);
  const QString& name() const { return mname; }
  qint64 rowid() const { return mrowid; }
  qint64 ProductTypeID() const { return mProductTypeID; }
  // The class entry while it still exists, else null.
  ProductTypeContainer* ParentContainer() const;
  // The kind's code; when the loader has not stored it yet, it is read
  // now, so a kind chosen early still filters by its kind.
  QString ProductCode() const;
  void Event_MouseDown();

 private:
  struct CodeState {
    std::mutex mutex;
    QString code;
    bool loaded = false;
  };
  static void load(const std::shared_ptr<CodeState>& state, qint64 rowid);
  bool mHighLight = false;
  QString mname;
  qint64 mrowid;
  qint64 mProductTypeID;
  ProductTypeContainer* mParentRaw;
  std::weak_ptr<int> mParent;
  std::shared_ptr<CodeState> mCode;
};

// One product class of the tree (row id -1: the "Alles anzeigen" entry).
class ProductTypeContainer : public web::Container {
 public:
  // Posts the loader of the class's kinds when the row id is 0 or more.
  // `division` is the division code of the class's products ("" for the
  // "Alles anzeigen" entry).
  ProductTypeContainer(const QString& controlName, qint64 rowid, qint64 parentID, const QString& name,
                       const QString& code, const QString& division = QString());
  std::function<void(ProductTypeContainer*)> HideChildren, Highlight, ShowChildren;
  ClickLabel* TypeLabel;
  web::Label* Numberlabel;

  // Kind names with their productkinds row ids, in code order, as loaded
  // so far.
  std::vector<std::pair<QString, qint64>> Children() const;
  const std::vector<ProductKindContainer*>& ChildContainers() const { return mChildContainers; }
  void addChildContainer(ProductKindContainer* child) { mChildContainers.push_back(child); }
  // Closes the kind entries (they leave the page).
  void removeChildContainers();
  void UnhighlightChildren();
  bool ShowsContent() const { return !mChildContainers.empty(); }
  bool HighLight() const { return mHighLight; }
  void setHighLight(bool on);
  const QString& name() const { return mname; }
  const QString& Code() const { return mCode; }
  const QString& Division() const { return mDivision; }
  qint64 rowid() const { return mrowid; }
  qint64 ParentID() const { return mParentID; }
  // The token the kind entries hold weakly.
  std::shared_ptr<int> aliveToken() const { return mAlive; }
  // Waits for the kind loader (tests).
  bool kindsLoaded() const { return mKinds->loaded.load(); }

  void Event_MouseDown();
  void Event_DoubleClick();
  void writeExtraAttributes(std::string& out) const override;
  void event(const QString& name, int argument) override;

 private:
  struct KindState {
    std::mutex mutex;
    std::vector<std::pair<QString, qint64>> kinds;
    std::atomic<bool> loaded{false};
  };
  static void load(const std::shared_ptr<KindState>& state, qint64 rowid, QString code, QString division);
  std::vector<ProductKindContainer*> mChildContainers;
  QString mCode, mname, mDivision;
  bool mHighLight = false;
  qint64 mParentID, mrowid;
  std::shared_ptr<KindState> mKinds;
  std::shared_ptr<int> mAlive;
};

class AssortmentContainer : public web::Container {
 public:
  explicit AssortmentContainer(QString name);

  std::function<void(AssortmentContainer*, web::Control* entry)> Selected;
  std::function<void(AssortmentContainer*, const std::optional<RowSet>& rows)> ShowFoundProducts;

  SearchField* SearchField1;
  web::Timer* RaiseSelectionTimer;
  const std::vector<ProductTypeContainer*>& Children() const { return mChildren; }
  bool Initialized() const { return mInitialized; }
  // The entry highlighted last while it still stands in the tree.
  web::Control* SelectionContainer();

  void Event_Shown();
  void RebuldList();
  void SearchField1_TextChanged();
  void RaiseSelectionTimer_Action();
  void ShowProductKinds(ProductTypeContainer* entry);
  void HideProductKinds(ProductTypeContainer* entry);
  void HighlightContainer(ProductTypeContainer* entry);
  void HightLightChildContainer(ProductKindContainer* entry);
  void shown() override;

 private:
  ProductTypeContainer* addClass(qint64 rowid, qint64 parentID, const QString& name, const QString& code,
                                 const QString& division);
  void layout();
  bool contains(const web::Control* c) const;
  std::vector<ProductTypeContainer*> mChildren;
  bool mInitialized = false;
  web::Control* mSelection = nullptr;
  int entryNumber_ = 0;
};

}  // namespace shop
