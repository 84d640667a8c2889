/*
 * Turns what a UCI engine program reports about itself into a stored description file, and checks
 * the typed texts beforehand. ReadProgram starts the program once to learn its name, author and
 * options, CheckNames compares the typed texts with that report, ChooseFile picks the target path
 * and Write fills it. The functions keep no state between calls, so the caller carries the results
 * from one step to the next. Name comparisons ignore letter case.
 */
#include "app/engines/ucidescriptionwriter.h"

#include "app/engines/engineoption.h"
#include "app/engines/enginerecords.h"
#include "app/engines/uciengine64.h"
#include "framework/base/config.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string DescriptionLower(const SString& text) {
    std::string lower = text.GetStr();
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// An empty start matches every text, so an engine that reported no author passes the author check.
// A text shorter than the start never matches.
bool DescriptionBeginsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

// The typed name with '/' and '\' turned into '-'.
std::string MappedEngineName(const SString& typedName) {
    std::string name = typedName.GetStr();
    std::replace(name.begin(), name.end(), '/', '-');
    std::replace(name.begin(), name.end(), '\\', '-');
    return name;
}

// The option's value as the description file keeps it; empty for a button.
std::string DescriptionOptionText(const ChessEngine64::EngineOption& option) {
    if (option.IsBool())
        return option.GetBool() ? "true" : "false";
    // A list option is stored by the index of its choice, not by the choice's text.
    if (option.IsInt() || option.IsSlider() || option.IsStringList())
        return std::to_string(option.GetInt());
    if (option.IsString() || option.IsPath() || option.IsFile())
        return option.GetString().GetStr();
    return std::string();
}

} // namespace

bool UciDescriptionWriter::ReadProgram(const SString& program,
                                       ChessEngine64::EngineDescription& description) {
    std::error_code error;
    if (program.Len() == 0 || !fs::is_regular_file(program.GetStr(), error)) {
        description.Clear();
        return false;
    }
    // The engine object lives until the function returns, so its description is taken over while
    // it still exists.
    ChessEngineUCI::UCIEngine64 engine(program, SString());
    if (!engine.IsLoaded()) {
        description.Clear();
        return false;
    }
    description.Assign(engine.Description());
    return true;
}

bool UciDescriptionWriter::MakeFileName(const SString& typedName, SString& fileName) {
    const std::string name = MappedEngineName(typedName);
    // The check runs on the mapped name, so "a/b" has become "a-b" by now and needs no refusal. On
    // refusal fileName is left as it was.
    const bool control = std::any_of(name.begin(), name.end(),
                                     [](unsigned char c) { return c < 0x20 || c == 0x7F; });
    if (name.empty() || name == "." || name == ".." || control)
        return false;
    fileName = SString((name + ".uci").c_str());
    return true;
}

SString UciDescriptionWriter::ChooseFile(const SString& folder, const SString& typedName,
                                         const SString& currentName,
                                         const SString& currentDescriptor) {
    SString fileName;
    if (!MakeFileName(typedName, fileName))
        return SString();
    // An empty descriptor means there is no current file to keep, and the search for a free name
    // below applies.
    if (currentDescriptor.Len() > 0 &&
        DescriptionLower(currentName) ==
            DescriptionLower(SString(MappedEngineName(typedName).c_str())))
        return currentDescriptor;
    const fs::path base(folder.GetStr());
    fs::path file = base / fileName.GetStr();
    std::error_code error;
    // With "Foo.uci" and "Foo (1).uci" present, the loop ends at "Foo (2).uci". If the existence
    // test itself fails it yields false, which also ends the loop.
    for (int n = 1; fs::exists(file, error); ++n)
        file = base / (MappedEngineName(typedName) + " (" + std::to_string(n) + ").uci");
    return SString(file.c_str());
}

bool UciDescriptionWriter::Write(const SString& file, const Description& description) {
    std::error_code error;
    fs::create_directories(fs::path(file.GetStr()).parent_path(), error);
    Config config(file);
    // Both groups go first, because only options that differ from their default are written: a key
    // from an earlier description would otherwise survive after its option went back to the
    // default.
    config.DeleteGroup(SString("ENGINE"));
    config.DeleteGroup(SString("OPTIONS"));
    config.SetGroup(SString("ENGINE"));
    config.WriteKey(SString("Name"), description.name);
    config.WriteKey(SString("Author"), description.author);
    config.WriteKey(SString("Filename"), description.program);
    if (description.belowNormal)
        config.WriteKey(SString("Priority"), SString("below normal"));
    config.SetGroup(SString("OPTIONS"));
    if (description.chess960)
        config.WriteKey(SString("UCI_Chess960"), SString("true"));
    if (description.options)
        for (const auto& option : description.options->options)
            if (!option->IsButton() && !option->IsDefault())
                config.WriteKey(option->name, SString(DescriptionOptionText(*option).c_str()));
    config.Flush();
    return fs::is_regular_file(file.GetStr(), error);
}

std::int32_t UciDescriptionWriter::CheckNames(const Names& names) {
    const std::string typedName = DescriptionLower(names.typedName);
    const std::string reportedName = DescriptionLower(names.reportedName);
    if (!DescriptionBeginsWith(DescriptionLower(names.typedAuthor),
                               DescriptionLower(names.reportedAuthor)))
        return kMsgAuthorNotReported;
    // This test comes before the prefix test, because a name equal to the reported one would pass
    // that. With "Foo 1" reported and options changed, "foo 1" is refused here and "Foo 1 fast"
    // goes through.
    if (names.optionsChanged && typedName == reportedName)
        return kMsgNameUnchanged;
    if (!DescriptionBeginsWith(typedName, reportedName))
        return kMsgNameNotReported;
    // While an existing description is edited, its own name may be among the installed ones, so a
    // match is no obstacle then.
    if (!names.editing)
        for (const SString& installed : names.installed)
            if (DescriptionLower(installed) == typedName)
                return kMsgNameInstalled;
    return 0;
}
