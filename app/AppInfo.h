// Fixed facts of the desktop program: title, version, build date, the
// lines of the start-up banner and the window-title helpers.
#pragma once

#include <QString>
#include <QStringList>

namespace AppInfo {

// The program title; heads the log banner and names the single-instance lock.
QString programTitle();
// "4.9.0".
QString version();
// The build date, dd.MM.yyyy.
QString buildDate();
// The attribution line and the product's web address of the banner.
QString attribution();
QString webAddress();
// The banner: title, attribution, web address, 61 "-", "Version: 4.9.0  vom  <date>".
QStringList banner();

}  // namespace AppInfo
