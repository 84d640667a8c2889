#pragma once
// Where engine options keep their values between runs: typed values under text keys. The
// program's configuration store lives with the settings, which need the window framework;
// engine hosting builds without any window, so the program hands the options an adapter of
// its store through this interface.
#include "framework/base/sstring.h"

class EngineConfigStore {
public:
    virtual ~EngineConfigStore() = default;
    virtual void WriteBool(const SString& key, bool value) = 0;
    virtual void WriteInt(const SString& key, int value) = 0;
    virtual void WriteUInt(const SString& key, unsigned value) = 0;
    virtual void WriteString(const SString& key, const SString& value) = 0;
    // Each read answers false, leaving the value as it was, when the key is missing.
    virtual bool ReadBool(const SString& key, bool& value) const = 0;
    virtual bool ReadInt(const SString& key, int& value) const = 0;
    virtual bool ReadUInt(const SString& key, unsigned& value) const = 0;
    virtual bool ReadString(const SString& key, SString& value) const = 0;
};
