/*
 * Folds a name to plain capitals, then either codes it by sound or picks out its vowels. The key
 * comes from a chain of in-place edits on everything after the first letter: letter groups are
 * respelled, letters become digits, and the digits are thinned and cut to three. Each stage works
 * on the result of the one before, so their order matters.
 */
#include "app/core/texts/phonetickey.h"

#include "app/core/texts/textrewriting.h"

namespace {

// The sound digit of each letter A to Z.
constexpr const char* kSoundDigits = "01230120022455012623010202";

SString PreparedForVowels(const SString& name) {
    SString text = name;
    text.ToUpper();
    FoldAccents(text);
    return text;
}

} // namespace

SString PhoneticKey(const SString& name) {
    if (name.Len() == 0)
        return SString();
    SString text = name;
    FoldAccents(text);
    text.ToUpper();
    const char first = text[0u];
    // The first letter is kept apart: the rules and the digits never see it.
    SString rest = text.Copy(1);
    const char* const rules[][2] = {{"DG", "G"}, {"GH", "H"}, {"GN", "N"},  {"KN", "N"},
                                    {"PH", "F"}, {"MB", "M"}, {"TCH", "CH"}};
    for (const auto& rule : rules)
        ReplaceAll(rest, rule[0], rule[1]);
    ReplaceBefore(rest, "SZT", "MP", "M");
    ReplacePrefix(rest, "PS", "S");
    ReplacePrefix(rest, "PF", "F");
    for (unsigned at = 0; at < rest.Len(); ++at) {
        const char c = rest[at];
        rest[at] = c >= 'A' && c <= 'Z' ? kSoundDigits[c - 'A'] : '0';
    }
    // Repeats go before the zeros, so equal digits with a vowel between them both survive.
    // "Schmidt" gives "205033", then "20503", then "253", and the key "S253".
    CollapseRepeats(rest);
    rest.EraseAllChars('0');
    while (rest.Len() < 3)
        rest += '0';
    SString key(first);
    key += rest.Copy(0, 3);
    return key;
}

int CountVowels(const SString& name) {
    return static_cast<int>(VowelsOf(name).Len());
}

SString VowelsOf(const SString& name) {
    const SString text = PreparedForVowels(name);
    SString vowels;
    for (unsigned at = 0; at < text.Len(); ++at) {
        if (IsVowel(text[at]))
            vowels += text[at];
    }
    return vowels;
}
