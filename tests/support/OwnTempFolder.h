// A temporary folder of the test run's own: created fresh (mkdtemp) below
// the system's temporary folder and made the run's TMPDIR, so that
// QDir::tempPath(), QTemporaryDir and QTemporaryFile, and the processes the
// tests start, work inside it. Two test programs running at once (a layer
// and its German-locale run), or a run beside the leftovers of a killed one,
// never see each other's temporary files. Open to every user as the
// system's folder is (sticky, world-writable), for the programs the tests
// start as another user. Removed with everything in it when the run ends.
// Constructed first thing in main().
#pragma once

#include <QDir>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace testsupport {

class OwnTempFolder {
 public:
  OwnTempFolder() {
    const char* outer = std::getenv("TMPDIR");
    std::string pattern = (outer && *outer ? std::string(outer) : std::string("/tmp")) + "/ventorix-test-XXXXXX";
    if (!::mkdtemp(pattern.data()) || ::chmod(pattern.c_str(), 01777) != 0) {
      std::perror(pattern.c_str());
      std::exit(2);
    }
    path_ = pattern;
    ::setenv("TMPDIR", path_.c_str(), 1);
  }
  ~OwnTempFolder() { QDir(QString::fromStdString(path_)).removeRecursively(); }
  OwnTempFolder(const OwnTempFolder&) = delete;
  OwnTempFolder& operator=(const OwnTempFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace testsupport
