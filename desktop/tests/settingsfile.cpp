/*
 * Flattens a settings store into a map of raw bytes, so that two readings can be compared entry by
 * entry without knowing the type of a value; the run counter is read apart, as a number.
 */
#include "desktop/tests/settingsfile.h"

#include "app/core/data/databuffer.h"
#include "app/settings/rzconfig.h"

namespace desktoptest {

namespace {

constexpr const char* kGeneral = "General";
constexpr const char* kRuns = "Life";

RZConfig Open(const std::filesystem::path& file) {
    return RZConfig(DirEntry(SString(file.c_str())));
}

} // namespace

std::map<std::string, std::string> ReadSettings(const std::filesystem::path& file) {
    std::map<std::string, std::string> values;
    if (!std::filesystem::exists(file))
        return values;
    RZConfig config = Open(file);
    for (const auto& [name, group] : config.GetGroups())
        for (const auto& [key, item] : group.GetItems()) {
            // Both names must match: a key of the same name in another group is kept.
            if (name == SString(kGeneral) && key == SString(kRuns))
                continue;
            DataBuffer bytes;
            item.Write(bytes);
            // The length is passed explicitly, so zero bytes inside a value do not cut it short.
            values[std::string(name.GetStr()) + "/" + key.GetStr()] =
                std::string(reinterpret_cast<const char*>(bytes.GetData()),
                            static_cast<std::size_t>(bytes.GetDataLength()));
        }
    return values;
}

int StoredRuns(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file))
        return -1;
    RZConfig config = Open(file);
    int runs = -1;
    config.OpenGroup(SString(kGeneral));
    config.ReadInt(SString(kRuns), runs);
    return runs;
}

std::map<std::string, std::string> ChangedFrom(const std::map<std::string, std::string>& a,
                                               const std::map<std::string, std::string>& b) {
    std::map<std::string, std::string> changed;
    // One-way: keys found only in b are not reported. With a {x:1, y:2} and b {x:1, y:3, z:4} the
    // result is {y:2}, a's value; swapping the arguments gives {y:3, z:4}.
    for (const auto& [key, value] : a)
        if (const auto other = b.find(key); other == b.end() || other->second != value)
            changed[key] = value;
    return changed;
}

} // namespace desktoptest
