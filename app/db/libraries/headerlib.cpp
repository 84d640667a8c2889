/*
 * Keeps the records of one header kind in a disk tree and wraps the tree's work in a status check,
 * so that an unusable library answers with its Status or a neutral value instead of touching the
 * file. Derived classes supply the typed part, such as GetRefs and SetRefs, on which Merge builds.
 * Sort positions need a successful BuildSortCache first and a ReleaseSortCache afterwards; Flush
 * ends all such uses at once.
 */
#include "app/db/libraries/headerlib.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

ListChooser& InstalledChooser() {
    // Being local to the function, the chooser is constructed on first use, so it exists however
    // early SetListChooser is called. All libraries share it.
    static ListChooser chooser;
    return chooser;
}

// The path with everything after its last dot (in the file name) replaced by the extension.
SString ReplaceExtension(const SString& path, const SString& extension) {
    std::string text = path.GetStr();
    const std::size_t dot = text.find_last_of('.');
    const std::size_t slash = text.find_last_of("/\\");
    // A dot before the last slash belongs to a folder: "a.b/base" has its dot at 1 and its slash
    // at 3, so nothing is cut and the extension is only appended.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        text.erase(dot);
    return SString((text + "." + extension.GetStr()).c_str());
}

} // namespace

HeaderLib::HeaderLib(const SString& path, const SString& extension, std::uint16_t length,
                     KeyCompareFn compareFn, bool create)
    : buffer(std::size_t(length) + 10, 0), databasePath(path), fileExtension(extension),
      recordLength(length), compare(compareFn) {
    tree = std::make_unique<DiskTree>(PathWithExtension(extension), length, compareFn, create);
    const std::int32_t treeStatus = tree->GetStatus();
    // Tree status 3 counts as usable here; any other nonzero status is taken over and blocks the
    // later operations.
    Status = treeStatus == 3 ? LibResult::kDone : treeStatus;
}

HeaderLib::~HeaderLib() {
    if (Status != LibResult::kClosed)
        tree.reset();
    Status = LibResult::kClosed;
}

SString HeaderLib::PathWithExtension(const SString& extension) const {
    return ReplaceExtension(databasePath, extension);
}

void HeaderLib::SetListChooser(ListChooser chooser) {
    InstalledChooser() = std::move(chooser);
}

std::int32_t HeaderLib::ChooseRow(std::int32_t titleMessage, const std::vector<SString>& rows,
                                  void* parent) {
    const ListChooser& chooser = InstalledChooser();
    if (!chooser)
        return -1;
    const std::int32_t row = chooser(titleMessage, rows, parent);
    // An answer outside the list becomes -1, so callers can index their rows with any result that
    // is not negative.
    return row >= 0 && row < std::int32_t(rows.size()) ? row : -1;
}

std::int32_t HeaderLib::ReadRecordBytes(std::int32_t index, std::vector<std::uint8_t>& out) {
    if (tree->IsBadSlot(index))
        return LibResult::kBadIndex;
    TreeNode node;
    // A left link of -999 marks a free slot, whose bytes are no record. The length check keeps the
    // copy below from reading past the key.
    if (tree->ReadNode(node, index) != 0 || node.left == -999 ||
        node.key.GetLength() != recordLength)
        return LibResult::kIoError;
    out.assign(node.key.GetBytes(), node.key.GetBytes() + recordLength);
    return LibResult::kDone;
}

std::int32_t HeaderLib::BuildSortCache(bool showProgress) {
    if (Status != 0)
        return Status;
    const std::int32_t rc = tree->BuildRanks(showProgress);
    // Only a successful build is counted. A caller whose build failed or was cancelled must not
    // call ReleaseSortCache, as that would drop another user's hold.
    if (rc == 0)
        ++sortUsers;
    return rc;
}

void HeaderLib::ReleaseSortCache() {
    if (Status != 0 || sortUsers == 0)
        return;
    --sortUsers;
    tree->ReleaseRanks();
}

