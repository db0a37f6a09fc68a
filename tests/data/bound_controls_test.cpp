// The other bound controls: popup menus and their chains, the combo box,
// text area, check box, label, picture well and date control.
#include "bound_fixture.h"

#include <QBuffer>
#include <QMimeData>
#include <QTest>

using namespace boundtest;

namespace {

// Runs bound controls against a real window and database. Selecting an entry in the window's list
// passes its row to the controls, which load their field from it; a change made afterwards turns a
// control dirty and is reported back through the list, and SaveChanged() writes the dirty fields.
// Loading must leave a control clean, so the tests usually select a row first, then act as the
// user, then look at the dirty state. List entry 0 is the product with _rowid 1, entry 2 the one
// with _rowid 3. The window is declared last and therefore destroyed first, while the database and
// recorders still exist.
class BoundControls : public ::testing::Test {
 protected:
  // The window needs the database at construction. It is shown because the tests send key presses
  // and clicks to its controls and move the focus between them.
  void SetUp() override {
    window = std::make_unique<ProductWindow>(data.db);
    window->OpenAll();
    window->show();
  }
  Database data;
  Recorders rec;
  std::unique_ptr<ProductWindow> window;
};

// The assortment chain: division -> product type -> product kind, each
// popup the controller of the next; the lower lists follow the parent's
// choice through their customizeSQL handlers (keys bound).
struct Chain {
  // Builds the three popups, then their filters and reload handlers, then the links, and loads the
  // first popup last, so that a notification from that load finds the chain complete. The handlers
  // capture this, so a Chain must not be copied or moved while its popups are in use.
  explicit Chain(ProductWindow* w) {
    division = w->make<smartSQLPopupMenu>("PopupDivision");
    division->TableName = QStringLiteral("divisions");
    division->FieldName = QStringLiteral("name");
    division->idName = QStringLiteral("code");
    division->RegistrationField = QStringLiteral("division");
    type = w->make<smartSQLPopupMenu>("PopupProductType");
    type->TableName = QStringLiteral("producttypes");
    type->FieldName = QStringLiteral("name");
    type->RegistrationField = QStringLiteral("productclass");
    kind = w->make<smartSQLPopupMenu>("PopupProductKind");
    kind->TableName = QStringLiteral("productkinds");
    kind->FieldName = QStringLiteral("name");
    kind->idName = QStringLiteral("code");
    kind->RegistrationField = QStringLiteral("productkind");
    Restrict(type, division, QStringLiteral("division"), QStringLiteral("code"));
    // The type popup sets no idName, and the kinds refer to a type by its _rowid; the divisions
    // are matched by their code instead.
    Restrict(kind, type, QStringLiteral("productclass"), QStringLiteral("_rowid"));
    // Each lower popup rebuilds its list for the parent's row and selects
    // the entry of the product's row.
    type->OnRowSetChanged = [this](const smartSQLRowsetRef&) { return Reload(type, productRow()); };
    kind->OnRowSetChanged = [this](const smartSQLRowsetRef&) { return Reload(kind, productRow()); };
    w->list->addDataNotificationReceiver(division);
    division->addDataNotificationReceiver(type);
    type->addDataNotificationReceiver(kind);
    // Has to be set before ShowRowset(): a reload calls productRow(), which dereferences this
    // pointer.
    list = w->list;
    division->ShowRowset(std::nullopt, -1);
  }
  smartSQLRowsetRef productRow() const { return list->SelectionRowSet(); }
  // Makes the popup list only the rows whose column equals the parent row's parentKey. For the
  // kinds that is productclass = _rowid of the chosen type.
  static void Restrict(smartSQLPopupMenu* popup, smartSQLPopupMenu* parent, const QString& column,
                       const QString& parentKey) {
    // The captures are copies because the handler runs long after Restrict() has returned and its
    // reference parameters are gone.
    popup->OnCustomizeSQL = [popup, parent, column, parentKey](cSmartSQL& statement) {
      const smartSQLRowsetRef parentRow = parent->SelectionRowSet();
      if (!parentRow || !parentRow->FirstItem()) {
        // Without a parent row there is nothing to filter by. Returning true stops the query,
        // which leaves the popup empty, and disabling it shows that no choice is possible.
        popup->setEnabled(false);
        return true;
      }
      // Needed because an earlier load without a parent row may have disabled the popup.
      popup->setEnabled(true);
      // The value is bound rather than written into the SQL text, so its type and any quotes in it
      // do not matter. Returning false lets the popup run the statement.
      statement.AddBoundWhereClause(column, parentRow->FirstItem()->Value(parentKey));
      return false;
    };
  }
  // Rebuilds the popup and selects the product row's value.
  static bool Reload(smartSQLPopupMenu* popup, const smartSQLRowsetRef& productRow) {
    // Without a product row the value is an invalid QVariant, so the list is still rebuilt but
    // there is no entry to look for.
    const QVariant value = productRow && productRow->FirstItem()
                               ? productRow->FirstItem()->Value(popup->RegistrationField)
                               : QVariant();
    popup->ShowRowset(std::nullopt, value);
    // True tells the popup that its load is done; otherwise it would go on to treat the parent's
    // row as its own data.
    return true;
  }

