/*
 * Drives and inspects the Qt window behind a plat window handle. Every call but
 * PaintShownViewsAhead finds that window anew by its title, then either reads its state or sends
 * it an event directly. When no window is found, queries answer false, none or an empty rectangle,
 * and actions return false with nothing sent. A true result from a Report function means that the
 * event was delivered, not that the window made use of it.
 */
#include "platform/window/tests/support/screenviewdriver.h"

#include "platform/window/screensurface.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QWheelEvent>
#include <QWindow>

namespace screenview {

namespace {

// The title is the only link between the handle and the Qt window, and the first match wins, so a
// test needs titles that differ among its open windows.
QWindow* ViewOf(plat::HWND hwnd) {
    const QString title = QString::fromStdString(plat::GetWindowText(hwnd));
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->title() == title)
            return window;
    return nullptr;
}

// The Qt key of a virtual key; 0 for keys the driver does not report.
int QtKey(int virtualKey) {
    // Qt numbers the digit and capital letter keys by their character codes, so these values pass
    // through unchanged.
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return virtualKey;
    // The function keys are consecutive on both sides: 0x73 is 3 past 0x70 and becomes Key_F1 + 3,
    // which is F4.
    if (virtualKey >= 0x70 && virtualKey <= 0x7B)
        return Qt::Key_F1 + (virtualKey - 0x70);
    switch (virtualKey) {
    case plat::VK_SHIFT:
        return Qt::Key_Shift;
    case plat::VK_CONTROL:
        return Qt::Key_Control;
    case plat::VK_MENU:
        return Qt::Key_Alt;
    case kSlashKey:
        return Qt::Key_Slash;
    default:
        return 0;
    }
}

Qt::KeyboardModifiers Modifiers(unsigned held) {
    Qt::KeyboardModifiers modifiers;
    if (held & HeldShift)
        modifiers |= Qt::ShiftModifier;
    if (held & HeldCtrl)
        modifiers |= Qt::ControlModifier;
    if (held & HeldAlt)
        modifiers |= Qt::AltModifier;
    return modifiers;
}

} // namespace

void PaintShownViewsAhead() {
    plat::ScreenSurface::PaintShownAhead();
}

bool IsExposed(plat::HWND hwnd) {
    const QWindow* view = ViewOf(hwnd);
    return view && view->isExposed();
}

// None means that the view is missing or not exposed, or that the point lies outside the grabbed
// picture. It compares unequal to every colour, so a test for a colour simply fails then.
std::optional<plat::COLORREF> ShownPixel(plat::HWND hwnd, int x, int y) {
    QWindow* view = ViewOf(hwnd);
    if (!view || !view->isExposed())
        return std::nullopt;
    // Grabs from the screen instead of asking the window to draw, so painting that has not reached
    // the screen does not show up here.
    const QImage shown = view->screen()->grabWindow(view->winId()).toImage();
    if (!shown.rect().contains(x, y))
        return std::nullopt;
    const QColor color = shown.pixelColor(x, y);
    // Red goes in the lowest byte and blue in the third: a pure red of 0xC0 gives 0x0000C0, a pure
    // blue of 0xC0 gives 0xC00000.
    return static_cast<plat::COLORREF>(color.red() | (color.green() << 8) | (color.blue() << 16));
}

plat::RECT ViewRect(plat::HWND hwnd) {
    const QWindow* view = ViewOf(hwnd);
    if (!view)
        return plat::RECT{0, 0, 0, 0};
    const QRect place = view->geometry();
    // The right and bottom edges lie just past the last pixel. QRect::right() would be one less: a
    // left of 60 and a width of 240 give 300 here, but 299 there.
    return plat::RECT{place.left(), place.top(), place.left() + place.width(),
                      place.top() + place.height()};
}

bool PlaceFromOutside(plat::HWND hwnd, const plat::RECT& client) {
    QWindow* view = ViewOf(hwnd);
    if (!view)
        return false;
    // The size is the difference of the edges, the inverse of ViewRect: edges 60 and 300 give a
    // width of 240.
    view->setGeometry(QRect(QPoint(client.left, client.top),
                            QSize(client.right - client.left, client.bottom - client.top)));
    return true;
}

bool BypassesWindowManager(plat::HWND hwnd) {
    const QWindow* view = ViewOf(hwnd);
    return view && view->flags().testFlag(Qt::BypassWindowManagerHint);
}

bool ShowsAsDialogWithOnlyClose(plat::HWND hwnd) {
    const QWindow* view = ViewOf(hwnd);
    if (!view || view->type() != Qt::Dialog)
        return false;
    const Qt::WindowFlags flags = view->flags();
    // The close button must be asked for by its own flag, and both size buttons must be absent.
    return flags.testFlag(Qt::CustomizeWindowHint) && flags.testFlag(Qt::WindowCloseButtonHint) &&
           !flags.testFlag(Qt::WindowMinimizeButtonHint) &&
           !flags.testFlag(Qt::WindowMaximizeButtonHint);
}

bool HasFixedSize(plat::HWND hwnd) {
    const QWindow* view = ViewOf(hwnd);
    // The size is fixed when the minimum and maximum both equal the present size, which leaves no
    // room to resize.
    return view && view->minimumSize() == view->size() && view->maximumSize() == view->size();
}

bool ReportKey(plat::HWND hwnd, bool press, int virtualKey, unsigned held, const char* text) {
    QWindow* view = ViewOf(hwnd);
    const int key = QtKey(virtualKey);
    // A key that QtKey does not map is refused here, so no event with key 0 is sent.
    if (!view || key == 0)
        return false;
    QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, Modifiers(held),
                    QString::fromLatin1(text));
    QCoreApplication::sendEvent(view, &event);
    return true;
}

bool ReportClick(plat::HWND hwnd, int x, int y, unsigned held) {
    QWindow* view = ViewOf(hwnd);
    if (!view)
        return false;
    const QPointF local(x, y);
    const QPointF global = view->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Modifiers(held));
    QCoreApplication::sendEvent(view, &press);
    // The release names the left button as its cause but no button as still held, since Qt gives
    // the state after the event.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Modifiers(held));
    QCoreApplication::sendEvent(view, &release);
    return true;
}

bool ReportWheel(plat::HWND hwnd, int x, int y, int vertical, int sideways) {
    QWindow* view = ViewOf(hwnd);
    if (!view)
        return false;
    const QPointF local(x, y);
    // The pixel distance stays empty and the turn goes in as an angle, sideways in x and vertical
    // in y. Qt counts it in eighths of a degree, so 120 is a step of 15 degrees.
    QWheelEvent wheel(local, view->mapToGlobal(local), QPoint(), QPoint(sideways, vertical),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &wheel);
    return true;
}

} // namespace screenview
