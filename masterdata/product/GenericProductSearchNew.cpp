// The floating product selector "Artikelsuche".
#include "GenericProductSearchNew.h"

#include "Anchors.h"
#include "MinimalBar.h"
#include "ProductListQuery.h"
#include "RecentSearchMenu.h"
#include "db/Datenbank.h"
#include "smartSQLListbox.h"
#include "DialogKeys.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>

GenericProductSearchNew::GenericProductSearchNew(QWidget* parent)
    : QDialog(parent), hideCall_([this] { HideSelf(); }) {
  setObjectName(QStringLiteral("GenericProductSearchNew"));
  setWindowTitle(QStringLiteral("Artikelsuche"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  const QSize design(683, 291);
  QWidget* content = MinimalBar::InstallWithContent(this, design);
  setMinimumSize(64, 64);
  fade_ = new QPropertyAnimation(this, "windowOpacity", this);

  auto* anchors = new ui::Anchors(content, design);
  ListBoxProducts = new smartSQLListbox(content);
  ListBoxProducts->setObjectName(QStringLiteral("ListBoxProducts"));
  ListBoxProducts->TableName = QStringLiteral("products");
  ListBoxProducts->idName = QStringLiteral("_rowid");
  ListBoxProducts->verticalHeader()->setDefaultSectionSize(24);
  ListBoxProducts->setFocusPolicy(Qt::StrongFocus);
  anchors->add(ListBoxProducts, QRect(0, 0, 683, 249), ui::Anchors::All);
  SearchField1 = new QLineEdit(content);
  SearchField1->setObjectName(QStringLiteral("SearchField1"));
  SearchField1->setPlaceholderText(QStringLiteral("Suchen"));
  SearchField1->setClearButtonEnabled(true);
  anchors->add(SearchField1, QRect(10, 261, 179, 22), ui::Anchors::Left | ui::Anchors::Bottom);
  PushButtonClose = new QPushButton(QStringLiteral("Schließen"), content);
  PushButtonClose->setObjectName(QStringLiteral("PushButtonClose"));
  PushButtonClose->setDefault(true);
  anchors->add(PushButtonClose, QRect(572, 261, 101, 20), ui::Anchors::Right | ui::Anchors::Bottom);
  anchors->apply();
  setTabOrder(PushButtonClose, SearchField1);
  setTabOrder(SearchField1, ListBoxProducts);

  // The list's events.
  ProductListQuery::styleList(ListBoxProducts, true);
  ListBoxProducts->OnGetDatabase = [] { return Datenbank::db(); };
  ListBoxProducts->OnChange = [this] { return ListBoxProducts_Change(); };
  ListBoxProducts->OnControlDirtyChanged = [this](smartSQLControl*, bool dirty) {
    setCloseAvailable(dirty || ListBoxProducts->isDirty());
  };
  // A pick, a search or a header click asks the store first: closed (the web
  // shop holds it), the user is told once and the list and its selection stay
  // as they are.
  ListBoxProducts->OnCellClick = [](int, int, int, int) {
    return !Datenbank::forAction(ProductListQuery::notShownText());
  };
  ListBoxProducts->OnHeaderPressed = [this](int) {
    if (Datenbank::forAction(ProductListQuery::notListedText())) RebuildList(0);
  };
  connect(ListBoxProducts, &QTableWidget::cellDoubleClicked, this, [this] {
    if (ListBoxProducts->SelectionRowSet()) Hide();
  });
  connect(PushButtonClose, &QPushButton::clicked, this, [this] { Hide(); });
  connect(SearchField1, &QLineEdit::textChanged, this, [this] {
    if (Datenbank::forAction(ProductListQuery::notListedText())) RebuildList(0);
  });
  // The same recent-searches menu as the product editor's; a chosen search
  // becomes the field's text, which reloads the list.
  RecentSearches = new RecentSearchMenu(SearchField1, [this](const QString& text) { SearchField1->setText(text); });

  // The list's open step: the first load keeps the database's order.
  ListBoxProducts->setFont(font());
  RebuildList(0);
  ListBoxProducts->setSortField(QStringLiteral("number"), false);
}

GenericProductSearchNew::~GenericProductSearchNew() { hideCall_.cancel(); }

void GenericProductSearchNew::fadeTo(double opacity) {
  fade_->stop();
  fade_->setStartValue(windowOpacity());
  fade_->setEndValue(opacity);
  fade_->start();
}

void GenericProductSearchNew::Hide() {
  fadeTo(0.0);
  hideCall_.schedule(kHideDelay);
}

void GenericProductSearchNew::HideSelf() {
  try {
    fade_->stop();
    setVisible(false);
    emit Hidden();
  } catch (...) {
    smartSQLKit::Log(QStringLiteral("Caught Exception in GenericProductSearchNew.HideSelf"));
  }
}

void GenericProductSearchNew::Unhide() {
  setWindowOpacity(0.0);
  fadeTo(1.0);
  // Announce the selection again, so that the owner's controls hold it.
  const int index = ListBoxProducts->ListIndex();
  if (index >= 0) ListBoxProducts->setSelectionRowSet(ListBoxProducts->SelectionRowSet());
  if (ListBoxProducts->SelectionRowSet()) setCloseAvailable(true);
}

void GenericProductSearchNew::setCloseAvailable(bool available) {
  PushButtonClose->setEnabled(available);
  // The close box is part of the window flags. Changing them on a shown
  // window hides and shows it again, and hiding ends the modal loop it runs
  // in; so the close box follows the selection only while the window is not
  // shown (Unhide before each showing). A shown window changes the button.
  if (!isVisible()) setWindowFlag(Qt::WindowCloseButtonHint, available);
}

void GenericProductSearchNew::RebuildList(qint64 rowid) {
  try {
    if (rowid == 0) {
      const int index = ListBoxProducts->ListIndex();
      if (index >= 0) rowid = ListBoxProducts->RowTag(index).toLongLong();
    }
    const cSmartSQL s = ProductListQuery::listStatement(SearchField1->text(), ListBoxProducts->SortField(),
                                                        ListBoxProducts->SortDescending());
    const auto db = Datenbank::db();
    if (!db) throw smartSQLKit::KitError(smartSQLKit::kNilObjectError, QStringLiteral("Keine Datenbank"));
    const RowSet rows = db->SelectSQLOrThrow(s.SQL(), s.Values());
    ListBoxProducts->ShowRowset(rows, rowid);
  } catch (...) {
    smartSQLKit::LogCurrentError(QStringLiteral("GenericProductSearchNew.RebuildList"));
  }
}

std::optional<RowSet> GenericProductSearchNew::ListBoxProducts_Change() {
  const int index = ListBoxProducts->ListIndex();
  if (index < 0) {
    setCloseAvailable(false);
    return std::nullopt;
  }
  const cSmartSQL s = ProductListQuery::detailStatement(ListBoxProducts->RowTag(index).toLongLong(), true);
  setCloseAvailable(true);
  const auto db = ListBoxProducts->Database();
  if (!db) throw smartSQLKit::KitError(smartSQLKit::kNilObjectError, QStringLiteral("Keine Datenbank"));
  return db->SelectSQLOrThrow(s.SQL(), s.Values());
}

void GenericProductSearchNew::SetSearchfieldText(const QString& text) { SearchField1->setText(text); }
bool GenericProductSearchNew::SearchFieldVisible() const { return !SearchField1->isHidden(); }
void GenericProductSearchNew::setSearchFieldVisible(bool visible) { SearchField1->setVisible(visible); }

void GenericProductSearchNew::closeEvent(QCloseEvent* event) {
  const bool keep = OnCancelClose ? OnCancelClose(false) : false;
  if (keep) {
    hideCall_.cancel();
    event->ignore();
    return;
  }
  emit Hidden();
  Hide();
  event->accept();
}

void GenericProductSearchNew::keyPressEvent(QKeyEvent* event) {
  // The window has no cancel button: Escape does nothing.
  if (ui::escapePressesCancel(event, nullptr)) return;
  QDialog::keyPressEvent(event);
}
