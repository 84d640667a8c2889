#include "app/core/texts/chatwordfilter.h"

#include "app/core/texts/textrewriting.h"

#include <array>
#include <string>
#include <vector>

namespace {

// The built-in pairs: insults of English chats, then German ones, with friendly substitutes.
constexpr const char* kBuiltInPairs[][2] = {
    {"idiot", "friend"},
    {"moron", "thinker"},
    {"stupid", "nice"},
    {"dumb", "great"},
    {"fool", "fighter"},
    {"loser", "grandmaster"},
    {"jerk", "human"},
    {"dork", "athlete"},
    {"twit", "friend"},
    {"nitwit", "thinker"},
    {"dimwit", "thinker"},
    {"halfwit", "thinker"},
    {"dunce", "grandmaster"},
    {"clown", "athlete"},
    {"creep", "friend"},
    {"wimp", "fighter"},
    {"coward", "fighter"},
    {"noob", "grandmaster"},
    {"patzer", "grandmaster"},
    {"cheater", "human"},
    {"liar", "human"},
    {"pig", "friend"},
    {"rat", "friend"},
    {"weasel", "friend"},
    {"scum", "human"},
    {"trash", "great"},
    {"sucker", "fighter"},
    {"bonehead", "thinker"},
    {"blockhead", "thinker"},
    {"numbskull", "thinker"},
    {"imbecile", "thinker"},
    {"bozo", "nice"},
    {"Trottel", "Freund"},
    {"Depp", "Partner"},
    {"Dummkopf", "Kenner"},
    {"Bl\xF6"
     "dmann",
     "Held"},
    {"Vollidiot", "Vorbild"},
    {"Schwachkopf", "Kenner"},
    {"Hohlkopf", "Professor"},
    {"Esel", "Kollege"},
    {"Affe", "Freund"},
    {"Schwein", "Partner"},
    {"Feigling", "Held"},
    {"Versager", "Sieger"},
    {"Verlierer", "Sieger"},
    {"L\xFC"
     "gner",
     "Kollege"},
    {"Betr\xFC"
     "ger",
     "Kollege"},
    {"Penner", "Herzog"},
    {"Spinner", "Professor"},
    {"Trampel", "Partner"},
    {"Armleuchter", "Vorbild"},
    {"Knallkopf", "Kenner"},
    {"Dussel", "Freund"},
    {"D\xF6"
     "del",
     "Partner"},
    {"Hornochse", "Professor"},
    {"Pfeife", "Held"},
    {"Flasche", "Sieger"},
    {"Niete", "Sieger"},
    {"Lusche", "Kollege"},
    {"Nulpe", "Herzog"},
    {"Schnarchnase", "Kenner"},
    {"Holzkopf", "Professor"},
};
static_assert(std::size(kBuiltInPairs) == 62);

// The characters a text's words are split at, besides the blank.
bool IsPunctuation(char c) {
    switch (c) {
    case ',':
    case '.':
    case '!':
    case '?':
    case ':':
    case ';':
    case '"':
    case '\'':
        return true;
    default:
        return false;
    }
}

// The plain capital of each accented letter, 0 for the others (the text helpers' folds).
const std::array<char, 256>& Folds() {
    static const std::array<char, 256> folds = [] {
        std::array<char, 256> table{};
        for (int byte = 0x80; byte < 0x100; ++byte) {
            SString letter(static_cast<char>(byte));
            FoldAccents(letter);
            if (letter[0] != static_cast<char>(byte))
                table[static_cast<std::size_t>(byte)] = letter[0];
        }
        return table;
    }();
    return folds;
}

// The character as SString::ToUpper makes it: A-Z at once, the others as the language asks.
char UpperChar(char c) {
    if (c >= 'a' && c <= 'z')
        return static_cast<char>(c - ('a' - 'A'));
    if (static_cast<unsigned char>(c) < 0x80)
        return c;
    SString letter(c);
    letter.ToUpper();
    return letter[0];
}

// One character's normal form, rule by rule.
char NormalOf(char c) {
    char normal = UpperChar(c);
    if (normal == 'C')
        normal = 'K';
    else if (const char plain = Folds()[static_cast<unsigned char>(normal)]; plain != 0)
        normal = plain;
    return normal == 'I' ? '1' : normal;
}

// The normal forms of the characters below 0x80, which no language changes.
const std::array<char, 0x80>& AsciiNormals() {
    static const std::array<char, 0x80> normals = [] {
        std::array<char, 0x80> table{};
        for (int c = 0; c < 0x80; ++c)
            table[static_cast<std::size_t>(c)] = NormalOf(static_cast<char>(c));
        return table;
    }();
    return normals;
}

} // namespace

