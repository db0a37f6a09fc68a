// The desktop program's platform hooks on Qt Widgets.
#include "PlatformHooks.h"

#include "RKDesktopExtension.h"
#include "WebEngineSandbox.h"
#include "system/Platform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTranslator>
#include <QUrl>

namespace ui {

namespace {
// True while runMainLoop runs the application's main event loop.
bool inMainLoop = false;
}  // namespace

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
    // Before the main loop runs, leaving it would do nothing: end at once.
    if (!inMainLoop) Platform::exitProcess(exitCode);
    QApplication::closeAllWindows();
    QApplication::exit(exitCode);
  };
  h.endProgram = [](int exitCode) { Platform::exitProcess(exitCode); };
  h.openUrl = [](const QString& urlOrPath) {
    const QUrl url = QFileInfo::exists(urlOrPath) ? QUrl::fromLocalFile(urlOrPath) : QUrl(urlOrPath);
    return QDesktopServices::openUrl(url);
  };
  h.beep = [] { QApplication::beep(); };
  h.chooseOpenFile = [](const QString& title, const QString& folder, const QString& filter) {
    QFileDialog dialog(QApplication::activeWindow(), title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("\u00D6ffnen"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
  };
  h.chooseSaveFile = [](const QString& title, const QString& folder, const QString& defaultName,
                        const QString& filter) {
    QFileDialog dialog(QApplication::activeWindow(), title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Speichern"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    // A filter with one pattern ("*.lsi") gives the suffix of a name typed
    // without one, so that the dialog asks before replacing that file.
    const QRegularExpressionMatch one =
        QRegularExpression(QStringLiteral("^[^(]*\\(\\s*\\*\\.(\\w+)\\s*\\)\\s*$")).match(filter);
    if (one.hasMatch()) dialog.setDefaultSuffix(one.captured(1));
    if (!defaultName.isEmpty()) dialog.selectFile(defaultName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
  };
  h.messageDialog = [](int icon, const QString& title, const QString& message, const QString& explanation,
                       const QString& actionCaption, const QString& alternateCaption,
                       const QString& cancelCaption) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setText(message);
    box.setInformativeText(explanation);
    box.setIcon(icon == 1   ? QMessageBox::Warning
                : icon == 2 ? QMessageBox::Critical
                : icon == 3 ? QMessageBox::Question
                            : QMessageBox::Information);
    QAbstractButton* action = box.addButton(actionCaption, QMessageBox::AcceptRole);
    QAbstractButton* alternate =
        alternateCaption.isEmpty() ? nullptr : box.addButton(alternateCaption, QMessageBox::DestructiveRole);
    QAbstractButton* cancel =
        cancelCaption.isEmpty() ? nullptr : box.addButton(cancelCaption, QMessageBox::RejectRole);
    box.setDefaultButton(static_cast<QPushButton*>(action));
    if (cancel) box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == action) return int(Platform::ActionButton);
    if (alternate && box.clickedButton() == alternate) return int(Platform::AlternateButton);
    return cancel ? int(Platform::CancelButton) : int(Platform::ActionButton);
  };
  Platform::install(h);
}

int runMainLoop() {
  inMainLoop = true;
  const int rc = QApplication::exec();
  inMainLoop = false;
  return rc;
}

bool mainLoopRunning() { return inMainLoop; }

QTranslator* installGermanTranslations() {
  auto* translator = new QTranslator(qApp);
  if (!translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  return translator;
}

void initializeBeforeApplication() {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  configureWebEngineSandbox();
}

}  // namespace ui
