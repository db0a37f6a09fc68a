// The list-and-form frame of the small master-data editors: a modal window
// that lists every row of one table in `ListBoxAlle` and shows one row at a
// time in a form, with the buttons "Neu" (`PushNew`), "Löschen"
// (`PushDelete`), "Speichern" (`PushSave`) and "Schließen" (`PushButton4`).
// Listing, copying, clearing, enabling, disabling, inserting, updating and
// deleting all go through the record engine with the window's field table.
//
// A member editor derives from it and supplies its design (a table of
// ControlDesign rows in window coordinates, one point = one pixel), its
// field table (`initialize`) and its save checks (`SaveRecord`). Controls
// keep the design's names as objectName; lookups ignore letter case.
#pragma once

#include "DesignFactory.h"
#include "global/FieldTable.h"

#include <QDialog>
#include <QHash>
#include <QRect>
#include <QString>

#include <functional>
#include <span>
#include <vector>

class AlternateList;
class QPushButton;
class QTabWidget;
namespace ui {
class Anchors;
}

class MasterDataFrame : public QDialog {
  Q_OBJECT

 public:
  // The kinds and flags of the design factory (DesignFactory.h); the
  // editors use the plain kinds: Label, Text, Password, Area, Check, Radio,
  // Group, Button, List, Popup and Tabs (`text` holds the page captions
  // separated by "|"; later rows name a page as parent "<name>:<page index>"),
  // and the flags Hidden, Disabled, DefaultButton and CancelButton.
  using Kind = Design::Kind;
  using Flag = Design::Flag;
  using enum Design::Flag;

  // What the user is told when "Speichern", "Löschen" or a pick in the list
  // finds the store closed (the web shop holds it): each of the three asks
  // the store first and, refused, leaves list and form as they are.
  static QString notSavedText() { return QStringLiteral("Der Datensatz wurde nicht gespeichert."); }
  static QString notDeletedText() { return QStringLiteral("Der Datensatz wurde nicht gel\u00F6scht."); }
  static QString notShownText() { return QStringLiteral("Der Datensatz wird nicht angezeigt."); }
  // What "Löschen" tells when the form does not show the list's selected
  // row: nothing is deleted (the form shows no record, or another one).
  static QString noneShownText() {
    return QStringLiteral(
        "Der Datensatz wurde nicht gel\u00F6scht. Das Formular zeigt keinen Datensatz: Klicken Sie in der "
        "Liste den Datensatz an, den Sie l\u00F6schen wollen.");
  }
  static QString otherShownText() {
    return QStringLiteral(
        "Der Datensatz wurde nicht gel\u00F6scht. Die markierte Zeile ist nicht der Datensatz, den das "
        "Formular zeigt: Klicken Sie in der Liste den Datensatz an, den Sie l\u00F6schen wollen.");
  }

  // One control of a window design. Geometry is in window coordinates
  // (also for controls inside a group box or on a tab page).
  struct ControlDesign {
    Kind kind;
    const char* name;
    const char* text;    // caption, label text or page captions
    int x, y, w, h;      // window coordinates
    const char* parent;  // "" for the window, a group box's name, or "<tabs>:<page>"
    int anchors;         // ui::Anchors edges; 0 means left and top
    int flags;           // Flag bits
  };

  // One field of a window's field table, in field order.
  struct FieldDesign {
    const char* control;  // the bound control's name
    const char* width;    // list column width ("" = not listed)
    const char* header;   // list column header
    const char* type;     // the engine's type code ("S", "D", "B", ...)
  };

  // ---- what the frame keeps (the member fills them in initialize) ----
  QString tablename;
  QString tableorder;
  FieldTable tablefields;
  // The field count n passed with the field table to every engine call.
  int fieldCount() const { return fieldCount_; }

  // The control named `name` (letter case ignored), or nullptr.
  QWidget* control(const QString& name) const;
  template <typename T>
  T* controlAs(const QString& name) const {
    return qobject_cast<T*>(control(name));
  }
  // The design rectangle (window coordinates) of a control of the design,
  // or an empty rectangle.
  QRect designRect(const QString& name) const;
  // Places a control of the design at a new top (window coordinates),
  // keeping its left edge and size.
  void moveToTop(const QString& name, int top);

  AlternateList* listBoxAlle() const { return list_; }
  QPushButton* pushNew() const { return pushNew_; }
  QPushButton* pushDelete() const { return pushDelete_; }
  QPushButton* pushSave() const { return pushSave_; }
  QPushButton* pushClose() const { return pushClose_; }

  // The design size (content area below the menu bar).
  QSize designSize() const { return designSize_; }
  // The area below the menu bar that holds the design's controls.
  QWidget* content() const { return content_; }

