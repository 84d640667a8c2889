#pragma once
// TimeHistogramWindow: the server's day histogram over the hours 0 to 24, its values as a line
// with the largest and the smallest positive value marked by dotted lines.
#include "framework/window/window.h"

#include <cstdint>

class TimeHistogram;

class TimeHistogramWindow : public Window {
public:
    // The histogram is not owned; it must outlive the window.
    TimeHistogramWindow(Window* parent, TimeHistogram& histogram);

    void Paint(const CRectangle& area) override;
    // The top of the y axis: the maximum's whole five hundreds plus 500.
    static std::int32_t AxisTop(std::int32_t maximum);

private:
    TimeHistogram& histogram_;
};
