/*
 * Moves an engine's options between memory and a parameter file, and turns an engine's name into a
 * folder name. Save and Load walk the option list and leave each item to SaveOption or LoadOption.
 * These two must map an option kind to the same item type, or a stored value would not be found
 * under the type it is read as.
 */
#include "app/settings/engineparameterfile.h"

#include "app/engines/engineoption.h"
#include "app/settings/rzconfig.h"
#include "framework/base/direntry.h"

#include <filesystem>
#include <string>

using ChessEngine64::EngineOption;

namespace {

// A choice list shown as its single text rather than as a choice.
bool IsSingleChoice(const EngineOption& option) {
    // The cast is reached only for string lists, because && stops before it otherwise. An empty
    // list counts as single too.
    return option.IsStringList() &&
           static_cast<const ChessEngine64::EngineOptionStringList&>(option).choices.size() < 2;
}

void SaveOption(RZConfig& config, const EngineOption& option) {
    if (option.IsButton())
        return;
    // The single-choice test must come before the integer branch: such an option is also a string
    // list and would otherwise be stored as an index.
    if (option.IsBool())
        config.WriteBool(option.name, option.GetBool());
    else if (IsSingleChoice(option))
        config.WriteString(option.name, option.GetString());
    else if (option.IsInt() || option.IsSlider() || option.IsStringList())
        config.WriteInt(option.name, option.GetInt());
    else if (option.IsPath() || option.IsFile())
        config.WriteDirEntry(option.name, DirEntry(option.GetString()));
    else if (option.IsString())
        config.WriteString(option.name, option.GetString());
}

void LoadOption(const RZConfig& config, EngineOption& option) {
    if (option.IsButton() || IsSingleChoice(option))
        return;
    if (option.IsBool()) {
        bool value = option.GetBool();
        // The setter runs only after a successful read, so a missing item leaves the option
        // untouched.
        if (config.ReadBool(option.name, value))
            option.SetBool(value);
    } else if (option.IsInt() || option.IsSlider() || option.IsStringList()) {
        int value = option.GetInt();
        if (config.ReadInt(option.name, value))
            option.SetInt(value);
    } else if (option.IsPath() || option.IsFile()) {
        DirEntry path;
        if (config.ReadDirEntry(option.name, path))
            option.SetString(path.GetFull());
    } else if (option.IsString()) {
        SString text;
        if (config.ReadString(option.name, text))
            option.SetString(text);
    }
}

} // namespace

bool EngineParameterFile::Save(const SString& file, const SString& engineName,
                               const ChessEngine64::EngineSettings& options) {
    RZConfig config{DirEntry(file)};
    config.ResetGroup(engineName);
    for (const auto& option : options.options)
        SaveOption(config, *option);
    return config.Save();
}

bool EngineParameterFile::Load(const SString& file, const SString& engineName,
                               ChessEngine64::EngineSettings& options) {
    RZConfig config{DirEntry(file)};
    // Without the group in the binary file the options come from the older text file, if that
    // has the engine's section.
    if (!config.OpenGroupToRead(engineName))
        return false;
    for (const auto& option : options.options)
        LoadOption(config, *option);
    // True means the group was found, even if none of its items matched an option.
    return true;
}

SString EngineParameterFile::DataFolder(const SString& parameterFolder, const SString& engineName) {
    std::string name;
    for (const char c : std::string(engineName.GetStr())) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the 0x20 test,
        // dropping non-ASCII letters.
        const auto byte = static_cast<unsigned char>(c);
        if (c != '/' && c != '\\' && byte >= 0x20 && byte != 0x7F)
            name += c;
    }
    // Separators are gone by now, so dots they kept apart are caught as well: "../../x" has become
    // "....x" and ends as "x".
    for (std::size_t at = name.find(".."); at != std::string::npos; at = name.find(".."))
        name.erase(at, 2);
    // A lone dot, as left from "...", would mean the parameter folder itself.
    if (name.empty() || name == ".")
        name = "Engine";
    return SString((std::filesystem::path(parameterFolder.GetStr()) / name).c_str());
}
