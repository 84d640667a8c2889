#pragma once
// ChatParser: the store of one phrase file. A phrase file lists, for each situation symbol of
// the shared symbol file "ChatDefs.inc", its alternative wordings:
//     AUTHOR = "name";            (optional header)
//     SYMBOL { "wording"; "another wording"; }
// Reading stops at the first error, keeping the entries read before it; every error is
// reported (GetReports). The symbol catalog is loaded by the first store and shared by all
// living stores; the last store to go deletes it.
#include "app/talk/phraseentry.h"

#include <cstdint>
#include <string>
#include <vector>

class IncFileParser;
class SString;
class TextCatalog;

class ChatParser {
public:
    // The token kinds of the registered words.
    enum Word : std::int32_t {
        WordOpen = 101,
        WordClose = 102,
        WordComma = 103,
        WordSemicolon = 104,
        WordEquals = 105,
        WordAuthor = 106,
        WordDash = 107,
    };
    // The message numbers of the report of a file that cannot be read.
    static constexpr std::int32_t kMsgCannotRead = 50480;
    static constexpr std::int32_t kMsgNotFound = 1043;

    ChatParser();
    virtual ~ChatParser();
    ChatParser(const ChatParser&) = delete;
    ChatParser& operator=(const ChatParser&) = delete;

    // Reads the file (unscrambling it when scrambled is set) and parses it; the symbol catalog
    // is first loaded from symbolPath when no store has one. False when nothing was parsed.
    bool Load(const std::string& symbolPath, const std::string& path, bool scrambled);
    // Parses a text already read, as Load does after reading path.
    bool LoadText(const std::string& symbolPath, const std::string& text, const std::string& path);

    // The chosen variant of the first entry with the key (its use counted); without one the
    // text is "NOTEXT: " and the key, and the answer false.
    bool GetText(std::int32_t key, std::string& text);
    // The first entry with the key, or null.
    PhraseEntry* FindEntry(std::int32_t key);

    const std::string& GetAuthor() const { return author; }
    const std::vector<PhraseEntry>& GetEntries() const { return entries; }
    void SetLeastUsed(bool on) { leastUsed = on; }
    bool IsLeastUsed() const { return leastUsed; }
    // The error reports of the loads, in order.
    const std::vector<std::string>& GetReports() const { return reports; }

    // The number of a symbol of the shared catalog, or -1.
    static std::int32_t SymbolNumber(const std::string& name);
    // The shared catalog, or null while no store loaded it.
    static const TextCatalog* GetSymbols();

protected:
    // Parses the text of the tokenizer into the store.
    virtual void Parse(IncFileParser& parser, const std::string& path);
    // The optional "AUTHOR = text ;" header.
    void ParseHeader(IncFileParser& parser);
    // Reads the entry's symbol; false (reported) at an error or at the end of the text.
    bool ReadSymbol(IncFileParser& parser, const std::string& path, PhraseEntry& entry);
    void Report(const std::string& text) { reports.push_back(text); }
    // Keeps the entry when it has a variant.
    void Keep(PhraseEntry&& entry);
    static std::string Text(const SString& token);

    std::string author;
    std::vector<PhraseEntry> entries;
    bool leastUsed = false;
    std::vector<std::string> reports;

private:
    bool EnsureSymbols(const std::string& symbolPath);
};
