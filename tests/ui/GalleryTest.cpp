// A small window composed of the toolkit's controls, as the editors compose
// them: design geometry, control names, open steps in creation order. With
// VENTORIX_GALLERY_SHOT set to a folder, the window (and an HTML editor
// window) are saved there as PNG files for a look by eye.
#include "AlternateList.h"
#include "AppFont.h"
#include "DarkPalette.h"
#include "EnhancedLabel.h"
#include "EnhancedLine.h"
#include "EnhancedTabPanel.h"
#include "HTMLEdit.h"
#include "ImageCanvas.h"
#include "MaskedField.h"
#include "MinimalBar.h"
#include "NSColorAddition.h"
#include "system/Platform.h"

#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>


#include <gtest/gtest.h>

namespace {

// Builds one form from the controls and uses it both for checks and for pictures. The constructor
// lays out the children, opens them and then fills them, so a Gallery is complete once constructed
// and only needs showing. The first test looks controls up by name and samples a pixel of the
// selected row; the other two only make pictures and are skipped when no folder is set.
QString shotFolder() { return qEnvironmentVariable("VENTORIX_GALLERY_SHOT"); }

// The gallery window: a product-editor-like form.
class Gallery : public QWidget {
 public:
  Gallery() {
    setObjectName("Gallery");
    resize(620, 440);
    MinimalBar::Install(this);
    // Positions directly in the window start from this offset, which keeps the strip at the top
    // free for the bar. Controls on a tab page use the page's own coordinates instead.
    const int top = 30;

    auto* title = new EnhancedLabel("Artikelstamm", this);
    title->setObjectName("LabelTitle");
    title->setGeometry(20, top, 200, 20);
    auto* line = new EnhancedLine(this);
    line->setObjectName("Line1");
    line->setGeometry(20, top + 22, 580, 4);

    panel = new EnhancedTabPanel(this);
    panel->setObjectName("TabPanel1");
    panel->setGeometry(20, top + 32, 340, 200);
    auto* page = new QWidget;
    panel->addTab(page, "Allgemein");
    panel->addTab(new QWidget, "Preise");
    auto* nameLabel = new EnhancedLabel("Menge:", page);
    nameLabel->setObjectName("LabelQuantity");
    nameLabel->setGeometry(10, 14, 80, 20);
    quantity = new MaskedField(page);
    quantity->setObjectName("EditQuantity");
    quantity->setGeometry(100, 12, 120, 22);
    auto* disabledLabel = new EnhancedLabel("Deaktiviert", page);
    disabledLabel->setObjectName("LabelDisabled");
    disabledLabel->setGeometry(10, 44, 120, 20);
    photo = new ImageCanvas(page);
    photo->setObjectName("ProductPhoto");
    photo->setGeometry(200, 44, 126, 126);
    emptyPhoto = new ImageCanvas(this);
    emptyPhoto->setObjectName("EmptyPhoto");
    emptyPhoto->setGeometry(380, top + 32, 126, 126);

    list = new AlternateList(this);
    list->setObjectName("NewsletterList");
    list->setGeometry(20, top + 245, 580, 130);
    list->setColumnCount(3);
    list->setHorizontalHeaderLabels({"Nr.", "Betreff", "Datum"});
    for (int i = 0; i < 4; ++i)
      list->AddRow({QString::number(i + 1), QString("Newsletter %1").arg(i + 1), "17.12.2026"});
    list->horizontalHeader()->resizeSection(0, 60);
    list->horizontalHeader()->resizeSection(1, 300);
    // Row 1 has to stay selected, because the test samples its colour.
    list->selectRow(1);

    auto* save = new QPushButton("Speichern", this);
    save->setObjectName("PushButtonSave");
    save->setGeometry(489, top + 385, 111, 20);

    // Open steps in creation order, then the window's own.
    title->Open();
    line->Open();
    nameLabel->Open();
    quantity->setMask("########");
    // The later mask replaces the first and has room for a sign in front, which the "-42" set
    // below needs.
    quantity->setMask("-########");
    disabledLabel->Open();
    disabledLabel->SetEnabled(false);
    photo->Open();
    emptyPhoto->Open();
    QImage img(400, 300, QImage::Format_ARGB32);
    img.fill(QColor(70, 130, 180));
    // Only this canvas gets a picture; emptyPhoto stays without one, so both states appear in the
    // same shot.
    photo->setContent(img);
    quantity->setText("-42");
  }

  // Plain pointers into the widget tree, which owns the controls. They are valid only as long as
  // the Gallery lives.
  EnhancedTabPanel* panel;
  MaskedField* quantity;
  ImageCanvas* photo;
  ImageCanvas* emptyPhoto;
  AlternateList* list;
};

TEST(Gallery, ComposesTheControls) {
  Gallery g;
  g.show();
  EXPECT_EQ(ui::findControl(&g, "editquantity"), g.quantity);
  EXPECT_EQ(ui::findControlAs<ImageCanvas>(&g, "PRODUCTPHOTO"), g.photo);
  EXPECT_EQ(g.quantity->text(), "-42");
  const QImage shot = g.grab().toImage();
  // The selected list row is painted in the selection colour.
  const QRect row1 = g.list->visualRect(g.list->model()->index(1, 1));
  // The cell rectangle is in viewport coordinates but the picture covers the whole window, so the
  // point is mapped. Column 1 is 300 wide; 60 right of its centre is 210 into the cell, past the
  // short text, so the pixel shows background and not a letter.
  const QPoint p = g.list->viewport()->mapTo(&g, row1.center() + QPoint(60, 0));
  EXPECT_EQ(QColor(shot.pixel(p)), NSColorAddition::SelectedContentBackground_Color());
  if (!shotFolder().isEmpty()) {
    shot.save(QDir(shotFolder()).filePath("gallery.png"));
    // Disabled only after the checks and the first picture, since both need the enabled look.
    g.panel->SetEnabled(false);
    g.grab().toImage().save(QDir(shotFolder()).filePath("gallery-disabled.png"));
  }
}

TEST(Gallery, DarkPaletteShot) {
  if (shotFolder().isEmpty()) GTEST_SKIP() << "only with VENTORIX_GALLERY_SHOT";
  const testsupport::PaletteGuard guard;
  // Set before the window is built, so the controls already find the dark colours in their
  // constructors and open steps. The inner block destroys the window while this palette is still
  // in force.
  QApplication::setPalette(testsupport::darkPalette());
  {
    Gallery g;
    g.show();
    g.grab().toImage().save(QDir(shotFolder()).filePath("gallery-dark.png"));
  }
}

TEST(Gallery, HtmlEditorWindowShot) {
  if (shotFolder().isEmpty()) GTEST_SKIP() << "only with VENTORIX_GALLERY_SHOT";
  HTMLEdit w("Impressum", "company.EditOnlineImprintHTML",
             "<h2>Impressum</h2><p>Muster GmbH<br>Hauptstra&szlig;e 1</p>");
  QString version;
  // Assigned before the window is shown, so the ready call cannot come before there is a handler.
  w.gHTML1()->OnCkReady = [&](const QString& v) { version = v; };
  w.show();
  // A non-empty version is the sign that the editor is ready. Loading may take up to 60 seconds
  // before the test gives up.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !version.isEmpty(); }, 60000));
  // Keeps the event loop running a little longer, so that painting still pending after the ready
  // call gets into the picture.
  QTest::qWait(1500);
  w.grab().toImage().save(QDir(shotFolder()).filePath("htmledit.png"));
}

}  // namespace
