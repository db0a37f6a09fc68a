// The newsletter print: a stored newsletter as a stack of simulated
// e-mails, one copy per recipient, each with its header (recipient, send
// state, subject, sender), the body, the attached pictures as thumbnails
// and a footer with imprint, unsubscribe notice and the own company.
#pragma once

#include <QImage>
#include <QString>

class RowSet;
class UniversalGraphics;

namespace CashierReport {

// Draws the newsletter with that ID. preview: only the first page of the
// first copy (the screen picture); else every copy, each on a new page.
// A database error shows "Fehler beim Einlesen der Newsletter Daten: " +
// the message and ends the drawing; an ID without a row draws nothing. A
// `Content` that is no JSON object, or lacks "Text", "From" or a list
// "Recipients", throws RuntimeException before anything is drawn.
// Telephone and e-mail are read with PrefDoc::get once per drawing, so a
// missing key shows the store's notice once.
void PrintNewsletter(UniversalGraphics& g, qint64 newsletterId, double scaleX, double scaleY, bool preview);

// The header of copy `recipient` at (x0, y0) page points; `row` is the
// newsletter's row (first row of the set).
void DrawNewsletterHeader(const RowSet& row, int recipient, UniversalGraphics& g, int x0, int y0,
                          double scaleX, double scaleY);
// The footer at (x0, y0) page points; the company data come from the
// preferences (telephone and e-mail through PrefDoc::get).
void DrawNewsletterFooter(const RowSet& row, UniversalGraphics& g, int x0, int y0, double scaleX,
                          double scaleY);

// The height in points of the picture shown `width` points wide (in
// proportion, fraction dropped); 0 for a null picture, a width of 0 or
// less, or a height that comes out 0. The picture itself keeps its pixels.
int PictureHeightAtWidth(const QImage& picture, int width);

}  // namespace CashierReport
