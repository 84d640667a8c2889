/*
 * Looks up, adds, changes and removes position records spread over three files: a bitmask telling
 * which tree nodes are split, an index from node to page, and the pages of records. An access
 * normalises the position, hashes its key, walks the bitmask to an unsplit node and searches that
 * node's page. Offsets and record pointers refer to the one page buffer of positions_ and last
 * until another page is loaded. lock_ guards that buffer, work_ and lookupItems_, and helpers such
 * as Locate expect it to be held.
 */
#include "app/books/positiontree.h"

#include "app/books/recordpage.h"
#include "app/books/treestatus.h"
#include "app/chess/gameheader.h"
#include "app/chess/position.h"
#include "platform/system/filesystem.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The parts WriteInPlace replaces.
constexpr int kPartStatistics = 1;
constexpr int kPartLearn = 2;
constexpr int kPartEvaluation = 4;

// The deepest level mask a split may start from.
constexpr std::uint32_t kDeepestMask = 0x40000000;

SString ExtensionOf(const char* base, int variant) {
    return SString(base) + PositionTree::SuffixOfVariant(variant);
}

SString LowerExtension(const SString& path) {
    std::string text = path.GetStr();
    const auto dot = text.find_last_of('.');
    // A dot before the last slash belongs to a directory name, so the path counts as having no
    // extension.
    const auto slash = text.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return SString();
    std::string extension = text.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return SString(extension.c_str());
}

std::uint64_t SizeOf(FileIO* file) {
    return file != nullptr ? file->GetSize64() : 0;
}

} // namespace

PositionTree::PositionTree(const SString& path, int /*openFlags*/)
    : path_(path), variant_(VariantOfPath(path)) {
    Open();
}

PositionTree::~PositionTree() {
    // Runs while the three files are still alive, since members are destroyed after this body.
    if (cache_)
        FlushInsertCache();
}

// Compares the lower-cased extension with the suffixed forms, so "rtg-960" gives 2; a plain "rtg"
// and unknown extensions both give 0.
int PositionTree::VariantOfPath(const SString& path) {
    const SString extension = LowerExtension(path);
    for (int variant = 1; variant <= 4; ++variant) {
        if (extension == ExtensionOf("rtg", variant))
            return variant;
    }
    return 0;
}

SString PositionTree::SuffixOfVariant(int variant) {
    switch (variant) {
    case 1:
        return SString("-g");
    case 2:
        return SString("-960");
    case 3:
        return SString("-ouk");
    case 4:
        return SString("-t");
    default:
        return SString();
    }
}

// Opens the three files and reduces their states to one openError_. A positions file that was just
// created is accepted at once; an existing one needs the bitmask and the index to report kOk too,
// so a companion reported as kCreated becomes an error.
void PositionTree::Open() {
    positions_ = std::make_unique<PositionFile>(path_, ExtensionOf("rtg", variant_));
    bitmask_ = std::make_unique<BitMaskFile>(path_, ExtensionOf("rtb", variant_));
    index_ = std::make_unique<PageFile>(path_, ExtensionOf("rto", variant_));
    const int positionsState = positions_->GetOpenState();
    created_ = positionsState == TreeStatus::kCreated;
    if (positionsState == TreeStatus::kCreated)
        openError_ = 0;
    else if (positionsState != TreeStatus::kOk)
        openError_ = positionsState;
    else if (bitmask_->GetOpenState() != TreeStatus::kOk)
        openError_ = bitmask_->GetOpenState();
    else
        openError_ = index_->GetOpenState();
    // A layout whose keys carry the side to move is not read by this program.
    if (openError_ == 0 && positions_->HasSideKeys())
        openError_ = TreeStatus::kDamaged;
    if (openError_ == 0) {
        work_ = std::make_unique<PositionItem>(variant_);
        if (!work_)
            openError_ = TreeStatus::kNoMemory;
    }
}