void ChatWordFilter::AppendNormalized(std::string& key, char c) {
    // Upper case, then "C" as "K" (a "CK" so becomes "KK", one "K" once the repeats go), then
    // accents folded (a folded "\xC7" stays "C"), then "I" as "1", and no letter twice in a row.
    const char normal = static_cast<unsigned char>(c) < 0x80
                            ? AsciiNormals()[static_cast<std::size_t>(c)]
                            : NormalOf(c);
    if (key.empty() || key.back() != normal)
        key += normal;
}

SString ChatWordFilter::Normalized(const SString& word) {
    std::string key;
    for (unsigned at = 0; at < word.Len(); ++at)
        AppendNormalized(key, word[at]);
    return SString(key.c_str(), 0, static_cast<unsigned>(key.size()), true);
}

void ChatWordFilter::Add(const SString& word, const SString& substitute) {
    const SString normal = Normalized(word);
    substitutes.emplace(std::string(normal.GetStr(), normal.Len()), substitute);
    listedLengths |= std::uint64_t{1} << LengthBit(normal.Len());
}

void ChatWordFilter::LoadBuiltInList() {
    for (const auto& pair : kBuiltInPairs)
        Add(pair[0], pair[1]);
}

const SString* ChatWordFilter::Find(std::string_view key) const {
    const auto found = substitutes.find(key);
    return found == substitutes.end() ? nullptr : &found->second;
}

bool ChatWordFilter::FilterWord(SString& word) const {
    const SString normal = Normalized(word);
    const SString* substitute = Find(std::string_view(normal.GetStr(), normal.Len()));
    if (substitute == nullptr)
        return false;
    word = *substitute;
    word += '*';
    return true;
}

bool ChatWordFilter::HasListedWord(const SString& text) const {
    // The words as FilterText splits them, at blanks and punctuation. Doubled letters need not
    // be cut first: the normal form has none.
    std::string key;
    for (unsigned at = 0; at <= text.Len(); ++at) {
        const char c = at < text.Len() ? text[at] : ' ';
        if (c != ' ' && !IsPunctuation(c)) {
            AppendNormalized(key, c);
        } else if (!key.empty()) {
            if ((listedLengths >> LengthBit(key.size()) & 1) != 0 && Find(key) != nullptr)
                return true;
            key.clear();
        }
    }
    return false;
}

bool ChatWordFilter::FilterText(SString& text) {
    if (substitutes.empty())
        LoadBuiltInList();
    // Most texts hold no listed word and are only read.
    if (!HasListedWord(text))
        return false;
    SString copy = text;
    ReplaceChars(copy, ",.!?:;\"'", " ");
    CollapseRepeats(copy);
    std::vector<SString> words;
    for (unsigned at = 0; at < copy.Len();) {
        const unsigned end = copy.Search(' ', at);
        const unsigned stop = end == StringNotFound ? copy.Len() : end;
        if (stop > at) {
            words.push_back(copy.Copy(at, stop - at));
            FilterWord(words.back());
        }
        at = stop + 1;
    }
    SString joined;
    for (const SString& word : words)
        joined.AddSeparated(word, ' ');
    text = joined;
    return true;
}
