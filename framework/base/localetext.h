#pragma once
// The text rules of a language for 8-bit text in any real character set (CharSetWindows to
// CharSetDos865): upper- and lower-casing, case and letter tests, and the comparison that
// gives the language's sort order. The built-in forms work on the 16-bit character codes of
// the sets (Latin 1 and Latin Extended-A); French, English and German have forms of their
// own; the system forms follow the platform's character services for code page 1252.
//
// Every function has the form of a language-table slot. Tests answer 1 (true) or 0; they
// are true for the empty text. Comparisons answer CompareGreater when `a` sorts before `b`,
// CompareLess when `a` sorts after `b`, and CompareEqual.
#include "framework/base/charset.h"
#include "framework/base/sstring.h"

// Upper-cases the letters of Latin 1 and Latin Extended-A in place; a letter whose capital
// the set lacks stays (ß has no capital).
void BuiltInUpper(SString& text, CharSet set);
// Lower-cases the letters of Latin 1 and Latin Extended-A in place.
void BuiltInLower(SString& text, CharSet set);
// Upper-cases in place the French way: à-â, è-ë, ì-ï, ò-ô and ù-û lose their accent.
void FrenchUpper(SString& text, CharSet set);

// 1 when no character is a lower-case letter.
int BuiltInIsUpper(const SString& text, CharSet set);
// 1 when no character is an upper-case letter.
int BuiltInIsLower(const SString& text, CharSet set);
// 1 when every character is a letter.
int BuiltInIsAlpha(const SString& text, CharSet set);
// 1 when every byte is a digit 0-9.
int BuiltInIsNumeric(const SString& text, CharSet set);
// 1 when every character is a digit or a letter.
int BuiltInIsAlphaNumeric(const SString& text, CharSet set);

// The default order: digits before letters, lower case before upper case, accented capitals
// after all plain letters; a difference in case decides before one in length.
StringCompare BuiltInCompare(const SString& a, const SString& b, CharSet set);
// As BuiltInCompare, but upper case before lower case.
StringCompare EnglishCompare(const SString& a, const SString& b, CharSet set);
// As EnglishCompare, with ä, ö and ü sorted as a, o and u and ß as "ss".
StringCompare GermanCompare(const SString& a, const SString& b, CharSet set);

// Upper-cases by the platform's rules for code page 1252; other sets use BuiltInUpper.
void SystemUpper(SString& text, CharSet set);
// Lower-cases by the platform's rules for code page 1252; other sets use BuiltInLower.
void SystemLower(SString& text, CharSet set);
// 1 when no character is lower case by the platform's rules (read in code page 1252).
int SystemIsUpper(const SString& text, CharSet set);
// 1 when no character is upper case by the platform's rules (read in code page 1252).
int SystemIsLower(const SString& text, CharSet set);
// 1 when every character is alphabetic by the platform's rules (read in code page 1252).
int SystemIsAlpha(const SString& text, CharSet set);
// 1 when every character is alphanumeric by the platform's rules (read in code page 1252).
int SystemIsAlphaNumeric(const SString& text, CharSet set);
// The locale order of the platform for code page 1252: letters compared without accents and
// case first, then accents, then case (lower case first).
StringCompare SystemCompare(const SString& a, const SString& b, CharSet set);
