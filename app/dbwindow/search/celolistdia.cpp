/*
 * Shows the players of an Elo list as text lines and turns button clicks into changes of the
 * model. OnCommand hands nearly every command to Run, which blocks a second one, carries the
 * command out and then calls Rebuild. Rebuild filters the model's players and fills the line list
 * and shownPlayers side by side, so a line's position leads back to the player's index in the
 * model. SelectedPlayers goes that way back for the career and delete buttons. The model is
 * changed directly, so leaving the dialog without OK undoes nothing.
 */
#include "app/dbwindow/search/celolistdia.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/feedbackobject.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dbservices/elolistmodel.h"
#include "app/dbwindow/search/searchpagecontrols.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "app/toolkit/lists/genericlistwindow.h"
#include "app/toolkit/lists/listrowmap.h"
#include "framework/draw/font.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/spincontrol.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// The catalog texts of the buttons and checks.
struct Caption {
    int control;
    int text;
};
constexpr Caption kCaptions[] = {
    {CEloListDia::kByName, 559},      {CEloListDia::kByRating, 560},  {CEloListDia::kByGames, 561},
    {CEloListDia::kDelete, 53},       {CEloListDia::kCalibrate, 557}, {CEloListDia::kCopy, 940},
    {CEloListDia::kTournaments, 558}, {CEloListDia::kCareer, 612},    {CEloListDia::kCleanUp, 614},
    {CEloListDia::kShowAll, 615},     {CEloListDia::kYearLimit, 613},
};
// The main window's title while the lines are built and after; the dialog's title.
constexpr int kBuildingTitle = 90;
constexpr int kDoneTitle = 4;
constexpr int kDialogTitle = 562;
constexpr int kHelpTopic = 83;
// The year field: its length and the spin's range.
constexpr int kYearDigits = 4;
constexpr int kFirstYear = 1600;
constexpr int kLastYear = 2100;
// The line list's font height and the colour and weight of provisional players' lines.
constexpr int kLineFontHeight = 12;
constexpr std::int16_t kLineWeight = 400;
constexpr std::int32_t kProvisionalColour = 12;
constexpr std::int32_t kPlainColour = 0;
// Below this many tournaments every player is listed; above 10 the provisional ones are
// marked.
constexpr std::int32_t kFilterTournaments = 10;
// A player inactive this many years before the year in force is not listed, and the clean-up
// removes provisional players inactive for twice as long.
constexpr std::int32_t kInactiveYears = 5;
constexpr std::int32_t kCleanUpYears = 10;
// The calibration's range.
constexpr int kLargestOffset = 1000;
// The update flags that reset the thumbs of the line list.
constexpr int kUpdateBothBars = 3;

// A static inside the function is built on first use, so a runner can be installed during start-up
// whatever the order in which files are initialised. Until then it is an empty std::function,
// which tests as false.
CEloListDia::TournamentListRunner& Runner() {
    static CEloListDia::TournamentListRunner runner;
    return runner;
}

void PadTo(std::string& text, std::size_t width) {
    if (text.size() < width)
        text.append(width - text.size(), ' ');
}

} // namespace

void CEloListDia::SetTournamentListRunner(TournamentListRunner runner) {
    Runner() = std::move(runner);
}

CEloListDia::CEloListDia(plat::CWnd* parent, EloListModel& listModel)
    : RZDialog(kTemplate, parent), model(listModel) {
    SetHelpContext(kHelpTopic);
}

// Defined here, where the window classes are included, because deleting through lineWindow needs
// the complete type.
CEloListDia::~CEloListDia() = default;