SString PositionTree::GetFileName() const {
    CritSecGuard guard(lock_);
    return positions_ ? positions_->GetPath() : SString();
}

int PositionTree::GetAccessMode() const {
    CritSecGuard guard(lock_);
    if (!positions_ || !index_ || !bitmask_)
        return 0;
    return positions_->GetAccessRights() & index_->GetAccessRights() & bitmask_->GetAccessRights();
}

std::uint64_t PositionTree::GetTotalSize() const {
    CritSecGuard guard(lock_);
    return SizeOf(positions_.get()) + SizeOf(index_.get()) + SizeOf(bitmask_.get());
}

std::uint32_t PositionTree::GetSizeKB() const {
    return static_cast<std::uint32_t>(GetTotalSize() / 1024);
}

// Also called by Reopen with lock_ already held, so the lock must let the same thread enter again.
void PositionTree::CloseHandles() {
    CritSecGuard guard(lock_);
    for (FileIO* file : {static_cast<FileIO*>(positions_.get()), static_cast<FileIO*>(index_.get()),
                         static_cast<FileIO*>(bitmask_.get())}) {
        if (file != nullptr)
            file->Close();
    }
}

int PositionTree::Reopen() {
    CritSecGuard guard(lock_);
    // Flushing comes before the handles are closed; they are closed whatever it answers, and its
    // status is returned.
    const int flushed = FlushInsertCache();
    CloseHandles();
    return flushed;
}

std::uint32_t PositionTree::GetBookFlags() const {
    CritSecGuard guard(lock_);
    return positions_ ? positions_->GetBookFlags() : 0;
}

void PositionTree::SetBookFlags(std::uint32_t flags) {
    CritSecGuard guard(lock_);
    if (positions_ && Usable())
        positions_->SetBookFlags(flags);
}

std::uint32_t PositionTree::GetPositionCount() const {
    CritSecGuard guard(lock_);
    return positions_ && Usable() ? positions_->GetPositionCount() : 0;
}

int PositionTree::CopyFiles(const SString& targetPath) {
    CritSecGuard guard(lock_);
    if (!Usable())
        return TreeStatus::kNotApplicable;
    // The copies are made from the files on disk, so the headers have to be written before closing
    // and copying.
    positions_->WriteHeader();
    positions_->WriteBookHeader();
    index_->WriteHeader();
    bitmask_->WriteHeader();
    for (FileIO* file : {static_cast<FileIO*>(positions_.get()), static_cast<FileIO*>(index_.get()),
                         static_cast<FileIO*>(bitmask_.get())}) {
        const SString source = file->GetPath();
        const SString extension = LowerExtension(source);
        std::string target = targetPath.GetStr();
        const auto dot = target.find_last_of('.');
        // The target takes the extension of the file being copied: "new.rtg" with the index
        // extension "rto" gives "new.rto".
        if (dot != std::string::npos)
            target.erase(dot);
        target += "." + std::string(extension.GetStr());
        file->Close();
        if (!plat::CopyFile(source.GetStr(), target, false))
            return TreeStatus::kNoMemory;
    }
    return TreeStatus::kOk;
}

int PositionTree::Clear() {
    CritSecGuard guard(lock_);
    if (Usable()) {
        const int flushed = FlushInsertCache();
        if (flushed != TreeStatus::kOk)
            return flushed;
    }
    // Copied out because the paths are needed after the file objects are gone. Deletion has to
    // wait for the resets, since the PositionFile destructor may still write its header.
    const SString paths[3] = {positions_->GetPath(), index_->GetPath(), bitmask_->GetPath()};
    work_.reset();
    positions_.reset();
    index_.reset();
    bitmask_.reset();
    for (const SString& path : paths)
        plat::DeleteFile(path.GetStr());
    Open();
    return openError_;
}

