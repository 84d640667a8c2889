/*
 * Edits the annotation blocks owned by the moves of a game line or by the game itself. Ply and
 * offset become an index, and AnnotationSlotAt turns that index into a reference to the owning
 * pointer, so a block can be created, swapped or deleted in place. Index -1 stands for the game,
 * which lets one path serve both an empty line and the position before the first move. The comment
 * edits test for empty text before they ask for a block, because asking creates one.
 * DeleteMediaFiles collects the file names before it strips the annotations, since the names are
 * stored in them.
 */
#include "app/game/kernel/cursorannotations.h"
#include "app/game/kernel/stdtext.h"

#include "app/chess/annoentry.h"
#include "app/chess/evalscore.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/trainingitem.h"
#include "app/core/data/boardmarks.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/database/variantbookkinds.h"
#include "app/db/manager/dbmanager.h"
#include "platform/system/filesystem.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Language key of the texts the kernel writes.
constexpr int kCommentKey = 7;
// Annotation kinds of coloured squares and arrows.
constexpr std::int32_t kMarkKinds = 0x30;
// Annotation kinds of audio, picture and video files.
constexpr std::int32_t kMediaKinds = 0x4070000;
// The diagram mark's text and its special characters.
constexpr int kDiagramMessage = 92;
// 158 is above 127, so where char is signed the cast yields -98. ToggleDiagramMark compares it
// with other char values only, so both sides agree. The second character, 4, is removed from texts
// but not written.
constexpr char kDiagramChar = static_cast<char>(158);
constexpr char kOldDiagramChar = static_cast<char>(4);
// The word in front of a Chess960 start number.
constexpr int kStartPositionMessage = 310;

// The block in the slot, created (and attached) when the slot is empty; null without memory.
MoveAnnoBlock* BlockIn(MoveAnnoBlock*& slot) {
    // The slot is a reference to the owner's pointer, so a new block belongs to the move or game
    // at once and the caller must not delete it. Call this only when something is to be stored.
    if (slot == nullptr)
        slot = new (std::nothrow) MoveAnnoBlock;
    return slot;
}

// The block of the move at the offset, created when absent; null on an empty line or without
// memory.
MoveAnnoBlock* BlockOfMoveAt(GameCursor& cursor, int offset) {
    // Unlike the comment edits, which fall back to the game's own block at index -1, this gives
    // null there: evaluations, critical positions and time stamps belong to moves.
    const int index = ClampedIndex(cursor, offset);
    return index < 0 ? nullptr : BlockIn(AnnotationSlotAt(cursor, index));
}

// Deletes an empty block and empties its slot.
void DropIfEmpty(MoveAnnoBlock*& slot) {
    // The slot must become null together with the delete, or the move would keep a pointer to
    // freed memory.
    if (slot != nullptr && slot->GetCount() == 0) {
        delete slot;
        slot = nullptr;
    }
}

// True when the path lies inside the folder (after both were made absolute and normal).
bool LiesInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    // Both paths are resolved first, so a name containing ".." is judged by where it really leads.
    const auto file = std::filesystem::weakly_canonical(path);
    const auto root = std::filesystem::weakly_canonical(folder);
    const auto [rootEnd, fileAt] =
        std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    // Whole path parts are compared, not characters: /a/bc/x is not inside /a/b, although the text
    // begins the same. The folder itself does not count as inside, because nothing of the file's
    // path is left over.
    return rootEnd == root.end() && fileAt != file.end();
}

// The media file names (with their kinds) that games of the database other than `except`
// name.
std::set<std::pair<std::string, int>> MediaNamedElsewhere(Database& database, int except) {
    std::set<std::pair<std::string, int>> names;
    const int count = database.GetGameCount();
    // Game numbers start at 1, so an `except` of 0 leaves no game out.
    for (int n = 1; n <= count; ++n) {
        RZGame other;
        if (n == except || database.LoadGame(n, &other, 0) != 0)
            continue;
        std::vector<LinkedFile> files;
        other.body.CollectLinkedFiles(files);
        // Name and kind form the key together, so the same name used for a sound and for a picture
        // counts as two files.
        for (const LinkedFile& file : files)
            names.emplace(StdText(file.path), file.kind);
    }
    return names;
}

// The folder of a media kind's files (16 audio, 17 pictures, 18 video).
const DirEntry& MediaFolder(const RzgDatabase& database, int kind) {
    if (kind == AnnoTypeAudio)
        return database.audioFolder;
    // Any kind other than audio and picture ends up at the video folder.
    return kind == AnnoTypePicture ? database.pictureFolder : database.videoFolder;
}

} // namespace

