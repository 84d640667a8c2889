#pragma once
// CHandicapDia: the engine's personality when it plays weakened: the strength to play at, the
// blunder range, seven style sliders, the preferred pieces and the share of chance, with nine
// ready-made personalities and the defaults, and whether the clock runs ("HandicapUseClock").
#include "app/dialogs/rzframedialog.h"

#include <array>
#include <cstdint>
#include <string>

class PlayingParams;

// The values of an engine personality the dialog edits (the level's personality record
// copies them in and out).
struct PersonalityValues {
    // Bits of the preferred piece kinds.
    static constexpr std::int16_t kKing = 2, kQueen = 4, kKnight = 8, kBishop = 16, kRook = 32,
                                  kPawn = 64;
    std::int32_t randomness = 50;
    std::int32_t engineRating = 2400;
    std::int32_t targetRating = 1600;
    std::int16_t blunderRange = 5;
    std::int16_t kingAttack = 50;
    std::int16_t kingDefence = 50;
    std::int16_t pawnStructure = 50;
    std::int16_t piecePlacement = 50;
    std::int16_t mobility = 50;
    std::int16_t centreControl = 50;
    std::int16_t pieceTrading = 50;
    std::int16_t piecePlaySet = 0;
    std::int16_t piecePlay = 50;
    bool levelMode = false;
    bool operator==(const PersonalityValues&) const = default;
};

// A ready-made personality: its button and what it sets over the defaults.
struct PersonalityPreset {
    int button;
    const char* name;
    std::int16_t pieces;
    std::int16_t kingAttack, kingDefence, blunderRange, pieceTrading, pawnStructure, piecePlacement,
        centreControl, mobility, piecePlay, randomness;
};

class CHandicapDia : public RZChessDialog {
public:
    static constexpr unsigned kTemplate = 480;
    static constexpr int kHelpTopic = 15;
    static constexpr int kStrength = 1603, kBlunder = 1229, kKingAttack = 1230;
    static constexpr int kKingDefence = 1231, kPieceTrading = 1232, kPawnStructure = 1236;
    static constexpr int kPiecePlay = 1235, kPiecePlacement = 1237, kMobility = 1233;
    static constexpr int kCentreControl = 1234, kRandom = 1238, kUseClock = 1736;
    static constexpr int kStrengthLow = 1597, kStrengthValue = 1298, kStrengthHigh = 1599;
    static constexpr int kBlunderLow = 1600, kBlunderValue = 1299, kBlunderHigh = 1601;
    static constexpr int kDefaults = 1621;
    // The piece check boxes: king, queen, knight, bishop, rook, pawn.
    static constexpr std::array<int, 6> kPieceBoxes = {1046, 1047, 1048, 1049, 1050, 1051};
    // The strength every preset and the defaults set.
    static constexpr int kPresetStrength = 1800;
    // The nine presets in button order.
    static const std::array<PersonalityPreset, 9> kPresets;

    // The dialog over the parent on the values and the play settings (kept by the caller).
    CHandicapDia(plat::CWnd* parent, PersonalityValues& values, PlayingParams& playing);
    // Texts, slider ranges (the strength from half to 85 % of the engine's rating), the
    // values and the clock setting.
    plat::BOOL OnInitDialog() override;
    // The presets and the defaults.
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Releasing the strength or blunder slider refreshes its value label.
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Ends the dialog, then the values (choice by personality) and the clock setting.
    void OnOK() override;

    // The blunder range in tenths of a pawn as a text: 5 "0.5", 100 "10.0".
    static std::string BlunderText(int tenths);

private:
    // Shows the values on the sliders, boxes and labels.
    void ShowValues();
    // The defaults, then the preset's values (null: the defaults only); the clock stays.
    void ApplyPreset(const PersonalityPreset* preset);
    void RefreshLabels();

    PersonalityValues& values;
    PlayingParams& playing;
    PersonalityValues shown;
};

// Runs the personality dialog over the current frame; true on OK with the values and
// "HandicapUseClock" stored, false on Cancel with both unchanged.
bool AskPersonality(PersonalityValues& values, PlayingParams& playing);
