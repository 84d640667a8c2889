#pragma once
// The product's play commands: every menu item, tool button and key of the product's play
// frame that belongs to this product. Each command acts on the target its frame hands it
// (PlayQuarnCommandTarget: the play window and its kernel). A command is enabled when it binds
// to a product play frame, the program is ready, the window's display-flag word holds every
// bit of the command's mask and the target allows it. PlayQuarnGameCommandMgr registers one of
// each (all but the manual's command, which the frame builds for its own menu item). The five
// analyses of a whole game or position are the game frame's commands in the product's form
// (ProductAnalysisCmd), the database replay the play frame's: they keep that one declaration
// and take its place in the registry.
#include "app/gamewindow/commands/enginecommands.h"
#include "app/playwindow/quarnframe/playquarncommandtarget.h"
#include "app/playwindow/window/playgamecommands.h"

#include <cstdint>

class PlayQuarnFrameWnd;

class PlayQuarnGameCommand : public PlayGameCommand {
public:
    // The mask of commands that work in every state.
    static constexpr std::uint32_t kEveryState = 0xFFFFFFFFu;
    // The display-flag bit that lets the main engine be exchanged.
    static constexpr std::uint32_t kEngineChangeFlag = 0x4000;
    // Message shown when a rated game can no longer be cancelled.
    static constexpr std::int32_t kCannotCancelMessage = 767;

    // The base bind, then true only for a product play frame.
    bool Bind() override;
    std::uint32_t GetRequiredDisplayFlags() const override { return mask; }
    // The state bits the command needs (its mask).
    std::uint32_t GetRequiredStates() const { return mask; }
    // Whether the state word holds every bit of the mask.
    bool IsEnabledInState(std::uint32_t state) const { return (state & mask) == mask; }
    // The enabled flag from the state word (the registry's walk when the state changes).
    void SetEnabledFromState(std::uint32_t state) { SetEnabled(IsEnabledInState(state)); }
    // A target exists and allows the command.
    bool ExtraCondition(PlayGameWin& window) const final;
    // The bound frame's target; null when unbound or bound to another kind of frame.
    PlayQuarnCommandTarget* GetTarget() const;

protected:
    using Training = PlayQuarnCommandTarget::Training;
    PlayQuarnGameCommand(const char* commandName, std::uint32_t command, std::int32_t text,
                         std::int32_t toolTip, std::int32_t key, bool ellipsis,
                         std::uint32_t requiredFlags)
        : PlayGameCommand(commandName, command, text, toolTip, key, ellipsis), mask(requiredFlags) {
    }
    // The command's own condition; true unless a command says otherwise.
    virtual bool Allows(PlayQuarnCommandTarget& target, PlayGameWin& window) const;
    // Whether the application runs a long operation.
    static bool OperationRuns();
    // Whether the bound window's display flags allow exchanging the main engine.
    bool EngineChangeAllowed() const;
    // Cancels the rated game when it may still be cancelled; otherwise says why not.
    static bool CancelOrRefuse(PlayQuarnCommandTarget& target);
    // Toggles the training; says so when it was on and is off now.
    static bool ToggleTrainingOf(PlayQuarnCommandTarget& target, Training kind);
    // Whether the target names a default database whose file exists.
    static bool DefaultDatabaseExists(const PlayQuarnCommandTarget& target);

private:
    std::uint32_t mask;
};

