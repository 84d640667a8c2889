/*
 * Turns calls on a progress handle into feedback-manager calls that carry the handle's id. The
 * constructors take an id and may open a level; steps, values and counts then go to that level
 * until Close or the destructor closes it. The manager is looked up anew on each call, and without
 * one those calls do nothing. RunCountedLoop asks for cancellation before each index, while Update
 * adapts how often the loop reports.
 */
#include "app/core/feedback/feedbackobject.h"

#include "app/core/feedback/feedback.h"
#include "app/core/feedback/feedbackdevice.h"
#include "app/core/feedback/feedbackmanager.h"
#include "platform/clock.h"

#include <algorithm>

namespace {

// Time after which an update is due at every hundredth index.
constexpr std::uint32_t SlowUpdate = 250;
// At most this long since the last update makes the interval grow.
constexpr std::uint32_t FastUpdate = 200;

std::int32_t NewId() {
    FeedBackManager* manager = GetFeedBackManager();
    return manager ? manager->NewFeedbackId() : FeedBack::NextId();
}

} // namespace

FeedBackObject::FeedBackObject() : id_(NewId()) {}

FeedBackObject::FeedBackObject(std::int32_t steps, const SString& title) : id_(NewId()) {
    Open(steps, title);
}

FeedBackObject::FeedBackObject(std::int32_t steps, const SString& title, NestingAfterOpen nesting)
    : id_(NewId()) {
    Open(steps, title);
    if (nesting == ClearNestingAfterOpen)
        SetNesting(false);
}

FeedBackObject::FeedBackObject(std::int32_t unit, std::int32_t ignored, const SString& title)
    : id_(NewId()) {
    Open(unit, ignored, title);
}

// Clears the global current-object pointer first, since it would otherwise dangle. An earlier
// explicit Close has set closed_, which keeps the destructor from closing the level a second time.
FeedBackObject::~FeedBackObject() {
    if (FeedBack::GetCurrentObject() == this)
        FeedBack::SetCurrentObject(nullptr);
    if (!closed_)
        Close();
}

void FeedBackObject::SetText(const SString& text, std::int32_t unit, bool nesting) {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->Step(text, unit, id_);
    SetNesting(nesting);
}

void FeedBackObject::Close() {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->CloseLevel(id_);
    closed_ = true;
}

// A total below 1 never reaches the modulo and only gets the cancel state. A nonzero found-count
// goes out just at multiples of total: with total 50, value 100 passes it on and 120 does not. A
// false answer from the manager sticks in cancelled_ until ResetCancel.
bool FeedBackObject::SetProgress(std::int32_t value, std::int32_t total, std::int32_t found) {
    FeedBackManager* manager = GetFeedBackManager();
    if (total < 1 || !manager)
        return IsCancelled();
    if (value % total == 0 && found != 0)
        ForwardValueB(found);
    if (!manager->Update(value, total, id_))
        cancelled_ = true;
    return IsCancelled();
}

bool FeedBackObject::SetProgressThrottled(std::int32_t value, std::uint32_t interval,
                                          std::int32_t found) {
    const std::uint32_t now = plat::GetTickCount();
    // Unsigned subtraction keeps the elapsed time right when the tick count wraps. False here
    // means that no report was made; it says nothing about cancellation.
    if (interval == 0 || now - lastThrottled_ <= interval)
        return false;
    lastThrottled_ = now;
    if (found != 0)
        ForwardValueB(found);
    return SetProgress(value, 1, 0);
}

void FeedBackObject::ForwardValueA(std::int32_t value) {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->ForwardValueA(value, id_);
}

void FeedBackObject::ForwardValueB(std::int32_t value) {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->ForwardValueB(value, id_);
}

bool FeedBackObject::IsCancelled() const {
    const FeedBackManager* manager = GetFeedBackManager();
    return cancelled_ || (manager && manager->IsCancelled());
}

void FeedBackObject::ResetCancel() {
    cancelled_ = false;
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->ResetCancel();
}

void FeedBackObject::RefreshDisplay() {
    const FeedBackManager* manager = GetFeedBackManager();
    if (manager && manager->GetGroup() && FeedBack::GetCurrentDisplay())
        FeedBack::GetCurrentDisplay()->BringToTop();
}

bool FeedBackObject::Update(std::int32_t index, std::uint32_t& lastUpdate, std::int32_t& interval,
                            const LoopObject& loop) {
    const std::uint32_t elapsed = plat::GetTickCount() - lastUpdate;
    // With interval 1000, index 1000 is due by count, and index 300 is due by time once more than
    // 250 ms have passed.
    const bool due =
        (index % interval == 0 && index > 0) || (index % 100 == 0 && elapsed > SlowUpdate);
    if (!due)
        return false;
    SetProgress(index, 1, 0);
    if (loop.foundCount != -1)
        ForwardValueB(loop.foundCount);
    // A late update shrinks the interval by a tenth and a quick one grows it: 1000 becomes 900
    // when index 300 was due by time, or 1100 when index 1000 came within 200 ms. It stays when a
    // late update falls at 85 percent of the interval or beyond.
    if (elapsed > SlowUpdate && (index % interval) * 100 / interval < 85)
        interval = std::max(1, interval * 90 / 100);
    else if (elapsed <= FastUpdate)
        interval = static_cast<std::int32_t>(interval / 100.0 * 110);
    if (interval > 1000)
        interval -= interval % 100;
    else if (interval > 10)
        interval -= interval % 10;
    // The next call divides by the interval, so it must not fall to 0.
    interval = std::max(1, interval);
    // The clock is read again so that time spent in SetProgress does not count toward the next
    // update.
    lastUpdate = plat::GetTickCount();
    return true;
}

bool FeedBackObject::RunCountedLoop(std::int32_t count, const Link& body, LoopObject* loop) {
    if (count == 0)
        return !IsCancelled();
    FeedBackManager* manager = GetFeedBackManager();
    if (manager) {
        manager->BeginLoopDisplay();
        manager->ShowHourGlass(true);
    }
    LoopObject local;
    LoopObject& state = loop ? *loop : local;
    std::int32_t interval = InitialLoopInterval;
    std::uint32_t lastUpdate = plat::GetTickCount();
    for (std::int32_t index = 0; index < count; ++index) {
        if (IsCancelled() || state.stop)
            break;
        state.index = index;
        // The index itself travels as the pointer value; the body must convert it back and not
        // dereference it.
        body.Call(reinterpret_cast<void*>(static_cast<std::intptr_t>(index)));
        Update(index, lastUpdate, interval, state);
    }
    if (manager) {
        manager->EndLoopDisplay();
        manager->ShowHourGlass(false);
    }
    return !IsCancelled();
}

void FeedBackObject::Open(std::int32_t unit, std::int32_t, const SString& title) {
    if (FeedBackManager* manager = GetFeedBackManager()) {
        manager->OpenLevel(1, title, id_);
        manager->Step(title, unit, id_);
    }
    RefreshDisplay();
}

void FeedBackObject::Open(std::int32_t steps, const SString& title) {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->OpenLevel(steps, title, id_);
    RefreshDisplay();
}

void FeedBackObject::SetNesting(bool allowed) {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->SetNesting(allowed, id_);
}

void FeedBackObject::OpenWithOwner(std::int32_t steps, FeedBackDevice* display, bool owns) {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->OpenLevelWithDisplay(steps, display, owns, id_);
    RefreshDisplay();
}

void FeedBackObject::SetMainText(const SString& text, bool nesting) {
    SetText(text, 1, nesting);
}
