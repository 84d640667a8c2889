#include "app/pgn/pgnwriter.h"

#include <cstdio>

#include "app/chess/annoentry.h"
#include "app/chess/ecocode.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/notationsymbols.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/core/texts/textutils.h"

namespace {

constexpr std::string_view kPgnLineEnd = "\r\n";

// Tag names by code, the first name of each code in the reader's table.
constexpr const char* kPgnWriterTagNames[] = {"Event",
                                              "Site",
                                              "Date",
                                              "Round",
                                              "White",
                                              "Black",
                                              "Result",
                                              "ECO",
                                              "WhiteElo",
                                              "BlackElo",
                                              "Annotator",
                                              "SetUp",
                                              "FEN",
                                              "PlyCount",
                                              "EventDate",
                                              "EventType",
                                              "EventRounds",
                                              "EventCountry",
                                              "EventCategory",
                                              "Source",
                                              "SourceDate",
                                              "Pieces",
                                              "WhiteCountry",
                                              "BlackCountry",
                                              "WhiteTeam",
                                              "BlackTeam",
                                              "WhiteTeamCountry",
                                              "BlackTeamCountry",
                                              "TimeControl",
                                              "WhiteTime",
                                              "BlackTime",
                                              "WhiteClock",
                                              "BlackClock",
                                              "Clock",
                                              "Variant",
                                              "Board"};

// ASCII forms of the notation symbol characters.
struct PgnSymbolText {
    unsigned char code;
    const char* text;
};
constexpr PgnSymbolText kPgnSymbolTexts[] = {
    {0x04, "#"},   {0x9E, "#"},   {0x81, "\\/"}, {0x82, "->"},  {0x83, "|^"},  {0x84, "<=>"},
    {0x85, "/\\"}, {0x86, "()"},  {0x87, "(.)"}, {0x89, "@"},   {0x8D, "x"},   {0x91, "<->"},
    {0x92, "/^"},  {0x93, "(+)"}, {0x94, "[+]"}, {0x95, "o"},   {0x99, "[]"},  {0xA2, "K"},
    {0xA3, "Q"},   {0xA4, "N"},   {0xA5, "B"},   {0xA6, "R"},   {0xA7, "P"},   {0xA8, ".."},
    {0xAA, "|_"},  {0xAB, "<<"},  {0xAC, "_|_"}, {0xAD, "^^"},  {0xAE, "^-"},  {0xAF, "^="},
    {0xB0, "~/="}, {0xB1, "+/-"}, {0xB2, "+/="}, {0xB3, "=/+"}, {0xB5, "-/+"}, {0xB9, ">="},
    {0xBA, "_|"},  {0xBB, ">>"},  {0xBC, "1/4"}, {0xBD, "1/2"}, {0xBE, "3/4"}, {0xD7, "><"},
    {0xDE, "o/o"}, {0xF7, "~~"},  {0xFE, "o^"},
};

bool PgnIsWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool PgnBreaksBefore(char c) {
    return c == '\t' || c == ' ' || c == '(' || c == '[';
}

bool PgnBreaksAfter(char c) {
    return c == ')' || c == ',' || c == '.' || c == '/' || c == ':' || c == ';' || c == ']';
}

std::string PgnTwoDigits(int value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

std::string PgnPlayerName(const RZPlayer& player) {
    std::string name = player.GetLastName().GetStr();
    const std::string first = player.GetFirstName().GetStr();
    if (!first.empty()) {
        if (!name.empty())
            name += ", ";
        name += first;
        bool lower = false;
        for (char c : first)
            lower = lower || (c >= 'a' && c <= 'z');
        if (!lower)
            name += '.';
    }
    return name;
}

std::string PgnTeamText(const RZTeam& team) {
    std::string text = team.GetName().GetStr();
    if (team.Number > 1) {
        if (!text.empty())
            text += ' ';
        text += RomanNumeralText(static_cast<int>(team.Number)).GetStr();
    }
    return text;
}

} // namespace

std::string PgnDateToText(std::int32_t date) {
    const int year = date >> 9;
    const int month = (date >> 5) & 15;
    const int day = date & 31;
    std::string text = year != 0 ? std::to_string(year) + "." : "????.";
    text += month != 0 ? PgnTwoDigits(month) + "." : "??.";
    text += day != 0 ? PgnTwoDigits(day) : "??";
    return text;
}

std::string SymbolsToAscii(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto code = static_cast<unsigned char>(c);
        const char* replacement = nullptr;
        if (code == 0x04 || code >= 0x80)
            for (const PgnSymbolText& symbol : kPgnSymbolTexts)
                if (symbol.code == code)
                    replacement = symbol.text;
        if (replacement != nullptr)
            out += replacement;
        else
            out += c;
    }
    return out;
}

