/*
 * Reads and writes whole games as records of one file, found through a separate index of offsets.
 * A read asks the index, lets ReadRecord fill the shared member record, then runs ToHeader and,
 * when moves are wanted, ReadBody, whose Reading replays move numbers on a position and takes
 * comments from a second stream. WriteGameAt goes the other way: FromHeader and StoreSetup build
 * the head, RzfWriting produces both streams, and the parts are joined into one block. These calls
 * reuse record, moveData and commentData, so one operation must finish before the next begins. The
 * index entry must hold an offset before its record can be written.
 */
#include "app/db/legacy/filerzf.h"

#include "app/chess/board.h"
#include "app/chess/gamereplaybuffer.h"
#include "app/chess/legacymovelist.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/db/files/filestatus.h"
#include "app/db/legacy/legacytext.h"
#include "app/db/members/filerzi.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// Move data bytes.
constexpr std::uint8_t kRzfEndOfData = 0x00;
constexpr std::uint8_t kRzfEndOfLine = 0x80;
constexpr std::uint8_t kRzfVariation = 0xFF;
constexpr std::uint8_t kRzfSkippedVariation = 0x7F;
constexpr std::uint8_t kRzfHasComment = 0x80;
// Comment data bytes.
constexpr std::uint8_t kRzfEntryMark = 0xFF;
constexpr std::uint8_t kRzfStoredBlank = 0xFE;
// Text annotations go under the program's comment language key.
constexpr int kRzfCommentKey = 7;
// Move data is cut before it reaches its limit, leaving room to close every open line.
constexpr std::size_t kRzfMoveDataRoom =
    RzfRecordHead::kMaxDataLength - 1 - 2 * GameBody::kMaxReadDepth;
// A text entry must end before this byte of the comment data.
constexpr std::size_t kRzfCommentTextEnd = 0xFFF8;

// The symbol columns of the three symbol bytes, by value 0-15 (0: none).
constexpr std::array<std::uint8_t, 16> kRzfMoveSymbols = {0,  1, 2, 5, 6, 3, 4, 0,
                                                          22, 0, 0, 0, 0, 0, 0, 0};
constexpr std::array<std::uint8_t, 16> kRzfPositionSymbols = {0,  18,  16, 14,  11, 13, 15,  17,
                                                              19, 146, 44, 132, 36, 40, 138, 0};
// Code 142 stands at values 2 and 5; the upward search stores it as 2, while both values read back
// as 142.
constexpr std::array<std::uint8_t, 16> kRzfFurtherSymbols = {0, 145, 142, 140, 144, 142, 143, 0,
                                                             0, 0,   0,   0,   0,   0,   0,   0};
// First byte 9 stands for the position symbol 32, second byte 15 for the move symbol 8.
constexpr int kRzfPositionSymbolOfFirstByte = 32;
constexpr int kRzfMoveSymbolOfSecondByte = 8;

// Answers 0 both for no symbol and for a code the column lacks, so an unknown symbol is dropped
// and not refused. The search begins at 1 because value 0 means none.
int RzfValueInColumn(const std::array<std::uint8_t, 16>& column, int code) {
    if (code == 0)
        return 0;
    for (int v = 1; v < 16; ++v) {
        if (column[std::size_t(v)] == code)
            return v;
    }
    return 0;
}

// The three symbol bytes of a symbol word (byte 0 move, 1 position, 2 further symbol).
std::array<std::uint8_t, 3> EncodeRzfSymbols(std::int32_t word) {
    // The word 0x1005 holds move 5 and position 16, which sit at values 3 and 2 of their columns,
    // so its bytes are 3, 2, 0.
    const int move = word & 0xFF;
    const int position = (word >> 8) & 0xFF;
    const int further = (word >> 16) & 0xFF;
    std::array<std::uint8_t, 3> bytes{};
    int first = RzfValueInColumn(kRzfMoveSymbols, move);
    // The first byte can carry position 32 only when no move symbol claims it. Move 8 is not in
    // the move column, so move 8 with position 32 becomes 9 and 15, and decoding restores both.
    if (first == 0 && position == kRzfPositionSymbolOfFirstByte)
        first = 9;
    int second = RzfValueInColumn(kRzfPositionSymbols, position);
    // Position 10 shares value 4 with position 11 and therefore reads back as 11.
    if (position == 10)
        second = 4;
    // Move 8 is stored only if the position left the second byte empty; otherwise the position
    // wins.
    if (second == 0 && move == kRzfMoveSymbolOfSecondByte)
        second = 15;
    bytes[0] = static_cast<std::uint8_t>(first);
    bytes[1] = static_cast<std::uint8_t>(second);
    bytes[2] = static_cast<std::uint8_t>(RzfValueInColumn(kRzfFurtherSymbols, further));
    return bytes;
}

// Only the low four bits of each byte count, which keeps the table indexes within 0-15. A second
// byte of 0 leaves the position alone, so a 32 set by the first byte survives.
std::int32_t DecodeRzfSymbols(std::uint8_t first, std::uint8_t second, std::uint8_t third) {
    int move = 0;
    int position = 0;
    const int v1 = first & 0x0F;
    if (v1 == 9)
        position = kRzfPositionSymbolOfFirstByte;
    else
        move = kRzfMoveSymbols[std::size_t(v1)];
    const int v2 = second & 0x0F;
    if (v2 == 15)
        move = kRzfMoveSymbolOfSecondByte;
    else if (v2 != 0)
        position = kRzfPositionSymbols[std::size_t(v2)];
    const int further = kRzfFurtherSymbols[std::size_t(third & 0x0F)];
    return move | (position << 8) | (further << 16);
}

