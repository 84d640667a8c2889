/*
 * Gates the steps with three flags: Start and End switch them, and Run tests them before it calls
 * the body.
 */
#include "app/play/trainingsteps.h"

void TrainingSteps::Start() {
    active = true;
    scored = false;
}

void TrainingSteps::End() {
    active = false;
}

bool TrainingSteps::Run(Step step, const std::function<bool()>& body) {
    if (!active || busy || (step == Step::kScore && scored))
        return false;
    struct BusyMark {
        bool& flag;
        explicit BusyMark(bool& flag) : flag(flag) { flag = true; }
        ~BusyMark() { flag = false; }
    } mark(busy);
    // Set before the body runs, so a body that throws has still used up the scoring.
    if (step == Step::kScore || step == Step::kCheckWithEngine || step == Step::kHelp)
        scored = true;
    return body();
}
