#pragma once
// CShootOutDia ("Shoot Out"): the engines that play the board position out against themselves,
// the mode (one game per depth of a range, or one game at a blitz or long time control), the
// move limit and whether even depths after odd ones are skipped. The game count follows every
// change; OK is possible only with at least one participant. The settings change only on OK.
#include "app/autoplay/shootout.h"
#include "app/dialogs/rzdialog.h"

#include <functional>

class CShootOutDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 455;
    // Controls.
    static constexpr int kParticipantsLabel = 1519;
    static constexpr int kParticipants = 1000;
    static constexpr int kNew = 1520;
    static constexpr int kDelete = 1522;
    static constexpr int kBlitz = 1369;
    static constexpr int kLongGame = 1370;
    static constexpr int kDepth = 1207;
    static constexpr int kTimeControlText = 1699;
    static constexpr int kMaxMovesLabel = 1523;
    static constexpr int kMaxMoves = 1524;
    static constexpr int kMaxMovesSpin = 1525;
    static constexpr int kPlyGroup = 1533;
    static constexpr int kPlyFrom = 1527;
    static constexpr int kPlyFromSpin = 1528;
    static constexpr int kPlyTo = 1529;
    static constexpr int kPlyToSpin = 1530;
    static constexpr int kGameCount = 1276;
    static constexpr int kSkipEven = 1532;

    // Chooses a new participant (the engine dialog on a fresh configured engine); true on OK.
    using EngineChooser = std::function<bool(ChessEngine64::EngineSpec& engine, int variant)>;
    // Edits the blitz or the long-game periods; true on OK.
    using PeriodsEditor = std::function<bool(TimeControl* periods)>;

    // A dialog over the settings (taken on OK) for the variant of the start position.
    CShootOutDia(plat::CWnd* parent, ShootOutSettings& settings, int variant);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnOK() override;

    void OnNew();
    void OnDelete();
    void OnBlitz();
    void OnLongGame();
    void OnDepth();
    // "= n games" from the depths and participants shown.
    void RefreshGameCount();

    EngineChooser chooseEngine;
    PeriodsEditor editBlitz;
    PeriodsEditor editTournament;

private:
    void SetTexts();
    void FillList();
    void ShowMode();
    void RefreshTimeControlText();
    int Number(int id, int low, int high) const;
    void SetNumber(int id, int value);
    bool Checked(int id) const;
    void Check(int id, bool on);

    ShootOutSettings& settings;
    ShootOutSettings edited;
    int variant;
    int remembered = kDepth;
    bool refreshing = false;
    bool editingPeriods = false;
};

// The line of a participant: the name, " (", its hash in MB and "MB)".
SString ShootOutParticipantLine(const ChessEngine64::EngineSpec& engine);

// Shows the dialog over the current frame window with the program's engine and time-control
// dialogs; true when the user pressed OK.
bool RunShootOutDialog(ShootOutSettings& settings, int variant);

// Makes the shoot-out, the Monte Carlo play and the engine-assistance analysis ask with their
// dialogs, and the play window's test-suite command run with its own.
void InstallAutoplayDialogs();
