#pragma once
// The character forms of the texts in the older single-file game format. The format keeps its
// texts in a DOS character set (code page 437 in this program) with byte 4 standing for the
// letter z with caron; the oldest records put accented letters on the control codes 1 to 31.
// The program itself works in Windows-1252.
#include <string>

// Converts a text of the older format to Windows-1252 in place: every byte of 128 and above
// goes through the table (a blank where Windows-1252 has no counterpart) and byte 4 becomes
// 158; other bytes stay. The text ends at its first zero byte.
void ConvertLegacyText(std::string& text);
// The reverse for writing: every byte of 128 and above goes through the second table (a blank
// where code page 437 has no counterpart); other bytes stay.
void ConvertToLegacyText(std::string& text);
// For texts of the oldest records: every byte through the oldest form's table (printable ASCII
// stays; the control codes 1 to 31 become the accented letters 129 to 159 of the DOS set), then
// ConvertLegacyText.
void ConvertOldestLegacyText(std::string& text);