// Every line end (CR, LF, CR LF, LF CR) becomes CR LF.
std::string RzfNormalizeLineEnds(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            out += c;
            continue;
        }
        out += "\r\n";
        // A pair counts as one line end only when its two characters differ: CR LF gives one, CR
        // CR gives two.
        if (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != c)
            ++i;
    }
    return out;
}

void RzfToProgramForm(std::string& text, bool newerForm) {
    if (newerForm)
        ConvertLegacyText(text);
    else
        ConvertOldestLegacyText(text);
}

// The round in a text: a one- or two-digit number in parentheses whose "(" does not follow "/".
int RzfRoundInParentheses(const std::string& text) {
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        if (text[i] != '(' || (i > 0 && text[i - 1] == '/'))
            continue;
        std::size_t j = i + 1;
        int value = 0;
        // At most two digits are taken, so "(12)" gives 12, while "(123)" fails on the 3 where ")"
        // is expected. "(0)" gives 0, the same answer as no round.
        while (j < text.size() && j < i + 3 && std::isdigit(static_cast<unsigned char>(text[j])))
            value = value * 10 + (text[j++] - '0');
        if (j > i + 1 && j < text.size() && text[j] == ')')
            return value;
    }
    return 0;
}

std::string RzfStdText(const SString& text) {
    return std::string(text.GetStr(), text.Len());
}

std::unique_ptr<Position> RzfClonePosition(const Position& position) {
    return std::unique_ptr<Position>(position.Clone());
}

} // namespace

// The state of one decoding of move and comment data.
struct FileRzf::Reading {
    // Both spans look into the file object's buffers, which must not be resized while a reading
    // runs.
    std::span<const std::uint8_t> moves;
    std::span<const std::uint8_t> comments;
    bool newerForm = false;
    int plyLimit = GameBody::kMaxPlies;
    bool mainLineOnly = false;
    GameReplayBuffer* target = nullptr;
    // The nested ReadLine calls share both cursors. Comment entries lie in the order of the
    // commented moves, so code that passes over a move must pass over its entry too.
    std::size_t at = 0;
    std::size_t commentAt = 0;
    // Ends the lines at all depths, not just the one being read.
    bool stopped = false;
    // Also set when the main line meets its ply limit. In both cases unread entries may remain, so
    // the next one cannot be taken for the game's own annotation.
    bool damaged = false; // a move number outside the list ended the reading

    // The next comment entry as symbol word and text; false when there is none.
    bool NextEntry(std::int32_t& symbols, std::string& text) {
        // A mark in the last byte only closes the data, so an entry needs at least one byte behind
        // its mark.
        if (commentAt + 1 >= comments.size() || comments[commentAt] != kRzfEntryMark)
            return false;
        ++commentAt;
        std::array<std::uint8_t, 3> bytes{};
        bytes[0] = comments[commentAt++];
        // Trailing symbol bytes may be absent: FF 03 followed by another FF is a whole entry with
        // the symbol bytes 3, 0, 0.
        for (int i = 1;
             i < 3 && commentAt < comments.size() && comments[commentAt] != kRzfEntryMark; ++i)
            bytes[std::size_t(i)] = comments[commentAt++];
        text.clear();
        // Text can exist only behind all three symbol bytes, because a shorter entry would have
        // met the next mark or the end here.
        if (commentAt < comments.size() && comments[commentAt] != kRzfEntryMark) {
            ++commentAt; // the reserved byte
            while (commentAt < comments.size() && comments[commentAt] != kRzfEntryMark) {
                const std::uint8_t c = comments[commentAt++];
                text += static_cast<char>(c == kRzfStoredBlank ? ' ' : c);
            }
            RzfToProgramForm(text, newerForm);
            text = RzfNormalizeLineEnds(text);
        }
        symbols = DecodeRzfSymbols(bytes[0], bytes[1], bytes[2]);
        return true;
    }

    // Fills a block from the next entry; null when there is none or it is empty.
    std::unique_ptr<MoveAnnoBlock> NextBlock() {
        std::int32_t symbols = 0;
        std::string text;
        // An empty entry is still consumed, which keeps later entries in step with their moves.
        if (!NextEntry(symbols, text) || (symbols == 0 && text.empty()))
            return nullptr;
        auto block = std::make_unique<MoveAnnoBlock>();
        if (symbols != 0)
            block->SetSymbols(symbols);
        if (!text.empty())
            block->SetText(SString(text.c_str()), 0, kRzfCommentKey);
        return block;
    }

    // Passes over a variation (its opening byte read), with the comment entries of its moves.
    void SkipVariation() {
        // Counts the open lines. For the bytes 05 FF 03 80 80 the depth starts at 1, rises to 2 at
        // FF, and falls to 1 and then 0 at the two 80 bytes, where the skip ends.
        int depth = 1;
        while (at < moves.size()) {
            const std::uint8_t b = moves[at];
            // The end byte is left unread so that ReadLine meets it and stops the whole reading.
            if (b == kRzfEndOfData)
                return;
            ++at;
            // The exact values must be tested before the comment bit, since 0x80 and 0xFF have
            // that bit set as well.
            if (b == kRzfEndOfLine) {
                if (--depth == 0)
                    return;
            } else if (b == kRzfVariation || b == kRzfSkippedVariation) {
                ++depth;
            } else if ((b & kRzfHasComment) != 0) {
                std::int32_t symbols = 0;
                std::string text;
                NextEntry(symbols, text);
            }
        }
    }

