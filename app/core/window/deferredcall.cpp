#include "app/core/window/deferredcall.h"

void DeferredCall::Schedule(const Link& call, std::uint32_t id, std::uint32_t delay) {
    id_ = id;
    call_ = call;
    timer_.Stop();
    timer_.Start(Link(&runner_, static_cast<Link::Function>(&Runner::OnTimer)), delay);
}

void DeferredCall::Cancel() {
    timer_.Stop();
}

long DeferredCall::Runner::OnTimer(void*) {
    const Link call = owner_.call_;
    call.Call(reinterpret_cast<void*>(static_cast<std::uintptr_t>(owner_.id_)));
    return 0;
}

TimeoutFlag::TimeoutFlag(std::uint32_t timeout) {
    timer_.ChangeTimeout(timeout);
    timer_.ChangeTimeoutHdl(Link(this, static_cast<Link::Function>(&TimeoutFlag::OnTimeout)));
}

void TimeoutFlag::Start() {
    flag_ = true;
    timer_.Start();
}

long TimeoutFlag::OnTimeout(void*) {
    flag_ = false;
    return 0;
}
