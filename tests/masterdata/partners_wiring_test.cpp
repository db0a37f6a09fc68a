// The menu commands "Einheiten", "Kunden" and "Lieferanten" open a fresh
// editor modally over the main window and mark the learning situation as
// changed.
#include "CustomerEdit.h"
#include "Main.h"
#include "PartnerEditors.h"
#include "partners_support.h"

#include <QApplication>
#include <QTimer>

using namespace partnertest;

TEST(PartnersWiring, CommandsOpenTheirEditorsModally) {
  TemplateStores stores;
  PARTNERS_NEED_TEMPLATE(stores);
  Recorder rec;
  Main main;
  int marked = 0;
  main.setMarkChanged([&] { ++marked; });
  registerPartnerEditors(main);
  const std::pair<const char*, QString> commands[] = {
      {"GeneralUnit", QStringLiteral("Stammdaten - Einheiten bearbeiten")},
      {"GeneralCustomer", QStringLiteral("Stammdaten - Kundendaten bearbeiten")},
      {"GeneralSupplier", QStringLiteral("Stammdaten - Lieferantendaten bearbeiten")},
  };
  for (const auto& [name, title] : commands) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(main.commands().hasHandler(QString::fromLatin1(name)));
    QStringList seen;
    QTimer::singleShot(0, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* editor = qobject_cast<MasterDataFrame*>(w);
        if (!editor || !editor->isVisible()) continue;
        seen << editor->windowTitle();
        EXPECT_TRUE(editor->isModal());
        EXPECT_EQ(editor->parentWidget(), &main);
        editor->close();
      }
    });
    EXPECT_FALSE(main.runCommand(QString::fromLatin1(name)));
    EXPECT_EQ(seen, QStringList{title});
  }
  EXPECT_EQ(marked, 3);
  // Nothing of an editor outlives its window.
  EXPECT_TRUE(main.findChildren<MasterDataFrame*>().isEmpty());
}
