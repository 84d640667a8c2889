#pragma once
// The common base of the settings sets: one group of persistent user settings held as typed
// fields with defaults, read from and written to a settings file through the configuration
// store. Each set owns one named group; saving a set never touches the groups of the others.
#include "framework/base/direntry.h"

// A settings set. Load leaves fields whose keys are missing (or stored with another kind) as
// they were; Save empties the set's group and writes every key in the set's fixed order;
// SetDefaults gives every field its default (constructors call it).
class Params {
public:
    virtual ~Params() = default;
    // Reads the set from the settings file at the path.
    virtual void Load(const DirEntry& path) = 0;
    // Writes the set into the settings file at the path.
    virtual void Save(const DirEntry& path) = 0;
    // Gives every field its default value.
    virtual void SetDefaults() = 0;

    // The observer of loads, saves and resets: called with the action ("load", "save",
    // "reset") and the set's name. The application installs it to record the order of the
    // settings steps when asked to; null by default.
    using TraceHook = void (*)(const char* action, const char* setName);
    static void SetTraceHook(TraceHook hook);

protected:
    // Tells the trace hook, when one is installed.
    static void Trace(const char* action, const char* setName);
};