// Walks down from the root while the node's bit says it has been split. The mask is a run of low
// one bits and the node number is the mask plus the hash bits under it, so the levels hold nodes
// 0, then 1-2, then 3-6. With hash 5 (binary 101) and nodes 0 and 2 split, m goes 0, 1, 3 and the
// nodes are 0, 1 + 1 = 2 and 3 + 1 = 4; the answer is node 4, mask 3.
void PositionTree::FindNode(std::uint32_t hash, std::uint32_t& node, std::uint32_t& mask) const {
    std::uint32_t m = 0;
    while (bitmask_->TestBit(m + (m & hash)) && 2 * m < 0x7FFFFFFE)
        m = 2 * m + 1;
    mask = m;
    node = m + (m & hash);
}

// Loads work_ for the calls that follow. They read its key, hash and flags, so another Prepare
// replaces what belongs to the first position.
bool PositionTree::Prepare(const ChessPosition& position) {
    return Usable() && work_ && work_->SetPosition(position);
}

// A false answer covers a node without a page, a failed read and a key not on the page. After
// true, offset points into the page buffer and page is what WritePage needs after a change.
bool PositionTree::Locate(const PositionItem& item, std::uint32_t& page, int& index, int& offset) {
    std::uint32_t node = 0, mask = 0;
    FindNode(item.GetHash(), node, mask);
    if (index_->GetPage(node, page) != TreeStatus::kOk || page == PageFile::kNoPage)
        return false;
    if (positions_->ReadPage(page) != TreeStatus::kOk)
        return false;
    RecordPage records(positions_->GetPage(), positions_->GetPageSize(),
                       positions_->GetFixedSize());
    records.Find(item.GetKey(), index, offset);
    return index >= 0;
}

void PositionTree::ReadParts(const PositionItem& item, const std::uint8_t* record,
                             StatisticItem* statistics, QuarnItem* learn, EvalItem* evaluation,
                             BookMoveList* moves) const {
    const int keyLength = PositionKey::LengthOf(record);
    // The list length counts its own byte, so key length plus list length reaches the fixed items:
    // statistics at 0, learn at 30, evaluation at 32.
    const std::uint8_t* fixed = record + keyLength + record[keyLength];
    // When flag bit 0 is set, statistics and evaluation are turned back to the caller's colours;
    // learn data is passed through as stored.
    const bool swapped = (item.GetFlags() & 1) != 0;
    if (statistics != nullptr) {
        statistics->ReadBytes(fixed);
        if (swapped)
            statistics->SwapColours();
    }
    if (learn != nullptr)
        learn->ReadBytes(fixed + StatisticItem::kPageSize);
    if (evaluation != nullptr) {
        evaluation->ReadBytes(fixed + StatisticItem::kPageSize + QuarnItem::kPageSize);
        if (swapped)
            evaluation->MirrorSymbol();
    }
    if (moves != nullptr)
        item.DecodeMoves(record + keyLength, *moves);
}

bool PositionTree::LocateRecord(const ChessPosition& position, std::uint32_t& page, int& index,
                                int& offset) {
    return Prepare(position) && Locate(*work_, page, index, offset);
}

bool PositionTree::Lookup(const ChessPosition& position, StatisticItem* statistics,
                          QuarnItem* learn, EvalItem* evaluation, BookMoveList* moves) {
    CritSecGuard guard(lock_);
    std::uint32_t page = 0;
    int index = -1, offset = -1;
    if (!LocateRecord(position, page, index, offset))
        return false;
    ReadParts(*work_, positions_->GetPage() + offset, statistics, learn, evaluation, moves);
    return true;
}

