/*
 * Decides when to interrupt the user over a worsened position. The feed's update link leads to
 * OnUpdate, which either sets a warning for the reply to run into later or opens the coach dialog
 * itself. The flags armed, warn and hold carry that state between calls, and both dialogs run with
 * the clock held.
 */
#include "app/play/quarn/coach.h"

#include "app/play/quarn/ccoachdia.h"
#include "app/play/quarn/chintdia.h"
#include "app/play/quarn/evalfeed.h"

Coach::Coach(CoachHost& host, EvalFeed& feed) : host(host), feed(feed) {
    feed.SetUpdateLink(Link(this, static_cast<Link::Function>(&Coach::OnUpdate)));
    feed.SetResetLink(Link(this, static_cast<Link::Function>(&Coach::OnReset)));
    feed.InstallLinks();
}

Coach::~Coach() {
    DetachLinks();
}

// The feed's links point at this object, so they must be emptied before it is destroyed.
void Coach::DetachLinks() {
    feed.SetUpdateLink(Link());
    feed.SetResetLink(Link());
    feed.InstallLinks();
}

void Coach::Arm() {
    armed = true;
    warn = hold = false;
}

void Coach::SetWarning(bool on) {
    if (host.IsCoachBlocked() || host.IsFixedHandicapLevel() || host.IsSparringLevel())
        on = false;
    warn = hold = on;
}

long Coach::OnReset(void*) {
    SetWarning(false);
    return 0;
}

// At 50 hundredths or less nothing happens; 51 to 700 sets a warning, and above 700 the dialog
// opens. On a fixed handicap level the dialog already opens from 201, and below that SetWarning
// turns the warning off again. busy turns away an update arriving while the dialog is still open.
long Coach::OnUpdate(void*) {
    if (busy)
        return 0;
    busy = true;
    if (!host.IsCoachBlocked() && coachOn && armed && host.IsTutorOn() && !host.IsLongOperation() &&
        host.EngineHasResult()) {
        const std::int32_t elapsed = host.GetTurnElapsed();
        const bool dialogAtOnce =
            elapsed > kHoldUpTo || (elapsed > kWarnUpTo && host.IsFixedHandicapLevel());
        if (dialogAtOnce) {
            SetWarning(false);
            OpenCoachDialog();
            // The search may have ended while the dialog was open: its reply waited for it.
            host.PlayHeldReply();
        } else if (elapsed > kIgnoreUpTo) {
            SetWarning(true);
        }
    }
    busy = false;
    return 0;
}

void Coach::OpenCoachDialog() {
    if (host.IsCoachBlocked())
        return;
    if (host.IsCoachSoundOn())
        host.PlayCoachSound();
    // Set before the modal dialog runs, so that a reply found meanwhile is held instead of played
    // over it.
    hold = true;
    dialogDone = false;
    armed = false;
    host.HoldClock();
    CCoachDia dialog(host.IsTutorOn());
    if (dialog.ShowModal()) {
        host.SetTutor(dialog.coachOn);
        coachOn = dialog.coachOn;
        if (dialog.takeBack)
            host.TakeBackUserMove();
    }
    host.RefreshBoard();
    host.ReleaseClockHold();
    dialogDone = true;
    hold = false;
}

void Coach::OpenHintDialog(const ChessEngine64::EvaluatedVariationVector& lines) {
    host.HoldClock();
    CHintDia dialog(lines);
    const int side = host.GetSideToMove();
    dialog.SetSides(side, 1 - side);
    host.SuspendEngineWindows();
    dialog.ShowModal();
    host.ResumeEngineWindows();
    host.RefreshBoard();
    host.ReleaseClockHold();
}
