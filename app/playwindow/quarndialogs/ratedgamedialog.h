#pragma once
// CRatedGameDialog: before a rated game against the engine, the user's record in rated games
// (name, rating, title, wins, draws, losses, score and capital) and the engine's strength: an
// Elo on a slider, or unleashed at full strength; doubling and the clock. OK stores the
// strength into the caller's record and "Doubling" and "HandicapUseClock" into the play
// settings.
#include "app/dialogs/rzframedialog.h"
#include "app/play/quarn/ratedgames.h"

#include <string>

class PlayingParams;

class CRatedGameDialog : public RZChessDialog {
public:
    static constexpr unsigned kTemplate = 366;
    static constexpr int kHelpTopic = 16;
    static constexpr int kResults = 1220, kName = 1226, kNameValue = 1219, kRatingValue = 1229;
    static constexpr int kTitleValue = 1230, kWinsValue = 1231, kDrawsValue = 1232;
    static constexpr int kLossesValue = 1233, kScoreValue = 1235, kCapitalValue = 1236;
    static constexpr int kDoubling = 1240, kStrengthGroup = 1239, kUnleashed = 1227;
    static constexpr int kMinValue = 1234, kChosenValue = 1237, kMaxValue = 1238;
    static constexpr int kSlider = 1228, kUseClock = 1736;

    // The dialog over the parent on the records and the play settings (kept by the caller).
    CRatedGameDialog(plat::CWnd* parent, RatedResultStore& games, EngineStrength& strength,
                     PlayingParams& playing);
    // Texts, the fill from the strength record, the unleashed reaction, the focus on OK.
    plat::BOOL OnInitDialog() override;
    // The results, the user's name and the unleashed check box.
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // The slider's movement.
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Ends the dialog, then stores the choice.
    void OnOK() override;

    // The score line of the statistics: "4/6   +2     =67%" for 3 wins, 2 draws, 1 loss.
    static std::string ScoreText(int wins, int draws, int losses);
    // The slider's range for the record: minimum and maximum.
    static std::pair<int, int> SliderRange(const EngineStrength& strength);

private:
    // Shows the record and the strength.
    void Fill(const EngineStrength& from);
    void ShowStatistics();
    void ReactToUnleashed();
    void ShowResults();
    void ChangeName();
    // The strength into the caller's record, doubling and the clock into the settings.
    void Store();

    RatedResultStore& games;
    EngineStrength& strength;
    PlayingParams& playing;
    EngineStrength kept;
    bool keptTaken = false;
    bool busy = false;
};

// Runs the rated-game dialog over the main frame; true on OK with the choice stored.
bool RunRatedGameDialog(RatedResultStore& games, EngineStrength& strength, PlayingParams& playing);
