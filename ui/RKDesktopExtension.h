// The program's message boxes: every message and yes/no question to the user.
//
// MessageBoxRK goes through the platform hook Platform::messageRK, so tests
// answer and record it; the desktop program installs ShowAlert as that hook
// (ui::installPlatformHooks). ShowAlert cuts the text at its first empty line
// into message and informative text, lists the buttons of the bit set in a
// fixed order with German captions, runs the alert and turns the pressed
// button back into a result code.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <exception>
#include <stdexcept>

namespace RKDesktopExtension {

// Button bits; combine by adding (Yes + No = 6). Shown in this order.
enum MessageBoxButtons : int { OK = 1, Yes = 2, No = 4, Cancel = 8, Retry = 16, Close = 32 };

// Icon codes: 0 none, 1 information, 2 caution, 3 critical, 4 none.
enum MessageBoxIcons : int {
  IconNone = 0,
  IconInformation = 1,
  IconCaution = 2,
  IconCritical = 3,
  IconNone4 = 4
};

// Result codes of the pressed button; 0 when no listed button was pressed.
enum MessageBoxResult : int {
  ResultNone = 0,
  ResultOK = 1,
  ResultCancel = 2,
  ResultRetry = 4,
  ResultYes = 6,
  ResultNo = 7,
  ResultClose = 8
};

// Localized captions. The empty language (the user's language) and "de" give
// the German captions "OK", "Ja", "Nein", "Abbrechen", "Wiederholen",
// "Schließen"; any other language the English defaults.
QString kLocOK(const QString& language = QString());
QString kLocCancel(const QString& language = QString());
QString kLocYes(const QString& language = QString());
QString kLocNo(const QString& language = QString());
QString kLocRetry(const QString& language = QString());
QString kLocClose(const QString& language = QString());

// Shows the alert and returns the result code (both uses: callers that only
// inform ignore the result). Goes through Platform::messageRK.
int MessageBoxRK(const QString& message, int buttons = OK, int icon = IconNone,
                 const QString& title = QString());

// What the program does with an error no window handles: writes
// "Exception <number>: <message>" (ErrorText::exception) to the debug log at
// level 1 and shows it with OK, the critical icon and no title.
void ShowException(const std::exception& error);

// Inside a catch block: hands the exception being handled to `report`, one
// that is no std::exception as "Unbekannter Fehler"; answers what `report`
// answers.
template <typename Report>
auto ReportCurrentException(Report&& report) {
  try {
    throw;
  } catch (const std::exception& e) {
    return report(e);
  } catch (...) {
    return report(std::runtime_error("Unbekannter Fehler"));
  }
}
// Inside a catch block: ShowException for the exception being handled.
void ShowCurrentException();

// Message and informative text of an alert.
struct AlertText {
  QString message;
  QString informative;
};

// Replaces every line ending (CR LF, CR, LF) by "\n" and cuts at the first
// empty line ("\n\n"): the text before it is the message, everything behind
// it, unchanged, the informative text (empty when there is no empty line).
AlertText SplitMessage(const QString& text);

// Captions of the set bits in the order OK, Yes, No, Cancel, Retry, Close;
// other bits are ignored.
QStringList LocalizedButtons(int buttons);

// Result code of a caption, compared in the order OK, Cancel, Retry, Yes,
// No, Close; 0 when none is equal.
int LocalizedButtonNumber(const QString& caption);

// Icon code for the alert: a code above 4 becomes 0, others pass unchanged.
std::int64_t MessageBoxIconToPlatformIcon(int icon);

// Result code for an alert response (1000 + button index) over the captions
// shown; 0 for a response below 1000 or beyond the list.
int ResultForResponse(std::int64_t response, const QStringList& captions);

// The real alert behind the platform hook: split, captions, icon, a modal
// QMessageBox (AppkitAddition::NSAlert), result code.
int ShowAlert(const QString& message, int buttons, int icon, const QString& title);

}  // namespace RKDesktopExtension