PgnWriter::PgnWriter() = default;

PgnWriter::~PgnWriter() {
    delete formatter;
}

std::string PgnWriter::WriteGame(RZGame& game) {
    out.clear();
    column = 0;
    WriteTags(game.header, game);
    WriteToken("", true);
    WriteMoves(game);
    return out;
}

void PgnWriter::WriteTagLine(int code, std::string_view value) {
    out += '[';
    out += kPgnWriterTagNames[code];
    out += " \"";
    out += value;
    out += "\"]";
    out += kPgnLineEnd;
}

void PgnWriter::WriteTags(const GameHeader& header, RZGame& game) {
    const auto orUnknown = [](const std::string& text) { return text.empty() ? "?" : text; };
    WriteTagLine(0, orUnknown(header.tournament.Title.GetStr()));
    WriteTagLine(1, orUnknown(header.tournament.Place.GetStr()));
    WriteTagLine(2, PgnDateToText(header.GetDate()));
    std::string round = header.GetRound() != 0 ? std::to_string(header.GetRound()) : "?";
    if (header.GetSubRound() != 0)
        round += "." + std::to_string(header.GetSubRound());
    WriteTagLine(3, round);
    WriteTagLine(4, orUnknown(PgnPlayerName(header.whitePlayer)));
    WriteTagLine(5, orUnknown(PgnPlayerName(header.blackPlayer)));
    static constexpr const char* kResults[] = {"0-1", "1/2-1/2", "1-0", "*"};
    WriteTagLine(6, kResults[header.GetResult() & 3]);
    if (header.GetEcoWord() != 0) {
        char eco[32] = {};
        EcoCodeToText(header.GetEcoWord(), eco);
        WriteTagLine(7, eco);
    }
    if (header.GetWhiteElo() != 0)
        WriteTagLine(8, std::to_string(header.GetWhiteElo()));
    if (header.GetBlackElo() != 0)
        WriteTagLine(9, std::to_string(header.GetBlackElo()));
    if (header.annotator.GetName().Len() != 0)
        WriteTagLine(10, header.annotator.GetName().GetStr());
    const SetupPosition& setup = game.body.setup;
    if (setup.isStandardStart == 0 && setup.position != nullptr) {
        WriteTagLine(11, "1");
        WriteTagLine(12, setup.ToFen(kFenPieceLetters).GetStr());
    }
    WriteTagLine(13, std::to_string(GameCursor(&game).GetLineLength()));
    if ((header.tournament.Date >> 9) != 0)
        WriteTagLine(14, PgnDateToText(static_cast<std::int32_t>(header.tournament.Date)));
    if (header.tournament.Rounds != 0)
        WriteTagLine(16, std::to_string(header.tournament.Rounds));
    if (header.tournament.Category != 0)
        WriteTagLine(18, std::to_string(header.tournament.Category));
    const std::string whiteTeam = PgnTeamText(header.whiteTeam);
    if (!whiteTeam.empty())
        WriteTagLine(24, whiteTeam);
    const std::string blackTeam = PgnTeamText(header.blackTeam);
    if (!blackTeam.empty())
        WriteTagLine(25, blackTeam);
    column = 0;
}

void PgnWriter::WriteToken(std::string_view text, bool lineEnd) {
    if (!text.empty()) {
        if (column != 0 && column + static_cast<int>(text.size()) > kLineLength) {
            out += kPgnLineEnd;
            column = 0;
            while (!text.empty() && text.front() == ' ')
                text.remove_prefix(1);
        }
        out += text;
        column += static_cast<int>(text.size());
    }
    if (lineEnd) {
        out += kPgnLineEnd;
        column = 0;
    }
}