int StoredChess960Number(const Position& position) {
    // The pointer form of the cast gives null for another kind of position, where the reference
    // form would throw. The number 0 is a valid result, so callers test for >= 0.
    const auto* chess = dynamic_cast<const ChessPosition*>(&position);
    return chess == nullptr ? -1 : chess->GetChess960Number();
}

MoveAnnoBlock*& AnnotationSlotAt(GameCursor& cursor, int index) {
    // Only negative indexes are caught here; an index at or past the line's end must be ruled out
    // by the caller.
    if (index < 0)
        return cursor.game->body.gameAnnotations;
    return cursor.GetMove(index).annotations;
}

int ClampedIndex(GameCursor& cursor, int offset) {
    const int length = cursor.GetLineLength();
    // The order of min and max matters. With 5 moves and ply 3, offset -1 gives 2 and offset 4
    // gives 7, cut to 4. With no moves the upper bound is -1 and wins over the 0, which names the
    // game.
    return std::min(std::max(cursor.GetPly() + offset, 0), length - 1);
}

MoveAnnoBlock* GetLastMoveAnnotations(GameCursor& cursor, bool& created) {
    MoveAnnoBlock* block = AnnotationSlotAt(cursor, cursor.GetPly() - 1);
    // Without memory the result is null while created is still true, so test the pointer first.
    created = block == nullptr;
    return created ? new (std::nothrow) MoveAnnoBlock : block;
}

void SetLastMoveAnnotations(GameCursor& cursor, MoveAnnoBlock* block) {
    MoveAnnoBlock*& slot = AnnotationSlotAt(cursor, cursor.GetPly() - 1);
    // Storing the block that is already attached must not delete it. Passing null deletes the old
    // block and leaves the slot empty.
    if (slot != block)
        delete slot;
    slot = block;
}

void ReadMarks(GameCursor& cursor, SquareMap& squares, ArrowList& arrows) {
    const MoveAnnoBlock* block = AnnotationSlotAt(cursor, cursor.GetPly() - 1);
    if (block == nullptr)
        return;
    if (block->HasArrows())
        arrows = ArrowList(block->GetArrows());
    if (block->HasColoredSquares()) {
        // The squares are replaced, not added to: marks already in the map are cleared first.
        squares.Clear();
        squares.SetFromSquareList(SquareList(block->GetColoredSquares()));
    }
}

void StoreMarks(GameCursor& cursor, const SquareMap& squares, const ArrowList& arrows) {
    const SString squareText = SquareList(squares).GetText();
    const SString& arrowText = arrows.GetText();
    // Both texts must be empty to take this way out. With arrows alone, the empty square text is
    // still written below, so old squares do not survive.
    if (squareText.Len() == 0 && arrowText.Len() == 0) {
        RemoveMarksOfLastMove(cursor);
        return;
    }
    MoveAnnoBlock* block = BlockIn(AnnotationSlotAt(cursor, cursor.GetPly() - 1));
    if (block == nullptr)
        return;
    block->SetColoredSquares(squareText);
    block->SetArrows(arrowText);
}

void RemoveMarksOfLastMove(GameCursor& cursor) {
    MoveAnnoBlock*& slot = AnnotationSlotAt(cursor, cursor.GetPly() - 1);
    if (slot == nullptr)
        return;
    slot->RemoveKinds(kMarkKinds);
    // A block that still holds a comment or another kind stays attached.
    DropIfEmpty(slot);
}

void SetMoveComment(GameCursor& cursor, const SString& text, int offset) {
    if (text.Len() == 0)
        return;
    const int index = ClampedIndex(cursor, offset);
    if (MoveAnnoBlock* block = BlockIn(AnnotationSlotAt(cursor, index)))
        block->AppendText(text, 0, kCommentKey);
}

void AddCommentBefore(GameCursor& cursor, const SString& text, int offset) {
    if (text.Len() == 0)
        return;
    const int index = ClampedIndex(cursor, offset);
    MoveAnnoBlock* block = BlockIn(AnnotationSlotAt(cursor, index));
    if (block == nullptr)
        return;
    // Before the first move the game's comment takes the text.
    if (index < 0)
        block->AppendText(text, 0, kCommentKey);
    else
        block->AppendPreText(text, 0, kCommentKey);
}

void SetMoveSymbol(GameCursor& cursor, int code, int offset) {
    const int index = ClampedIndex(cursor, offset);
    // Index -1 means an empty line, where there is no move to carry a symbol.
    if (index >= 0)
        cursor.SetMoveAnnotation(index, code);
}

