#include "app/engines/runneroptions.h"

#include "app/core/data/byteorder.h"
#include "app/engines/engineabi.h"

#include <algorithm>
#include <cstring>

using byteorder::GetLE32;
using byteorder::PutLE32;

namespace {

constexpr std::size_t kCountOffset = 20;
constexpr std::size_t kEntriesOffset = 24;
// Words of an entry.
constexpr std::size_t kWordChanged = 1;
constexpr std::size_t kWordType = 2;
constexpr std::size_t kWordNameLength = 3;
constexpr std::size_t kWordName = 4;
constexpr std::size_t kWordValueSize = 5;
constexpr std::size_t kWordDefault = 6;
constexpr std::size_t kWordValue = 7;
constexpr std::size_t kWordMinimum = 8;
constexpr std::size_t kWordMaximum = 9;

std::uint32_t EntryWord(const std::uint8_t* entry, std::size_t word) {
    return GetLE32(entry + word * 4);
}

void PutEntryWord(std::uint8_t* entry, std::size_t word, std::uint32_t value) {
    PutLE32(entry + word * 4, value);
}

RunnerOption OptionEntryValues(const std::uint8_t* entry) {
    RunnerOption option;
    option.changed = EntryWord(entry, kWordChanged);
    option.type = EntryWord(entry, kWordType);
    option.defaultValue = static_cast<std::int32_t>(EntryWord(entry, kWordDefault));
    option.value = static_cast<std::int32_t>(EntryWord(entry, kWordValue));
    option.minimum = static_cast<std::int32_t>(EntryWord(entry, kWordMinimum));
    option.maximum = static_cast<std::int32_t>(EntryWord(entry, kWordMaximum));
    return option;
}

void WriteOptionEntry(std::uint8_t* entry, const RunnerOption& option, std::uint32_t nameWord) {
    PutEntryWord(entry, 0, RunnerOptions::kEntryBytes);
    PutEntryWord(entry, kWordChanged, option.changed);
    PutEntryWord(entry, kWordType, option.type);
    PutEntryWord(entry, kWordNameLength, static_cast<std::uint32_t>(option.name.size()));
    PutEntryWord(entry, kWordName, nameWord);
    PutEntryWord(entry, kWordValueSize, 4);
    PutEntryWord(entry, kWordDefault, static_cast<std::uint32_t>(option.defaultValue));
    PutEntryWord(entry, kWordValue, static_cast<std::uint32_t>(option.value));
    PutEntryWord(entry, kWordMinimum, static_cast<std::uint32_t>(option.minimum));
    PutEntryWord(entry, kWordMaximum, static_cast<std::uint32_t>(option.maximum));
}

// A name cut to what its 64-byte buffer holds with the zero.
std::string OptionNameInBuffer(const std::uint8_t* buffer) {
    const char* text = reinterpret_cast<const char*>(buffer);
    return std::string(text, strnlen(text, RunnerOptions::kNameBytes - 1));
}

std::size_t OptionRecordBytes(std::size_t count) {
    return RunnerOptions::kHeadBytes +
           count * (RunnerOptions::kEntryBytes + RunnerOptions::kNameBytes);
}

} // namespace

std::vector<std::uint8_t> RunnerOptions::ToFlat() const {
    const std::size_t count = std::min(entries.size(), kMaxEntries);
    std::vector<std::uint8_t> bytes(OptionRecordBytes(count));
    PutLE32(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    PutLE32(bytes.data() + kCountOffset, static_cast<std::uint32_t>(count));
    std::uint8_t* names = bytes.data() + kHeadBytes + count * kEntryBytes;
    for (std::size_t i = 0; i < count; ++i) {
        WriteOptionEntry(bytes.data() + kHeadBytes + i * kEntryBytes, entries[i], 0);
        const std::string& name = entries[i].name;
        std::memcpy(names + i * kNameBytes, name.data(), std::min(name.size(), kNameBytes - 1));
    }
    return bytes;
}

std::optional<RunnerOptions> RunnerOptions::FromFlat(std::span<const std::uint8_t> record) {
    if (record.size() < kHeadBytes || GetLE32(record.data()) != record.size())
        return std::nullopt;
    const std::uint32_t count = GetLE32(record.data() + kCountOffset);
    if (count > kMaxEntries || OptionRecordBytes(count) > record.size())
        return std::nullopt;
    RunnerOptions options;
    const std::uint8_t* names = record.data() + kHeadBytes + count * kEntryBytes;
    for (std::uint32_t i = 0; i < count; ++i) {
        RunnerOption option = OptionEntryValues(record.data() + kHeadBytes + i * kEntryBytes);
        option.name = OptionNameInBuffer(names + i * kNameBytes);
        options.entries.push_back(std::move(option));
    }
    return options;
}

std::optional<RunnerOptions> RunnerOptions::FromPlugin(const std::uint8_t* table) {
    if (!table)
        return std::nullopt;
    const std::uint32_t count = GetLE32(table + kCountOffset);
    const auto* entries = static_cast<const std::uint8_t*>(
        ArdenixEngineHandleLookup(GetLE32(table + kEntriesOffset)));
    if (count > kMaxEntries || (count > 0 && !entries))
        return std::nullopt;
    RunnerOptions options;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* entry = entries + i * kEntryBytes;
        RunnerOption option = OptionEntryValues(entry);
        const auto* name = static_cast<const std::uint8_t*>(
            ArdenixEngineHandleLookup(EntryWord(entry, kWordName)));
        if (name)
            option.name = OptionNameInBuffer(name);
        options.entries.push_back(std::move(option));
    }
    return options;
}

RunnerOptions::PluginTable RunnerOptions::ToPlugin() const {
    PluginTable table;
    const std::size_t count = std::min(entries.size(), kMaxEntries);
    table.bytes.assign(OptionRecordBytes(count), 0);
    std::uint8_t* base = table.bytes.data();
    PutLE32(base, kHeadBytes);
    PutLE32(base + kCountOffset, static_cast<std::uint32_t>(count));
    const std::uint32_t entriesId = ArdenixEngineHandleRegister(base + kHeadBytes);
    table.ids.push_back(entriesId);
    PutLE32(base + kEntriesOffset, entriesId);
    std::uint8_t* names = base + kHeadBytes + count * kEntryBytes;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* name = names + i * kNameBytes;
        std::memcpy(name, entries[i].name.data(), std::min(entries[i].name.size(), kNameBytes - 1));
        const std::uint32_t nameId = ArdenixEngineHandleRegister(name);
        table.ids.push_back(nameId);
        WriteOptionEntry(base + kHeadBytes + i * kEntryBytes, entries[i], nameId);
    }
    return table;
}

void RunnerOptions::ReleasePluginIds(PluginTable& table) {
    for (const std::uint32_t id : table.ids)
        ArdenixEngineHandleRelease(id);
    table.ids.clear();
}

void RunnerOptions::Normalise() {
    for (RunnerOption& option : entries) {
        if (option.type == kTypeNumber && option.minimum <= option.maximum)
            option.value = std::clamp(option.value, option.minimum, option.maximum);
        option.changed = option.value != option.defaultValue ? 1 : 0;
    }
}