 protected:
  // Builds the window frame: title, shared minimal menu bar and a content
  // area of `designSize` points. A fixed-size window cannot be resized.
  MasterDataFrame(QWidget* parent, const QString& title, QSize designSize, bool resizable, int fieldCount);

  // Creates the design's controls in row order (their creation order) and
  // wires the standard controls' events to the frame's handlers.
  void build(std::span<const ControlDesign> design);
  // Fills tablefields from `fields`: control, width, header and type code;
  // the column is the control's name without its four-letter prefix
  // ("EditName" -> "Name"), "_rowid" for the first field (the key).
  void setFields(std::span<const FieldDesign> fields);
  // Gives the content area (every control built afterwards) the small
  // 11-pixel font that the compact editors' layout tables are drawn for.
  void useSmallFont();
  // The number of leading fields the list reads (ReadAll); the field count
  // unless a member keeps columns out of the list (a password, say).
  void setListFieldCount(int n) { listFieldCount_ = n; }
  // Registers the open step of a control; openWindow runs it.
  void setOpenHandler(const QString& name, std::function<void()> handler);
  // The opening: the controls' open steps in creation order (among them
  // PushDelete_Open and ListBoxAlle_Open), then Event_Open. Members call it
  // at the end of their constructor.
  void openWindow();

  // ---- what a member supplies ----
  // Sets tablename and tableorder and fills tablefields.
  virtual void initialize() = 0;
  // The checks and the write of "Speichern"; the default has no checks.
  virtual void SaveRecord();

  // ---- the frame's event handlers ----
  virtual void PushDelete_Open();
  virtual void ListBoxAlle_Open();
  virtual void Event_Open();
  virtual void ListBoxAlle_CellClick(int row, int column);
  virtual void ListBoxAlle_Change();
  virtual void PushNew_Action();
  virtual void PushDelete_Action();
  virtual void PushSave_Action();
  virtual void PushButton4_Action();

  // ---- steps the members share ----
  // Disables the form through the engine and "Speichern".
  virtual void DisableForm();
  // The write of "Speichern" after the checks: update when EditID holds a
  // key, insert otherwise; then the list is read again, the form and
  // "Speichern" disabled. Returns the engine's result.
  bool WriteRecord();
  // Shows list row `row` in fields 0..fieldCount-1 when its record still
  // exists; a record deleted elsewhere is reported, the list read again and
  // the form disabled (false).
  bool showListRow(int row, int fieldCount);
  // The delete of "Löschen": the record the form shows, and only while it
  // is the list's selected row (the selection also moves by the arrow keys
  // and by a press released on another row, which load nothing). Otherwise
  // the user is told why, nothing is deleted and `refused` is true; so it is
  // too when rows of other tables still use the record (the user is shown
  // what uses it). True when the row was deleted.
  bool deleteShownRow(bool& refused);
  // Whether a list row other than the one keyed `ownKey` (empty for a new
  // row) holds `value` in list column `column` (UniqueValue's rule): the
  // duplicate check of the editors, for new and for changed rows alike.
  bool listedElsewhere(int column, const QString& value, const QString& ownKey, Qt::CaseSensitivity cs) const;
  // Reads the list again.
  void ReadList();
  // A failed save check: optional beep, the modal message box with OK and no
  // title (the stop icon unless `stopIcon` is false), then the focus to
  // `focus`. Always false.
  bool failCheck(const QString& message, QWidget* focus, bool beep = false, bool stopIcon = true);
  // The text of the first text field named `name`.
  QString textOf(const QString& name) const;
  // The key in column 0 of the selected list row; empty without selection.
  QString selectedKey() const;
  // The key of the record the form shows: the text of its key field (field
  // 0), which a row click fills and "Neu" and a delete empty; "Speichern"
  // writes that record. Empty when the form shows none.
  QString shownKey() const;

  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Built {
    QWidget* widget;
    QRect rect;  // window coordinates
  };
  QWidget* containerFor(const QString& parent, QPoint& origin) const;
  bool deleteRow(const QString& key, bool& refused);
  void placePageControls(QTabWidget* tabs);

  int fieldCount_;
  int listFieldCount_ = -1;
  QSize designSize_;
  QWidget* content_ = nullptr;
  AlternateList* list_ = nullptr;
  QPushButton* pushNew_ = nullptr;
  QPushButton* pushDelete_ = nullptr;
  QPushButton* pushSave_ = nullptr;
  QPushButton* pushClose_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  std::vector<Built> built_;  // creation order
  QHash<QString, std::function<void()>> openHandlers_;
  QHash<QWidget*, ui::Anchors*> anchors_;  // per container
};
