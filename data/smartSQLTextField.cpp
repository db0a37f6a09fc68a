// smartSQLTextField: key filter, deferred change handling, loads from the
// controller, program-set values, colours and the hand-over for saving.
#include "smartSQLTextField.h"

#include "db/mSmartSQL.h"
#include "global/Currency.h"
#include "global/VazizoduFormat.h"
#include "system/Platform.h"

#include "TypedInput.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include <limits>

using smartSQLKit::KitError;

namespace {
QString format(const QVariant& value, const QString& code, const QString& pattern = QString()) {
  return Vazizodu::FormattedString(value, code, pattern, Vazizodu::DateStyle::Medium,
                                   Vazizodu::DateStyle::Medium);
}
bool isCode(const QString& type, const char* code) {
  return type.compare(QLatin1String(code), Qt::CaseInsensitive) == 0;
}
}  // namespace

smartSQLTextField::smartSQLTextField(QWidget* parent)
    : smartSQLBound<QLineEdit>(parent), mDeferred([this] { HandleDelayedChange(); }) {
  // A paste, a drop or the middle button's text passes the key filter as
  // typed keys do: each character no key could type here is left out, with
  // the beep of a refused key.
  setValidator(new ui::TypedInput(
      this, [this](QChar c) { return KeyPasses(QString(c)); }, [] { Platform::beep(); }));
  // Every text change, typed or set, restarts the wait; a change made by the
  // field itself only cancels it.
  connect(this, &QLineEdit::textChanged, this, [this] {
    mDeferred.cancel();
    if (!DataBaseChange) mDeferred.schedule(kChangeDelay);
  });
}

smartSQLTextField::~smartSQLTextField() {
  mDeferred.cancel();
  if (!mClosed) {
    if (smartSQLController* c = Controller()) c->removeDataNotificationReceiver(this);
  }
}

bool smartSQLTextField::Dirty() const {
  if (WontChangeDatabase) return false;
  return DisplayText() != RSSetText;
}

QLocale smartSQLTextField::DisplayLocale() {
  if (!mDisplayLocale) mDisplayLocale = smartSQLKit::GermanLocale();
  return *mDisplayLocale;
}

QLocale smartSQLTextField::FieldLocale() {
  if (smartSQLController* c = Controller()) return c->ParentLocale();
  return DisplayLocale();
}

// ---- key filter -----------------------------------------------------------------

bool smartSQLTextField::KeyPasses(const QString& key) const {
  if (InputMask.isEmpty() || key.isEmpty()) return true;
  if (key == QLatin1String("+") || key == QLatin1String("-")) {
    if (InputMask.contains(QLatin1Char('-'))) return true;
  } else if (key.size() == 1 && key.at(0).isDigit() && key.at(0).unicode() < 128) {
    if (InputMask.contains(QLatin1Char('9'))) return true;
  } else if (key == QLatin1String(".") || key == QLatin1String(",")) {
    if (InputMask.contains(QLatin1Char('.')) || InputMask.contains(QLatin1Char(','))) return true;
  }
  // Control keys pass: enter, tab, line feed, return, escape, the arrows,
  // backspace and delete, and the characters { | } ~.
  const int code = key.at(0).unicode();
  return code == 3 || code == 9 || code == 10 || code == 13 || code == 27 || (code >= 28 && code <= 31) ||
         (code >= 123 && code <= 126) || code == 8 || code == 127;
}

void smartSQLTextField::keyPressEvent(QKeyEvent* event) {
  const QString key = event->text();
  if (OnKeyDown) OnKeyDown(key);
  // Keys without a character (arrows, Home, End) and shortcuts go through.
  const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
  if (shortcut || key.isEmpty() || KeyPasses(key)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  Platform::beep();
  event->accept();
}

void smartSQLTextField::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  HandleChange();
  UpdateTextColor();
  if (OnLostFocus) OnLostFocus();
}

// ---- change handling ----------------------------------------------------------------

