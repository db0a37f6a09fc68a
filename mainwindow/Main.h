// The desktop program's hub window `Main`: title line, clock, header band
// with company name and logo, the product word mark, the main menu bar with
// its enabling rules and commands, the report dispatch, the printing of a new
// purchase order and the hidden maintenance controls.
//
// The window depends on nothing that the application builds later: the
// learning-situation operations, the other windows and the database side
// plug in through the command registry and the callbacks below.
#pragma once

#include "CashSalesCopy.h"
#include "MenuCommands.h"
#include "MenuEnabling.h"
#include "ReportDispatch.h"

#include <QDateTime>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>
#include <vector>

class HeaderBand;
class Menueleiste;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class WordMarkCanvas;

class Main : public QMainWindow {
  Q_OBJECT

 public:
  // Design size of the content area (below the menu bar) in points; one
  // point is one pixel.
  static constexpr int kDesignWidth = 826;
  static constexpr int kDesignHeight = 514;

  // Builds the window: installs the shared menu bar, applies the design and
  // creates the 13 controls. The clock timer runs from here on.
  explicit Main(QWidget* parent = nullptr);
  ~Main() override;

  // ---- Title ------------------------------------------------------------
  // "VENTORIX - Kontorwerk": the program title (also heads the log banner and
  // names the single-instance lock).
  static QString programTitle();
  // "VENTORIX - Kontorwerk  Version: 4.9.0  vom  " + the build date.
  static QString titleLine();
  // Title while a learning situation is open: file name + " - " + titleLine().
  void setLearningSituationTitle(const QString& archiveFileName);
  // Title with no learning situation open: titleLine() alone.
  void resetTitle();

  // ---- Open event ---------------------------------------------------------
  // Hooks of the open event, set by the application before Event_Open().
  struct OpenHooks {
    // Number of entries in the working folder; -1 when it does not exist.
    std::function<int()> workingFolderEntryCount;
    // Asks whether the files of a learning situation left open are to be
    // reopened or deleted.
    std::function<void()> crashedLearningSituation;
    // Prepares the template and learning-situation folders.
    std::function<void()> prepareFolders;
  };
  // Whether a working folder with `entries` entries (as the hook counts
  // them) holds a learning situation that was not closed, whose recovery
  // the open event offers.
  static bool HoldsUnclosedSituation(int entries) { return entries >= 2; }
  void setOpenHooks(OpenHooks hooks);
  // The open event: menu bar again, title, word mark grows with the window,
  // crash recovery (two or more entries in the working folder), folders.
  // Run once by the start-up, before the window is shown.
  void Event_Open();

  // ---- Header band ------------------------------------------------------
  void setStaticTextName(const QString& name);
  QString staticTextName() const;
  // The company logo; does not repaint by itself.
  void setLogo(const QImage& logo);
  QImage logo() const;
  // Whether the header band draws the logo; repaints the band.
  void setShowLogo(bool show);
  bool showLogo() const;
  // Loads "Logo.jpg", else "Logo.png" from `folder` into the logo and shows
  // it. Returns false and changes nothing when neither exists or loads.
  bool CopyLogoFromFolder(const QString& folder);
  // The same from the working folder of the open learning situation.
  bool CopyLogoFromManifest();

  // ---- Clock ------------------------------------------------------------
  // The source of "now" for the clock; the application plugs in the program
  // clock. Defaults to the system time.
  void setClockSource(std::function<QDateTime()> source);
  // "dd.MM.yyyy HH:mm:ss" (de-DE medium date and time).
  static QString formatClock(const QDateTime& when);
  // One tick of the clock: writes the time into the clock label and brings
  // the menu states up to date. The timer calls it every 1000 ms.
  void Timer1_Action();
  bool clockRunning() const;

  // ---- Menus ------------------------------------------------------------
  Menueleiste* menueleiste() const;
  // Supplies the state the enabling rules read; unset means nothing open.
  void setMenuStateProvider(std::function<MenuEnablingState()> provider);
  // Applies the enabling rules now (also done before each menu opens, on
  // every clock tick and when the window becomes active).
  void refreshMenus();
  // The command handlers, keyed by entry name.
  MenuCommands& commands();
  // Runs the command of that name as the menu does and returns its result.
  // Unknown names do nothing and return false.
  bool runCommand(const QString& name);
  // Marks the open learning situation as changed (commands, report
  // dispatch and the new-order handler call it).
  void setMarkChanged(std::function<void()> markChanged);
  // The quit guard (`notAllowed2Quit`): true cancels closing or quitting.
  void setQuitGuard(std::function<bool()> notAllowed2Quit);

