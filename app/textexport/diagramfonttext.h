#pragma once
// A position as the characters of a chess diagram font, set up from the text-export settings.
#include "app/textexport/filetxt.h"

#include <cstdint>
#include <string>

// The diagram of the board (64 piece codes, square = file x 8 + rank) in the diagram font
// kind of the settings ("DiaFontType"), framed and with coordinates as their "RTFStatus" bits
// ask (braces escaped with bit 0x100), preceded by their diagram prefix and each line ended by
// their line-end texts; White at the bottom unless flipped. Callers pass a changed copy of the
// settings for another form.
std::string DiagramFontText(const std::uint8_t board[64], const TextWriterOptions& settings,
                            bool flipped);
