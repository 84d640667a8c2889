#pragma once
// CCoachDia: the coach dialog that tells the user the last move worsened the position, with the
// switch that keeps the coach on. Its window comes with the training item; until then the
// answer comes from the answerer the program or a test installs (none: the dialog is cancelled).
#include <cstdint>
#include <functional>

class CCoachDia {
public:
    // Answers the dialog: true for OK; it may change the coach switch.
    using Answerer = std::function<bool(CCoachDia&)>;
    static void SetAnswerer(Answerer answerer);

    // The talking opponent's situations of the warning.
    static constexpr int kSmallLoss = 23;
    static constexpr int kClearLoss = 22;
    static constexpr int kHeavyLoss = 21;

    explicit CCoachDia(bool coachOn) : coachOn(coachOn) {}
    // The situation for the engine's score of the position from the view of the side that has
    // just moved: a loss down to -10 is small, down to -199 clear, from -200 on heavy.
    static int WarningSituation(std::int32_t score);
    // Shows the dialog modally; true when the user confirmed.
    bool ShowModal();

    bool coachOn;
    // The user's answer "Ok, I take that back"; otherwise (also when the dialog is closed) the
    // user goes on with the move.
    bool takeBack = false;
};
