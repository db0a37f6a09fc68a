// The newsletter editor "Newsletter": composes one new newsletter. The tab
// "Empfänger" chooses the recipients by seven customer attributes, "Inhalt"
// holds sender, subject and body, "Anhänge" the picture attachments.
// "Speichern" stores it once as a new row; "Versenden" then brings that row
// up to date with the window, stamps its send moment, confirms and offers
// to print it. Nothing is mailed. The window exists at most once and always
// starts empty.
#pragma once

#include "NewsletterContent.h"
#include "NewsletterManagement.h"

#include <QDialog>
#include <QImage>
#include <QStringList>

#include <array>
#include <functional>

class AlternateList;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

class NewsletterEdit : public QDialog {
  Q_OBJECT
 public:
  using DatabaseFn = NewsletterManagement::DatabaseFn;

  // The open dialog for attachments: several picture files from `folder`
  // with the Qt filter `filter`; the native paths in the order chosen, or an
  // empty list when the user cancelled. An empty function restores the
  // program's file dialog.
  using ChoosePicturesFn =
      std::function<QStringList(QWidget* over, const QString& folder, const QString& filter)>;
  static void setPictureChooser(ChoosePicturesFn chooser);

  // The shared instance: the living editor, or a new, empty one over
  // `owner` (deleted when it closes).
  static NewsletterEdit* NewsletterEditShared(QWidget* owner, DatabaseFn database = {});
  static NewsletterEdit* existing();

  explicit NewsletterEdit(QWidget* parent = nullptr, DatabaseFn database = {});
  ~NewsletterEdit() override;

  // What the user is told when an action of the editor or of the list finds
  // the store closed (the web shop holds it).
  static QString notSavedText() { return QStringLiteral("Der Newsletter wurde nicht gespeichert."); }
  static QString notSentText() { return QStringLiteral("Der Newsletter wurde nicht versendet."); }
  static QString notDeletedText() { return QStringLiteral("Der Newsletter wurde nicht gel\u00F6scht."); }
  static QString notPrintedText() { return QStringLiteral("Der Newsletter wurde nicht gedruckt."); }
  static QString notSelectedText() {
    return QStringLiteral("Die Empf\u00E4nger wurden nicht ausgew\u00E4hlt.");
  }

  // The row this editor's save inserted; 0 while no save succeeded.
  qint64 NewsletterID() const { return NewsletterID_; }
  // The recipients' addresses as listed now.
  const QStringList& recipients() const { return Recipients; }
  // The attachments' native paths in the order added.
  const QStringList& attachments() const { return Attachments; }
  bool hasSent() const { return HasSent; }
  // The content object under construction.
  const NewsletterContent& content() const { return oJSONContent; }

  // Rebuilds the customer list and the recipients from the ticked boxes.
  // A failure empties both and is reported.
  void FilterCustomers();
  // The enabling rule of "Speichern" and the attachments' "Neu".
  void SetSaveButton();
  // Locks sender and subject and makes the body read-only.
  void DisableFields();

  // The own company's letterhead footer and logo on a plain painter; the
  // editor itself draws neither.
  void DrawFooter(QPainter& g, double x0, int x1, double y, double sx, double sy);
  void DrawLogo(QPainter& g, int x, int y, int size);

 protected:
  // The editor has no cancel button: Escape does nothing.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildControls();
  void buildRecipientsTab(QWidget* page, class DesignPlacer* placer);
  void buildContentTab(QWidget* page, class DesignPlacer* placer);
  void buildAttachmentsTab(QWidget* page, class DesignPlacer* placer);
  void SendButton_Pressed();
  void CloseButton_Pressed();
  void SaveButton_Pressed();
  void NewsletterPanel_PanelChanged(int index);
  void AttributesCheck_ValueChanged(QCheckBox* sender);
  void AttachmentsList_SelectionChanged();
  void AttachmentsList_DoublePressed();
  void DeleteButton_Pressed();
  void AddButton_Pressed();
  void Event_Open();
  void addAttachment(const QString& path);
  int selectedAttachment() const;
  // The connection for a step of the editor (its opening's recipient list
  // too): with the default, while the store is closed (the web shop holds
  // it) the user is told `refusal` and none is returned.
  std::shared_ptr<SQLiteDatabase> databaseFor(const QString& refusal) const;

  DatabaseFn database_;

  // Controls.
  QTabWidget* NewsletterPanel = nullptr;
  QPushButton* SaveButton = nullptr;
  QPushButton* SendButton = nullptr;
  QPushButton* CloseButton = nullptr;
  QGroupBox* AttributesBox = nullptr;
  std::array<QCheckBox*, 7> AttributesCheck{};
  QTableWidget* CustomerList = nullptr;
  QLineEdit* FromField = nullptr;
  QLineEdit* SubjectField = nullptr;
  QPlainTextEdit* ContentArea = nullptr;
  AlternateList* AttachmentsList = nullptr;
  QPushButton* DeleteButton = nullptr;
  QPushButton* AddButton = nullptr;

  // State.
  qint64 NewsletterID_ = 0;
  NewsletterContent oJSONContent;
  QStringList Recipients;
  QStringList Attachments;
  bool HasSent = false;
};
