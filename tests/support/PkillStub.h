// A "pkill" of the test's own, for the tests that start the real program as
// a process. At start-up the program ends every "ShopServer" process of its
// user through pkill; the real one would end the shop servers of the tests
// and scenarios running beside the test. The stub, put first on the
// program's path, only notes each call's arguments (one line per call) and
// answers as pkill does when nothing matched.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace testsupport {

class PkillStub {
 public:
  // Creates `folder` (below the test's own temporary folder) with the stub.
  explicit PkillStub(const QString& folder) : folder_(folder) {
    QDir().mkpath(folder_);
    QFile stub(QDir(folder_).filePath(QStringLiteral("pkill")));
    if (stub.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      stub.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '%1'\nexit 1\n").arg(notes()).toUtf8());
      stub.close();
    }
    // Readable and executable for the user a test may start the program as.
    stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                        QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
  }

  bool ready() const { return QFileInfo(QDir(folder_).filePath(QStringLiteral("pkill"))).isExecutable(); }

  // `env` with the stub's folder first on the path.
  QProcessEnvironment onPath(QProcessEnvironment env) const {
    env.insert(QStringLiteral("PATH"), folder_ + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    return env;
  }

  // The arguments of every call so far, one entry per call.
  QStringList calls() const {
    QFile f(notes());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

 private:
  QString notes() const { return QDir(folder_).filePath(QStringLiteral("calls.txt")); }

  QString folder_;
};

}  // namespace testsupport
