#pragma once
// The commands of the play frame: each acts on the frame's play window and, through it, on the
// play kernel. A command is enabled when it binds to a play frame, the program is ready, the
// frame shows a play window whose display-flag word holds every bit of the command's mask, and
// its own condition holds; the six Calc commands replace that rule with the training's own.
// PlayGameCommandMgr registers one of each for menus, tool bars and keys.
#include "app/playwindow/window/playgamewin.h"
#include "app/settings/chessparams.h"
#include "app/shell/rzframewndcommandmgr.h"

#include <cstdint>

class PlayGameFrameWnd;
class PlayGameWin;

class PlayGameCommand : public AppCommand {
public:
    // Binds to the active frame; false unless it is a play frame.
    bool Bind() override;
    // Binds to the frame given (the frame's own dispatch); false for null.
    bool BindTo(PlayGameFrameWnd* target);
    // The rule above.
    bool IsEnabled() const override;
    // The display-flag bits the window must hold: every bit unless a command says otherwise.
    virtual std::uint32_t GetRequiredDisplayFlags() const { return 0xFFFFFFFFu; }
    // The command's own condition beside the rule; true unless a command says otherwise.
    virtual bool ExtraCondition(PlayGameWin& window) const {
        (void)window;
        return true;
    }
    // The bound frame's play window; null when unbound or in a window of another kind.
    virtual PlayGameWin* GetPlayGameWin() const;

protected:
    using AppCommand::AppCommand;
};

// A command with its mask.
class MaskedPlayGameCommand : public PlayGameCommand {
public:
    std::uint32_t GetRequiredDisplayFlags() const override { return mask; }

protected:
    MaskedPlayGameCommand(const char* commandName, std::uint32_t command, std::int32_t text,
                          std::int32_t toolTip, std::int32_t key, bool ellipsis,
                          std::uint32_t requiredFlags)
        : PlayGameCommand(commandName, command, text, toolTip, key, ellipsis), mask(requiredFlags) {
    }
    MaskedPlayGameCommand(const CommandDeclaration& declaration, std::uint32_t requiredFlags)
        : PlayGameCommand(declaration), mask(requiredFlags) {}

private:
    std::uint32_t mask;
};

class ToggleClockPaneCmd : public MaskedPlayGameCommand {
public:
    ToggleClockPaneCmd()
        : MaskedPlayGameCommand("ToggleClockPane", 40069, 1309, 1310, 140, false, 0x40000) {}
    bool IsChecked() const override;
    bool Execute() override;
};

class SetLevelBlitzCmd : public MaskedPlayGameCommand {
public:
    SetLevelBlitzCmd()
        : MaskedPlayGameCommand("SetLevelBlitz", 32832, 1494, 1495, 141, true, 0x400) {}
    bool IsChecked() const override;
    bool Execute() override;
};

class SetLevelTournamentCmd : public MaskedPlayGameCommand {
public:
    SetLevelTournamentCmd()
        : MaskedPlayGameCommand("SetLevelTournament", 32833, 1496, 1497, 142, true, 0x400) {}
    bool IsChecked() const override;
    bool Execute() override;
};

class NewGameBlitzCmd : public MaskedPlayGameCommand {
public:
    NewGameBlitzCmd()
        : MaskedPlayGameCommand("NewGameBlitz", 32965, 1498, 1499, 143, true, 0x440) {}
    bool Execute() override;
};

class NewGameTournamentCmd : public MaskedPlayGameCommand {
public:
    NewGameTournamentCmd()
        : MaskedPlayGameCommand("NewGameTournament", 32966, 1500, 1501, 144, true, 0x440) {}
    bool Execute() override;
};

// Its texts follow the clock: 1516 and 1517 while it is stopped, 1514 and 1515 otherwise.
class PauseClockCmd : public MaskedPlayGameCommand {
public:
    static constexpr std::int32_t kStoppedText = 1516;
    static constexpr std::int32_t kStoppedToolTip = 1517;
    PauseClockCmd() : MaskedPlayGameCommand("PauseClock", 32825, 1514, 1515, 145, false, 0x400) {}
    SString GetLabel() const override;
    SString GetToolTip() const override;
    bool IsChecked() const override;
    bool Execute() override;

private:
    bool IsStopped() const;
};

