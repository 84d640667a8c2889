/*
 * Holds one trace hook for all settings sets; Trace loads it once, so the pointer tested is the
 * one called.
 */
#include "app/settings/params.h"

#include <atomic>

namespace {

std::atomic<Params::TraceHook> traceHook{nullptr};

} // namespace

void Params::SetTraceHook(TraceHook hook) {
    traceHook.store(hook);
}

void Params::Trace(const char* action, const char* setName) {
    if (TraceHook hook = traceHook.load())
        hook(action, setName);
}
