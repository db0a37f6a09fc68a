// Message boxes: text split, captions, result codes and the real alert.
#include "RKDesktopExtension.h"

#include "AppkitAddition.h"
#include "system/ErrorText.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

namespace RKDesktopExtension {

namespace {
bool german(const QString& language) {
  return language.isEmpty() || language.startsWith(QLatin1String("de"), Qt::CaseInsensitive);
}
}  // namespace

QString kLocOK(const QString& language) {
  return german(language) ? QStringLiteral("OK") : QStringLiteral("OK");
}
QString kLocCancel(const QString& language) {
  return german(language) ? QStringLiteral("Abbrechen") : QStringLiteral("Cancel");
}
QString kLocYes(const QString& language) {
  return german(language) ? QStringLiteral("Ja") : QStringLiteral("Yes");
}
QString kLocNo(const QString& language) {
  return german(language) ? QStringLiteral("Nein") : QStringLiteral("No");
}
QString kLocRetry(const QString& language) {
  return german(language) ? QStringLiteral("Wiederholen") : QStringLiteral("Retry");
}
QString kLocClose(const QString& language) {
  return german(language) ? QStringLiteral("Schließen") : QStringLiteral("Close");
}

int MessageBoxRK(const QString& message, int buttons, int icon, const QString& title) {
  return Platform::messageRK(message, buttons, icon, title);
}

void ShowException(const std::exception& error) {
  const QString text = ErrorText::exception(error);
  VexaSystem::DebugLog(1, text);
  MessageBoxRK(text, OK, IconCritical, QString());
}

void ShowCurrentException() { ReportCurrentException([](const std::exception& e) { ShowException(e); }); }

AlertText SplitMessage(const QString& text) {
  QString t = text;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const qsizetype cut = t.indexOf(QLatin1String("\n\n"));
  if (cut < 0) return {t, QString()};
  return {t.left(cut), t.mid(cut + 2)};
}

QStringList LocalizedButtons(int buttons) {
  QStringList captions;
  if (buttons & OK) captions << kLocOK();
  if (buttons & Yes) captions << kLocYes();
  if (buttons & No) captions << kLocNo();
  if (buttons & Cancel) captions << kLocCancel();
  if (buttons & Retry) captions << kLocRetry();
  if (buttons & Close) captions << kLocClose();
  return captions;
}

int LocalizedButtonNumber(const QString& caption) {
  if (caption == kLocOK()) return ResultOK;
  if (caption == kLocCancel()) return ResultCancel;
  if (caption == kLocRetry()) return ResultRetry;
  if (caption == kLocYes()) return ResultYes;
  if (caption == kLocNo()) return ResultNo;
  if (caption == kLocClose()) return ResultClose;
  return ResultNone;
}

std::int64_t MessageBoxIconToPlatformIcon(int icon) { return icon > 4 ? 0 : icon; }

int ResultForResponse(std::int64_t response, const QStringList& captions) {
  if (response < AppkitAddition::kFirstButtonResponse) return ResultNone;
  const std::int64_t index = response - AppkitAddition::kFirstButtonResponse;
  if (index >= captions.size()) return ResultNone;
  return LocalizedButtonNumber(captions.at(static_cast<qsizetype>(index)));
}

int ShowAlert(const QString& message, int buttons, int icon, const QString& title) {
  const AlertText text = SplitMessage(message);
  const QStringList captions = LocalizedButtons(buttons);
  const std::int64_t response =
      AppkitAddition::NSAlert(text.message, text.informative, 0, MessageBoxIconToPlatformIcon(icon), false,
                              QString(), false, QString(), captions, title);
  return ResultForResponse(response, captions);
}

}  // namespace RKDesktopExtension
