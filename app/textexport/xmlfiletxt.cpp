/*
 * Turns the main line of one game into a live-game XML document, encoded as UTF-8. BeginDocument
 * resets the output and the remembered imbalance, WriteGameHeader opens the livegame element, and
 * WriteGameBody, reached through WriteNotation, closes it, so the three must run in that order.
 * For each move the body joins the move kind, the annotations and the move text, and plays the
 * move on a copy of the start position. The material imbalance found there is compared with the
 * last one written, so it appears only where it changes.
 */
#include "app/textexport/xmlfiletxt.h"

#include "app/chess/annoentry.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/chess/movenode.h"
#include "app/chess/notationsymbols.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/textexport/writertext.h"
#include "framework/base/datetime.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The promoted piece's letter by piece code.
constexpr const char* kPromotionLetters = "?KQNBRB";
// The imbalance letters by piece code.
constexpr const char* kImbalanceLetters = " kqnbrp";
// Move kinds of the kind byte.
constexpr std::uint8_t kCastlingBits = 0x0F;
constexpr std::uint8_t kEnPassant = 0x10;
constexpr std::uint8_t kPromotion = 0x40;
// These bits do not change the element's type. MoveKindText tests castling, promotion and en
// passant first, so a move that also carries one of these bits keeps its special type.
constexpr std::uint8_t kPlainBits = 0x20 | 0x80; // double step and capture

// Squares are numbered file by file: the upper three bits give the file, the lower three the rank.
// Square 33 is 4 * 8 + 1, "e2".
std::string SquareText(int square) {
    return {static_cast<char>('a' + (square >> 3 & 7)), static_cast<char>('1' + (square & 7))};
}

// The time of day as a clock value.
XMLFileTxt::ClockValue TimeOfDay() {
    return Time().GetTime();
}

// Trims blanks at both ends.
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    // A text of blanks alone must leave here, as substr would throw on a start of npos.
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The texts of one kind of the block joined with single blanks.
std::string JoinedTexts(const MoveAnnoBlock& block, int kind) {
    std::string text;
    for (std::uint16_t i = 0; i < block.GetCount(); ++i) {
        const AnnoEntry& entry = block.EntryAt(i);
        if (entry.type != kind || !entry.text)
            continue;
        // The blank goes in only between texts, so the first one starts without it.
        if (!text.empty())
            text += ' ';
        text += WriterText(*entry.text);
    }
    return text;
}

const char* ResultText(int result) {
    static constexpr const char* kResults[] = {"0-1", "draw", "1-0", "*"};
    // The mask keeps the index inside the four names for any number, negative ones included.
    return kResults[result & 3];
}

} // namespace

// blackClock copies whiteClock, which relies on whiteClock being declared first in the class.
// Neither value is written until SetClocks is called.
XMLFileTxt::XMLFileTxt(const TextWriterOptions& options)
    : FileTxt(options), whiteClock(TimeOfDay()), blackClock(whiteClock) {
    const ClockValue now = TimeOfDay();
    // The default id is the number of seconds since midnight: 13050900 stands for 13:05:09 and
    // gives 13 * 3600 + 5 * 60 + 9 = 47109.
    gameId =
        static_cast<std::int32_t>(now / 1000000 * 3600 + now / 10000 % 100 * 60 + now / 100 % 100);
}

void XMLFileTxt::SetClocks(ClockValue white, ClockValue black) {
    whiteClock = white;
    blackClock = black;
    // This flag decides whether the header has a time element. The clock values cannot, since they
    // hold the time of day from construction on.
    withClocks = true;
}

// Appends to the target without clearing it, so callers can build an element piece by piece. Input
// bytes are taken as Latin-1 characters.
void XMLFileTxt::AppendEscaped(std::string& target, const std::string& text) const {
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative, so the range tests below need the
        // unsigned value.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '<':
            target += "&lt;";
            break;
        case '>':
            target += "&gt;";
            break;
        case '&':
            target += "&amp;";
            break;
        case '"':
            target += "&quot;";
            break;
        case '\'':
            target += "&apos;";
            break;
        default:
            if (byte >= 0x80) {
                // A value up to 0xFF fits in two UTF-8 bytes: the top two bits go into the first,
                // the low six into the second. 0xFC gives C3 and BC.
                target += static_cast<char>(0xC0 | byte >> 6);
                target += static_cast<char>(0x80 | (byte & 0x3F));
            } else if (byte >= 0x20 || c == '\t' || c == '\n' || c == '\r') {
                // Other control characters fall through and are dropped, because XML 1.0 does not
                // allow them.
                target += c;
            }
            break;
        }
    }
}

