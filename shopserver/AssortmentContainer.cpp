// The assortment tree with its class and kind entries.
#include "AssortmentContainer.h"

#include "OverviewContainer.h"
#include "ShopDatabase.h"
#include "WorkerPool.h"
#include "db/Datenbank.h"
#include "system/VexaSystem.h"
#include "web/WebSession.h"

#include <algorithm>

namespace shop {

using namespace web;

namespace {

// Builds a flat list of controls that looks like a tree: the container owns class entries and kind
// entries alike, and each class entry keeps plain pointers to the kinds unfolded beneath it. A
// press on a label travels through the entry's callback to the container, which folds, lays out,
// highlights and arms a timer; the timer then hands the selection to Selected. Pool jobs write
// into small shared state objects guarded by a mutex, not into the controls. The callbacks are
// wired as entries are added, and typed searches take a separate path to ShowFoundProducts.
constexpr int kClassHeight = 22;
constexpr int kKindHeight = 18;
// Top of the first entry, below the 22 high search field. Both addClass and layout start from it,
// so the two must stay in step.
constexpr int kFirstTop = 34;

// Turns a null connection into a DatabaseException, so callers can use the result without a check.
// It does not ask whether the connection is open; RebuldList does that itself.
std::shared_ptr<SQLiteDatabase> connection() {
  const auto conn = Datenbank::db();
  if (!conn) throw DatabaseException(1, QStringLiteral("Keine Verbindung zur Datenbank."));
  return conn;
}

}  // namespace

// ---- ProductKindContainer ----

ProductKindContainer::ProductKindContainer(const QString& controlName, qint64 rowid, const QString& name,
                                           qint64 productTypeID, ProductTypeContainer* parent)
    : Container(controlName),
      mname(name),
      mrowid(rowid),
      mProductTypeID(productTypeID),
      mParentRaw(parent),
      mParent(parent ? parent->aliveToken() : std::shared_ptr<int>()),
      mCode(std::make_shared<CodeState>()) {
  setBounds(0, 0, 220, kKindHeight);
  style = QStringLiteral("styBGMain");
  scroll = Scroll::Never;
  auto label = std::make_unique<ClickLabel>(QStringLiteral("TypeLabel"));
  label->setBounds(20, 0, 151, kKindHeight);
  label->locks = LockLeft | LockTop | LockRight | LockBottom;
  label->style = QStringLiteral("styProductKind");
  label->text = name;
  label->MouseDown = [this] { Event_MouseDown(); };
  TypeLabel = add(std::move(label));
  auto number = std::make_unique<Label>(QStringLiteral("Numberlabel"));
  number->setBounds(183, 0, 37, kKindHeight);
  number->locks = LockTop | LockRight | LockBottom;
  number->style = QStringLiteral("styTextgraysmall");
  number->alignment = QStringLiteral("right");
  Numberlabel = add(std::move(number));

  // The job captures the code state weakly and not the entry, because folding the class can remove
  // the entry before a worker runs. The lock then yields null and no query is made.
  std::weak_ptr<CodeState> state = mCode;
  WorkerPool::shared().post(QStringLiteral("ProductKindContainer.LoadDataThread.Run"), [state, rowid] {
    if (const auto s = state.lock()) load(s, rowid);
  });
}

// The state's mutex is held across the whole query, so a second caller waits and then leaves at
// the loaded check instead of querying again. The order is state mutex first, then DatabaseLock;
// code taking them the other way round could deadlock with this.
void ProductKindContainer::load(const std::shared_ptr<CodeState>& state, qint64 rowid) {
  std::lock_guard<std::mutex> guard(state->mutex);
  if (state->loaded) return;
  DatabaseLock lock;
  const RowSet rs = connection()->SelectSQLOrThrow(
      QStringLiteral("Select code from productkinds where _rowid = ?"), {rowid});
  if (rs.RowCount() > 0) state->code = rs.Column(QStringLiteral("code")).StringValue();
  // Set even if no row was found, so an empty code counts as an answer and is not queried again.
  // If the query throws, this line is not reached and the next ProductCode call tries again.
  state->loaded = true;
}

// The raw pointer is handed out only while the class entry's token lives. A kind built with a null
// parent holds an empty token, which counts as expired, so it gives null as well.
ProductTypeContainer* ProductKindContainer::ParentContainer() const {
  return mParent.expired() ? nullptr : mParentRaw;
}

QString ProductKindContainer::ProductCode() const {
  {
    // This guard has to end before load is called, because load locks the same non-recursive
    // mutex. If the pool job is in the middle of its query, the caller waits here for its result.
    std::lock_guard<std::mutex> guard(mCode->mutex);
    if (mCode->loaded) return mCode->code;
  }
  load(mCode, mrowid);
  std::lock_guard<std::mutex> guard(mCode->mutex);
  return mCode->code;
}

void ProductKindContainer::setHighLight(bool on) {
  if (on == mHighLight) return;
  mHighLight = on;
  TypeLabel->style = on ? QStringLiteral("styProductKindHighlight") : QStringLiteral("styProductKind");
}

void ProductKindContainer::Event_MouseDown() {
  if (Highlight) Highlight(this);
}

// ---- ProductTypeContainer ----

ProductTypeContainer::ProductTypeContainer(const QString& controlName, qint64 rowid, qint64 parentID,
                                           const QString& name, const QString& code, const QString& division)
    : Container(controlName),
      mCode(code),
      mname(name),
      mDivision(division),
      mParentID(parentID),
      mrowid(rowid),
      mKinds(std::make_shared<KindState>()),
      mAlive(std::make_shared<int>(0)) {
  setBounds(0, 0, 220, kClassHeight);
  style = QStringLiteral("styBGMain");
  scroll = Scroll::Never;
  auto label = std::make_unique<ClickLabel>(QStringLiteral("TypeLabel"));
  label->setBounds(5, 0, 168, kClassHeight);
  label->locks = LockLeft | LockTop;
  label->style = QStringLiteral("styProductType");
  label->text = name;
  label->MouseDown = [this] { Event_MouseDown(); };
  TypeLabel = add(std::move(label));
  auto number = std::make_unique<Label>(QStringLiteral("Numberlabel"));
  number->setBounds(178, 0, 42, kClassHeight);
  number->locks = LockTop | LockRight;
  number->style = QStringLiteral("styTextgray");
  number->alignment = QStringLiteral("right");
  Numberlabel = add(std::move(number));

  // The "Alles anzeigen" entry has no class row to look up, so it counts as loaded at once and no
  // job is posted.
  if (rowid < 0) {
    mKinds->loaded = true;
    return;
  }
  std::weak_ptr<KindState> state = mKinds;
  WorkerPool::shared().post(QStringLiteral("ProductTypeContainer.LoadDataThread.Run"),
                            [state, rowid, code, division] {
                              if (const auto s = state.lock()) load(s, rowid, code, division);
                            });
}

// Runs on a pool thread and works on copies of code and division, so it needs nothing from the
// entry. The join gives one row per matching product; distinct reduces these to one per kind.
void ProductTypeContainer::load(const std::shared_ptr<KindState>& state, qint64 rowid, QString code,
                                QString division) {
  // The kinds of this class row that have an online product of the class
  // (and of its division), each by name and row id within the class.
  QString sql =
      QStringLiteral(
          "Select distinct productkinds.name, productkinds._rowid, productkinds.code from productkinds "
          "join products on products.productkind = productkinds.code where products.productclass = ? "
          "and productkinds.parentID = ? and ") +
      onlineCondition();
  QVariantList values{code, rowid};
  if (!division.isEmpty()) {
    sql += QStringLiteral(" and products.division = ?");
    // Values are bound by position: the division's placeholder is added to the statement last, so
    // its value is appended last too.
    values << division;
  }
  sql += QStringLiteral(" order by productkinds.code, productkinds._rowid");
  std::optional<RowSet> rs;
  {
    // The database lock covers only the query. It is released before the state's mutex is taken
    // below, so this loader holds just one of the two at a time.
    DatabaseLock lock;
    rs = connection()->SelectSQLOrThrow(sql, values);
  }
  for (rs->MoveToFirstRow(); !rs->AfterLastRow(); rs->MoveToNextRow()) {
    const QString name = rs->Column(QStringLiteral("name")).StringValue();
    const qint64 id = rs->Column(QStringLiteral("_rowid")).IntegerValue();
    std::lock_guard<std::mutex> guard(state->mutex);
    // Kinds are unique by name, and the first in code order wins. With "Tee" under code 10 (row 5)
    // and again under code 12 (row 9), only the pair "Tee", 5 is kept.
    const bool known =
        std::any_of(state->kinds.begin(), state->kinds.end(), [&](const auto& k) { return k.first == name; });
    if (!known) state->kinds.emplace_back(name, id);
  }
  state->loaded = true;
}

// Returns a copy made under the mutex, so the caller can iterate while the loader is still
// appending.
std::vector<std::pair<QString, qint64>> ProductTypeContainer::Children() const {
  std::lock_guard<std::mutex> guard(mKinds->mutex);
  return mKinds->kinds;
}

void ProductTypeContainer::removeChildContainers() {
  for (ProductKindContainer* k : mChildContainers) {
    k->Highlight = nullptr;
    // Kind entries are children of the tree, not of this class entry, so they are removed through
    // their own parent. The pointers are dangling candidates from then on, hence the list is
    // cleared right after the loop.
    if (Control* holder = k->parent()) holder->remove(k);
  }
  mChildContainers.clear();
}

void ProductTypeContainer::UnhighlightChildren() {
  for (ProductKindContainer* k : mChildContainers) k->setHighLight(false);
}

void ProductTypeContainer::setHighLight(bool on) {
  if (on == mHighLight) return;
  mHighLight = on;
  TypeLabel->style = on ? QStringLiteral("styProductTypeHighlit") : QStringLiteral("styProductType");
}

// "Alles anzeigen" is highlighted directly. A folded class asks to be unfolded, and
// ShowProductKinds highlights it as its last step. A single press does not fold a class; that is
// left to the double click.
void ProductTypeContainer::Event_MouseDown() {
  if (mrowid == -1) {
    if (Highlight) Highlight(this);
  } else if (!ShowsContent()) {
    if (ShowChildren) ShowChildren(this);
  } else {
    UnhighlightChildren();
  }
}

void ProductTypeContainer::Event_DoubleClick() {
  if (ShowsContent()) {
    if (HideChildren) HideChildren(this);
  } else if (ShowChildren) {
    ShowChildren(this);
  }
}

void ProductTypeContainer::writeExtraAttributes(std::string& out) const {
  // The entry's own element answers a double click.
  writeEventAttributes(out, "doubleclick");
  out += " hx-trigger=\"dblclick\"";
}

void ProductTypeContainer::event(const QString& name, int) {
  if (name == QLatin1String("doubleclick")) Event_DoubleClick();
}

// ---- AssortmentContainer ----

AssortmentContainer::AssortmentContainer(QString name) : Container(std::move(name)) {
  setBounds(0, 0, 220, 392);
  style = QStringLiteral("styBGMain");
  scroll = Scroll::Automatic;
  auto field = std::make_unique<SearchField>(QStringLiteral("SearchField1"));
  field->setBounds(0, 0, 220, 22);
  field->locks = LockLeft | LockTop | LockRight;
  field->cueText = QStringLiteral("Artikel suchen");
  field->TextChanged = [this] { SearchField1_TextChanged(); };
  SearchField1 = add(std::move(field));
  auto timer = std::make_unique<Timer>(QStringLiteral("RaiseSelectionTimer"));
  timer->period = 250;
  // The timer starts in mode 0. The two highlight methods set mode 1 to arm it, and its action
  // sets it back to 0.
  timer->mode = 0;
  timer->onAction = [this] { RaiseSelectionTimer_Action(); };
  RaiseSelectionTimer = add(std::move(timer));
}

void AssortmentContainer::shown() {
  Container::shown();
  Event_Shown();
}

void AssortmentContainer::Event_Shown() {
  if (mInitialized) return;
  scroll = Scroll::Automatic;
  // The list is built at the first showing only. The flag is set afterwards whatever the result,
  // and until then SearchField1_TextChanged ignores its calls.
  RebuldList();
  mInitialized = true;
}

ProductTypeContainer* AssortmentContainer::addClass(qint64 rowid, qint64 parentID, const QString& name,
                                                    const QString& code, const QString& division) {
  // The counter is shared with the kind entries and never goes back, so a class that is folded and
  // unfolded again gets kinds with new control names.
  auto entry = std::make_unique<ProductTypeContainer>(QStringLiteral("Class%1").arg(++entryNumber_), rowid,
                                                      parentID, name, code, division);
  // The position assumes that no class is unfolded: the third entry lands at 34 + 22 * 2 = 78.
  // Once kinds are shown, layout works out the positions.
  entry->setBounds(0, kFirstTop + kClassHeight * static_cast<int>(mChildren.size()), width, kClassHeight);
  entry->locks = LockLeft | LockTop | LockRight;
  ProductTypeContainer* raw = add(std::move(entry));
  raw->Highlight = [this](ProductTypeContainer* e) { HighlightContainer(e); };
  if (rowid >= 0) {
    raw->ShowChildren = [this](ProductTypeContainer* e) { ShowProductKinds(e); };
    raw->HideChildren = [this](ProductTypeContainer* e) { HideProductKinds(e); };
  }
  mChildren.push_back(raw);
  return raw;
}

// Only appends to mChildren and clears nothing, so it expects an empty tree, as it has when
// Event_Shown calls it.
void AssortmentContainer::RebuldList() {
  // The shared connection as it is: it is never connected anew here.
  const auto conn = Datenbank::db();
  WebSession* s = session();
  if (!conn || !conn->IsConnected()) {
    if (s)
      s->messageBox(QStringLiteral("Keine Verbindung zur Datenbank möglich\n") +
                    (conn ? conn->ErrorMessage() : QString()));
    return;
  }
  std::optional<RowSet> classes;
  {
    DatabaseLock lock;
    classes = conn->SelectSQL(
        QStringLiteral("Select distinct products.division, products.productclass from products where ") +
        onlineCondition() + QStringLiteral(" order by productclass, division"));
  }
  // Added before the query result is checked, so this entry is present even if the classes could
  // not be read.
  addClass(-1, -1, QStringLiteral("Alles anzeigen"), QString(), QString());
  if (!classes) {
    if (s) s->messageBox(QStringLiteral("Datenbankfehler\nKonnte die Produktliste nicht laden."));
    return;
  }
  QStringList names;
  for (classes->MoveToFirstRow(); !classes->AfterLastRow(); classes->MoveToNextRow()) {
    const QString division = classes->Column(QStringLiteral("division")).StringValue();
    const QString code = classes->Column(QStringLiteral("productclass")).StringValue();
    // The class row of the product's division; without one, the row of the
    // code with the lowest division.
    std::optional<RowSet> type;
    {
      // Locked anew for each row and released before addClass, so the kind loaders posted there
      // can get their turn between two lookups.
      DatabaseLock lock;
      type = conn->SelectSQL(
          QStringLiteral("Select producttypes.* from producttypes join divisions on divisions._rowid = "
                         "producttypes.parentID where producttypes.code = ? and divisions.code = ?"),
          {code, division});
      if (!type || type->RowCount() == 0)
        type = conn->SelectSQL(
            QStringLiteral("Select * from producttypes where code = ? order by parentID, code"), {code});
    }
    if (!type || type->RowCount() == 0) continue;  // a class code without its row is left out
    const QString name = type->Column(QStringLiteral("name")).StringValue();
    // Entries are unique by name. Rows come ordered by class and then division, so if a class in
    // divisions A and B resolves to the same name, the entry is made from the A row.
    if (names.contains(name)) continue;
    names << name;
    // Row id, parent and code come from the class row, but the division stays that of the
    // products, since the kind loader filters products by it.
    addClass(type->Column(QStringLiteral("_rowid")).IntegerValue(),
             type->Column(QStringLiteral("parentID")).IntegerValue(), name,
             type->Column(QStringLiteral("code")).StringValue(), division);
  }
  layout();
}

// Stacks every class with its unfolded kinds directly below. With "Alles anzeigen", a class with
// three kinds and another class, the tops are 34, 56, then 78, 96 and 114 for the kinds, and 132.
void AssortmentContainer::layout() {
  int y = kFirstTop;
  for (ProductTypeContainer* c : mChildren) {
    c->top = y;
    y += kClassHeight;
    for (ProductKindContainer* k : c->ChildContainers()) {
      k->top = y;
      y += kKindHeight;
    }
  }
}

// Compares addresses and does not dereference the argument, so it can be asked about an entry that
// has already been removed.
bool AssortmentContainer::contains(const Control* c) const {
  return std::any_of(children().begin(), children().end(), [c](const auto& x) { return x.get() == c; });
}

// Folding a class does not reset mSelection, so membership is checked at each call. A kind folded
// away before the timer fires is reported as null, which the Selected handler must accept.
Control* AssortmentContainer::SelectionContainer() {
  return mSelection && contains(mSelection) ? mSelection : nullptr;
}

// Expects a folded entry, since it adds kinds without looking for existing ones; both handlers in
// ProductTypeContainer check ShowsContent first. A class without loaded kinds stays folded but is
// still highlighted, and the next press asks again.
void AssortmentContainer::ShowProductKinds(ProductTypeContainer* entry) {
  // One class at a time: another unfolded class folds first.
  for (ProductTypeContainer* c : mChildren)
    if (c != entry && c->ShowsContent()) HideProductKinds(c);
  if (std::find(mChildren.begin(), mChildren.end(), entry) == mChildren.end()) return;
  for (const auto& [name, id] : entry->Children()) {
    auto kind = std::make_unique<ProductKindContainer>(QStringLiteral("Kind%1").arg(++entryNumber_), id, name,
                                                       entry->rowid(), entry);
    kind->setBounds(0, 0, width, kKindHeight);
    kind->locks = LockLeft | LockTop | LockRight;
    ProductKindContainer* raw = add(std::move(kind));
    raw->Highlight = [this](ProductKindContainer* k) { HightLightChildContainer(k); };
    entry->addChildContainer(raw);
  }
  // New kinds are created at top 0, so they need this pass to get their places, and the classes
  // below them have to move down.
  layout();
  HighlightContainer(entry);
}

void AssortmentContainer::HideProductKinds(ProductTypeContainer* entry) {
  if (std::find(mChildren.begin(), mChildren.end(), entry) == mChildren.end()) return;
  entry->removeChildContainers();
  layout();
}

void AssortmentContainer::HighlightContainer(ProductTypeContainer* entry) {
  // Mode 0 now and mode 1 at the end start the wait afresh, so quick successive choices lead to
  // one report, for the last of them.
  RaiseSelectionTimer->mode = 0;
  for (ProductTypeContainer* c : mChildren) {
    c->setHighLight(c == entry);
    if (c != entry && c->ShowsContent()) c->UnhighlightChildren();
  }
  mSelection = entry;
  RaiseSelectionTimer->mode = 1;
}

void AssortmentContainer::HightLightChildContainer(ProductKindContainer* entry) {
  RaiseSelectionTimer->mode = 0;
  for (ProductTypeContainer* c : mChildren) {
    // A chosen kind is the single highlighted entry: its class and its siblings lose the highlight
    // before it is set on the kind.
    c->setHighLight(false);
    c->UnhighlightChildren();
  }
  entry->setHighLight(true);
  mSelection = entry;
  RaiseSelectionTimer->mode = 1;
}

void AssortmentContainer::RaiseSelectionTimer_Action() {
  // Switched off before the report, so one highlight gives one report and a handler that
  // highlights again can rearm the timer.
  RaiseSelectionTimer->mode = 0;
  if (Selected) Selected(this, SelectionContainer());
}

void AssortmentContainer::SearchField1_TextChanged() {
  if (!mInitialized) return;
  const QString text = SearchField1->text.trimmed();
  if (text.isEmpty()) {
    // An empty optional means that no search is active, whereas a row set without rows means that
    // the search found nothing.
    if (ShowFoundProducts) ShowFoundProducts(this, std::nullopt);
    return;
  }
  std::optional<RowSet> rows;
  // connection() throws inside this block too, so a missing connection is shown as a message with
  // code 1. After an error ShowFoundProducts is not called. On success the database lock is
  // already released when it is.
  try {
    DatabaseLock lock;
    rows =
        connection()->SelectSQLOrThrow(QStringLiteral("Select ") + OverviewContainer::tileColumns() +
                                           QStringLiteral(" from Products where name1 like ? and ") +
                                           onlineCondition(QStringLiteral("Products")),
                                       // A bound value: '%' and '_' typed by the customer act as wildcards,
                                       // nothing typed changes the statement.
                                       {QStringLiteral("%") + text + QStringLiteral("%")});
  } catch (const DatabaseException& e) {
    if (WebSession* s = session())
      s->messageBox(QStringLiteral("Fehler %1 beim Initialisieren des Suchfelds: ").arg(e.code()) +
                    e.message());
    return;
  }
  if (ShowFoundProducts) ShowFoundProducts(this, rows);
}

}  // namespace shop
