#include "app/engines/runneroptions.h"

#include "app/core/data/byteorder.h"
#include "app/engines/engineabi.h"

#include <algorithm>
#include <array>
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

bool HasValueBuffers(const RunnerOption& option) {
    return option.type == RunnerOptions::kTypeChoice || option.type == RunnerOptions::kTypeText;
}

// The choice buffer of the entry's choices with the selected index.
std::vector<std::uint8_t> ChoiceBuffer(const RunnerOption& option, std::int32_t selected) {
    const std::size_t count = std::min(option.choices.size(), RunnerOptions::kMaxChoices);
    std::vector<std::uint8_t> buffer{static_cast<std::uint8_t>(count),
                                     static_cast<std::uint8_t>(selected)};
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& choice = option.choices[i];
        const std::size_t length = std::min<std::size_t>(choice.size(), 255);
        buffer.push_back(static_cast<std::uint8_t>(length));
        buffer.insert(buffer.end(), choice.begin(), choice.begin() + length);
    }
    return buffer;
}

// A text buffer of the entry's size (at least one byte) holding as much of the text as fits
// before its zero.
std::vector<std::uint8_t> TextBuffer(const RunnerOption& option, const std::string& text) {
    std::vector<std::uint8_t> buffer(std::max<std::uint32_t>(option.textSize, 1), 0);
    std::memcpy(buffer.data(), text.data(), std::min(text.size(), buffer.size() - 1));
    return buffer;
}

std::vector<std::uint8_t> ValueBuffer(const RunnerOption& option, bool isDefault) {
    if (option.type == RunnerOptions::kTypeChoice)
        return ChoiceBuffer(option, isDefault ? option.defaultValue : option.value);
    return TextBuffer(option, isDefault ? option.defaultText : option.text);
}

// Reads a choice buffer of at most `limit` bytes: the choices (when asked) and the selected
// index; false when it runs past the limit.
bool ReadChoiceBuffer(const std::uint8_t* buffer, std::size_t limit,
                      std::vector<std::string>* choices, std::int32_t& selected) {
    if (limit < 2)
        return false;
    const std::size_t count = buffer[0];
    selected = buffer[1];
    std::size_t at = 2;
    for (std::size_t i = 0; i < count; ++i) {
        if (at >= limit || at + 1 + buffer[at] > limit)
            return false;
        if (choices)
            choices->emplace_back(reinterpret_cast<const char*>(buffer + at + 1), buffer[at]);
        at += 1 + buffer[at];
    }
    return true;
}

std::string ReadTextBuffer(const std::uint8_t* buffer, std::size_t size) {
    const char* text = reinterpret_cast<const char*>(buffer);
    return std::string(text, strnlen(text, size));
}

// Fills a choice list or text from its default and value buffers (of at most the limits);
// false when one runs past its limit.
bool ReadValueBuffers(RunnerOption& option, const std::uint8_t* defaults, std::size_t defaultLimit,
                      const std::uint8_t* value, std::size_t valueLimit) {
    if (option.type == RunnerOptions::kTypeChoice)
        return ReadChoiceBuffer(defaults, defaultLimit, &option.choices, option.defaultValue) &&
               ReadChoiceBuffer(value, valueLimit, nullptr, option.value);
    // Words 6 and 7 named the buffers; a text has no number.
    option.defaultValue = 0;
    option.value = 0;
    option.defaultText =
        ReadTextBuffer(defaults, std::min<std::size_t>(defaultLimit, option.textSize));
    option.text = ReadTextBuffer(value, std::min<std::size_t>(valueLimit, option.textSize));
    return true;
}

RunnerOption OptionEntryValues(const std::uint8_t* entry) {
    RunnerOption option;
    option.changed = EntryWord(entry, kWordChanged);
    option.type = EntryWord(entry, kWordType);
    option.defaultValue = static_cast<std::int32_t>(EntryWord(entry, kWordDefault));
    option.value = static_cast<std::int32_t>(EntryWord(entry, kWordValue));
    option.minimum = static_cast<std::int32_t>(EntryWord(entry, kWordMinimum));
    option.maximum = static_cast<std::int32_t>(EntryWord(entry, kWordMaximum));
    if (option.type == RunnerOptions::kTypeText)
        option.textSize = EntryWord(entry, kWordValueSize);
    return option;
}