    // Reads moves into the line from the position until the line ends; the position advances.
    void ReadLine(MoveLine& line, Position& position, int depth) {
        // Holds the position before the line's latest move. A variation replaces that move, so it
        // branches from here and not from the advanced position. While this is null there is no
        // move to attach a variation to.
        std::unique_ptr<Position> before;
        const int limit =
            depth == 0 ? std::min(plyLimit, GameBody::kMaxPlies) : GameBody::kMaxPlies;
        while (!stopped && at < moves.size()) {
            const std::uint8_t b = moves[at++];
            if (b == kRzfEndOfData) {
                stopped = true;
                return;
            }
            if (b == kRzfEndOfLine)
                return;
            if (b == kRzfVariation) {
                // A variation that is not wanted or lies too deep must still be walked over,
                // otherwise its moves would be taken for those of this line.
                if (before == nullptr || mainLineOnly || depth + 1 >= GameBody::kMaxReadDepth) {
                    SkipVariation();
                    continue;
                }
                MoveLine variation;
                std::unique_ptr<Position> branch = RzfClonePosition(*before);
                ReadLine(variation, *branch, depth + 1);
                MoveNode& last = line.nodes[line.count - 1];
                // A variation that yielded no move is dropped, so neither an empty line nor a
                // needless list is attached.
                if (variation.count > 0) {
                    if (last.variations == nullptr)
                        last.variations = new LineList;
                    last.variations->Add(variation);
                }
                continue;
            }
            if (b == kRzfSkippedVariation) {
                SkipVariation();
                continue;
            }
            // The limit is tested only on a move byte, so variations behind the last allowed move
            // are still handled. With a main-line limit of 600, the 601st move byte ends the
            // reading.
            if (line.count >= limit) {
                if (depth == 0)
                    stopped = damaged = true;
                else
                    SkipVariation();
                return;
            }
            LegacyMoveList list;
            const ChessPosition* chess = position.AsChessPosition();
            // The number is at least 1 here, because 0x00 and 0x80 were handled above. Byte 0x85
            // means the fifth generated move, At(4), with a comment. A number beyond the generated
            // count shows that data and position no longer agree.
            const int number = b & 0x7F;
            if (chess == nullptr || number > list.Generate(*chess)) {
                stopped = true;
                damaged = true;
                return;
            }
            before = RzfClonePosition(position);
            if (line.AppendCompact(list.At(number - 1)) != 0) {
                stopped = true;
                return;
            }
            // Completing the move and asking for the side to move both refer to the position
            // before the move, so they come ahead of DoMove.
            MoveNode& node = line.nodes[line.count - 1];
            Position::CompleteMove(position, node);
            const int side = position.GetSideToMove();
            position.DoMove(node);
            if (target != nullptr && depth == 0)
                target->AddMove(node, side);
            if ((b & kRzfHasComment) != 0) {
                // Ownership of the block passes to the node.
                if (std::unique_ptr<MoveAnnoBlock> block = NextBlock())
                    node.annotations = block.release();
            }
        }
        // Running out of bytes without an end byte also ends the enclosing lines, but the moves
        // read so far stay and it does not count as damage.
        stopped = true;
    }
};

namespace {

// The state of one encoding of a game's moves and comments.
struct RzfWriting {
    std::vector<std::uint8_t>& moves;
    std::vector<std::uint8_t>& comments;
    bool full = false;

    // The answer decides both the comment bit of the move byte and the call of AddEntry; the two
    // must agree, or later comments shift to other moves. Once the comment data reaches its entry
    // limit, further annotations are left out and the moves go on without them.
    bool WantsEntry(const MoveAnnoBlock* block) const {
        if (block == nullptr || comments.size() >= std::size_t(FileRzf::kCommentEntryLimit))
            return false;
        // Symbols that encode to three zero bytes do not count, as they would read back as no
        // symbols.
        return (block->HasSymbols() &&
                EncodeRzfSymbols(block->GetSymbols()) != std::array<std::uint8_t, 3>{}) ||
               block->GetText(kRzfCommentKey).Len() != 0;
    }

    void AddEntry(const MoveAnnoBlock& block) {
        const std::array<std::uint8_t, 3> symbols = block.HasSymbols()
                                                        ? EncodeRzfSymbols(block.GetSymbols())
                                                        : std::array<std::uint8_t, 3>{};
        std::string text = RzfStdText(block.GetText(kRzfCommentKey));
        ConvertToLegacyText(text);
        // A 0xFF inside the text would be read as the start of the next entry.
        std::replace(text.begin(), text.end(), char(kRzfEntryMark), ' ');
        comments.push_back(kRzfEntryMark);
        // Counts three symbol bytes, the reserved byte and the text on top of the mark just added.
        // A text that would reach the bound is dropped whole, not cut, and the symbols alone are
        // stored.
        const std::size_t withText = comments.size() + 4 + text.size();
        if (!text.empty() && withText < kRzfCommentTextEnd) {
            // Zero symbols are written too, since the reader finds the text by its place behind
            // them: symbol bytes 3, 0, 0 with the text "ok" give FF 03 00 00 00 6F 6B.
            comments.insert(comments.end(), symbols.begin(), symbols.end());
            comments.push_back(0);
            comments.insert(comments.end(), text.begin(), text.end());
            return;
        }
        // Without text the trailing zeros are dropped, but one byte stays: 0, 2, 0 becomes FF 00
        // 02, and three zeros become FF 00, which the reader consumes as an empty entry.
        int used = 1;
        for (int i = 0; i < 3; ++i) {
            if (symbols[std::size_t(i)] != 0)
                used = i + 1;
        }
        comments.insert(comments.end(), symbols.begin(), symbols.begin() + used);
    }

