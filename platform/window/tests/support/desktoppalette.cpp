#include "platform/window/tests/support/desktoppalette.h"

#include <QGuiApplication>
#include <QPalette>

namespace desktoppalette {

namespace {

// Qt's own palette, kept from before the first change.
QPalette& BuiltIn() {
    static QPalette palette = QGuiApplication::palette();
    return palette;
}

} // namespace

void SetDarkDesktopPalette() {
    BuiltIn();
    QPalette palette(QColor(49, 54, 59), QColor(35, 38, 41));
    palette.setColor(QPalette::Base, QColor(27, 30, 32));
    palette.setColor(QPalette::Text, QColor(239, 240, 241));
    palette.setColor(QPalette::WindowText, QColor(239, 240, 241));
    palette.setColor(QPalette::ButtonText, QColor(239, 240, 241));
    palette.setColor(QPalette::Highlight, QColor(61, 174, 233));
    palette.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    QGuiApplication::setPalette(palette);
}

void SetBuiltInPalette() {
    QGuiApplication::setPalette(BuiltIn());
}

} // namespace desktoppalette
