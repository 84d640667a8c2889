#pragma once
// The options record of a runner engine, made and freed by the runner. The program uses of
// each entry its type (2 = whole number), name, value and maximum. Two byte forms exist:
//   - the flat form of a reply record (code 339): a 28-byte head (0 u32 size of the whole
//     record, 4 lock word, 20 u32 entry count, 24 u32 0), then the entries of ten u32 words
//     each (0 size 40, 1 changed, 2 type, 3 name length, 4 0, 5 value size 4, 6 default,
//     7 value, 8 minimum, 9 maximum), then one 64-byte zero-terminated name per entry;
//   - the plug-in form (a plug-in's options table): the same head and entries, but word 24 of
//     the head and word 4 of each entry are handle ids naming the entries and the 64-byte
//     name buffers.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct RunnerOption {
    std::uint32_t changed = 0;
    std::uint32_t type = 0;
    std::string name;
    std::int32_t defaultValue = 0;
    std::int32_t value = 0;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
};

class RunnerOptions {
public:
    static constexpr std::size_t kHeadBytes = 28;
    static constexpr std::size_t kEntryBytes = 40;
    static constexpr std::size_t kNameBytes = 64;
    static constexpr std::size_t kMaxEntries = 256;
    static constexpr std::uint32_t kTypeSwitch = 1;
    static constexpr std::uint32_t kTypeNumber = 2;

    // The flat form.
    std::vector<std::uint8_t> ToFlat() const;
    // Reads the flat form; nothing when a size word, the count or a name does not fit.
    static std::optional<RunnerOptions> FromFlat(std::span<const std::uint8_t> record);
    // Reads a plug-in's table (in this process); nothing for null, a count above
    // kMaxEntries or ids that name nothing.
    static std::optional<RunnerOptions> FromPlugin(const std::uint8_t* table);
    // The plug-in form in a buffer of its own, with handle ids registered for its entries and
    // names; ReleasePluginIds frees them.
    struct PluginTable {
        std::vector<std::uint8_t> bytes;
        std::vector<std::uint32_t> ids;
    };
    PluginTable ToPlugin() const;
    static void ReleasePluginIds(PluginTable& table);

    // Marks each entry changed when its value differs from its default, and keeps whole
    // numbers within their bounds.
    void Normalise();

    std::vector<RunnerOption> entries;
    // The handle id under which the runner made the record known; 0 for none.
    std::uint32_t id = 0;
};
