#pragma once
// PlayQuarnCommandTarget: what the product's play commands ask of the play window and its
// kernel. The play frame hands its commands one target; each operation answers whether it did
// its work (false: nothing was done), each test whether the command may run or shows its
// check mark. The base answers false everywhere: a target overrides what its window offers.
#include "framework/base/sstring.h"

class PlayQuarnCommandTarget {
public:
    // The trainings the kernel toggles.
    enum class Training { Theme = 1, Opening = 2, Endgame = 3 };

    virtual ~PlayQuarnCommandTarget() = default;

    // Engine and levels.
    virtual bool ToggleEnginePane() { return false; }
    virtual bool IsEnginePaneVisible() const { return false; }
    virtual bool ChangeMainEngine() { return false; }
    virtual bool SetLevelFriend(bool /*newGame*/) { return false; }
    virtual bool IsFriendMode() const { return false; }
    virtual bool SetLevelSparring(bool /*newGame*/) { return false; }
    virtual bool IsSparring() const { return false; }
    virtual bool SetLevelHandicap(bool /*newGame*/) { return false; }
    virtual bool IsHandicap() const { return false; }
    virtual bool SetLevelOptimal() { return false; }
    virtual bool CanSetLevelOptimal() const { return false; }
    virtual bool SetLevelFixedDepth() { return false; }
    virtual bool IsFixedDepth() const { return false; }
    virtual bool SetLevelFixedTime() { return false; }
    virtual bool IsFixedTimeRunning() const { return false; }
    virtual bool ToggleInfiniteAnalysis() { return false; }
    virtual bool IsInfiniteAnalysis() const { return false; }
    virtual bool SwitchOffEngine() { return false; }
    virtual bool IsEngineOffIdle() const { return false; }
    virtual bool SetPositionHandicap() { return false; }

    // Analyses and tools.
    virtual bool HasLoadedMainEngine() const { return false; }
    virtual bool RunTestSuite() { return false; }
    virtual bool AnnotateGame() { return false; }
    virtual bool CanAnnotateGame() const { return false; }
    virtual bool BlunderCheckGame() { return false; }
    virtual bool CanBlunderCheckGame() const { return false; }
    virtual bool AnalyseCorrespondenceGame() { return false; }
    virtual bool ShootOutPosition() { return false; }
    virtual bool CompareEngines() { return false; }
    virtual bool CanCompareEngines() const { return false; }
    virtual bool RunMonteCarlo() { return false; }
    virtual bool CanRunMonteCarlo() const { return false; }
    virtual bool SearchMate() { return false; }
    virtual bool StartBenchmark() { return false; }
    virtual bool CanStartBenchmark() const { return false; }

    // New games, matches and tournaments.
    virtual bool NewRatedGame() { return false; }
    virtual bool RunEngineTournament(bool /*newTournament*/) { return false; }
    virtual bool NewEngineMatch() { return false; }
    virtual bool NewAuto232Match() { return false; }
    virtual bool NextEngineGame() { return false; }
    virtual bool NextHumanGame() { return false; }

    // The opening book.
    virtual bool EditBookSettings() { return false; }
    virtual bool CanEditBookSettings() const { return false; }
    virtual bool ResetBookLearning() { return false; }
    virtual bool IsBookPaneShown() const { return false; }
    virtual bool BookLearnFromGames() { return false; }
    virtual bool BookAddPriorityAnalysis() { return false; }
    virtual bool BookImportOldBook() { return false; }

    // Coach, tutor and panes.
    virtual bool Hint() { return false; }
    virtual bool CanHint() const { return false; }
    virtual bool Suggestion() { return false; }
    virtual bool CanSuggest() const { return false; }
    virtual bool MayEngineMove() const { return false; }
    virtual bool ToggleCoachWatching() { return false; }
    virtual bool IsCoachWatching() const { return false; }
    virtual bool ToggleMoveTutor() { return false; }
    virtual bool IsMoveTutorShown() const { return false; }
    virtual bool ToggleChatter() { return false; }
    virtual bool IsChatterShown() const { return false; }
    virtual bool ToggleEngineText() { return false; }
    virtual bool IsEngineTextShown() const { return false; }
    virtual bool ToggleEvaluationProfile() { return false; }
    virtual bool IsEvaluationProfileShown() const { return false; }
    virtual bool PrintProfile() { return false; }

    // Serious games.
    virtual bool UserDoubles() { return false; }
    virtual bool CanDouble() const { return false; }
    virtual bool Jadoube() { return false; }
    virtual bool CanJadoube() const { return false; }
    virtual bool CancelSeriousGame() { return false; }
    virtual bool CanCancelSeriousGame() const { return false; }
    virtual bool Adjudicate() { return false; }
    virtual bool CanAdjudicate() const { return false; }
    virtual bool ShowCrossTable() { return false; }

    // Trainings.
    virtual bool ToggleTraining(Training /*kind*/) { return false; }
    virtual bool IsTrainingOn(Training /*kind*/) const { return false; }
    virtual bool StartAttackTraining() { return false; }
    virtual bool StartCheckTraining() { return false; }
    virtual bool StartDefenceTraining() { return false; }

    // Other.
    virtual bool GotoTarvex() { return false; }
    virtual bool ReplayDatabase() { return false; }
    virtual bool MediaRecording() { return true; }
    virtual bool OpenManual() { return false; }
    virtual bool UserInfo() { return false; }
    virtual bool LoadDevice() { return false; }
    // The default database's path; empty when the frame knows none.
    virtual SString GetDefaultDatabasePath() const { return SString(); }
    virtual bool OpenDefaultDatabase() { return false; }
};
