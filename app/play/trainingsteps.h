#pragma once
// The guard of the calculation training's steps in the play window: a step runs only while a
// training is active and no other step runs (the steps pump messages, so commands can arrive in
// the middle of one); scoring is allowed once per training, and the engine check and the help
// use that chance up too. A reset of the line does not give it back; only a new training does.
#include <functional>

class TrainingSteps {
public:
    enum class Step { kCheckLegal, kCheckWithEngine, kScore, kHelp, kReset };

    // A new training: active, scoring allowed.
    void Start();
    // The training ended: no step runs any more.
    void End();
    bool IsActive() const { return active; }
    bool IsScored() const { return scored; }
    bool IsBusy() const { return busy; }
    // Runs the step's body when the guard allows it; answers the body's answer, false when it
    // did not run. The busy mark is taken back also when the body throws.
    bool Run(Step step, const std::function<bool()>& body);
    // Whether finishing a training with a line of the plies asks to keep the line.
    static bool AsksToKeepLine(int plies) { return plies > 1; }

private:
    bool active = false;
    bool busy = false;
    bool scored = false;
};