// Plays the legal candidates, up to kMaxCandidates considered, on a copy of the position and looks
// up the positions they lead to. A first pass finds the pages, a second reads them and fills the
// outputs. Results are packed from slot 0 in page order, not candidate order, so found tells which
// move a slot belongs to.
int PositionTree::LookupMoves(const ChessPosition& position, const CompactMove* candidates,
                              int count, CompactMove* found, StatisticItem* statistics,
                              QuarnItem* learn, EvalItem* evaluation, BookMoveList* moves,
                              int maximum) {
    CritSecGuard guard(lock_);
    if (!Usable() || position.GetVariant() != variant_)
        return 0;
    struct Candidate {
        int index;
        std::uint32_t page;
        PositionItem* item;
    };
    std::vector<Candidate> pending;
    const int considered = std::min(count, kMaxCandidates);
    // Kept between calls for reuse. Each candidate needs its own item, because its key and flags
    // are read again in the second pass.
    while (lookupItems_.size() < static_cast<std::size_t>(considered))
        lookupItems_.push_back(std::make_unique<PositionItem>(variant_));
    std::unique_ptr<ChessPosition> child(position.CloneChess());
    for (int i = 0; i < considered; ++i) {
        child->AssignChess(position);
        const CompactMove& move = candidates[i];
        if (!child->IsLegal(move))
            continue;
        child->MakeMove(move.from, move.to, move.promotion);
        PositionItem* item = lookupItems_[static_cast<std::size_t>(i)].get();
        if (!item->SetPosition(*child))
            continue;
        std::uint32_t node = 0, mask = 0, page = PageFile::kNoPage;
        FindNode(item->GetHash(), node, mask);
        if (index_->GetPage(node, page) != TreeStatus::kOk || page == PageFile::kNoPage)
            continue;
        pending.push_back({i, page, item});
    }
    // Visiting the candidates by page reads each page once.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const Candidate& a, const Candidate& b) { return a.page < b.page; });
    int results = 0;
    for (const Candidate& candidate : pending) {
        if (results >= maximum)
            break;
        if (positions_->ReadPage(candidate.page) != TreeStatus::kOk)
            continue;
        RecordPage records(positions_->GetPage(), positions_->GetPageSize(),
                           positions_->GetFixedSize());
        int index = -1, offset = -1;
        records.Find(candidate.item->GetKey(), index, offset);
        if (index < 0)
            continue;
        if (found != nullptr)
            found[results] = candidates[candidate.index];
        ReadParts(*candidate.item, records.At(offset), statistics ? statistics + results : nullptr,
                  learn ? learn + results : nullptr, evaluation ? evaluation + results : nullptr,
                  moves ? moves + results : nullptr);
        ++results;
    }
    return results;
}

// Overwrites fixed-size items in the page buffer, so the record neither grows nor moves. A pointer
// is dereferenced when its bit is in part; the others may be null. Statistics and evaluation
// arrive in the real orientation and are turned on a copy when flag bit 0 is set.
int PositionTree::WriteInPlace(const ChessPosition& position, int part,
                               const StatisticItem* statistics, const QuarnItem* learn,
                               const EvalItem* evaluation) {
    CritSecGuard guard(lock_);
    std::uint32_t page = 0;
    int index = -1, offset = -1;
    if (!LocateRecord(position, page, index, offset))
        return TreeStatus::kNotApplicable;
    std::uint8_t* record = positions_->GetPage() + offset;
    const int keyLength = PositionKey::LengthOf(record);
    std::uint8_t* fixed = record + keyLength + record[keyLength];
    const bool swapped = (work_->GetFlags() & 1) != 0;
    if (part & kPartStatistics) {
        StatisticItem stored = *statistics;
        if (swapped)
            stored.SwapColours();
        stored.WriteBytes(fixed);
    }
    if (part & kPartLearn)
        learn->WriteBytes(fixed + StatisticItem::kPageSize);
    if (part & kPartEvaluation) {
        EvalItem stored = *evaluation;
        if (swapped)
            stored.MirrorSymbol();
        stored.WriteBytes(fixed + StatisticItem::kPageSize + QuarnItem::kPageSize);
    }
    return positions_->WritePage(page);
}

int PositionTree::Update(const ChessPosition& position, const StatisticItem& statistics,
                         const QuarnItem& learn, const EvalItem& evaluation) {
    return WriteInPlace(position, kPartStatistics | kPartLearn | kPartEvaluation, &statistics,
                        &learn, &evaluation);
}

