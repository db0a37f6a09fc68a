// The print preview "Vorschau": shows one printed output (a kind, see
// PrintKinds.h) on screen, prints it through the printer dialog and saves
// it as PDF ("Als PDF speichern"), then opens the file.
//
// The caller fills whatever the kind's routine reads (the document or order
// buffer, the current document) before it creates the window, then shows it
// free (show()) or modally (exec()). The page pictures are drawn once, when
// the window is created, at the screen's scale factor; painting only scales
// them, so no message ever comes from inside a paint event. A document of
// several pages is paged with the arrow buttons or Page Up / Page Down.
// Printing and saving run the routine again, reading the data afresh.
#pragma once

#include "PrintKinds.h"

#include <QDateTime>
#include <QDialog>
#include <QImage>
#include <QString>
#include <QVariant>

#include <vector>

class QLabel;
class QPushButton;

class PrinterPreview : public QDialog {
  Q_OBJECT

 public:
  // Stores the kind, the two interval dates, the row id (kind 21: the
  // newsletter's ID) and the filter (kind 16), builds the window and draws
  // its page pictures.
  PrinterPreview(int openType, const QDateTime& d1, const QDateTime& d2, const QVariant& rowID,
                 const QString& filter, QWidget* parent = nullptr);
  ~PrinterPreview() override;

  int openType() const { return openType_; }
  const QDateTime& d1() const { return d1_; }
  const QDateTime& d2() const { return d2_; }
  const QVariant& rowID() const { return rowID_; }
  const QString& filter() const { return filter_; }
  // The job the routine gets (preview flag off).
  PrintJob job() const;

  // The screen's scale factor the pictures were drawn at.
  double scaleFactor() const { return scale_; }
  // The page pictures of the screen (at least one, white for a kind
  // without routine) and the page shown.
  const std::vector<QImage>& pages() const { return mImg_; }
  int currentPage() const { return page_; }
  void showPage(int index);

  // "Drucken": the printer dialog, then the routine on the printer page.
  void PushPrint_Action();
  // "Als PDF speichern": the save dialog, the routine into a PDF, the file
  // saved and opened. The dialog starts in the folder of the user's own
  // learning situations.
  void PushPDFSave_Action();
  // The folder "Als PDF speichern" starts in.
  static QString PdfStartFolder();
  // "Schließen".
  void PushClose_Action();

  QPushButton* PushClose() const { return pushClose_; }
  QPushButton* PushPDFSave() const { return pushPDFSave_; }
  QPushButton* PushPrint() const { return pushPrint_; }
  QWidget* Canvas1() const;

  // Design size, and the width-to-height ratio kept while resizing.
  static constexpr int kDesignWidth = 508;
  static constexpr int kDesignHeight = 728;
  // The width belonging to a height (fraction dropped).
  static int widthForHeight(int height);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  class Canvas;
  void MakePagePictures();
  void layoutControls();
  void updatePaging();

  int openType_;
  QDateTime d1_;
  QDateTime d2_;
  QVariant rowID_;
  QString filter_;
  double scale_ = 1.0;
  std::vector<QImage> mImg_;
  int page_ = 0;
  bool resizing_ = false;

  QPushButton* pushClose_ = nullptr;
  QPushButton* pushPDFSave_ = nullptr;
  QPushButton* pushPrint_ = nullptr;
  QPushButton* pushPrevPage_ = nullptr;
  QPushButton* pushNextPage_ = nullptr;
  QLabel* staticPage_ = nullptr;
  Canvas* canvas_ = nullptr;
};
