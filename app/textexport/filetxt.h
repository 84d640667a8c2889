#pragma once
// The notation of games as readable documents. FileTxt writes plain text: a header block, the
// moves with numbers, comments, symbols, engine evaluations and times, diagrams, and variations
// in brackets with optional labels, wrapped and indented as the settings ask. Its behaviour is
// spread over virtual operations, so the markup writers (RTF, HTML) change only the markup.
// The document is gathered in memory; SaveTo writes it to a file.
#include "app/chess/moveannoblock.h"
#include "app/textexport/levelbracket.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <string>

class Database;
class MoveLine;
class NotationSymbols;
class Position;
class RZGame;
class SortedLONGArr;

// Bits of the plain-text layout flags ("TextStatus").
inline constexpr std::uint32_t TextLayoutWrap = 0x01;
inline constexpr std::uint32_t TextLayoutIndent = 0x02;
inline constexpr std::uint32_t TextLayoutFenDiagrams = 0x04;
// Bit of the options ("FormatStatus"): outline labels for variation lines.
inline constexpr std::uint32_t TextOptionOutline = 0x200;

// The settings the writers read when they are made (from the text-export settings).
struct TextWriterOptions {
    std::int32_t maxMove = 300;    // "MaxMove": the main line stops after twice this many plies
    std::uint32_t options = 1;     // "FormatStatus"
    std::uint32_t layout = 4;      // "TextStatus": TextLayout* bits
    std::int32_t lineWidth = 75;   // "MaxWidth"
    std::uint32_t rtfStatus = 431; // "RTFStatus": read by the RTF writer
    std::uint32_t htmlStatus = 5;  // "HTMLStatus": read by the HTML writer
    SString notaFont{"Ardenix Figurine"};   // "NotaFont"
    std::int32_t notaFontHeight = 10;       // "NotaFontHeight", points
    SString diaFont{"DiagramTTArdenix"};    // "DiaFont"
    std::int32_t diaFontHeight = 20;        // "DiaFontHeight", points
    std::int32_t diaFontType = 0;           // "DiaFontType": the diagram font's kind
    SString diagramPrefix;                  // written before a font diagram
    SString diagramLineEnd{"\\line "};      // between the lines of a font diagram
    SString diagramEnd{"\\line "};          // after a font diagram
    SString author;                         // the user's name, for the RTF information group
    TextDisplaySettings languages{0, 0, 2}; // the comment languages written: all by default
    SString appName{"Ardenix"};             // the edition's name, for the HTML generator line
};

// Where a move stands: its ply in the game, its line and index there, the number of its line
// (0 the main line, then counted through the document) and the null moves before it.
struct MovePlace {
    int ply = 0;
    const MoveLine* line = nullptr;
    int index = 0;
    int lineNumber = 0;
    int nullMoves = 0;
};

// Kinds of comment text: before a move and after it.
inline constexpr int kTextBeforeMove = 130;
inline constexpr int kTextAfterMove = 2;

class FileTxt {
public:
    // Longest comment text written; longer texts are cut.
    static constexpr std::size_t kMaxCommentLength = 65527;
    // Room of one move text, with its number and symbols.
    static constexpr int kMoveRoom = 24;
    // Most squares listed per piece kind in a diagram line.
    static constexpr int kMaxDiagramSquares = 10;
    // Bounds of the line width and the move limit taken from the settings.
    static constexpr std::int32_t kMinLineWidth = 20;
    static constexpr std::int32_t kMaxLineWidth = 9999;
    static constexpr std::int32_t kMaxMoveLimit = 100000;

    // A writer with the settings (line width and move limit bounded to their ranges).
    explicit FileTxt(const TextWriterOptions& options = TextWriterOptions());
    FileTxt(const FileTxt&) = delete;
    FileTxt& operator=(const FileTxt&) = delete;
    virtual ~FileTxt();

    // The whole document of one game without wrapping and indenting, as text.
    SString RenderGameText(RZGame& game);
    // The document of one game: BeginDocument, header, WriteCursorNotation, EndDocument.
    void WriteGameDocument(RZGame& game);
    // The notation of one game: BeginWithCursor, WriteNotation, End.
    void WriteCursorNotation(RZGame& game);
    // Header block and notation of the game being written (after BeginWithCursor or a game
    // read into the owned game).
    void WriteGame();
    // The games of the selection (game numbers of the database) in one document, under the
    // progress operation "Write games" until the user aborts, and for 1,000 games or more the
    // progress display "Exporting games" (the games done, every 100 games) until the user
    // cancels; texts and unreadable games are left out. False when the operation cannot start
    // (nothing is written then).
    bool WriteGames(Database& database, const SortedLONGArr& selection);
    // Whether the last WriteGames stopped early because the user aborted or cancelled it.
    bool WasCancelled() const { return cancelled; }
    // The document written so far.
    const std::string& GetText() const { return out; }
    // Writes the document into the file (replacing it); false when it cannot be written.
    bool SaveTo(const DirEntry& path) const;

