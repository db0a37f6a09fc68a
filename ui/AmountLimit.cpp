// Refusing amounts beyond the calculations' range at input.
#include "AmountLimit.h"

#include "global/Currency.h"
#include "system/Platform.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QVariant>

#include <limits>

namespace ui {

namespace {
// The property holding a field's last accepted text.
constexpr const char* kAcceptedText = "acceptedAmountText";
}  // namespace

bool acceptAmount(QLineEdit* field, std::optional<double> amount) {
  // A text accepted before (a loaded value left as it was) stays accepted.
  const QVariant accepted = field->property(kAcceptedText);
  if (accepted.isValid() && accepted.toString() == field->text()) return true;
  const QString refusal = Currency::inputRefusal(amount.value_or(std::numeric_limits<double>::infinity()));
  if (refusal.isEmpty()) {
    rememberAcceptedAmount(field);
    return true;
  }
  {
    const QSignalBlocker block(field);
    field->setText(field->property(kAcceptedText).toString());
  }
  Platform::message(refusal);
  return false;
}

void rememberAcceptedAmount(QLineEdit* field) { field->setProperty(kAcceptedText, field->text()); }

}  // namespace ui
