// The amount limit of the money fields that are no bound database fields:
// an amount the calculations cannot carry (Currency::inputRefusal) is
// refused where it is typed, with the German reason, and the field gets
// back its last accepted text.
#pragma once

#include <optional>

class QLineEdit;

namespace ui {

// Checks the amount read from `field`'s text (nullopt: a text that reads as
// no number that fits, refused as too large). True when it is accepted or
// is the field's last accepted text; the text is then remembered as that. Otherwise
// shows the refusal (Platform::message), puts the last accepted text back
// (empty when none was accepted yet) without raising the field's change
// signals, and returns false.
bool acceptAmount(QLineEdit* field, std::optional<double> amount);

// Remembers `field`'s current text as its last accepted text (for texts the
// program itself puts in, such as a loaded value).
void rememberAcceptedAmount(QLineEdit* field);

}  // namespace ui
