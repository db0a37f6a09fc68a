// The picking-list page of the document editor (shown for documents of
// type "Kommissionierliste"): the document's item rows with the products'
// rack positions, optionally their external-stock flag, free remark
// columns and extra empty numbered rows, and its four outputs: CSV file,
// PDF file (landscape A4 through QPdfWriter), printout and preview. The
// PDF, the printout and the preview are drawn by one page renderer; a list
// longer than a page continues on further pages with the table header
// repeated.
//
// The editor places the page as the second page of its page panel, tells
// it which document it shows (setDocument) and hands it a provider of its
// header fields, which the renderer reads afresh at every drawing.
#pragma once

#include <QDate>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QPainter;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QSpinBox;
class QVariant;
class smartSQLListbox;
class smartSQLTextField;

// The editor's header fields as the renderer prints them.
struct PickingListHeader {
  QString typeName;    // the document type's name ("Kommissionierliste")
  QString noteNumber;  // document number
  std::optional<QDate> noteDate;
  QString customerNumber;
  QString orderNumber;  // the customer's order number
  QString projectId;    // the deal's project number as text
  bool corporateClient = false;
  QString lastName;   // a private customer's last name; a firm's name
  QString firstName;  // a private customer's first name; a firm's second name line
  QString street;
  QString postcode;
  QString city;
  QString deliveryTerms;
};

// The eight page measures of one output (lengths in surface units, scales
// in millimetres per unit).
struct PickingListMeasures {
  double leftMargin = 0;   // Leftmargindistance
  double topMargin = 0;    // Topmargindistance
  double rightMargin = 0;  // Rightmargindistance (added to the width)
  double leftBorder = 0;   // LeftBorder
  double topBorder = 0;    // TopBorder
  double scaleX = 25.4 / 72;
  double scaleY = 25.4 / 72;
  double lineAddition = 0;  // lineaddition

  static PickingListMeasures pdf();
  static PickingListMeasures preview(double scale);
  // The printer's page offsets (device units) and resolutions.
  static PickingListMeasures print(double leftOffset, double topOffset, double dpiX, double dpiY);
};

class PickingList : public QWidget {
  Q_OBJECT
 public:
  explicit PickingList(QWidget* parent = nullptr);

  // The document whose items the page lists (none: an empty list) and the
  // provider of the editor's header fields. Rebuilds the list.
  void setDocument(std::optional<qint64> noteId, std::function<PickingListHeader()> header);
  std::optional<qint64> documentId() const { return noteId_; }

  // --- controls (names as the editor's form gives them)
  smartSQLListbox* ListboxCommisioning = nullptr;
  QCheckBox* CheckShowExternal = nullptr;
  QLabel* PositionLabel3 = nullptr;
  QPlainTextEdit* EditCommisionRemarkfields = nullptr;
  QPushButton* PushSaveCommissionCSV = nullptr;
  QPushButton* PushPDFCommission = nullptr;
  QPushButton* PushPrintCommission1 = nullptr;
  QPushButton* PushPrintCommission2 = nullptr;

  // --- print settings: two whole-number fields with their arrows, out of
  // sight (no operation shows them), kept per page; 1 and 0 when it opens.
  QLabel* PositionLabel2 = nullptr;  // "Zellenhöhe:"
  smartSQLTextField* EditCommisionCellHeight = nullptr;
  QSpinBox* CommisionArrows1 = nullptr;  // the cell height's arrows
  QSpinBox* CommisionArrows = nullptr;   // the extra lines' arrows
  QLabel* PositionLabel1 = nullptr;      // "Weitere Listenzeilen:"
  smartSQLTextField* EditCommisionExtralines = nullptr;

  // The settings' values as whole numbers (an empty field counts as 0).
  int cellHeight() const;
  int extraLines() const;
  // Shows a cell height as the arrows do: row height = value x 6 + 16 points.
  void setCellHeight(int value);
  // Shows a number of extra lines as the arrows do: the list is rebuilt
  // with that many empty numbered rows at its end.
  void setExtraLines(int value);

  // The settings' handlers.
  void EditCommisionCellHeight_Open();
  void EditCommisionCellHeight_NewValue(const QVariant& value);
  void CommisionArrows1_Down();
  void CommisionArrows1_Up();
  void EditCommisionExtralines_Open();
  void EditCommisionExtralines_TextChange();
  void EditCommisionExtralines_NewValue(const QVariant& value);
  void CommisionArrows_Down();
  void CommisionArrows_Up();

  // The remark-column names of the remark-columns text (non-empty lines,
  // kept as typed).
  QStringList remarkColumns() const;
  // Rebuilds the list for the current document.
  void RebuildCommsionigList();

  // --- outputs
  void PushSaveCommissionCSV_Action();
  void PushPDFCommission_Action();
  void PushPrintCommission1_Action();
  void PushPrintCommission2_Action();
  // Writes the list as CSV; false after the export's own alert.
  bool exportCsv(const QString& file);
  // Writes the PDF file (all pages); false (and no file) on failure.
  bool exportPdf(const QString& file);
  // Draws the pages on a printer that is set up already.
  void print(QPrinter& printer);

  // Draws the picking list from the first page on: `newPage` starts the
  // next page (false: stop drawing). Returns the number of pages drawn.
  int PrintCommissioningNote(QPainter& g, const PickingListMeasures& m, bool pdfSurface,
                             const std::function<bool()>& newPage);

  // Lets tests stand in for the printer dialogs: called with the set-up
  // printer; false cancels.
  static void setPrintDialogHook(std::function<bool(QPrinter&, QWidget*)> hook);

 private:
  void buildForm();
  void buildSettings();
  void rowsetShown();
  QString columnWidth(const QString& field) const;
  std::optional<QDateTime> orderDate(const QString& projectId) const;

  std::optional<qint64> noteId_;
  std::function<PickingListHeader()> header_;
};
