// smartSQLTextField: the single-line text field bound to one column of the
// selected row. It shows the value formatted by its type code, filters keys
// by its input mask (and holds pasted or dropped text to the same filter,
// ui/TypedInput), turns what the user typed into a typed value two
// seconds after the last key (or when focus leaves), tells its controller
// whether it now counts as changed, and hands its column and value over for
// saving. While the user is in the field the delayed handling only takes
// the value: the text, cursor and selection stay as typed, and the display
// form (number format, a window's unit) follows when focus leaves or the
// program sets a value. A number field holding text that is no number keeps the loaded
// value, is marked and answers InvalidInputText, so the save is refused;
// so does a date field ("DS", "DTS", "TS") holding text that is no date.
// Dates are handed over in their SQL form. A text the field shows for a
// loaded value is never read back: the stored value is handed over
// unchanged until the user types something else.
#pragma once

#include "DeferredCall.h"
#include "smartSQLBound.h"

#include "NSColorAddition.h"

#include <QLineEdit>
#include <QLocale>

#include <functional>
#include <optional>

class smartSQLTextField : public smartSQLBound<QLineEdit>, public NSColorAddition::SystemColorChangeReceiver {
  Q_OBJECT
 public:
  explicit smartSQLTextField(QWidget* parent = nullptr);
  ~smartSQLTextField() override;

  // Delay of the change handling after the last key, in milliseconds.
  static constexpr int kChangeDelay = 2000;

  // --- Design properties ------------------------------------------------------
  QString FieldName;                                // the bound column
  QString Type;                                     // type code: "C", "D", "I", "S", "DS", ...
  QString DoubleFormat = QStringLiteral("##0.00");  // number pattern of a load
  QString InputMask;                // key markers: "9" digits, "-" signs, "." or "," separators
  bool ShowChanges = false;         // changed text in the link colour
  bool WontChangeDatabase = false;  // never counts as changed

  // --- Computed ----------------------------------------------------------------
  // The shown text (in its display form) differs from the loaded one; a
  // change of letter case alone is a change too (the user typed it).
  bool Dirty() const;
  // The text the field shows for its value once the user leaves it: the
  // display form of a value taken while the user is still typing.
  QString DisplayText() const;
  // Locale while there is no controller (de-DE unless written).
  QLocale DisplayLocale();
  void setDisplayLocale(const QLocale& locale) { mDisplayLocale = locale; }
  // A change handling is waiting for its delay.
  bool ChangePending() const { return mDeferred.isPending(); }
  // True while the field shows an amount refused as too large (or by
  // OnCheckNumber): its value is
  // still the one it had, so the text counts as no change worth saving.
  bool HoldsRefusedAmount() const { return !mRefusedAmount.isEmpty() && text() == mRefusedAmount; }
  // The text the last load showed (the reference of Dirty).
  QString LoadedText() const { return RSSetText; }

  // --- Events to the window ------------------------------------------------------
  std::function<void()> OnClose;
  // A typed number of a "C" or "D" field (already read and inside the
  // amount limit): a non-empty answer is the German reason it is refused.
  // It is then handled as an amount that is too large: told once, marked,
  // and the field keeps the value it had.
  std::function<QString(double value)> OnCheckNumber;
  std::function<bool()> OnColorChange;
  std::function<void(QString& typeCode)> OnCustomizeType;
  std::function<void(QString& field, QVariant& value)> OnDatabaseSaveFieldValue;
  std::function<bool(const QString& key)> OnKeyDown;
  std::function<void()> OnLostFocus;
  std::function<void(const QVariant& value, QString& text)> OnNewValue;
  std::function<void()> OnOpen;
  std::function<bool(const smartSQLRowsetRef& rowset)> OnRowSetChanged;
  std::function<void()> OnRowsetChangeDone;
  std::function<void()> OnTextChange;

  // --- Operations ----------------------------------------------------------------
  // The open step: follows the system colours, sets the background, OnOpen.
  void Open();
  // The close step: cancels a pending change handling, leaves the
  // controller, OnClose.
  void Close();
  // Parses the shown text by Type, shows it formatted, tells the controller
  // and raises OnTextChange.
  void HandleChange();
  // The same without OnTextChange.
  void HandleChangeSilently();
  // Puts the text into the box unchanged, then HandleChangeSilently.
  void SetTextImmediately(const QString& text);
  // Shows a value given by the program: `silently` runs no change handling;
  // `asRowsetValue` makes it the loaded value instead of the user's.
  void setValue(const QVariant& value, bool silently, bool asRowsetValue);
  // The key filter: true when `key` (one character) passes InputMask.
  bool KeyPasses(const QString& key) const;
  void UpdateTextColor();
  void SystemColorsChanged() override;

  // --- smartSQLControl -----------------------------------------------------------
  void GetData() override;
  bool isDirty() override { return Dirty(); }
  void RowsetChanged(const smartSQLRowsetRef& rowset) override;
  void RowsetChangeDone() override;
  smartSQLFieldValue smartSQLDatabaseFieldValue() override;
  QString smartSQLField() const override { return FieldName; }
  QString smartSQLTable() const override { return QString(); }
  QVariant smartSQLValue() const override { return UserSet ? UserSetValue : RSSetValue; }
  QString InvalidInputText() const override { return mInvalidInput; }
  // Runs a change handling that waits for its delay now (as the delay
  // would: a field with the focus keeps its typed text).
  void ApplyPendingChange() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // `keepTyped`: the value is taken, the typed text left in the box.
  void ChangeHandling(bool raiseTextChange, bool keepTyped, const QString& method);
  // The handling after the delay: keeps the typed text while focused.
  void HandleDelayedChange();
  // Shows a loaded or program-set text.
  void showLoaded(const QString& shown);
  QLocale FieldLocale();
  void MarkInvalid(const QString& text, bool date);
  QString ShownUnit() const;

  bool DataBaseChange = false;
  std::optional<QLocale> mDisplayLocale;
  QString RSSetText;
  QVariant RSSetValue;
  bool UserSet = false;
  QVariant UserSetValue;
  QString mUserShownText;  // the display form of UserSetValue
  QString mUserShownType;  // the type code it was shown under
  bool mTypedKept = false;  // mKeptText is shown in place of mUserShownText
  QString mKeptText;        // the typed text left while the user is in the field
  DeferredCall mDeferred;
  QString mInvalidInput;    // German message while the text is no valid value
  QString mRefusedAmount;   // the typed amount last refused as too large
  bool mMarked = false;     // shown in red for an invalid text
  QColor mDesignTextColor;  // the text colour before the red marking
  bool mClosed = false;
};
