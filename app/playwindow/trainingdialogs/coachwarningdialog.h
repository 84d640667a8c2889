#pragma once
// CoachWarningDialog: the window of the coach's warning (CCoachDia) after a move of the user
// that loses too much by the engine's judgement. It says how bad the move is, offers a subtle
// and a broad hint, taking the move back or going on, and the switch that keeps the coach
// watching; Escape or the window's close go on like "I don't believe that".
#include "app/playwindow/trainingdialogs/coachtextdialog.h"

#include <functional>

class CCoachDia;

// What the warning asks of the play window.
struct CoachWarningActions {
    // The coach's hint about the user's move, subtle or broad; empty keeps the text. A hint
    // that searches first shows its waiting sentence through `wait` at once.
    using ShowText = std::function<void(const SString& text)>;
    std::function<SString(bool broad, const ShowText& wait)> hint;
    // The user goes on with the move ("I don't believe that", Escape, closing).
    std::function<void()> goOn;
    // Stores the switch as the coach setting at once.
    std::function<void(bool on)> storeCoach;
};

class CoachWarningDialog : public CoachTextDialog {
public:
    static constexpr unsigned kTemplate = 357;
    static constexpr int kSubtleHint = 1176;
    static constexpr int kBroadHint = 1177;
    static constexpr int kGoOn = 1178;
    static constexpr int kTakeBack = 1179;
    static constexpr int kCoachWatching = 1180;

    // The window of the warning's record (kept by the caller) with its text.
    CoachWarningDialog(plat::CWnd* parent, CCoachDia& record, const SString& text,
                       CoachWarningActions actions);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Escape and the window's close go on with the move.
    void OnCancel() override;

private:
    void GoOn();

    CCoachDia& record;
    CoachWarningActions actions;
};

// Runs the warning over the current frame; true when it ended with one of its ways (every way
// ends with OK), false when it could not be shown.
bool RunCoachWarning(CCoachDia& record, const SString& text, CoachWarningActions actions);
