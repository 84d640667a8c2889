#pragma once
// CGameOptionsPPage: the options page of how the program plays and helps during a game: when
// the engine resigns and offers draws, single-click move entry, premoves, the coach's hint
// time and blunder threshold, and four display choices. It stores into the playing and chess
// settings whenever it is left, on Apply and on OK.
#include "app/optionssheet/optionspage.h"

#include <array>
#include <string>

class ChessParams;
class PlayingParams;

class CGameOptionsPPage : public OptionsPage {
public:
    static constexpr unsigned kTemplate = 350;
    static constexpr int kHelpContext = 65;
    // The change bit of every control of the page: the notation's settings changed.
    static constexpr std::uint32_t kChangeBit = 0x400;
    // The application event Apply announces its changes with.
    static constexpr std::int32_t kSettingsEvent = 25;
    // Radio groups, in the order of their values 0, 1, 2.
    static constexpr std::array<int, 3> kResign = {1300, 1301, 1302};
    static constexpr std::array<int, 3> kDraw = {1305, 1306, 1307};
    static constexpr std::array<int, 3> kSingleClick = {1310, 1311, 1312};
    static constexpr std::array<int, 3> kPreMove = {1313, 1314, 1315};
    static constexpr int kHintTime = 1168;
    static constexpr int kHintSpin = 1171;
    static constexpr int kThreshold = 1169;
    static constexpr int kThresholdSpin = 1170;
    static constexpr int kDisplayEco = 1359;
    static constexpr int kTurnBoard = 1360;
    static constexpr int kMoveArrow = 1361;
    static constexpr int kPromoteQueen = 1362;

    // The page over the settings (not owned), which outlive it.
    CGameOptionsPPage(PlayingParams& playing, ChessParams& chess);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Shows the settings again.
    void OnEnterPage() override;
    // Reads the controls and stores them.
    void OnLeavePage() override;
    // Stores; with changes, broadcasts the settings event and clears the bits.
    bool Apply() override;
    void StoreOnOk() override;

    // The page's values between the settings and the controls.
    struct Fields {
        std::string hintTime;
        std::string threshold;
        int resign = -1;
        int draw = -1;
        int singleClick = -1;
        int preMove = -1;
        bool displayEco = false;
        bool turnBoard = false;
        bool moveArrow = false;
        bool promoteQueen = false;
    };
    const Fields& GetFields() const { return fields; }

private:
    void Load();
    void Store();
    void WriteControls();
    void ReadControls();
    // A click on a radio button of the page's four groups; false for other controls.
    bool SelectRadio(int id);

    PlayingParams& playing;
    ChessParams& chess;
    Fields fields;
    bool writing = false;
};
