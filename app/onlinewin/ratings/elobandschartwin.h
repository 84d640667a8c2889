#pragma once
// EloBandsChartWin: the chart window of a member's games by opponent strength: the games
// against each 50-point band (the distribution) or the performance against each band with
// more than 3 games.
#include "app/onlinewin/ratings/opponentbands.h"
#include "framework/window/window.h"

class EloBandsChartWin : public Window {
public:
    enum class Kind { Distribution, Performance };

    // A child of the parent over the bands; white background, light red fill until painted.
    EloBandsChartWin(Window* parent, const OpponentBands& bands, Kind kind);

    // The axes' ranges of the chart.
    struct Axes {
        std::int32_t xMin = 0;
        std::int32_t xMax = 0;
        std::int32_t xStep = OpponentBands::kWidth;
        std::int32_t yMin = 0;
        std::int32_t yMax = 0;
        std::int32_t yStep = 0;
    };
    Axes ComputeAxes() const;

    void Paint(const CRectangle& area) override;

private:
    const OpponentBands& bands;
    Kind kind;
};