int PositionTree::SetLearnItem(const ChessPosition& position, const QuarnItem& learn) {
    return WriteInPlace(position, kPartLearn, nullptr, &learn, nullptr);
}

int PositionTree::SetEvalItem(const ChessPosition& position, const EvalItem& evaluation) {
    return WriteInPlace(position, kPartEvaluation, nullptr, nullptr, &evaluation);
}

int PositionTree::SetMoves(const ChessPosition& position, const BookMoveList& moves) {
    CritSecGuard guard(lock_);
    std::uint32_t page = 0;
    int index = -1, offset = -1;
    if (!LocateRecord(position, page, index, offset))
        return TreeStatus::kNotApplicable;
    const std::uint8_t* stored = positions_->GetPage() + offset;
    const int keyLength = PositionKey::LengthOf(stored);
    // Built in a separate buffer, because ReplaceRecord removes the old record from the page that
    // stored points into. A 20-byte key with two codable moves gives 20 + 5 + 33 = 58 bytes.
    std::uint8_t record[PositionItem::kMaxRecordSize] = {};
    std::memcpy(record, stored, static_cast<std::size_t>(keyLength));
    const int movesLength = work_->EncodeMoves(moves, record + keyLength);
    std::memcpy(record + keyLength + movesLength, stored + keyLength + stored[keyLength],
                PositionItem::kFixedSize);
    return ReplaceRecord(page, index, offset, record,
                         keyLength + movesLength + PositionItem::kFixedSize, work_->GetHash());
}

int PositionTree::AddPosition(const ChessPosition& position, const GameHeader* header) {
    CritSecGuard guard(lock_);
    if (!Prepare(position))
        return TreeStatus::kNotApplicable;
    // Prepare has cleared the current move through SetPosition, so the record carries an empty
    // move list. The items may still hold values from earlier use of work_ and are set afresh.
    work_->statistics =
        header != nullptr ? StatisticItem::FromGame(*header) : StatisticItem::FromLine();
    if (work_->GetFlags() & 1)
        work_->statistics.SwapColours();
    work_->learn = QuarnItem();
    work_->evaluation = EvalItem();
    return Insert(*work_);
}

int PositionTree::RemovePosition(const ChessPosition& position) {
    CritSecGuard guard(lock_);
    std::uint32_t page = 0;
    int index = -1, offset = -1;
    if (!LocateRecord(position, page, index, offset))
        return TreeStatus::kNotApplicable;
    RecordPage records(positions_->GetPage(), positions_->GetPageSize(),
                       positions_->GetFixedSize());
    const int removed = records.Remove(index, offset);
    if (removed != TreeStatus::kOk)
        return removed;
    const int written = positions_->WritePage(page);
    // Counted down after a successful write, and not below zero. The page stays with its node even
    // when its last record goes.
    if (written == TreeStatus::kOk && positions_->GetPositionCount() > 0)
        positions_->SetPositionCount(positions_->GetPositionCount() - 1);
    return written;
}

int PositionTree::Insert(const PositionItem& item) {
    CritSecGuard guard(lock_);
    if (!Usable() || item.GetVariant() != variant_)
        return TreeStatus::kNotApplicable;
    std::uint8_t record[PositionItem::kMaxRecordSize] = {};
    const int size = item.WriteBytes(record);
    if (size > positions_->GetPageSize() - RecordPage::kHeaderSize)
        return TreeStatus::kNotApplicable;
    std::uint32_t page = 0;
    int index = -1, offset = -1;
    if (Locate(item, page, index, offset))
        return MergeRecord(page, index, offset, record);
    const int inserted = InsertRecord(record, size, item.GetHash());
    if (inserted == TreeStatus::kOk)
        positions_->SetPositionCount(positions_->GetPositionCount() + 1);
    return inserted;
}