    // Writes the line's moves from the position (which advances); false when a move is not
    // in the format's move list, which ends the data.
    bool WriteLine(const MoveLine& line, Position& position, int depth) {
        for (int i = 0; i < line.count; ++i) {
            // Once set, full stops the loops over further variations, while lines already open
            // still get their closing byte.
            if (moves.size() >= kRzfMoveDataRoom) {
                full = true;
                return false;
            }
            const MoveNode& node = line.nodes[i];
            const ChessPosition* chess = position.AsChessPosition();
            if (chess == nullptr)
                return false;
            LegacyMoveList list;
            list.Generate(*chess);
            // What is stored is the move's place in the generated list plus 1, so files stay
            // readable only while LegacyMoveList keeps producing the same order for the same
            // position.
            const int index = list.IndexOf(node.from, node.to, node.promotion);
            if (index < 0)
                return false;
            const bool entry = WantsEntry(node.annotations);
            moves.push_back(static_cast<std::uint8_t>((index + 1) | (entry ? kRzfHasComment : 0)));
            if (entry)
                AddEntry(*node.annotations);
            // Variations follow their move in the data but start from the position before it,
            // which is why the position advances only at the end of the loop body. The depth test
            // matches the one in ReadLine, so no variation is written that the reader would skip
            // as too deep.
            if (node.variations != nullptr && depth + 1 < GameBody::kMaxReadDepth) {
                for (int v = 0; v < node.variations->count && !full; ++v) {
                    std::unique_ptr<Position> branch = RzfClonePosition(position);
                    moves.push_back(kRzfVariation);
                    // A move that cannot be written cuts only this variation short; the closing
                    // byte follows in either case, so opening and closing bytes stay paired.
                    WriteLine(node.variations->lines[v], *branch, depth + 1);
                    moves.push_back(kRzfEndOfLine);
                }
            }
            MoveNode played = node;
            Position::CompleteMove(position, played);
            position.DoMove(played);
        }
        return true;
    }
};

} // namespace

FileRzf::FileRzf(const SString& path, const SString& extension, bool create)
    : FileIO(path, extension, create, kCacheSize, kBackStep, 1) {
    // When the game file did not open, there is no index object, and the offset calls then answer
    // -1.
    if (status_ == EC_OK || status_ == EC_CREATED)
        indexFile = std::make_unique<FileRzi>(path, IndexExtension(extension), create);
}

FileRzf::~FileRzf() = default;

SString FileRzf::IndexExtension(const SString& extension) {
    std::string text = RzfStdText(extension);
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Turns "RZF" into "rzi"; an extension shorter than three characters is only put into lower
    // case.
    if (text.size() >= 3)
        text[2] = 'i';
    return SString(text.c_str());
}

int FileRzf::GetError() {
    if (status_ != EC_OK)
        return status_;
    if (indexFile == nullptr)
        return kNoIndex;
    return indexFile->GetStatus();
}

std::int64_t FileRzf::GetGameOffset(int n) {
    if (indexFile == nullptr || n < 0)
        return -1;
    const std::int32_t value = indexFile->Get(n);
    if (value < 0)
        return -1;
    // Entries store the offset plus 1, so that 0 can mean no record: 101 stands for byte 100, 1
    // for byte 0, and 0 yields -1. Entry 0 is a plain count and is returned unchanged.
    return n > 0 ? std::int64_t(value) - 1 : value;
}

int FileRzf::SetGameOffset(int n, std::int64_t offset) {
    // The upper bound leaves room for adding 1: the largest accepted offset, 0x7FFFFFFE, is stored
    // as 0x7FFFFFFF.
    if (indexFile == nullptr || n < 0 || offset < 0 || offset >= 0x7FFFFFFF)
        return -1;
    return indexFile->Set(n, static_cast<std::int32_t>(n > 0 ? offset + 1 : offset)) == 0 ? 0 : -1;
}

// Loads the shared record that ToHeader, ApplySetup and ReadBody work on, and hands back the
// offset from which ReadBody finds the moves. Number 0 is refused because index entry 0 is a count
// and no offset.
int FileRzf::ReadRecord(int n, bool headOnly, std::int64_t& offset) {
    offset = n > 0 ? GetGameOffset(n) : -1;
    if (offset < 0)
        return EC_BAD_PROLOG;
    std::array<std::uint8_t, RzfRecordHead::kSize> bytes{};
    if (Read64(bytes.data(), std::uint64_t(offset), RzfRecordHead::kSize) != 0)
        return EC_READ_FAILED;
    if (!record.head.Decode(bytes))
        return EC_BAD_PROLOG;
    newerCharacterForm = (record.head.extraByte & RzfRecordHead::kNewerFormFlag) != 0;
    if (headOnly)
        return EC_OK;
    const int namesLength = record.head.NamesTextLength();
    const int textLength = namesLength + record.head.EventTextLength();
    std::array<std::uint8_t, 2 * RzfRecordHead::kMaxTextLength> texts{};
    if (textLength > 0 &&
        Read64(texts.data(), std::uint64_t(offset) + RzfRecordHead::kSize, textLength) != 0)
        return EC_READ_FAILED;
    // Names and event text are scrambled as one run, so they are restored together before the
    // split. Conversion to program form waits until after the split, because the lengths in the
    // head count stored bytes.
    ScrambleRzfTexts(std::span<std::uint8_t>(texts.data(), std::size_t(textLength)));
    std::string names(reinterpret_cast<const char*>(texts.data()), std::size_t(namesLength));
    std::string eventText(reinterpret_cast<const char*>(texts.data()) + namesLength,
                          std::size_t(textLength - namesLength));
    RzfToProgramForm(names, newerCharacterForm);
    RzfToProgramForm(eventText, newerCharacterForm);
    record.SplitTexts(names, eventText);
    record.setup.fill(0);
    if (record.head.HasSetup()) {
        // The setup block lies last, behind head, texts, moves and comments. The head stores
        // movesLength one higher than the number of move bytes, hence the 1 taken off.
        const std::uint64_t at = std::uint64_t(offset) + RzfRecordHead::kSize + textLength +
                                 record.head.movesLength - 1 + record.head.commentsLength;
        if (Read64(record.setup.data(), at, RzfRecord::kSetupSize) != 0)
            return EC_READ_FAILED;
    }
    return EC_OK;
}