// The commands live in a namespace of their own: the application frame has a mate search
// command of the same name.
namespace ProductPlay {

class ToggleEnginePaneCmd : public PlayQuarnGameCommand {
public:
    ToggleEnginePaneCmd()
        : PlayQuarnGameCommand("ToggleMainEnginePane", 32889, 1305, 1306, 362, false, 0x8) {}
    bool Execute() override;
    bool IsChecked() const override;
};

class ChangeMainEngineCmd : public PlayQuarnGameCommand {
public:
    ChangeMainEngineCmd()
        : PlayQuarnGameCommand("ChangeMainEngine", 40227, 1307, 1308, 363, true, 0x8) {}
    bool Execute() override;

protected:
    bool Allows(PlayQuarnCommandTarget& target, PlayGameWin& window) const override;
};

class SetLevelFriendCmd : public PlayQuarnGameCommand {
public:
    SetLevelFriendCmd()
        : PlayQuarnGameCommand("SetLevelFriend", 32836, 50071, 50072, 364, true, 0x400) {}
    bool Execute() override;
    bool IsChecked() const override;
};

class SetLevelSparringCmd : public PlayQuarnGameCommand {
public:
    SetLevelSparringCmd()
        : PlayQuarnGameCommand("SetLevelSparring", 32835, 50073, 50074, 365, true, 0x400) {}
    bool Execute() override;
    bool IsChecked() const override;
};

class SetLevelHandicapCmd : public PlayQuarnGameCommand {
public:
    SetLevelHandicapCmd()
        : PlayQuarnGameCommand("SetLevelHandicap", 32834, 50075, 50076, 366, true, 0x400) {}
    bool Execute() override;
    bool IsChecked() const override;
};

class SetLevelOptimalCmd : public PlayQuarnGameCommand {
public:
    SetLevelOptimalCmd()
        : PlayQuarnGameCommand("SetLevelOptimal", 33022, 50081, 50082, 367, false, 0x400) {}
    bool Execute() override;

protected:
    bool Allows(PlayQuarnCommandTarget& target, PlayGameWin& window) const override;
};

class SetLevelFixedDepthCmd : public PlayQuarnGameCommand {
public:
    SetLevelFixedDepthCmd()
        : PlayQuarnGameCommand("SetLevelFixedDepth", 32967, 50077, 50078, 368, true, 0x400) {}
    bool Execute() override;
    bool IsChecked() const override;
};

class SetLevelFixedTimeCmd : public PlayQuarnGameCommand {
public:
    SetLevelFixedTimeCmd()
        : PlayQuarnGameCommand("SetLevelFixedTime", 32968, 50079, 50080, 369, true, 0x400) {}
    bool Execute() override;
    bool IsChecked() const override;
};

class SetInfiniteAnalysisCmd : public PlayQuarnGameCommand {
public:
    SetInfiniteAnalysisCmd()
        : PlayQuarnGameCommand("SetInfiniteAnalysis", 32823, 1470, 1471, 370, false, 0x400) {}
    bool Execute() override;
    bool IsChecked() const override;
};

class TestsuiteCmd : public PlayQuarnGameCommand {
public:
    TestsuiteCmd()
        : PlayQuarnGameCommand("Testsuite", 32853, 50055, 50056, 371, true, kEveryState) {}
    bool Execute() override;

protected:
    bool Allows(PlayQuarnCommandTarget& target, PlayGameWin& window) const override;
};

// The target of the product's play frame the command is bound to; null for another frame.
PlayQuarnCommandTarget* ProductTargetOf(RZFrameWnd* frame);

// The product's form of an analysis the game frame offers as well: the game frame's command with
// its name, number, texts and key, bound only to the product's play frame and run by the play
// window's tools through the frame's target. Enabled when the game command is (the window's
// display flags hold every bit) and the target allows the analysis.
template <class Analysis> class ProductAnalysisCmd : public Analysis {
public:
    bool Bind() override { return Analysis::Bind() && ProductTargetOf(this->frame) != nullptr; }
    bool IsEnabled() const override {
        if (!GameDocument::GameCommand::IsEnabled())
            return false;
        PlayQuarnCommandTarget* target = ProductTargetOf(this->frame);
        return target && Allows(*target);
    }
    bool Execute() override {
        if (!this->Bind())
            return false;
        PlayQuarnCommandTarget* target = ProductTargetOf(this->frame);
        return target && RunOn(*target);
    }

protected:
    // Whether the target can run the analysis now.
    virtual bool Allows(const PlayQuarnCommandTarget& target) const = 0;
    // Runs the analysis; false when it did not run or was cancelled.
    virtual bool RunOn(PlayQuarnCommandTarget& target) = 0;
};

class AnnotateGameCmd final : public ProductAnalysisCmd<GameDocument::AnnotateGameCmd> {
protected:
    bool Allows(const PlayQuarnCommandTarget& target) const override;
    bool RunOn(PlayQuarnCommandTarget& target) override;
};

class BlunderCheckGameCmd final : public ProductAnalysisCmd<GameDocument::BlunderCheckGameCmd> {
protected:
    bool Allows(const PlayQuarnCommandTarget& target) const override;
    bool RunOn(PlayQuarnCommandTarget& target) override;
};

class CorrespondenceAnalysisCmd final
    : public ProductAnalysisCmd<GameDocument::CorrespondenceAnalysisCmd> {
protected:
    bool Allows(const PlayQuarnCommandTarget& target) const override;
    bool RunOn(PlayQuarnCommandTarget& target) override;
};

class ShootoutPositionCmd final : public ProductAnalysisCmd<GameDocument::ShootoutPositionCmd> {
protected:
    bool Allows(const PlayQuarnCommandTarget& target) const override;
    bool RunOn(PlayQuarnCommandTarget& target) override;
};

class CompareEnginesCmd final : public ProductAnalysisCmd<GameDocument::CompareEnginesCmd> {
protected:
    bool Allows(const PlayQuarnCommandTarget& target) const override;
    bool RunOn(PlayQuarnCommandTarget& target) override;
};

class MonteCarloCmd : public PlayQuarnGameCommand {
public:
    MonteCarloCmd()
        : PlayQuarnGameCommand("MonteCarlo", 40529, 50318, 50319, 377, true, kEveryState) {}
    bool Execute() override;

protected:
    bool Allows(PlayQuarnCommandTarget& target, PlayGameWin& window) const override;
};

class MateSearchCmd : public PlayQuarnGameCommand {
public:
    MateSearchCmd()
        : PlayQuarnGameCommand("MateSearch", 32837, 50067, 50068, 378, true, kEveryState) {}
    bool Execute() override;

protected:
    bool Allows(PlayQuarnCommandTarget& target, PlayGameWin& window) const override;
};

class QuarnMarkCmd : public PlayQuarnGameCommand {
public:
    QuarnMarkCmd()
        : PlayQuarnGameCommand("QuarnMark", 32858, 50069, 50070, 379, true, kEveryState) {}
    bool Execute() override;

protected:
    bool Allows(PlayQuarnCommandTarget& target, PlayGameWin& window) const override;
};

class NewGameRatedCmd : public PlayQuarnGameCommand {
public:
    NewGameRatedCmd()
        : PlayQuarnGameCommand("NewGameRated", 32960, 50083, 50084, 380, true, 0x440) {}
    bool Execute() override;
};

class NewGameFriendCmd : public PlayQuarnGameCommand {
public:
    NewGameFriendCmd()
        : PlayQuarnGameCommand("NewGameFriend", 32985, 50085, 50086, 381, true, 0x440) {}
    bool Execute() override;
};

class NewGameSparringCmd : public PlayQuarnGameCommand {
public:
    NewGameSparringCmd()
        : PlayQuarnGameCommand("NewGameSparring", 32955, 50087, 50088, 382, true, 0x440) {}
    bool Execute() override;
};

class NewGameHandicapCmd : public PlayQuarnGameCommand {
public:
    NewGameHandicapCmd()
        : PlayQuarnGameCommand("NewGameHandicap", 32984, 50089, 50090, 383, true, 0x440) {}
    bool Execute() override;
};

class NewPositionHandicapCmd : public PlayQuarnGameCommand {
public:
    NewPositionHandicapCmd()
        : PlayQuarnGameCommand("NewPositionHandicap", 40537, 50337, 50338, 384, true, 0x440) {}
    bool Execute() override;
};

class NewEngineTournamentCmd : public PlayQuarnGameCommand {
public:
    NewEngineTournamentCmd()
        : PlayQuarnGameCommand("NewEngineTournament", 32953, 50091, 50092, 385, true, kEveryState) {
    }
    bool Execute() override;

protected:
    bool Allows(PlayQuarnCommandTarget& target, PlayGameWin& window) const override;
};

class NewEngineMatchCmd : public PlayQuarnGameCommand {
public:
    NewEngineMatchCmd()
        : PlayQuarnGameCommand("NewEngineMatch", 32954, 50095, 50096, 387, true, kEveryState) {}
    bool Execute() override;

protected:
    bool Allows(PlayQuarnCommandTarget& target, PlayGameWin& window) const override;
};

class NewAuto232MatchCmd : public PlayQuarnGameCommand {
public:
    NewAuto232MatchCmd()
        : PlayQuarnGameCommand("NewAuto232Match", 32972, 50097, 50098, 388, true, kEveryState) {}
    bool Execute() override;

protected:
    bool Allows(PlayQuarnCommandTarget& target, PlayGameWin& window) const override;
};

class OpenEngineTournamentCmd : public PlayQuarnGameCommand {
public:
    OpenEngineTournamentCmd()
        : PlayQuarnGameCommand("OpenEngineTournament", 32963, 50093, 50094, 386, true,
                               kEveryState) {}
    bool Execute() override;

protected:
    bool Allows(PlayQuarnCommandTarget& target, PlayGameWin& window) const override;
};

class ToggleEvProfileCmd : public PlayQuarnGameCommand {
public:
    ToggleEvProfileCmd()
        : PlayQuarnGameCommand("ToggleEvProfile", 40067, 50099, 50100, 389, false, kEveryState) {}
    bool Execute() override;
    bool IsChecked() const override;
};

class PrintProfileCmd : public PlayQuarnGameCommand {
public:
    PrintProfileCmd()
        : PlayQuarnGameCommand("PrintProfile", 33075, 50107, 50108, 390, true, 0x8900) {}
    bool Execute() override;
};

class BookSettingsCmd : public PlayQuarnGameCommand {
public:
    BookSettingsCmd()
        : PlayQuarnGameCommand("BookSettings", 32868, 50109, 50110, 391, true, 0x410) {}
    bool Execute() override;

protected:
    bool Allows(PlayQuarnCommandTarget& target, PlayGameWin& window) const override;
};

class BookResetLearnCmd : public PlayQuarnGameCommand {
public:
    BookResetLearnCmd()
        : PlayQuarnGameCommand("BookResetLearn", 32865, 50128, 50129, 392, true, 0x200) {}
    bool Execute() override;

protected:
    bool Allows(PlayQuarnCommandTarget& target, PlayGameWin& window) const override;
};

class BookLearnFromGamesCmd : public PlayQuarnGameCommand {
public:
    BookLearnFromGamesCmd()
        : PlayQuarnGameCommand("BookLearnFromGames", 32864, 50130, 50131, 393, true, 0x200) {}
    bool Execute() override;

protected:
    bool Allows(PlayQuarnCommandTarget& target, PlayGameWin& window) const override;
};

class BookAddPriorityAnalysisCmd : public PlayQuarnGameCommand {
public:
    BookAddPriorityAnalysisCmd()
        : PlayQuarnGameCommand("BookAddPriorityAnalysis", 32991, 50132, 50133, 394, true, 0x200) {}
    bool Execute() override;

protected:
    bool Allows(PlayQuarnCommandTarget& target, PlayGameWin& window) const override;
};

class BookImportOldBookCmd : public PlayQuarnGameCommand {
public:
    BookImportOldBookCmd()
        : PlayQuarnGameCommand("BookImportOldBook", 32866, 50134, 50135, 395, true, 0x200) {}
    bool Execute() override;

protected:
    bool Allows(PlayQuarnCommandTarget& target, PlayGameWin& window) const override;
};

class GotoTarvexCmd : public PlayQuarnGameCommand {
public:
    GotoTarvexCmd()
        : PlayQuarnGameCommand("GotoTarvex", 40282, 50138, 50139, 396, false, kEveryState) {}
    bool Execute() override;

protected:
    bool Allows(PlayQuarnCommandTarget& target, PlayGameWin& window) const override;
};

class CoachHintCmd : public PlayQuarnGameCommand {
public:
    CoachHintCmd() : PlayQuarnGameCommand("CoachHint", 32838, 1824, 1825, 398, true, kEveryState) {}
    bool Execute() override;

protected:
    bool Allows(PlayQuarnCommandTarget& target, PlayGameWin& window) const override;
};

class CoachSuggestionCmd : public PlayQuarnGameCommand {
public:
    CoachSuggestionCmd()
        : PlayQuarnGameCommand("CoachSuggestion", 32839, 1826, 1827, 399, false, kEveryState) {}
    bool Execute() override;

protected:
    bool Allows(PlayQuarnCommandTarget& target, PlayGameWin& window) const override;
};

class CoachWatchingCmd : public PlayQuarnGameCommand {
public:
    CoachWatchingCmd()
        : PlayQuarnGameCommand("CoachWatching", 32845, 1832, 1833, 400, true, kEveryState) {}
    bool Execute() override;
    bool IsChecked() const override;

protected:
    bool Allows(PlayQuarnCommandTarget& target, PlayGameWin& window) const override;
};

class CoachExplainAllCmd : public PlayQuarnGameCommand {
public:
    CoachExplainAllCmd()
        : PlayQuarnGameCommand("CoachExplainAll", 32841, 1830, 1831, 401, true, kEveryState) {}
    bool Execute() override;
    bool IsChecked() const override;

protected:
    bool Allows(PlayQuarnCommandTarget& target, PlayGameWin& window) const override;
};

class ToggleChatterCmd : public PlayQuarnGameCommand {
public:
    ToggleChatterCmd()
        : PlayQuarnGameCommand("ToggleChatter", 40070, 50162, 50163, 402, true, kEveryState) {}
    bool Execute() override;
    bool IsChecked() const override;
};

class EngineTextoutCmd : public PlayQuarnGameCommand {
public:
    EngineTextoutCmd()
        : PlayQuarnGameCommand("EngineTextout", 40071, 50169, 50170, 403, true, kEveryState) {}
    bool Execute() override;
    bool IsChecked() const override;
};

class NextEngineGameCmd : public PlayQuarnGameCommand {
public:
    NextEngineGameCmd()
        : PlayQuarnGameCommand("NextEngineGame", 33019, 50174, 50175, 404, true, kEveryState) {}
    bool Execute() override;

protected:
    bool Allows(PlayQuarnCommandTarget& target, PlayGameWin& window) const override;
};

class NextHumanGameCmd : public PlayQuarnGameCommand {
public:
    NextHumanGameCmd()
        : PlayQuarnGameCommand("NextHumanGame", 32857, 50176, 50177, 405, true, kEveryState) {}
    bool Execute() override;

protected:
    bool Allows(PlayQuarnCommandTarget& target, PlayGameWin& window) const override;
};

class DoubleCmd : public PlayQuarnGameCommand {
public:
    DoubleCmd() : PlayQuarnGameCommand("Double", 40312, 50178, 50179, 406, false, 0xDC70181) {}
    bool Execute() override;

protected:
    bool Allows(PlayQuarnCommandTarget& target, PlayGameWin& window) const override;
};

class CancelSeriousCmd : public PlayQuarnGameCommand {
public:
    CancelSeriousCmd()
        : PlayQuarnGameCommand("CancelSerious", 40309, 50182, 50183, 408, false, 0xDC70181) {}
    bool Execute() override;

protected:
    bool Allows(PlayQuarnCommandTarget& target, PlayGameWin& window) const override;
};

class AdjudicateCmd : public PlayQuarnGameCommand {
public:
    AdjudicateCmd()
        : PlayQuarnGameCommand("Adjudicate", 40307, 50184, 50185, 409, true, 0x1262888) {}
    bool Execute() override;
    bool IsAvailableWhileBusy() const override { return true; }

protected:
    bool Allows(PlayQuarnCommandTarget& target, PlayGameWin& window) const override;
};

class CrossTableCmd : public PlayQuarnGameCommand {
public:
    CrossTableCmd() : PlayQuarnGameCommand("CrossTable", 40308, 50186, 50187, 410, true, 0x2000) {}
    bool Execute() override;
    bool IsAvailableWhileBusy() const override { return true; }

protected:
    // Only while a match or tournament has a table to show.
    bool Allows(PlayQuarnCommandTarget& target, PlayGameWin& window) const override;
};

class JadoubeCmd : public PlayQuarnGameCommand {
public:
    JadoubeCmd() : PlayQuarnGameCommand("Jadoube", 40313, 50180, 50181, 407, false, 0xDC70181) {}
    bool Execute() override;

protected:
    bool Allows(PlayQuarnCommandTarget& target, PlayGameWin& window) const override;
};

class UserInfoCmd : public PlayQuarnGameCommand {
public:
    UserInfoCmd() : PlayQuarnGameCommand("UserInfo", 32920, 1551, 1552, 411, true, kEveryState) {}
    bool Execute() override;
};

class LoadDeviceCmd : public PlayQuarnGameCommand {
public:
    LoadDeviceCmd()
        : PlayQuarnGameCommand("LoadDevice", 32872, 1553, 1554, 412, true, kEveryState) {}
    bool Execute() override;
};

class ThemeTrainingCmd : public PlayQuarnGameCommand {
public:
    ThemeTrainingCmd()
        : PlayQuarnGameCommand("NewThemeTraining", 40394, 50250, 50251, 415, true, kEveryState) {}
    bool Execute() override;
    bool IsChecked() const override;
};

class OpeningTrainingCmd : public PlayQuarnGameCommand {
public:
    OpeningTrainingCmd()
        : PlayQuarnGameCommand("NewOpeningTraining", 40373, 50226, 50227, 413, true, kEveryState) {}
    bool Execute() override;
    bool IsChecked() const override;
};

class EndgameTrainingCmd : public PlayQuarnGameCommand {
public:
    EndgameTrainingCmd()
        : PlayQuarnGameCommand("NewEndgameTraining", 40400, 50248, 50249, 414, true, kEveryState) {}
    bool Execute() override;
    bool IsChecked() const override;
};

class SwitchOffEngineCmd : public PlayQuarnGameCommand {
public:
    SwitchOffEngineCmd()
        : PlayQuarnGameCommand("SwitchOffEngine", 40380, 50236, 50237, 416, false, 0x400) {}
    bool Execute() override;
    bool IsChecked() const override;
};

class OpenDefaultDBCmd : public PlayQuarnGameCommand {
public:
    OpenDefaultDBCmd()
        : PlayQuarnGameCommand("OpenDefaultDB", 40431, 50305, 50273, 418, true, kEveryState) {}
    bool Execute() override;
    // The file name of the default database instead of the catalog text.
    SString GetLabel() const override;

protected:
    bool Allows(PlayQuarnCommandTarget& target, PlayGameWin& window) const override;
};

class AttackTrainingCmd : public PlayQuarnGameCommand {
public:
    AttackTrainingCmd()
        : PlayQuarnGameCommand("AttackTraining", 40477, 50285, 50286, 420, true, kEveryState) {}
    bool Execute() override;
};

class CheckTrainingCmd : public PlayQuarnGameCommand {
public:
    CheckTrainingCmd()
        : PlayQuarnGameCommand("CheckTraining", 40478, 50287, 50288, 421, true, kEveryState) {}
    bool Execute() override;
};

class DefenceTrainingCmd : public PlayQuarnGameCommand {
public:
    DefenceTrainingCmd()
        : PlayQuarnGameCommand("DefenceTraining", 40479, 50289, 50290, 422, true, kEveryState) {}
    bool Execute() override;
};

// The play frame's database replay in the product's form: the play frame's command with its
// name, number and texts and the product's key, bound only to the product's play frame, enabled
// as the play frame's while the window's display flags hold every bit, and run through the
// frame's target. The product's registry puts it in the place of the play frame's.
class ReplayDBCmd final : public ::ReplayDBCmd {
public:
    // The product's key for it.
    static constexpr std::int32_t kProductKey = 423;