// Expects the page loaded by Locate and a record with the same key, which is why one keyLength
// serves both. Statistics are added, a nonzero new evaluation replaces the stored one, and the
// learn item changes in its first byte alone. If no move is added the page is written as it
// stands; otherwise the longer record goes through ReplaceRecord.
int PositionTree::MergeRecord(std::uint32_t page, int index, int offset,
                              const std::uint8_t* record) {
    std::uint8_t* stored = positions_->GetPage() + offset;
    const int keyLength = PositionKey::LengthOf(stored);
    std::uint8_t* storedMoves = stored + keyLength;
    std::uint8_t* fixed = storedMoves + storedMoves[0];
    const std::uint8_t* newMoves = record + keyLength;
    const std::uint8_t* newFixed = newMoves + newMoves[0];

    StatisticItem statistics, added;
    statistics.ReadBytes(fixed);
    added.ReadBytes(newFixed);
    statistics.Add(added);
    statistics.WriteBytes(fixed);

    std::uint8_t& storedFlags = fixed[StatisticItem::kPageSize];
    const std::uint8_t newFlags = newFixed[StatisticItem::kPageSize];
    if (!mergeMarks) {
        storedFlags |= learnMask;
    } else {
        // New marks count when bit 6 or 7 is set. Stored 0x81, new 0x42 and learnMask 0 give 0x42,
        // then (0x42 | 0x81) & ~0x40 = 0x83; a new 0x02 would be passed over and leave 0x81.
        std::uint8_t result = (newFlags & 0xC0) != 0 ? newFlags : storedFlags;
        result |= learnMask;
        if (result != 0 || (storedFlags & 0x80) != 0)
            result = static_cast<std::uint8_t>((result | storedFlags) & ~0x40);
        storedFlags = result;
    }
    const int evalOffset = StatisticItem::kPageSize + QuarnItem::kPageSize;
    if (newFixed[evalOffset] != 0)
        fixed[evalOffset] = newFixed[evalOffset];

    // Moves already known take a new annotation in place; unknown ones lengthen the record.
    std::uint8_t merged[PositionItem::kMaxRecordSize] = {};
    int mergedLength = storedMoves[0];
    std::memcpy(merged, stored, static_cast<std::size_t>(keyLength + mergedLength));
    for (int j = 1; j + 1 < newMoves[0]; j += 2) {
        bool known = false;
        // Searching the stored moves alone is enough, because WriteBytes supplies at most one new
        // move.
        for (int i = 1; i + 1 < storedMoves[0]; i += 2) {
            if (storedMoves[i] == newMoves[j]) {
                known = true;
                // An annotation of 0 keeps the stored one. Otherwise both images are updated: the
                // page for the case that no move is added, merged for the case that one is.
                if (newMoves[j + 1] != 0) {
                    storedMoves[i + 1] = newMoves[j + 1];
                    merged[keyLength + i + 1] = newMoves[j + 1];
                }
            }
        }
        // The length byte holds at most 255, which is 1 + 2 * 127; further unknown moves are
        // dropped. With a 31-byte key that makes 31 + 255 + 33 = 319 bytes, within the 320 of
        // merged.
        if (!known && mergedLength + 2 <= 255) {
            merged[keyLength + mergedLength] = newMoves[j];
            merged[keyLength + mergedLength + 1] = newMoves[j + 1];
            mergedLength += 2;
        }
    }
    if (mergedLength == storedMoves[0])
        return positions_->WritePage(page);
    merged[keyLength] = static_cast<std::uint8_t>(mergedLength);
    // The fixed items in the page already hold the merged values and are copied before
    // ReplaceRecord removes the record.
    std::memcpy(merged + keyLength + mergedLength, fixed, PositionItem::kFixedSize);
    return ReplaceRecord(page, index, offset, merged,
                         keyLength + mergedLength + PositionItem::kFixedSize,
                         PositionKey::Hash(merged));
}

