/*
 * Turns paths, extensions and status words into the choices of the sheet, with no state of its
 * own. A path goes through PathExtension to FormatOfExtension, and the format then gives the bit
 * to store or the extension to write; a stored word comes back as a format or a radio position.
 * Unknown input falls back to a default instead of an error.
 */
#include "app/printing/textexportdialogs/textexportchoices.h"

#include <algorithm>
#include <cctype>

std::string LowerText(std::string text) {
    // std::tolower is undefined for a negative char, so the byte is taken as unsigned first.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string PathExtension(const std::string& path) {
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of('/');
    // A dot before the last slash belongs to a folder: "/tmp/games.2026/out" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    return path.substr(dot + 1);
}

TextExportFormat FormatOfExtension(const std::string& extension) {
    const std::string lower = LowerText(extension);
    if (lower == "pgn")
        return TextExportFormat::Pgn;
    if (lower == "txt" || lower == "doc")
        return TextExportFormat::PlainText;
    if (lower == "html" || lower == "htm")
        return TextExportFormat::Html;
    return TextExportFormat::Rtf;
}

std::int32_t FormatStatusBit(TextExportFormat format) {
    switch (format) {
    case TextExportFormat::Html:
        return 0x02;
    case TextExportFormat::PlainText:
        return 0x04;
    case TextExportFormat::Pgn:
        return 0x10;
    default:
        return 0x01;
    }
}

TextExportFormat FormatOfStatus(std::int32_t formatStatus) {
    // The mask drops the variation style, so 0x204 gives 4; two format bits together, such as
    // 0x06, match no case and give RTF.
    switch (formatStatus & 0xFF) {
    case 2:
        return TextExportFormat::Html;
    case 4:
        return TextExportFormat::PlainText;
    case 16:
        return TextExportFormat::Pgn;
    default:
        return TextExportFormat::Rtf;
    }
}

const char* ExtensionOfFormat(TextExportFormat format) {
    static constexpr const char* kExtensions[] = {"rtf", "htm", "txt", "pgn"};
    // The enum value is the index, so this table must keep the enum's order.
    return kExtensions[static_cast<int>(format)];
}

std::array<TextExportFormat, 4> FilterOrder(const std::string& extension) {
    using F = TextExportFormat;
    const std::string lower = LowerText(extension);
    if (lower == "pgn")
        return {F::Pgn, F::Html, F::Rtf, F::PlainText};
    if (lower == "txt" || lower == "doc")
        return {F::PlainText, F::Html, F::Rtf, F::Pgn};
    if (lower == "html" || lower == "htm")
        return {F::Html, F::Rtf, F::PlainText, F::Pgn};
    return {F::Rtf, F::Html, F::PlainText, F::Pgn};
}

int RtfCoordinateChoice(std::int32_t rtfStatus) {
    const std::int32_t low = rtfStatus & 0x0F;
    // The full mask 0x0F has to come first, as it contains the other choices: tried later, 0x0F
    // would stop at 0x05, radio 1.
    for (std::size_t i = 0; i < kRtfCoordinateBits.size(); ++i)
        if ((low & kRtfCoordinateBits[i]) == kRtfCoordinateBits[i])
            return static_cast<int>(i);
    return 0;
}

int HtmlDiagramChoice(std::int32_t htmlStatus) {
    if (htmlStatus & 0x20)
        return 2;
    if (htmlStatus & 0x10)
        return 1;
    if (htmlStatus & 0x08)
        return 0;
    return 2;
}
