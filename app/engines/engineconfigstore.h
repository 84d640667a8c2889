#pragma once
// Where engine options keep their values between runs: typed values under text keys. The
// program's configuration store lives with the settings, which need the window framework;
// engine hosting builds without any window, so the program hands the options an adapter of
// its store through this interface.
#include "app/chess/timecontrolperiods.h"
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>

// A colour as red, green and blue, each in the 16-bit scale (channel << 8).
using EngineColor = std::array<std::uint16_t, 3>;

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
    // 32-bit values stored as longs (a type of their own in the settings store); the base
    // keeps them as ints.
    virtual void WriteLong(const SString& key, std::int32_t value) { WriteInt(key, value); }
    virtual bool ReadLong(const SString& key, std::int32_t& value) const {
        return ReadInt(key, value);
    }
    // Unsigned 32-bit values stored as unsigned longs; the base keeps them as unsigned ints.
    virtual void WriteULong(const SString& key, std::uint32_t value) { WriteUInt(key, value); }
    virtual bool ReadULong(const SString& key, std::uint32_t& value) const {
        unsigned read = 0;
        return ReadUInt(key, read) && ((value = read), true);
    }
    // File paths stored as paths; the base keeps them as texts.
    virtual void WritePath(const SString& key, const SString& path) { WriteString(key, path); }
    virtual bool ReadPath(const SString& key, SString& path) const { return ReadString(key, path); }
    // Colours; a store without them writes nothing and reads none.
    virtual void WriteColor(const SString& key, const EngineColor& value) {
        (void)key, (void)value;
    }
    virtual bool ReadColor(const SString& key, EngineColor& value) const {
        (void)key, (void)value;
        return false;
    }
    // Selects a group of the store for writing, emptied first, or for reading (false when
    // it is missing). A store without groups keeps one set of keys: writing empties nothing
    // and reading always finds it.
    virtual void ResetGroup(const SString& name) { (void)name; }
    virtual bool OpenGroup(const SString& name) {
        (void)name;
        return true;
    }
    // A game clock's time control (type, two blitz and three tournament periods) in the
    // store's own time-control keys; a store without them writes nothing and reads type 0,
    // leaving the periods as they are.
    virtual void WriteTimeControlSettings(std::int32_t tcType,
                                          const std::array<TimeControl, 2>& blitz,
                                          const std::array<TimeControl, 3>& tournament) {
        (void)tcType, (void)blitz, (void)tournament;
    }
    virtual void ReadTimeControlSettings(std::int32_t& tcType, std::array<TimeControl, 2>& blitz,
                                         std::array<TimeControl, 3>& tournament) {
        (void)blitz, (void)tournament;
        tcType = 0;
    }
};
