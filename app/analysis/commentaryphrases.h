#pragma once
// The commentary phrases of the automatic game analysis, chosen by situation number: the
// judged move, the better line, the refuted alternative, the threat, the combination and the
// positional comments. A phrase call replaces the current text; its placeholders take the
// side ("{side}", "{other}"), a move ("{move}"), a piece ("{piece}") and squares ("{squares}").
#include "framework/base/sstring.h"

#include <vector>

class CommentaryPhrases {
public:
    // Empties the current text.
    void ClearText() { text_ = SString(); }
    // The current text.
    const SString& GetText() const { return text_; }
    // Replaces the current text with the phrase of the situation for the side (0 White,
    // 1 Black, -1 none); an unknown situation gives an empty text.
    void Say(int situation, int side, const SString& move = SString(),
             const SString& piece = SString(), const SString& squares = SString());
    // The mate phrase: "mate in n" for n below 5, else the phrase of a mate coming soon.
    void SayMate(int n);
    // The sentence of a verbal comment on the game's events: the symbol with its values in
    // the order the comment gives them (a side, a file, a square or a piece code).
    static SString SayEvent(int symbol, const std::vector<int>& values);
    // The text of a situation without placeholder values; empty when unknown.
    static const char* Template(int situation);

private:
    SString text_;
};
