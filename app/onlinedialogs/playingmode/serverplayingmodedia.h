#pragma once
// CServerPlayingModeDia: the own playing mode on the server: as a human (optionally on an
// electronic board), as a computer (the engine robot plays, with automatic challenges and
// accepts, evaluations and expected moves sent, and its limits) or in the assisted mode (a
// human helped by an engine). Modes the server does not grant cannot be chosen, and none can
// while the own account plays a game. OK stores the choice and starts or stops the robot.
#include "app/dialogs/rzframedialog.h"
#include "app/online/lobby/playingmodehost.h"
#include "app/online/models/localplayeritem.h"

namespace playingmode {

// The own player's playing mode and the robot's limits, as the lobby keeps them.
using ServerPlayingMode = PlayingModeSettings;
using RobotRestrictions = RobotFormula;

class CServerPlayingModeDia : public RZChessDialog {
public:
    static constexpr unsigned kTemplate = 5064;
    static constexpr int kNoGames = 2065;
    static constexpr int kHuman = 2061;
    static constexpr int kComputer = 2062;
    static constexpr int kAssisted = 2063;
    static constexpr int kHumanGroup = 2499;
    static constexpr int kElectronicBoard = 2071;
    static constexpr int kComputerGroup = 2500;
    static constexpr int kDefineEngine = 2066;
    static constexpr int kAdvanced = 2070;
    static constexpr int kChallengesGroup = 2132;
    static constexpr int kStartLabel = 1950;
    static constexpr int kStart = 1952;
    static constexpr int kStartSpin = 1958;
    static constexpr int kIncrementLabel = 1951;
    static constexpr int kIncrement = 1953;
    static constexpr int kIncrementSpin = 1959;
    static constexpr int kAutoChallenges = 2068;
    static constexpr int kAutoAccepts = 2067;
    static constexpr int kSendEvaluations = 2069;
    static constexpr int kSendExpectedMove = 2072;

    CServerPlayingModeDia(plat::CWnd* parent, ServerPlayingMode& mode, PlayingModeHost& host);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;

    bool IsEngineDefined() const { return engineDefined_; }

private:
    // The mode of the radio buttons: 0 human, 1 computer, 2 assisted.
    int ChosenMode() const;
    void ShowMode(int mode);
    void EnableGroups(bool computer, bool human);
    void OnDefineEngine();
    void OnAdvanced();
    int ReadNumber(int id) const;

    ServerPlayingMode& mode_;
    PlayingModeHost& host_;
    bool engineDefined_ = false;
};

// Runs the dialog over the current frame; true when it ended with OK.
bool RunServerPlayingModeDialog(ServerPlayingMode& mode, PlayingModeHost& host);

} // namespace playingmode
