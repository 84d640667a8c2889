/*
 * Stores an engine's shown options and hash size in a text ini and reads them back. Save and Load
 * both derive the group from GroupName, so they meet only when given the same engine name, and one
 * file can hold groups for several engines. Entries of a type other than the four known ones are
 * passed over in both directions.
 */
#include "app/engines/engineparamtextfile.h"

#include "app/engines/enginewrapper.h"
#include "framework/base/config.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kHashKey = "HashSize";

SString Decimal(std::int64_t value) {
    return SString(std::to_string(value).c_str());
}

// The text as a number; false when it is none.
bool ParseNumber(const SString& text, std::int64_t& number) {
    if (text.Len() == 0)
        return false;
    char* end = nullptr;
    number = std::strtoll(text.GetStr(), &end, 10);
    // The whole text has to be used up: "12" is a number, "12abc" is not. Values too large for 64
    // bits come back as the nearest limit, which the callers clamp further.
    return end != nullptr && *end == '\0';
}

} // namespace

SString EngineParamTextFile::GroupName(const SString& engineName) {
    SString name = engineName;
    ChessEngine64::EngineWrapper::FilterEngineName(name);
    return name;
}

SString EngineParamTextFile::FileBaseName(const SString& engineName) {
    std::string name = GroupName(engineName).GetStr();
    std::replace(name.begin(), name.end(), '/', '_');
    return SString(name.c_str());
}

bool EngineParamTextFile::Save(const SString& file, const SString& engineName,
                               const std::vector<Entry>& entries, std::int32_t hashMB) {
    const SString group = GroupName(engineName);
    Config config(file);
    // Removing the group first drops keys of entries that are no longer in the list, as well as an
    // old hash size when hashMB is 0 or less.
    config.DeleteGroup(group);
    config.SetGroup(group);
    for (const Entry& entry : entries) {
        if (entry.type == kOnOff)
            config.WriteKey(entry.name, SString(entry.value ? "2" : "1"));
        else if (entry.type == kNumber || entry.type == kChoice)
            config.WriteKey(entry.name, Decimal(entry.value));
        else if (entry.type == kText)
            config.WriteKey(entry.name, entry.text);
    }
    if (hashMB > 0)
        config.WriteKey(SString(kHashKey), Decimal(hashMB));
    config.Flush();
    std::error_code error;
    return std::filesystem::is_regular_file(file.GetStr(), error);
}

void EngineParamTextFile::Load(const SString& file, const SString& engineName,
                               std::vector<Entry>& entries, std::int32_t& hashMB) {
    Config config(file);
    config.SetGroup(GroupName(engineName));
    for (Entry& entry : entries) {
        const SString stored = config.ReadKey(entry.name);
        std::int64_t number = 0;
        const bool hasNumber = ParseNumber(stored, number);
        // On is stored as "2" and off as "1", so 2 reads back as 1 and every other number as 0;
        // text that is no number gives the default.
        if (entry.type == kOnOff)
            entry.value = hasNumber ? (number == 2 ? 1 : 0) : entry.defaultValue;
        else if (entry.type == kNumber || entry.type == kChoice)
            entry.value = hasNumber ? static_cast<std::int32_t>(
                                          std::clamp<std::int64_t>(number, INT32_MIN, INT32_MAX))
                                    : entry.defaultValue;
        else if (entry.type == kText)
            entry.text = stored.Len() > 0 ? stored : entry.defaultText;
    }
    // The file holds megabytes only: a stored size is taken as it is, never as kilobytes.
    std::int64_t stored = 0;
    // A stored 4096 gives 2048 and a stored 0 gives 1; a missing or non-numeric size leaves the
    // caller's value alone.
    if (ParseNumber(config.ReadKey(SString(kHashKey)), stored))
        hashMB =
            static_cast<std::int32_t>(std::clamp<std::int64_t>(stored, kMinHashMB, kMaxHashMB));
}
