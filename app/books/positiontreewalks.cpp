// Visit marks and the page-by-page passes of a position tree.
#include "app/books/positiontree.h"
#include "app/books/recordpage.h"
#include "app/books/treestatus.h"
#include "app/chess/position.h"
#include "platform/system/filesystem.h"

#include <filesystem>

namespace {

constexpr std::uint8_t kSymbolGood = 1;
constexpr std::uint8_t kSymbolExcellent = 3;

} // namespace

// Reading the request also clears it, so one request stops one pass and not the next one as well.
bool PositionTree::TakeAbort() {
    const bool asked = abortRequested_;
    abortRequested_ = false;
    return asked;
}

// Starts a fresh set of visit marks, in a file beside the book or, if that can't be opened, in the
// temporary folder.
int PositionTree::OpenVisitFile() {
    CritSecGuard guard(lock_);
    if (!Usable())
        return TreeStatus::kNotApplicable;
    // Marks from an earlier walk go with their file, so each walk begins with none.
    CloseVisitFile();
    const SString extension = SString("ct0") + SuffixOfVariant(variant_);
    std::string besides = path_.GetStr();
    const auto dot = besides.find_last_of('.');
    if (dot != std::string::npos)
        besides.erase(dot);
    // A file left over beside the book would bring its old marks along, so it is deleted before
    // the new one is made.
    plat::DeleteFile(besides + "." + extension.GetStr());
    visits_ = std::make_unique<VisitFile>(path_, extension);
    if (visits_->GetOpenState() != TreeStatus::kCreated &&
        visits_->GetOpenState() != TreeStatus::kOk) {
        // The fallback serves books in folders that can't be written to. The name is cleared of
        // any existing file first, because only a newly created file is accepted here.
        const std::string temporary =
            plat::GetTempFileName(plat::GetTempPath(), "Tree", extension.GetStr());
        if (temporary.empty())
            return TreeStatus::kInsertFailed;
        plat::DeleteFile(temporary);
        visits_ = std::make_unique<VisitFile>(SString(temporary.c_str()), extension);
        if (visits_->GetOpenState() != TreeStatus::kCreated)
            return TreeStatus::kNoMemory;
    }
    // One page per positions page and one more, all empty.
    return visits_->AddPages(positions_->GetPageCount() + 1) == TreeStatus::kOk
               ? TreeStatus::kOk
               : TreeStatus::kInsertFailed;
}

void PositionTree::CloseVisitFile() {
    CritSecGuard guard(lock_);
    if (!visits_)
        return;
    // The path is copied while the object still exists, and the file is deleted only after the
    // object that used it is gone.
    const SString path = visits_->GetPath();
    visits_.reset();
    plat::DeleteFile(path.GetStr());
}

// Marks are kept by page and record index, not by position. Removing a record shifts the indexes
// behind it, so marks hold only while the book's records stay where they are.
bool PositionTree::IsVisited(const ChessPosition& position) {
    CritSecGuard guard(lock_);
    std::uint32_t page = 0;
    int index = -1, offset = -1;
    bool visited = false;
    return visits_ && LocateRecord(position, page, index, offset) && index < 128 &&
           visits_->TestBit(page, index, visited) == TreeStatus::kOk && visited;
}

void PositionTree::MarkVisited(const ChessPosition& position) {
    CritSecGuard guard(lock_);
    std::uint32_t page = 0;
    int index = -1, offset = -1;
    if (visits_ && LocateRecord(position, page, index, offset))
        visits_->SetBit(page, index);
}