// Used when a record's size changes. The new record must lie outside the page buffer, which Remove
// and the page read in InsertRecord overwrite. The size is tested first, so an oversized record is
// refused with the old one still in place. The position count is not touched, since the record is
// exchanged, not added.
int PositionTree::ReplaceRecord(std::uint32_t page, int index, int offset,
                                const std::uint8_t* record, int size, std::uint32_t hash) {
    if (size > positions_->GetPageSize() - RecordPage::kHeaderSize)
        return TreeStatus::kNotApplicable;
    RecordPage records(positions_->GetPage(), positions_->GetPageSize(),
                       positions_->GetFixedSize());
    const int removed = records.Remove(index, offset);
    if (removed != TreeStatus::kOk)
        return removed;
    const int written = positions_->WritePage(page);
    if (written != TreeStatus::kOk)
        return written;
    return InsertRecord(record, size, hash);
}

// Appends to the page of the record's node, and gives a node without a page a new one. It does not
// look for an equal key; its callers have already established that none is stored.
int PositionTree::InsertRecord(const std::uint8_t* record, int size, std::uint32_t hash) {
    std::uint32_t node = 0, mask = 0, page = PageFile::kNoPage;
    FindNode(hash, node, mask);
    const int entry = index_->GetPage(node, page);
    if (entry != TreeStatus::kOk || page == PageFile::kNoPage ||
        positions_->ReadPage(page) != TreeStatus::kOk) {
        // The page buffer is about to be reused for the new page, so pending contents go out
        // first. The page is allocated before the index names it, so a failed allocation leaves no
        // entry pointing at it.
        if (positions_->FlushPage() != TreeStatus::kOk)
            return TreeStatus::kInsertFailed;
        positions_->ClearPageImage(positions_->GetPage());
        if (positions_->AllocatePage(page) != TreeStatus::kOk ||
            index_->SetPage(node, page) != TreeStatus::kOk)
            return TreeStatus::kInsertFailed;
    }
    RecordPage records(positions_->GetPage(), positions_->GetPageSize(),
                       positions_->GetFixedSize());
    int index = -1, offset = -1;
    const int appended = records.Append(record, size, index, offset);
    if (appended == TreeStatus::kOk)
        return positions_->WritePage(page) == TreeStatus::kOk ? TreeStatus::kOk
                                                              : TreeStatus::kInsertFailed;
    if (appended != TreeStatus::kPageFull)
        return TreeStatus::kInsertFailed;
    return SplitAndInsert(node, mask, page, record, size, hash);
}

// Shared by the whole class; while set, it is called with the step number ahead of the writes of a
// split.
PositionTree::SplitWriteHook PositionTree::splitWriteHook_ = nullptr;

void PositionTree::BeforeSplitWrite(int step) {
    if (splitWriteHook_ != nullptr)
        splitWriteHook_(step);
}

// The page buffer must hold the records that stay, as the first step writes them over the old
// page. Until the bit is set, FindNode still ends at node, whose entry still names page; both
// children therefore get their entries before the bit, or a walk could reach a child without a
// page. The node's own entry is cleared last, when walks no longer end there.
bool PositionTree::WriteSplit(std::uint32_t node, std::uint32_t page, std::uint32_t newPage,
                              std::uint32_t child0, std::uint32_t child1) {
    BeforeSplitWrite(kSplitOldPage);
    if (positions_->WritePage(page) != TreeStatus::kOk)
        return false;
    BeforeSplitWrite(kSplitMovedEntry);
    if (index_->SetPage(child1, newPage) != TreeStatus::kOk)
        return false;
    BeforeSplitWrite(kSplitKeptEntry);
    if (index_->SetPage(child0, page) != TreeStatus::kOk)
        return false;
    BeforeSplitWrite(kSplitBit);
    if (bitmask_->SetBit(node) != TreeStatus::kOk)
        return false;
    BeforeSplitWrite(kSplitNodeEntry);
    return index_->SetPage(node, PageFile::kNoPage) == TreeStatus::kOk;
}

