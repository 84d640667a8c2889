/*
 * Shows tournaments of an Elo list as padded text lines and edits that list directly. Fill builds
 * the lines and, in the same order, shown, which gives the tournament number behind each line;
 * switching and deleting go through it to reach the list. Switching recolours lines in place,
 * while deleting needs a new Fill. Changes reach the caller's list at once, so leaving the dialog
 * without OK does not undo them.
 */
#include "app/dbwindow/search/ctournlistdia.h"

#include "app/core/dates/packeddate.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dbservices/elolist.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "app/toolkit/lists/genericlistwindow.h"
#include "app/toolkit/lists/listrowmap.h"
#include "framework/draw/font.h"
#include "platform/controls/buttoncontrol.h"

#include <algorithm>
#include <string>

namespace {

struct ButtonCaption {
    int control;
    int text;
};
constexpr ButtonCaption kButtonCaptions[] = {
    {CTournListDia::kDelete, 53},
    {CTournListDia::kOnOff, 555},
    {CTournListDia::kCopy, 940},
    {plat::IDOK, 3},
};
// The title: "<text 556>: <count> <text 558>".
constexpr int kTitleText = 556;
constexpr int kTitleCountText = 558;
constexpr int kRowFontHeight = 12;
constexpr std::int16_t kRowWeight = 400;
// The colours of tournaments in use and of those switched off.
constexpr std::int32_t kInUseColour = 0;
constexpr std::int32_t kOffColour = 8;
constexpr int kRedrawBothBars = 3;

std::int32_t ColourOf(const EloTournament& tournament) {
    return tournament.counted ? kInUseColour : kOffColour;
}

} // namespace

CTournListDia::CTournListDia(plat::CWnd* parent, EloList& eloList, std::int32_t playerIndex)
    : RZDialog(kTemplate, parent), list(eloList), player(playerIndex) {}

CTournListDia::~CTournListDia() = default;

// A place equal to the title is left out. Number 7, title "Open" and place "Graz" give "7.Open,
// Graz", 12 characters, so 28 spaces follow and the date starts after column 40.
SString CTournListDia::FormatLine(int number, const EloTournament& tournament) {
    std::string text = std::to_string(number) + "." + tournament.title.GetStr();
    if (tournament.place != tournament.title)
        text += std::string(", ") + tournament.place.GetStr();
    // The padding only ever adds: a long name is followed directly by the date.
    if (text.size() < kDateColumn)
        text.append(kDateColumn - text.size(), ' ');
    text += PackedDate(tournament.date).ToText().GetStr();
    return SString(text.c_str());
}

StringListWindow* CTournListDia::GetLineList() const {
    return static_cast<StringListWindow*>(lineWindow.get());
}

SString CTournListDia::GetLine(int line) const {
    return GetLineList() ? GetLineList()->GetString(line) : SString();
}

std::int32_t CTournListDia::GetTournamentOfLine(int line) const {
    return line >= 0 && line < GetLineCount() ? shown[static_cast<std::size_t>(line)] : -1;
}

plat::BOOL CTournListDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    // The line window below is created with the wrap as its parent, so the wrap comes first.
    CreateWindowWrap();
    const FrameParams* frame = GetFrameSettings();
    // The lines are padded into columns: the fixed-pitch face of the settings.
    const SString face =
        frame && frame->Courier.Len() > 0 ? frame->Courier : SString("Liberation Mono");
    lineWindow =
        std::make_unique<StringListWindow>(GetWindowWrap(), Font(face, kRowFontHeight), true);
    ReplaceControlByWindow(GetDlgItem(kList), lineWindow);
    lineWindow->Resize();
    for (const ButtonCaption& caption : kButtonCaptions)
        SetDlgItemText(caption.control, GetPlainMessageText(caption.text).GetStr());
    // Fill dereferences the line list and therefore needs lineWindow to be in place.
    Fill();
    return 1;
}

