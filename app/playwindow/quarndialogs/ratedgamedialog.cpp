/*
 * Runs a modal dialog that shows the user's record in rated games and lets him pick the engine's
 * strength. Fill loads the controls from the caller's strength and play settings, and
 * ReactToUnleashed then brings the slider and the clock box in line with the unleashed box. Store
 * is the way back: it copies the controls into the caller's objects, on OK and also before a
 * change of the user's name. The busy flag keeps the slider and unleashed handlers from acting
 * while the code itself sets these controls.
 */
#include "app/playwindow/quarndialogs/ratedgamedialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/db/playerbase/clistdialog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/playwindow/quarndialogs/quarndialogtexts.h"
#include "app/settings/chessparams.h"
#include "app/settings/frameparams.h"
#include "app/settings/playingparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/clogondialog.h"
#include "platform/controls/trackbarcontrol.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace {

constexpr int kRatedCaptionText = 35;
constexpr int kRatedResultsText = 791;
constexpr int kRatedNameText = 174;
constexpr int kRatedDoublingText = 617;
constexpr int kRatedStrengthText = 50001;
constexpr int kRatedUnleashedText = 50021;
constexpr int kRatedClockText = 1035;
constexpr int kRatedWhiteText = 62;
constexpr int kRatedBlackText = 63;
constexpr int kSliderTick = 50;

// Labels and their texts, each followed by ":".
constexpr std::pair<int, int> kRatedLabels[] = {{1218, 174}, {1298, 628}, {1105, 102}, {1221, 176},
                                                {1222, 177}, {1223, 178}, {1224, 179}, {1225, 568}};

int Slider(plat::HWND slider) {
    return static_cast<int>(plat::SendMessage(slider, plat::TBM_GETPOS, 0, 0));
}

void SetSlider(plat::HWND slider, int position) {
    plat::SendMessage(slider, plat::TBM_SETPOS, 1, position);
}

// The user's short name (last name and first initial); empty without settings.
SString UserShortName() {
    ChessParams* chess = GetChessSettings();
    return chess ? chess->GetUserPlayer().GetShortName() : SString();
}

} // namespace

CRatedGameDialog::CRatedGameDialog(plat::CWnd* parent, RatedResultStore& games,
                                   EngineStrength& strength, PlayingParams& playing)
    : RZChessDialog(kTemplate, parent), games(games), strength(strength), playing(playing) {
    SetHelpContext(kHelpTopic);
}

// Counts in half points to stay with whole numbers: 1 win, 1 draw and 2 losses are 3 half points
// in 4 games and give "1.5/4   -1     =38%". The local count hides the member of the same name.
std::string CRatedGameDialog::ScoreText(int wins, int draws, int losses) {
    const int games = wins + draws + losses;
    const int halfPoints = 2 * wins + draws;
    std::string text = std::to_string(halfPoints / 2) + (halfPoints % 2 ? ".5" : "");
    text += "/" + std::to_string(games) + "   ";
    // Half points minus games equals wins minus losses, here 3 - 4 = -1. std::to_string writes no
    // plus, so it is added by hand, for 0 too.
    const int difference = halfPoints - games;
    text += (difference >= 0 ? "+" : "") + std::to_string(difference);
    // A game holds two half points, hence the factor 50: 50 * 3 / 4 = 37.5, which lround takes to
    // 38. Without games the division is skipped and 0 is shown.
    const long percent =
        games > 0 ? std::lround(50.0 * halfPoints / static_cast<double>(games)) : 0L;
    return text + "     =" + std::to_string(percent) + "%";
}

std::pair<int, int> CRatedGameDialog::SliderRange(const EngineStrength& record) {
    if (record.HasFixedRange())
        return {record.fixedMin, record.fixedMax};
    const int full = record.GetFullElo(true);
    // The slider ends at least 100 Elo below full strength: with a maximum of 2400 and a full Elo
    // of 2450 its upper end is 2350.
    return {record.GetMinElo(), std::min(record.GetMaxElo(), full - 100)};
}

