#include "DocumentSeams.h"

#include "ExportPreviewWindow.h"
#include "NoteEditNew.h"
#include "NoteManagement.h"
#include "PickingList.h"
#include "WizardPages.h"
#include "db/PrefDoc.h"
#include "global/FileCommit.h"
#include "smartSQLCheckBox.h"
#include "smartSQLCombobox.h"
#include "smartSQLDateControl.h"
#include "smartSQLPopupMenu.h"
#include "smartSQLTextField.h"
#include "system/Platform.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace DocumentSeams {

namespace {

// The editor's header fields as the picking list prints them; read afresh
// at every drawing.
PickingListHeader headerOf(const QPointer<NoteEditNew>& editor) {
  PickingListHeader h;
  if (!editor) return h;
  const auto text = [&](const char* name) {
    const smartSQLTextField* f = editor->field(QString::fromLatin1(name));
    return f ? f->text() : QString();
  };
  // Numbers are read as stored, not in their display form ("3.000").
  const auto raw = [&](const char* name) {
    const smartSQLTextField* f = editor->field(QString::fromLatin1(name));
    return f ? f->smartSQLValue().toString() : QString();
  };
  if (editor->PopupNotetypeSel) h.typeName = editor->PopupNotetypeSel->currentText();
  h.noteNumber = raw("EditNotenumber");
  if (editor->EditNoteDate) {
    if (const auto d = editor->EditNoteDate->Value()) h.noteDate = d->date();
  }
  h.customerNumber = raw("EditNumber");
  h.orderNumber = text("EditOrdernumber");
  h.projectId = text("EditProjectID");
  h.corporateClient = editor->checkcorporateclient && editor->checkcorporateclient->isChecked();
  h.lastName = text("EditLastname");
  h.firstName = text("EditName");
  h.street = text("EditCompanyStreet");
  h.postcode = text("EditCompanyPostcode");
  h.city = text("EditCompanyCity");
  if (const auto* terms = editor->findChild<smartSQLCombobox*>(QStringLiteral("EditTerms")))
    h.deliveryTerms = terms->currentText();
  return h;
}

// Draws the preview's page onto a paged device at one point per unit.
void drawOn(ExportPreviewWindow& window, QPagedPaintDevice& device) {
  QPainter painter(&device);
  const QRectF page = device.pageLayout().paintRectPoints();
  painter.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
  window.DrawPage(painter, page.size().toSize());
}

}  // namespace

void install() {
  NoteEditNew::PickingListPageBuilder() = [](NoteEditNew& editor, QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* list = new PickingList(page);
    layout->addWidget(list);
    QPointer<NoteEditNew> ed(&editor);
    const auto refresh = [ed, list] {
      if (!ed) return;
      list->setDocument(ed->ItemOwner(), [ed] { return headerOf(ed); });
    };
    refresh();
    // The document may have been saved (draft key -> id) since the page was
    // built: each showing lists the items of the document as it is now.
    if (editor.PagePanel1)
      QObject::connect(editor.PagePanel1, &QStackedWidget::currentChanged, list, [refresh](int index) {
        if (index == 1) refresh();
      });
  };
  // The management window's wizard driver runs the three wizard pages,
  // each modal at the window's corner; the page sets the next page number.
  NoteManagement::WizardPageHook() = [](QWidget* parent, const QPoint& topLeft, int page, Note& note,
                                        bool nextType) {
    note.Page = page;
    std::unique_ptr<QDialog> dialog = WizardPages::create(note, nextType, parent);
    if (!dialog) {
      note.Page = 0;
      return;
    }
    dialog->move(topLeft);
    dialog->exec();
  };
  ExportPreviewWindow::PrintHook() = [](ExportPreviewWindow& window) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, &window);
    if (dialog.exec() != QDialog::Accepted) return;
    drawOn(window, printer);
  };
  ExportPreviewWindow::PdfHook() = [](ExportPreviewWindow& window) {
    const QString path = Platform::chooseSaveFile(QStringLiteral("PDF-Export"), QString(),
                                                  QStringLiteral("Kommissionierliste.pdf"),
                                                  QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) return;
    FileCommit::SaveFile file(path);
    bool ok = file.open();
    if (ok) {
      QPdfWriter writer(file.device());
      writer.setPageSize(QPageSize(QPageSize::A4));
      writer.setPageOrientation(QPageLayout::Landscape);
      writer.setResolution(72);
      drawOn(window, writer);
    }
    ok = ok && file.commit();
    if (!ok)
      Platform::message(QStringLiteral("PDF-Speicherfehler: ") + QFileInfo(path).absoluteFilePath() +
                        QStringLiteral("\n\n") + file.errorString());
  };
}

}  // namespace DocumentSeams
