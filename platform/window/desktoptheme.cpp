#include "platform/window/desktoptheme.h"

#include "platform/window/fontmap.h"
#include "platform/window/window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <mutex>
#include <vector>

namespace plat {

namespace {

// Qt's own palette and font, which it gives when the platform theme sets none: the desktop
// then has no look of its own to follow.
bool IsQtsBuiltInPalette(const QPalette& palette) {
    return palette.color(QPalette::Window) == QColor(0xef, 0xef, 0xef) &&
           palette.color(QPalette::Base) == QColor(0xff, 0xff, 0xff) &&
           palette.color(QPalette::Text) == QColor(0x00, 0x00, 0x00) &&
           palette.color(QPalette::Highlight) == QColor(0x30, 0x8c, 0xc6);
}

bool IsQtsBuiltInFont(const QFont& font) {
    // Qt's own font is "Sans Serif" at 9 points.
    return font.family() == QStringLiteral("Sans Serif") && font.pointSizeF() == 9.0;
}

COLORREF ColourOf(const QColor& colour) {
    return RGB(colour.red(), colour.green(), colour.blue());
}

// The palette role of each element, as the desktop's controls use them: faces and menus on
// the button and window colours, lists and edits on the base colour, the 3-D edges on the light
// and dark shades the palette derives from its button colour, disabled texts on the disabled
// group's text.
struct PaletteRole {
    QPalette::ColorGroup group = QPalette::Active;
    QPalette::ColorRole role = QPalette::Window;
};

std::optional<PaletteRole> RoleOf(int index) {
    switch (index) {
    case COLOR_SCROLLBAR:
        return PaletteRole{QPalette::Active, QPalette::Midlight};
    case COLOR_MENU:
        return PaletteRole{QPalette::Active, QPalette::Window};
    case COLOR_WINDOW:
        return PaletteRole{QPalette::Active, QPalette::Base};
    case COLOR_MENUTEXT:
        return PaletteRole{QPalette::Active, QPalette::WindowText};
    case COLOR_WINDOWTEXT:
        return PaletteRole{QPalette::Active, QPalette::Text};
    case COLOR_HIGHLIGHT:
        return PaletteRole{QPalette::Active, QPalette::Highlight};
    case COLOR_HIGHLIGHTTEXT:
        return PaletteRole{QPalette::Active, QPalette::HighlightedText};
    case COLOR_BTNFACE:
        return PaletteRole{QPalette::Active, QPalette::Button};
    case COLOR_BTNSHADOW:
        return PaletteRole{QPalette::Active, QPalette::Dark};
    case COLOR_GRAYTEXT:
        return PaletteRole{QPalette::Disabled, QPalette::Text};
    case COLOR_BTNTEXT:
        return PaletteRole{QPalette::Active, QPalette::ButtonText};
    case COLOR_BTNHIGHLIGHT:
        return PaletteRole{QPalette::Active, QPalette::Light};
    case COLOR_INFOTEXT:
        return PaletteRole{QPalette::Active, QPalette::ToolTipText};
    case COLOR_INFOBK:
        return PaletteRole{QPalette::Active, QPalette::ToolTipBase};
    default:
        return std::nullopt;
    }
}

// What was read of the desktop's look, read once on the window thread and again after each
// change: GetSysColor is asked from every paint, also of other threads' pictures.
struct ThemeState {
    std::mutex lock;
    bool read = false;
    bool hasPalette = false;
    QPalette palette;
    DesktopFont font;
    std::vector<DesktopThemeListener*> listeners;
};

ThemeState& Theme() {
    static ThemeState* state = new ThemeState; // asked by windows painted during the exit
    return *state;
}

void ReadTheme(ThemeState& state) {
    // The application's palette and font are the platform theme's, read from the desktop's
    // settings when the application object was made and again on each change.
    const QPalette palette = QGuiApplication::palette();
    const QFont font = QGuiApplication::font();
    state.hasPalette = !IsQtsBuiltInPalette(palette);
    state.palette = palette;
    state.font = IsQtsBuiltInFont(font)
                     ? DesktopFont{}
                     : DesktopFont{font.family().toStdString(), font.pointSizeF()};
    state.read = true;
}

// Reads the theme on first demand once the application object exists; false before.
bool EnsureRead(ThemeState& state) {
    if (state.read)
        return true;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return false;
    ReadTheme(state);
    return true;
}

void SendThemeChanged(HWND window) {
    SendMessage(window, WM_THEMECHANGED, 0, 0);
    InvalidateRect(window, nullptr, 1);
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SendThemeChanged(child);
}

// Hears the application object's news of a changed palette or font.
class ThemeChangeFilter : public QObject {
public:
    explicit ThemeChangeFilter(QObject* application) : QObject(application) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == QCoreApplication::instance() &&
            (event->type() == QEvent::ApplicationPaletteChange ||
             event->type() == QEvent::ApplicationFontChange))
            RefreshDesktopTheme();
        return false;
    }
};

} // namespace

std::optional<COLORREF> DesktopSysColor(int index) {
    ThemeState& state = Theme();
    const std::lock_guard guard(state.lock);
    if (!EnsureRead(state) || !state.hasPalette)
        return std::nullopt;
    const std::optional<PaletteRole> role = RoleOf(index);
    if (!role)
        return std::nullopt;
    return ColourOf(state.palette.color(role->group, role->role));
}

bool DesktopSetsPalette() {
    ThemeState& state = Theme();
    const std::lock_guard guard(state.lock);
    return EnsureRead(state) && state.hasPalette;
}

DesktopFont DesktopInterfaceFont() {
    ThemeState& state = Theme();
    const std::lock_guard guard(state.lock);
    return EnsureRead(state) ? state.font : DesktopFont{};
}

double InterfaceTextScale() {
    const DesktopFont font = DesktopInterfaceFont();
    return font.family.empty() || font.pointSize <= 0 ? 1.0 : font.pointSize / kQtDefaultPointSize;
}

void AddDesktopThemeListener(DesktopThemeListener* listener) {
    ThemeState& state = Theme();
    const std::lock_guard guard(state.lock);
    if (std::find(state.listeners.begin(), state.listeners.end(), listener) ==
        state.listeners.end())
        state.listeners.push_back(listener);
}

void RemoveDesktopThemeListener(DesktopThemeListener* listener) {
    ThemeState& state = Theme();
    const std::lock_guard guard(state.lock);
    std::erase(state.listeners, listener);
}

void RefreshDesktopTheme() {
    std::vector<DesktopThemeListener*> listeners;
    {
        ThemeState& state = Theme();
        const std::lock_guard guard(state.lock);
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
            return;
        ReadTheme(state);
        listeners = state.listeners;
    }
    for (DesktopThemeListener* listener : listeners)
        listener->DesktopThemeChanged();
    EnumWindows(
        [](HWND window, LPARAM) -> BOOL {
            SendThemeChanged(window);
            return 1;
        },
        0);
}

void FollowDesktopTheme() {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr)
        return;
    // The application owns the filter: it goes with the application object.
    application->installEventFilter(new ThemeChangeFilter(application));
}

} // namespace plat