void MergeAnnotations(GameCursor& cursor, const MoveAnnoBlock* block, int offset) {
    if (block == nullptr)
        return;
    if (MoveAnnoBlock* target = BlockIn(AnnotationSlotAt(cursor, ClampedIndex(cursor, offset))))
        target->Merge(*block);
}

void SetEngineEval(GameCursor& cursor, const EvalScore& score, int offset) {
    // Tested before the block is fetched, so a score without a value creates no block.
    if (score.kind == -1)
        return;
    if (MoveAnnoBlock* block = BlockOfMoveAt(cursor, offset))
        block->SetEngineEval(score);
}

void SetCriticalPosition(GameCursor& cursor, std::int32_t value, int offset) {
    // Keeps the low 16 bits: 0x12345 is stored as 0x2345.
    if (MoveAnnoBlock* block = BlockOfMoveAt(cursor, offset))
        block->SetCriticalPosition(value & 0xFFFF);
}

void SetTimeStamp(GameCursor& cursor, std::int32_t milliseconds, int offset) {
    MoveAnnoBlock* block = BlockOfMoveAt(cursor, offset);
    // A zero stamp matters only where an old stamp has to be cleared; without one the block is
    // left as it is.
    if (block == nullptr || (milliseconds == 0 && !block->HasSync()))
        return;
    block->SetSync(milliseconds);
}

bool GetTimeStamp(const MoveNode& node, std::int32_t& milliseconds) {
    // On false the caller's milliseconds keep their former value.
    if (node.annotations == nullptr || !node.annotations->HasSync())
        return false;
    milliseconds = node.annotations->GetSync();
    return true;
}

TrainingItem* GetTrainingItem(const MoveNode& node) {
    if (node.annotations == nullptr)
        return nullptr;
    // The node is const, yet its block can still change here, because constness does not reach
    // through the pointer.
    AnnoObject* held = node.annotations->GetTraining();
    auto* holder = dynamic_cast<TrainingItemHolder*>(held);
    if (holder == nullptr && held != nullptr) {
        // A question read from storage is kept as its stored bytes (written back unchanged);
        // the first time it is asked it becomes a question the kernel can score.
        auto read = std::make_unique<TrainingItemHolder>();
        read->Read(held->ToPayload());
        // The plain pointer is taken before the move, which leaves the unique_ptr null; the block
        // owns the holder from then on.
        holder = read.get();
        node.annotations->SetTraining(std::move(read));
    }
    return holder == nullptr ? nullptr : holder->GetItem();
}

MoveInputItem* GetMoveInputItem(const MoveNode& node) {
    return dynamic_cast<MoveInputItem*>(GetTrainingItem(node));
}

void AddMoveInputItem(GameCursor& cursor, const Move& move, int offset, std::int16_t points,
                      std::int16_t answerValue) {
    const int ply = cursor.GetPly() + offset;
    // The offset is not clamped here. After the last of 3 moves the ply is 3, so offset 0 lies
    // outside and adds nothing, while -1 names the last move.
    if (ply < 0 || ply >= cursor.GetLineLength())
        return;
    MoveAnnoBlock* block = BlockIn(AnnotationSlotAt(cursor, ply));
    if (block == nullptr || block->HasTraining())
        return;
    auto item = std::make_unique<MoveInputItem>();
    CompactMove answer;
    answer.from = move.from;
    answer.to = move.to;
    answer.special = move.special;
    answer.promotion = move.promotion;
    item->AddAnswer(answer);
    // Answer 0 is the one just added, so AddAnswer has to come first.
    item->SetAnswerPoints(0, answerValue);
    item->maxPoints = points;
    block->SetTraining(std::make_unique<TrainingItemHolder>(std::move(item)));
}

