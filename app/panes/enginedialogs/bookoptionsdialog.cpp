/*
 * Edits the book flag and the book record through plain int members that stand between the
 * controls and the caller's data. LoadValues fills these members, and UpdateData moves them to or
 * from the controls by way of DoDataExchange. The preset buttons change only a working copy of the
 * play numbers and load the members again from it. OnOK validates first and then writes the
 * members to the caller's flag and record.
 */
#include "app/panes/enginedialogs/bookoptionsdialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "platform/controls/spincontrol.h"
#include "platform/controls/trackbarcontrol.h"

#include <utility>

namespace {

constexpr int kBookCaptionText = 148;
constexpr int kBookOkText = 3;
constexpr int kBookCancelText = 1;
constexpr std::pair<int, int> kBookTexts[] = {
    {CBookOptions::kUseBook, 886},       {CBookOptions::kTournamentBook, 887},
    {CBookOptions::kVarietyGroup, 419},  {CBookOptions::kInfluenceGroup, 404},
    {CBookOptions::kLearningGroup, 405}, {CBookOptions::kOptimal, 463},
    {CBookOptions::kNormal, 968},        {CBookOptions::kHandicap, 969},
    {CBookOptions::kMinGamesLabel, 534}, {CBookOptions::kMaxMoveLabel, 50261},
    {plat::IDOK, kBookOkText},           {plat::IDCANCEL, kBookCancelText}};

// A slider's range and tick spacing.
void SetSlider(plat::HWND slider, int low, int high, int tick) {
    // The range message takes both ends in one number, low in the lower 16 bits and high above
    // them, so each end must fit in 16 bits. For 20 and 300 this is 300 * 65536 + 20 = 19660820.
    // The 1 asks for a redraw.
    plat::SendMessage(slider, plat::TBM_SETRANGE, 1,
                      static_cast<plat::LPARAM>((low & 0xFFFF) | (high << 16)));
    plat::SendMessage(slider, plat::TBM_SETTICFREQ, static_cast<plat::WPARAM>(tick), 0);
}

int SliderPosition(plat::HWND slider) {
    return static_cast<int>(plat::SendMessage(slider, plat::TBM_GETPOS, 0, 0));
}

void SetSliderPosition(plat::HWND slider, int position) {
    plat::SendMessage(slider, plat::TBM_SETPOS, 1, static_cast<plat::LPARAM>(position));
}

} // namespace

// working starts as a copy of the record's play numbers, so a preset followed by Cancel leaves the
// caller's record alone.
CBookOptions::CBookOptions(plat::CWnd* parent, std::uint8_t& useBook,
                           ChessEngine64::EngineBookOptions& options)
    : RZDialog(kTemplate, parent), useBookFlag(useBook), options(options), working(options.play) {
    SetHelpContext(kHelpTopic);
}

plat::BOOL CBookOptions::OnInitDialog() {
    RZDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kBookCaptionText).GetStr());
    for (const auto& [id, text] : kBookTexts)
        SetDlgItemText(id, GetUiMessageText(text).GetStr());
    plat::SendMessage(GetDlgItem(kMinGamesSpin), plat::UDM_SETRANGE32, 0, kMaxMinGames);
    plat::SendMessage(GetDlgItem(kMaxMoveSpin), plat::UDM_SETRANGE32, 0, kMaxMaxMove);
    // The slider positions run opposite to the statistics value: position 20 stands for 350 - 20 =
    // 330 and position 300 for 50.
    SetSlider(GetDlgItem(kVariety), 20, 300, 10);
    SetSlider(GetDlgItem(kInfluence), 0, 100, 5);
    SetSlider(GetDlgItem(kLearning), 0, 500, 5);
    // The slider ranges are set before the values go in, as a trackbar limits a position to the
    // range it has at that moment.
    LoadValues();
    UpdateData(0);
    return 1;
}

void CBookOptions::LoadValues() {
    useBook = useBookFlag != 0 ? 1 : 0;
    tournamentBook = options.bookType == 0 ? 1 : 0;
    variety = kVarietyBase - working.statistics;
    influence = working.learnInfluence;
    learning = working.learning;
    minGames = working.minGames;
    maxMove = working.maxMove;
}

void CBookOptions::DoDataExchange(plat::CDataExchange* exchange) {
    plat::DDX_Check(exchange, kUseBook, useBook);
    plat::DDX_Check(exchange, kTournamentBook, tournamentBook);
    const std::pair<int, int*> sliders[] = {
        {kVariety, &variety}, {kInfluence, &influence}, {kLearning, &learning}};
    for (const auto& [id, value] : sliders) {
        // The same function serves both directions: m_bSaveAndValidate is set when controls are
        // read and clear when they are filled.
        if (exchange->m_bSaveAndValidate)
            *value = SliderPosition(GetDlgItem(id));
        else
            SetSliderPosition(GetDlgItem(id), *value);
    }
    plat::DDX_Text(exchange, kMinGames, minGames);
    // Each range check directly follows the exchange of its own field, so that a failure is tied
    // to that field. It makes UpdateData return 0.
    plat::DDV_MinMaxInt(exchange, minGames, 0, kMaxMinGames);
    plat::DDX_Text(exchange, kMaxMove, maxMove);
    plat::DDV_MinMaxInt(exchange, maxMove, 0, kMaxMaxMove);
}

void CBookOptions::Preset(void (ChessEngine64::BookPlaySettings::*set)(), bool tournament) {
    (working.*set)();
    // LoadValues also resets the two switches from the caller's flag and record, so the preset's
    // own switches have to be set after it, and the controls filled last.
    LoadValues();
    useBook = 1;
    tournamentBook = tournament ? 1 : 0;
    UpdateData(0);
}

plat::BOOL CBookOptions::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) == plat::BN_CLICKED) {
        switch (CommandId(wParam)) {
        case kOptimal:
            // Optimal is the one preset that turns the tournament switch on; the other two turn it
            // off. Each preset also turns on the use of the book.
            Preset(&ChessEngine64::BookPlaySettings::SetOptimal, true);
            return 1;
        case kNormal:
            Preset(&ChessEngine64::BookPlaySettings::SetNormal, false);
            return 1;
        case kHandicap:
            Preset(&ChessEngine64::BookPlaySettings::SetHandicap, false);
            return 1;
        default:
            break;
        }
    }
    return RZDialog::OnCommand(wParam, lParam);
}

void CBookOptions::OnOK() {
    if (!UpdateData(1))
        return;
    useBookFlag = useBook != 0 ? 1 : 0;
    options.bookType = tournamentBook != 0 ? 0 : 1;
    options.optionWord = 2;
    // The reverse of the step in LoadValues: statistics of 100 is shown as 250, and 250 is stored
    // as 350 - 250 = 100. Both places must use the same base.
    options.play.statistics = kVarietyBase - variety;
    options.play.learnInfluence = influence;
    options.play.learning = learning;
    options.play.minGames = minGames;
    options.play.maxMove = maxMove;
    RZDialog::OnOK();
}

bool EditBookOptions(std::uint8_t& useBook, ChessEngine64::EngineBookOptions& options) {
    ResourceHandleSwitch resources;
    CurrentFrameParent parent;
    CBookOptions dialog(parent.Get(), useBook, options);
    return dialog.DoModal() == plat::IDOK;
}
