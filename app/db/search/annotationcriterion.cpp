/*
 * Decides whether a game has the annotations a search asks for, and at which move. PreCheck
 * settles what the header can answer and returns kNoMatch, 0 for a hit at the start of the game,
 * or kScanMoves. After kScanMoves, MatchGame walks the moves of a loaded game, while
 * MatchStoredGame reads annotation blocks one by one through FileRza; both put each block to
 * MatchMove. The annotation kinds are alternatives there, but the header conditions must all hold.
 * PreCheck relies on the active field, so UpdateActive or SetTrainingSearch has to run after the
 * choices change.
 */
#include "app/db/search/annotationcriterion.h"

#include "app/chess/annoentry.h"
#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/chess/rzgame.h"
#include "app/db/files/filestatus.h"
#include "app/db/members/filerza.h"

namespace {

// The deleted mark in the header record's kind word.
constexpr std::uint16_t kDeletedMark = 0x80;
// ECO words from this value on hold a class number instead of an ECO code.
constexpr std::uint32_t kFirstClassWord = 64576;
// Header content flags.
constexpr std::uint32_t kFlagStartPosition = 0x1;
constexpr std::uint32_t kFlagVariations = 0x2;
constexpr std::uint32_t kFlagTexts = 0x4;
constexpr std::uint32_t kFlagSymbols = 0x8;
constexpr std::uint32_t kFlagColours = 0x10;
constexpr std::uint32_t kFlagTraining = 0x200;
constexpr std::uint32_t kFlagMultimedia = 0x70000;
constexpr std::uint32_t kFlag19 = 0x80000;
constexpr std::uint32_t kFlagPawnStructure = 0x100000;
constexpr std::uint32_t kFlagPiecePath = 0x200000;
constexpr std::uint32_t kFlagCritical = 0x1000000;
// Critical-position kinds.
constexpr int kCriticalOpening = 1, kCriticalMiddlegame = 2, kCriticalEndgame = 3;

bool IsMarkedDeleted(const GameHeader& header) {
    return (header.record.kindWord & kDeletedMark) != 0;
}

bool IsGameRecord(const GameHeader& header) {
    return header.record.Kind() == HeaderRecord::KindGame;
}

// Characters that end a word: control characters 9 to 13, the blank and the punctuation
// ranges of the code page.
bool IsSeparator(unsigned char c) {
    // Letters and digits are not separators, nor are '@', the backquote and everything from 123
    // up, so accented letters count as part of a word.
    return (c >= 9 && c <= 13) || (c >= 32 && c <= 47) || (c >= 58 && c <= 63) ||
           (c >= 91 && c <= 95);
}

// True when the pattern occurs in the text; with wholeWord only an occurrence bounded by the
// text's ends or separators counts. Both are upper case; an empty pattern never occurs.
bool Contains(const SString& text, const SString& pattern, bool wholeWord) {
    // A failed whole-word test moves on by one character: MATE in "MATED MATE" fails at 0, where D
    // follows, and counts at 6, where the text ends.
    for (unsigned pos = text.Search(pattern); pos != StringNotFound;
         pos = text.Search(pattern, pos + 1)) {
        if (!wholeWord)
            return true;
        const unsigned end = pos + pattern.Len();
        const bool startsWord = pos == 0 || IsSeparator(static_cast<unsigned char>(text[pos - 1]));
        const bool endsWord =
            end >= text.Len() || IsSeparator(static_cast<unsigned char>(text[end]));
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

} // namespace

void AnnotationCriterion::Reset() {
    // The assignment below puts the fields back to their defaults, so the language key has to be
    // saved first.
    const std::uint16_t key = languageKey;
    *this = AnnotationCriterion();
    languageKey = key;
}

// Takes in the choices that need the moves scanned; position, variations, deleted games and class
// are settled by PreCheck and leave active at 0.
void AnnotationCriterion::UpdateActive() {
    active = (anyText || anySymbol || colours || training || multimedia || pawnStructure ||
              piecePath || contentFlag19 || criticalOpening || criticalMiddlegame ||
              criticalEndgame || languageText || medals != 0)
                 ? 1
                 : 0;
}

bool AnnotationCriterion::IsActive() const {
    return anyText || anySymbol || colours || training || multimedia || pawnStructure ||
           piecePath || contentFlag19 || criticalOpening || criticalMiddlegame || criticalEndgame ||
           hasPosition || hasVariations || deleted || languageText || classNumber >= 0;
}

void AnnotationCriterion::SetTrainingSearch() {
    training = 1;
    active = 1;
}

std::int32_t AnnotationCriterion::PreCheck(const GameHeader& header) const {
    // Only games are searched; other records only when deleted ones are looked for.
    if (!IsGameRecord(header) && !(deleted && IsMarkedDeleted(header)))
        return kNoMatch;
    const std::uint32_t flags = header.GetContentFlags();
    if (hasPosition && (flags & kFlagStartPosition) == 0)
        return kNoMatch;
    // A negative class number means that no class is wanted. Class 3 needs the word 64579; a word
    // below 64576 is an ECO code and never fits.
    if (classNumber >= 0) {
        const std::uint32_t word = header.GetEcoWord();
        if (word < kFirstClassWord ||
            word - kFirstClassWord != static_cast<std::uint32_t>(classNumber))
            return kNoMatch;
    }
    if (hasVariations && (flags & kFlagVariations) == 0)
        return kNoMatch;
    if (deleted && !IsMarkedDeleted(header))
        return kNoMatch;
    // Every wanted bit has to be in the header here, while MatchMove is content with one: 0x6
    // wanted against 0x2 stored fails.
    if (medals != 0 && (header.GetExtraWord() & medals) != medals)
        return kNoMatch;
    return (active || medals != 0) ? kScanMoves : 0;
}

// The answer 0 says only that these four choices do not rule the game out; the others are not
// looked at.
std::int32_t AnnotationCriterion::MatchHeaderFlags(const GameHeader& header) const {
    const std::uint32_t flags = header.GetContentFlags();
    if ((anyText && (flags & kFlagTexts) == 0) ||
        (hasPosition && (flags & kFlagStartPosition) == 0) ||
        (hasVariations && (flags & kFlagVariations) == 0) || (deleted && !IsMarkedDeleted(header)))
        return kNoMatch;
    return 0;
}

bool AnnotationCriterion::MatchText(const MoveAnnoBlock& block) const {
    if (!block.HasText() && !block.HasPreText())
        return false;
    // Without a search text, any text or pre-text will do. With one of the two empty, only the
    // other can match, as Contains never finds an empty pattern.
    if (text1.Len() == 0 && text2.Len() == 0)
        return true;
    const SString first = text1.Upper();
    const SString second = text2.Upper();
    for (const std::uint16_t type : {std::uint16_t(AnnoTypeText), std::uint16_t(AnnoTypePreText)}) {
        for (std::uint16_t i = 0; i < block.GetCount(); ++i) {
            const AnnoEntry& entry = block.EntryAt(i);
            if (entry.type != type || !entry.text)
                continue;
            const SString text = entry.text->Upper();
            if (Contains(text, first, wholeWord) || Contains(text, second, wholeWord))
                return true;
        }
    }
    return false;
}

bool AnnotationCriterion::MatchSymbols(const MoveAnnoBlock& block) const {
    if (!block.HasSymbols())
        return false;
    if (symbols == std::array<std::uint8_t, 4>{})
        return true;
    // Slot i is compared with byte i of the word, a zero slot is skipped, and one equal slot is
    // enough: {0, 16, 0, 0} matches the word 0x1001, whose byte 1 is 0x10.
    const std::int32_t word = block.GetSymbols();
    for (int i = 0; i < 3; ++i) {
        const std::uint8_t wanted = symbols[static_cast<std::size_t>(i)];
        if (wanted != 0 && ((word >> (8 * i)) & 0xFF) == wanted)
            return true;
    }
    return false;
}

bool AnnotationCriterion::MatchCritical(const MoveAnnoBlock& block) const {
    if (!block.HasCriticalPosition())
        return false;
    const std::int32_t kind = block.GetCriticalPosition();
    return (criticalOpening && kind == kCriticalOpening) ||
           (criticalMiddlegame && kind == kCriticalMiddlegame) ||
           (criticalEndgame && kind == kCriticalEndgame);
}

// out is what the callers add to the move's number: 1 for a critical position or medals, otherwise
// 0. The order matters when a block has several kinds: at move 12 a critical position gives 13,
// but a matching text in the same block gives 12.
bool AnnotationCriterion::MatchMove(const MoveAnnoBlock& block, std::int32_t& out) const {
    out = 0;
    if ((anyText && MatchText(block)) || (anySymbol && MatchSymbols(block)) ||
        (pawnStructure && block.HasPawnStructure()) || (piecePath && block.HasPiecePath()))
        return true;
    if (MatchCritical(block)) {
        out = 1;
        return true;
    }
    if (colours && (block.HasColoredSquares() || block.HasArrows()))
        return true;
    if (medals != 0 && block.HasMedals() && (block.GetMedals() & medals) != 0) {
        out = 1;
        return true;
    }
    return (training && block.HasTraining()) ||
           (languageText && (block.HasTextFor(languageKey) || block.HasPreTextFor(languageKey)));
}

// The counter is shared by the whole recursion and numbers moves with and without annotations. A
// line is counted to its end, then its variations from the last move back to the first: with three
// moves, 0 to 2, a two-move variation at the last move gets 3 and 4, and one at the first move
// starts at 5.
std::int32_t AnnotationCriterion::MatchLine(const MoveLine& line, std::int32_t& counter) const {
    for (int i = 0; i < line.count; ++i, ++counter) {
        const MoveAnnoBlock* block = line.nodes[i].annotations;
        std::int32_t out = 0;
        if (block != nullptr && MatchMove(*block, out))
            return counter + out;
    }
    for (int i = line.count - 1; i >= 0; --i) {
        const LineList* variations = line.nodes[i].variations;
        for (int v = 0; variations != nullptr && v < variations->count; ++v) {
            const std::int32_t hit = MatchLine(variations->lines[v], counter);
            if (hit != kNoMatch)
                return hit;
        }
    }
    return kNoMatch;
}

std::int32_t AnnotationCriterion::MatchGame(const RZGame& game) const {
    const std::int32_t rc = PreCheck(game.header);
    if (rc != kScanMoves)
        return rc;
    std::int32_t counter = 0;
    return MatchLine(game.body.mainLine, counter);
}

// Each wanted kind in the table must have its flag, so one absent flag rules the game out before
// any block is read. The three critical kinds share one flag, and any one of the three multimedia
// bits will do. Medals and language texts have no entry and are left to the blocks.
bool AnnotationCriterion::LacksContentFlag(std::uint32_t flags) const {
    const bool critical = criticalOpening || criticalMiddlegame || criticalEndgame;
    const struct {
        bool wanted;
        std::uint32_t flag;
    } needs[] = {{anyText != 0, kFlagTexts},         {anySymbol != 0, kFlagSymbols},
                 {training != 0, kFlagTraining},     {colours != 0, kFlagColours},
                 {multimedia != 0, kFlagMultimedia}, {pawnStructure != 0, kFlagPawnStructure},
                 {piecePath != 0, kFlagPiecePath},   {contentFlag19 != 0, kFlag19},
                 {critical, kFlagCritical}};
    for (const auto& need : needs) {
        if (need.wanted && (flags & need.flag) == 0)
            return true;
    }
    return false;
}

std::int32_t AnnotationCriterion::MatchStoredGame(const GameHeader& header, FileRza& reader) const {
    const std::int32_t rc = PreCheck(header);
    if (rc != kScanMoves)
        return rc;
    std::int32_t result = kNoMatch;
    // Without an annotation position there is nothing to read, and only the medal test at the end
    // can still give a hit.
    if (header.GetAnnotationPosition() > 0) {
        if (LacksContentFlag(header.GetContentFlags()))
            return kNoMatch;
        // Training, multimedia and flag 19 are settled by the content flags alone.
        if (!(anyText || anySymbol || piecePath || pawnStructure || criticalOpening ||
              criticalMiddlegame || criticalEndgame || medals != 0 || colours || languageText))
            return 0;
        if (reader.ReadProlog(header) == EC_OK) {
            MoveAnnoBlock block;
            for (;;) {
                // The block is reused, so clearing it keeps one move's annotations from counting
                // for the next.
                block.Clear();
                std::int32_t node = -1;
                std::int32_t out = 0;
                if (reader.ReadNextBlock(block, node) != EC_OK || node < 0)
                    break;
                if (MatchMove(block, out)) {
                    // The game-level annotations belong to the start of the game.
                    result = node == FileRza::kGameMoveNumber ? 0 : node + out;
                    break;
                }
            }
        }
    }
    if (result != kNoMatch)
        return result;
    // PreCheck already required every wanted medal in the header, so a medal search that gets here
    // without a hit in the blocks answers 0, the start of the game.
    if (medals != 0 && (header.GetExtraWord() & medals) != 0)
        return 0;
    return result;
}
