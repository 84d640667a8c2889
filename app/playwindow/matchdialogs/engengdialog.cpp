/*
 * Edits an engine match through dialog controls. Opening copies the match into the controls; from
 * then on an engine choice, a confirmed level or an openings path goes straight into the match,
 * while the title, counts, handicaps and check boxes are read in OnOK. A level click asks its
 * question first, and a refusal returns the radios to previousLevel. The engine, depth, database
 * and clock questions are replaceable function members.
 */
#include "app/playwindow/matchdialogs/engengdialog.h"

#include "app/chess/timecontrolperiods.h"
#include "app/db/database/rzgdatabase.h"
#include "app/dialogs/askdialogs.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/dialogs/filedialog.h"
#include "app/engines/configuredengine.h"
#include "app/matches/enginematch.h"
#include "app/playwindow/matchdialogs/clockrecords.h"
#include "app/playwindow/matchdialogs/inviteenginedialog.h"
#include "platform/controls/spincontrol.h"
#include "platform/window/window.h"

#include <cstdlib>
#include <string>

namespace {

// The caption and the book text of an engine without book.
constexpr const char* kCaption = "Engine vs. Engine";
constexpr const char* kNoBook = "no book";
// The texts of the level.
constexpr const char* kPlies = " plies";
constexpr const char* kDepthPrompt = "Depth - ";

int TextNumber(const std::string& text) {
    return std::atoi(text.c_str());
}

} // namespace

EngEngDialog::EngEngDialog(plat::CWnd* parent, EngineMatch& match)
    : RZDialog(377, parent), match(match) {
    chooseEngine = [this](ChessEngine64::EngineSpec& engineSpec, const SString&) {
        const std::vector<SString> leftOut;
        return RunInviteEngineDialog(this, engineSpec, &leftOut, 0, false, false);
    };
    editTimeControl = [this](TimeControlPeriod* periods, int count) {
        return RunClockDialog(this, periods, count);
    };
    chooseDatabase = [] {
        FileDialog dialog(nullptr, FileDialog::OpenFile);
        dialog.AddFilter(SString("Databases (*.rzh)"), SString("*.rzh"));
        return dialog.DoModal() ? dialog.GetFileName() : SString();
    };
    // The question works on a long copy, so depth changes only on a confirmed answer.
    askDepth = [](const SString& prompt, int& depth) {
        long value = depth;
        if (!AskNumberInPlace(prompt, value, kMinDepth, kMaxDepth))
            return false;
        depth = static_cast<int>(value);
        return true;
    };
}

// The hash is held in KB and divided as an integer: an engine Ardenix with 65536 KB shows as
// "Ardenix  (64MB)".
SString EngEngDialog::EngineText(const ChessEngine64::EngineSpec& engineSpec) {
    if (engineSpec.Name.Len() == 0)
        return SString();
    std::string text = std::string(engineSpec.Name.GetStr()) + "  (" +
                       std::to_string(engineSpec.HashKB / 1024) + "MB)";
    if (engineSpec.HasParameters())
        text += "*";
    return SString(text.c_str());
}

// Times are in hundredths of a second and cut to whole units: a blitz time of 30000 with perMove
// 200 reads "5 min + 2 s". Fixed depth is tested first because the time records and controlKind
// keep their last values under it.
SString EngEngDialog::LevelText(const EngineMatch& match) {
    std::string text;
    if (match.fixedDepth) {
        text = std::to_string(match.depth[0]) + kPlies + " / " + std::to_string(match.depth[1]) +
               kPlies;
    } else if (match.UsesBlitzControl()) {
        const TimeControlRecord& blitz = match.blitz[0];
        text = std::to_string(blitz.time / 6000) + " min";
        if (blitz.perMove > 0)
            text += " + " + std::to_string(blitz.perMove / 100) + " s";
    } else {
        const TimeControlRecord& first = match.periods[0];
        text =
            std::to_string(first.spare) + " moves in " + std::to_string(first.time / 6000) + " min";
    }
    return SString(text.c_str());
}

// Only the text before the first comma survives, so a new level replaces the old one instead of
// piling up: "Blitz, 5 min" with level "3 min" becomes "Blitz, 3 min". This relies on the level
// texts having no comma of their own.
SString EngEngDialog::TitleForLevel(const SString& title, const SString& level) {
    const std::string whole = title.GetStr();
    const std::string part = whole.substr(0, whole.find(','));
    if (part == level.GetStr())
        return SString(part.c_str());
    return SString((part + (part.empty() ? "" : ", ") + level.GetStr()).c_str());
}