std::int32_t HeaderLib::SortPosition(std::int32_t index) {
    if (Status != 0)
        return 0;
    const std::int32_t rank = tree->GetRank(index);
    // A failed lookup gives 0, which is also the first position, so callers cannot tell the two
    // apart from the result.
    return rank < 0 ? 0 : rank;
}

std::int32_t HeaderLib::IndexAtPosition(std::int32_t position) {
    if (Status != 0)
        return 0;
    const std::int32_t slot = tree->GetSlotOfRank(position);
    return slot < 0 ? 0 : slot;
}

std::int32_t HeaderLib::Merge(std::int32_t from, std::int32_t into) {
    CritSecGuard guard(lock);
    if (Status != 0)
        return Status;
    // Merging a record with itself would double its count and then delete it.
    if (from == into)
        return LibResult::kBadIndex;
    std::uint32_t fromFirst = 0, fromCount = 0, intoFirst = 0, intoCount = 0;
    std::int32_t rc = GetRefs(from, fromFirst, fromCount);
    if (rc == 0)
        rc = GetRefs(into, intoFirst, intoCount);
    if (rc != 0)
        return rc;
    // The joined record keeps the earlier first game and the sum of the counts: from with first
    // 40, count 3 and into with first 12, count 5 give first 12, count 8. Both pairs are read
    // before this write, so an unreadable record stops the merge with nothing changed.
    rc = SetRefs(into, std::min(fromFirst, intoFirst), fromCount + intoCount);
    if (rc != 0)
        return rc;
    std::vector<std::uint8_t> record;
    rc = ReadRecordBytes(from, record);
    if (rc != 0)
        return rc;
    // The tree deletes by key and not by slot, which is why the record bytes are read back first.
    // Only the library changes here; games that store the index from are not rewritten.
    rc = tree->Delete(ByteKey(record.data(), recordLength, compare));
    // SubLiveCount takes the lock that Merge already holds, so the lock must allow the same thread
    // to enter again.
    if (rc == 0)
        SubLiveCount(1);
    return rc;
}

std::int32_t HeaderLib::GetLiveCount() {
    CritSecGuard guard(lock);
    return Status != 0 ? -1 : tree->GetKeyCount();
}

void HeaderLib::AddLiveCount(std::int32_t n) {
    CritSecGuard guard(lock);
    // Reading and setting the count under one hold of the lock keeps two threads from losing a
    // change.
    if (Status == 0)
        tree->SetKeyCount(tree->GetKeyCount() + n);
}

void HeaderLib::SubLiveCount(std::int32_t n) {
    CritSecGuard guard(lock);
    if (Status == 0)
        tree->SetKeyCount(tree->GetKeyCount() - n);
}

std::int32_t HeaderLib::GetNodeCount() {
    CritSecGuard guard(lock);
    return Status != 0 ? -1 : tree->GetSlotCount();
}

std::int32_t HeaderLib::IsInvalidIndex(std::int32_t index) {
    CritSecGuard guard(lock);
    if (Status != 0)
        return Status;
    return tree->IsBadSlot(index) ? 1 : 0;
}

std::int64_t HeaderLib::GetFileSize() const {
    std::error_code error;
    // The overload with an error code does not throw, so a missing file simply gives 0. Changes
    // still held in memory are not in this size.
    const auto size = std::filesystem::file_size(PathWithExtension(fileExtension).GetStr(), error);
    return error ? 0 : std::int64_t(size);
}

std::int32_t HeaderLib::Flush() {
    CritSecGuard guard(lock);
    if (Status != 0)
        return Status;
    // Each counted user is released in the tree as well, so the tables go before the file closes.
    // A former user's later ReleaseSortCache finds the count at 0 and does nothing.
    while (sortUsers > 0) {
        --sortUsers;
        tree->ReleaseRanks();
    }
    return tree->Flush();
}

std::int32_t HeaderLib::WritePending() {
    CritSecGuard guard(lock);
    if (Status != 0)
        return Status;
    return tree->WritePending() == 0 ? LibResult::kDone : LibResult::kIoError;
}

