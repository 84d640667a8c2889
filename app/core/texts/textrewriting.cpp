/*
 * Rewrites texts in place, either by erasing and inserting or by overwriting single characters. An
 * edit can change the length, so the scanning loops adjust their position or search afresh after
 * one. The accent table is built on the first folding and shared by later ones; nothing else is
 * kept between calls.
 */
#include "app/core/texts/textrewriting.h"

#include "framework/base/charset.h"

#include <array>

namespace {

bool RuleSetHas(const SString& set, char c) {
    return set.Search(c) != StringNotFound;
}

// The byte of each Windows Latin-1 letter that folds, with its plain capital; built once from
// the framework's character-set tables.
const std::array<char, 256>& AccentFolds() {
    static const std::array<char, 256> folds = [] {
        std::array<char, 256> table{};
        const struct {
            const char16_t* letters;
            char plain;
        } groups[] = {
            {u"ÀÁÂÃÄÅÆáâãåäæ", 'A'}, {u"èéêëÈÉÊË", 'E'}, {u"ÌÍÎÏìíîï", 'I'}, {u"ÒÓÔÕÖØòóôõöø", 'O'},
            {u"ÙÚÛÜÝùúûüÿý", 'U'},   {u"Çç", 'C'},       {u"ß", 'S'},
        };
        for (const auto& group : groups) {
            for (const char16_t* at = group.letters; *at; ++at) {
                const char byte = ImpChar16ToChar(*at, CharSetWindows);
                table[static_cast<unsigned char>(byte)] = group.plain;
            }
        }
        return table;
    }();
    return folds;
}

} // namespace

void ReplaceAll(SString& text, const SString& what, const SString& with, unsigned start,
                unsigned keepTail) {
    if (what.Len() == 0)
        return;
    // Every search starts again at `start`, so a match formed by a replacement is found too: with
    // DG to G, "DDG" becomes "DG", then "G". A `with` containing `what` would keep this loop going
    // forever.
    for (;;) {
        const unsigned found = text.Search(what, start);
        // The limit is computed signed because it drops below zero when `what` and the kept tail
        // outgrow the text.
        if (found == StringNotFound ||
            static_cast<long>(found) > static_cast<long>(text.Len()) -
                                           static_cast<long>(what.Len()) -
                                           static_cast<long>(keepTail))
            return;
        text.Erase(found, what.Len());
        if (with.Len() > 0)
            text.Insert(with, found);
    }
}

void ReplaceChars(SString& text, const SString& set, const SString& with, unsigned start,
                  unsigned keepTail) {
    for (unsigned at = start; static_cast<long>(at) < static_cast<long>(text.Len()) - keepTail;
         ++at) {
        if (!RuleSetHas(set, text[at]))
            continue;
        // With nothing inserted, the next character moves into this place, so `at` steps back;
        // from 0 it wraps, and the loop's increment brings it to 0 again.
        text.Erase(at, 1);
        if (with.Len() > 0)
            text.Insert(with, at);
        else
            --at;
    }
}

bool ReplacePrefix(SString& text, const SString& prefix, const SString& with) {
    // A text that is only the prefix stays whole, so a replacement never leaves the text empty.
    if (text.Len() <= prefix.Len() || text.Compare(prefix, prefix.Len()) != CompareEqual)
        return false;
    text.Erase(0, prefix.Len());
    if (with.Len() > 0)
        text.Insert(with, 0);
    return true;
}

void MapChars(SString& text, const SString& from, const SString& to) {
    if (from.Len() != to.Len())
        return;
    for (unsigned at = 0; at < text.Len(); ++at) {
        const unsigned index = from.Search(text[at]);
        if (index != StringNotFound)
            text[at] = to[index];
    }
}

void ReplaceBefore(SString& text, const SString& followers, const SString& what,
                   const SString& with) {
    const unsigned width = what.Len();
    for (unsigned at = width; at < text.Len(); ++at) {
        if (!RuleSetHas(followers, text[at]) ||
            SString(text, at - width, width).Compare(what) != CompareEqual)
            continue;
        text.Erase(at - width, width);
        if (with.Len() > 0)
            text.Insert(with, at - width);
        // Puts `at` back on the shifted follower: with MP to M before T, "AMPT" becomes "AMT" and
        // `at` goes from 3 to 2.
        at = at + with.Len() - width;
    }
}

void CollapseRepeats(SString& text) {
    for (unsigned at = 0; at + 1 < text.Len();) {
        // The position stays after a cut, so the remaining character meets its new neighbour and
        // longer runs shrink fully.
        if (text[at] == text[at + 1])
            text.Erase(at, 1);
        else
            ++at;
    }
}

void FoldAccents(SString& text) {
    const std::array<char, 256>& folds = AccentFolds();
    for (unsigned at = 0; at < text.Len(); ++at) {
        // A zero entry marks a byte that does not fold.
        const char plain = folds[static_cast<unsigned char>(text[at])];
        if (plain != 0)
            text[at] = plain;
    }
}

bool IsVowel(char c) {
    return c != 0 && SString("AEIOUY").Search(c) != StringNotFound;
}
