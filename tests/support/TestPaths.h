// Where the tests find the checkout, the build tree and its generated
// resources. The folders live in one compiled file (TestPaths.cpp, fed by a
// header the build generates), not in every test's command line, so that a
// checkout in another folder compiles to the same objects and reuses the
// compiler cache for all of them.
#pragma once

#include <QString>

namespace testpaths {

// The checkout's top folder.
QString sourceDir();
// The build tree's top folder.
QString binaryDir();
// The build tree's resources folder (template databases, learning situations).
QString shareDir();
// The tool that builds the template databases.
QString mktemplateProgram();

// A path below one of the folders above; `relative` without leading slash.
inline QString source(const QString& relative) { return sourceDir() + u'/' + relative; }
inline QString binary(const QString& relative) { return binaryDir() + u'/' + relative; }
inline QString share(const QString& relative) { return shareDir() + u'/' + relative; }

#ifdef VENTORIX_TEST_LAYER
// The data folder of the layer this test executable belongs to.
inline QString testData(const QString& relative) {
  return source(QStringLiteral("tests/" VENTORIX_TEST_LAYER "/data/") + relative);
}
#endif

}  // namespace testpaths