int FileRzf::ReadRecordHead(int n, RzfRecord& target, bool headOnly) {
    std::int64_t offset = 0;
    const int result = ReadRecord(n, headOnly, offset);
    if (result == EC_OK)
        target = record;
    return result;
}

int FileRzf::WriteTexts(std::int64_t offset, const std::string& names,
                        const std::string& eventText) {
    std::string legacyNames = names;
    std::string legacyEvent = eventText;
    ConvertToLegacyText(legacyNames);
    ConvertToLegacyText(legacyEvent);
    std::vector<std::uint8_t> texts(legacyNames.begin(), legacyNames.end());
    texts.insert(texts.end(), legacyEvent.begin(), legacyEvent.end());
    ScrambleRzfTexts(texts);
    if (texts.empty())
        return EC_OK;
    return Write64(texts.data(), std::uint64_t(offset) + RzfRecordHead::kSize,
                   std::int32_t(texts.size())) == 0
               ? EC_OK
               : EC_WRITE_FAILED;
}

int FileRzf::WriteRecordHead(int n, const RzfRecord& source, bool headOnly) {
    const std::int64_t offset = n > 0 ? GetGameOffset(n) : -1;
    if (offset < 0)
        return EC_BAD_PROLOG;
    RzfRecordHead head = source.head;
    if (!headOnly) {
        // Texts are rewritten only into the room the stored ones take.
        RzfRecordHead stored;
        std::array<std::uint8_t, RzfRecordHead::kSize> bytes{};
        if (Read64(bytes.data(), std::uint64_t(offset), RzfRecordHead::kSize) != 0)
            return EC_READ_FAILED;
        if (!stored.Decode(bytes))
            return EC_BAD_PROLOG;
        const std::string names = source.NamesText();
        const std::string eventText = source.EventText();
        // The moves begin directly behind the texts, so the total must not change, though the
        // split may: stored lengths of 20 and 10 accept new ones of 18 and 12.
        if (names.size() + eventText.size() !=
            std::size_t(stored.NamesTextLength() + stored.EventTextLength()))
            return EC_BAD_PROLOG;
        // The upper two bits of each length byte are not part of the length and are carried over.
        head.namesLength = static_cast<std::uint8_t>((head.namesLength & 0xC0) | names.size());
        head.eventLength = static_cast<std::uint8_t>((head.eventLength & 0xC0) | eventText.size());
        if (const int result = WriteTexts(offset, names, eventText); result != EC_OK)
            return result;
    }
    const auto bytes = head.Encode();
    return Write64(bytes.data(), std::uint64_t(offset), RzfRecordHead::kSize) == 0
               ? EC_OK
               : EC_WRITE_FAILED;
}

void FileRzf::ToHeader(GameHeader& header, bool roundFromBlack) const {
    const RzfRecordHead& head = record.head;
    header.Clear();
    header.record.kindWord = HeaderRecord::KindGame;
    if ((head.flagsByte & RzfRecordHead::kDeletedFlag) != 0)
        header.record.kindWord |= 0x80;
    const int year = head.GetYear();
    // The year sits above nine low bits, which stay 0 here: 1990 becomes 1018880. FromHeader
    // divides by 512 to get it back.
    header.SetDate(year * 512);
    header.SetResultInfo(static_cast<std::uint8_t>(head.GetResult()),
                         static_cast<std::uint8_t>(head.GetLineEvaluation()), 0);
    header.SetWhiteElo(static_cast<std::uint16_t>(RzfRecordHead::EloOfCode(head.whiteEloCode)));
    header.SetBlackElo(static_cast<std::uint16_t>(RzfRecordHead::EloOfCode(head.blackEloCode)));
    header.SetEco(head.GetEcoWord());
    header.SetLastByte(head.moveCount);
    header.SetExtraWord((head.flagsByte & RzfRecordHead::kMarkedFlag) != 0 ? 0x8000 : 0);
    header.whitePlayer = RZPlayer(SString(record.white.c_str()));
    header.blackPlayer = RZPlayer(SString(record.black.c_str()));
    const std::size_t semicolon = record.event.find(';');
    const std::string title = record.event.substr(0, semicolon);
    int round = 0;
    int subRound = 0;
    header.tournament = RZTournament(SString(title.c_str()), year, round, subRound);
    // Falls back to a number in parentheses when building the tournament left the round at 0. The
    // caller chooses the text to search, since FromHeader may have put the round behind either
    // black's name or the event.
    if (round == 0)
        round = RzfRoundInParentheses(roundFromBlack ? record.black : record.event);
    header.SetRoundAndSubRound(static_cast<std::uint8_t>(round),
                               static_cast<std::uint8_t>(subRound));
    // The source parser takes the event text and reads the part after its ";".
    if (semicolon != std::string::npos)
        header.source = RZSource(SString(record.event.c_str()));
    header.annotator = RZAnnotator(SString(record.annotator.c_str()));

    const std::uint32_t moves = head.movesLength;
    const std::uint32_t count = head.moveCount;
    std::uint32_t flags = 0;
    if (head.HasSetup())
        flags |= 1;
    if (moves > 2 * count + 1)
        flags |= 2;
    if (head.commentsLength > 0)
        flags |= 4;
    header.SetContentFlags(flags);
    std::uint16_t kinds = 0;
    // With 40 moves and no setup, a movesLength above 401 gives kind 2 and above 721 kind 3.
    // Failing that, more than 161 gives kind 1, and a set-up game gets no higher than that,
    // however long its moves are.
    if (!head.HasSetup() && moves > 10 * count + 1)
        kinds = moves > 18 * count + 1 ? 3 : 2;
    else if (moves > 2 * count + 1)
        kinds = moves > 4 * count + 1 ? 1 : 0;
    if (head.commentsLength > 200)
        kinds |= 4;
    header.SetAnnotationKinds(kinds);
}