void smartSQLTextField::HandleChange() {
  ChangeHandling(true, false, QStringLiteral("smartSQLTextField.HandleChange"));
}

void smartSQLTextField::HandleChangeSilently() {
  ChangeHandling(false, false, QStringLiteral("smartSQLTextField.HandleChangeSilently"));
}

void smartSQLTextField::HandleDelayedChange() {
  // The user may still be typing: the value is taken, the text stays.
  ChangeHandling(true, hasFocus(), QStringLiteral("smartSQLTextField.HandleChange"));
}

QString smartSQLTextField::DisplayText() const {
  return mTypedKept && text() == mKeptText ? mUserShownText : text();
}

void smartSQLTextField::MarkInvalid(const QString& typed, bool date) {
  // The loaded value stays the one to hand over; the save is refused while
  // the text is no valid value.
  UserSet = false;
  mInvalidInput = QStringLiteral("Die Eingabe „") + typed +
                  (date ? QStringLiteral("“ ist kein gültiges Datum.\n\n")
                        : QStringLiteral("“ ist keine gültige Zahl.\n\n")) +
                  QStringLiteral("Bitte korrigieren Sie die Eingabe. Es wurde nichts gespeichert.");
  setToolTip(date ? QStringLiteral("Kein gültiges Datum") : QStringLiteral("Keine gültige Zahl"));
  UpdateTextColor();
}

QString smartSQLTextField::ShownUnit() const {
  // The unit that the field's own texts (a window's OnNewValue) put after
  // the number: a "%" or a word such as "Tage". Typed text that still ends
  // with it reads as the number before it.
  for (const QString& own : {RSSetText, mUserShownText}) {
    const QString t = own.trimmed();
    qsizetype start = t.size();
    while (start > 0 && (t.at(start - 1).isLetter() || t.at(start - 1) == QLatin1Char('%'))) --start;
    if (start < t.size()) return t.mid(start);
  }
  return QString();
}

void smartSQLTextField::ApplyPendingChange() {
  if (mDeferred.isPending()) HandleDelayedChange();
}

