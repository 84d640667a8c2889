/*
 * Finds the Qt window whose title equals that of the given handle and sends it a mouse move with
 * no button pressed.
 */
#include "app/playwindow/activity/tests/support/mousedriver.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>

namespace activitytest {

bool ReportMouseMove(plat::HWND hwnd, int x, int y) {
    const QString title = QString::fromStdString(plat::GetWindowText(hwnd));
    for (QWindow* view : QGuiApplication::topLevelWindows()) {
        if (view->title() != title)
            continue;
        const QPointF local(x, y);
        QMouseEvent move(QEvent::MouseMove, local, view->mapToGlobal(local), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers before it returns, which is why the event can live on the stack; the
        // first window with the title ends the search.
        QCoreApplication::sendEvent(view, &move);
        return true;
    }
    return false;
}

} // namespace activitytest