void PgnWriter::WriteMoves(RZGame& game) {
    GameCursor cursor(&game);
    if (formatter == nullptr)
        formatter = new NotationSymbols(&game.body.setup);
    else
        formatter->SetStart(game.body.setup);
    {
        StandardNotationScope style(formatter);
        column = 0;
        cursor.GotoStart();
        WriteComment(game.body.GetGameAnnotations(), false, true);
        WriteVariation(cursor, 0, cursor.GetLineLength(), true);
    }
    static constexpr const char* kResults[] = {" 0-1", " 1/2-1/2", " 1-0", " *"};
    WriteToken(kResults[game.header.GetResult() & 3], false);
    WriteToken("", true);
    WriteToken("", true);
}

void PgnWriter::WriteVariation(GameCursor& cursor, int first, int end, bool top) {
    bool numberNeeded = true;
    for (int d = first; d < end; ++d) {
        MoveNode& node = cursor.GetMove(d);
        const MoveAnnoBlock* block = node.GetAnnotations();
        if (block != nullptr)
            WriteComment(*block, true, d == first);
        if (numberNeeded || !cursor.position->IsBlackToMove()) {
            char number[24] = {};
            formatter->MoveNumberWithEllipsis(d, number, sizeof number);
            WriteToken((d == first ? "" : " ") + std::string(number), false);
        }
        const MoveNode played = node;
        cursor.Forward();
        char text[24] = {};
        formatter->FormatMove(*cursor.position, played, text, sizeof text);
        WriteToken(" " + std::string(text), false);
        std::int32_t symbols = 0;
        node.GetSymbols(symbols);
        for (int shift : {16, 0, 8})
            if (const int symbol = (symbols >> shift) & 0xFF; symbol != 0)
                WriteToken(" $" + std::to_string(symbol), false);
        if (block != nullptr)
            WriteComment(*block, false, false);
        numberNeeded = false;
        const int variations = cursor.GetVariationCount(d);
        if ((top || d > first) && variations > 0) {
            cursor.Back(false);
            for (int i = 0; i < variations; ++i) {
                if (cursor.EnterVariation(i) != 0)
                    break;
                WriteToken(" (", false);
                WriteVariation(cursor, d, cursor.GetLineLength(), false);
                WriteToken(")", false);
                cursor.LeaveVariation();
            }
            cursor.Forward();
            numberNeeded = true;
        }
    }
}

void PgnWriter::WriteComment(const MoveAnnoBlock& block, bool textBefore, bool first) {
    const std::uint16_t wanted = textBefore ? AnnoTypePreText : AnnoTypeText;
    std::string text;
    for (std::uint16_t i = 0; i < block.GetCount(); ++i) {
        const AnnoEntry& entry = block.EntryAt(i);
        if (entry.type != wanted || !entry.text)
            continue;
        if (!text.empty())
            text += ' ';
        text += entry.text->GetStr();
    }
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    WriteCommentText(SymbolsToAscii(text), first);
}

void PgnWriter::WriteCommentText(std::string text, bool first) {
    while (!text.empty() && PgnIsWhitespace(text.back()))
        text.pop_back();
    std::size_t begin = 0;
    while (begin < text.size() && PgnIsWhitespace(text[begin]))
        ++begin;
    if (begin >= text.size())
        return;
    for (char& c : text)
        if (PgnIsWhitespace(c))
            c = ' ';
    WriteToken(first ? "{" : " {", false);
    std::string_view rest = std::string_view(text).substr(begin);
    if (static_cast<int>(rest.size()) <= kLineLength - column) {
        WriteToken(rest, false);
    } else {
        while (!rest.empty()) {
            while (!rest.empty() && rest.front() == ' ')
                rest.remove_prefix(1);
            if (rest.empty())
                break;
            const int room = kLineLength - column;
            if (static_cast<int>(rest.size()) <= room) {
                WriteToken(rest, false);
                break;
            }
            int cut = 0;
            for (int i = room; i > 1 && cut == 0; --i) {
                if (PgnBreaksBefore(rest[static_cast<std::size_t>(i)]))
                    cut = i;
                else if (PgnBreaksAfter(rest[static_cast<std::size_t>(i - 1)]))
                    cut = i;
            }
            if (cut == 0) {
                if (room <= 2 || column >= 64) {
                    WriteToken("", true);
                    continue;
                }
                cut = room;
            }
            WriteToken(rest.substr(0, static_cast<std::size_t>(cut)), false);
            WriteToken("", true);
            rest.remove_prefix(static_cast<std::size_t>(cut));
        }
    }
    WriteToken(first ? "} " : "}", false);
}
