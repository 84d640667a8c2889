/*
 * Edits an engine personality on a private copy, so that the caller's values change on OK alone.
 * OnInitDialog sets the slider ranges and puts the copy, shown, on the controls; ApplyPreset
 * overwrites it and displays it again. The style sliders, the random slider and the piece boxes
 * are collected only in OnOK, whereas the strength goes into shown as soon as its slider moves.
 * OnOK then copies shown back in one piece, together with the clock setting.
 */
#include "app/playwindow/quarndialogs/handicapdialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/settings/playingparams.h"
#include "platform/controls/trackbarcontrol.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kPersonalityCaptionText = 863;
constexpr int kPersonalityClockText = 1035;
constexpr int kPersonalityDefaultsText = 218;
// The first of the six piece texts (king, queen, knight, bishop, rook, pawn).
constexpr int kFirstPieceText = 94;
// Same order as kPieceBoxes and as the catalog texts counted from kFirstPieceText. The loops use
// one index for all three, so a new order has to be applied to all of them.
constexpr std::int16_t kPieceBits[] = {PersonalityValues::kKing,   PersonalityValues::kQueen,
                                       PersonalityValues::kKnight, PersonalityValues::kBishop,
                                       PersonalityValues::kRook,   PersonalityValues::kPawn};

// Group boxes and preset buttons with their catalog texts.
constexpr std::pair<int, int> kPersonalityTexts[] = {
    {1596, 50001}, {1598, 50002}, {1602, 50003}, {1605, 50004}, {1607, 50005},
    {1622, 324},   {1611, 50007}, {1624, 50279}, {1608, 50280}, {1609, 50281},
    {1610, 50282}, {1612, 50012}, {1613, 50013}, {1614, 50017}, {1615, 50015},
    {1616, 50014}, {1617, 50016}, {1618, 50018}, {1619, 50020}, {1620, 50019}};

// The style sliders (0 to 100) and the fields they edit.
constexpr std::pair<int, std::int16_t PersonalityValues::*> kStyleSliders[] = {
    {CHandicapDia::kBlunder, &PersonalityValues::blunderRange},
    {CHandicapDia::kKingAttack, &PersonalityValues::kingAttack},
    {CHandicapDia::kKingDefence, &PersonalityValues::kingDefence},
    {CHandicapDia::kPieceTrading, &PersonalityValues::pieceTrading},
    {CHandicapDia::kPawnStructure, &PersonalityValues::pawnStructure},
    {CHandicapDia::kPiecePlay, &PersonalityValues::piecePlay},
    {CHandicapDia::kPiecePlacement, &PersonalityValues::piecePlacement},
    {CHandicapDia::kMobility, &PersonalityValues::mobility},
    {CHandicapDia::kCentreControl, &PersonalityValues::centreControl}};

// The first argument of these messages is the redraw flag: the minimum is set silently and the
// control repaints once, with the maximum.
void SetSliderRange(plat::HWND slider, int low, int high) {
    plat::SendMessage(slider, plat::TBM_SETRANGEMIN, 0, low);
    plat::SendMessage(slider, plat::TBM_SETRANGEMAX, 1, high);
}

int SliderPosition(plat::HWND slider) {
    return static_cast<int>(plat::SendMessage(slider, plat::TBM_GETPOS, 0, 0));
}

void SetSliderPosition(plat::HWND slider, int position) {
    plat::SendMessage(slider, plat::TBM_SETPOS, 1, position);
}

} // namespace