plat::BOOL CRatedGameDialog::OnInitDialog() {
    RZChessDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetUiMessageText(kRatedCaptionText, true).GetStr());
    SetDlgItemText(kResults, GetUiMessageText(kRatedResultsText).GetStr());
    SetDlgItemText(kName, GetUiMessageText(kRatedNameText).GetStr());
    SetDlgItemText(kDoubling, GetUiMessageText(kRatedDoublingText).GetStr());
    SetDlgItemText(kStrengthGroup, GetUiMessageText(kRatedStrengthText).GetStr());
    SetDlgItemText(kUseClock, GetUiMessageText(kRatedClockText).GetStr());
    for (const auto& [id, text] : kRatedLabels)
        SetDlgItemText(id, LabelText(text));
    // Fill comes first because ReactToUnleashed reads the check box and the kept record that Fill
    // sets. When unleashed, it also ticks the clock box, whatever HandicapUseClock holds.
    Fill(strength);
    ReactToUnleashed();
    plat::SetFocus(GetDlgItem(plat::IDOK));
    // Zero tells the dialog manager that the focus is already set; otherwise it would choose a
    // control itself.
    return 0;
}

void CRatedGameDialog::Fill(const EngineStrength& from) {
    // Only the first call takes the copy, so kept holds the record as it was when the dialog
    // opened, even after Store has changed the caller's.
    if (!keptTaken) {
        kept = from;
        keptTaken = true;
    }
    const auto [low, high] = SliderRange(from);
    const int full = from.GetFullElo(true);
    SetDlgItemText(kMinValue, std::to_string(low));
    SetDlgItemText(kMaxValue, std::to_string(high));
    const plat::HWND slider = GetDlgItem(kSlider);
    // The range is set before the position, since a trackbar cuts a position to its current range.
    plat::SendMessage(slider, plat::TBM_SETRANGEMIN, 0, low);
    plat::SendMessage(slider, plat::TBM_SETRANGEMAX, 1, high);
    plat::SendMessage(slider, plat::TBM_SETTICFREQ, kSliderTick, 0);
    // A chosen Elo above the record's maximum means unleashed; the slider then goes to its upper
    // end.
    const bool unleashed = from.chosenElo > from.GetMaxElo();
    busy = true;
    SetDlgItemText(kChosenValue, std::to_string(unleashed ? full : from.GetElo()));
    SetSlider(slider, unleashed ? high : from.GetElo());
    SetDlgItemText(kUnleashed, GetUiMessageText(kRatedUnleashedText).GetStr() + std::string(" = ") +
                                   std::to_string(full));
    CheckButton(GetDlgItem(kUnleashed), unleashed);
    busy = false;
    ShowStatistics();
    CheckButton(GetDlgItem(kDoubling), playing.Doubling);
    CheckButton(GetDlgItem(kUseClock), playing.HandicapUseClock);
}

void CRatedGameDialog::ShowStatistics() {
    const SString name = UserShortName();
    const RatedGameStats stats = games.GetStatistics(name);
    SetDlgItemText(kNameValue, name.GetStr());
    SetDlgItemText(kTitleValue, GetRatedTitleText(stats.title).GetStr());
    const FrameParams* frame = GetFrameSettings();
    std::string rating = std::to_string(stats.rating);
    // The byte 0xD8 is "Ø" in the Western Windows code page. The average is left out for languages
    // that IsLocalLetterLanguage accepts, and shown when there are no frame settings.
    if (!frame || !IsLocalLetterLanguage(frame->language))
        rating += "    (\xD8=" + std::to_string(stats.average) + ")";
    SetDlgItemText(kRatingValue, rating);
    SetDlgItemText(kWinsValue, std::to_string(stats.wins));
    SetDlgItemText(kDrawsValue, std::to_string(stats.draws));
    SetDlgItemText(kLossesValue, std::to_string(stats.losses));
    SetDlgItemText(kScoreValue, ScoreText(stats.wins, stats.draws, stats.losses));
    SetDlgItemText(kCapitalValue, std::to_string(stats.capital) + "$");
    plat::EnableWindow(GetDlgItem(kResults), stats.wins + stats.draws + stats.losses > 0);
}