class Chess960Cmd : public MaskedPlayGameCommand {
public:
    Chess960Cmd() : MaskedPlayGameCommand("Chess960", 40255, 1549, 1550, 147, true, 0x40) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

class GiveawayChessCmd : public MaskedPlayGameCommand {
public:
    GiveawayChessCmd()
        : MaskedPlayGameCommand("GiveawayChess", 40464, 3083, 3084, 160, true, 0x40) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

class ResignCmd : public MaskedPlayGameCommand {
public:
    // Also the played server games' command of the name.
    static constexpr CommandDeclaration kDeclaration{"Resign", 32827, 1556, 1557, 148, false};
    ResignCmd() : MaskedPlayGameCommand(kDeclaration, 0) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

// Its tool tip is 2388 while the opponent's draw offer waits.
class OfferDrawCmd : public MaskedPlayGameCommand {
public:
    static constexpr std::int32_t kPendingToolTip = 2388;
    // Also the played server games' command of the name.
    static constexpr CommandDeclaration kDeclaration{"OfferDraw", 32826, 1558, 1559, 149, false};
    OfferDrawCmd() : MaskedPlayGameCommand(kDeclaration, 0) {}
    SString GetToolTip() const override;
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

class ToggleAnalysisBoardPaneCmd : public MaskedPlayGameCommand {
public:
    ToggleAnalysisBoardPaneCmd()
        : MaskedPlayGameCommand("ToggleAnalysisBoardPane", 40287, 1655, 1656, 150, true, 0x1000) {}
    bool IsChecked() const override;
    bool Execute() override;
};

// Keeps the mask of every bit.
class CoachThreatCmd : public PlayGameCommand {
public:
    CoachThreatCmd() : PlayGameCommand("CoachThreat", 32840, 1828, 1829, 151, false) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

// A coach command that toggles a chess setting; checked while the setting is on.
class CoachSettingCmd : public MaskedPlayGameCommand {
public:
    bool IsChecked() const override;
    bool Execute() override;

protected:
    // The window's toggle of the setting.
    using Toggle = bool (PlayGameWin::*)();
    CoachSettingCmd(const char* commandName, std::uint32_t command, std::int32_t text,
                    std::int32_t toolTip, std::int32_t key, bool ChessParams::*setting,
                    Toggle toggle)
        : MaskedPlayGameCommand(commandName, command, text, toolTip, key, true, 0x2000000),
          flag(setting), toggle(toggle) {}

private:
    bool ChessParams::*flag;
    Toggle toggle;
};

class CoachColorsCmd : public CoachSettingCmd {
public:
    CoachColorsCmd();
    bool ExtraCondition(PlayGameWin& window) const override;
};

class CoachSpyCmd : public CoachSettingCmd {
public:
    CoachSpyCmd();
    bool ExtraCondition(PlayGameWin& window) const override;
};

class DynamicHintsCmd : public CoachSettingCmd {
public:
    DynamicHintsCmd();
};

class OpeningHintsCmd : public CoachSettingCmd {
public:
    OpeningHintsCmd();
};

class ToggleOpponentPaneCmd : public MaskedPlayGameCommand {
public:
    ToggleOpponentPaneCmd()
        : MaskedPlayGameCommand("ToggleOpponentPane", 40300, 1867, 1868, 154, false, 0x20000) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool IsChecked() const override;
    bool Execute() override;
};

class PublishGameCmd : public MaskedPlayGameCommand {
public:
    PublishGameCmd() : MaskedPlayGameCommand("PublishGame", 40337, 2159, 2160, 155, true, 0x100) {}
    bool Execute() override;
};

class TogglePublishXMLCmd : public MaskedPlayGameCommand {
public:
    TogglePublishXMLCmd()
        : MaskedPlayGameCommand("Toggle Publish XML", 40429, 2797, 2798, 156, false, 0) {}
    bool IsChecked() const override;
    bool Execute() override;
};

class ShowManualClockCmd : public MaskedPlayGameCommand {
public:
    // Also the watch and many-boards frames' command of the name.
    static constexpr CommandDeclaration kDeclaration{
        "ShowManualClock", 40417, 2666, 2667, 158, false};
    ShowManualClockCmd() : MaskedPlayGameCommand(kDeclaration, 0xACDD9FF) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool IsChecked() const override;
    bool Execute() override;
};

class FetchPgnCmd : public MaskedPlayGameCommand {
public:
    FetchPgnCmd() : MaskedPlayGameCommand("FetchPgn", 40428, 2785, 2786, 159, true, 0xACDD9FF) {}
    bool IsChecked() const override;
    bool Execute() override;
};

class CalculationTrainingCmd : public MaskedPlayGameCommand {
public:
    CalculationTrainingCmd()
        : MaskedPlayGameCommand("CalculationTraining", 40510, 3519, 3520, 165, false, 0x4) {}
    bool ExtraCondition(PlayGameWin& window) const override;
    bool Execute() override;
};

// The training's tool-bar commands: available while the training's operation keeps the
// program busy, enabled by the training's own rule instead of the display flags.
class CalcCommand : public MaskedPlayGameCommand {
public:
    bool IsAvailableWhileBusy() const override { return true; }
    bool IsEnabled() const override;
    // The training's rule: an operation runs, then the command's own step condition.
    virtual bool TrainingAllows(PlayGameWin& window) const;
    // Runs the window's step of the training.
    bool Execute() override;

protected:
    // The window's operation a command runs.
    using Step = bool (PlayGameWin::*)();
    CalcCommand(const char* commandName, std::uint32_t command, std::int32_t text,
                std::int32_t toolTip, std::int32_t key, Step step)
        : MaskedPlayGameCommand(commandName, command, text, toolTip, key, false, 0x404047),
          step(step) {}

private:
    Step step;
};

class CalcFinishCmd : public CalcCommand {
public:
    CalcFinishCmd()
        : CalcCommand("CalcFinish", 40515, 3507, 3508, 166,
                      &PlayGameWin::FinishCalculationTraining) {}
    bool TrainingAllows(PlayGameWin& window) const override;
};

class CalcCheckLegalCmd : public CalcCommand {
public:
    CalcCheckLegalCmd()
        : CalcCommand("CalcCheckLegal", 40511, 3509, 3510, 167,
                      &PlayGameWin::CheckTrainingLineLegal) {}
};

class CalcCheckEngineCmd : public CalcCommand {
public:
    CalcCheckEngineCmd()
        : CalcCommand("CalcCheckEngine", 40512, 3511, 3512, 168,
                      &PlayGameWin::CheckTrainingLineWithEngine) {}
};

class CalcScoreCmd : public CalcCommand {
public:
    CalcScoreCmd()
        : CalcCommand("CalcScore", 40513, 3513, 3514, 169, &PlayGameWin::ScoreTrainingLine) {}
    bool TrainingAllows(PlayGameWin& window) const override;
};

class CalcHelpCmd : public CalcCommand {
public:
    CalcHelpCmd()
        : CalcCommand("CalcHelp", 40516, 3517, 3518, 171, &PlayGameWin::ShowTrainingHelp) {}
};

class CalcResetCmd : public CalcCommand {
public:
    CalcResetCmd()
        : CalcCommand("CalcReset", 40514, 3515, 3516, 170, &PlayGameWin::ResetTrainingLine) {}
};

// Replays the games of a database in the play window of the active frame. The play frame
// registers it beside the 28 play commands.
class ReplayDBCmd : public AppCommand {
public:
    ReplayDBCmd() : AppCommand("ReplayDB", 40482, 50303, 50304, 0, true) {}
    // A play window is shown and no long operation runs.
    bool IsEnabled() const override;
    bool Execute() override;

private:
    PlayGameWin* GetPlayGameWin() const;
};

// The commands of every frame, then one instance of each of the 28 play commands in the
// table's order.
class PlayGameCommandMgr : public RZFrameWndCommandMgr {
public:
    // How many play commands the manager adds.
    static constexpr int kPlayCommands = 28;
    PlayGameCommandMgr();
    // Appends one instance of each play command to the registry.
    static void AddPlayCommands(CommandManager& commands);
    SString GetName() const override { return SString("Play Game Window"); }
};
