#pragma once
// The program's 8-bit texts and their characters. The program keeps texts as bytes: those that
// form a well-formed UTF-8 sequence are that character, every other byte is the character of
// the ANSI code page (Windows-1252) that older databases, settings and files hold. Every place
// that shows a text or hands it to the window system reads it by this one rule, so a name reads
// alike in a title, a list and the notation whichever kind of file it came from.
#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

// The length of the well-formed UTF-8 multi-byte sequence at the position (2 to 4); 0 when none
// begins there (an ASCII byte, a lone or cut sequence, an overlong form or a surrogate).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);
// Whether the bytes are well-formed UTF-8 throughout.
bool IsWellFormedUtf8(std::string_view text);
// The text's characters as UTF-16.
std::u16string ProgramTextToUtf16(std::string_view text);
// The text's characters as UTF-8: UTF-8 sequences stay, every other high byte becomes the UTF-8
// form of its Windows-1252 character.
std::string ProgramTextToUtf8(std::string_view text);
// Characters as the program keeps them: the ANSI code page's bytes when it has every one of
// them (as typed text and older files hold them), else UTF-8, so that no character is lost and
// a text read by ProgramTextToUtf16 gives back the same bytes.
std::string Utf16ToProgramText(std::u16string_view units);

} // namespace plat