// The numbers are positional, in the order of PersonalityPreset's fields, and a swapped pair would
// still compile. "Cautious" reads: no pieces, king attack 30, king defence 100, blunder range 5,
// then 100 for each field from piece trading to centre control, mobility 40, piece play 50,
// randomness 20.
const std::array<PersonalityPreset, 9> CHandicapDia::kPresets = {{
    {1612, "Attacker", PersonalityValues::kQueen | PersonalityValues::kKnight, 100, 50, 10, 30, 30,
     30, 40, 60, 70, 70},
    {1613, "Pawn storm", PersonalityValues::kPawn, 70, 30, 10, 0, 40, 40, 40, 40, 50, 50},
    {1614, "Cautious", 0, 30, 100, 5, 100, 100, 100, 100, 40, 50, 20},
    {1615, "Gambler",
     PersonalityValues::kQueen | PersonalityValues::kKnight | PersonalityValues::kPawn, 100, 0, 20,
     0, 10, 20, 40, 70, 70, 70},
    {1616, "Daring", PersonalityValues::kKing, 70, 30, 30, 50, 30, 30, 30, 30, 50, 80},
    {1617, "Trader", 0, 80, 50, 5, 100, 50, 50, 50, 50, 50, 20},
    {1618, "Careless", PersonalityValues::kKnight | PersonalityValues::kBishop, 30, 30, 100, 0, 0,
     0, 25, 25, 100, 70},
    {1619, "Erratic", PersonalityValues::kKing | PersonalityValues::kPawn, 80, 50, 40, 0, 0, 10, 10,
     20, 80, 70},
    {1620, "Novice", PersonalityValues::kQueen, 50, 50, 60, 70, 20, 20, 20, 20, 80, 60},
}};

CHandicapDia::CHandicapDia(plat::CWnd* parent, PersonalityValues& values, PlayingParams& playing)
    : RZChessDialog(kTemplate, parent), values(values), playing(playing), shown(values) {
    SetHelpContext(kHelpTopic);
}

std::string CHandicapDia::BlunderText(int tenths) {
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

plat::BOOL CHandicapDia::OnInitDialog() {
    RZChessDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kPersonalityCaptionText).GetStr());
    for (const auto& [id, text] : kPersonalityTexts)
        SetDlgItemText(id, GetUiMessageText(text).GetStr());
    for (std::size_t piece = 0; piece < kPieceBoxes.size(); ++piece)
        SetDlgItemText(kPieceBoxes[piece],
                       GetUiMessageText(kFirstPieceText + static_cast<int>(piece)).GetStr());
    SetDlgItemText(kUseClock, GetUiMessageText(kPersonalityClockText).GetStr());
    SetDlgItemText(kDefaults, GetUiMessageText(kPersonalityDefaultsText).GetStr());
    // Multiplying before the integer division keeps the percentage: a rating of 2400 gives a range
    // of 1200 to 2040.
    const int low = shown.engineRating * 50 / 100;
    const int high = shown.engineRating * 85 / 100;
    SetSliderRange(GetDlgItem(kStrength), low, high);
    SetDlgItemText(kStrengthLow, std::to_string(low));
    SetDlgItemText(kStrengthHigh, std::to_string(high));
    SetDlgItemText(kBlunderLow, BlunderText(0));
    SetDlgItemText(kBlunderHigh, BlunderText(100));
    for (const auto& slider : kStyleSliders)
        SetSliderRange(GetDlgItem(slider.first), 0, 100);
    SetSliderRange(GetDlgItem(kRandom), 0, 100);
    CheckButton(GetDlgItem(kUseClock), playing.HandicapUseClock);
    // Has to follow the ranges, because a trackbar forces a new position into the range it has at
    // that moment.
    ShowValues();
    return 1;
}

// The style fields in shown lag behind the sliders until OnOK, so calling this at another time
// would throw the user's moves away. Its two callers run when shown is current: at the start, and
// after ApplyPreset has replaced those fields.
void CHandicapDia::ShowValues() {
    SetSliderPosition(GetDlgItem(kStrength), shown.targetRating);
    for (const auto& [id, field] : kStyleSliders)
        SetSliderPosition(GetDlgItem(id), shown.*field);
    SetSliderPosition(GetDlgItem(kRandom), shown.randomness);
    for (std::size_t piece = 0; piece < kPieceBoxes.size(); ++piece)
        CheckButton(GetDlgItem(kPieceBoxes[piece]), (shown.piecePlaySet & kPieceBits[piece]) != 0);
    RefreshLabels();
}

