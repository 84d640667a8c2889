#pragma once
// The hosting assistant's deferred deletion of a closed simul: it runs once control is back in
// the message loop, after the simul's window has finished closing.
#include "app/core/window/deferredcall.h"
#include "app/online/events/hostingassistant.h"

class HostingAssistant::SimulCloser : public LinkHdl {
public:
    explicit SimulCloser(HostingAssistant& owner) : assistant(owner) {}
    void Schedule(std::uint32_t delay) {
        later.Schedule(Link(this, static_cast<Link::Function>(&SimulCloser::OnClose)), 0, delay);
    }
    long OnClose(void*);

private:
    HostingAssistant& assistant;
    DeferredCall later;
};
