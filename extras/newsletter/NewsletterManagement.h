// The newsletter list window "Newsletter Verwaltung": every stored
// newsletter with its number, title, creation and send moment; "Neu" opens
// the editor, "Löschen" deletes after a question, "Drucken" opens the print
// preview, "Versenden" marks an unsent newsletter as sent (nothing is
// mailed), confirms and offers to print it. Unsent newsletters show a red
// "-" as send moment. The window exists at most once.
#pragma once

#include "db/SQLiteDatabase.h"

#include <QColor>
#include <QDialog>

#include <functional>
#include <memory>

class AlternateList;
class QKeyEvent;
class QPushButton;

class NewsletterManagement : public QDialog {
  Q_OBJECT
 public:
  // The print preview of newsletter `id` over `over`, shown modally; returns
  // when it has closed.
  using PrintPreviewFn = std::function<void(QWidget* over, qint64 id)>;
  // Tests replace it; an empty function restores the default, the print
  // preview of the printing library (its newsletter kind).
  static void setPrintPreview(PrintPreviewFn preview);

  // The connection the window works on; default: the open main database.
  using DatabaseFn = std::function<std::shared_ptr<SQLiteDatabase>()>;

  // The shared instance: the living window, or a new one over `owner`
  // (deleted when it closes). The editor reaches the list through it.
  static NewsletterManagement* NewsletterManagementShared(QWidget* owner);
  // The living window, or nullptr.
  static NewsletterManagement* existing();

  explicit NewsletterManagement(QWidget* parent = nullptr, DatabaseFn database = {});
  ~NewsletterManagement() override;

 protected:
  // The window has no cancel button: Escape does nothing.
  void keyPressEvent(QKeyEvent* event) override;

 public:

  // Empties the list and fills it again from table `Newsletter`; nothing is
  // selected afterwards. A failure is reported ("Fehler beim Einlesen der
  // Newsletter Daten: ...").
  void UpdateNewsletterList();
  // The print preview of newsletter `id`; returns when it has closed.
  void PrintNewsletter(qint64 id);
  // The print preview of newsletter `id` over `over`.
  static void printPreview(QWidget* over, qint64 id);
  // Marks newsletter `id` as sent now (program clock), refills the list,
  // confirms and offers to print it. False when the database refused
  // (reported as "Fehler beim Laden des Newsletters: ...").
  bool MarkAsSent(qint64 id);

  // The confirmation after a send: message and explanation of the dialog.
  static QString sentMessage(const QString& subject, const QDateTime& moment);
  static QString sentExplanation();
  // Asks whether to print after a send and prints on "Ja".
  static void offerPrint(qint64 id, const QString& subject, const QDateTime& moment, QWidget* over);

  // The colour a cell's text is drawn in: the red unsent mark, else the
  // list's own colour.
  QColor CellTextColor(int row, int column) const;

  std::shared_ptr<SQLiteDatabase> database() const;
  // The connection for an action a user started: with the default, while
  // the store is closed (the web shop holds it) the user is told `refusal`
  // and none is returned.
  std::shared_ptr<SQLiteDatabase> databaseFor(const QString& refusal) const;

 private:
  void buildControls();
  void NewsletterList_SelectionChanged();
  void CloseButton_Pressed();
  void DeleteButton_Pressed();
  void AddButton_Pressed();
  void PrintButton_Pressed();
  void SendButton_Pressed();
  void Event_Open();
  int selectedRow() const;
  qint64 selectedId() const;

  DatabaseFn database_;
  AlternateList* NewsletterList = nullptr;
  QPushButton* CloseButton = nullptr;
  QPushButton* DeleteButton = nullptr;
  QPushButton* AddButton = nullptr;
  QPushButton* PrintButton = nullptr;
  QPushButton* SendButton = nullptr;
};
