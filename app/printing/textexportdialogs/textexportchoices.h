#pragma once
// The rules of the text export sheet that need no window: which writer an extension chooses,
// the order of the file dialog's filters, and how the pages read their choices from the
// status words of the text-export settings.
#include <array>
#include <cstdint>
#include <string>

// The text in lower case (ASCII letters).
std::string LowerText(std::string text);
// The extension of the path's last name (without the dot); empty when it has none.
std::string PathExtension(const std::string& path);

// The four formats of the export, in the order of the format page's radios.
enum class TextExportFormat { Rtf, Html, PlainText, Pgn };

// The format of a file extension (any case): "pgn" PGN, "txt" or "doc" plain text, "html" or
// "htm" HTML, any other RTF.
TextExportFormat FormatOfExtension(const std::string& extension);
// The "FormatStatus" bit of the format: 0x01, 0x02, 0x04 or 0x10.
std::int32_t FormatStatusBit(TextExportFormat format);
// The format the low byte of "FormatStatus" selects: 2 HTML, 4 plain text, 16 PGN, else RTF.
TextExportFormat FormatOfStatus(std::int32_t formatStatus);
// The extension the format page puts on the path: "rtf", "htm", "txt" or "pgn".
const char* ExtensionOfFormat(TextExportFormat format);
// The file dialog's filters in order, the current extension's format first.
std::array<TextExportFormat, 4> FilterOrder(const std::string& extension);

// The coordinate choices of the RTF page in the order of its radios, as frame bits.
inline constexpr std::array<std::int32_t, 5> kRtfCoordinateBits = {0x0F, 0x05, 0x09, 0x06, 0x0A};
// The radio of the RTF page's coordinate choice: the first choice the low bits fit, else 0.
int RtfCoordinateChoice(std::int32_t rtfStatus);
// The radio of the HTML page's diagram kind: 0x20 picture (2), else 0x10 squares (1), else
// 0x08 font text (0); the picture when none is set.
int HtmlDiagramChoice(std::int32_t htmlStatus);