// Number 3, Smith, John, flags 1, rating 2400, 35 games and years 1998 and 2005 give "3.Smith,John
// (i)", blanks up to column 46, "2400 - 35", blanks up to column 62 and then "  1998-2005". The
// columns line up only in a fixed-pitch font.
SString CEloListDia::FormatLine(const LineInput& line) {
    std::string text = std::to_string(line.number) + "." + line.lastName.GetStr();
    if (line.firstName.Len() > 0)
        text += std::string(",") + line.firstName.GetStr();
    // Bit 2 wins over bit 1: flags 3 give "(g)" alone.
    if (line.titleFlags & 2)
        text += " (g)";
    else if (line.titleFlags & 1)
        text += " (i)";
    // The padding only ever adds: a long name pushes the columns to the right.
    PadTo(text, kRatingColumn);
    text += std::to_string(line.rating) + " - " + std::to_string(line.games);
    if (line.markProvisional)
        text += "(?)";
    PadTo(text, kYearColumn);
    // A year of 0 means unknown; unless both years are known the line ends after the padding.
    if (line.firstYear != 0 && line.lastYear != 0)
        text += "  " + std::to_string(line.firstYear) + "-" + std::to_string(line.lastYear);
    return SString(text.c_str());
}

// The cast is unchecked and holds because OnInitDialog makes the window as a StringListWindow.
// Rebuild and SelectedPlayers use the result without a null test, so they may run only after that.
StringListWindow* CEloListDia::GetLineList() const {
    return static_cast<StringListWindow*>(lineWindow.get());
}

SString CEloListDia::GetLine(int line) const {
    return GetLineList() ? GetLineList()->GetString(line) : SString();
}

// Gives -1 for a line outside the list, which lets SelectedPlayers drop rows that stand for no
// player.
std::int32_t CEloListDia::GetPlayerOfLine(int line) const {
    return line >= 0 && line < GetLineCount() ? shownPlayers[static_cast<std::size_t>(line)] : -1;
}

plat::BOOL CEloListDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    CreateWindowWrap();
    const FrameParams* frame = GetFrameSettings();
    // The fixed-pitch face of the settings; a mono face of the system without one.
    const SString face =
        frame && frame->Courier.Len() > 0 ? frame->Courier : SString("Liberation Mono");
    const Font font(face, kLineFontHeight);
    lineWindow = std::make_unique<StringListWindow>(GetWindowWrap(), font, true);
    ReplaceControlByWindow(GetDlgItem(kList), lineWindow);
    // The list lays out its body and bars for the size it was given.
    lineWindow->Resize();
    // Must be set before the first Rebuild, which passes the limit to the model and treats 0 as no
    // limit.
    yearLimit = model.LatestYear();
    for (const Caption& caption : kCaptions)
        SetDlgItemText(caption.control, GetPlainMessageText(caption.text).GetStr());
    plat::SendMessage(GetDlgItem(kYear), plat::EM_LIMITTEXT, kYearDigits, 0);
    plat::SendMessage(GetDlgItem(kYearSpin), plat::UDM_SETRANGE32, kFirstYear, kLastYear);
    // The field starts one year after the latest in the model. With 2020 as the latest it reads
    // 2021, and Rebuild then leaves out players last active in 2016 or earlier.
    SetDlgItemText(kYear, std::to_string(model.LatestYear() + 1));
    // Asked once per dialog: a runner installed while the dialog is open does not enable the
    // buttons.
    const bool runner = static_cast<bool>(Runner());
    plat::EnableWindow(GetDlgItem(kTournaments), runner);
    plat::EnableWindow(GetDlgItem(kCareer), runner);
    // Comes last because it reads the checks and the year field and writes into the line list made
    // above.
    Rebuild();
    return 1;
}

// Text without a leading number reads as 0. The inactivity limit in Rebuild then falls to -5, and
// no real year lies below it.
std::int32_t CEloListDia::YearInForce() const {
    return std::atoi(plat::GetWindowText(GetDlgItem(kYear)).c_str());
}