void smartSQLTextField::ChangeHandling(bool raiseTextChange, bool keepTyped, const QString& method) {
  DataBaseChange = true;
  mDeferred.cancel();
  const QString typed = text();
  mTypedKept = false;
  const bool dateCode = isCode(Type, "DS") || isCode(Type, "DTS") || isCode(Type, "TS");
  QString tooLarge;  // the refusal of an amount the calculations cannot carry
  try {
    FieldLocale();
    if (UserSet && typed == mUserShownText && Type == mUserShownType) {
      // The text this field showed for the user's value: nothing new typed.
    } else if (typed == RSSetText) {
      // The text the load showed: the stored value stays exactly as it was
      // (a display format such as "###.00" never feeds back into storage).
      UserSet = false;
    } else {
      UserSet = true;
      QString shown = typed;  // the display form of the new value
      if (typed.isEmpty()) {
        UserSetValue = QVariant();
      } else if (isCode(Type, "C")) {
        double value = 0;
        if (!smartSQLKit::ParseNumberText(typed, &value, ShownUnit()))
          throw KitError(smartSQLKit::kInvalidValue, QStringLiteral("Keine Zahl: ") + typed);
        tooLarge = Currency::inputRefusal(value);
        if (tooLarge.isEmpty() && OnCheckNumber) tooLarge = OnCheckNumber(value);
        if (!tooLarge.isEmpty())
          throw KitError(smartSQLKit::kInvalidValue, QStringLiteral("Zu groß: ") + typed);
        UserSetValue = value;
        shown = format(value, QStringLiteral("C"));
        setToolTip(format(value, QStringLiteral("FC")));
      } else if (isCode(Type, "I")) {
        qint64 value = 0;
        if (!smartSQLKit::ParseIntegerText(typed, &value, ShownUnit()))
          throw KitError(smartSQLKit::kInvalidValue, QStringLiteral("Keine ganze Zahl: ") + typed);
        UserSetValue = value;
        shown = format(value, QStringLiteral("I"));
        if (OnNewValue) OnNewValue(UserSetValue, shown);
      } else if (isCode(Type, "D")) {
        double value = 0;
        if (!smartSQLKit::ParseNumberText(typed, &value, ShownUnit()))
          throw KitError(smartSQLKit::kInvalidValue, QStringLiteral("Keine Zahl: ") + typed);
        if (OnCheckNumber) {
          tooLarge = OnCheckNumber(value);
          if (!tooLarge.isEmpty())
            throw KitError(smartSQLKit::kInvalidValue, QStringLiteral("Nicht zulässig: ") + typed);
        }
        UserSetValue = value;
        shown = format(value, QStringLiteral("D"));
        if (OnNewValue) OnNewValue(UserSetValue, shown);
      } else if (dateCode) {
        // Dates are stored in their SQL form; the German text stays shown.
        bool ok = false;
        const QVariant sql = mSmartSQL::StoreValue(typed, Type.toUpper(), &ok);
        if (!ok || sql.isNull())
          throw KitError(smartSQLKit::kInvalidValue, QStringLiteral("Kein Datum: ") + typed);
        UserSetValue = sql;
      } else {
        UserSetValue = typed;
      }
      // A field the user is typing in is never rewritten under the hands:
      // its text, cursor and selection stay until focus leaves it.
      if (shown != typed) {
        if (keepTyped) {
          mTypedKept = true;
          mKeptText = typed;
        } else {
          setText(shown);
        }
      }
      mUserShownText = shown;
      mUserShownType = Type;
    }
    mInvalidInput.clear();
    mRefusedAmount.clear();
    if (toolTip() == QLatin1String("Keine gültige Zahl") ||
        toolTip() == QLatin1String("Kein gültiges Datum") || toolTip() == QLatin1String("Betrag zu groß") ||
        toolTip() == QLatin1String("Wert nicht zulässig"))
      setToolTip(QString());
  } catch (...) {
    smartSQLKit::LogCurrentError(method);
    DataBaseChange = false;
    MarkInvalid(typed, dateCode);
    if (!tooLarge.isEmpty()) {
      // Refused at input: the user hears why once per typed text, and the
      // calculations keep the value the field had.
      mInvalidInput = tooLarge;
      setToolTip(tooLarge == Currency::inputRefusal(std::numeric_limits<double>::infinity())
                     ? QStringLiteral("Betrag zu groß")
                     : QStringLiteral("Wert nicht zulässig"));
      if (mRefusedAmount != typed) {
        mRefusedAmount = typed;
        Platform::message(tooLarge);
      }
      // The field is back at its old value: the window weighs its changes
      // again (a refused amount is no change to save), and what is
      // calculated from the field follows that value.
      if (smartSQLController* c = Controller()) c->FieldDirtied(this, Dirty());
      if (raiseTextChange && OnTextChange) OnTextChange();
    }
    return;
  }
  DataBaseChange = false;
  if (smartSQLController* c = Controller()) c->FieldDirtied(this, Dirty());
  if (raiseTextChange && OnTextChange) OnTextChange();
  UpdateTextColor();
}

void smartSQLTextField::SetTextImmediately(const QString& newText) {
  setText(newText);
  HandleChangeSilently();
}

// ---- loads and program values -----------------------------------------------------------

void smartSQLTextField::GetData() {
  if (smartSQLController* c = Controller()) RowsetChanged(c->smartSQLSelectionRowset());
}

