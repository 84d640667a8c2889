/*
 * Adapts engine hosting's settings interface to an RZConfig: each call is passed on to the
 * borrowed store, and nothing is cached here. Plain values go through unchanged, while paths and
 * colours are converted to and from the store's own types. Keys are looked up in the group
 * selected in that shared store, so OpenGroup or ResetGroup comes before the reads or writes it is
 * meant for.
 */
#include "app/settings/rzengineconfigstore.h"

#include "app/settings/rzconfig.h"
#include "framework/base/direntry.h"
#include "framework/draw/color.h"

void RZEngineConfigStore::WriteBool(const SString& key, bool value) {
    config.WriteBool(key, value);
}

void RZEngineConfigStore::WriteInt(const SString& key, int value) {
    config.WriteInt(key, value);
}

void RZEngineConfigStore::WriteUInt(const SString& key, unsigned value) {
    config.WriteUInt(key, value);
}

void RZEngineConfigStore::WriteString(const SString& key, const SString& value) {
    config.WriteString(key, value);
}

// The read methods can be const although they use the store, because constness does not extend
// through the reference member config.
bool RZEngineConfigStore::ReadBool(const SString& key, bool& value) const {
    return config.ReadBool(key, value);
}

bool RZEngineConfigStore::ReadInt(const SString& key, int& value) const {
    return config.ReadInt(key, value);
}

bool RZEngineConfigStore::ReadUInt(const SString& key, unsigned& value) const {
    return config.ReadUInt(key, value);
}

bool RZEngineConfigStore::ReadString(const SString& key, SString& value) const {
    return config.ReadString(key, value);
}

void RZEngineConfigStore::WriteLong(const SString& key, std::int32_t value) {
    config.WriteLong(key, value);
}

bool RZEngineConfigStore::ReadLong(const SString& key, std::int32_t& value) const {
    return config.ReadLong(key, value);
}

void RZEngineConfigStore::ResetGroup(const SString& name) {
    config.ResetGroup(name);
}

bool RZEngineConfigStore::OpenGroup(const SString& name) {
    // A group kept only in the older text file, which the settings store reads then, is found.
    return config.OpenGroupToRead(name);
}

void RZEngineConfigStore::WriteULong(const SString& key, std::uint32_t value) {
    config.WriteULong(key, value);
}

bool RZEngineConfigStore::ReadULong(const SString& key, std::uint32_t& value) const {
    return config.ReadULong(key, value);
}

void RZEngineConfigStore::WritePath(const SString& key, const SString& path) {
    config.WriteDirEntry(key, DirEntry(path));
}

// The store hands back a DirEntry, so the text is built from a local one; on a failed read path
// keeps what the caller put in it.
bool RZEngineConfigStore::ReadPath(const SString& key, SString& path) const {
    DirEntry entry;
    if (!config.ReadDirEntry(key, entry))
        return false;
    path = entry.GetFull();
    return true;
}

void RZEngineConfigStore::WriteColor(const SString& key, const EngineColor& value) {
    config.WriteColor(key, Color(value[0], value[1], value[2]));
}

bool RZEngineConfigStore::ReadColor(const SString& key, EngineColor& value) const {
    Color color;
    if (!config.ReadColor(key, color))
        return false;
    // Indexes 0, 1 and 2 are red, green and blue, the same order in which WriteColor passes them
    // on.
    value = {color.GetRed(), color.GetGreen(), color.GetBlue()};
    return true;
}

// The leading :: selects the free function; inside the class the plain name would find this
// member, which takes no config argument.
void RZEngineConfigStore::WriteTimeControlSettings(std::int32_t tcType,
                                                   const std::array<TimeControl, 2>& blitz,
                                                   const std::array<TimeControl, 3>& tournament) {
    ::WriteTimeControlSettings(config, tcType, blitz, tournament);
}

void RZEngineConfigStore::ReadTimeControlSettings(std::int32_t& tcType,
                                                  std::array<TimeControl, 2>& blitz,
                                                  std::array<TimeControl, 3>& tournament) {
    ::ReadTimeControlSettings(config, tcType, blitz, tournament);
}