  smartSQLListbox* list = nullptr;
  smartSQLPopupMenu* division = nullptr;
  smartSQLPopupMenu* type = nullptr;
  smartSQLPopupMenu* kind = nullptr;
};

}  // namespace

TEST_F(BoundControls, PopupShowsEntryOfRowAndSavesKey) {
  smartSQLPopupMenu* tax = window->tax;
  EXPECT_EQ(tax->count(), 3);
  EXPECT_EQ(tax->ListIndex(), -1);
  window->list->setListIndex(1);
  // The popup shows "7", while its row set also holds the other columns of that tax row, such as
  // the name checked below.
  EXPECT_EQ(tax->currentText(), QStringLiteral("7"));
  EXPECT_FALSE(tax->Dirty());
  ASSERT_TRUE(tax->SelectionRowSet());
  EXPECT_EQ(tax->SelectionRowSet()->FirstItem()->Value(QStringLiteral("name")).toString(),
            QStringLiteral("USt vermindert"));
  std::vector<bool> reports;
  int changes = 0;
  // The controls report to the list, so a single handler there hears of changes in any of them. It
  // is set after the load, so the two reports below come from the key presses.
  window->list->OnControlDirtyChanged = [&](smartSQLControl*, bool d) { reports.push_back(d); };
  tax->OnChange = [&] { ++changes; };
  tax->setFocus();
  QTest::keyClick(tax, Qt::Key_Up);  // the user's choice: the entry above
  EXPECT_EQ(tax->ListIndex(), 0);
  // Dirty means different from the loaded entry, not touched: index 0 against the loaded 1 is
  // dirty, and going back to 1 makes it clean again.
  EXPECT_TRUE(tax->Dirty());
  // What is saved is the key of the chosen row, 1, under the registration field, not the text on
  // display.
  EXPECT_EQ(tax->smartSQLDatabaseFieldValue(),
            smartSQLFieldValue(QStringLiteral("taxid"), QVariant(qint64(1))));
  QTest::keyClick(tax, Qt::Key_Down);  // back to the loaded entry
  EXPECT_EQ(reports, (std::vector<bool>{true, false}));
  EXPECT_EQ(changes, 2);
  window->list->setListIndex(-1);
  EXPECT_EQ(tax->ListIndex(), -1);
  // With no entry selected the value is invalid, which differs from a key of 0 or an empty text.
  EXPECT_FALSE(tax->smartSQLValue().isValid());
}

TEST_F(BoundControls, PopupEntryKeepsSingleAmpersand) {
  smartSQLPopupMenu popup;
  popup.TableName = QStringLiteral("tax");
  popup.FieldName = QStringLiteral("name");
  // This popup stands outside the window, so it gets its database by hand.
  popup.setDatabase(data.db);
  // The value is a key, not a position: key 3 is found at index 2.
  popup.ShowRowset(std::nullopt, qint64(3));
  ASSERT_EQ(popup.count(), 3);
  // Qt widgets can read an ampersand as a shortcut mark. The text must come back as stored,
  // neither doubled nor stripped.
  EXPECT_EQ(popup.itemText(2), QStringLiteral("Steuer & Zoll & mehr"));
  EXPECT_EQ(popup.currentText(), QStringLiteral("Steuer & Zoll & mehr"));
  EXPECT_EQ(popup.LoadedIndex(), 2);
}

