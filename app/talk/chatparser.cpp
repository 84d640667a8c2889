/*
 * Turns phrase text into entries of variants and answers a key with one variant's wording. Load
 * reads the file and hands its text to LoadText, which makes sure the symbol catalog exists,
 * teaches the tokenizer the words and calls the virtual Parse, so a derived store can read another
 * block layout with the same header and symbol steps. Catalog and store count are file-wide
 * variables that all stores share. Problems go to the reports instead of being thrown.
 */
#include "app/talk/chatparser.h"

#include "app/core/texts/incfileparser.h"
#include "app/core/texts/messagecatalog.h"
#include "app/talk/talkscrambler.h"

#include <cctype>
#include <memory>

namespace {

std::unique_ptr<TextCatalog> symbols;
int livingStores = 0;

// The report part of a file that cannot be read: the message without "~" and "&", its first
// letter in lower case.
std::string NotFoundText() {
    std::string text = GetMessageText(ChatParser::kMsgNotFound).GetStr();
    std::string plain;
    // The marks go before the first letter is lowered, because a mark may itself come first: "~Was
    // &not found" becomes "Was not found", then "was not found".
    for (char c : text)
        if (c != '~' && c != '&')
            plain += c;
    if (!plain.empty())
        plain[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(plain[0])));
    return plain;
}

} // namespace

ChatParser::ChatParser() {
    ++livingStores;
}

ChatParser::~ChatParser() {
    if (--livingStores == 0)
        symbols.reset();
}

std::string ChatParser::Text(const SString& token) {
    return std::string(token.GetStr(), token.Len());
}

const TextCatalog* ChatParser::GetSymbols() {
    return symbols.get();
}

std::int32_t ChatParser::SymbolNumber(const std::string& name) {
    if (!symbols)
        return -1;
    return symbols->PositionOf(SString(name.c_str()));
}

// A missing catalog is loaded only while this store is the sole living one; otherwise the answer
// is false and nothing is parsed. The catalog stays in place even if its file could not be found:
// every symbol is then unknown, and later stores do not try another path until the last store has
// gone.
bool ChatParser::EnsureSymbols(const std::string& symbolPath) {
    if (symbols)
        return true;
    if (livingStores > 1)
        return false;
    symbols = std::make_unique<TextCatalog>();
    // Problems in the symbol file land in the reports of the store that happens to load it.
    symbols->LoadSymbols(DirEntry(SString(symbolPath.c_str())),
                         [this](const SString& text) { Report(text.GetStr()); });
    return true;
}

bool ChatParser::Load(const std::string& symbolPath, const std::string& path, bool scrambled) {
    std::string text;
    if (!TalkScrambler::ReadFile(path, scrambled, text)) {
        Report(std::string(GetMessageText(kMsgCannotRead).GetStr()) + ": " + path + " " +
               NotFoundText());
        return false;
    }
    return LoadText(symbolPath, text, path);
}

bool ChatParser::LoadText(const std::string& symbolPath, const std::string& text,
                          const std::string& path) {
    if (!EnsureSymbols(symbolPath))
        return false;
    IncFileParser parser(SString(text.data(), 0, static_cast<unsigned>(text.size()), true), false);
    parser.SetQuoteChar('"');
    // Each word gets its own token kind, so it no longer arrives as an identifier: a block named
    // AUTHOR after the header is refused with "Identifier expected". The comma serves the
    // sound-name blocks of SoundParser, not Parse below.
    parser.DefineSymbol("{", WordOpen);
    parser.DefineSymbol("}", WordClose);
    parser.DefineSymbol(",", WordComma);
    parser.DefineSymbol(";", WordSemicolon);
    parser.DefineSymbol("=", WordEquals);
    parser.DefineSymbol("AUTHOR", WordAuthor);
    parser.DefineSymbol("-", WordDash);
    // Parse errors do not change the answer; callers find them in GetReports. Entries are added to
    // those of earlier loads.
    Parse(parser, path);
    return true;
}

void ChatParser::ParseHeader(IncFileParser& parser) {
    SString token;
    // Only peeked at, so that without a header the first symbol is still there for ReadSymbol.
    if (parser.PeekToken(token) != WordAuthor)
        return;
    parser.NextToken(token);
    if (parser.NextToken(token) != WordEquals) {
        Report("= expected");
        return;
    }
    if (parser.NextToken(token) == IncFileParser::TokenQuoted)
        author = Text(token);
    // Drops the ";" without checking it; whatever token stands here is lost.
    parser.NextToken(token);
}

bool ChatParser::ReadSymbol(IncFileParser& parser, const std::string& path, PhraseEntry& entry) {
    SString token;
    const std::int32_t kind = parser.NextToken(token);
    // The end of the text between blocks is the normal end of a file and is not reported.
    if (kind == IncFileParser::TokenEnd)
        return false;
    if (kind != IncFileParser::TokenIdentifier) {
        Report("Identifier expected\n" + path + "\n" + Text(token) + " " + std::to_string(kind));
        return false;
    }
    entry.name = Text(token);
    const std::int32_t number = SymbolNumber(entry.name);
    if (number < 0) {
        Report("Unknown symbol: " + entry.name + "\n" + path);
        return false;
    }
    entry.key = static_cast<std::int16_t>(number);
    return true;
}

void ChatParser::Keep(PhraseEntry&& entry) {
    // Adding may move the whole vector, so pointers from FindEntry hold only until the next load.
    if (!entry.variants.empty())
        entries.push_back(std::move(entry));
}

void ChatParser::Parse(IncFileParser& parser, const std::string& path) {
    ParseHeader(parser);
    SString token;
    for (;;) {
        PhraseEntry entry;
        if (!ReadSymbol(parser, path, entry))
            return;
        if (parser.NextToken(token) != WordOpen) {
            Report("'{' expected\n" + Text(token) + "\n" + path);
            return;
        }
        // The last accepted token, "{" or ";", which shows in a report where reading went wrong.
        std::string previous = Text(token);
        bool ok = true;
        for (;;) {
            const std::int32_t kind = parser.NextToken(token);
            if (kind == WordClose)
                break;
            if (kind == IncFileParser::TokenQuoted) {
                // Copied now, because the next NextToken overwrites the token. The variant is
                // added only once its ";" is seen.
                const std::string text = Text(token);
                if (parser.NextToken(token) != WordSemicolon) {
                    Report("';' expected after " + text + "\n" + Text(token) + ", " + entry.name +
                           "\n" + path);
                    ok = false;
                    break;
                }
                entry.variants.push_back(PhraseVariant{text, 0});
                previous = Text(token);
                continue;
            }
            Report("} expected\n" + Text(token) + "\n" + previous + "\n" + path);
            ok = false;
            break;
        }
        // Runs after an error too, so the variants completed before it survive.
        Keep(std::move(entry));
        if (!ok)
            return;
    }
}

PhraseEntry* ChatParser::FindEntry(std::int32_t key) {
    for (PhraseEntry& entry : entries)
        if (entry.key == key)
            return &entry;
    return nullptr;
}

bool ChatParser::GetText(std::int32_t key, std::string& text) {
    PhraseEntry* entry = FindEntry(key);
    if (entry == nullptr) {
        text = "NOTEXT: " + std::to_string(key);
        return false;
    }
    PhraseChoice::ChooseVariant(*entry, leastUsed, text);
    return true;
}
