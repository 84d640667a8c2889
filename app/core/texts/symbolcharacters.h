#pragma once
// The program's symbol characters in 8-bit texts (assessment signs, figurines and the like,
// bytes 0x80 to 0xFF of its own character table): their plain 7-bit replacements and the
// symbol characters that Chess Informant texts name by a two-digit hexadecimal code.
#include <cstdint>
#include <string>

// Replaces, in place, every character from 0x80 to 0xBF by one 7-bit character: the
// figurines 0xA2-0xA7 by "K", "Q", "N", "B", "R", "P", a few letters and signs by their plain
// look-alikes (0x8A "S", 0x8C "O", 0x8D "x", 0x8E "+", 0x8F "=", 0x96 and 0x97 "-", 0x9A "s",
// 0x9C "o", 0x9F "Y", 0xA1 "!", 0xB4 "'", 0xB6 "P", 0xB7 ".", 0xB8 ",", 0xBF "?"), every
// other one by a blank. Characters from 0xC0 on stay.
void ReplaceHighSymbols(std::string& text);

// The symbol character that a Chess Informant code names; 0 when the code names none. The
// codes are the symbol characters' own byte values (0x04 and the assessment, figurine and
// sign characters from 0x81 on).
std::uint8_t InformantSymbol(std::uint8_t code);
