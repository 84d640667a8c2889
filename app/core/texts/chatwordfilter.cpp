#include "app/core/texts/chatwordfilter.h"

#include "app/core/texts/textrewriting.h"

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

std::string FilterKey(const SString& normalized) {
    return std::string(normalized.GetStr(), normalized.Len());
}

} // namespace

SString ChatWordFilter::Normalized(const SString& word) {
    SString text = word;
    text.ToUpper();
    ReplaceAll(text, "CK", "K");
    ReplaceAll(text, "C", "K");
    FoldAccents(text);
    ReplaceAll(text, "I", "1");
    // Chat texts lose their doubled letters before their words are looked up, so the listed
    // words lose theirs too; otherwise a word like "Affe" could never match.
    CollapseRepeats(text);
    return text;
}

void ChatWordFilter::Add(const SString& word, const SString& substitute) {
    substitutes.emplace(FilterKey(Normalized(word)), substitute);
}

void ChatWordFilter::LoadBuiltInList() {
    for (const auto& pair : kBuiltInPairs)
        Add(pair[0], pair[1]);
}

bool ChatWordFilter::FilterWord(SString& word) const {
    const auto found = substitutes.find(FilterKey(Normalized(word)));
    if (found == substitutes.end())
        return false;
    word = found->second;
    word += '*';
    return true;
}

bool ChatWordFilter::FilterText(SString& text) {
    if (substitutes.empty())
        LoadBuiltInList();
    SString copy = text;
    ReplaceChars(copy, ",.!?:;\"'", " ");
    CollapseRepeats(copy);
    std::vector<SString> words;
    bool replaced = false;
    for (unsigned at = 0; at < copy.Len();) {
        const unsigned end = copy.Search(' ', at);
        const unsigned stop = end == StringNotFound ? copy.Len() : end;
        if (stop > at) {
            words.push_back(copy.Copy(at, stop - at));
            replaced |= FilterWord(words.back());
        }
        at = stop + 1;
    }
    if (!replaced)
        return false;
    SString joined;
    for (const SString& word : words)
        joined.AddSeparated(word, ' ');
    text = joined;
    return true;
}
