// The desktop program's platform hooks on Qt Widgets.
#include "PlatformHooks.h"

#include "RKDesktopExtension.h"
#include "system/Platform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

namespace ui {

void installPlatformHooks() {
  Platform::Hooks h;
  h.message = [](const QString& text) {
    RKDesktopExtension::ShowAlert(text, RKDesktopExtension::OK, RKDesktopExtension::IconNone, QString());
  };
  h.messageRK = [](const QString& text, int buttons, int icon, const QString& title) {
    return RKDesktopExtension::ShowAlert(text, buttons, icon, title);
  };
  h.chooseFolder = [](const QString& title, const QString& prompt, const QString& actionCaption,
                      const QString& cancelCaption, const QString& initialFolder) {
    QFileDialog dialog(nullptr, title.isEmpty() ? prompt : title, initialFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (!actionCaption.isEmpty()) dialog.setLabelText(QFileDialog::Accept, actionCaption);
    if (!cancelCaption.isEmpty()) dialog.setLabelText(QFileDialog::Reject, cancelCaption);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
  };
  h.quit = [](int exitCode) {
    QApplication::closeAllWindows();
    QApplication::exit(exitCode);
  };
  h.openUrl = [](const QString& urlOrPath) {
    const QUrl url = QFileInfo::exists(urlOrPath) ? QUrl::fromLocalFile(urlOrPath) : QUrl(urlOrPath);
    return QDesktopServices::openUrl(url);
  };
  h.beep = [] { QApplication::beep(); };
  Platform::install(h);
}

void initializeBeforeApplication() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

}  // namespace ui
