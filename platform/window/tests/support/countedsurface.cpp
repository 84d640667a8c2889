/*
 * Wraps a 120 by 80 surface whose paint routine adds one to a counter and fills the area red, so
 * that the count alone tells a test whether an event led to painting.
 */
#include "platform/window/tests/support/countedsurface.h"

#include "platform/window/screensurface.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>

namespace screenview {

class CountedSurface::Surface : public plat::ScreenSurface {
public:
    int paints = 0;

protected:
    void Paint(QPainter& painter) override {
        ++paints;
        painter.fillRect(QRect(QPoint(0, 0), size()), Qt::red);
    }
};

CountedSurface::CountedSurface() : surface_(std::make_unique<Surface>()) {
    surface_->resize(120, 80);
    surface_->show();
}

// Defined here, where Surface is a complete type: the unique_ptr cannot delete it from the
// header's forward declaration.
CountedSurface::~CountedSurface() = default;

void CountedSurface::TakeEvents() {
    QCoreApplication::processEvents();
}

bool CountedSurface::Exposed() const {
    return surface_->isExposed();
}

int CountedSurface::Paints() const {
    return surface_->paints;
}

void CountedSurface::AskForUpdate() {
    surface_->update();
}

// sendEvent delivers the event before it returns, so no TakeEvents is needed for the surface to
// receive it.
void CountedSurface::ExposeAgain() {
    QPaintEvent again(QRect(QPoint(0, 0), surface_->size()));
    QCoreApplication::sendEvent(surface_.get(), &again);
}

} // namespace screenview
