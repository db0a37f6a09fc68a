// Helpers of the printing tests: a learning situation from the template
// with the field tables and the forms' routines, the user's messages
// recorded, and the poppler and qpdf tools run on written files.
#pragma once

#include "HookScope.h"
#include "PDFGraphics.h"
#include "PDFText.h"
#include "PdfTextBoxes.h"
#include "PrintKinds.h"
#include "PrintOutput.h"
#include "RegisterPrinting.h"
#include "TemplateSituation.h"
#include "global/Vazizodu.h"
#include "ToolRun.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace printtest {

using toolrun::ToolResult;
using toolrun::run;

// qpdf --check passes without warnings.
inline void expectValidPdf(const QString& path) {
  const ToolResult r = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
}

// The text of one page (1-based), or of all pages for page 0, laid out.
inline QString pdfText(const QString& path, int page = 0) {
  QStringList args{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
  if (page > 0)
    args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
  args << path << QStringLiteral("-");
  const ToolResult r = run(QStringLiteral("pdftotext"), args);
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return QString::fromUtf8(r.out);
}

// Every text object of a drawn page: (top, text), in drawing order.
inline std::vector<std::pair<double, QString>> pageTexts(const xPDFGraphics& pdf, int page) {
  std::vector<std::pair<double, QString>> out;
  const auto p = pdf.Page(page);
  for (qint64 i = 0; i < p->Count(); ++i)
    if (const auto t = std::dynamic_pointer_cast<PDFText>(p->Item(i))) out.emplace_back(t->Top, t->Text);
  return out;
}

// The text with runs of blanks made single (layout columns vary).
inline QString squeezed(const QString& text) {
  QString s = text;
  s.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
  return s;
}

inline int pdfPages(const QString& path) {
  const ToolResult r = run(QStringLiteral("pdfinfo"), {path});
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(r.out));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A template learning situation with the field tables built, the forms'
// routines registered and every message the user sees recorded.
class PrintFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Vazizodu::initializeA();
    Printing::registerFormRoutines();
    ASSERT_TRUE(out.isValid());
    // VENTORIX_KEEP_PRINT_OUTPUT keeps the written files for a look at them.
    if (!qEnvironmentVariableIsEmpty("VENTORIX_KEEP_PRINT_OUTPUT")) {
      out.setAutoRemove(false);
      std::fprintf(stderr, "print output: %s\n", qPrintable(out.path()));
    }
  }
  void TearDown() override {
    Vazizodu::dummyNote.reset();
    for (FieldTable* t : {&Vazizodu::notetablefields, &Vazizodu::ordertablefields}) t->clearPreSaveValues();
  }

  // Draws the kind into a PDF file of the temporary folder and checks it.
  QString savePdf(int openType, const QString& name, const QVariant& rowID = QVariant()) {
    PrintJob job;
    job.openType = openType;
    job.rowID = rowID;
    return savePdf(job, name);
  }
  QString savePdf(const PrintJob& job, const QString& name) {
    const auto pdf = Printing::drawPdf(job);
    const QString path = out.filePath(name);
    EXPECT_TRUE(pdf->SavePDF(path));
    expectValidPdf(path);
    return path;
  }
  // The same, read back as poppler's word boxes: every word lies on its page.
  pdfboxes::Boxes drawn(const PrintJob& job, const QString& name) {
    const pdfboxes::Boxes boxes = pdfboxes::read(savePdf(job, name));
    EXPECT_TRUE(boxes.ok) << name.toStdString();
    const QStringList outside = pdfboxes::outsideThePage(boxes);
    EXPECT_TRUE(outside.isEmpty()) << name.toStdString() << "\n" << outside.join('\n').toStdString();
    return boxes;
  }

  testsupport::LearningSituation ls;
  QStringList messages;
  QStringList log;
  HookScope hooks{messagesInto(messages), [this](const QString& t) { log << t; }};
  QTemporaryDir out;
};

}  // namespace printtest