void ToggleDiagramMark(GameCursor& cursor) {
    bool created = false;
    MoveAnnoBlock* block = GetLastMoveAnnotations(cursor, created);
    if (block == nullptr)
        return;
    std::string text = StdText(block->GetText(kCommentKey));
    const std::string marker = StdText(GetMessageText(kDiagramMessage)) + " " + kDiagramChar;
    bool found = false;
    // Each search starts again at the front, since erasing shifts the text and can join its
    // remains into a new marker.
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker)) {
        text.erase(at, marker.size());
        found = true;
        // Takes away the blank that was inserted behind the marker. A comment that held only the
        // mark thus shrinks from marker and blank to an empty text.
        if (at == 0 && !text.empty() && text[0] == ' ')
            text.erase(0, 1);
    }
    // Diagram characters without the word in front count as a mark too: they are erased and no new
    // mark is added. The marker goes in only when neither form was present.
    if (text.find_first_of(std::string{kDiagramChar, kOldDiagramChar}) != std::string::npos)
        std::erase_if(text, [](char c) { return c == kDiagramChar || c == kOldDiagramChar; });
    else if (!found)
        text.insert(0, marker + " ");
    block->SetText(SString(text.c_str()), 0, kCommentKey);
    // An existing block was changed in place; a new one is still loose and must be handed over.
    if (created)
        SetLastMoveAnnotations(cursor, block);
}

void AddVariantComment(GameCursor& cursor) {
    const int variant = cursor.position->GetVariant();
    if (variant == Variant::kClassical)
        return;
    std::string text = StdText(GetVariantName(variant));
    if (variant == Variant::kChess960) {
        // The number comes from the game's start position, not from the position at the cursor.
        const int number = StoredChess960Number(*cursor.game->body.setup.position);
        if (number >= 0)
            text += "-" + StdText(GetMessageText(kStartPositionMessage)) + " " +
                    std::to_string(number == 0 ? 960 : number);
    }
    cursor.game->body.AddGameComment(SString(text.c_str()), false);
}

void DeletePreviousMoves(GameCursor& cursor) {
    // At ply 1 the position before the last move is already the start.
    if (cursor.GetPly() < 2)
        return;
    cursor.Back(true);
    // The new start is set from the main line, so all variations are left first.
    while (cursor.GetDepth() > 0)
        cursor.LeaveVariation();
    cursor.MakeCurrentPositionStart();
    cursor.Forward();
}

void TrimRemainingMoves(GameCursor& cursor) {
    // Stepping back makes the ply 0, which is below the length 1, so the cut below takes the
    // single move as well. In a longer line with the cursor at its end nothing is cut.
    if (cursor.GetLineLength() == 1 && cursor.GetPly() > 0 && cursor.GetVariationCount(0) <= 0)
        cursor.Back(false);
    if (cursor.GetPly() < cursor.GetLineLength())
        cursor.DeleteRemainingMoves();
}

void RemoveAnnotationsWithMedia(GameCursor& cursor, std::int32_t mask, const DirEntry& database) {
    cursor.GotoStart();
    GameBody& body = cursor.game->body;
    // The game's own block is freed separately from the main line's moves. As -1 has all bits set,
    // the media test below holds for it too.
    if (mask == -1) {
        body.FreeGameAnnotations();
        body.mainLine.RemoveAnnotations(0, body.mainLine.count, -1, true);
        cursor.game->header.annotator = RZAnnotator();
    } else {
        body.RemoveAnnotations(mask, true);
    }
    // Kept in this order on purpose: the media annotations are gone by now, so no file is
    // deleted; a media file may be shared with other games of the database.
    if ((mask & kMediaKinds) != 0 && database.GetName().Len() != 0)
        DeleteMediaFiles(cursor, database);
}

void DeleteMediaFiles(GameCursor& cursor, const DirEntry& database) {
    GameBody& body = cursor.game->body;
    std::vector<LinkedFile> files;
    body.CollectLinkedFiles(files);
    DatabaseRef ref(database.GetFull());
    RzgDatabase* native = ref.Get() == nullptr ? nullptr : ref.Get()->AsRzgDatabase();
    // Without linked files the costly pass over the other games is skipped. A database that is not
    // native loses no files, but the annotations still go.
    if (native != nullptr && !files.empty()) {
        const auto shared = MediaNamedElsewhere(*native, cursor.game->header.gameNumber);
        // At most 1000 names are handled in one call.
        for (std::size_t i = 0; i < files.size() && i < 1000; ++i) {
            const LinkedFile& file = files[i];
            if (shared.contains({StdText(file.path), file.kind}))
                continue;
            DirEntry path;
            GetMediaFilePath(native, &path, file.path, file.kind);
            const std::filesystem::path target(plat::ToLinuxPath(StdText(path.GetFull())));
            const std::string folder = StdText(MediaFolder(*native, file.kind).GetFull());
            // The error code overload keeps a file that cannot be removed from throwing, so the
            // loop and the removal of the annotations go on.
            std::error_code ignored;
            if (LiesInside(target, plat::ToLinuxPath(folder)))
                std::filesystem::remove(target, ignored);
        }
    }
    body.RemoveAnnotations(kMediaKinds, true);
}