plat::BOOL EngEngDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, kCaption);
    CheckButton(GetDlgItem(kPermanentBrain), match.permanentBrain);
    CheckButton(GetDlgItem(kChangeColours), match.colourChange);
    CheckButton(GetDlgItem(kFlipBoard), match.flipBoard);
    for (int id : {kFirstGame, kFirstGameLabel, kFirstGameSpin})
        plat::EnableWindow(GetDlgItem(id), 0);
    plat::SendMessage(GetDlgItem(kFirstGameSpin), plat::UDM_SETRANGE32, 1, 1);
    plat::SendMessage(GetDlgItem(kGamesSpin), plat::UDM_SETRANGE32, 1, kMaxGames);
    plat::SendMessage(GetDlgItem(kMovesSpin), plat::UDM_SETRANGE32, 1, kMaxMoves);
    for (int side = 0; side < 2; ++side) {
        plat::SendMessage(GetDlgItem(kIncreaseSpin[side]), plat::UDM_SETRANGE32, 0, kMaxIncrease);
        SetDlgItemText(kIncrease[side], std::to_string(match.timeIncrease[side]));
    }
    SetDlgItemText(kGames, std::to_string(match.GetGameCount()));
    SetDlgItemText(kMoves, std::to_string(match.GetMaximumMoves()));
    SetDlgItemText(kFirstGame, "1");
    // Fixed depth wins over controlKind, and any kind other than 1 counts as blitz. The radios
    // fall back to this level when a question is cancelled.
    previousLevel = match.fixedDepth ? FixedDepth : match.controlKind == 1 ? LongGame : Blitz;
    CheckButton(GetDlgItem(previousLevel == FixedDepth ? kFixedDepth
                           : previousLevel == LongGame ? kLongGame
                                                       : kBlitz),
                true);
    plat::EnableWindow(GetDlgItem(kPermanentBrain), !match.fixedDepth && !match.fixedNodes);
    // The title must be in its control before ShowLevel, which reads it back from there and adds
    // the level.
    SetDlgItemText(kTitle, match.title.GetStr());
    ShowEngines();
    ShowLevel();
    UpdateFlipBoard();
    return 1;
}

void EngEngDialog::ShowEngines() {
    for (int side = 0; side < 2; ++side) {
        const ChessEngine64::EngineSpec& engineSpec = match.engineSpecs[side];
        SetDlgItemText(kEngineText[side], EngineText(engineSpec).GetStr());
        SString book(kNoBook);
        if (engineSpec.WithBook && engineSpec.Book.Len() > 0) {
            const std::string path = engineSpec.Book.GetStr();
            book = SString(path.substr(path.find_last_of('/') + 1).c_str());
        }
        SetDlgItemText(kBookText[side], book.GetStr());
    }
    // OK needs a named engine on both sides; this is judged again after each choice because
    // SelectEngine can reset a side.
    plat::EnableWindow(GetDlgItem(plat::IDOK),
                       match.engineSpecs[0].Name.Len() > 0 && match.engineSpecs[1].Name.Len() > 0);
}

void EngEngDialog::ShowLevel() {
    const SString level = LevelText(match);
    SetDlgItemText(kLevelText, level.GetStr());
    const SString title(GetDlgItemText(kTitle).c_str());
    SetDlgItemText(kTitle, TitleForLevel(title, level).GetStr());
}

void EngEngDialog::UpdateFlipBoard() {
    plat::EnableWindow(GetDlgItem(kFlipBoard), IsButtonChecked(GetDlgItem(kChangeColours)));
}

int EngEngDialog::CheckedLevel() const {
    if (IsButtonChecked(GetDlgItem(kFixedDepth)))
        return FixedDepth;
    return IsButtonChecked(GetDlgItem(kLongGame)) ? LongGame : Blitz;
}

// A cancelled choice changes nothing. Otherwise the path enters the match at once, but
// openingsChosen decides in OnOK whether it is used, and a database without games leaves that
// false.
void EngEngDialog::ChooseOpeningsDatabase() {
    const SString path = chooseDatabase();
    if (path.Len() == 0)
        return;
    const int games = RzgDatabase(path, false, false).GetGameCount();
    match.openingsDatabase = path;
    // Two match games are proposed per opening, up to the limit: 3 openings give 6 games, 6000
    // give 9999.
    SetDlgItemText(kGames, std::to_string(std::min(2 * games, kMaxGames)));
    SetDlgItemText(kFirstGame, "1");
    for (int id : {kFirstGame, kFirstGameLabel, kFirstGameSpin})
        plat::EnableWindow(GetDlgItem(id), 1);
    plat::SendMessage(GetDlgItem(kFirstGameSpin), plat::UDM_SETRANGE32, 1, std::max(games, 1));
    for (int side = 0; side < 2; ++side)
        plat::EnableWindow(GetDlgItem(kBookText[side]), 0);
    openingsChosen = games > 0;
}

// A declined choice does not keep the former engine: the side goes back to a default record, and
// ShowEngines then decides anew whether OK is enabled.
void EngEngDialog::SelectEngine(int side) {
    ChessEngine64::EngineSpec& engineSpec = match.engineSpecs[side];
    if (!chooseEngine(engineSpec, match.engineSpecs[1 - side].Name))
        engineSpec = ChessEngine64::EngineSpec();
    ShowEngines();
}

