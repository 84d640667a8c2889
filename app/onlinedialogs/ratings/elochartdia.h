#pragma once
// CEloChartDia: the course of a member's rating in one category over his games, with the
// button that switches between his last 120 games and all of them.
#include "app/dialogs/rzframedialog.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>

class EloHistogramWin;
class RatingHistory;
class Window;

class CEloChartDia : public RZChessDialog {
public:
    static constexpr unsigned kTemplate = 5182;
    static constexpr int kChartPlace = 1831;
    static constexpr int kSwitch = 2208;

    CEloChartDia(plat::CWnd* parent, const SString& name, const RatingHistory& history,
                 std::uint32_t flags);
    ~CEloChartDia() override;

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;

    // Switches between the last games and all games and repaints.
    void Switch();
    bool ShowsAllGames() const { return allGames; }
    EloHistogramWin* GetChart() const;

private:
    SString name;
    const RatingHistory& history;
    std::uint32_t flags;
    bool allGames = false;
    std::unique_ptr<Window> chart;
};

// Runs the dialog over the current frame; always true.
bool RunEloChartDialog(const SString& name, const RatingHistory& history, std::uint32_t flags);
