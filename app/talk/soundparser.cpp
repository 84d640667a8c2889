/*
 * Reads blocks of recording names through its own Parse and turns a key into the paths of the
 * speech files to play. The constructors set the folders, load the text and only then remember two
 * special entries, because those are pointers into the entries vector. FindSound splits a chosen
 * variant's joined names again.
 */
#include "app/talk/soundparser.h"

#include "app/core/texts/incfileparser.h"
#include "framework/base/sstring.h"

#include <filesystem>
#include <system_error>

SoundParser::SoundParser(const std::string& symbolPath, const std::string& path) {
    SetFolders(path);
    SetLeastUsed(true);
    // Load reaches the Parse of this class because the base part is already constructed; an
    // override in a class derived from this one would not run here.
    Load(symbolPath, path, true);
    RememberSpecialEntries();
}

SoundParser::SoundParser(const std::string& symbolPath, const std::string& text,
                         const std::string& path) {
    SetFolders(path);
    SetLeastUsed(true);
    LoadText(symbolPath, text, path);
    RememberSpecialEntries();
}

void SoundParser::SetFolders(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    // With the error code, a failed check counts as "no such folder" instead of throwing.
    soundFolder = std::filesystem::is_directory(folder / "TALK", error) ? "TALK" : "CHATTER";
    nameListPath = (folder / "namesnd.txt").string();
}

void SoundParser::RememberSpecialEntries() {
    for (const PhraseEntry& entry : entries) {
        // No break: of several entries with the key the last is remembered, while FindEntry
        // answers the first.
        if (entry.key == kProgramNameKey)
            programNameSound = &entry;
        if (entry.key == kAddressKey)
            addressSound = &entry;
    }
}

void SoundParser::Parse(IncFileParser& parser, const std::string& path) {
    ParseHeader(parser);
    SString token;
    for (;;) {
        PhraseEntry entry;
        if (!ReadSymbol(parser, path, entry))
            return;
        if (parser.NextToken(token) != WordOpen)
            return;
        bool ok = true;
        for (;;) {
            const std::int32_t kind = parser.NextToken(token);
            if (kind == WordClose)
                break;
            // The comma overwrites the quoted text, which is not kept. Errors inside a block end
            // the reading without a report.
            if (kind != IncFileParser::TokenQuoted || parser.NextToken(token) != WordComma) {
                ok = false;
                break;
            }
            std::string names;
            for (;;) {
                const std::int32_t nameKind = parser.NextToken(token);
                if (nameKind != IncFileParser::TokenIdentifier &&
                    nameKind != IncFileParser::TokenInteger)
                    break;
                if (!names.empty())
                    names += '/';
                names += Text(token);
                // For "1023, 1024;" the comma leads to another name and the ";" ends the variant
                // as "1023/1024".
                if (parser.NextToken(token) != WordComma)
                    break;
            }
            entry.variants.push_back(PhraseVariant{names, 0});
        }
        Keep(std::move(entry));
        if (!ok)
            return;
    }
}

bool SoundParser::FindSound(std::int32_t key, std::vector<std::string>& paths) {
    paths.clear();
    PhraseEntry* entry = FindEntry(key);
    if (entry == nullptr)
        return false;
    std::string names;
    PhraseChoice::ChooseVariant(*entry, true, names);
    const std::filesystem::path folder =
        std::filesystem::path(nameListPath).parent_path() / soundFolder;
    std::size_t start = 0;
    // "1023/1024" has length 9: start runs 0, 5, 10 and the loop ends. An empty text gives one
    // pass with an empty name, which is skipped, so the answer can be true with no paths.
    while (start <= names.size()) {
        std::size_t end = names.find('/', start);
        if (end == std::string::npos)
            end = names.size();
        const std::string name = names.substr(start, end - start);
        const bool integer =
            !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
        if (integer)
            paths.push_back((folder / (name + ".wav")).string());
        start = end + 1;
    }
    return true;
}
