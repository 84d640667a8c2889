#include "framework/window/toolwindow.h"

ToolWindow::ToolWindow(Window* parent, int style)
    : Window(parent, style, WinKindToolWindow, nullptr) {}

ToolWindow::ToolWindow(CWnd* parent, int style)
    : Window(parent, style, WinKindToolWindow, nullptr) {}
