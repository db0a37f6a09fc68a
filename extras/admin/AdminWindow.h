// The administration window: copies the cash sales of one day (or of every
// later day in turn) to other dates, lists all cash sales, and shows and
// replaces the learning situation's logo.
#pragma once

#include "db/SQLiteDatabase.h"

#include <QDate>
#include <QDialog>
#include <QImage>
#include <QRectF>
#include <QSet>

#include <functional>
#include <memory>

class CashSalesDayCopy;
class MaskedField;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QMimeData;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeWidget;
class QWidget;

class AdminWindow : public QDialog {
  Q_OBJECT
 public:
  // Where the window works; the defaults are the open learning situation's
  // main database, working folder and manifest.
  struct Places {
    std::function<std::shared_ptr<SQLiteDatabase>()> database;
    QString workingFolder;
    QString manifest;
  };
  explicit AdminWindow(QWidget* parent = nullptr, Places places = {});
  ~AdminWindow() override;

  // A calendar span as years, months and days: target minus source.
  struct Span {
    int years = 0, months = 0, days = 0;
  };
  static Span spanBetween(const QDate& from, const QDate& to);
  static QDate addSpan(const QDate& from, const Span& span);
  // What the user is told when the copy run finds the store closed (the web
  // shop holds it).
  static QString notCopiedText() { return QStringLiteral("Die Kassenvorg\u00E4nge wurden nicht kopiert."); }

  // The drop on the logo canvas: the first file of the data, or its picture.
  void Canvas1_DropObject(const QMimeData& dropped);
  // Whether a copy run is in progress.
  bool running() const { return running_; }
  // The logo as loaded; where the canvas draws it (canvas coordinates).
  const QImage& logo() const { return Logo; }
  static QRectF logoPlace(QSize canvas, QSize picture);

  void reject() override;

 private:
  void buildControls();
  void layoutControls();
  void resizeEvent(QResizeEvent* event) override;
  void Event_Open();
  void InitPopUp();
  void InitLB();
  void LoadLogo();
  void Changemanifest(const QString& name);
  void DateControl1_ValueChanged();
  void DatePopup_Change();
  void CheckUseCurrentPrices_Action();
  void CkeckDeleteOriginals_Action();
  void DateButton_Action();
  void startDay();
  void stepDay();
  void failRun(const QString& message);
  void ThreadError(const QString& message);
  void CheckfornextDate();
  void CleanupThread();
  void updatetimer_Action();
  // The window's database for its opening and lists (none while the store
  // is closed), and for the copy run a user starts: closed, the user is
  // told `refusal` and none is returned.
  std::shared_ptr<SQLiteDatabase> database() const;
  std::shared_ptr<SQLiteDatabase> databaseFor(const QString& refusal) const;
  QString workingFolder() const;
  QString manifest() const;

  Places places_;
  QGroupBox* GroupBox1 = nullptr;
  QComboBox* DatePopup = nullptr;
  QLabel* Label1 = nullptr;
  QDateEdit* DateControl1 = nullptr;
  QCheckBox* RepeatNextDates = nullptr;
  QLabel* IntervalLabel = nullptr;
  MaskedField* EditCopyFactor = nullptr;
  QCheckBox* CheckUseCurrentPrices = nullptr;
  QCheckBox* CkeckDeleteOriginals = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QPushButton* DateButton = nullptr;
  QTreeWidget* Listbox1 = nullptr;
  QWidget* Canvas1 = nullptr;
  QPushButton* WinCloseButton = nullptr;
  QTimer* updatetimer = nullptr;

  QImage Logo;
  bool CheckPrizes = true;
  double InflationFactor = 1.0;
  bool DeleteOriginals = false;
  QDate CopyDate, Originaldate, setToDate;
  Span Interval;
  bool haveInterval_ = false;
  bool running_ = false;
  std::shared_ptr<SQLiteDatabase> runDb_;
  std::unique_ptr<CashSalesDayCopy> day_;
  QSet<qint64> standing_;  // the sales that stood when the run began
};
