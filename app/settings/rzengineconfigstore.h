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
    void WriteLong(const SString& key, std::int32_t value) override;
    bool ReadLong(const SString& key, std::int32_t& value) const override;
    void ResetGroup(const SString& name) override;
    bool OpenGroup(const SString& name) override;
    void WriteULong(const SString& key, std::uint32_t value) override;
    bool ReadULong(const SString& key, std::uint32_t& value) const override;
    void WritePath(const SString& key, const SString& path) override;
    bool ReadPath(const SString& key, SString& path) const override;
    void WriteColor(const SString& key, const EngineColor& value) override;
    bool ReadColor(const SString& key, EngineColor& value) const override;
    // The group "TimeControl" of the store (WriteTimeControlSettings, ReadTimeControlSettings);
    // it stays selected afterwards.
    void WriteTimeControlSettings(std::int32_t tcType, const std::array<TimeControl, 2>& blitz,
                                  const std::array<TimeControl, 3>& tournament) override;
    void ReadTimeControlSettings(std::int32_t& tcType, std::array<TimeControl, 2>& blitz,
                                 std::array<TimeControl, 3>& tournament) override;

private:
    RZConfig& config;
};