TEST_F(BoundControls, PopupBuildHandlersAndOrder) {
  smartSQLPopupMenu popup;
  popup.TableName = QStringLiteral("tax");
  popup.FieldName = QStringLiteral("name");
  popup.OrderFieldName = QStringLiteral("name");
  popup.setDatabase(data.db);
  popup.OnCustomizeText = [](QString& t) { t += QStringLiteral(" %"); };
  popup.ShowRowset(std::nullopt, -1);
  // Ordered by name, this row comes first, although it is at index 2 without an order field. The
  // handler's " %" is added to the text after the query.
  EXPECT_EQ(popup.itemText(0), QStringLiteral("Steuer & Zoll & mehr %"));
  // True from this handler means that no query is run; the popup is emptied rather than left with
  // its old entries.
  popup.OnCustomizeSQL = [](cSmartSQL&) { return true; };
  popup.ShowRowset(std::nullopt, -1);
  EXPECT_EQ(popup.count(), 0);
  popup.OnCustomizeSQL = nullptr;
  // This handler fills the list itself, and true keeps the popup from adding its own rows.
  // Selecting an entry in here is part of the load, so the popup stays clean.
  popup.OnCustomizeListBuild = [&](const RowSet&, const QVariant&) {
    popup.AddRow(QStringLiteral("eigen"), 42);
    popup.setListIndex(0);
    return true;
  };
  popup.ShowRowset(std::nullopt, -1);
  EXPECT_EQ(popup.currentText(), QStringLiteral("eigen"));
  EXPECT_FALSE(popup.Dirty());
  // This control was never added as a receiver; the call is logged and does not throw.
  popup.removeDataNotificationReceiver(window->name);
  EXPECT_TRUE(rec.Logged(QStringLiteral("in smartSQLPopupMenu.removeDataNotificationReceiver")));
}

TEST_F(BoundControls, PopupChainFollowsSelection) {
  Chain chain(window.get());
  // One selection has to pass through all three popups: the division loads, the types are rebuilt
  // for it, then the kinds for the type.
  window->list->setListIndex(1);  // Fußball Profi: Sport / Bälle / Fußbälle
  EXPECT_EQ(chain.division->currentText(), QStringLiteral("Sport"));
  EXPECT_EQ(chain.type->count(), 2);
  EXPECT_EQ(chain.type->currentText(), QStringLiteral("Bälle"));
  EXPECT_EQ(chain.kind->count(), 1);
  EXPECT_EQ(chain.kind->currentText(), QStringLiteral("Fußbälle"));
  window->list->setListIndex(2);  // the tent: Freizeit / Zelte / Kuppelzelte
  EXPECT_EQ(chain.division->currentText(), QStringLiteral("Freizeit"));
  EXPECT_EQ(chain.type->currentText(), QStringLiteral("Zelte"));
  EXPECT_EQ(chain.kind->currentText(), QStringLiteral("Kuppelzelte"));
  // The popups changed their entries while loading, but nobody made a choice, so there is nothing
  // to save.
  EXPECT_FALSE(window->list->isDirty());
  // The user picks another kind deep in the chain: the list sees it.
  chain.kind->OnCustomizeSQL = nullptr;
  // With the filter removed, the popup lists the kinds of any type and loads key 300; choosing
  // index 0 then departs from the loaded entry.
  chain.kind->ShowRowset(std::nullopt, qint64(300));
  chain.kind->setListIndex(0);
  const QList<smartSQLControl*> dirty = window->list->DirtyControls();
  // The kind popup is linked to the type popup and not to the list itself, so the list has to
  // search down the chain to find it.
  EXPECT_TRUE(dirty.contains(static_cast<smartSQLControl*>(chain.kind)));
  EXPECT_FALSE(dirty.contains(static_cast<smartSQLControl*>(chain.division)));
  EXPECT_EQ(chain.kind->smartSQLDatabaseFieldValue().first, QStringLiteral("productkind"));
}

