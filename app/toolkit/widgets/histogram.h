#pragma once
// Histogram: a short-lived painter of a chart with two axes inside a rectangle of a window
// while the window paints: ticks and numbers on both axes, then filled bars (rating
// distributions) or a polyline with dot markers and horizontal reference lines (rating and
// time histories). It keeps no data series; the window calls it once per bar or point.
#include "framework/draw/geometry.h"
#include "framework/draw/pen.h"

#include <cstdint>

class OutputDevice;

class Histogram {
public:
    // Binds the device (not owned; it must outlive the painter), stores the plot rectangle
    // and the ranges (an x step below 1 becomes 1; a y step below 1 lets Paint choose one)
    // and lays the chart out.
    Histogram(OutputDevice& device, const CRectangle& rect, int xMin, int xMax, int xStep, int yMin,
              int yMax, int yStep);
    virtual ~Histogram() = default;
    Histogram(const Histogram&) = delete;
    Histogram& operator=(const Histogram&) = delete;

    // Draws the axes with the device's pen, the ticks and their numbers. Call it first.
    void Paint();
    // One bar from x to x + x step up to the value, filled with the device's fill brush (or
    // the design's gradient); its value above it when it is at least 31 pixels wide.
    void DrawBar(int x, int value);
    // Makes the pen current and starts a new polyline.
    void SetPen(const Pen& pen);
    // The next point of the polyline, joined to the last one and marked with a dot; (-1, -1)
    // and nothing drawn when it lies outside the x range or a range is empty.
    Point PlotPoint(double x, double y);
    // A line across the plot at the y value with the pen; the device's pen is put back.
    void DrawHorizontalLine(double y, const Pen& pen);
    // The pixel column of an x value.
    int XToPixel(int x) const;
    // The pixels an x distance spans.
    int XToPixelDistance(int distance) const;

    // Writes an x number centred under the point.
    virtual void DrawXLabel(int value, const Point& point);
    // Writes a y number ending at the point, vertically centred on it.
    virtual void DrawYLabel(int value, const Point& point);

    // The dot markers' width in pixels (8 at start).
    void SetMarkerWidth(int width) { markerWidth = width; }

    // The derived layout.
    int GetPlotWidth() const { return plotWidth; }
    int GetPlotHeight() const { return plotHeight; }
    int GetBaseLine() const { return baseLine; }
    int GetPlotLeft() const { return plotLeft; }
    int GetPlotTop() const { return plotTop; }
    // The x step and the y step Paint chose (or was given).
    int GetXStep() const { return xStep; }
    int GetYStep() const { return yStep; }
    // Every how many x ticks Paint labelled.
    int GetLabelInterval() const { return labelInterval; }

protected:
    // Fills one bar: with the design's gradient when it is on, else with brush and pen.
    virtual void FillBar(const CRectangle& bar);

    OutputDevice& device;

private:
    void Layout();
    // The y step: the given one, else one that spans at least 20 pixels.
    int ChooseYStep() const;
    // The pixel row of a y value, rounded.
    int YToPixel(double y) const;
    // Writes the number with its top-left at the point.
    void WriteNumber(int value, int x, int y);
    // The size of a number's text in the device's font.
    Size NumberSize(int value);

    CRectangle rect;
    int xMin, xMax, xStep;
    int yMin, yMax, yStep;
    bool newLine = true;
    Point lastPoint{-1, -1};
    int markerWidth = 8;
    int labelInterval = 1;
    std::int16_t plotWidth = 0;
    std::int16_t plotHeight = 0;
    std::int16_t baseLine = 0;
    std::int16_t plotLeft = 0;
    std::int16_t plotTop = 0;
};
