// The desktop program driven by a script, for the application tests that
// need the real program as a process: the same main sequence as
// bin/Ventorix (real application object, real hooks, real Qt dialogs, real
// event loop and exit path) with the tests' command line (TestCommandLine.h),
// and a driver that answers every dialog the program shows and triggers
// menu commands, one script line at a time.
//
// Environment:
//   VENTORIX_DRIVE_SCRIPT     the script file (one step a line, "#" comments)
//   VENTORIX_DRIVE_APPFOLDER  optional: the folder that counts as the one
//                             holding the program (the resources stay the
//                             build's own), to simulate an unwritable one
//
// Steps acting on the dialog the program shows next (each dialog must be
// expected by the step that is next in turn):
//   click <caption>       press the button with that caption
//   set <name> <text>     type into the line edit of that object name
//   index <name> <n>      select row n of the popup of that object name
//   file <path>           choose that file in a file dialog
//   cancel                cancel a file dialog (reject)
//   row <name> <text>     click the cell of the list of that object name
//                         that shows the text, as the mouse does
//   expect <name> <text>  the line edit of that object name shows the text
// Steps run while no dialog is shown and the main event loop runs:
//   menu <name>           trigger the menu entry of that object name
//   changed               mark the open learning situation as changed
//   close-main            close the main window as its close box does
//   frames                write the frame of every window shown and the
//                         free area of its screen, one line each:
//                         "frame <object name>: x,y wxh on x,y wxh"
//   await <path>          wait until that file exists (another process's
//                         turn; the step is written once when it begins);
//                         also while a dialog is shown, which stays open
//                         meanwhile (the user's turn outside the program)
//
// Every dialog shown, every step and the end are written to stderr with
// the prefix "DRIVE ". Exit status 98: a dialog that no step expected;
// 97: the script ran out while the program still runs; 96: the program
// quit before its script ended; 95: the script is unreadable or wrong;
// 94: a dialog step whose dialog never came; 93: a list without the row of
// a "row" step, or a line edit not showing the text of an "expect" step.
#include "App.h"
#include "Main.h"
#include "Menueleiste.h"
#include "PlatformHooks.h"
#include "TestCommandLine.h"
#include "global/Pathkit.h"
#include "global/Vazizodu.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

void say(const QString& text) {
  std::fprintf(stderr, "DRIVE %s\n", text.toUtf8().constData());
  std::fflush(stderr);
}

[[noreturn]] void fail(int status, const QString& text) {
  say(text);
  std::_Exit(status);
}

QString plain(QString caption) { return caption.remove(QLatin1Char('&')).trimmed(); }

bool isDialogStep(const QString& verb) {
  return verb == QLatin1String("click") || verb == QLatin1String("set") || verb == QLatin1String("index") ||
         verb == QLatin1String("file") || verb == QLatin1String("cancel") || verb == QLatin1String("row") ||
         verb == QLatin1String("expect");
}