TEST_F(BoundControls, ComboboxSuggestsDistinctValuesAndSavesText) {
  smartSQLCombobox* terms = window->terms;
  QStringList items;
  for (int i = 0; i < terms->count(); ++i) items << terms->itemText(i);
  // Two suggestions, without repeats and in sorted order, although the products hold the values.
  EXPECT_EQ(items, (QStringList{"14 Tage netto", "30 Tage"}));
  EXPECT_TRUE(terms->Initialized());
  window->list->setListIndex(0);
  EXPECT_EQ(terms->currentText(), QStringLiteral("30 Tage"));
  EXPECT_FALSE(terms->isDirty());
  std::vector<bool> reports;
  window->list->OnControlDirtyChanged = [&](smartSQLControl*, bool d) { reports.push_back(d); };
  terms->setFocus();
  // The old text has to be selected, or the typed characters would be added to "30 Tage" instead
  // of replacing it.
  terms->lineEdit()->selectAll();
  QTest::keyClicks(terms->lineEdit(), QStringLiteral("60 Tage"));
  EXPECT_TRUE(terms->isDirty());
  EXPECT_EQ(terms->smartSQLDatabaseFieldValue(),
            smartSQLFieldValue(QStringLiteral("terms"), QStringLiteral("60 Tage")));
  EXPECT_TRUE(reports.back());
  terms->setEditText(QStringLiteral("30 TAGE"));
  // The comparison with the loaded text ignores case, so a change of case alone is not offered for
  // saving.
  EXPECT_FALSE(terms->isDirty());
  EXPECT_FALSE(reports.back());
}

// A load that finds no row empties the box; it is not a change of the
// user's, so nothing of it is offered for saving until the user types.
TEST_F(BoundControls, ComboboxLoadedWithoutRowIsUnchangedUntilTheUserTypes) {
  smartSQLCombobox* terms = window->terms;
  // A row is loaded first, so that the later load without a row has text to clear.
  window->list->setListIndex(0);
  ASSERT_EQ(terms->currentText(), QStringLiteral("30 Tage"));
  window->list->setListIndex(-1);
  EXPECT_EQ(terms->currentText(), QString());
  EXPECT_FALSE(terms->isDirty());
  EXPECT_FALSE(window->list->DirtyControls().contains(static_cast<smartSQLControl*>(terms)));
  terms->setFocus();
  QTest::keyClicks(terms->lineEdit(), QStringLiteral("7 Tage"));
  EXPECT_TRUE(terms->isDirty());
}

TEST_F(BoundControls, TextAreaPlainTextAndDirty) {
  smartSQLTextArea* details = window->details;
  QStringList newValues;
  details->OnNewValue = [&](const QString& t) { newValues << t; };
  window->list->setListIndex(2);
  EXPECT_EQ(details->toPlainText(), QStringLiteral("Zeile eins\nZeile zwei"));
  EXPECT_FALSE(details->isDirty());
  details->setFocus();
  QTest::keyClicks(details, QStringLiteral("!"));
  EXPECT_TRUE(details->isDirty());
  window->list->setListIndex(-1);
  EXPECT_TRUE(details->toPlainText().isEmpty());
  EXPECT_FALSE(details->isDirty());
  // Emptying the area by a load also calls OnNewValue, with an empty text.
  EXPECT_EQ(newValues.back(), QString());
  // True from this handler takes over the load: the area does not touch its text, and "bleibt"
  // survives the change of row.
  details->OnRowSetChanged = [](const smartSQLRowsetRef&) { return true; };
  details->setPlainText(QStringLiteral("bleibt"));
  window->list->setListIndex(0);
  EXPECT_EQ(details->toPlainText(), QStringLiteral("bleibt"));
}

TEST_F(BoundControls, CheckBoxStatesClicksAndBold) {
  smartSQLCheckBox* online = window->online;
  window->list->setListIndex(0);
  window->list->setListIndex(-1);
  // The third state tells "no row" from a stored false, but the value handed out is false in both
  // cases.
  EXPECT_EQ(online->checkState(), Qt::PartiallyChecked);  // no row
  EXPECT_EQ(online->smartSQLValue(), QVariant(false));
  window->list->setListIndex(1);  // "false"
  EXPECT_EQ(online->checkState(), Qt::Unchecked);
  std::vector<bool> reports;
  int actions = 0;
  window->list->OnControlDirtyChanged = [&](smartSQLControl*, bool d) { reports.push_back(d); };
  online->OnAction = [&] { ++actions; };
  // The click goes near the left edge, onto the box itself; a wide check box does not react in the
  // empty space right of its text.
  QTest::mouseClick(online, Qt::LeftButton, Qt::NoModifier, QPoint(5, online->height() / 2));
  EXPECT_EQ(online->checkState(), Qt::Checked);
  EXPECT_TRUE(online->isDirty());
  EXPECT_TRUE(online->font().bold());
  EXPECT_EQ(online->smartSQLDatabaseFieldValue(),
            smartSQLFieldValue(QStringLiteral("Online"), QVariant(true)));
  QTest::mouseClick(online, Qt::LeftButton, Qt::NoModifier, QPoint(5, online->height() / 2));
  EXPECT_FALSE(online->isDirty());
  EXPECT_FALSE(online->font().bold());
  EXPECT_EQ(reports, std::vector<bool>{true});  // the click back tells nothing
  // OnAction fires for both clicks, even though the second one only restores the loaded state.
  EXPECT_EQ(actions, 2);
  // Leaves the box dirty, so that the next selection shows a load replacing the change and
  // clearing the mark.
  online->click();
  window->list->setListIndex(0);  // a load makes it clean
  EXPECT_FALSE(online->isDirty());
  EXPECT_EQ(online->checkState(), Qt::Checked);
}

