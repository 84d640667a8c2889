#pragma once
// ScreenSurface: a window of the window system that shows a picture painted whole into a
// backing store of its own, on every expose and after every update asked for; a window exposed
// again with its picture unchanged shows the stored picture without painting it anew. The first
// picture of a window just shown is ready before the window manager has mapped it: the store
// is made when the window is shown, a thread of its own makes all of the store's memory
// present, and the picture is painted into it when the interface thread next waits (while the
// window manager maps the window). The first expose then only shows that picture, unless it
// changed meanwhile. Otherwise the page faults of each of the store's pages and the composing
// of the picture (some milliseconds for a main window) would come after the window manager's
// answer, when the user waits for the picture.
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

    // Paints the first picture of the windows shown since the last call that wait for their
    // first expose. Called by the interface thread before it waits for the window system.
    static void PaintShownAhead();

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
    // The whole window, in its own coordinates.
    QRect Area() const;
    // Paints the picture into the store, made the window's size.
    void PaintStore(const QRect& area);
    // Paints the picture into the store before the window is exposed.
    void PaintAhead();
    // Paints the picture into the store and shows it, when the window is exposed.
    void Present();

    QBackingStore store_;
    std::thread preparing_;
    bool dirty_ = false;
    // The store holds the current picture, painted before the window was exposed.
    bool paintedAhead_ = false;
    // The store holds a picture: the last one painted, current unless dirty_ says otherwise.
    bool storePainted_ = false;
};

} // namespace plat