class Driver : public QObject {
 public:
  explicit Driver(QStringList steps) : QObject(qApp), steps_(std::move(steps)) {
    qApp->installEventFilter(this);
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
      if (next_ < steps_.size())
        fail(96, QStringLiteral("quit with steps left: ") + steps_.mid(next_).join(" / "));
    });
    schedule();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      if (w->isWindow() && qobject_cast<QMainWindow*>(w))
        say(QStringLiteral("window shown: ") + w->objectName());
      if (auto* dialog = qobject_cast<QDialog*>(w)) {
        say(QStringLiteral("dialog: ") + describe(dialog));
        schedule();
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  static QString describe(QDialog* dialog) {
    QString text = dialog->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
      text += QStringLiteral(" | ") + box->text();
      if (!box->informativeText().isEmpty()) text += QStringLiteral(" | ") + box->informativeText();
    }
    if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
      text += QStringLiteral(" | ") + files->labelText(QFileDialog::LookIn) + QStringLiteral(" | ") +
              files->labelText(QFileDialog::FileName);
    }
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  }

  QStringList current() const {
    return next_ < steps_.size() ? steps_[next_].split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList();
  }

  // One pending call of advance at a time, as soon as events are handled.
  void schedule() {
    if (scheduled_) return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
      scheduled_ = false;
      advance();
    });
  }

  // The topmost dialog gets the dialog steps up to the one that closes it.
  // Main-window steps run once only the main event loop runs and no dialog
  // is up (every command has run to its end); the script's end there means
  // the program runs on, a dialog step there that its dialog never came.
  void advance() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible()) {
      runDialogSteps(dialog);
      return;
    }
    if (modal || !ui::mainLoopRunning() || QThread::currentThread()->loopLevel() != 1) {
      schedule();
      return;
    }
    const QStringList step = current();
    if (step.isEmpty()) fail(97, QStringLiteral("done, the program runs on"));
    if (isDialogStep(step[0])) fail(94, QStringLiteral("no dialog came for: ") + steps_[next_]);
    if (step[0] == QLatin1String("await")) {
      if (awaited()) schedule();
      return;
    }
    say(QStringLiteral("step: ") + steps_[next_]);
    ++next_;
    if (step[0] == QLatin1String("menu")) {
      QAction* action = Menueleiste::shared()->find(step.value(1));
      if (!action) fail(95, QStringLiteral("no menu entry ") + step.value(1));
      if (!action->isEnabled()) fail(95, QStringLiteral("menu entry disabled: ") + step.value(1));
      action->trigger();
    } else if (step[0] == QLatin1String("changed")) {
      Vazizodu::isFileChanged = true;
    } else if (step[0] == QLatin1String("close-main")) {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<Main*>(w)) w->close();
    } else if (step[0] == QLatin1String("frames")) {
      const auto text = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
      };
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !w->screen()) continue;
        say(QStringLiteral("frame ") + w->objectName() + QStringLiteral(": ") + text(w->frameGeometry()) +
            QStringLiteral(" on ") + text(w->screen()->availableGeometry()));
      }
    } else {
      fail(95, QStringLiteral("unknown step ") + steps_[next_ - 1]);
    }
    schedule();
  }

  // The await step that is next: true once its file exists (the step is
  // done), else false with the next look scheduled.
  bool awaited() {
    const QString file = steps_[next_].section(QLatin1Char(' '), 1);
    if (!awaiting_) say(QStringLiteral("step: ") + steps_[next_]);
    awaiting_ = !QFileInfo::exists(file);
    if (awaiting_) {
      QTimer::singleShot(50, this, [this] { schedule(); });
      return false;
    }
    ++next_;
    return true;
  }

  void runDialogSteps(QDialog* dialog) {
    for (;;) {
      const QStringList step = current();
      if (!step.isEmpty() && step[0] == QLatin1String("await")) {
        if (!awaited()) return;
        continue;
      }
      if (step.isEmpty() || !isDialogStep(step[0]))
        fail(98, QStringLiteral("unexpected dialog: ") + describe(dialog));
      const QString line = steps_[next_];
      say(QStringLiteral("step: ") + line);
      ++next_;
      const QString rest = line.section(QLatin1Char(' '), 1);
      if (step[0] == QLatin1String("set")) {
        auto* edit = dialog->findChild<QLineEdit*>(step.value(1));
        if (!edit) fail(95, QStringLiteral("no line edit ") + step.value(1));
        edit->setText(rest.section(QLatin1Char(' '), 1));
        continue;
      }
      if (step[0] == QLatin1String("row")) {
        clickCellShowing(dialog, step.value(1), rest.section(QLatin1Char(' '), 1));
        continue;
      }
      if (step[0] == QLatin1String("expect")) {
        auto* edit = dialog->findChild<QLineEdit*>(step.value(1));
        if (!edit) fail(95, QStringLiteral("no line edit ") + step.value(1));
        const QString wanted = rest.section(QLatin1Char(' '), 1);
        if (edit->text() != wanted) fail(93, step.value(1) + QStringLiteral(" shows: ") + edit->text());
        continue;
      }
      if (step[0] == QLatin1String("index")) {
        auto* popup = dialog->findChild<QComboBox*>(step.value(1));
        if (!popup) fail(95, QStringLiteral("no popup ") + step.value(1));
        popup->setCurrentIndex(step.value(2).toInt());
        continue;
      }
      // The closing steps; what they start (another dialog, the end of the
      // program) follows from here.
      schedule();
      if (step[0] == QLatin1String("file")) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (!files) fail(95, QStringLiteral("not a file dialog"));
        files->selectFile(rest);
        static_cast<QDialog*>(files)->accept();  // as the "Öffnen" button does
      } else if (step[0] == QLatin1String("cancel")) {
        dialog->reject();
      } else {
        QAbstractButton* target = nullptr;
        for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
          if (b->isVisible() && plain(b->text()) == rest) target = b;
        if (!target)
          fail(95, QStringLiteral("no button ") + rest + QStringLiteral(" in ") + describe(dialog));
        target->click();
      }
      return;
    }
  }

  // A press and a release of the left button on the cell that shows
  // `text`, scrolled into view first.
  static void clickCellShowing(QDialog* dialog, const QString& name, const QString& text) {
    auto* view = dialog->findChild<QAbstractItemView*>(name);
    if (!view || !view->model()) fail(95, QStringLiteral("no list ") + name);
    const QAbstractItemModel* model = view->model();
    QStringList shown;
    for (int r = 0; r < model->rowCount(); ++r) {
      for (int c = 0; c < model->columnCount(); ++c) {
        const QModelIndex index = model->index(r, c);
        const QString cell = index.data().toString();
        shown << cell;
        if (cell != text) continue;
        view->scrollTo(index);
        const QPoint at = view->visualRect(index).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
          QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
          QApplication::sendEvent(view->viewport(), &event);
        }
        return;
      }
    }
    fail(93, QStringLiteral("no row of ") + name + QStringLiteral(" shows ") + text + QStringLiteral(": ") +
                 shown.join(QStringLiteral(" | ")));
  }

  QStringList steps_;
  int next_ = 0;
  bool scheduled_ = false;
  bool awaiting_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  ProgramMain::Hooks driven;
  driven.beforeStartup = [](App& app) {
    const QString appFolder = qEnvironmentVariable("VENTORIX_DRIVE_APPFOLDER");
    if (!appFolder.isEmpty()) {
      Pathkit::setResourcesOverride(Pathkit::Resources().nativePath());
      Pathkit::setApplicationFolderOverride(appFolder);
    }
    QFile script(qEnvironmentVariable("VENTORIX_DRIVE_SCRIPT"));
    if (!script.open(QIODevice::ReadOnly)) fail(95, QStringLiteral("no script"));
    QStringList steps;
    for (const QString& line : QString::fromUtf8(script.readAll()).split(QLatin1Char('\n'))) {
      const QString t = line.trimmed();
      if (!t.isEmpty() && !t.startsWith(QLatin1Char('#'))) steps << t;
    }
    new Driver(steps);
    Q_UNUSED(app);
  };
  return ProgramMain::run(argc, argv, testprogram::withCommandLine(argc, argv, std::move(driven)));
}