TEST_F(BoundControls, LabelShowsPlainTextAndIsNeverDirty) {
  smartSQLLabel* unit = window->unit;
  window->list->setListIndex(0);
  EXPECT_EQ(unit->text(), QStringLiteral("Paar"));
  // A label only displays, so text set from code is never a change to save.
  unit->setText(QStringLiteral("anders"));
  EXPECT_FALSE(unit->isDirty());
  smartSQLLabel number;
  number.FieldName = QStringLiteral("number");
  // Passing the row directly does what the list does for its receivers, so the label needs neither
  // window nor database.
  number.RowsetChanged(window->list->SelectionRowSet());
  EXPECT_EQ(number.text(), QStringLiteral("1001"));
  number.RowsetChanged(nullptr);
  EXPECT_TRUE(number.text().isEmpty());
}

TEST_F(BoundControls, PictureDropDeleteAndSave) {
  smartSQLImageCanvas* photo = window->photo;
  window->list->setListIndex(0);
  EXPECT_FALSE(photo->isDirty());
  QImage picture(40, 20, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QMimeData mime;
  mime.setImageData(picture);
  ASSERT_TRUE(photo->HandleDrop(&mime));
  const QString text = photo->Value().toString();
  EXPECT_TRUE(text.startsWith(QStringLiteral("iVBORw0KGgo")));
  // The picture is stored as text in one piece; line breaks would make the saved value differ from
  // the one compared below.
  EXPECT_FALSE(text.contains(QLatin1Char('\n')));
  EXPECT_TRUE(photo->isDirty());
  ASSERT_TRUE(window->SaveChanged());
  // Only the changed field is written; the other columns of the product stay out of the statement.
  EXPECT_EQ(window->lastFields, QStringList{QStringLiteral("ProductPhoto")});
  EXPECT_EQ(data.Value(QStringLiteral("SELECT ProductPhoto FROM products WHERE _rowid = 1")).toString(),
            text);
  // Loaded again, the picture shows; "Bild löschen" is a change that the save writes.
  window->list->setListIndex(1);
  // Going to another row and back forces a fresh load, so the picture checked next comes from the
  // database and not from the drop.
  window->list->setListIndex(0);
  EXPECT_FALSE(photo->isDirty());
  EXPECT_EQ(photo->Content().size(), QSize(40, 20));
  photo->ContextualMenuAction(QStringLiteral("Bild löschen"));
  EXPECT_TRUE(photo->Content().isNull());
  EXPECT_TRUE(photo->isDirty());
  ASSERT_TRUE(window->SaveChanged());
  // A deleted picture is stored as NULL, not as an empty text.
  EXPECT_TRUE(data.Value(QStringLiteral("SELECT ProductPhoto FROM products WHERE _rowid = 1")).isNull());
}

TEST_F(BoundControls, PictureThatIsNoPictureRaisesError) {
  smartSQLImageCanvas* photo = window->photo;
  QStringList errors;
  photo->OnError = [&](const QString& m, const QString&) { errors << m; };
  photo->setValue(QStringLiteral("kein Bild"));
  // The error goes to the handler and is not thrown. Its text has an error number in the middle,
  // so only the beginning and end are compared.
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Fehler ")));
  EXPECT_TRUE(errors[0].endsWith(QStringLiteral(" beim Decodieren der Bilddaten")));
  // The text that could not be decoded is kept, so merely showing such a row does not lose what is
  // stored.
  EXPECT_EQ(photo->Value(), QVariant(QStringLiteral("kein Bild")));
  photo->setValue(QVariant());
  // A null value means that there is no picture, which is no error: the count stays at 1.
  EXPECT_EQ(errors.size(), 1);
}

TEST_F(BoundControls, DateControlForms) {
  smartSQLDateControl* date = window->orderDate;
  EXPECT_TRUE(date->IsEmpty());
  EXPECT_FALSE(date->smartSQLValue().isValid());
  window->list->setListIndex(0);  // '2024-03-05 14:30:00'
  EXPECT_EQ(date->Value(), QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0)));
  EXPECT_FALSE(date->isDirty());
  QVariantList newValues;
  date->OnNewValue = [&](const QVariant& v) { newValues << v; };
  date->setFocus();
  QTest::keyClick(date, Qt::Key_Up);  // the user steps the day on
  // Stepping from the 5th to the 6th changes the day and leaves the time at 14:30.
  EXPECT_EQ(date->Value(), QDateTime(QDate(2024, 3, 6), QTime(14, 30, 0)));
  EXPECT_TRUE(date->isDirty());
  QTest::keyClick(date, Qt::Key_Down);
  EXPECT_FALSE(date->isDirty());
  EXPECT_EQ(newValues.size(), 2);
  date->OnNewValue = nullptr;
  window->list->setListIndex(1);  // '2024-03-06'
  // A stored date without a time is read as midnight.
  EXPECT_EQ(date->Value(), QDateTime(QDate(2024, 3, 6), QTime(0, 0, 0)));
  window->list->setListIndex(2);  // NULL: empty, and dirty once a date is set
  EXPECT_TRUE(date->IsEmpty());
  EXPECT_FALSE(date->isDirty());
  EXPECT_TRUE(date->text().trimmed().isEmpty());
  date->setValue(QDateTime(QDate(2024, 4, 1), QTime(0, 0)));
  EXPECT_TRUE(date->isDirty());
  // The loaded state was empty, so emptying the control again makes it clean, just as going back
  // to a loaded date does.
  date->setValue(std::nullopt);
  EXPECT_FALSE(date->isDirty());
  // A full time stamp, a plain date and NULL are all accepted without a message.
  EXPECT_TRUE(rec.alerts.empty());
}

