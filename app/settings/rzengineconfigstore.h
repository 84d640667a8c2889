#pragma once
// Engine options kept in the program's settings store: the store of engine hosting
// (EngineConfigStore) answered by an RZConfig. Reads and writes go to the group the caller
// selected in the RZConfig; the first write of a key in a group wins there, so a caller that
// saves options again resets the group first (RZConfig::ResetGroup).
#include "app/engines/engineconfigstore.h"

class RZConfig;

class RZEngineConfigStore : public EngineConfigStore {
public:
    // Borrows the store, which must outlive the adapter.
    explicit RZEngineConfigStore(RZConfig& config) : config(config) {}

    void WriteBool(const SString& key, bool value) override;
    void WriteInt(const SString& key, int value) override;
    void WriteUInt(const SString& key, unsigned value) override;
    void WriteString(const SString& key, const SString& value) override;
    bool ReadBool(const SString& key, bool& value) const override;
    bool ReadInt(const SString& key, int& value) const override;
    bool ReadUInt(const SString& key, unsigned& value) const override;
    bool ReadString(const SString& key, SString& value) const override;

private:
    RZConfig& config;
};
