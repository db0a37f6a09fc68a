// Renders the main window, its menus and the about window in the light and
// the dark palette, with and without company name and logo, and checks what
// the header band shows. With VENTORIX_GRAB_DIR set, the pictures are saved
// there as PNG files for a look by eye.
#include "About.h"
#include "DarkPalette.h"
#include "Main.h"
#include "MenuEnabling.h"
#include "Menueleiste.h"
#include "Recorder.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::darkPalette;

namespace {

// Returns a 240 by 120 picture with a disc in the left half and two letters in the right square
// from x 120 to 240. The alpha format and the transparent fill let the band colour show around
// them. Drawing text needs a running QGuiApplication, so call this from a test body and not from a
// static initialiser.
QImage sampleLogo() {
  QImage img(240, 120, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels, so the fill has to come before the first drawing step.
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(200, 80, 40));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRect(5, 5, 110, 110));
  p.setPen(QColor(60, 60, 60));
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(40);
  f.setBold(true);
  p.setFont(f);
  p.drawText(QRect(120, 0, 120, 120), Qt::AlignCenter, QStringLiteral("MG"));
  return img;
}


class GrabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application palette is shared by the whole test process. It is kept here and put back in
    // TearDown, so a dark run does not leak into later tests.
    original = QApplication::palette();
    const QByteArray env = qgetenv("VENTORIX_GRAB_DIR");
    // Without the variable the pictures go to the temporary folder, which disappears with the
    // fixture, so writing them is still checked.
    outDir = env.isEmpty() ? tmp.path() : QString::fromLocal8Bit(env);
    QDir().mkpath(outDir);
  }
  void TearDown() override {
    QApplication::setPalette(original);
    QCoreApplication::processEvents();
  }
  void save(const QImage& img, const QString& name) {
    EXPECT_FALSE(img.isNull()) << name.toStdString();
    EXPECT_TRUE(img.save(QDir(outDir).filePath(name + ".png"))) << name.toStdString();
  }

  PlatformRecorder rec;
  QPalette original;
  QTemporaryDir tmp;
  QString outDir;
};

TEST_F(GrabTest, MainInLightAndDarkWithAndWithoutCompany) {
  for (bool dark : {false, true}) {
    // The palette is set before the window is built, so both rounds start with a fresh Main in the
    // right colours.
    QApplication::setPalette(dark ? darkPalette() : original);
    QCoreApplication::processEvents();
    const QString suffix = dark ? QStringLiteral("dark") : QStringLiteral("light");

    Main m;
    // A fixed time and a tick by hand make the clock text the same in every run.
    m.setClockSource([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 7, 2)); });
    m.Event_Open();
    m.show();
    m.Timer1_Action();
    QImage empty = m.grab().toImage();
    save(empty, "main-empty-" + suffix);
    // The header band without a company stays the window colour.
    const QPoint inBand = m.centralWidget()->mapTo(&m, QPoint(400, 80));
    const QColor window = m.palette().color(QPalette::Window);
    EXPECT_EQ(empty.pixelColor(inBand * empty.devicePixelRatio()).rgb(), window.rgb());

    m.setStaticTextName(QStringLiteral("Muster Sportartikel GmbH"));
    m.setLogo(sampleLogo());
    m.setShowLogo(true);
    m.setLearningSituationTitle(QStringLiteral("Muster.lsi"));
    QImage full = m.grab().toImage();
    save(full, "main-company-" + suffix);
    // The point sits 3 pixels below the band's top edge at 27. The logo is at most 78 high and
    // centred in 108, so it begins at 27 + 15 = 42 and cannot cover this spot.
    EXPECT_EQ(full.pixelColor(m.centralWidget()->mapTo(&m, QPoint(400, 30))).rgb(),
              m.palette().color(QPalette::Base).rgb());

    m.setStaticTextName(
        QStringLiteral("Eine sehr lange Firmenbezeichnung für Sport, Freizeit und Outdoor KG"));
    save(m.grab().toImage(), "main-longname-" + suffix);

    // Only the name is cleared. The logo and its show flag stay set from above.
    m.setStaticTextName(QString());
    save(m.grab().toImage(), "main-logo-only-" + suffix);

    m.setMenuStateProvider([] { return MenuEnablingState{true, false, false}; });
    for (const char* menu : {"FileMenu", "GeneralMenu", "ModuleMenu", "ReportMenu", "ExtrasMenu"}) {
      QMenu* popup = m.menueleiste()->menu(menu);
      // popup() returns at once, unlike exec(), so the loop can grab the open menu and hide it
      // before the next one.
      popup->popup(m.mapToGlobal(QPoint(0, 30)));
      save(popup->grab().toImage(), QStringLiteral("menu-%1-%2").arg(menu, suffix));
      popup->hide();
    }

    About about;
    about.show();
    save(about.grab().toImage(), "about-" + suffix);
  }
}

}  // namespace
