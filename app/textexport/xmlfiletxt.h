#pragma once
// The live-game file: the game being played or broadcast as a small XML document with the
// players, ratings, a game identifier, the database name, the result and optionally both
// clocks, and one element per main-line move with its kind, squares, the material imbalance
// after it, its comments and its time. Texts are written as UTF-8 and escaped.
#include "app/textexport/filetxt.h"

class MoveNode;

class XMLFileTxt : public FileTxt {
public:
    // A clock value: hours x 1000000 + minutes x 10000 + seconds x 100 + hundredths.
    using ClockValue = std::int64_t;

    // Both clocks and the game identifier from the time of day; no clocks written.
    explicit XMLFileTxt(const TextWriterOptions& options = TextWriterOptions());

    // Sets both clocks and writes the time element from now on.
    void SetClocks(ClockValue white, ClockValue black);
    // The game's identifier and the text of the database element.
    void SetGameId(std::int32_t id) { gameId = id; }
    void SetDatabaseName(const SString& name) { databaseName = name; }
    std::int32_t GetGameId() const { return gameId; }

    // The XML declaration.
    void BeginDocument(const std::string& head, const std::string& load,
                       const std::string& background) override;
    // Nothing: the body ends the document.
    void EndDocument() override {}
    // "<livegame>" and the header element.
    void WriteGameHeader(RZGame& game) override;
    // The body element with comments and times, and the end of the document.
    void WriteNotation() override;
    // The body element (comments and times only withAnnotations) and "</livegame>".
    void WriteGameBody(RZGame& game, bool withAnnotations);
    // The characters '<', '>', '&', '"' and '\'' as entities, the code-page text as UTF-8,
    // control characters other than tab, line feed and carriage return left out.
    void AppendEscaped(std::string& out, const std::string& text) const override;

    // The start of a move's element from "t=" to the closed p attribute (and a blank), for the
    // node played by the side given.
    static std::string MoveKindText(const MoveNode& node, bool blackMoves);
    // The material imbalance of the board: the pieces of each side that the other side has no
    // piece of the same kind against, as "q", "n" ... letters, White's, "|", Black's.
    static std::string ImbalanceText(const std::uint8_t squares[64]);

private:
    // One element of the header's time element.
    void WriteClock(const char* side, ClockValue clock);
    // The comments and the time of the move's block as attributes.
    std::string AnnotationAttributes(const MoveNode& node) const;

    ClockValue whiteClock;
    ClockValue blackClock;
    bool withClocks = false;
    std::int32_t gameId;
    SString databaseName;
    std::string lastImbalance;
};
