// The menu command handlers that open the Extras windows.
#include "ExtrasCommands.h"

#include "ConfigEdit.h"
#include "CurrencyConverter.h"
#include "Main.h"
#include "PrefEdit.h"
#include "SystemTime.h"
#include "Update.h"
#include "newsletter/NewsletterManagement.h"

namespace {

// Binds menu command names to handlers that open a window with the main window as parent. sheet()
// keeps its window on the stack and blocks in exec(), so each opening starts afresh; the converter
// lives on the heap and is only shown, so its handler returns at once.
template <typename Window>
void sheet(Main& main, const char* command) {
  main.commands().setHandler(QString::fromLatin1(command), [&main] {
    Window window(&main);
    // Set before exec(), which makes a dialog application-modal when no modality was chosen.
    window.setWindowModality(Qt::WindowModal);
    window.exec();
    return false;
  });
}

}  // namespace

void registerExtrasWindows(Main& main) {
  main.commands().setHandler(QStringLiteral("ExtrasCurrencyConverter"), [&main] {
    auto* converter = new CurrencyConverter(&main);
    converter->show();
    return false;
  });
  sheet<SystemTime>(main, "ExtrasSystemtime");
  sheet<PrefEdit>(main, "ExtrasOptions");
  sheet<ConfigEdit>(main, "ExtrasConfiguration");
  sheet<Update>(main, "ExtrasUpdate");
  // The newsletter list: its one window, application-modal.
  main.commands().setHandler(QStringLiteral("ModuleNewsletter"), [&main] {
    NewsletterManagement::NewsletterManagementShared(&main)->exec();
    return false;
  });
}
