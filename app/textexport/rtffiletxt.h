#pragma once
// Games as an RTF document for word processors: a font table with the notation and diagram
// fonts, an information group with author and creation time, a bold header paragraph per
// game, the main line in bold, variations in plain or italic groups, comments in plain groups
// and diagrams as centred lines of diagram-font characters.
#include "app/textexport/filetxt.h"

#include <functional>

// Bits of "RTFStatus" this writer reads.
inline constexpr std::uint32_t RtfDiagramFlipped = 0x40;
inline constexpr std::uint32_t RtfPlainDocument = 0x200;

// A local date and time as the RTF creation time needs it.
struct RtfCreationTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

class RtfFileTxt : public FileTxt {
public:
    // The source of the creation time: the clock of the program, or a fixed one in tests.
    using Clock = std::function<RtfCreationTime()>;

    // A writer with the settings; the creation time from the local clock.
    explicit RtfFileTxt(const TextWriterOptions& options = TextWriterOptions());
    // A writer whose creation time comes from the clock.
    RtfFileTxt(const TextWriterOptions& options, Clock clock);

    void BeginDocument(const std::string& head, const std::string& load,
                       const std::string& background) override;
    void EndDocument() override;
    void WriteGameHeader(RZGame& game) override;
    void NewLine(int, bool) override {}
    void WriteDiagram(int level, const Position& position) override;
    void WriteVariationLabel(const LevelBracket& bracket, int line, int level, bool newLine,
                             const MoveLine& variation) override;
    void OpenVariations(int lineCount, int level, bool deep) override;
    void CloseVariations(int lineCount, int level, bool deep) override;
    void BeginNotation(bool annotated) override;
    void EndNotation(bool annotated) override;
    void BeginParagraph() override;
    std::string GetLineEnd() const override { return "{\r\n\\line}"; }
    void EndParagraph() override;
    // "\page".
    void WritePageBreak() override;
    // Bytes from 0x80, the backslash and braces as \'hh; a hyphen in a result or an evaluation
    // as an en dash.
    void AppendEscaped(std::string& out, const std::string& text) const override;
    void BeginCommentGroup() override;
    void EndCommentGroup() override;

private:
    bool IsPlain() const { return (GetOptions().rtfStatus & RtfPlainDocument) != 0; }
    // The start of a plain group: "{\plain " and, unless plain, the notation size.
    std::string PlainStart() const;
    // "\fs" with the half-points of the size in points, and a blank.
    static std::string FontSize(std::int32_t points);
    std::string Escaped(const std::string& text) const;

    Clock clock;
};