void FileRzf::FromHeader(const GameHeader& header) {
    RzfRecordHead& head = record.head;
    // Starting from a fresh head clears the lengths, the setup bits and the ECO word, so the
    // callers must fill these in afterwards.
    head = RzfRecordHead();
    head.SetYear(header.GetDate() / 512);
    std::uint8_t result = 3;
    std::uint8_t evaluation = 0;
    std::uint8_t qualifier = 0;
    header.GetResultInfo(result, evaluation, qualifier);
    head.SetResult(result, evaluation);
    head.whiteEloCode = RzfRecordHead::CodeOfElo(header.GetWhiteElo());
    head.blackEloCode = RzfRecordHead::CodeOfElo(header.GetBlackElo());
    if ((header.GetExtraWord() & 0x8000) != 0)
        head.flagsByte |= RzfRecordHead::kMarkedFlag;
    if ((header.record.kindWord & 0x80) != 0)
        head.flagsByte |= RzfRecordHead::kDeletedFlag;
    head.extraByte = RzfRecordHead::kNewerFormFlag;
    head.moveCount = static_cast<std::uint8_t>(std::min<int>(header.GetLastByte(), 255));

    record.white = RzfStdText(header.whitePlayer.GetName(99));
    record.black = RzfStdText(header.blackPlayer.GetName(99));
    record.event = RzfStdText(header.tournament.GetTitle());
    const int round = header.GetRound();
    // Round 5 becomes the ending " (5)", the form that RzfRoundInParentheses reads back. A round
    // of 0 means none and adds nothing.
    if (round != 0) {
        const std::string suffix = " (" + std::to_string(round) + ")";
        if ((header.tournament.Type & 0x1F) == 2)
            record.black += suffix;
        else
            record.event += suffix;
    }
    const std::string source = RzfStdText(header.source.GetDisplayName());
    // The source goes last, behind the ";" at which ToHeader cuts the title, so the length cut
    // below shortens the source before it touches title or round.
    if (!source.empty())
        record.event += " ;" + source;
    record.event = record.event.substr(0, RzfRecordHead::kMaxTextLength);
    record.annotator = RzfStdText(header.annotator.GetDisplayName());
}

bool FileRzf::ApplySetup(GameBody& body) const {
    std::uint8_t squares[64] = {};
    for (int rank = 0; rank < 8; ++rank) {
        // Each rank takes four bytes with two squares a byte, the even file in the high half: rank
        // 1 with k = 2 is byte 6 and holds files 4 and 5.
        for (int k = 0; k < 4; ++k) {
            const std::uint8_t byte = record.setup[std::size_t(4 * rank + k)];
            squares[MakeSquare(2 * k, rank)] = static_cast<std::uint8_t>(byte >> 4);
            squares[MakeSquare(2 * k + 1, rank)] = static_cast<std::uint8_t>(byte & 0x0F);
        }
    }
    const int side = (record.head.flagsByte & RzfRecordHead::kBlackToMoveFlag) != 0 ? 1 : 0;
    // On false the body is still untouched, and the callers reset it to variant 0 instead.
    if (!IsPlausibleBoard(squares, side))
        return false;
    const std::uint8_t castling = static_cast<std::uint8_t>((record.head.flagsByte >> 2) & 0x0F);
    std::uint8_t enPassant = static_cast<std::uint8_t>(record.head.extraByte & 0x0F);
    if (enPassant > 8)
        enPassant = 0;
    std::unique_ptr<ChessPosition> chess(static_cast<ChessPosition*>(CreatePosition(0)));
    chess->SetUp(squares, side, castling, enPassant);
    chess->SetSideToMove(side);
    SetupPosition setup;
    setup.Free();
    // Byte 32 holds the start move number less 1, so its values 0-255 cover the moves 1-256.
    setup.Set(*chess, unsigned(record.setup[32]) + 1);
    body.SetSetupPosition(setup);
    setup.Free();
    return true;
}