// The blunder text comes from the slider, since shown does not follow that one while it moves. The
// strength comes from shown, which may lie outside the slider's range: with a rating of 2000 the
// slider ends at 1700, yet a preset's 1800 is kept and displayed.
void CHandicapDia::RefreshLabels() {
    SetDlgItemText(kBlunderValue, BlunderText(SliderPosition(GetDlgItem(kBlunder))));
    SetDlgItemText(kStrengthValue, std::to_string(shown.targetRating));
}

void CHandicapDia::ApplyPreset(const PersonalityPreset* preset) {
    // The defaults are copied field by field, not as a whole struct, so that engineRating, on
    // which the strength range rests, stays as it is.
    const PersonalityValues defaults;
    for (const auto& slider : kStyleSliders)
        shown.*slider.second = defaults.*slider.second;
    shown.randomness = defaults.randomness;
    // This replaces the 1600 of a default-constructed PersonalityValues, and no preset changes it
    // afterwards.
    shown.targetRating = kPresetStrength;
    shown.piecePlaySet = 0;
    if (preset) {
        shown.piecePlaySet = preset->pieces;
        shown.kingAttack = preset->kingAttack;
        shown.kingDefence = preset->kingDefence;
        shown.blunderRange = preset->blunderRange;
        shown.pieceTrading = preset->pieceTrading;
        shown.pawnStructure = preset->pawnStructure;
        shown.piecePlacement = preset->piecePlacement;
        shown.centreControl = preset->centreControl;
        shown.mobility = preset->mobility;
        shown.piecePlay = preset->piecePlay;
        shown.randomness = preset->randomness;
    }
    ShowValues();
}

plat::BOOL CHandicapDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) == plat::BN_CLICKED) {
        const int id = CommandId(wParam);
        if (id == kDefaults) {
            ApplyPreset(nullptr);
            return 1;
        }
        for (const PersonalityPreset& preset : kPresets)
            if (preset.button == id) {
                ApplyPreset(&preset);
                return 1;
            }
    }
    return RZChessDialog::OnCommand(wParam, lParam);
}

plat::LRESULT CHandicapDia::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                       plat::LPARAM lParam) {
    if (message == plat::WM_HSCROLL) {
        const auto slider = reinterpret_cast<plat::HWND>(lParam);
        // The user's strength counts from the first step; presets set it without steps.
        if (slider == GetDlgItem(kStrength))
            shown.targetRating = SliderPosition(slider);
        // The low word holds the scroll action. TB_ENDTRACK arrives when the key or mouse button
        // is let go, so the labels stand still during a drag.
        if (static_cast<int>(wParam & 0xFFFF) == plat::TB_ENDTRACK)
            RefreshLabels();
    }
    return RZChessDialog::WindowProc(message, wParam, lParam);
}

void CHandicapDia::OnOK() {
    // The strength slider is not read here: targetRating already follows it through WindowProc,
    // and reading the position would cut off a rating that lies outside the range.
    for (const auto& [id, field] : kStyleSliders)
        shown.*field = static_cast<std::int16_t>(SliderPosition(GetDlgItem(id)));
    shown.randomness = SliderPosition(GetDlgItem(kRandom));
    // Starting from zero drops the bits of boxes the user has cleared; king and pawn checked give
    // 2 | 64 = 66.
    shown.piecePlaySet = 0;
    for (std::size_t piece = 0; piece < kPieceBoxes.size(); ++piece)
        if (IsButtonChecked(GetDlgItem(kPieceBoxes[piece])))
            shown.piecePlaySet = static_cast<std::int16_t>(shown.piecePlaySet | kPieceBits[piece]);
    shown.levelMode = false;
    const bool clock = IsButtonChecked(GetDlgItem(kUseClock));
    RZChessDialog::OnOK();
    values = shown;
    playing.HandicapUseClock = clock;
}

bool AskPersonality(PersonalityValues& values, PlayingParams& playing) {
    ResourceHandleSwitch resources;
    CurrentFrameParent parent;
    CHandicapDia dialog(parent.Get(), values, playing);
    return dialog.DoModal() == plat::IDOK;
}
