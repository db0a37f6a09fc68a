// Shared fixture of the web-shop window tests: the learning situation's
// stores opened on template copies, the real server under its test name,
// short timings, and hooks that record what the user was shown, the
// addresses opened and what happened to the stores.
#pragma once

#include "HookScope.h"
#include "TemplateSituation.h"
#include "WebshopControl.h"
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "TestPaths.h"

#include <QCoreApplication>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWidget>

#include <gtest/gtest.h>

namespace sctest {

inline QString serverPath() {
  return testpaths::binary(QStringLiteral("bin/Helpers/ShopServer/shopserver-test"));
}

struct Fixture {
  QStringList messages;
  QStringList urls;
  QStringList log;
  QStringList storeSteps;  // "close", "reopen"
  testsupport::LearningSituation ls;

  Fixture() : scope_(hooks(), [this](const QString& t) { log << t; }) {
    WebshopControl::setServerProgram(serverPath());
    WebshopControl::setTimings(0, 10);
    WebshopControl::setStores({[this] {
                                 storeSteps << QStringLiteral("close");
                                 Datenbank::deinitialize();
                                 PrefDoc::deinitializeA();
                               },
                               [this] {
                                 storeSteps << QStringLiteral("reopen");
                                 Datenbank::setMainAppDir(FolderItem(ls.vevo));
                                 Datenbank::initializeA();
                                 PrefDoc::setMainAppDir(FolderItem(ls.prefs));
                                 PrefDoc::initializeA();
                               }});
  }
  ~Fixture() {
    WebshopControl::setServerProgram(QString());
    WebshopControl::setTimings(-1, -1);
    WebshopControl::setStores({});
  }
  Fixture(const Fixture&) = delete;
  Fixture& operator=(const Fixture&) = delete;

  static bool storesOpen() { return Datenbank::initialised() && PrefDoc::initialized(); }

 private:
  Platform::Hooks hooks() {
    Platform::Hooks h = messagesInto(messages);
    h.openUrl = [this](const QString& u) {
      urls << u;
      return true;
    };
    h.beep = [] {};
    return h;
  }
  HookScope scope_;
};

// Listens on a loopback port the port dialog can take (four digits, below
// 9999, so the next one up exists); the port, or 0 when none was free.
inline int listenOnDialogPort(QTcpServer& server) {
  const int first = 9200 + int(QCoreApplication::applicationPid() % 600);
  for (int i = 0; i < 700; ++i) {
    const int port = 9200 + (first - 9200 + i) % 700;
    if (server.listen(QHostAddress::LocalHost, quint16(port))) return port;
  }
  return 0;
}

// A port for the dialog that nothing listens on right now.
inline int freePort() {
  QTcpServer s;
  return listenOnDialogPort(s);
}

// The first line of the answer to "GET /" on the loopback port; empty when
// nothing answers.
inline QString statusLine(int port) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, quint16(port));
  if (!socket.waitForConnected(5000)) return QString();
  socket.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
  if (!socket.waitForBytesWritten(5000)) return QString();
  QByteArray answer;
  while (!answer.contains("\r\n") && socket.waitForReadyRead(10000)) answer += socket.readAll();
  return QString::fromLatin1(answer.left(answer.indexOf("\r\n")));
}

// The child of `window` with that objectName (letter case ignored).
template <typename W>
W* child(QWidget* window, const QString& name) {
  for (W* w : window->findChildren<W*>()) {
    if (w->objectName().compare(name, Qt::CaseInsensitive) == 0) return w;
  }
  return nullptr;
}

}  // namespace sctest