// Hands each record to the change as bytes inside the page buffer, then writes the page back once.
// The change must keep the record's length, as the step to the next record uses the size read
// beforehand. Callers hold the lock and have checked that the tree is usable.
template <typename Change> void PositionTree::ForEachStoredRecord(Change change) {
    const std::uint32_t pages = positions_->GetPageCount();
    // An abort is looked for between pages only, so it never interrupts the work on a page
    // halfway.
    for (std::uint32_t p = 0; p < pages && !TakeAbort(); ++p) {
        if (positions_->IsFreePage(p) || positions_->ReadPage(p) != TreeStatus::kOk)
            continue;
        RecordPage records(positions_->GetPage(), positions_->GetPageSize(),
                           positions_->GetFixedSize());
        if (!records.IsSane())
            continue;
        int at = RecordPage::kHeaderSize;
        for (int i = 0; i < records.GetCount(); ++i) {
            const int size = records.RecordSizeAt(at);
            if (size == 0)
                break;
            change(records.At(at));
            at += size;
        }
        positions_->WritePage(p);
    }
}

int PositionTree::ResetLearnValues(std::uint8_t mask) {
    CritSecGuard guard(lock_);
    if (!Usable())
        return TreeStatus::kNotApplicable;
    ForEachStoredRecord([this, mask](std::uint8_t* record) {
        const int keyLength = PositionKey::LengthOf(record);
        // A record is the key, the move block, the statistics and then the learn bytes. The
        // block's first byte is its length, itself included: with a key of 20 bytes and a block of
        // 5, the learn bytes start at 25 plus the statistics size.
        std::uint8_t* learn = record + keyLength + record[keyLength] + StatisticItem::kPageSize;
        // The mask says which old flags survive, and learnMask is set on top. Flags 0xC0 with mask
        // 0x40 and learnMask 0 become 0x40.
        learn[0] = static_cast<std::uint8_t>((learn[0] & mask) | learnMask);
        learn[1] = 0;
    });
    return TreeStatus::kOk;
}

int PositionTree::KeepGoodMoveSymbols() {
    CritSecGuard guard(lock_);
    if (!Usable())
        return TreeStatus::kNotApplicable;
    ForEachStoredRecord([](std::uint8_t* record) {
        std::uint8_t* moves = record + PositionKey::LengthOf(record);
        // The length byte counts itself, so a block of 5 holds two pairs of move and annotation,
        // at offsets 1 and 3, and a block of 1 holds none.
        const int pairs = std::min((moves[0] - 1) / 2, static_cast<int>(BookMoveList::kMaxMoves));
        for (int i = 0; i < pairs; ++i) {
            std::uint8_t& annotation = moves[2 + 2 * i];
            const std::uint8_t symbol = annotation & PositionItem::kSymbolMask;
            // Only the symbol bits are cleared; the move and the other annotation bits stay.
            if (symbol != kSymbolGood && symbol != kSymbolExcellent)
                annotation &= static_cast<std::uint8_t>(~PositionItem::kSymbolMask);
        }
    });
    return TreeStatus::kOk;
}

// Takes back each entry move in turn and looks up the position before it. The output arrays are
// optional, and those given need room for the maximum number of results.
int PositionTree::LookupPredecessors(const ChessPosition& position, const MoveNode* entries,
                                     int count, MoveNode* found, StatisticItem* statistics,
                                     QuarnItem* learn, EvalItem* evaluation, BookMoveList* moves,
                                     int maximum) {
    CritSecGuard guard(lock_);
    if (!Usable() || position.GetVariant() != variant_)
        return 0;
    int results = 0;
    std::unique_ptr<ChessPosition> before(position.CloneChess());
    for (int i = 0; i < count && results < maximum; ++i) {
        // UndoMove alters the copy, so it is set back to the given position for every entry.
        before->AssignChess(position);
        before->UndoMove(entries[i]);
        // Slots are numbered by hits and not by entries: if entries 0 and 2 are in the book, they
        // fill slots 0 and 1. A miss leaves its slot to the next entry.
        if (!Lookup(*before, statistics ? statistics + results : nullptr,
                    learn ? learn + results : nullptr, evaluation ? evaluation + results : nullptr,
                    moves ? moves + results : nullptr))
            continue;
        if (found != nullptr)
            found[results].AssignMove(entries[i]);
        ++results;
    }
    return results;
}
