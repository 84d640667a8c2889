#pragma once
// The text-export settings (group "TextFile"): the output format, the options of the plain-text,
// RTF, HTML and PGN writers, the fonts of written documents and the export file.
#include "app/core/texts/diagramtext.h"
#include "app/settings/params.h"
#include "app/textexport/filetxt.h"
#include "framework/base/sstring.h"

#include <cstdint>

// Bits of FormatStatus: the chosen writer (one of them) and the format page's check box.
inline constexpr std::int32_t TextFormatRtf = 1;
inline constexpr std::int32_t TextFormatHtml = 2;
inline constexpr std::int32_t TextFormatPlain = 4;
inline constexpr std::int32_t TextFormatPgn = 16;
inline constexpr std::int32_t TextFormatCheck = 512;

class TextFileParams final : public Params {
public:
    // The defaults (the export file below the chess settings' NonGameRoot).
    TextFileParams();
    // Reads the keys of group "TextFile"; missing keys keep their values.
    void Load(const DirEntry& path) override;
    // Empties "TextFile" and writes every key in its fixed order.
    void Save(const DirEntry& path) override;
    // The defaults; FileName is NonGameRoot + "Textfile" + "game.htm", the folder made when
    // missing (without bound chess settings it is just "game.htm" and no folder is made).
    void SetDefaults() override;
    // The set's group in its settings file.
    static const char* GetGroup() { return "TextFile"; }
    // What the writers read of the set: the move limit, the status words, the line width and
    // the fonts (the author is the caller's).
    TextWriterOptions GetWriterOptions() const;
    // The diagram text's font kind and frame flags ("DiaFontType", "RTFStatus").
    DiagramTextSettings GetDiagramTextSettings() const;

    std::int32_t FormatStatus = TextFormatRtf; // "FormatStatus": TextFormat* bits
    std::int32_t MaxMove = 300;                // "MaxMove": last move of plain text
    std::int32_t RTFStatus = 431;              // "RTFStatus": RTF and diagram options
    std::int32_t TextStatus = 4;               // "TextStatus": plain-text options
    std::int32_t MaxWidth = 75;                // "MaxWidth": line width of plain text
    std::int32_t HTMLStatus = 5;               // "HTMLStatus": HTML options
    std::int32_t PGNStatus = 0;                // "PGNStatus": 1 the PGN writer's option
    std::int32_t DiaFontType = 0;              // "DiaFontType": the diagram font's kind
    std::int32_t DiaFontHeight = 20;           // "DiaFontHeight"
    SString DiaFont;                           // "DiaFont": family of the diagram font
    std::int32_t NotaFontHeight = 10;          // "NotaFontHeight"
    SString NotaFont;                          // "NotaFont": family of the notation font
    DirEntry FileName;                         // "FileName": the export file
};