    ReplayDBCmd() { keyNumber = kProductKey; }
    bool Bind() override;
    bool IsEnabled() const override;
    bool Execute() override;
};

class MediaRecordingCmd : public PlayQuarnGameCommand {
public:
    MediaRecordingCmd()
        : PlayQuarnGameCommand("MediaRecording", 40498, 50308, 50309, 424, true, kEveryState) {}
    bool Execute() override;
};

class OpenManualDocCmd : public PlayQuarnGameCommand {
public:
    OpenManualDocCmd()
        : PlayQuarnGameCommand("OpenManualDoc", 40536, 3635, 3636, 425, true, kEveryState) {}
    bool Execute() override;
};

} // namespace ProductPlay

// The product's play registry: the play frame's commands, then one instance of each product
// command in the order of its table; the commands in the product's form take the places of the
// game and play frames' commands of their numbers.
class PlayQuarnGameCommandMgr : public PlayGameCommandMgr {
public:
    // How many product commands the registry holds, and how many of them are the game and
    // play frames' commands in the product's form, in the places of those (the five analyses
    // and the database replay).
    static constexpr int kProductCommands = 60;
    static constexpr int kProductForms = 6;
    PlayQuarnGameCommandMgr();
    // Appends one instance of each product command to the registry; a command in the product's
    // form goes in the place of the command of its number.
    static void AddProductCommands(CommandManager& commands);
    SString GetName() const override { return SString("Play Quarn Window"); }
};