void FileRzf::StoreSetup(const GameBody& body) {
    record.setup.fill(0);
    const ChessPosition* chess =
        body.setup.position != nullptr ? body.setup.position->AsChessPosition() : nullptr;
    // Returning here leaves the flags as FromHeader made them and the setup bytes zero.
    if ((body.flags & GameBody::kSetupFlag) == 0 || chess == nullptr)
        return;
    RzfRecordHead& head = record.head;
    // Everything but the marked and deleted flags is replaced. The castling rights go into bits
    // 2-5, where ApplySetup looks for them: rights of 15 become 0x3C.
    head.flagsByte = static_cast<std::uint8_t>(
        (head.flagsByte & (RzfRecordHead::kMarkedFlag | RzfRecordHead::kDeletedFlag)) |
        RzfRecordHead::kSetupFlag | (chess->IsBlackToMove() ? RzfRecordHead::kBlackToMoveFlag : 0) |
        ((chess->castlingRights & 0x0F) << 2));
    head.extraByte =
        static_cast<std::uint8_t>(RzfRecordHead::kNewerFormFlag | (chess->enPassantFile & 0x0F));
    head.namesLength &= 0x3F;
    head.eventLength &= 0x3F;
    for (int rank = 0; rank < 8; ++rank) {
        for (int k = 0; k < 4; ++k) {
            record.setup[std::size_t(4 * rank + k)] =
                static_cast<std::uint8_t>(((chess->board[MakeSquare(2 * k, rank)] & 0x0F) << 4) |
                                          (chess->board[MakeSquare(2 * k + 1, rank)] & 0x0F));
        }
    }
    // A start number above 256 is stored as 255 and reads back as 256; one below 1 is stored as 0
    // and reads back as 1.
    record.setup[32] =
        static_cast<std::uint8_t>(std::clamp<int>(body.setup.startMoveNumber, 1, 256) - 1);
}

// Relies on ReadRecord having just loaded the record at the same offset, since the lengths, the
// setup and the character form are taken from the members.
int FileRzf::ReadBody(RZGame& game, std::int64_t offset, int plyLimit, bool mainLineOnly,
                      GameReplayBuffer* target) {
    const RzfRecordHead& head = record.head;
    const std::size_t movesSize = std::size_t(head.movesLength - 1);
    const std::size_t commentsSize = head.commentsLength;
    moveData.resize(movesSize);
    commentData.resize(commentsSize);
    const std::uint64_t at = std::uint64_t(offset) + RzfRecordHead::kSize +
                             std::uint64_t(head.NamesTextLength() + head.EventTextLength());
    if (movesSize > 0 && Read64(moveData.data(), at, std::int32_t(movesSize)) != 0)
        return EC_READ_FAILED;
    if (commentsSize > 0 &&
        Read64(commentData.data(), at + movesSize, std::int32_t(commentsSize)) != 0)
        return EC_READ_FAILED;
    // Only the move bytes are scrambled; the comment bytes are used as read.
    ScrambleRzfMoves(moveData);

    GameBody& body = game.body;
    body.Clear();
    if (!head.HasSetup() || !ApplySetup(body))
        body.ResetToVariant(0);
    // ReadLine advances the position it is given, so it works on a copy and the body keeps its
    // start position.
    std::unique_ptr<Position> position = RzfClonePosition(*body.setup.position);
    if (target != nullptr)
        target->Start(*position);
    Reading reading;
    reading.moves = moveData;
    reading.comments = commentData;
    reading.newerForm = newerCharacterForm;
    reading.plyLimit = plyLimit;
    reading.mainLineOnly = mainLineOnly;
    reading.target = target;
    reading.ReadLine(body.mainLine, *position, 0);
    // After an undamaged full reading the next entry, if there is one, belongs to the game as a
    // whole, because WriteGameAt adds it behind the entries of the moves.
    if (!mainLineOnly && !reading.damaged) {
        if (std::unique_ptr<MoveAnnoBlock> block = reading.NextBlock())
            body.SetGameAnnotations(block.get());
    }
    return EC_OK;
}

int FileRzf::ReadShortHeader(int n, RZGame& game, bool headOnly) {
    std::int64_t offset = 0;
    if (const int result = ReadRecord(n, headOnly, offset); result != EC_OK)
        return result;
    ToHeader(game.header, false);
    game.header.gameNumber = n;
    game.body.Clear();
    // The body gets a start position in either case: the stored one if it was read and is
    // plausible, otherwise that of variant 0.
    if (headOnly || !record.head.HasSetup() || !ApplySetup(game.body))
        game.body.ResetToVariant(0);
    return EC_OK;
}

int FileRzf::ReadHeader(int n, GameHeader& header, bool headOnly) {
    std::int64_t offset = 0;
    if (const int result = ReadRecord(n, headOnly, offset); result != EC_OK)
        return result;
    // Here the fallback round is looked for behind black's name, whereas the reads into a game
    // search the event text.
    ToHeader(header, true);
    header.gameNumber = n;
    return EC_OK;
}

int FileRzf::ReadGame(int n, RZGame& game, bool withMoveTexts) {
    std::int64_t offset = 0;
    if (const int result = ReadRecord(n, false, offset); result != EC_OK)
        return result;
    ToHeader(game.header, false);
    game.header.gameNumber = n;
    if (const int result = ReadBody(game, offset, GameBody::kMaxPlies, false, nullptr);
        result != EC_OK)
        return result;
    if (withMoveTexts)
        game.body.FillAllTexts();
    return EC_OK;
}

int FileRzf::ReadGamePart(int n, RZGame& game, int plyLimit, bool withMoveTexts) {
    std::int64_t offset = 0;
    if (const int result = ReadRecord(n, false, offset); result != EC_OK)
        return result;
    ToHeader(game.header, false);
    game.header.gameNumber = n;
    // A negative limit becomes 0, which still yields the header and the start position but no
    // moves.
    const int limit = std::clamp(plyLimit, 0, kMaxPartPlies);
    if (const int result = ReadBody(game, offset, limit, true, nullptr); result != EC_OK)
        return result;
    if (withMoveTexts)
        game.body.FillAllTexts();
    return EC_OK;
}

