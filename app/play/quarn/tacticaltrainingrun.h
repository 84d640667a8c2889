#pragma once
// The play kernel's record of the tactical trainings, inactive until they bring their runs: the
// kernel asks it whether one runs.

class TacticalTrainingRun {
public:
    // Kinds: 1 attack, 2 check, 3 defence; 0 none.
    int GetKind() const { return 0; }
    bool IsRunning() const { return false; }
};
