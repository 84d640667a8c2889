#pragma once
// EloHistogramWin: the course of a member's rating in one category: the rating after each of
// his last games (or all of them) as a line with a dot per game over the game number, a
// dotted line at the best rating after his first ten games, and the current and best ratings
// as text.
#include "framework/window/window.h"

#include <cstdint>

class RatingHistory;

class EloHistogramWin : public Window {
public:
    static constexpr std::int32_t kLastGames = 120;
    static constexpr int kLastGamesDot = 5;
    static constexpr int kAllGamesDot = 3;
    // Games up to this number never set the best line.
    static constexpr std::int32_t kUnsettledGames = 10;

    // What one painting shows.
    struct Layout {
        std::int32_t games = 0; // the category's games
        std::int32_t shown = 0;
        std::int32_t xMin = 0;
        std::int32_t xMax = 0;
        std::int32_t yMin = 0;
        std::int32_t yMax = 0;
        // The games plotted: first + 1 .. games.
        std::int32_t firstPlotted = 0;
    };

    // A child of the parent over the history (not owned) and the category flags.
    EloHistogramWin(Window* parent, const RatingHistory& history, std::uint32_t flags);

    void SetGamesWindow(std::int32_t games) { gamesWindow = games; }
    std::int32_t GetGamesWindow() const { return gamesWindow; }
    void SetDotWidth(int width) { dotWidth = width; }
    int GetDotWidth() const { return dotWidth; }

    Layout ComputeLayout() const;
    // The highest rating after a plotted game above the tenth; 0 when there is none.
    std::int32_t BestRating(const Layout& layout) const;

    void Paint(const CRectangle& area) override;

private:
    void PaintTexts(std::int32_t best);

    const RatingHistory& history;
    std::uint32_t flags;
    std::int32_t gamesWindow = kLastGames;
    int dotWidth = kLastGamesDot;
};