// The entry's words; a choice list or text gets the two words that name its buffers.
void WriteOptionEntry(std::uint8_t* entry, const RunnerOption& option, std::uint32_t nameWord,
                      std::uint32_t defaultWord, std::uint32_t valueWord) {
    PutEntryWord(entry, 0, RunnerOptions::kEntryBytes);
    PutEntryWord(entry, kWordChanged, option.changed);
    PutEntryWord(entry, kWordType, option.type);
    PutEntryWord(entry, kWordNameLength, static_cast<std::uint32_t>(option.name.size()));
    PutEntryWord(entry, kWordName, nameWord);
    const bool buffers = HasValueBuffers(option);
    PutEntryWord(
        entry, kWordValueSize,
        option.type == RunnerOptions::kTypeText ? std::max<std::uint32_t>(option.textSize, 1) : 4);
    PutEntryWord(entry, kWordDefault,
                 buffers ? defaultWord : static_cast<std::uint32_t>(option.defaultValue));
    PutEntryWord(entry, kWordValue, buffers ? valueWord : static_cast<std::uint32_t>(option.value));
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
    PutLE32(bytes.data() + kCountOffset, static_cast<std::uint32_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const RunnerOption& option = entries[i];
        const std::size_t nameAt = kHeadBytes + count * kEntryBytes + i * kNameBytes;
        std::memcpy(bytes.data() + nameAt, option.name.data(),
                    std::min(option.name.size(), kNameBytes - 1));
        std::array<std::uint32_t, 2> offsets{};
        if (HasValueBuffers(option))
            for (std::size_t which = 0; which < 2; ++which) {
                const std::vector<std::uint8_t> buffer = ValueBuffer(option, which == 0);
                const std::size_t sizeAt = bytes.size();
                bytes.resize(sizeAt + 4 + buffer.size());
                PutLE32(bytes.data() + sizeAt, static_cast<std::uint32_t>(buffer.size()));
                std::memcpy(bytes.data() + sizeAt + 4, buffer.data(), buffer.size());
                offsets[which] = static_cast<std::uint32_t>(sizeAt + 4);
            }
        WriteOptionEntry(bytes.data() + kHeadBytes + i * kEntryBytes, option, 0, offsets[0],
                         offsets[1]);
    }
    PutLE32(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return bytes;
}

namespace {

// The buffer at the offset of a flat record, after its size word; null when either does not
// fit in the record.
const std::uint8_t* FlatBuffer(std::span<const std::uint8_t> record, std::uint32_t offset,
                               std::size_t& size) {
    if (offset < 4 || offset > record.size())
        return nullptr;
    size = GetLE32(record.data() + offset - 4);
    if (size > record.size() - offset)
        return nullptr;
    return record.data() + offset;
}

} // namespace

std::optional<RunnerOptions> RunnerOptions::FromFlat(std::span<const std::uint8_t> record) {
    if (record.size() < kHeadBytes || GetLE32(record.data()) != record.size())
        return std::nullopt;
    const std::uint32_t count = GetLE32(record.data() + kCountOffset);
    if (count > kMaxEntries || OptionRecordBytes(count) > record.size())
        return std::nullopt;
    RunnerOptions options;
    const std::uint8_t* names = record.data() + kHeadBytes + count * kEntryBytes;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* entry = record.data() + kHeadBytes + i * kEntryBytes;
        RunnerOption option = OptionEntryValues(entry);
        option.name = OptionNameInBuffer(names + i * kNameBytes);
        if (HasValueBuffers(option)) {
            std::size_t defaultSize = 0;
            std::size_t valueSize = 0;
            const std::uint8_t* defaults =
                FlatBuffer(record, EntryWord(entry, kWordDefault), defaultSize);
            const std::uint8_t* value = FlatBuffer(record, EntryWord(entry, kWordValue), valueSize);
            if (!defaults || !value ||
                !ReadValueBuffers(option, defaults, defaultSize, value, valueSize))
                return std::nullopt;
        }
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
        if (HasValueBuffers(option)) {
            const auto* defaults = static_cast<const std::uint8_t*>(
                ArdenixEngineHandleLookup(EntryWord(entry, kWordDefault)));
            const auto* value = static_cast<const std::uint8_t*>(
                ArdenixEngineHandleLookup(EntryWord(entry, kWordValue)));
            if (!defaults || !value || option.textSize > kMaxTextSize)
                return std::nullopt;
            // The plug-in's own buffers: a choice buffer is as long as its counts say.
            const std::size_t limit =
                option.type == kTypeChoice ? 2 + kMaxChoices * 256 : option.textSize;
            ReadValueBuffers(option, defaults, limit, value, limit);
        }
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
        std::array<std::uint32_t, 2> bufferIds{};
        if (HasValueBuffers(entries[i]))
            for (std::size_t which = 0; which < 2; ++which) {
                table.buffers.push_back(std::make_unique<std::vector<std::uint8_t>>(
                    ValueBuffer(entries[i], which == 0)));
                bufferIds[which] = ArdenixEngineHandleRegister(table.buffers.back()->data());
                table.ids.push_back(bufferIds[which]);
            }
        WriteOptionEntry(base + kHeadBytes + i * kEntryBytes, entries[i], nameId, bufferIds[0],
                         bufferIds[1]);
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
        if (option.type == kTypeChoice &&
            (option.value < 0 || static_cast<std::size_t>(option.value) >= option.choices.size()))
            option.value = option.defaultValue;
        const bool differs = option.type == kTypeText ? option.text != option.defaultText
                                                      : option.value != option.defaultValue;
        option.changed = differs ? 1 : 0;
    }
}
