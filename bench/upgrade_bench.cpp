// The opening of one learning situation stored at version 0 and at the
// current version 10, with 1,000 and 10,000 orders, side by side in one
// run: the same archive (the template's, its orders multiplied) once as the
// first release wrote it (every upgrade step undone: the order dates as
// German text) and once as it is; beside them the same at version 5 with
// its order dates in the oldest text form ("1 Oct 2019, 10:00"), which the
// opening rewrites after its steps. Each iteration is a whole opening as the
// program does it (the archive unpacked, the stores opened and brought up
// to date); the closing that deletes the working files is not timed.
//
//   bench/upgrade_bench [benchmark options]
#include "App.h"
#include "ArchiveEntries.h"
#include "ConfigDoc.h"
#include "Lifecycle.h"
#include "Main.h"
#include "OlderVersions.h"
#include "TestPaths.h"
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "db/SQLiteDatabase.h"
#include "global/FolderItem.h"
#include "global/Pathkit.h"
#include "global/Vazizodu.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

QTemporaryDir* folder = nullptr;
QStringList told;  // messages and alerts of the last opening

QString path(const QString& rel) { return QDir(folder->path()).filePath(rel); }

// The template archive with `orders` orders (each of its two orders copied,
// every copy a number of its own), stored at `version`; its path, made once
// per version and number.
QString archiveOf(int version, int orders) {
  static std::map<std::pair<int, int>, QString> made;
  const auto key = std::make_pair(version, orders);
  if (made.count(key)) return made[key];

  const QList<QPair<QString, QByteArray>> entries =
      testsupport::archiveEntries(testpaths::share(QStringLiteral("Daten/basis.lsi")));
  const QString db = path(QStringLiteral("build-%1-%2.sqlite").arg(version).arg(orders));
  for (const auto& e : entries) {
    if (e.first != QLatin1String("vevo.sqlite")) continue;
    QFile f(db);
    if (!f.open(QIODevice::WriteOnly) || f.write(e.second) != e.second.size()) return QString();
  }
  QStringList statements;
  // Doubling from two rows, then cut to the number wanted.
  for (int rows = 2; rows < orders; rows *= 2)
    statements << QStringLiteral("INSERT INTO orders SELECT * FROM orders");
  statements << QStringLiteral("DELETE FROM orders WHERE rowid > %1").arg(orders)
             << QStringLiteral("UPDATE orders SET OrderNumberInternal = CAST(10000 + rowid AS TEXT)");
  if (version < 10) statements += apptest::undoFrom(version);
  // At version 5 the order dates in the text form of the oldest releases,
  // which every opening rewrites after the steps.
  if (version == 5) statements << QStringLiteral("UPDATE orders SET orderDate = '1 Oct 2019, 10:00'");
  {
    SQLiteDatabase sql(db);
    if (!sql.Connect()) return QString();
    for (const QString& s : statements)
      if (!sql.ExecuteSQL(s)) return QString();
    sql.setUserVersion(version);
    sql.Close();
  }
  QFile f(db);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  const QByteArray bytes = f.readAll();
  const QString file = path(QStringLiteral("Bestellungen-%1-%2.lsi").arg(version).arg(orders));
  testsupport::archiveWithDatabase(testpaths::share(QStringLiteral("Daten/basis.lsi")), bytes, file);
  made[key] = file;
  return file;
}

void BM_Opening(benchmark::State& state) {
  const int version = int(state.range(0));
  const int orders = int(state.range(1));
  const QString file = archiveOf(version, orders);
  if (file.isEmpty()) {
    state.SkipWithError("the archive could not be made");
    return;
  }
  Main main;
  Lifecycle lc(main);
  for (auto _ : state) {
    told.clear();
    lc.OpenLearningSituation(FolderItem(file));
    state.PauseTiming();
    const bool opened = Vazizodu::isFileOpen;
    const bool quiet = told.isEmpty();
    const bool closed = !opened || lc.CloseLearningSituation();
    state.ResumeTiming();
    if (!opened || !quiet || !closed) {
      state.SkipWithError((QStringLiteral("not opened and closed quietly: ") + told.join(QLatin1Char('|')))
                              .toUtf8()
                              .constData());
      break;
    }
  }
  state.counters["orders"] = orders;
  state.counters["version"] = version;
}
BENCHMARK(BM_Opening)
    ->ArgNames({"version", "orders"})
    ->Args({0, 1000})
    ->Args({10, 1000})
    ->Args({0, 10000})
    ->Args({10, 10000})
    ->Args({5, 1000})
    ->Args({5, 10000})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  App app(argc, argv);
  QTemporaryDir temporary;
  if (!temporary.isValid()) return 1;
  folder = &temporary;
  for (const char* d : {"support", "docs", "bin"}) QDir().mkpath(path(QString::fromLatin1(d)));
  Pathkit::setAppSupportOverride(
      QDir(path(QStringLiteral("support"))).filePath(QStringLiteral("com.quartzline.ventorix")));
  Pathkit::setDocumentsOverride(path(QStringLiteral("docs")));
  Pathkit::setApplicationFolderOverride(path(QStringLiteral("bin")));
  Pathkit::setResourcesOverride(testpaths::shareDir());
  VexaSystem::setLogSink([](const QString&) {});
  Platform::Hooks hooks;
  hooks.message = [](const QString& t) { told << t; };
  hooks.messageRK = [](const QString& t, int, int, const QString&) {
    told << t;
    return 1;
  };
  Platform::install(hooks);
  ConfigDoc::initializeA();

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  PrefDoc::deinitializeA();
  Datenbank::deinitialize();
  ConfigDoc::deinitialize();
  Platform::reset();
  VexaSystem::setLogSink({});
  return 0;
}
