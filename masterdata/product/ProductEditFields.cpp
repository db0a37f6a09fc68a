// The product editor's record fields: registration with the product list,
// the assortment chain (division -> product type -> product kind) with its
// marks, the article-number proposal, the name check, the stock fields and
// their warning colours, the delivery time, the online check, the search
// keywords of the two texts and the photo.
#include "ProductEdit.h"

#include "EnhancedTabPanel.h"
#include "ErrorProvider.h"
#include "NSColorAddition.h"
#include "db/Datenbank.h"
#include "smartSQLCheckBox.h"
#include "smartSQLCombobox.h"
#include "smartSQLImageCanvas.h"
#include "smartSQLLabel.h"
#include "smartSQLListbox.h"
#include "smartSQLPopupMenu.h"
#include "smartSQLTextArea.h"
#include "smartSQLTextField.h"
#include "system/Platform.h"

#include <QContextMenuEvent>
#include <QGroupBox>
#include <QMenu>
#include <QTextCursor>
#include <QTextDocument>

namespace {

const QString kDivisionMessage = QStringLiteral("Bitte einen Warenbereich wählen.");
const QString kTypeMessage = QStringLiteral("Bitte eine Warengruppe wählen.");
const QString kKindMessage = QStringLiteral("Bitte eine Warenart wählen.");
const QString kUnitMessage = QStringLiteral("Bitte eine Artikeleinheit wählen.");
const QString kProposalMessage = QStringLiteral("Die Artikelnummer wurde automatisch ergänzt. Bitte prüfen!");
const QString kNameMessage = QStringLiteral("Produktname darf nicht leer sein");

// An empty string counts as no value, just like an invalid or NULL variant, because text fields
// and columns can hold either. Blanks or "0" are values.
bool isNil(const QVariant& v) {
  return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// An absent rowset and a column that cannot be read both give an invalid QVariant, so callers need
// a single isNil test instead of their own exception handling.
QVariant rowValue(const smartSQLRowsetRef& rowset, const QString& column) {
  if (!rowset) return QVariant();
  try {
    return smartSQLKit::FirstRowValue(rowset, column);
  } catch (...) {
    return QVariant();
  }
}

// Returns the first column of the first row. No database, a failed query and an empty result all
// give an invalid value, which the assortment chain reads as "not found".
QVariant firstValue(const QString& sql, const QVariantList& values) {
  const auto db = Datenbank::db();
  if (!db) return QVariant();
  const std::optional<RowSet> rows = db->SelectSQL(sql, values);
  if (!rows || rows->RowCount() == 0) return QVariant();
  return rows->Value(0, 0);
}

// The leading digits of a text as a number (0 without any).
qint64 leadingNumber(const QString& text) {
  // "07" gives 7 and "12a" gives 12; reading stops at the first character that is no digit.
  qint64 n = 0;
  for (const QChar c : text) {
    if (!c.isDigit()) break;
    // Stops before n * 10 + 9 could exceed the qint64 range, so an overlong run of digits yields
    // its leading part instead of overflowing.
    if (n > (std::numeric_limits<qint64>::max() - 9) / 10) break;
    n = n * 10 + c.digitValue();
  }
  return n;
}

}  // namespace

// True while the list has a row set for the selected product. The handlers below use it to tell a
// shown product from an empty form, in which missing choices are mostly not marked.
bool ProductEdit::hasSelectionRow() const { return static_cast<bool>(ListBoxAlleNew->SelectionRowSet()); }

// Reads from the list's row, not from the edit controls, so it gives the loaded value even after
// the user has changed a field. It is invalid when no product is selected.
QVariant ProductEdit::selectedRowValue(const QString& column) const {
  return rowValue(ListBoxAlleNew->SelectionRowSet(), column);
}

// ---- registration of the record controls -------------------------------------------

void ProductEdit::wireFields() {
  // These controls receive the product row when the list selection changes. PopupDivision is
  // deliberately absent here and registered at the end of this method.
  static const char* const kRegistered[] = {
      "EditNumberPart1",    "EditNumberPart2",     "EditEAN",
      "EditName1",          "EditName2",           "PopupUnitSel",
      "CheckOnline",        "ImageProductPhoto",   "EditName3",
      "EditDetails",        "EditComparisonPrice", "EditComparisonAmount",
      "PopupSupplierSel",   "EditPaymentPeriod",   "EditOrderNumber",
      "EditTerms",          "EditMinimumStock",    "EditUnitName",
      "EditActualStock",    "EditMaximumStock",    "EditAlertStock",
      "EditInventoryStock", "EditDeliveryTime",    "EditRackPosition",
      "CheckExternalStock"};
  for (const char* name : kRegistered) {
    // A name without a control, or with a widget that is no smartSQLControl, is skipped silently,
    // so a misspelt entry shows only as a field that is never filled.
    QWidget* w = control(QString::fromLatin1(name));
    if (auto* c = dynamic_cast<smartSQLControl*>(w)) ListBoxAlleNew->addDataNotificationReceiver(c);
  }
  for (smartSQLPopupMenu* p : {PopupUnitSel, PopupSupplierSel})
    p->ShowRowset(std::nullopt, QVariant(qint64{-1}));
  // The number halves are computed columns without a declared type: text.
  for (smartSQLTextField* f : {EditNumberPart1, EditNumberPart2})
    f->OnCustomizeType = [](QString& code) { code = QStringLiteral("S"); };

  // The product name must not be empty.
  EditName1->OnNewValue = [this](const QVariant&, QString& text) {
    // While the user is still typing in the name field an empty text is tolerated and clears the
    // mark; the focus handler below makes the check once the field is left.
    if (text.isEmpty() && focusWidget() != EditName1) {
      ErrorProvider1->ShowError(EditName1, kNameMessage, true);
    } else {
      ErrorProvider1->Clear(EditName1);
    }
  };
  EditName1->OnLostFocus = [this] {
    // Leaving the empty field is marked only when a product is shown, so an empty form stays free
    // of this error.
    if (EditName1->text().isEmpty() && hasSelectionRow()) {
      ErrorProvider1->ShowError(EditName1, kNameMessage, true);
    } else {
      ErrorProvider1->Clear(EditName1);
    }
  };

  // Stock figures are whole numbers; the actual stock is coloured against
  // its limits when a product is loaded.
  for (const char* name :
       {"EditMinimumStock", "EditActualStock", "EditMaximumStock", "EditAlertStock", "EditInventoryStock"}) {
    field(QString::fromLatin1(name))->OnCustomizeType = [](QString& code) { code = QStringLiteral("I"); };
  }
  // Works out colour and message from the loaded row, but only stores the colour; applyStockColour
  // paints it from OnRowsetChangeDone, once the row change is finished.
  EditActualStock->OnRowSetChanged = [this](const smartSQLRowsetRef& rowset) {
    // Reset first, so a product within its limits does not inherit the colour of the one shown
    // before.
    stockColour_ = QColor();
    if (!rowset) {
      ErrorProvider1->Clear(EditActualStock);
      return false;
    }
    const auto whole = [&rowset](const char* column) {
      const QVariant v = rowValue(rowset, QString::fromLatin1(column));
      // An empty column counts as 0 and a fraction is cut off, so 4.9 becomes 4. A product without
      // a minimum is therefore never below it while its stock is not negative.
      return isNil(v) ? qint64{0} : static_cast<qint64>(v.toDouble());
    };
    const qint64 actual = whole("actualstock");
    QString message;
    // The first match wins, so the minimum is tested before the alert level. With minimum 5, alert
    // 10 and maximum 50, a stock of 3 turns red, 7 orange and 60 purple, while 10 and 50 stay
    // unmarked because the comparisons are strict.
    if (actual < whole("minimumstock")) {
      stockColour_ = NSColorAddition::SystemRed_Color();
      message = QStringLiteral("Bestand unterschreitet Minimalbestand");
    } else if (actual < whole("alertstock")) {
      stockColour_ = NSColorAddition::SystemOrange_Color();
      message = QStringLiteral("Bestand unterschreitet Meldebestand");
    } else if (actual > whole("maximumstock")) {
      stockColour_ = NSColorAddition::SystemPurple_Color();
      message = QStringLiteral("Bestand überschreitet Maximalbestand");
    }
    if (message.isEmpty()) {
      ErrorProvider1->Clear(EditActualStock);
    } else {
      ErrorProvider1->ShowError(EditActualStock, message, true);
    }
    return false;
  };
  EditActualStock->OnRowsetChangeDone = [this] { applyStockColour(); };

  // The delivery time shows its unit word; it is never stored with it.
  // A stored text that is no whole number ("5 Werktage") shows as it is.
  EditDeliveryTime->OnNewValue = [](const QVariant& v, QString& text) {
    if (isNil(v)) return;
    bool whole = false;
    const qint64 days = v.toString().trimmed().toLongLong(&whole);
    if (!whole) return;
    text += days == 1 ? QStringLiteral(" Tag") : QStringLiteral(" Tage");
  };
  // Undoes the display form before saving: "5 Tage" is stored as "5". A plain "5" has no ending to
  // remove and passes unchanged.
  EditDeliveryTime->OnDatabaseSaveFieldValue = [](QString&, QVariant& value) {
    if (isNil(value)) return;
    const QString t = value.toString().trimmed();
    for (const QString& unit : {QStringLiteral(" Tage"), QStringLiteral(" Tag")}) {
      // The leading blank belongs to the ending, so "5 Werktage" does not match and is stored as
      // typed.
      if (!t.endsWith(unit)) continue;
      bool whole = false;
      const qint64 days = t.chopped(unit.size()).trimmed().toLongLong(&whole);
      // Only a whole number in front of the unit is reduced; "ca. 5 Tage" keeps its full text.
      if (whole) value = QString::number(days);
      return;
    }
  };

  // The base price is an amount.
  EditComparisonPrice->OnCustomizeType = [](QString& code) { code = QStringLiteral("C"); };

  // The online check.
  CheckOnline->OnAction = [this] { CheckOnline_Action(); };

  // A dropped or deleted photo is a change the save button follows.
  ImageProductPhoto->OnNewPicture = [this] {
    // Passes the photo's current dirty state instead of a fixed true, so the list hears of it
    // either way.
    ListBoxAlleNew->FieldDirtied(ImageProductPhoto, ImageProductPhoto->isDirty());
  };
  // Sends the photo's events through eventFilter, which supplies its context menu.
  ImageProductPhoto->installEventFilter(this);

  // Photo errors.
  ImageProductPhoto->OnError = [](const QString& title, const QString& message) {
    Platform::message(title + QStringLiteral("\n\n") + message);
  };

  // Keywords through the text areas' context menus; restyling on change.
  for (smartSQLTextArea* area : {EditName3, EditDetails}) {
    // With the custom policy Qt emits a signal instead of opening its own menu, which lets the
    // keyword entry be added to the standard one.
    area->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(area, &QWidget::customContextMenuRequested, this, [this, area](const QPoint& pos) {
      QMenu* menu = area->createStandardContextMenu(pos);
      // The selection is copied into the action's handler, so the entry's wording and the keyword
      // it toggles stay the same text.
      const QString selection = area->textCursor().selectedText();
      const QString item = keywordMenuText(selection);
      // Without a selection, or with blanks only, keywordMenuText returns nothing and the standard
      // menu appears unchanged.
      if (!item.isEmpty()) {
        menu->addSeparator();
        QAction* a = menu->addAction(item);
        connect(a, &QAction::triggered, this, [this, selection] { toggleKeyword(selection); });
      }
      menu->exec(area->mapToGlobal(pos));
      // createStandardContextMenu leaves ownership to the caller. exec returns only after the menu
      // has closed, so it can be deleted here together with its actions.
      delete menu;
    });
    area->OnTextChange = [this, area] { restyle(area); };
  }

  // The division popup comes last: when its chain completes the article
  // number, the end-number field and the unit popup hold the product.
  ListBoxAlleNew->addDataNotificationReceiver(PopupDivision);

  // The unit check.
  PopupUnitSel->OnCustomizeSQL = [this](cSmartSQL&) {
    // Without a product no unit may stay selected from the one shown before.
    if (!hasSelectionRow()) PopupUnitSel->setListIndex(-1);
    return false;
  };
  PopupUnitSel->OnChange = [this] {
    if (PopupUnitSel->ListIndex() >= 0) {
      // A missing unit is marked only once a product kind is chosen, since the unit is the step
      // after the kind; CompleteArticleNumber makes the same check when the kind is picked.
      ErrorProvider1->Clear(PopupUnitSel);
    } else if (PopupUnitSel->isEnabled() && PopupProductKind->ListIndex() >= 0) {
      ErrorProvider1->ShowError(PopupUnitSel, kUnitMessage, true);
    }
  };
}

// Deletes through the control's own menu action, named by its text, and then reports the dirty
// state to the list just as OnNewPicture does.
void ProductEdit::deletePhoto() {
  ImageProductPhoto->ContextualMenuAction(QStringLiteral("Bild löschen"));
  ListBoxAlleNew->FieldDirtied(ImageProductPhoto, ImageProductPhoto->isDirty());
}

bool ProductEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ImageProductPhoto && event->type() == QEvent::ContextMenu) {
    // The well's one item, "Bild löschen", as a change of the product.
    if (ImageProductPhoto->isEnabled() && !ImageProductPhoto->Content().isNull()) {
      QMenu menu(this);
      QAction* remove = menu.addAction(QStringLiteral("Bild löschen"));
      // exec returns null when the menu is dismissed, which differs from the action, so only an
      // actual click deletes the photo.
      if (menu.exec(static_cast<QContextMenuEvent*>(event)->globalPos()) == remove) deletePhoto();
    }
    // The event is consumed even when no menu was shown, so the photo control never handles the
    // request itself.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// An invalid stockColour_ means "no warning" and falls back to the normal text colour. Only the
// text role of the palette changes.
void ProductEdit::applyStockColour() {
  QPalette p = EditActualStock->palette();
  p.setColor(QPalette::Text, stockColour_.isValid() ? stockColour_ : NSColorAddition::Text_Color());
  EditActualStock->setPalette(p);
}

// ---- online check ------------------------------------------------------------------

void ProductEdit::CheckOnline_Action() {
  // Only switching the box on is checked. This also ends the handler at once if unchecking the box
  // in DisableOnline calls it again.
  if (CheckOnline->checkState() != Qt::Checked) return;
  const QVariant price = EditComparisonPrice->smartSQLValue();
  // An empty price, 0 and negative amounts all count as no price.
  const bool validPrice = !isNil(price) && price.toDouble() > 0.0;
  const bool amountGiven = !EditComparisonAmount->text().trimmed().isEmpty();
  QString title;
  QString text;
  QWidget* focus = nullptr;
  // Price and amount must be given together or not at all. A price of 2.50 without an amount leads
  // to EditComparisonAmount, an amount without a price to EditComparisonPrice; with neither, the
  // check moves on to the two texts. Only the first problem found is reported.
  if (amountGiven && !validPrice) {
    title = QStringLiteral("Grundmengenproblem");
    text = QStringLiteral(
        "Sie haben keinen gültigen Grundmengenpreis definiert, aber eine Grundmenge angegeben. "
        "Bitte korrigieren!");
    focus = EditComparisonPrice;
  } else if (validPrice && !amountGiven) {
    title = QStringLiteral("Grundmengenproblem");
    text = QStringLiteral(
        "Sie haben einen Grundmengenpreis definiert, aber keine Grundmenge angegeben. Bitte "
        "korrigieren!");
    focus = EditComparisonAmount;
  } else if (EditName3->toPlainText().trimmed().isEmpty()) {
    title = QStringLiteral("Produktinformationen fehlen");
    text = QStringLiteral("Sie haben keine Produktinformationen eingegeben. Bitte korrigieren!");
    focus = EditName3;
  } else if (EditDetails->toPlainText().trimmed().isEmpty()) {
    title = QStringLiteral("Produktdetails fehlen");
    text = QStringLiteral("Sie haben keine Produktdetails eingegeben. Bitte korrigieren!");
    focus = EditDetails;
  } else {
    return;
  }
  Platform::message(title + QStringLiteral("\n\n") + text);
  // The tab is switched before the focus is set, because a field on a hidden page cannot take the
  // visible focus.
  TabPanel1->setCurrentIndex(0);
  focus->setFocus();
  // The box is not reset within its own action; that is left to a delayed call.
  disableOnlineCall_.schedule(kDisableOnlineDelay);
}

void ProductEdit::DisableOnline() {
  // The exception is logged and held here, so it does not escape from a call that no user action
  // is waiting for.
  try {
    CheckOnline->setCheckState(Qt::Unchecked);
  } catch (...) {
    smartSQLKit::LogCurrentError(QStringLiteral("ProductEdit.DisableOnline"));
  }
}

// ---- keywords ---------------------------------------------------------------------

QString ProductEdit::keywordMenuText(const QString& selection) const {
  // Trimmed exactly as in toggleKeyword, so the wording matches what a click will do: "löschen"
  // for a known keyword, "aufnehmen" for a new one.
  const QString k = selection.trimmed();
  if (k.isEmpty()) return QString();
  const bool known = SEOTags.contains(k, Qt::CaseInsensitive);
  return QLatin1Char('"') + k + QLatin1Char('"') +
         (known ? QStringLiteral(" als Suchmaschinenstichwort löschen.")
                : QStringLiteral(" als Suchmaschinenstichwort aufnehmen."));
}

void ProductEdit::toggleKeyword(const QString& selection) {
  const QString k = selection.trimmed();
  if (k.isEmpty()) return;
  // Letter case is ignored, so toggling "tee" removes a stored "Tee" instead of adding a second
  // spelling. That keeps SEOTags free of such duplicates as far as this method fills it.
  for (int i = 0; i < SEOTags.size(); ++i) {
    if (SEOTags[i].compare(k, Qt::CaseInsensitive) == 0) {
      SEOTags.removeAt(i);
      return;
    }
  }
  SEOTags << k;
}

void ProductEdit::restyle(smartSQLTextArea* area) {
  // Changing formats counts as a change of the document. With the area's signals blocked, the
  // restyling does not announce itself as a new text change and start over.
  const QSignalBlocker block(area);
  QTextCursor all(area->document());
  all.select(QTextCursor::Document);
  // The whole text is reset first, so words that no longer match a keyword lose their bold type.
  // Merging overwrites only the properties set here.
  QTextCharFormat plain;
  plain.setFontWeight(QFont::Normal);
  plain.setFontItalic(false);
  plain.setFontUnderline(false);
  // Changed text takes the link colour, unchanged text the normal one.
  plain.setForeground(area->isDirty() ? NSColorAddition::Link_Color() : NSColorAddition::Text_Color());
  all.mergeCharFormat(plain);
  const QString text = area->toPlainText();
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  for (const QString& k : std::as_const(SEOTags)) {
    int from = 0;
    while (true) {
      // Hits are found anywhere, also inside longer words and in any letter case: the keyword
      // "tee" makes the first three letters of "Teekanne" bold.
      const int hit = text.indexOf(k, from, Qt::CaseInsensitive);
      if (hit < 0) break;
      QTextCursor c(area->document());
      c.setPosition(hit);
      c.setPosition(hit + static_cast<int>(k.size()), QTextCursor::KeepAnchor);
      c.mergeCharFormat(bold);
      // Moves on by one character, not by the keyword's length, so overlapping hits are found too:
      // "anan" in "ananan" matches at 0 and at 2.
      from = hit + 1;
    }
  }
}

// ---- assortment chain ---------------------------------------------------------------

void ProductEdit::wireClassification() {
  // Links the chain: a division row is passed to the product types and a type row to the product
  // kinds. The handlers below rely on this order from top to bottom.
  PopupDivision->addDataNotificationReceiver(PopupProductType);
  PopupProductType->addDataNotificationReceiver(PopupProductKind);

  // Makes a list builder for one popup. Each entry reads "name (code)", for example "Getränke
  // (12)", and its tag comes from the popup's own idName column, so one builder serves all three
  // levels.
  const auto entries = [](smartSQLPopupMenu* p) {
    return [p](const RowSet& rows, const QVariant&) {
      const int name = rows.ColumnIndex(QStringLiteral("name"));
      const int code = rows.ColumnIndex(QStringLiteral("code"));
      const int tag = rows.ColumnIndex(p->idName);
      for (const QVariantList& r : rows.Rows()) {
        p->AddRow(
            r.value(name).toString() + QStringLiteral(" (") + r.value(code).toString() + QLatin1Char(')'),
            r.value(tag));
      }
      return true;
    };
  };
  for (smartSQLPopupMenu* p : {PopupDivision, PopupProductType, PopupProductKind})
    p->OnCustomizeListBuild = entries(p);

  // Division list: every division, once a product is shown.
  PopupDivision->OnCustomizeSQL = [this](cSmartSQL& s) {
    // Without a product the popup is disabled and the handler returns true; with one it returns
    // false after completing the statement. The two popups below follow the same pattern with the
    // level above them.
    if (!hasSelectionRow()) {
      PopupDivision->setEnabled(false);
      return true;
    }
    PopupDivision->setEnabled(true);
    // The row id is needed later: once the division has been changed, the product type statement
    // finds its parent through this column.
    s.AddField(QStringLiteral("_rowid"));
    return false;
  };
  // Product types of the chosen division (the stored one while unchanged).
  PopupProductType->OnCustomizeSQL = [this](cSmartSQL& s) {
    s.AddField(QStringLiteral("code"));
    if (!PopupDivision->SelectionRowSet()) {
      PopupProductType->setEnabled(false);
      return true;
    }
    PopupProductType->setEnabled(true);
    // While the division is untouched, the parent is found through the code stored in the product.
    // After a change that code is out of date, so the row id of the newly chosen division is used.
    if (!PopupDivision->Dirty() && hasSelectionRow()) {
      s.AddComplexWhereClause(
          QStringLiteral("producttypes.parentid = (select _rowid from divisions where code = ?)"),
          QVariantList{selectedRowValue(QStringLiteral("division"))});
    } else {
      s.AddComplexWhereClause(
          QStringLiteral("producttypes.parentid = ?"),
          QVariantList{rowValue(PopupDivision->SelectionRowSet(), QStringLiteral("_rowid"))});
    }
    return false;
  };
  // Product kinds of the chosen type.
  PopupProductKind->OnCustomizeSQL = [this](cSmartSQL& s) {
    s.AddField(QStringLiteral("code"));
    if (!PopupProductType->SelectionRowSet()) {
      PopupProductKind->setEnabled(false);
      return true;
    }
    PopupProductKind->setEnabled(true);
    // Both levels above must be unchanged, since a type code is looked up beneath its division. If
    // either was changed, the stored pair no longer describes the choice and the selected type's
    // row id decides.
    const bool clean = !PopupProductType->Dirty() && !PopupDivision->Dirty() && hasSelectionRow();
    if (clean) {
      smartSQLKit::Log(QStringLiteral("Running clean SQL"));
      s.AddComplexWhereClause(
          QStringLiteral("productkinds.parentid = (select t._rowid from producttypes t where t.code = ? and "
                         "t.parentid = (select d._rowid from divisions d where d.code = ?))"),
          QVariantList{selectedRowValue(QStringLiteral("productclass")),
                       selectedRowValue(QStringLiteral("division"))});
    } else {
      smartSQLKit::Log(QStringLiteral("Running dirty SQL"));
      s.AddComplexWhereClause(
          QStringLiteral("productkinds.parentid = ?"),
          QVariantList{rowValue(PopupProductType->SelectionRowSet(), QStringLiteral("_rowid"))});
    }
    return false;
  };

  // A product row reaches the division popup.
  PopupDivision->OnRowSetChanged = [this](const smartSQLRowsetRef& rowset) {
    if (!rowset) {
      PopupDivision->setListIndex(-1);
    } else {
      // The entries are built before the selection, because a row can be selected by its tag only
      // once it is in the list. The tag is the division's code here.
      PopupDivision->ShowRowset(std::nullopt, QVariant(qint64{-1}));
      const QVariant code = rowValue(rowset, QStringLiteral("division"));
      if (!isNil(code)) PopupDivision->SelectRowWithTag(code);
    }
    // The mark depends on the outcome, so it covers both a product without a division and one
    // whose code is not among the entries.
    if (PopupDivision->ListIndex() < 0 && hasSelectionRow()) {
      ErrorProvider1->ShowError(PopupDivision, kDivisionMessage, true);
    } else if (PopupDivision->ListIndex() >= 0) {
      ErrorProvider1->Clear(PopupDivision);
    }
    return true;
  };
  // The division row reaches the product type popup.
  PopupProductType->OnRowSetChanged = [this](const smartSQLRowsetRef& rowset) {
    // Without a division there is nothing to choose from, so old entries are removed and the popup
    // is disabled.
    if (!rowset) {
      PopupProductType->DeleteAllRows();
      PopupProductType->setEnabled(false);
      return true;
    }
    PopupProductType->ShowRowset(std::nullopt, QVariant(qint64{-1}));
    const QVariant code = selectedRowValue(QStringLiteral("productclass"));
    // RowTag needs a valid index, hence the check that a division is selected before its tag
    // enters the query.
    if (hasSelectionRow() && !isNil(code) && PopupDivision->ListIndex() >= 0) {
      // The product stores the type's code while this popup's tags are row ids, so the code is
      // translated first. The search stays beneath the selected division, so the same code under
      // another division is not picked.
      const QVariant id = firstValue(
          QStringLiteral("select _rowid from producttypes where code = ? and parentID = (select _rowid from "
                         "divisions where code = ?)"),
          {code, PopupDivision->RowTag(PopupDivision->ListIndex())});
      if (!isNil(id)) PopupProductType->SelectRowWithTag(id);
    }
    // When no type could be selected, the kinds are rebuilt at once, and their statement handler
    // disables the popup if there is no type row.
    if (PopupProductType->ListIndex() < 0) PopupProductKind->ShowRowset(std::nullopt, QVariant(qint64{-1}));
    return true;
  };
  // The product type row reaches the product kind popup.
  PopupProductKind->OnRowSetChanged = [this](const smartSQLRowsetRef& rowset) {
    PopupProductKind->DeleteAllRows();
    if (!rowset) {
      PopupProductKind->setEnabled(false);
      return true;
    }
    PopupProductKind->ShowRowset(std::nullopt, QVariant(qint64{-1}));
    // The stored kind is restored only while the levels above are as loaded. After a change the
    // user has to choose again, because the old kind belonged to the old type.
    if (PopupProductType->Dirty() || PopupProductType->ListIndex() < 0 || PopupDivision->Dirty()) return true;
    const QVariant code = selectedRowValue(QStringLiteral("productkind"));
    if (!hasSelectionRow() || isNil(code)) return true;
    // Confirms that the stored kind exists beneath the selected type before selecting it;
    // otherwise the popup is left as it was built.
    const QVariant found =
        firstValue(QStringLiteral("select code from productkinds where code = ? and parentID = ?"),
                   {code, PopupProductType->RowTag(PopupProductType->ListIndex())});
    if (isNil(found)) return true;
    PopupProductKind->SelectRowWithTag(found);
    // A kind that is not among the entries: the unit popup is built anew.
    if (PopupProductKind->ListIndex() < 0) PopupUnitSel->ShowRowset(std::nullopt, QVariant(qint64{-1}));
    return true;
  };

  PopupDivision->OnChange = [this] {
    if (PopupDivision->ListIndex() >= 0) {
      PopupProductType->ShowRowset(std::nullopt, QVariant(qint64{-1}));
      // The kinds are emptied after the types have been rebuilt, so none from the former division
      // remains selectable.
      PopupProductKind->DeleteAllRows();
      ErrorProvider1->Clear(PopupDivision);
    } else if (PopupDivision->isEnabled() && TabPanel1->isEnabled() && hasSelectionRow()) {
      ErrorProvider1->ShowError(PopupDivision, kDivisionMessage, true);
    }
  };
  PopupProductType->OnChange = [this] {
    if (PopupProductType->ListIndex() >= 0) {
      ErrorProvider1->Clear(PopupProductType);
    } else if (PopupProductType->isEnabled() && PopupDivision->ListIndex() >= 0) {
      ErrorProvider1->ShowError(PopupProductType, kTypeMessage, true);
    }
    // Runs for a cleared type as well, so the kinds always follow the current state of this popup.
    PopupProductKind->ShowRowset(std::nullopt, QVariant(qint64{-1}));
  };
  PopupProductType->OnNewValue = [this](const QVariant&) {
    // Rebuilds the kinds only for a changed type; a type set while loading is served through the
    // receiver chain.
    if (PopupProductType->isDirty()) PopupProductKind->ShowRowset(std::nullopt, QVariant(qint64{-1}));
  };
  PopupProductKind->OnChange = [this] {
    if (PopupProductKind->ListIndex() < 0) {
      // A missing kind is an error only when a type is chosen and the popup can be used; otherwise
      // the level above carries the mark.
      if (PopupProductKind->isEnabled() && PopupProductType->ListIndex() >= 0)
        ErrorProvider1->ShowError(PopupProductKind, kKindMessage, true);
      return;
    }
    ErrorProvider1->Clear(PopupProductKind);
    // A kind without both levels above it cannot form a prefix, so the list is emptied and the
    // article number left alone.
    if (PopupDivision->ListIndex() < 0 || PopupProductType->ListIndex() < 0) {
      PopupProductKind->DeleteAllRows();
      return;
    }
    CompleteArticleNumber();
  };
  // The product type is stored by its code, not by its row id.
  PopupProductType->OnDatabaseSaveFieldValue = [](QString& column, QVariant& value) {
    // The column is renamed even for an empty value. PushSave_Action looks for the pair under
    // "productclass", both for the number and for the required fields.
    column = QStringLiteral("productclass");
    if (isNil(value)) return;
    // Translates back from the popup's row id to the code, the opposite of the lookup made when a
    // product is loaded.
    value = firstValue(QStringLiteral("select code from producttypes where _rowid = ?"), {value});
  };
}

void ProductEdit::CompleteArticleNumber() {
  // The prefix: the three codes run together, shown as loaded.
  const QString division = PopupDivision->smartSQLDatabaseFieldValue().second.toString();
  const QString type = PopupProductType->smartSQLDatabaseFieldValue().second.toString();
  const QString kind = PopupProductKind->smartSQLDatabaseFieldValue().second.toString();
  // Division "1", type "2" and kind "3" give the prefix "123". detailStatement builds shortID in
  // the same order, so both must stay alike.
  const QString prefix = division + type + kind;
  EditNumberPart1->setValue(prefix, false, true);

  // A product without an end number gets the one after the greatest number
  // that begins with the prefix, in text order (so 12399 before 123100).
  const bool noEnd = isNil(EditNumberPart2->smartSQLValue());
  const bool rowWithoutEnd =
      !hasSelectionRow() || selectedRowValue(QStringLiteral("IDRest")).toString().isEmpty();
  if (noEnd && rowWithoutEnd) {
    qint64 highest = 0;
    const auto db = Datenbank::db();
    if (db) {
      const std::optional<RowSet> rows = db->SelectSQL(
          QStringLiteral("select number from products where number like ? order by cast(number as text) desc "
                         "limit 1"),
          {prefix + QLatin1Char('%')});
      if (rows && rows->RowCount() > 0) {
        QString number = rows->Rows().front().value(0).toString();
        // The prefix is cut off before the digits are read, because they would otherwise count as
        // part of the number: "12307" with prefix "123" leaves "07", which gives 7.
        const qsizetype at = number.indexOf(prefix);
        if (at >= 0) number.remove(at, prefix.size());
        highest = leadingNumber(number);
      }
    }
    // Padded to at least two digits: 7 leads to "08", 99 to "100". Without a database or a
    // matching product, highest stays 0 and the proposal is "01".
    const QString proposal = QStringLiteral("%1").arg(highest + 1, 2, 10, QLatin1Char('0'));
    EditNumberPart2->setValue(proposal, false, false);
    // The error mark serves as a notice here: the field does hold a value, but the user is asked
    // to check it.
    ErrorProvider1->ShowError(EditNumberPart2, kProposalMessage, true);
  }
  // The unit is checked last, since a completed kind is what makes it required.
  if (PopupUnitSel->ListIndex() < 0) {
    ErrorProvider1->ShowError(PopupUnitSel, kUnitMessage, true);
  } else {
    ErrorProvider1->Clear(PopupUnitSel);
  }
}
