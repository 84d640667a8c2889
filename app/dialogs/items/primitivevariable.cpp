#include "app/dialogs/items/primitivevariable.h"

#include "app/core/data/databuffer.h"
#include "app/settings/rzconfig.h"

void WriteVariableValue(DataBuffer& buffer, bool value) {
    buffer.WriteByte(value ? 1 : 0);
}

void WriteVariableValue(DataBuffer& buffer, std::int32_t value) {
    buffer.WriteInt(value);
}

void WriteVariableValue(DataBuffer& buffer, const Range& value) {
    buffer.WritePair(DataPair(value.Min(), value.Max()));
}

void WriteVariableValue(DataBuffer& buffer, const SString& value) {
    buffer.WriteString(value);
}

void WriteVariableValue(DataBuffer& buffer, const DirEntry& value) {
    buffer.WriteString(value.GetFull());
}

void WriteVariableValue(DataBuffer&, const GuardedControl&) {}

bool ReadVariableValue(DataBuffer& buffer, bool& value) {
    const bool whole = buffer.Available() >= 1;
    value = buffer.ReadByte() != 0;
    return whole;
}

bool ReadVariableValue(DataBuffer& buffer, std::int32_t& value) {
    const bool whole = buffer.Available() >= 4;
    value = buffer.ReadInt();
    return whole;
}

bool ReadVariableValue(DataBuffer& buffer, Range& value) {
    DataPair pair;
    const bool whole = buffer.ReadPair(pair);
    value = Range(pair.first, pair.second);
    return whole;
}

bool ReadVariableValue(DataBuffer& buffer, SString& value) {
    return buffer.ReadString(value, MaxVariableTextLength);
}

bool ReadVariableValue(DataBuffer& buffer, DirEntry& value) {
    SString path;
    const bool whole = buffer.ReadString(path, MaxVariablePathLength);
    value = DirEntry(path);
    return whole;
}

bool ReadVariableValue(DataBuffer&, GuardedControl&) {
    return true;
}

void SaveVariableValue(RZConfig&, const SString&, const GuardedControl&) {}

bool LoadVariableValue(const RZConfig&, const SString&, GuardedControl&) {
    return true;
}

template <typename T> void SaveVariableValue(RZConfig& config, const SString& key, const T& value) {
    StoreConfigValue(config, key, value);
}

template <typename T> bool LoadVariableValue(const RZConfig& config, const SString& key, T& value) {
    return FetchConfigValue(config, key, value);
}

template void SaveVariableValue<bool>(RZConfig&, const SString&, const bool&);
template void SaveVariableValue<std::int32_t>(RZConfig&, const SString&, const std::int32_t&);
template void SaveVariableValue<Range>(RZConfig&, const SString&, const Range&);
template void SaveVariableValue<SString>(RZConfig&, const SString&, const SString&);
template void SaveVariableValue<DirEntry>(RZConfig&, const SString&, const DirEntry&);
template bool LoadVariableValue<bool>(const RZConfig&, const SString&, bool&);
template bool LoadVariableValue<std::int32_t>(const RZConfig&, const SString&, std::int32_t&);
template bool LoadVariableValue<Range>(const RZConfig&, const SString&, Range&);
template bool LoadVariableValue<SString>(const RZConfig&, const SString&, SString&);
template bool LoadVariableValue<DirEntry>(const RZConfig&, const SString&, DirEntry&);
