/*
 * Turns the path macros of the generated header into QStrings, read as UTF-8 so that folder names
 * with umlauts survive.
 */
#include "TestPaths.h"

#include "VentorixTestPathsConfig.h"

namespace testpaths {

QString sourceDir() { return QString::fromUtf8(VENTORIX_TEST_SOURCE_DIR); }
QString binaryDir() { return QString::fromUtf8(VENTORIX_TEST_BINARY_DIR); }
QString shareDir() { return QString::fromUtf8(VENTORIX_TEST_SHARE_DIR); }
QString mktemplateProgram() { return QString::fromUtf8(VENTORIX_TEST_MKTEMPLATE); }

}  // namespace testpaths
