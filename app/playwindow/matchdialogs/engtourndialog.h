#pragma once
// CEngTournDialog: the settings of an engine tournament before it runs: the title, the
// participants (engines invited from the installed ones and one human), the time control,
// cycles and moves, the kind of tournament, permanent brain, book learning and the publishing
// of the running tournament on a web server. It ends with
// OK, Cancel, Start/Continue (kStart) or Next Human Game (kNextHumanGame).
#include "app/dialogs/rzdialog.h"
#include "app/playwindow/matchdialogs/clockrecords.h"

#include <functional>

class EngineTournament;
namespace ChessEngine64 {
class EngineSpec;
}

class CEngTournDialog : public RZDialog {
public:
    // Controls of the description.
    static constexpr int kTitle = 1290;
    static constexpr int kParticipants = 1000;
    static constexpr int kInviteEngine = 1372;
    static constexpr int kInviteHuman = 1373;
    static constexpr int kDelete = 1046;
    static constexpr int kBlitz = 1369;
    static constexpr int kTournamentControl = 1370;
    static constexpr int kControlText = 1709;
    static constexpr int kCycles = 1375;
    static constexpr int kCyclesSpin = 1376;
    static constexpr int kGames = 1276;
    static constexpr int kMoves = 1524;
    static constexpr int kMovesSpin = 1525;
    static constexpr int kPermanentBrain = 1291;
    static constexpr int kBookLearning = 1292;
    static constexpr int kTypes[4] = {1377, 1378, 1379, 1380};
    static constexpr int kStartButton = 1382;
    static constexpr int kNextHumanButton = 1383;
    static constexpr int kCrossTable = 1384;
    static constexpr int kLinkEloList = 1367;
    static constexpr int kPublish = 1385;
    // The dialog's results beside OK and Cancel.
    static constexpr int kStart = 20;
    static constexpr int kNextHumanGame = 21;
    // The bounds of the cycles and moves.
    static constexpr int kMaxCycles = 255;
    static constexpr int kMaxMoves = 999;

    // What invites an engine into the engine record, the present titles left out: true when
    // confirmed.
    using EngineInvitation =
        std::function<bool(ChessEngine64::EngineSpec& engine, const std::vector<SString>& present)>;

    // The dialog over the parent on the tournament (not owned), which it edits in place; the
    // caller restores it after Cancel.
    CEngTournDialog(plat::CWnd* parent, EngineTournament& tournament);

    // Replaces the invitation dialog (for tests).
    void SetEngineInvitation(EngineInvitation invitation) { invite = std::move(invitation); }
    // The folder the Elo list chooser starts in.
    void SetEloListFolder(const SString& folder) { eloListFolder = folder; }
    // Replaces the clock dialogs (for tests).
    void SetTimeControlEditor(TimeControlEditor editor) { editTimeControl = std::move(editor); }
    // The human's title.
    void SetHumanTitle(const SString& title) { humanTitle = title; }

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnOK() override;

    // Whether an edit changed the schedule.
    bool IsChanged() const { return changed; }
    // The games text: ">= " for the knock-out, the number and " games".
    static SString GamesText(int type, int games);

private:
    void ShowParticipants();
    void Recount();
    void ReadBack();
    // The controls into the tournament.
    void WriteBack();
    void InviteEngine();
    void InviteHuman();
    void DeleteSelected();
    // The participants' ratings from an Elo list file the user chooses; the list shows them.
    void LinkEloList();
    // The publishing settings of the tournament in their dialog.
    void EditPublishing();
    // "Cross Table" only for a tournament whose schedule was made.
    void EnableCrossTable();
    void ApplySwissCycles();
    void ShowControlText();
    // The Blitz or Tournament button: the clock dialog on the records; the kind on OK.
    void ChooseTimeControl(int id);
    // The time-control and kind radios as the tournament has them.
    void ShowRadios();
    int CheckedType() const;

    EngineTournament& tournament;
    EngineInvitation invite;
    TimeControlEditor editTimeControl;
    SString humanTitle{"Human"};
    SString eloListFolder;
    bool changed = false;
};

// Runs the dialog over the program's main window on the tournament; its result (IDOK,
// IDCANCEL, kStart or kNextHumanGame) and whether the schedule changed.
int RunEngineTournamentDialog(EngineTournament& tournament, bool& changed);
