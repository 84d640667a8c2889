#pragma once
// Character classes, case mapping and the character-set conversions of the older database
// formats. Everything works byte by byte on 8-bit text in the system's Windows character set
// and keeps no state of its own.
#include "framework/base/sstring.h"

// "A" to "Z", "a" to "z" and every byte from 0x80 up; 161 and 191 only while the ANSI code
// page is Central European.
bool IsLetter(unsigned char c);
// "A" to "Z" and "a" to "z".
bool IsAsciiLetter(unsigned char c);
// "0" to "9".
bool IsDigit(unsigned char c);
// IsLetter or IsDigit.
bool IsLetterOrDigit(unsigned char c);
// "0" to "9", "a" to "f" and "A" to "F".
bool IsHexDigit(unsigned char c);
// Every byte from 32 up.
bool IsPrintable(unsigned char c);
// The characters of user names: ASCII letters, 192-214, 216-246, 248-255, digits, blank, "-",
// ".", "_", "@"; with a Central European code page also 191.
bool IsNameChar(unsigned char c);
// 9 to 13 and the blank.
bool IsBlank(unsigned char c);
// 33-47, 58-63 and 91-95.
bool IsPunctuation(unsigned char c);

// The upper-case form: ASCII letters and the Latin-1 lower-case letters 225-254 (not 247).
unsigned char ToUpperChar(unsigned char c);

// Removes blanks (32) at the end of the text.
void EraseTrailingBlanks(SString& text);
// The index of the first occurrence of word in text when it stands between blanks or
// punctuation (or the text's ends); -1 otherwise. Later occurrences are not examined.
int FindWord(const SString& text, const SString& word);
// The text before the last occurrence of c; empty when c is the first character; the whole
// text when c is missing or only the last character.
SString CutAtLastChar(const SString& text, char c);
// Line feeds become "\n", carriage returns "\r" and backslashes "\\".
SString EscapeControlChars(const SString& text);
// The inverse of EscapeControlChars; a backslash before any other character stays.
SString UnescapeControlChars(const SString& text);

// In place up to the zero byte: the older database character set into the Windows set.
void OldTextToAnsi(char* text);
// In place: the Windows set into the older database character set.
void AnsiToOldText(char* text);
// In place: the earliest database character set into the older one.
void EarlyTextToOld(char* text);
// In place: the earliest character set into the Windows set.
void EarlyTextToAnsi(char* text);
// In place: figurine and annotation symbols (0x80-0xBF) of the older set into plain letters.
void FigurinesToLetters(char* text);
// The symbol character of a PGN hexadecimal symbol code; 0 for most codes.
unsigned char SymbolFromCode(unsigned char code);
