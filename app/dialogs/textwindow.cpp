/*
 * Draws the whole text on each paint, whatever area is passed.
 */
#include "app/dialogs/textwindow.h"

TextWindow::TextWindow(Window* parent)
    : Window(parent, WinStyleBorder, WinKindChild), figurines(this) {}

void TextWindow::Paint(const CRectangle&) {
    figurines.DrawText(Point(10, 10), GetText());
}
