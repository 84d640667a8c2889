#pragma once
// EngineParamTextFile: the text parameter file (".param") of an engine run through the outside
// runner: a text ini with one group named after the engine's filtered name and one key per
// shown entry of its options table: on/off "2" or "1", a number in decimal, a choice list's
// index in decimal, a text as it is, and "HashSize" the hash in megabytes.
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

class EngineParamTextFile {
public:
    // The entry types of an options table that the file holds.
    static constexpr std::int32_t kOnOff = 1;
    static constexpr std::int32_t kNumber = 2;
    static constexpr std::int32_t kChoice = 5;
    static constexpr std::int32_t kText = 6;
    // The hash sizes the file may hold, in MB.
    static constexpr std::int32_t kMinHashMB = 1;
    static constexpr std::int32_t kMaxHashMB = 2048;

    // One shown entry: its type and name, the value shown (on/off 0 or 1, a number, a choice
    // index) or the text shown, and the value and text of its default.
    struct Entry {
        std::int32_t type = 0;
        SString name;
        std::int32_t value = 0;
        SString text;
        std::int32_t defaultValue = 0;
        SString defaultText;
    };

    // The group name of an engine (its name filtered as engine file names are).
    static SString GroupName(const SString& engineName);
    // The base name of the engine's parameter file: the group name with any '/' left in it
    // turned into '_', so that the name stays one file name.
    static SString FileBaseName(const SString& engineName);
    // Writes the group afresh: every entry of the four types and, with a hash (hashMB > 0),
    // "HashSize". False when the file cannot be written.
    static bool Save(const SString& file, const SString& engineName,
                     const std::vector<Entry>& entries, std::int32_t hashMB);
    // Sets every entry from its key, or from its default when the key is missing. The hash
    // (MB) takes "HashSize" when present, limited to 1-2048; it stays as it is otherwise.
    static void Load(const SString& file, const SString& engineName, std::vector<Entry>& entries,
                     std::int32_t& hashMB);
};
