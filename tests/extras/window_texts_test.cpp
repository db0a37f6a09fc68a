// The whole-text check over the window designs this test program reaches
// (the extras, master-data, report and main-window layers), each window
// built through its real constructor with a learning situation open: every
// label, button, check box, radio button, field, popup and group title
// shows its whole text in its font (the application font, Liberation Sans
// 13 px) at its size. The windows of the document, purchasing, register and
// wizard layers are checked by those layers' tests, the login by tests/app.
#include "AppFont.h"
#include "WindowTexts.h"
#include "extras_support.h"

#include "About.h"
#include "ConfigEdit.h"
#include "CurrencyConverter.h"
#include "PrefEdit.h"
#include "SystemTime.h"
#include "Update.h"
#include "admin/AdminWindow.h"
#include "importcalc/ImportCalculation.h"
#include "newsletter/NewsletterEdit.h"
#include "newsletter/NewsletterManagement.h"

#include "AgentsEdit.h"
#include "AssortmentEdit.h"
#include "CashierEdit.h"
#include "CompanyEdit.h"
#include "CustomerEdit.h"
#include "SupplierEdit.h"
#include "TasksEdit.h"
#include "TaxEdit.h"
#include "UnitEdit.h"
#include "UserEdit.h"
#include "product/GenericProductSearchNew.h"
#include "product/ProductEdit.h"

#include "reports/CashierReportIntervalSelect.h"

#include <QApplication>

#include <functional>
#include <memory>

namespace {

// A control whose text is cut by design, with the reason.
struct Exception {
  const char* window;
  const char* control;
  const char* reason;
};

// None: every text of these windows fits.
const Exception kExceptions[] = {
    {"", "", ""},
};

bool excepted(const QString& window, const QString& control) {
  for (const Exception& e : kExceptions)
    if (window == QLatin1String(e.window) &&
        control.compare(QLatin1String(e.control), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

struct Window {
  const char* title;
  std::function<QDialog*()> make;
};

template <typename T>
std::function<QDialog*()> build() {
  return [] { return new T; };
}

TEST(WindowTexts, EveryWindowShowsTheWholeTextOfEachControl) {
  ASSERT_EQ(QApplication::font().family(), QLatin1String(ui::kAppFontFamily));
  ASSERT_EQ(QApplication::font().pixelSize(), ui::kAppFontPixelSize);
  extest::Recorder rec;
  extest::LearningSituation ls;
  const Window windows[] = {
      {"About", build<About>()},
      {"ConfigEdit", build<ConfigEdit>()},
      {"CurrencyConverter", build<CurrencyConverter>()},
      {"PrefEdit", build<PrefEdit>()},
      {"SystemTime", build<SystemTime>()},
      {"Update", build<Update>()},
      {"AdminWindow", build<AdminWindow>()},
      {"ImportCalculation", build<ImportCalculation>()},
      {"NewsletterEdit", build<NewsletterEdit>()},
      {"NewsletterManagement", build<NewsletterManagement>()},
      {"AgentsEdit", build<AgentsEdit>()},
      {"AssortmentEdit", build<AssortmentEdit>()},
      {"CashierEdit", build<CashierEdit>()},
      {"CompanyEdit", build<CompanyEdit>()},
      {"CustomerEdit", build<CustomerEdit>()},
      {"SupplierEdit", build<SupplierEdit>()},
      {"TasksEdit", build<TasksEdit>()},
      {"TaxEdit", build<TaxEdit>()},
      {"UnitEdit", build<UnitEdit>()},
      {"UserEdit", build<UserEdit>()},
      {"GenericProductSearchNew", build<GenericProductSearchNew>()},
      {"ProductEdit", build<ProductEdit>()},
      {"CashierReportIntervalSelect 1", [] { return new CashierReportIntervalSelect(1); }},
      {"CashierReportIntervalSelect 2", [] { return new CashierReportIntervalSelect(2); }},
      {"CashierReportIntervalSelect 3", [] { return new CashierReportIntervalSelect(3); }},
      {"CashierReportIntervalSelect filter",
       [] {
         auto* d = new CashierReportIntervalSelect(1);
         d->showProductFilter();
         return d;
       }},
  };
  for (const Window& entry : windows) {
    SCOPED_TRACE(entry.title);
    std::unique_ptr<QDialog> window(entry.make());
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    QApplication::processEvents();
    const QStringList clipped =
        windowtexts::clippedTexts(QString::fromLatin1(entry.title), window.get(), excepted);
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join(QLatin1Char('\n')).toStdString();
    window->hide();
    QApplication::processEvents();
  }
}

}  // namespace