    // --- the operations the markup writers change ---
    // Starts writing the game: its move texts are filled and a notation formatter is made on
    // its start position. The game must outlive End.
    virtual bool BeginWithCursor(RZGame& game);
    // Starts writing games read one after another into an owned empty game, with a notation
    // formatter that takes each game's start position when the game is read.
    virtual bool BeginWithNewGame();
    // Frees the formatter and the owned game; safe to call twice.
    virtual void End();
    // Starts the document: empties it and writes a line end; the texts are the page head's
    // extra text, the body's load text and the background colour, for the markup writers.
    virtual void BeginDocument(const std::string& head, const std::string& load,
                               const std::string& background);
    // Ends the document with a line end.
    virtual void EndDocument();
    // The header block: names with ratings, ECO, tournament line, annotator.
    virtual void WriteGameHeader(RZGame& game);
    // The whole notation of the game being written; nothing before a Begin.
    virtual void WriteNotation();
    // Appends the bytes as they stand; answers their number.
    virtual std::size_t WriteText(const std::string& text);
    // A line end when forced or when indenting, then the level's indent.
    virtual void NewLine(int level, bool force);
    // A line end.
    virtual void WriteLineBreak();
    // A page break where the form has one; nothing here.
    virtual void WritePageBreak() {}
    // Wraps the text into the line when wrapping is on (its line breaks too); else writes it.
    virtual void WriteWrapped(int level, const std::string& text);
    // The position as a diagram line (FEN or piece lists), then a forced new line.
    virtual void WriteDiagram(int level, const Position& position);
    // A blank and the result text; wrapped, the result stays whole on its line.
    virtual void WriteResult(RZGame& game);
    // The texts of one kind of the block in the languages of the settings, evaluations and
    // times after a move; true when any.
    // after is the position after the move, shown by a diagram mark (null: no diagram).
    virtual bool WriteComment(int level, const MoveAnnoBlock* block, int kind,
                              const Position* after, bool lastOfLine);
    // The move from the position at ply, with its number when asked.
    virtual void WriteMove(int level, bool withNumber, const MovePlace& place);
    // The label of a line when the bracket shows one, after a new line when asked.
    // variation is the line the label stands in front of.
    virtual void WriteVariationLabel(const LevelBracket& bracket, int line, int level, bool newLine,
                                     const MoveLine& variation);
    // "[" at level 1, "(" below unless the lines are labelled; the bracket is held until the
    // text after it is written, or a line ends, so that wrapping keeps it with that text.
    virtual void OpenVariations(int lineCount, int level, bool deep);
    // "] " at level 1, "; " between labelled lines, ") " otherwise.
    virtual void CloseVariations(int lineCount, int level, bool deep);
    // After each variation line; nothing here.
    virtual void EndVariationLine(int level) { (void)level; }
    // Before each main-line move; nothing here.
    virtual void BeginMove(bool newParagraph) { (void)newParagraph; }
    // A line end before and after the notation.
    virtual void BeginNotation(bool annotated);
    virtual void EndNotation(bool annotated);
    // A line end.
    virtual void BeginParagraph();
    // The line end of the form.
    virtual std::string GetLineEnd() const { return "\r\n"; }
    // Nothing here.
    virtual void EndParagraph() {}
    // Appends the text made safe for the form; unchanged here.
    virtual void AppendEscaped(std::string& out, const std::string& text) const;
    // Before the first text of a comment block is written, and after the block's last blank;
    // nothing here (the markup writers open and close the comment's group).
    virtual void BeginCommentGroup() {}
    virtual void EndCommentGroup() {}
    // The engine evaluation and the move time texts after a move at the level.
    virtual void WriteEvaluation(int level, const std::string& evaluation, const std::string& time);

protected:
    // The text escaped, then written.
    void WriteRaw(const std::string& text);
    // A line of text and a line end.
    void WriteLine(const std::string& text);
    // Word wrapping that keeps results and evaluations whole.
    void WrapText(int level, const std::string& text);
    // A text that stays whole on its line, counted in the column when wrapping: where it would
    // pass the width, a new line at the level's indent comes first and the text's leading blank
    // is dropped there. The text starts with a blank; answers the text to write.
    std::string PlaceWhole(int level, const std::string& text);
    // Whether one of the variations at the node has a variation after its first move.
    virtual bool HasNestedVariations(const MoveLine& line, int index) const;
    // The settings in force.
    const TextWriterOptions& GetOptions() const { return settings; }
    // The notation formatter of the game being written; null outside Begin... and End.
    NotationSymbols* GetFormatter() const { return formatter.get(); }
    // The game being written; null outside Begin... and End.
    RZGame* GetCurrentGame() const { return current; }

    std::string out;
    int column = 0;
    // The opening bracket that waits for the text after it.
    std::string heldBracket;

private:
    // The lines of the variations at the move of the owner line at index, the game's ply ply,
    // played from `before`.
    void WriteVariations(const LevelBracket& parent, MoveLine& owner, int index, int ply, int level,
                         bool deep, int& counter, const Position& before);
    void WriteVariationsDeep(const LevelBracketDeep& parent, MoveLine& owner, int index, int ply,
                             int level, bool deep, int& counter, const Position& before);
    // The moves of one variation line from `start`.
    void WriteVariationLine(const LevelBracket& bracket, MoveLine& line, int firstPly,
                            int lineNumber, int level, int& counter, Position& position,
                            bool& nestedBefore);
    void WriteLineDeep(LevelBracketDeep& bracket, MoveLine& line, int firstPly, int lineNumber,
                       int level, int& counter, Position& position, bool& nestedBefore);

    // The text of the header block.
    std::string HeaderText(RZGame& game) const;
    // The columns a line of the level starts with: three a level, at most half the width,
    // when indenting; else none.
    int IndentOf(int level) const;
    // A segment of wrapped text, with a new line once the line is full.
    void PutSegment(int level, const std::string& segment);

    TextWriterOptions settings;
    bool cancelled = false; // what WasCancelled answers
    std::unique_ptr<NotationSymbols> formatter;
    // The game being written, and the game owned after BeginWithNewGame.
    RZGame* current = nullptr;
    std::unique_ptr<RZGame> ownedGame;
};