// Both answers are gathered in a copy, so cancelling the second question also discards the first
// depth.
bool EngEngDialog::AskFixedDepths() {
    int depths[2] = {match.depth[0], match.depth[1]};
    for (int side = 0; side < 2; ++side) {
        const SString prompt = SString(kDepthPrompt) + match.engineSpecs[side].Name + SString(": ");
        if (!askDepth(prompt, depths[side]))
            return false;
    }
    match.depth[0] = depths[0];
    match.depth[1] = depths[1];
    return true;
}

bool EngEngDialog::EditTimeControl(int level) {
    return level == Blitz ? EditTimeControlRecords(match.blitz, 2, editTimeControl)
                          : EditTimeControlRecords(match.periods, 3, editTimeControl);
}

// Applies a level only after its question is confirmed. While inLevelChange is set, a further
// radio command is dropped, so questions cannot nest; an added early return must clear it or the
// radios stop working.
void EngEngDialog::ChooseLevel(int level) {
    if (inLevelChange)
        return;
    inLevelChange = true;
    bool confirmed = true;
    if (level == FixedDepth) {
        confirmed = AskFixedDepths();
        if (confirmed) {
            match.fixedDepth = true;
            match.fixedNodes = false;
            // Permanent brain goes off in the match and in its box; a later timed level enables
            // the box but does not check it again.
            match.permanentBrain = false;
            CheckButton(GetDlgItem(kPermanentBrain), false);
        }
    } else {
        confirmed = EditTimeControl(level);
        if (confirmed) {
            // A long game is kind 1. A blitz takes the kind the editor left in its first record,
            // or 0 when the match does not count that kind as blitz.
            match.controlKind = level == LongGame ? 1 : match.blitz[0].type;
            if (level == Blitz && !match.UsesBlitzControl())
                match.controlKind = 0;
            match.fixedDepth = match.fixedNodes = false;
        }
    }
    if (confirmed) {
        plat::EnableWindow(GetDlgItem(kPermanentBrain), level != FixedDepth);
        previousLevel = level;
        ShowLevel();
    } else {
        // The click has already moved the check mark, so a refusal clears all three radios and
        // checks the one of previousLevel.
        for (int id : {kBlitz, kLongGame, kFixedDepth})
            CheckButton(GetDlgItem(id), false);
        CheckButton(GetDlgItem(previousLevel == FixedDepth ? kFixedDepth
                               : previousLevel == LongGame ? kLongGame
                                                           : kBlitz),
                    true);
    }
    inLevelChange = false;
}

plat::BOOL EngEngDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) == plat::BN_CLICKED) {
        const int id = CommandId(wParam);
        for (int side = 0; side < 2; ++side)
            if (id == kSelect[side]) {
                SelectEngine(side);
                return 1;
            }
        if (id == kBlitz || id == kLongGame || id == kFixedDepth) {
            // The level comes from the radios and not from id, so the clicked button must already
            // be checked when the command arrives.
            ChooseLevel(CheckedLevel());
            return 1;
        }
        if (id == kChangeColours) {
            UpdateFlipBoard();
            return 1;
        }
        if (id == kOpeningsDatabase) {
            ChooseOpeningsDatabase();
            return 1;
        }
    }
    return RZDialog::OnCommand(wParam, lParam);
}

// Stores what the single clicks did not. Typed numbers are pulled into range and unreadable text
// counts as 0: an increase of 250 becomes 200, an empty games field 1.
void EngEngDialog::OnOK() {
    match.permanentBrain = IsButtonChecked(GetDlgItem(kPermanentBrain)) && !match.fixedDepth;
    match.colourChange = IsButtonChecked(GetDlgItem(kChangeColours));
    match.flipBoard = IsButtonChecked(GetDlgItem(kFlipBoard));
    match.SetGameCount(std::max(1, TextNumber(GetDlgItemText(kGames))));
    match.title = SString(GetDlgItemText(kTitle).c_str());
    match.firstOpeningGame = std::max(1, TextNumber(GetDlgItemText(kFirstGame)));
    // This reflects the present run of the dialog: a path the match already held at opening does
    // not turn the openings on.
    match.useOpeningsDatabase = openingsChosen;
    match.SetMaximumMoves(std::max(1, TextNumber(GetDlgItemText(kMoves))));
    for (int side = 0; side < 2; ++side)
        match.timeIncrease[side] =
            std::clamp(TextNumber(GetDlgItemText(kIncrease[side])), 0, kMaxIncrease);
    EndDialog(plat::IDOK);
}

bool RunMatchDialog(EngineMatch& match) {
    ResourceHandleSwitch resources;
    CurrentFrameParent frame;
    EngEngDialog dialog(frame.Get(), match);
    return dialog.DoModal() == plat::IDOK;
}
