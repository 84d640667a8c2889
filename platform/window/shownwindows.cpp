#include "platform/window/shownwindows.h"

#include "platform/window/screensurface.h"
#include "platform/window/window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <thread>
#include <vector>

namespace plat {

namespace {

// The pause between two looks at the window system's events.
constexpr std::chrono::milliseconds kStep{2};

// The shown top-level windows that the screen does not show yet.
std::vector<QPointer<QWindow>> WindowsAwaitingTheScreen() {
    std::vector<QPointer<QWindow>> waiting;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->isVisible() && !window->isExposed() &&
            !(window->windowStates() & Qt::WindowMinimized))
            waiting.emplace_back(window);
    return waiting;
}

bool AllShown(const std::vector<QPointer<QWindow>>& windows) {
    return std::ranges::all_of(windows, [](const QPointer<QWindow>& window) {
        return window.isNull() || window->isExposed();
    });
}

} // namespace

bool PutShownWindowsOnScreen(std::chrono::milliseconds ceiling) {
    UpdateThreadWindows();
    const std::vector<QPointer<QWindow>> waiting = WindowsAwaitingTheScreen();
    const auto end = std::chrono::steady_clock::now() + ceiling;
    for (QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
         !AllShown(waiting) && std::chrono::steady_clock::now() < end;
         QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents))
        std::this_thread::sleep_for(kStep);
    // The first expose showed the picture painted ahead; what changed since is drawn now.
    for (const QPointer<QWindow>& window : waiting)
        if (auto* surface = dynamic_cast<ScreenSurface*>(window.data());
            surface && surface->isExposed()) {
            surface->update();
            QEvent request(QEvent::UpdateRequest);
            QCoreApplication::sendEvent(surface, &request);
        }
    QGuiApplication::sync();
    return AllShown(waiting);
}

} // namespace plat
