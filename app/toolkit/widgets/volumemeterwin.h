#pragma once
// VolumeMeterWin: a sound-level meter that can also show progress. A smooth progress bar
// (vertical in the media encoder window, horizontal in the media player window) driven through
// the progress-display interface: Start sets the range, SetPosition moves the bar, Refresh
// fills it; every other progress operation is accepted and ignored.
#include "app/core/feedback/feedbackdevice.h"
#include "framework/window/rzprogressctrl.h"
#include "framework/window/window.h"

#include <cstdint>

class VolumeMeterWin : public Window {
public:
    // The meter as a progress display. Window and FeedBackDevice both declare a Close of
    // their own, so the meter hands out this view instead of deriving from both.
    class Device : public FeedBackDevice {
    public:
        explicit Device(VolumeMeterWin& meter) : meter(meter) {}
        void Start(std::int64_t total, std::int64_t base) override { meter.Start(total, base); }
        void SetPosition(std::int64_t value) override { meter.SetPosition(value); }
        void Step(std::int64_t, std::int32_t) override {}
        void Refresh() override { meter.SetFull(); }

    private:
        VolumeMeterWin& meter;
    };

public:
    // A child window of the parent whose bar shows a percentage when asked and fills upwards
    // when vertical; started with range 100 and base 0.
    VolumeMeterWin(Window* parent, bool showPercentage, bool vertical);

    // A new run: the range is the total (1 for 0), positions count from the base.
    void Start(std::int64_t total, std::int64_t startBase);
    // Moves the bar to the value less the base and updates the window at once.
    void SetPosition(std::int64_t value);
    // Fills the bar to the total.
    void SetFull();
    // The meter as a progress display for progress groups.
    FeedBackDevice& GetDevice() { return device; }

    // The texture's colour becomes the window's solid background and the bar's texture.
    void ChangeBackgroundTexture(const Texture& texture) override;
    // The bar paints itself: it is only invalidated.
    void Paint(const CRectangle& area) override;
    // Lays the bar out again and invalidates.
    void Resize() override;

    // The run's figures: total (at least 1), base, position and start time in whole seconds.
    std::int64_t GetTotal() const { return total; }
    std::int64_t GetBase() const { return base; }
    std::int64_t GetPosition() const { return position; }
    std::uint32_t GetStartSeconds() const { return startSeconds; }
    // The bar control.
    RZProgressCtrl& GetBar() { return bar; }

private:
    // The bar spans the window from x 5, with a sixth of the height (at least 1) kept free
    // above and below it and a width of at least 10.
    void LayoutBar();

    RZProgressCtrl bar;
    Device device{*this};
    std::int64_t total = 1;
    std::int64_t base = 0;
    std::int64_t position = 0;
    std::uint32_t startSeconds = 0;
};