// Empties the list and shownPlayers together and refills them in one pass; the two must keep the
// same length and order. The show-all check and the year are read from the controls here, so a
// command need not pass them on.
void CEloListDia::Rebuild() {
    showAll = searchpage::IsChecked(*this, kShowAll);
    FeedBackManager* feedback = GetFeedBackManager();
    if (feedback) {
        feedback->ShowHourGlass(true);
        feedback->SetMainWindowTitle(GetPlainMessageText(kBuildingTitle));
    }
    StringListWindow& list = *GetLineList();
    list.ClearEntries();
    shownPlayers.clear();
    const std::int32_t year = YearInForce();
    const std::int32_t tournaments = model.GetTournamentCount();
    const std::int32_t latest = model.LatestYear();
    FeedBackObject progress(model.GetPlayerCount(), SString());
    for (std::int32_t i = 0; i < model.GetPlayerCount(); ++i) {
        // The model's own rule is applied first; the tests below can only leave out more players,
        // not bring one back.
        if (!model.IsShown(i, showAll, yearLimit, latest))
            continue;
        const RankingItem& player = model.GetPlayer(i);
        const bool provisional = player.IsProvisional();
        const bool marked = provisional && tournaments > kFilterTournaments;
        const std::int32_t first = model.FirstYear(i);
        const std::int32_t last = model.LastYear(i);
        // Players with an unknown first or last year are not judged by inactivity, and show-all
        // lifts the rule for everybody.
        if (first != 0 && last != 0 && last <= year - kInactiveYears && !showAll)
            continue;
        // With 9 tournaments a provisional player gets through this test and stays unmarked. With
        // 12 he needs show-all or a year limit of 0, and his line is then marked and coloured.
        const bool listed = (!provisional && !player.results.empty()) || showAll ||
                            yearLimit == 0 || tournaments < kFilterTournaments;
        if (!listed)
            continue;
        // The number is the count of lines so far plus one, so the ranks run without gaps over the
        // listed players. It relies on shownPlayers growing only after the line is formatted.
        const LineInput line{GetLineCount() + 1,
                             player.lastName,
                             player.firstName,
                             player.titleFlags,
                             player.rating,
                             player.countedGames,
                             marked,
                             first,
                             last};
        list.AddString(FormatLine(line), kLineWeight, marked ? kProvisionalColour : kPlainColour);
        shownPlayers.push_back(i);
        progress.SetProgress(i, model.GetPlayerCount(), -1);
    }
    // A selection kept from the old lines would now point at other players.
    list.ClearSelection();
    list.Clear();
    list.UpdateView(kUpdateBothBars);
    if (feedback) {
        feedback->ShowHourGlass(false);
        feedback->SetMainWindowTitle(GetPlainMessageText(kDoneTitle));
    }
    plat::SetWindowText(m_hWnd, std::string(GetPlainMessageText(kDialogTitle).GetStr()) + " " +
                                    std::to_string(GetLineCount()));
}

// Falls back to the cursor's row when nothing is selected, so the result is empty only when
// neither leads to a player.
std::vector<std::int32_t> CEloListDia::SelectedPlayers() const {
    StringListWindow& list = *GetLineList();
    ListRowMap& rows = list.GetRowMap();
    std::vector<std::int32_t> rowsChosen(rows.GetSelection().begin(), rows.GetSelection().end());
    if (rowsChosen.empty() && rows.GetCursorRow() >= 0)
        rowsChosen.push_back(rows.GetCursorRow());
    // The rows count from the list's top line; each line stands for the player it shows, not
    // for the player at the line's position in the whole list.
    std::vector<std::int32_t> players;
    for (std::int32_t row : rowsChosen) {
        const std::int32_t player = GetPlayerOfLine(list.GetTopLine() + row);
        if (player >= 0)
            players.push_back(player);
    }
    // Ascending by index in the model, not in the order of selection. The career button takes the
    // first entry, so out of several selected players it shows the one with the lowest index.
    std::sort(players.begin(), players.end());
    return players;
}

// The same offset, from -1000 to 1000, goes to all ratings; if the question is not confirmed the
// model stays as it is.
void CEloListDia::Calibrate() {
    int offset = 0;
    if (AskNumber(SString("Offset"), offset, -kLargestOffset, kLargestOffset))
        model.AddToAllRatings(offset);
}

