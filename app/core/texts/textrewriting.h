#pragma once
// Text rewriting operations of the phonetic key and the chat filter. Each changes its text
// argument in place; texts are 8-bit in the Windows Latin-1 code page.
#include "framework/base/sstring.h"

// Replaces each occurrence of `what` found from `start` (searching again from `start` after
// each replacement) by `with`, until none is left or one begins after
// length - length of what - keepTail. `with` must not contain `what`.
void ReplaceAll(SString& text, const SString& what, const SString& with, unsigned start = 0,
                unsigned keepTail = 0);
// Replaces each character of `set` at the positions from `start` while below
// length - keepTail by `with`.
void ReplaceChars(SString& text, const SString& set, const SString& with, unsigned start = 0,
                  unsigned keepTail = 0);
// Replaces a leading `prefix` by `with` when the text is longer than the prefix; answers
// whether it did.
bool ReplacePrefix(SString& text, const SString& prefix, const SString& with);
// Turns each character found in `from` into the character at the same place of `to`; nothing
// when the two differ in length.
void MapChars(SString& text, const SString& from, const SString& to);
// Replaces `what` by `with` wherever one of the `followers` comes right after it.
void ReplaceBefore(SString& text, const SString& followers, const SString& what,
                   const SString& with);
// Cuts every run of equal characters to one.
void CollapseRepeats(SString& text);
// Replaces the accented letters of Windows Latin-1 by plain capitals (A, E, I, O, U, C, S);
// the letter a with grave accent (224) is not among them and stays.
void FoldAccents(SString& text);
// True for the capitals A, E, I, O, U and Y.
bool IsVowel(char c);