void CTournListDia::Fill() {
    StringListWindow& lines = *GetLineList();
    lines.ClearEntries();
    shown.clear();
    // A negative player selects all tournaments. An index at or beyond the player count leaves
    // shown empty, and the title then reports 0.
    if (player < 0) {
        for (std::int32_t i = 0; i < list.GetTournamentCount(); ++i)
            shown.push_back(i);
    } else if (player < list.GetPlayerCount()) {
        // Results whose tournament number lies outside the list are skipped, because the loop
        // below passes each number in shown to GetTournament.
        for (const EloTournamentItem& item : list.GetPlayer(player).results)
            if (item.tournament >= 0 && item.tournament < list.GetTournamentCount())
                shown.push_back(item.tournament);
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const EloTournament& tournament = list.GetTournament(shown[i]);
        // The printed number is the line's position from 1, not the tournament's number: if a
        // player's first result belongs to tournament 12, its line still begins with "1.".
        lines.AddString(FormatLine(static_cast<int>(i) + 1, tournament), kRowWeight,
                        ColourOf(tournament));
    }
    lines.ClearSelection();
    lines.Clear();
    lines.UpdateView(kRedrawBothBars);
    plat::SetWindowText(m_hWnd, std::string(GetPlainMessageText(kTitleText).GetStr()) + ": " +
                                    std::to_string(GetLineCount()) + " " +
                                    GetPlainMessageText(kTitleCountText).GetStr());
}

std::vector<int> CTournListDia::SelectedLines() const {
    StringListWindow& lines = *GetLineList();
    ListRowMap& rows = lines.GetRowMap();
    // The selection is copied so that the cursor's row can stand in for it without changing what
    // is selected on screen.
    std::vector<std::int32_t> chosen(rows.GetSelection().begin(), rows.GetSelection().end());
    if (chosen.empty() && rows.GetCursorRow() >= 0)
        chosen.push_back(rows.GetCursorRow());
    // The rows count from the list's top line.
    std::vector<int> result;
    for (std::int32_t row : chosen) {
        const int line = lines.GetTopLine() + row;
        if (line >= 0 && line < GetLineCount())
            result.push_back(line);
    }
    // Callers get ascending lines whatever order the row map keeps its selection in.
    std::sort(result.begin(), result.end());
    return result;
}

void CTournListDia::SwitchSelected() {
    StringListWindow& lines = *GetLineList();
    for (int line : SelectedLines()) {
        // The reference leads into the list itself, so the flag changes there and not in a copy.
        EloTournament& tournament = list.GetTournament(GetTournamentOfLine(line));
        tournament.counted = !tournament.counted;
        // The line's text is set again unchanged; the call is made for the colour, 0 for a counted
        // tournament and 8 for one switched off.
        lines.SetString(line, lines.GetString(line), kRowWeight, ColourOf(tournament));
    }
    lines.UpdateView(kRedrawBothBars);
}

void CTournListDia::DeleteSelected() {
    const std::vector<int> lines = SelectedLines();
    if (lines.empty())
        return;
    // Each line stands for the tournament it shows, which with a player's list is not the
    // tournament at the line's position in the whole list.
    std::vector<std::int32_t> tournaments;
    for (int line : lines)
        tournaments.push_back(GetTournamentOfLine(line));
    // All numbers are collected before this single call. Removing one at a time would renumber the
    // rest, and the numbers still waiting could then mean other tournaments.
    list.RemoveTournaments(tournaments);
    // After the removal shown still holds old numbers, so it is rebuilt before a line is used
    // again.
    Fill();
}

plat::BOOL CTournListDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = static_cast<int>(wParam & 0xFFFF);
    const int code = static_cast<int>((wParam >> 16) & 0xFFFF);
    if (code != plat::BN_CLICKED)
        return RZDialog::OnCommand(wParam, lParam);
    switch (id) {
    case kDelete:
        DeleteSelected();
        return 1;
    case kOnOff:
        SwitchSelected();
        return 1;
    case kCopy:
        // Only the list is passed on: neither the player shown nor the selected lines limit what
        // is copied.
        CopyEloTournamentsToClipboard(list);
        return 1;
    default:
        return RZDialog::OnCommand(wParam, lParam);
    }
}

bool RunTournamentList(plat::HWND parent, EloList& list, std::int32_t player) {
    // The wrapper lives until DoModal has returned, as the dialog keeps a pointer to it. A null
    // parent gives a dialog without an owner window.
    plat::CWnd owner(parent);
    CTournListDia dialog(parent ? &owner : nullptr, list, player);
    return dialog.DoModal() == plat::IDOK;
}