void XMLFileTxt::BeginDocument(const std::string&, const std::string&, const std::string&) {
    out.clear();
    column = 0;
    // An imbalance text contains at least "|", so the empty string differs from every one and the
    // first move gets its mb attribute.
    lastImbalance.clear();
    WriteLine("<?xml version='1.0' encoding='UTF-8'?>");
}

void XMLFileTxt::WriteClock(const char* side, ClockValue clock) {
    // The sign is dropped, so a negative clock is written like the positive one; the last two
    // digits, below the second, are left out.
    const ClockValue magnitude = clock < 0 ? -clock : clock;
    WriteLine(std::string("\t\t\t<") + side + ">");
    WriteLine("\t\t\t\t<hours>" + std::to_string(magnitude / 1000000) + "</hours>");
    WriteLine("\t\t\t\t<minutes>" + std::to_string(magnitude / 10000 % 100) + "</minutes>");
    WriteLine("\t\t\t\t<seconds>" + std::to_string(magnitude / 100 % 100) + "</seconds>");
    WriteLine(std::string("\t\t\t</") + side + ">");
}

void XMLFileTxt::WriteGameHeader(RZGame& game) {
    const GameHeader& header = game.header;
    std::string escaped;
    // The returned reference points to the one shared buffer and holds only until the next call.
    // Use it once per expression, as two calls in one would both show the later text.
    const auto text = [this, &escaped](const SString& value) -> const std::string& {
        escaped.clear();
        AppendEscaped(escaped, WriterText(value));
        return escaped;
    };
    WriteLine("<livegame>");
    WriteLine("\t<gameheader>");
    WriteLine("\t\t<white>");
    WriteLine("\t\t\t<name>" + text(header.whitePlayer.GetName(99)) + "</name>");
    WriteLine("\t\t\t<elo>" + std::to_string(header.GetWhiteElo()) + "</elo>");
    WriteLine("\t\t</white>");
    WriteLine("\t\t<black>");
    WriteLine("\t\t\t<name>" + text(header.blackPlayer.GetName(99)) + "</name>");
    WriteLine("\t\t\t<elo>" + std::to_string(header.GetBlackElo()) + "</elo>");
    WriteLine("\t\t</black>");
    WriteLine("\t\t<gameid>" + std::to_string(gameId) + "</gameid>");
    WriteLine("\t\t<database>" + text(databaseName) + "</database>");
    WriteLine(std::string("\t\t<result>") + ResultText(header.GetResult()) + "</result>");
    if (withClocks) {
        WriteLine("\t\t<time formoves=\"40\">");
        WriteClock("white", whiteClock);
        WriteClock("black", blackClock);
        WriteLine("\t\t</time>");
    }
    WriteLine("\t</gameheader>");
}

void XMLFileTxt::WriteNotation() {
    if (GetCurrentGame() != nullptr)
        WriteGameBody(*GetCurrentGame(), true);
}

std::string XMLFileTxt::MoveKindText(const MoveNode& node, bool blackMoves) {
    const std::string squares = SquareText(node.from) + SquareText(node.to);
    const std::uint8_t kind = node.special;
    if ((kind & kCastlingBits) != 0) {
        // The squares are the king's from and to, then the rook's. They are fixed by the bit
        // alone, and more than one bit set gives an empty p.
        switch (kind & kCastlingBits) {
        case 1:
            return "t=\"2\" p=\"e1c1a1d1\"";
        case 2:
            return "t=\"2\" p=\"e1g1h1f1\"";
        case 4:
            return "t=\"2\" p=\"e8c8a8d8\"";
        case 8:
            return "t=\"2\" p=\"e8g8h8f8\"";
        default:
            return "t=\"2\" p=\"\"";
        }
    }
    if ((kind & kPromotion) != 0) {
        // The mask removes the colour bit, and the colour letter comes from the side to move
        // instead. A 7 would index the string's terminating zero, so it is shown as "?".
        const int piece = node.promotion & 7;
        return "t=\"3\" p=\"" + squares + (blackMoves ? "b" : "w") +
               kPromotionLetters[piece < 7 ? piece : 0] + "\"";
    }
    if ((kind & kEnPassant) != 0) {
        // The captured pawn stands on the target's file, one rank back from the mover's view. For
        // exd6 the target is 29, file part 24 and rank part 5, so 24 + 4 = 28, "d5".
        const int captured = (node.to & ~7) | ((node.to & 7) + (blackMoves ? 1 : -1) & 7);
        return "t=\"4\" p=\"" + squares + SquareText(captured) + "\" ";
    }
    if ((kind & ~kPlainBits) == 0)
        return "t=\"1\" p=\"" + squares + "\"";
    return "t=\"" + std::to_string(kind) + "\" p=\"" + squares + "\"";
}

