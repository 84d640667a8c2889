#pragma once
// The play kernel's training records, inactive until the training items bring their runs: the
// theme, opening and endgame trainings (TrainingRun) and the tactical trainings
// (TacticalTrainingRun). The kernel asks them whether they run.

class TrainingRun {
public:
    // Kinds: 1 theme, 2 opening, 3 endgame training; 0 none.
    int GetKind() const { return kind; }
    // The user's colour while the training chooses the colours.
    int GetUserColour() const { return 0; }
    // Starts the kind, or stops it when it runs.
    void Toggle(int value) { kind = kind == value ? 0 : value; }

private:
    int kind = 0;
};

class TacticalTrainingRun {
public:
    // Kinds: 1 attack, 2 check, 3 defence; 0 none.
    int GetKind() const { return 0; }
    bool IsRunning() const { return false; }
};
