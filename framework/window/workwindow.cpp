/*
 * Forwards construction to Window, fixing the kind.
 */
#include "framework/window/workwindow.h"

// A literal nullptr parent would be ambiguous here.
WorkWindow::WorkWindow(Window* parent, int style) : Window(parent, style, WinKindWork, nullptr) {}

WorkWindow::WorkWindow(CWnd* parent, int style) : Window(parent, style, WinKindWork, nullptr) {}
