// Program facts and the log banner.
#include "AppInfo.h"
#include "BuildDate.h"

#include "Main.h"

namespace AppInfo {

QString programTitle() { return Main::programTitle(); }

QString version() {
  // Each arg() fills the lowest-numbered marker still left, so the calls must stay in the order
  // major, minor, patch: 4, 9 and 0 give "4.9.0".
  return QStringLiteral("%1.%2.%3")
      .arg(VENTORIX_VERSION_MAJOR)
      .arg(VENTORIX_VERSION_MINOR)
      .arg(VENTORIX_VERSION_PATCH);
}

// QStringLiteral accepts only a string literal, so VENTORIX_BUILD_DATE has to be a macro that
// expands to one.
QString buildDate() { return QStringLiteral(VENTORIX_BUILD_DATE); }

QString attribution() {
  return QStringLiteral("Warenwirtschaft und Kasse f\u00FCr den Unterricht \u2013 vom Ventorix-Team");
}

QString webAddress() { return QStringLiteral("https://www.example.org/ventorix"); }

QStringList banner() {
  return {programTitle(), attribution(), webAddress(), QString(61, QLatin1Char('-')),
          QStringLiteral("Version: ") + version() + QStringLiteral("  vom  ") + buildDate()};
}

}  // namespace AppInfo
