/*
 * Replaces the application's palette and font and puts the first ones back. The originals live in
 * function statics filled on first use, so each setter touches its static before it changes
 * anything. Palette and font are kept apart, and restoring one leaves the other as it is.
 */
#include "platform/window/tests/support/desktoppalette.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>

namespace desktoppalette {

namespace {

// Qt's own palette and font, kept from before the first change.
QPalette& BuiltIn() {
    static QPalette palette = QGuiApplication::palette();
    return palette;
}

QFont& BuiltInFont() {
    static QFont font = QGuiApplication::font();
    return font;
}

} // namespace

void SetDarkDesktopPalette() {
    // Called only to fill the static: after setPalette it would keep the dark palette as the
    // built-in one.
    BuiltIn();
    QPalette palette(QColor(49, 54, 59), QColor(35, 38, 41));
    palette.setColor(QPalette::Base, QColor(27, 30, 32));
    palette.setColor(QPalette::Text, QColor(239, 240, 241));
    palette.setColor(QPalette::WindowText, QColor(239, 240, 241));
    palette.setColor(QPalette::ButtonText, QColor(239, 240, 241));
    palette.setColor(QPalette::Highlight, QColor(61, 174, 233));
    palette.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    // Must follow the plain Text line, which sets the colour for all groups and would overwrite
    // this one.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(161, 169, 177));
    palette.setColor(QPalette::ToolTipBase, QColor(49, 54, 59));
    palette.setColor(QPalette::ToolTipText, QColor(239, 240, 241));
    QGuiApplication::setPalette(palette);
}

void SetBuiltInPalette() {
    QGuiApplication::setPalette(BuiltIn());
}

void SetDesktopFont(const char* family, double pointSize) {
    BuiltInFont();
    QFont font(QString::fromUtf8(family));
    font.setPointSizeF(pointSize);
    QGuiApplication::setFont(font);
}

void SetBuiltInFont() {
    QGuiApplication::setFont(BuiltInFont());
}

} // namespace desktoppalette