// The runner is tested before the call because calling an empty std::function throws. The ratings
// are recomputed only when the list ended with OK.
void CEloListDia::ShowTournaments(std::int32_t player) {
    if (Runner() && Runner()(m_hWnd, model, player))
        model.Recompute(EloList::CurrentYear());
    plat::BringWindowToTop(m_hWnd);
}

// Has to read the selection before Rebuild clears it, which holds because Run rebuilds only after
// the command.
void CEloListDia::DeleteSelected() {
    FeedBackManager* feedback = GetFeedBackManager();
    if (feedback)
        feedback->ShowHourGlass(true);
    model.DeletePlayers(SelectedPlayers());
    if (feedback)
        feedback->ShowHourGlass(false);
}

// The typed year becomes the limit only when the check is clicked, while the inactivity rule in
// Rebuild reads the field anew each time. Clearing the check returns to the model's latest year.
void CEloListDia::TakeYearLimit() {
    yearLimitOn = searchpage::IsChecked(*this, kYearLimit);
    yearLimit = yearLimitOn ? YearInForce() : model.LatestYear();
}

// A command can open a dialog with its own message loop, so busy keeps a click handled meanwhile
// from starting a second command. It stays set during Rebuild, while the lines are incomplete.
void CEloListDia::Run(const std::function<void(CEloListDia&)>& command) {
    if (busy)
        return;
    busy = true;
    command(*this);
    Rebuild();
    busy = false;
}

plat::BOOL CEloListDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = static_cast<int>(wParam & 0xFFFF);
    const int code = static_cast<int>((wParam >> 16) & 0xFFFF);
    if (code != plat::BN_CLICKED || busy)
        return RZDialog::OnCommand(wParam, lParam);
    switch (id) {
    case kByName:
        Run([](CEloListDia& d) { d.model.SortByName(); });
        return 1;
    case kByRating:
        Run([](CEloListDia& d) { d.model.SortByRating(); });
        return 1;
    case kByGames:
        Run([](CEloListDia& d) { d.model.SortByGames(); });
        return 1;
    case kCalibrate:
        // A pointer to a member function fits the std::function too: it is called on the dialog
        // that Run passes in.
        Run(&CEloListDia::Calibrate);
        return 1;
    case kCopy:
        // Copying changes no line, so it needs no Run. It uses show-all as the last Rebuild read
        // it.
        model.CopyToClipboard(showAll);
        return 1;
    case kTournaments:
        Run([](CEloListDia& d) { d.ShowTournaments(-1); });
        return 1;
    case kCareer: {
        // The player is picked from the current lines before Run starts and is captured by value;
        // with no player nothing is run.
        const std::vector<std::int32_t> players = SelectedPlayers();
        if (!players.empty())
            Run([player = players.front()](CEloListDia& d) { d.ShowTournaments(player); });
        plat::BringWindowToTop(m_hWnd);
        return 1;
    }
    case kCleanUp:
        Run([](CEloListDia& d) {
            // With 2020 as the latest year the model is given 2010.
            d.model.RemoveOldProvisional(d.model.LatestYear() - kCleanUpYears);
        });
        return 1;
    case kDelete:
        Run(&CEloListDia::DeleteSelected);
        return 1;
    case kShowAll:
        // The command is empty on purpose: the Rebuild that follows reads the check itself.
        Run([](CEloListDia&) {});
        return 1;
    case kYearLimit:
        Run(&CEloListDia::TakeYearLimit);
        return 1;
    default:
        return RZDialog::OnCommand(wParam, lParam);
    }
}

bool RunEloListDialog(EloListModel& model) {
    // Declared before the dialog, the switch and the parent outlive it, since locals are destroyed
    // in reverse order.
    ResourceHandleSwitch resources;
    CurrentFrameParent parent;
    CEloListDia dialog(parent.Get(), model);
    return dialog.DoModal() == plat::IDOK;
}