std::string XMLFileTxt::ImbalanceText(const std::uint8_t squares[64]) {
    int counts[2][7] = {};
    for (int square = 0; square < 64; ++square) {
        const int piece = squares[square] & 0x0F;
        // Kinds 0 and 7 are no pieces, and skipping 0 keeps empty squares out of the counts.
        if ((piece & 7) >= 1 && (piece & 7) <= 6)
            ++counts[piece >> 3][piece & 7];
    }
    std::string sides[2];
    int cancelled[2][7] = {};
    for (int square = 0; square < 64; ++square) {
        const int piece = squares[square] & 0x0F;
        const int kind = piece & 7;
        if (kind < 1 || kind > 6)
            continue;
        const int side = piece >> 3;
        // Each side's first pieces of a kind cancel, up to the smaller of both counts. With white
        // rooks at 0 and 7 and a black one at 56 there is one pair, so the rook at 7 is left:
        // "r|".
        const int pairs = std::min(counts[0][kind], counts[1][kind]);
        if (cancelled[side][kind] < pairs)
            ++cancelled[side][kind];
        else
            sides[side] += kImbalanceLetters[kind];
    }
    return sides[0] + "|" + sides[1];
}

std::string XMLFileTxt::AnnotationAttributes(const MoveNode& node) const {
    const MoveAnnoBlock* block = node.annotations;
    if (block == nullptr)
        return std::string();
    // Each attribute brings its own blanks on both sides, so it can follow the move kind or the mb
    // attribute alike.
    std::string attributes;
    std::string text = Trimmed(JoinedTexts(*block, kTextBeforeMove));
    const std::string after = JoinedTexts(*block, kTextAfterMove);
    text = Trimmed(text + after);
    if (!text.empty()) {
        attributes += " a=\"";
        AppendEscaped(attributes, text);
        attributes += "\" ";
    }
    // Without a time entry the attribute is left out.
    if (block->HasTime() && block->GetTime() != 0)
        attributes += " s=\"" + std::to_string(block->GetTime()) + "\" ";
    return attributes;
}

void XMLFileTxt::WriteGameBody(RZGame& game, bool withAnnotations) {
    // The move texts must be filled in before the loop reads node.text.
    game.body.mainLine.FillTexts(game.body.setup);
    WriteLine("\t<gamebody>");
    const MoveLine& line = game.body.mainLine;
    // maxMove counts full moves and the nodes are half-moves, so 10 allows 20 nodes. The 64-bit
    // factor keeps a large setting from overflowing.
    const std::int64_t limit = std::min<std::int64_t>(line.count, 2LL * GetOptions().maxMove);
    // Moves are played on an owned copy, which leaves the game's start position as it was.
    std::unique_ptr<Position> position(game.body.setup.position->Clone());
    for (int i = 0; i < limit; ++i) {
        const MoveNode& node = line.nodes[i];
        // This must come before DoMove: afterwards the other side is to move, and the promotion
        // colour and en passant square would be wrong.
        std::string element = "\t\t<m " + MoveKindText(node, position->IsBlackToMove());
        // The tail is built apart from the start of the element because mb belongs between them
        // and is known only once the move has been played.
        std::string elementTail = withAnnotations ? AnnotationAttributes(node) : std::string();
        elementTail += "> ";
        // Figurine characters of the stored text become piece letters, readable in UTF-8.
        AppendEscaped(
            elementTail,
            NotationSymbols::ToAscii(
                std::string_view(node.text, strnlen(node.text, sizeof node.text)), false));
        elementTail += "</m>";
        position->DoMove(node);
        const std::string imbalance = ImbalanceText(position->GetBoard().squares);
        if (imbalance != lastImbalance) {
            element += " mb=\"" + imbalance + "\" ";
            lastImbalance = imbalance;
        }
        WriteLine(element + elementTail);
    }
    WriteLine("\t</gamebody>");
    // Closes the element that WriteGameHeader opened.
    WriteLine("</livegame>");
}
