#include "platform/window/screensurface.h"

#include "platform/window/picturememory.h"

#include <QEvent>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <vector>

namespace plat {

namespace {

// The windows shown that wait for their first picture. Windows live on the interface thread
// alone, so the list needs no lock.
std::vector<ScreenSurface*>& ShownSurfaces() {
    static std::vector<ScreenSurface*> surfaces;
    return surfaces;
}

void ForgetShown(ScreenSurface* surface) {
    std::erase(ShownSurfaces(), surface);
}

} // namespace

ScreenSurface::ScreenSurface() : store_(this) {
    setSurfaceType(QSurface::RasterSurface);
}

ScreenSurface::~ScreenSurface() {
    ForgetShown(this);
    FinishPreparing();
}

void ScreenSurface::PaintShownAhead() {
    // Taken one at a time: a surface that goes meanwhile leaves the list itself.
    while (!ShownSurfaces().empty()) {
        ScreenSurface* surface = ShownSurfaces().back();
        ShownSurfaces().pop_back();
        surface->PaintAhead();
    }
}

void ScreenSurface::update() {
    dirty_ = true;
    requestUpdate();
}

void ScreenSurface::exposeEvent(QExposeEvent*) {
    ForgetShown(this);
    if (paintedAhead_ && !dirty_ && isExposed() && store_.size() == size()) {
        paintedAhead_ = false;
        store_.flush(Area());
        return;
    }
    Present();
}

void ScreenSurface::showEvent(QShowEvent* event) {
    QWindow::showEvent(event);
    PrepareStore();
    if (!isExposed() && std::ranges::find(ShownSurfaces(), this) == ShownSurfaces().end())
        ShownSurfaces().push_back(this);
}

bool ScreenSurface::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::UpdateRequest:
        if (dirty_)
            Present();
        return true;
    case QEvent::Paint: // the platforms that ask for paints instead of exposes
        // A window exposed again (as the window manager's framing does after the first
        // expose) whose picture has not changed shows the stored picture again.
        if (!dirty_ && storePainted_ && isExposed() && store_.size() == size())
            store_.flush(Area());
        else
            Present();
        return true;
    default:
        return QWindow::event(event);
    }
}

void ScreenSurface::PrepareStore() {
    if (size().isEmpty() || store_.size() == size())
        return;
    FinishPreparing();
    store_.resize(size());
    QPaintDevice* device = store_.paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image)
        return;
    const auto* image = static_cast<const QImage*>(device);
    const uchar* bits = image->constBits();
    const auto bytes = static_cast<std::size_t>(image->sizeInBytes());
    try {
        preparing_ = std::thread([bits, bytes] { MakePagesPresent(bits, bytes); });
    } catch (const std::system_error&) {
        // No thread to spare: the first paint makes the pages present.
    }
}

void ScreenSurface::FinishPreparing() {
    if (preparing_.joinable())
        preparing_.join();
}

void ScreenSurface::PaintStore(const QRect& area) {
    FinishPreparing();
    if (store_.size() != area.size())
        store_.resize(area.size());
    store_.beginPaint(area);
    if (QPaintDevice* device = store_.paintDevice()) {
        QPainter painter(device);
        Paint(painter);
    }
    store_.endPaint();
    storePainted_ = true;
}

QRect ScreenSurface::Area() const {
    return QRect(QPoint(0, 0), size());
}

void ScreenSurface::PaintAhead() {
    const QRect area = Area();
    if (isExposed() || area.isEmpty())
        return;
    dirty_ = false;
    PaintStore(area);
    paintedAhead_ = true;
}

void ScreenSurface::Present() {
    if (!isExposed())
        return;
    dirty_ = false;
    paintedAhead_ = false;
    const QRect area = Area();
    if (area.isEmpty())
        return;
    PaintStore(area);
    store_.flush(area);
}

} // namespace plat