  // ---- Reports and purchase orders -----------------------------------
  void setReportServices(ReportDispatch::Services services);
  // The hooks and command handlers the start-up must set and has not set
  // (empty when the wiring is complete). An unset one is a start-up error.
  QStringList unsetHooks() const;
  // The report dispatch for a report kind (1-9, 16; 10, 11 have no routine).
  void PrintReports(int kind);

  struct OrderServices {
    // Loads the saved order into the order field table's pre-save buffer.
    std::function<void(qint64 rowId)> loadOrderForPrint;
    // Rebuilds the open-order list when one is open.
    std::function<void()> refreshOpenOrders;
  };
  void setOrderServices(OrderServices services);
  // Offers to print the purchase order just saved (row id) and refreshes an
  // open-order list.
  void HandleNewOrder(qint64 rowId);
  // A handler for one order editor's "new data" event: runs HandleNewOrder
  // at most once, however often it is called.
  std::function<void(qint64)> newOrderHandler();

  // Closes every open print preview (top-level widgets of class or name
  // "PrinterPreview"), from the last to the first.
  static void ClosePrinterPreview();

  // ---- Maintenance controls -------------------------------------------
  struct MaintenanceServices {
    std::function<QString()> sqlDump;                   // the database's dump text
    std::shared_ptr<CashSalesCopy::Copier> copier;      // the day copy
    std::function<void()> clearLearningSituationFlags;  // quick exit: open/changed off
  };
  void setMaintenanceServices(MaintenanceServices services);
  // Shows or hides the nine maintenance controls (hidden from creation;
  // nothing in the program shows them).
  void setMaintenanceVisible(bool visible);
  void PushSQLDump_Action();
  void PushSQLLoad_Action();
  void PushQuickExit_Action();
  void PushCopyDay2_Action();

  // ---- Colours ----------------------------------------------------------
  // Repaints the whole window in the current palette's colours.
  void SystemColorsChanged();
  bool isDarkMode() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  // Brings the menu states up to date before a shortcut of this window is
  // looked up, so shortcuts follow the current flags.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Content;
  struct Anchored {
    QWidget* widget;
    QRect design;
    bool left, top, right, bottom;
  };

  void installMenuBar();
  void applyEditRule();
  void runEdit(const QString& name);
  void layoutControls();
  void anchor(QWidget* w, const QRect& design, bool left, bool top, bool right, bool bottom);
  void showNotice(const QString& title, const QString& text);
  void markChanged();

  Content* content_ = nullptr;
  HeaderBand* header_ = nullptr;
  WordMarkCanvas* wordMark_ = nullptr;
  QLabel* clock_ = nullptr;
  QTimer* timer_ = nullptr;
  QPlainTextEdit* editSQLDump_ = nullptr;
  QPlainTextEdit* editSQLLoad_ = nullptr;
  QPushButton* pushSQLDump_ = nullptr;
  QPushButton* pushSQLLoad_ = nullptr;
  QPushButton* pushQuickExit_ = nullptr;
  QPushButton* pushCopyDay2_ = nullptr;
  QLineEdit* editCopyDate_ = nullptr;
  QLineEdit* editCopyFactor_ = nullptr;
  QLineEdit* editCopy2Date_ = nullptr;
  std::vector<Anchored> anchored_;

  QPointer<Menueleiste> connectedBar_;
  MenuCommands commands_;
  std::function<MenuEnablingState()> stateProvider_;
  std::function<void()> markChanged_;
  std::function<bool()> quitGuard_;
  std::function<QDateTime()> clockSource_;
  OpenHooks openHooks_;
  ReportDispatch::Services reportServices_;
  OrderServices orderServices_;
  MaintenanceServices maintenance_;
  bool quitting_ = false;
  friend class Content;
};