TEST_F(BoundControls, DateControlGermanTextIsNoDate) {
  smartSQLDateControl* date = window->orderDate;
  window->list->setListIndex(0);
  // Changes the row behind the window's back. The alert below quotes the new text, so the row is
  // read when it is selected, not when the list is filled.
  data.db->ExecuteSQLOrThrow(QStringLiteral("UPDATE products SET orderdate = '05.03.2024' WHERE _rowid = 2"));
  window->list->setListIndex(1);
  // The unreadable text is reported once and quoted, and the picker keeps the date of the row
  // before.
  ASSERT_EQ(rec.alerts.size(), 1u);
  EXPECT_TRUE(rec.alerts[0].text.startsWith(QStringLiteral("Ungültiges Datum 05.03.2024\n\n")));
  EXPECT_EQ(rec.alerts[0].icon, 3);
  EXPECT_EQ(date->Value(), QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0)));  // kept
}

TEST_F(BoundControls, DateControlSavesSqlText) {
  smartSQLDateControl* date = window->orderDate;
  window->list->setListIndex(2);
  date->setFocus();
  date->setValue(QDateTime(QDate(2025, 1, 31), QTime(0, 0)));
  ASSERT_TRUE(window->SaveChanged());
  EXPECT_EQ(window->lastFields, QStringList{QStringLiteral("orderdate")});
  // The time part is written even at midnight, so saved values have one fixed form, which the load
  // below reads back.
  EXPECT_EQ(data.Value(QStringLiteral("SELECT orderdate FROM products WHERE _rowid = 3")).toString(),
            QStringLiteral("2025-01-31 00:00:00"));
  window->list->setListIndex(0);
  // Leaving the row and returning makes the control load the saved text instead of showing what
  // was set.
  window->list->setListIndex(2);
  EXPECT_EQ(date->Value(), QDateTime(QDate(2025, 1, 31), QTime(0, 0)));
  // A handler that takes the load over keeps the picker as it is.
  date->OnRowSetChanged = [](const smartSQLRowsetRef&) { return true; };
  window->list->setListIndex(1);
  EXPECT_EQ(date->Value(), QDateTime(QDate(2025, 1, 31), QTime(0, 0)));
}