// Divides a full page by the next hash bit and puts the record into its half, repeating on that
// half while it is still full. Each round writes a whole split, so the next one starts from a
// complete tree. If the stored records agree in that bit, one child gets a page without them and
// the other is as full as before.
int PositionTree::SplitAndInsert(std::uint32_t node, std::uint32_t mask, std::uint32_t page,
                                 const std::uint8_t* record, int size, std::uint32_t hash) {
    // The split writes its pages in a fixed order of its own.
    if (positions_->FlushPage() != TreeStatus::kOk)
        return TreeStatus::kInsertFailed;
    const int pageSize = positions_->GetPageSize();
    const int fixedSize = positions_->GetFixedSize();
    std::vector<std::uint8_t> full(positions_->GetPage(), positions_->GetPage() + pageSize);
    std::vector<std::uint8_t> keep(static_cast<std::size_t>(pageSize));
    std::vector<std::uint8_t> moved(static_cast<std::size_t>(pageSize));
    while (true) {
        // Records whose hashes agree in the bits tried so far cannot be separated; the limit ends
        // the descent before node numbers outgrow 32 bits.
        if (mask & kDeepestMask)
            return TreeStatus::kNotApplicable;
        const std::uint32_t bit = mask + 1;
        positions_->ClearPageImage(keep.data());
        positions_->ClearPageImage(moved.data());
        RecordPage source(full.data(), pageSize, fixedSize);
        RecordPage keepPage(keep.data(), pageSize, fixedSize);
        RecordPage movedPage(moved.data(), pageSize, fixedSize);
        int at = RecordPage::kHeaderSize;
        for (int i = 0; i < source.GetCount(); ++i) {
            const int recordSize = source.RecordSizeAt(at);
            if (recordSize == 0)
                return TreeStatus::kInsertFailed;
            RecordPage& target = (PositionKey::Hash(source.At(at)) & bit) ? movedPage : keepPage;
            int index = -1, offset = -1;
            target.Append(source.At(at), recordSize, index, offset);
            at += recordSize;
        }
        // The numbering is that of FindNode one level down. For node 2 with mask 1 and hash 5, bit
        // is 2, child0 is 3 + 1 = 4 and child1 is 6; hash & 2 is 0, so the record belongs to node
        // 4.
        const std::uint32_t child0 = (2 * mask + 1) + (mask & hash);
        const std::uint32_t child1 = child0 + bit;
        const bool toMoved = (hash & bit) != 0;
        RecordPage& chosen = toMoved ? movedPage : keepPage;
        int index = -1, offset = -1;
        // Tried before the halves are written, so a record that fits goes out with the split and
        // needs no further write.
        const int appended = chosen.Append(record, size, index, offset);
        // The new page first, then the old one, then the index and the bitmask: a crash in
        // between leaves the old node whole or loses only the records of this split.
        std::uint32_t newPage = 0;
        std::memcpy(positions_->GetPage(), moved.data(), static_cast<std::size_t>(pageSize));
        BeforeSplitWrite(kSplitNewPage);
        if (positions_->AllocatePage(newPage) != TreeStatus::kOk)
            return TreeStatus::kInsertFailed;
        std::memcpy(positions_->GetPage(), keep.data(), static_cast<std::size_t>(pageSize));
        if (!WriteSplit(node, page, newPage, child0, child1))
            return TreeStatus::kInsertFailed;
        index_->SetFirstValidNode(bitmask_->GetFullPrefixBits());
        if (appended == TreeStatus::kOk)
            return TreeStatus::kOk;
        // The half meant for the record becomes the page to split next, and the mask gains one
        // bit, from 1 to 3 for example.
        node = toMoved ? child1 : child0;
        page = toMoved ? newPage : page;
        mask = 2 * mask + 1;
        full = toMoved ? moved : keep;
    }
}
