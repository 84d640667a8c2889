#pragma once
// CEngineSearchParamsPPage: the options page that switches four kinds of engine assistance on
// and off: the engine's line animated on the board, the coach watching, the spy on the
// engine's plan and the threatened squares. It stores on Apply and on OK.
#include "app/optionssheet/optionspage.h"

class ChessParams;
class EngineSearchParams;
class PlayingParams;

class CEngineSearchParamsPPage : public OptionsPage {
public:
    static constexpr unsigned kTemplate = 25117;
    static constexpr int kHelpContext = 557;
    static constexpr int kEngineLine = 2626;
    static constexpr int kCoach = 2627;
    static constexpr int kSpy = 2628;
    static constexpr int kThreatenedSquares = 2629;
    // The change bit of the engine-line box: the engine's reports changed.
    static constexpr std::uint32_t kChangeBit = 0x2000;
    // The application event Apply announces the change with.
    static constexpr std::int32_t kEngineEvent = 21;

    // The page over the settings (not owned), which outlive it.
    CEngineSearchParamsPPage(EngineSearchParams& engineSearch, PlayingParams& playing,
                             ChessParams& chess);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Stores the four boxes; with a changed engine-line box, broadcasts the engine event and
    // clears the bits.
    bool Apply() override;
    void StoreOnOk() override;

private:
    void Store();

    EngineSearchParams& engineSearch;
    PlayingParams& playing;
    ChessParams& chess;
};
