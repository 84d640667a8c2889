#pragma once
// PlayQuarnCommandTarget: what the product's play commands ask of the play window and its
// kernel. The play frame hands its commands one target; each operation answers whether it did
// its work (false: nothing was done), each test whether the command may run or shows its
// check mark. Every operation is pure: a target that forgets one does not compile, so no
// command the frame shows stands on a default that does nothing.
#include "framework/base/sstring.h"

class PlayQuarnCommandTarget {
public:
    // The trainings the kernel toggles.
    enum class Training { Theme = 1, Opening = 2, Endgame = 3 };

    virtual ~PlayQuarnCommandTarget() = default;

    // Engine and levels.
    virtual bool ToggleEnginePane() = 0;
    virtual bool IsEnginePaneVisible() const = 0;
    virtual bool ChangeMainEngine() = 0;
    virtual bool SetLevelFriend(bool newGame) = 0;
    virtual bool IsFriendMode() const = 0;
    virtual bool SetLevelSparring(bool newGame) = 0;
    virtual bool IsSparring() const = 0;
    virtual bool SetLevelHandicap(bool newGame) = 0;
    virtual bool IsHandicap() const = 0;
    virtual bool SetLevelOptimal() = 0;
    virtual bool CanSetLevelOptimal() const = 0;
    virtual bool SetLevelFixedDepth() = 0;
    virtual bool IsFixedDepth() const = 0;
    virtual bool SetLevelFixedTime() = 0;
    virtual bool IsFixedTimeRunning() const = 0;
    virtual bool ToggleInfiniteAnalysis() = 0;
    virtual bool IsInfiniteAnalysis() const = 0;
    virtual bool SwitchOffEngine() = 0;
    virtual bool IsEngineOffIdle() const = 0;
    virtual bool SetPositionHandicap() = 0;

    // Analyses and tools.
    virtual bool HasLoadedMainEngine() const = 0;
    virtual bool RunTestSuite() = 0;
    virtual bool AnnotateGame() = 0;
    virtual bool CanAnnotateGame() const = 0;
    virtual bool BlunderCheckGame() = 0;
    virtual bool CanBlunderCheckGame() const = 0;
    virtual bool AnalyseCorrespondenceGame() = 0;
    virtual bool ShootOutPosition() = 0;
    virtual bool CompareEngines() = 0;
    virtual bool CanCompareEngines() const = 0;
    virtual bool RunMonteCarlo() = 0;
    virtual bool CanRunMonteCarlo() const = 0;
    virtual bool SearchMate() = 0;
    virtual bool StartBenchmark() = 0;
    virtual bool CanStartBenchmark() const = 0;

    // New games, matches and tournaments.
    virtual bool NewRatedGame() = 0;
    virtual bool RunEngineTournament(bool newTournament) = 0;
    virtual bool NewEngineMatch() = 0;
    virtual bool NewAuto232Match() = 0;
    virtual bool NextEngineGame() = 0;
    virtual bool NextHumanGame() = 0;

    // The opening book.
    virtual bool EditBookSettings() = 0;
    virtual bool CanEditBookSettings() const = 0;
    virtual bool ResetBookLearning() = 0;
    virtual bool IsBookPaneShown() const = 0;
    virtual bool BookLearnFromGames() = 0;
    virtual bool BookAddPriorityAnalysis() = 0;
    virtual bool BookImportOldBook() = 0;

    // Coach, tutor and panes.
    virtual bool Hint() = 0;
    virtual bool CanHint() const = 0;
    virtual bool Suggestion() = 0;
    virtual bool CanSuggest() const = 0;
    virtual bool MayEngineMove() const = 0;
    virtual bool ToggleCoachWatching() = 0;
    virtual bool IsCoachWatching() const = 0;
    virtual bool ToggleMoveTutor() = 0;
    virtual bool IsMoveTutorShown() const = 0;
    virtual bool ToggleChatter() = 0;
    virtual bool IsChatterShown() const = 0;
    virtual bool ToggleEngineText() = 0;
    virtual bool IsEngineTextShown() const = 0;
    virtual bool ToggleEvaluationProfile() = 0;
    virtual bool IsEvaluationProfileShown() const = 0;
    virtual bool PrintProfile() = 0;

    // Serious games.
    virtual bool UserDoubles() = 0;
    virtual bool CanDouble() const = 0;
    virtual bool Jadoube() = 0;
    virtual bool CanJadoube() const = 0;
    virtual bool CancelSeriousGame() = 0;
    virtual bool CanCancelSeriousGame() const = 0;
    virtual bool Adjudicate() = 0;
    virtual bool CanAdjudicate() const = 0;
    // The table of the running match or tournament; only while one runs.
    virtual bool ShowCrossTable() = 0;
    virtual bool CanShowCrossTable() const = 0;

    // Trainings.
    virtual bool ToggleTraining(Training kind) = 0;
    virtual bool IsTrainingOn(Training kind) const = 0;
    virtual bool StartAttackTraining() = 0;
    virtual bool StartCheckTraining() = 0;
    virtual bool StartDefenceTraining() = 0;

    // Other.
    virtual bool GotoTarvex() = 0;
    virtual bool ReplayDatabase() = 0;
    virtual bool MediaRecording() = 0;
    virtual bool OpenManual() = 0;
    virtual bool UserInfo() = 0;
    virtual bool LoadDevice() = 0;
    // The default database's path; empty when the frame knows none.
    virtual SString GetDefaultDatabasePath() const = 0;
    virtual bool OpenDefaultDatabase() = 0;
};
