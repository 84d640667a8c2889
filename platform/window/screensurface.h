#pragma once
// ScreenSurface: a window of the window system that shows a picture painted whole into a
// backing store of its own, on every expose and after every update asked for. Its store is made
// when the window is shown, before the window system maps it, and a thread of its own then
// makes all of the store's memory present while the window manager maps the window:
// the first paint of a large window would otherwise take a page fault for each of its pages
// (some milliseconds for a main window), after the window manager's answer, when the user
// waits for the picture.
#include <QBackingStore>
#include <QWindow>

#include <thread>

class QPainter;

namespace plat {

class ScreenSurface : public QWindow {
public:
    ScreenSurface();
    ~ScreenSurface() override;
    ScreenSurface(const ScreenSurface&) = delete;
    ScreenSurface& operator=(const ScreenSurface&) = delete;

    // Asks for the whole picture to be painted and shown again soon (on the window system's next
    // update request).
    void update();

protected:
    // Paints the whole picture; the painter's device has the window's size.
    virtual void Paint(QPainter& painter) = 0;

    void exposeEvent(QExposeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Makes the store the window's size and starts making its memory present.
    void PrepareStore();
    // Waits until the store's memory is present.
    void FinishPreparing();
    // Paints the picture into the store and shows it, when the window is exposed.
    void Present();

    QBackingStore store_;
    std::thread preparing_;
    bool dirty_ = false;
};

} // namespace plat
