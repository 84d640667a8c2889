#pragma once
// CBookOptions: how an engine plays from its opening book: whether it uses the book, whether
// the book is a tournament book, and the five play numbers, one by one or from the Optimal,
// Normal and Handicap presets. Only OK writes the caller's flag and record.
#include "app/dialogs/rzdialog.h"
#include "app/engines/booksettings.h"

#include <cstdint>

class CBookOptions : public RZDialog {
public:
    static constexpr unsigned kTemplate = 348;
    static constexpr int kHelpTopic = 25;
    static constexpr int kUseBook = 1157;
    static constexpr int kTournamentBook = 1158;
    static constexpr int kVarietyGroup = 1160;
    static constexpr int kVariety = 1159;
    static constexpr int kInfluenceGroup = 1162;
    static constexpr int kInfluence = 1161;
    static constexpr int kLearningGroup = 1164;
    static constexpr int kLearning = 1163;
    static constexpr int kOptimal = 1153;
    static constexpr int kNormal = 1165;
    static constexpr int kHandicap = 1166;
    static constexpr int kMinGamesLabel = 1154;
    static constexpr int kMinGames = 1155;
    static constexpr int kMinGamesSpin = 1156;
    static constexpr int kMaxMoveLabel = 1167;
    static constexpr int kMaxMove = 1168;
    static constexpr int kMaxMoveSpin = 1169;
    // The variety slider shows this less the statistics exponent.
    static constexpr int kVarietyBase = 350;
    static constexpr int kMaxMinGames = 1000;
    static constexpr int kMaxMaxMove = 100;

    // Over the caller's flag and record (not owned).
    CBookOptions(plat::CWnd* parent, std::uint8_t& useBook,
                 ChessEngine64::EngineBookOptions& options);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void DoDataExchange(plat::CDataExchange* exchange) override;
    // Validates the numbers (out of range keeps the dialog open), then writes the caller's
    // flag and record.
    void OnOK() override;

private:
    // The control values from the flag, the record's type and the working copy.
    void LoadValues();
    void Preset(void (ChessEngine64::BookPlaySettings::*set)(), bool tournament);

    std::uint8_t& useBookFlag;
    ChessEngine64::EngineBookOptions& options;
    ChessEngine64::BookPlaySettings working;
    int useBook = 0;
    int tournamentBook = 0;
    int variety = 0;
    int influence = 0;
    int learning = 0;
    int minGames = 0;
    int maxMove = 0;
};

// Runs the dialog over the flag and record; true on OK, when both hold the new values.
bool EditBookOptions(std::uint8_t& useBook, ChessEngine64::EngineBookOptions& options);