void smartSQLTextField::RowsetChanged(const smartSQLRowsetRef& rowset) {
  DataBaseChange = true;
  UserSet = false;
  mUserShownText.clear();
  mTypedKept = false;
  mDeferred.cancel();
  try {
    const bool handled = OnRowSetChanged && OnRowSetChanged(rowset);
    if (!handled) {
      if (!rowset) {
        setText(QString());
        RSSetValue = QVariant();
        RSSetText.clear();
      } else {
        const QVariant value = smartSQLKit::FirstRowValue(rowset, FieldName);
        QString code = smartSQLKit::TypeCodeOf(rowset, FieldName);
        RSSetValue = value;
        if (OnCustomizeType) OnCustomizeType(code);
        Type = code;
        QString shown = format(value, Type, DoubleFormat);
        if (OnNewValue) OnNewValue(value, shown);
        showLoaded(shown);
        RSSetText = shown;
        if (isCode(Type, "C")) setToolTip(format(value, QStringLiteral("FC")));
      }
      mInvalidInput.clear();
    }
  } catch (...) {
    // The guard is cleared on every exit; the caller hears of the error.
    DataBaseChange = false;
    UpdateTextColor();
    throw;
  }
  DataBaseChange = false;
  UpdateTextColor();
}

void smartSQLTextField::showLoaded(const QString& shown) {
  setText(shown);
  // A value the field is given shows from its start (a long name with its
  // first letters, not its end), unless the user is at work in the field.
  if (!hasFocus()) setCursorPosition(0);
}

void smartSQLTextField::RowsetChangeDone() {
  if (OnRowsetChangeDone) OnRowsetChangeDone();
}

void smartSQLTextField::setValue(const QVariant& value, bool silently, bool asRowsetValue) {
  FieldLocale();
  if (silently) DataBaseChange = true;
  QString shown = format(value, Type);
  if (OnNewValue) OnNewValue(value, shown);
  showLoaded(shown);
  mTypedKept = false;
  if (asRowsetValue) {
    RSSetValue = value;
    RSSetText = shown;
    UserSet = false;
  } else {
    UserSetValue = value;
    UserSet = true;
    mUserShownText = shown;
    mUserShownType = Type;
  }
  mInvalidInput.clear();
  if (isCode(Type, "C")) setToolTip(format(value, QStringLiteral("FC")));
  if (silently) {
    DataBaseChange = false;
    mDeferred.cancel();
  } else {
    HandleChange();
  }
}

smartSQLFieldValue smartSQLTextField::smartSQLDatabaseFieldValue() {
  ApplyPendingChange();  // a value typed within the change delay counts
  QString name = FieldName;
  QVariant value = smartSQLValue();
  if (OnDatabaseSaveFieldValue) OnDatabaseSaveFieldValue(name, value);
  return {name, value};
}

// ---- colours and window steps ----------------------------------------------------------------

void smartSQLTextField::UpdateTextColor() {
  try {
    QPalette p = palette();
    if (!mInvalidInput.isEmpty()) {
      // A text that is no number shows in red until it is corrected.
      if (!mMarked) mDesignTextColor = p.color(QPalette::Text);
      mMarked = true;
      p.setColor(QPalette::Text, NSColorAddition::SystemRed_Color());
    } else {
      if (mMarked) p.setColor(QPalette::Text, mDesignTextColor);
      mMarked = false;
      if (ShowChanges)
        p.setColor(QPalette::Text, isDirty() ? NSColorAddition::Link_Color() : NSColorAddition::Text_Color());
    }
    setPalette(p);
  } catch (...) {
    smartSQLKit::LogCurrentError(QStringLiteral("smartSQLTextField.UpdateTextColor"));
  }
}

void smartSQLTextField::SystemColorsChanged() {
  if (OnColorChange && OnColorChange()) return;
  if (hasFrame()) return;
  QPalette p = palette();
  p.setColor(QPalette::Base,
             NSColorAddition::IsDarkMode() ? NSColorAddition::TextBackground_Color() : QColor(Qt::white));
  setPalette(p);
}

void smartSQLTextField::Open() {
  NSColorAddition::RegisterForSystemColorChangeNotification(this);
  SystemColorsChanged();
  if (OnOpen) OnOpen();
}

void smartSQLTextField::Close() {
  if (mClosed) return;
  mClosed = true;
  mDeferred.cancel();
  if (smartSQLController* c = Controller()) c->removeDataNotificationReceiver(this);
  if (OnClose) OnClose();
}
