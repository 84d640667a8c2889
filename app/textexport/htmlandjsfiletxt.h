#pragma once
// The notation of a replay page: the HTML writer's notation with every move a link that calls
// the page's script function g<n>(index, line), variation levels in the colours of their first
// moves, and a paragraph break before main-line moves that follow comments or variations.
#include "app/textexport/htmlfiletxt.h"

#include <array>
#include <string_view>

class HTMLandJSFileTxt : public HTMLFileTxt {
public:
    // Levels that keep a colour; deeper variations are drawn without one.
    static constexpr int kColouredLevels = 10;

    explicit HTMLandJSFileTxt(const TextWriterOptions& options = TextWriterOptions());

    // The n of the page's script function g<n>.
    void SetGameNumber(std::int32_t number) { gameNumber = number; }
    // Whether a main-line move after a comment or variations starts a new paragraph.
    void SetBreakBeforeMainMove(bool on) { breakBeforeMainMove = on; }

    // The move as a link to the script function, coloured when its level is.
    void WriteMove(int level, bool withNumber, const MovePlace& place) override;
    // Always false: the replay notation has no labelled lines.
    bool HasNestedVariations(const MoveLine&, int) const override { return false; }
    // The colour of the line's first move, then the label.
    void WriteVariationLabel(const LevelBracket& bracket, int line, int level, bool newLine,
                             const MoveLine& variation) override;
    // Closes the level's colour.
    void EndVariationLine(int level) override;
    // "<BR><BR>" before a main-line move that starts a paragraph.
    void BeginMove(bool newParagraph) override;

    // Move texts are mostly plain: printable ASCII without markup characters and the piece
    // symbols are appended at once, any other text escaped as the HTML writer does.
    void AppendEscaped(std::string& out, const std::string& text) const override;

    // Printable ASCII (with tab and line ends), which the page's conversions leave as it is,
    // goes into the text at once; any other text is converted as the HTML writer does.
    std::size_t WriteText(const std::string& text) override;

    // The colour word (red in the low byte) as an HTML colour text "#RRGGBB".
    static std::string ColourText(std::int32_t colour);

private:
    // Appends the writer's own markup as it stands.
    void WriteMarkup(std::string_view markup);
    // Whether the level has a colour (only levels 0 to 9 can have one).
    bool IsColoured(int level) const;

    std::array<bool, kColouredLevels> levelColored{};
    std::array<std::int32_t, kColouredLevels> levelColor{};
    std::int32_t gameNumber = 0;
    bool breakBeforeMainMove = true;
};
