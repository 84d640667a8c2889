#pragma once
// CCoachDia: the coach dialog that tells the user the last move worsened the position, with the
// switch that keeps the coach on. Its window comes with the training item; until then the
// answer comes from the answerer the program or a test installs (none: the dialog is cancelled).
#include <functional>

class CCoachDia {
public:
    // Answers the dialog: true for OK; it may change the coach switch.
    using Answerer = std::function<bool(CCoachDia&)>;
    static void SetAnswerer(Answerer answerer);

    explicit CCoachDia(bool coachOn) : coachOn(coachOn) {}
    // Shows the dialog modally; true when the user confirmed.
    bool ShowModal();

    bool coachOn;
    // The user's answer "Ok, I take that back"; otherwise (also when the dialog is closed) the
    // user goes on with the move.
    bool takeBack = false;
};
