/*
 * Formats a match's score and its games as text and shows them in a modal dialog. The two static
 * formatters need no window; OnInitDialog puts their lines into the score field and the list box.
 */
#include "app/playwindow/matchdialogs/matchresultdialog.h"

#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/matches/enginematch.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/window/window.h"

#include <string>

MatchResultDialog::MatchResultDialog(plat::CWnd* parent, const EngineMatch& match)
    : RZDialog(25390, parent), match(match) {}

SString MatchResultDialog::ScoreLine(const EngineMatch& match) {
    const std::string line = std::string(match.engineSpecs[0].Name.GetStr()) + " - " +
                             match.engineSpecs[1].Name.GetStr() + ": " +
                             match.GetScore().GetText().GetStr();
    return SString(line.c_str());
}

// Games are numbered from 1 in the order given, and no games give no lines. A reason, where there
// is one, follows in brackets after two spaces: "2. Brigida - Ansgar", the result, then
// "(reason)".
std::vector<SString> MatchResultDialog::TableLines(const std::vector<MatchGameResult>& games) {
    std::vector<SString> lines;
    int number = 0;
    for (const MatchGameResult& game : games) {
        std::string line = std::to_string(++number) + ". " + game.white.GetStr() + " - " +
                           game.black.GetStr() + "  " + game.GetResultText().GetStr();
        if (game.reason.Len() > 0)
            line += std::string("  (") + game.reason.GetStr() + ")";
        lines.emplace_back(line.c_str());
    }
    return lines;
}

plat::BOOL MatchResultDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, kCaption);
    SetDlgItemText(kScore, ScoreLine(match).GetStr());
    const plat::HWND table = GetDlgItem(kTable);
    // The temporary vector lives until the loop ends, so each text pointer is valid while its
    // message is sent.
    for (const SString& line : TableLines(match.GetResults()))
        plat::SendMessage(table, plat::LB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(line.GetStr()));
    return 1;
}

// The dialog refers to the match without copying it, which suffices because DoModal returns only
// once the dialog is closed.
void ShowMatchResult(const EngineMatch& match) {
    ResourceHandleSwitch resources;
    CurrentFrameParent frame;
    MatchResultDialog dialog(frame.Get(), match);
    dialog.DoModal();
}