int FileRzf::ReadGameWithSource(GameReplayBuffer& target, RZGame& game, int n) {
    std::int64_t offset = 0;
    if (const int result = ReadRecord(n, false, offset); result != EC_OK)
        return result;
    ToHeader(game.header, false);
    game.header.gameNumber = n;
    // The target gets the start position and then the main-line moves while the game's own main
    // line is filled in the same pass.
    return ReadBody(game, offset, kMaxPartPlies, true, &target);
}

int FileRzf::WriteGameAt(int n, RZGame& game) {
    // Cleared first, so a refused write reports length 0 and not that of an earlier record.
    lastRecordLength = 0;
    const std::int64_t offset = n > 0 ? GetGameOffset(n) : -1;
    if (offset < 0)
        return EC_BAD_PROLOG;
    GameBody& body = game.body;
    // Changes the caller's header as well, because FromHeader takes the move count from there and
    // caps it at 255.
    game.header.SetLastByte(static_cast<std::uint16_t>(body.CountMoves()));
    FromHeader(game.header);
    StoreSetup(body);
    // Must come after StoreSetup, which decides whether the record has a setup; a set-up record
    // gets no ECO word.
    if (!record.head.HasSetup())
        record.head.SetEcoWord(game.header.GetEcoWord());

    moveData.clear();
    commentData.clear();
    // A game of another variant is stored without moves and comments: both buffers stay empty and
    // movesLength becomes 1.
    if (body.GetVariant() == 0) {
        RzfWriting writing{moveData, commentData};
        std::unique_ptr<Position> position = RzfClonePosition(*body.setup.position);
        writing.WriteLine(body.mainLine, *position, 0);
        // Added even when WriteLine broke off early, so the moves up to that point still form
        // complete data.
        moveData.push_back(kRzfEndOfData);
        if (body.gameAnnotations != nullptr && writing.WantsEntry(body.gameAnnotations))
            writing.AddEntry(*body.gameAnnotations);
        // The final mark ends the last entry; NextEntry takes a lone mark in the last byte as no
        // further entry.
        if (!commentData.empty())
            commentData.push_back(kRzfEntryMark);
    }
    ScrambleRzfMoves(moveData);

    const std::string names = record.NamesText();
    const std::string eventText = record.EventText();
    RzfRecordHead& head = record.head;
    head.namesLength = static_cast<std::uint8_t>((head.namesLength & 0xC0) | names.size());
    head.eventLength = static_cast<std::uint8_t>((head.eventLength & 0xC0) | eventText.size());
    head.movesLength = static_cast<std::uint16_t>(moveData.size() + 1);
    head.commentsLength = static_cast<std::uint16_t>(commentData.size());

    std::string legacyTexts = names + eventText;
    ConvertToLegacyText(legacyTexts);
    std::vector<std::uint8_t> bytes;
    const auto headBytes = head.Encode();
    bytes.insert(bytes.end(), headBytes.begin(), headBytes.end());
    const std::size_t textStart = bytes.size();
    bytes.insert(bytes.end(), legacyTexts.begin(), legacyTexts.end());
    ScrambleRzfTexts(std::span<std::uint8_t>(bytes).subspan(textStart));
    bytes.insert(bytes.end(), moveData.begin(), moveData.end());
    bytes.insert(bytes.end(), commentData.begin(), commentData.end());
    if (head.HasSetup())
        bytes.insert(bytes.end(), record.setup.begin(), record.setup.end());
    lastRecordLength = static_cast<int>(bytes.size());
    // Keeps the member in step with the shared record, whose head FromHeader has flagged as the
    // newer form.
    newerCharacterForm = true;
    return Write64(bytes.data(), std::uint64_t(offset), std::int32_t(bytes.size())) == 0
               ? EC_OK
               : EC_WRITE_FAILED;
}

int FileRzf::WriteHeaderAt(int n, GameHeader& header, bool headOnly) {
    // A separate copy is needed because FromHeader overwrites the shared record that
    // ReadRecordHead has just filled.
    RzfRecord stored;
    if (const int result = ReadRecordHead(n, stored, true); result != EC_OK)
        return result;
    FromHeader(header);
    RzfRecordHead& head = record.head;
    // Lengths, set-up bits and the character form stay those of the stored record.
    head.movesLength = stored.head.movesLength;
    head.commentsLength = stored.head.commentsLength;
    head.namesLength = stored.head.namesLength & 0x3F;
    head.eventLength = stored.head.eventLength & 0x3F;
    if (stored.head.HasSetup()) {
        // Marked and deleted come from the new header; the lower six bits, with side to move and
        // castling rights, stay as stored, because the setup bytes in the file are not rewritten
        // here.
        head.flagsByte = static_cast<std::uint8_t>(
            (head.flagsByte & (RzfRecordHead::kMarkedFlag | RzfRecordHead::kDeletedFlag)) |
            (stored.head.flagsByte & 0x3F));
        head.extraByte = stored.head.extraByte;
    } else {
        head.SetEcoWord(header.GetEcoWord());
        // With headOnly the old texts stay in the file, so their character form must stay too.
        // Otherwise the texts are rewritten in the newer form, which FromHeader has already
        // flagged.
        if (headOnly)
            head.extraByte =
                static_cast<std::uint8_t>((head.extraByte & ~RzfRecordHead::kNewerFormFlag) |
                                          (stored.head.extraByte & RzfRecordHead::kNewerFormFlag));
    }
    head.moveCount = stored.head.moveCount;
    return WriteRecordHead(n, record, headOnly);
}

int FileRzf::WriteShortHeader(int n, RZGame& game, bool headOnly) {
    return WriteHeaderAt(n, game.header, headOnly);
}