std::int32_t HeaderLib::DeferWrites(bool on) {
    CritSecGuard guard(lock);
    if (Status != 0)
        return Status;
    return tree->DeferWrites(on) == 0 ? LibResult::kDone : LibResult::kIoError;
}

std::int32_t HeaderLib::CollectRange(std::vector<std::int32_t>& ids, const ByteKey& from,
                                     const ByteKey& to) {
    CritSecGuard guard(lock);
    if (Status != 0)
        return Status;
    return tree->CollectRange(from, to, ids);
}

std::int32_t HeaderLib::CountRange(const ByteKey& from, const ByteKey& to) {
    CritSecGuard guard(lock);
    return Status != 0 ? 0 : tree->CountRange(from, to);
}

std::int32_t HeaderLib::CollectTitlePrefix(const ByteKey& text, KeyMatchFn prefixTest,
                                           std::vector<std::int32_t>& ids) {
    CritSecGuard guard(lock);
    // The result is a number of matches, so an unusable library gives 0 and not its Status.
    return Status != 0 ? 0 : tree->CollectMatching(text, prefixTest, &ids);
}

std::int32_t
HeaderLib::ForEach(const std::function<std::int32_t(std::int32_t, const std::uint8_t*)>& link) {
    // The lock stays held during the whole walk, callbacks included, so a slow link keeps other
    // threads out of the library.
    CritSecGuard guard(lock);
    if (Status != 0)
        return Status;
    // In-order walk with an explicit stack; a damaged tree (too deep, too many visits, a
    // link to a free or missing slot) ends the walk with 7.
    const std::int32_t slots = tree->GetSlotCount();
    std::vector<std::int32_t> stack;
    // With no slots the stored root may be any number, so it is not used.
    std::int32_t current = slots > 0 ? tree->GetRoot() : -1;
    std::int32_t visited = 0;
    TreeNode node;
    while (current != -1 || !stack.empty()) {
        while (current != -1) {
            // The depth limit also ends a loop among left links, which would otherwise grow the
            // stack without end.
            if (tree->IsBadSlot(current) || stack.size() >= std::size_t(AVLTree::kMaxDepth))
                return LibResult::kIoError;
            stack.push_back(current);
            if (tree->ReadNode(node, current) != 0 || node.left == -999)
                return LibResult::kIoError;
            current = node.left;
        }
        const std::int32_t slot = stack.back();
        stack.pop_back();
        // The descent has overwritten node with deeper nodes, so the popped slot is read again for
        // its key and right link. The count catches loops through right links: with 5 slots a
        // sixth visit can only be a repeat.
        if (++visited > slots || tree->ReadNode(node, slot) != 0 ||
            node.key.GetLength() != recordLength)
            return LibResult::kIoError;
        const std::int32_t answer = link(slot, node.key.GetBytes());
        // The first nonzero answer stops the walk and is returned unchanged, so a callback that
        // answers 7 looks the same as a damaged tree.
        if (answer != 0)
            return answer;
        // The right subtree follows its parent: for root B with children A and C, A and B are
        // popped in turn, then C is entered from here.
        current = node.right;
    }
    return 0;
}

std::int32_t
HeaderLib::ForEachRecord(const std::function<void(std::int32_t, const std::uint8_t*)>& visit) {
    CritSecGuard guard(lock);
    if (Status != 0)
        return Status;
    return tree->ForEachUsedSlot(visit);
}

std::int32_t HeaderLib::OpenForWriting() {
    CritSecGuard guard(lock);
    if (Status != 0)
        return Status;
    return tree->OpenForWriting();
}

std::int32_t HeaderLib::ReserveSlot() {
    CritSecGuard guard(lock);
    if (Status != 0)
        return Status;
    const std::int32_t slots = tree->GetSlotCount();
    if (tree->GetLiveCount() < slots)
        return LibResult::kDone; // a new record takes a free slot inside the file
    // With live count equal to the slots, say 8 of 8, no slot is free and the file is extended to
    // hold 9. Call this before adding the record.
    return tree->ReserveSlots(slots + 1) == 0 ? LibResult::kDone : LibResult::kIoError;
}