void CRatedGameDialog::ReactToUnleashed() {
    if (busy)
        return;
    busy = true;
    const plat::HWND slider = GetDlgItem(kSlider);
    if (IsButtonChecked(GetDlgItem(kUnleashed))) {
        SetDlgItemText(kChosenValue, "");
        // A full Elo beyond the range leaves the trackbar at its upper end. It stays there when
        // the box is cleared, and that position becomes the shown value.
        SetSlider(slider, kept.GetFullElo(true));
        plat::EnableWindow(slider, false);
        CheckButton(GetDlgItem(kUseClock), true);
    } else {
        SetDlgItemText(kChosenValue, std::to_string(Slider(slider)));
        plat::EnableWindow(slider, true);
    }
    busy = false;
}

void CRatedGameDialog::ShowResults() {
    const SString name = UserShortName();
    const std::vector<RatedResult> results = games.GetResultList(name);
    if (results.empty())
        return;
    CListDialog list(m_hWnd, name, 16);
    const std::string white = GetPlainMessageText(kRatedWhiteText).GetStr();
    const std::string black = GetPlainMessageText(kRatedBlackText).GetStr();
    int number = 1;
    for (const RatedResult& game : results) {
        std::string line = std::to_string(number++) + ". ";
        const std::string& colour = game.otherColour ? black : white;
        line += (colour.empty() ? std::string(" ") : colour.substr(0, 1)) + "  ";
        // Pads to 10 characters so that the results line up: "1. W  " has 6 and gets 4 blanks. The
        // maximum keeps resize from cutting a longer line.
        line.resize(std::max<std::size_t>(line.size(), 10), ' ');
        // 2 is a win and 1 a draw; any other value is shown as a loss.
        line += game.result == 2 ? "1   " : game.result == 1 ? "1/2 " : "0   ";
        list.AddEntry(SString((line + std::to_string(game.rating)).c_str()));
    }
    list.DoModal();
}

void CRatedGameDialog::ChangeName() {
    // Fill reloads the controls from strength and playing, so the current choices must be stored
    // there first; otherwise a confirmed name change would reset them.
    Store();
    CLogonDialog userData(this);
    if (userData.Run())
        Fill(strength);
    plat::BringWindowToTop(m_hWnd);
}

plat::BOOL CRatedGameDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) == plat::BN_CLICKED) {
        switch (CommandId(wParam)) {
        case kResults:
            ShowResults();
            return 1;
        case kName:
            ChangeName();
            return 1;
        case kUnleashed:
            ReactToUnleashed();
            return 1;
        default:
            break;
        }
    }
    return RZChessDialog::OnCommand(wParam, lParam);
}

plat::LRESULT CRatedGameDialog::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                           plat::LPARAM lParam) {
    // A trackbar reports its movement to the parent with its own handle in lParam. Moving it
    // chooses an Elo, so the unleashed box is cleared; the base class still gets the message.
    if (message == plat::WM_HSCROLL && !busy &&
        reinterpret_cast<plat::HWND>(lParam) == GetDlgItem(kSlider)) {
        busy = true;
        SetDlgItemText(kChosenValue, std::to_string(Slider(GetDlgItem(kSlider))));
        CheckButton(GetDlgItem(kUnleashed), false);
        busy = false;
    }
    return RZChessDialog::WindowProc(message, wParam, lParam);
}

void CRatedGameDialog::Store() {
    if (IsButtonChecked(GetDlgItem(kUnleashed)))
        strength.SetElo(EngineStrength::kUnlimited);
    else
        strength.SetElo(Slider(GetDlgItem(kSlider)));
    playing.Doubling = IsButtonChecked(GetDlgItem(kDoubling));
    playing.HandicapUseClock = IsButtonChecked(GetDlgItem(kUseClock));
}

void CRatedGameDialog::OnOK() {
    Store();
    RZChessDialog::OnOK();
}

bool RunRatedGameDialog(RatedResultStore& games, EngineStrength& strength, PlayingParams& playing) {
    // Both are declared before the dialog and so outlive it, as locals are destroyed in reverse
    // order.
    ResourceHandleSwitch resources;
    CurrentFrameParent parent;
    CRatedGameDialog dialog(parent.Get(), games, strength, playing);
    return dialog.DoModal() == plat::IDOK;
}
