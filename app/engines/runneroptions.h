#pragma once
// The options record of a runner engine, made and freed by the runner. The program uses of
// each entry its type (1 switch, 2 whole number, 5 choice list, 6 text), name, default, value,
// minimum and maximum. Switches and numbers hold their default and value in words 6 and 7;
// choice lists and texts hold buffers there: a choice buffer is one byte with the number of
// choices, one with the selected index, then the choices as a length byte and the characters;
// a text buffer has the size of word 5 and holds a zero-terminated text. Two byte forms exist:
//   - the flat form of a reply record (code 339): a 28-byte head (0 u32 size of the whole
//     record, 4 lock word, 20 u32 entry count, 24 u32 0), then the entries of ten u32 words
//     each (0 size 40, 1 changed, 2 type, 3 name length, 4 0, 5 value size (4, or a text's
//     buffer size), 6 default, 7 value, 8 minimum, 9 maximum), then one 64-byte
//     zero-terminated name per entry, then the buffers of the choice lists and texts, each
//     after a u32 with its size; their words 6 and 7 hold the buffers' offsets in the record;
//   - the plug-in form (a plug-in's options table): the same head and entries, but word 24 of
//     the head, word 4 of each entry and words 6 and 7 of choice lists and texts are handle
//     ids naming the entries, the 64-byte name buffers and the value buffers.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// One entry. A choice list keeps its choices (from the default's buffer) with the default's
// and the value's selected index in defaultValue and value; a text keeps its default and its
// value text and the size of its buffer.
struct RunnerOption {
    std::uint32_t changed = 0;
    std::uint32_t type = 0;
    std::string name;
    std::int32_t defaultValue = 0;
    std::int32_t value = 0;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::vector<std::string> choices;
    std::string defaultText;
    std::string text;
    std::uint32_t textSize = 0;
};

class RunnerOptions {
public:
    static constexpr std::size_t kHeadBytes = 28;
    static constexpr std::size_t kEntryBytes = 40;
    static constexpr std::size_t kNameBytes = 64;
    static constexpr std::size_t kMaxEntries = 256;
    static constexpr std::uint32_t kTypeSwitch = 1;
    static constexpr std::uint32_t kTypeNumber = 2;
    static constexpr std::uint32_t kTypeChoice = 5;
    static constexpr std::uint32_t kTypeText = 6;
    // The most choices a choice buffer counts, and the largest text buffer read.
    static constexpr std::size_t kMaxChoices = 255;
    static constexpr std::uint32_t kMaxTextSize = 4096;

    // The flat form.
    std::vector<std::uint8_t> ToFlat() const;
    // Reads the flat form; nothing when a size word, the count, a name or a buffer does not
    // fit.
    static std::optional<RunnerOptions> FromFlat(std::span<const std::uint8_t> record);
    // Reads a plug-in's table (in this process); nothing for null, a count above
    // kMaxEntries, ids that name nothing or a text buffer above kMaxTextSize.
    static std::optional<RunnerOptions> FromPlugin(const std::uint8_t* table);
    // The plug-in form in a buffer of its own, with handle ids registered for its entries and
    // names; ReleasePluginIds frees them.
    struct PluginTable {
        std::vector<std::uint8_t> bytes;
        std::vector<std::uint32_t> ids;
        // The value buffers of choice lists and texts the ids name.
        std::vector<std::unique_ptr<std::vector<std::uint8_t>>> buffers;
    };
    PluginTable ToPlugin() const;
    static void ReleasePluginIds(PluginTable& table);

    // Marks each entry changed when its value differs from its default, and keeps whole
    // numbers within their bounds and choices among the choices.
    void Normalise();

    std::vector<RunnerOption> entries;
    // The handle id under which the runner made the record known; 0 for none.
    std::uint32_t id = 0;
};
