#pragma once
// CFriendModeDia: friend mode, where the engine adapts its strength to the user's results.
// It shows the friend-mode games and score, and lets the user correct the handicap (in
// centipawns, -1000 to 1000) and choose whether the clock runs ("HandicapUseClock").
#include "app/dialogs/rzframedialog.h"

class PlayingParams;

class CFriendModeDia : public RZChessDialog {
public:
    static constexpr unsigned kTemplate = 477;
    static constexpr int kHelpTopic = 27;
    static constexpr int kUseClock = 1736, kHandicap = 1595, kSpin = 1004;
    static constexpr int kHandicapLabel = 1594, kGamesLabel = 1276, kScoreLabel = 1224;
    static constexpr int kGames = 1100, kScore = 1101;
    // The handicap's range; a typed value beyond it is brought into it.
    static constexpr int kLowest = -1000, kHighest = 1000;
    // The most characters the handicap field takes.
    static constexpr int kMaxCharacters = 5;

    // The dialog over the parent with the games, the score in percent and the handicap
    // (in/out, kept by the caller).
    CFriendModeDia(plat::CWnd* parent, int games, int scorePercent, int& handicap,
                   PlayingParams& playing);
    // Texts, the statistics, the handicap and the clock setting.
    plat::BOOL OnInitDialog() override;
    // Ends the dialog, then takes the handicap (the number the field starts with, 0 without
    // one, brought into -1000 to 1000) and the clock setting.
    void OnOK() override;

    // The handicap a text stands for: its leading decimal number (characters after it are
    // ignored, no number gives 0), brought into the spin range.
    static int ParseHandicap(const std::string& text);

private:
    int games;
    int scorePercent;
    int& handicap;
    PlayingParams& playing;
};

// Runs the friend-mode dialog over the current frame; true on OK with the handicap and
// "HandicapUseClock" stored, false on Cancel with both unchanged.
bool AskFriendMode(int games, int scorePercent, int& handicap, PlayingParams& playing);
