/*
 * Fills a fixed table of slots from blocks of opening codes and picks a recording for a slot.
 * Parse repeats three steps until the text ends or a block fails: ECOList turns codes into slot
 * numbers, ReadComments collects the recording numbers, and Store points the free slots at the new
 * entry. Slots hold plain pointers into entries kept alive by owned, so one entry, with its use
 * counts, serves all slots of its block. GetSoundFile then chooses by least use and checks the
 * disk.
 */
#include "app/talk/ecosoundtable.h"

#include "app/core/texts/incfileparser.h"
#include "app/talk/chatparser.h"
#include "app/talk/talkscrambler.h"
#include "framework/base/sstring.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

std::string Text(const SString& token) {
    return std::string(token.GetStr(), token.Len());
}

} // namespace

EcoSoundTable::EcoSoundTable(const std::string& path) : path(path) {
    std::string text;
    // An unreadable or unscrambled file adds no report; the table just stays empty.
    if (TalkScrambler::ReadFile(path, true, text)) {
        IncFileParser parser(SString(text.data(), 0, static_cast<unsigned>(text.size()), true),
                             false);
        Parse(parser);
    }
}

EcoSoundTable::EcoSoundTable(const std::string& text, const std::string& path) : path(path) {
    IncFileParser parser(SString(text.data(), 0, static_cast<unsigned>(text.size()), true), false);
    Parse(parser);
}

int EcoSoundTable::CodeSlot(const std::string& code) {
    if (code.size() != 3 || !std::isalpha(static_cast<unsigned char>(code[0])) ||
        !std::isdigit(static_cast<unsigned char>(code[1])) ||
        !std::isdigit(static_cast<unsigned char>(code[2])))
        return -1;
    // "C05" gives 100 * 2 + 10 * 0 + 5 = 205, while "F00" gives 500 and is refused by the range
    // check. The casts to unsigned char matter because the character functions are undefined for
    // negative values.
    const int letter = std::toupper(static_cast<unsigned char>(code[0])) - 'A';
    const int slot = 100 * letter + 10 * (code[1] - '0') + (code[2] - '0');
    return slot >= 0 && slot < kSlots ? slot : -1;
}

const PhraseEntry* EcoSoundTable::GetEntry(int slot) const {
    return slot >= 0 && slot < kSlots ? slots[static_cast<std::size_t>(slot)] : nullptr;
}

void EcoSoundTable::Parse(IncFileParser& parser) {
    parser.SetQuoteChar('"');
    parser.DefineSymbol("{", ChatParser::WordOpen);
    parser.DefineSymbol("}", ChatParser::WordClose);
    parser.DefineSymbol(",", ChatParser::WordComma);
    parser.DefineSymbol("-", ChatParser::WordDash);
    parser.DefineSymbol(";", ChatParser::WordSemicolon);
    for (;;) {
        std::vector<int> list;
        if (!ECOList(parser, list))
            return;
        auto entry = std::make_unique<PhraseEntry>();
        // The key stays 0 and the name is the same for all blocks: entries here are reached by
        // slot, not by key or symbol.
        entry->name = "zero";
        const bool closed = ReadComments(parser, *entry);
        // Stored even when the block broke off, so the comments completed before the error are
        // kept.
        Store(std::move(entry), list);
        if (!closed)
            return;
    }
}

// For "A00, B20-B25 {" the list becomes 0, then 120, then 121 to 125, and the "{" is consumed
// before the answer. Parse stops reading the file at the first false.
bool EcoSoundTable::ECOList(IncFileParser& parser, std::vector<int>& list) {
    SString token;
    for (;;) {
        std::int32_t kind = parser.NextToken(token);
        if (kind == IncFileParser::TokenEnd)
            return false;
        if (kind != IncFileParser::TokenIdentifier) {
            reports.push_back("Identifier expected in ECOList\n" + Text(token));
            return false;
        }
        const int first = CodeSlot(Text(token));
        if (first < 0)
            return !list.empty();
        // The list never exceeds the number of slots, so repeated ranges cannot make it grow
        // without limit; what does not fit is dropped silently.
        if (list.size() < static_cast<std::size_t>(kSlots))
            list.push_back(first);
        bool expanded = true;
        kind = parser.NextToken(token);
        if (kind == ChatParser::WordDash) {
            if (parser.NextToken(token) != IncFileParser::TokenIdentifier) {
                reports.push_back("Identifier expected in ECOList\n" + Text(token));
                return false;
            }
            const int last = CodeSlot(Text(token));
            // The end must lie above the start. "B25-B20" or an end that is no code (-1) adds
            // nothing, and a "{" right after it makes the answer false, without a report.
            expanded = last > first;
            for (int slot = first + 1; expanded && slot <= last; ++slot)
                if (list.size() < static_cast<std::size_t>(kSlots))
                    list.push_back(slot);
            kind = parser.NextToken(token);
        }
        if (kind == ChatParser::WordOpen)
            return expanded;
        if (kind != ChatParser::WordComma)
            return false;
    }
}

bool EcoSoundTable::ReadComments(IncFileParser& parser, PhraseEntry& entry) {
    SString token;
    for (;;) {
        const std::int32_t kind = parser.NextToken(token);
        if (kind == ChatParser::WordClose)
            return true;
        if (kind != IncFileParser::TokenQuoted) {
            reports.push_back("} expected\n" + Text(token) + "\n" + path);
            return false;
        }
        // The spoken text is read past and not kept. The second NextToken runs only if the first
        // gave a comma, so the two checks must stay in this order.
        if (parser.NextToken(token) != ChatParser::WordComma ||
            parser.NextToken(token) != IncFileParser::TokenInteger)
            return false;
        const std::string number = Text(token);
        if (parser.NextToken(token) != ChatParser::WordSemicolon) {
            reports.push_back("';' expected after " + number + "\n" + path);
            return false;
        }
        // The number is kept as text, since ChooseVariant hands back a string from which the file
        // name is built.
        entry.variants.push_back(PhraseVariant{number, 0});
    }
}

void EcoSoundTable::Store(std::unique_ptr<PhraseEntry> entry, const std::vector<int>& list) {
    if (entry->variants.empty())
        return;
    bool filled = false;
    for (int slot : list) {
        if (slots[static_cast<std::size_t>(slot)] == nullptr) {
            // The raw pointer stays valid when entry is moved into owned below and when owned
            // grows: only the unique_ptr moves, not the PhraseEntry.
            slots[static_cast<std::size_t>(slot)] = entry.get();
            filled = true;
        }
    }
    // If earlier blocks hold all the slots, the entry is destroyed on return, and no slot points
    // to it.
    if (filled)
        owned.push_back(std::move(entry));
}

std::string EcoSoundTable::GetSoundFile(int slot) {
    if (slot < 0 || slot >= kSlots || slots[static_cast<std::size_t>(slot)] == nullptr)
        return std::string();
    PhraseEntry& entry = *slots[static_cast<std::size_t>(slot)];
    std::string number;
    // The use is counted before the file is looked for, so a comment whose recording is missing
    // does not come up on every call. With the table at "talk/ecosnd.cht", number 17 gives
    // "talk/ECO/17.wav".
    PhraseChoice::ChooseVariant(entry, true, number);
    const std::filesystem::path file =
        std::filesystem::path(path).parent_path() / "ECO" / (number + ".wav");
    std::error_code error;
    return std::filesystem::exists(file, error) ? file.string() : std::string();
}
