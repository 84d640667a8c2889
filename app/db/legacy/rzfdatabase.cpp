/*
 * Runs a game database on one game file and its offset index. Entry n of the index says where
 * record n starts, entry 0 holds the number of games plus one, and the entry of that number marks
 * the end of the last record. Loading and saving go through FileRzf; the methods that add or
 * replace games first open both files for writing, and appending raises entry 0 last. Sorting
 * leaves the games where they are: it writes fixed-width keys to sorted run files, merges these
 * and returns the order as a list of game positions.
 */
#include "app/db/legacy/rzfdatabase.h"

#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/core/data/byteorder.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/files/freediskspace.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/files/filestatus.h"
#include "app/db/legacy/filerzf.h"
#include "app/db/members/filerzi.h"
#include "framework/base/direntry.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <random>

namespace {

// The catalog's message that the disk lacks room.
constexpr int kRzfMsgNoDiskSpace = 1591;
// Percentage of the usable memory the sort's runs may take.
constexpr int kRzfSortMemoryPercent = 70;
// Bytes a run file needs beyond its records (as the room check counts it).
constexpr std::uint64_t kRzfRunOverhead = 65544;
// Read buffer of each merged run.
constexpr std::int32_t kRzfMergeBuffer = 0x7FFFF;
// Widths of the sort record's texts.
constexpr std::size_t kRzfTitleWidth = 40;
constexpr std::size_t kRzfLastWidth = 30;
constexpr std::size_t kRzfFirstWidth = 20;

// Cuts the text to the width it has in a run file, so that a key taken from a header carries no
// more than one read back from a run.
std::string RzfSortText(const SString& text, std::size_t width) {
    return std::string(text.GetStr(), std::min<std::size_t>(text.Len(), width));
}

// Moves the caller's pointer on by the full width, however short the text. The rest of the field
// is zeros, but a text that fills the width has no closing zero.
void PutRzfSortText(std::uint8_t*& at, const std::string& text, std::size_t width) {
    std::memset(at, 0, width);
    std::memcpy(at, text.data(), std::min(text.size(), width));
    at += width;
}

// Stops at the first zero or at the width, whichever comes first: "Anna" in a field of 20 comes
// back with length 4, while the pointer still moves on by 20.
std::string GetRzfSortText(const std::uint8_t*& at, std::size_t width) {
    std::size_t length = 0;
    while (length < width && at[length] != 0)
        ++length;
    std::string text(reinterpret_cast<const char*>(at), length);
    at += width;
    return text;
}

// Byte order of two texts: negative, 0 or positive.
int CompareRzfBytes(const std::string& a, const std::string& b) {
    // memcmp takes the bytes as unsigned and knows no language rules, so capitals sort before
    // small letters and accented letters after both.
    const int order = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
    if (order != 0)
        return order;
    // With an equal beginning the shorter text comes first: "Lee" before "Leeds".
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// A run file: a 32-bit record count, then the records. Written and read in order.
class RzfSortRun {
public:
    explicit RzfSortRun(const SString& path, std::int32_t buffer)
        : file(path, true, buffer, std::uint32_t(buffer) / 2, 1) {}

    // Writes a whole run in one call from the start of the file, count included; no WriteCount or
    // Append is needed after it.
    bool Write(const std::vector<RzfSortRecord>& records) {
        std::vector<std::uint8_t> bytes(4 + records.size() * RzfSortRecord::kBytes);
        byteorder::PutBE(bytes.data(), records.size(), 4);
        for (std::size_t i = 0; i < records.size(); ++i)
            records[i].ToBytes(&bytes[4 + i * RzfSortRecord::kBytes]);
        return file.Write64(bytes.data(), 0, std::int32_t(bytes.size())) == 0;
    }
    // Must come before Next: until the count is read, remaining is 0 and Next reports the end at
    // once.
    bool OpenForReading() {
        std::uint8_t head[4];
        if (file.Read64(head, 0, 4) != 0)
            return false;
        remaining = std::int64_t(byteorder::GetBE(head, 4));
        return true;
    }
    std::int64_t Count() const { return remaining; }
    // False stands for the end of the run as well as for a failed read. A caller tells them apart
    // by the count it took beforehand. The record is left untouched in both cases.
    bool Next(RzfSortRecord& record) {
        if (remaining <= 0)
            return false;
        std::uint8_t bytes[RzfSortRecord::kBytes];
        if (file.Read64(bytes, offset, RzfSortRecord::kBytes) != 0)
            return false;
        record = RzfSortRecord::FromBytes(bytes);
        offset += RzfSortRecord::kBytes;
        --remaining;
        return true;
    }
    // Advances the same offset that Next uses, so one object either reads or appends. The count at
    // the start of the file is not kept up here; it comes from WriteCount.
    bool Append(const RzfSortRecord& record) {
        std::uint8_t bytes[RzfSortRecord::kBytes];
        record.ToBytes(bytes);
        if (file.Write64(bytes, offset, RzfSortRecord::kBytes) != 0)
            return false;
        offset += RzfSortRecord::kBytes;
        return true;
    }
    // Leaves the offset alone, so the count may be written before the first Append.
    bool WriteCount(std::int64_t count) {
        std::uint8_t head[4];
        byteorder::PutBE(head, std::uint64_t(count), 4);
        return file.Write64(head, 0, 4) == 0;
    }
    void StartWriting() { offset = 4; }
    void Close() { file.Close(); }

private:
    FileIO file;
    // The first record lies behind the 4 bytes of the count.
    std::uint64_t offset = 4;
    std::int64_t remaining = 0;
};

// Removes the run files it holds when it ends, whatever the sort's outcome.
struct RzfRunFiles {
    std::vector<SString> paths;
    ~RzfRunFiles() {
        for (const SString& path : paths)
            DirEntry(path).Kill();
    }
};

} // namespace

// The position is only carried along, never compared; the sort passes the game number less one.
RzfSortRecord RzfSortRecord::FromHeader(std::int32_t position, const GameHeader& header) {
    RzfSortRecord record;
    record.position = position;
    record.eco = header.GetEco();
    record.tournamentDate = header.tournament.Date;
    record.title = RzfSortText(header.tournament.GetTitle(), kRzfTitleWidth);
    header.GetRoundAndSubRound(record.round, record.subRound);
    record.whiteLast = RzfSortText(header.whitePlayer.GetLastName(), kRzfLastWidth);
    record.whiteFirst = RzfSortText(header.whitePlayer.GetFirstName(), kRzfFirstWidth);
    record.blackLast = RzfSortText(header.blackPlayer.GetLastName(), kRzfLastWidth);
    record.blackFirst = RzfSortText(header.blackPlayer.GetFirstName(), kRzfFirstWidth);
    return record;
}

// The fields take 4 + 2 + 4 bytes, 40 for the title, 1 + 1 for the rounds and 30 + 20 for the
// names of each player, 152 in all. FromBytes reads them by position, so a change of order or
// width has to be made in both.
void RzfSortRecord::ToBytes(std::uint8_t* bytes) const {
    std::uint8_t* at = bytes;
    byteorder::PutBE(at, std::uint32_t(position), 4);
    byteorder::PutBE(at + 4, eco, 2);
    byteorder::PutBE(at + 6, std::uint32_t(tournamentDate), 4);
    at += 10;
    PutRzfSortText(at, title, kRzfTitleWidth);
    *at++ = round;
    *at++ = subRound;
    PutRzfSortText(at, whiteLast, kRzfLastWidth);
    PutRzfSortText(at, whiteFirst, kRzfFirstWidth);
    PutRzfSortText(at, blackLast, kRzfLastWidth);
    PutRzfSortText(at, blackFirst, kRzfFirstWidth);
}

RzfSortRecord RzfSortRecord::FromBytes(const std::uint8_t* bytes) {
    RzfSortRecord record;
    record.position = std::int32_t(byteorder::GetBE(bytes, 4));
    record.eco = std::uint16_t(byteorder::GetBE(bytes + 4, 2));
    record.tournamentDate = std::int32_t(byteorder::GetBE(bytes + 6, 4));
    const std::uint8_t* at = bytes + 10;
    record.title = GetRzfSortText(at, kRzfTitleWidth);
    record.round = *at++;
    record.subRound = *at++;
    record.whiteLast = GetRzfSortText(at, kRzfLastWidth);
    record.whiteFirst = GetRzfSortText(at, kRzfFirstWidth);
    record.blackLast = GetRzfSortText(at, kRzfLastWidth);
    record.blackFirst = GetRzfSortText(at, kRzfFirstWidth);
    return record;
}

RzfDatabase::RzfDatabase(const SString& path, bool create, bool temporary)
    : AppRZFileDatabase(path, kDatabaseKindRzf) {
    file = std::make_unique<FileRzf>(path, SString(temporary ? "rxf" : "rzf"), create);
    openError = file->GetError();
}

RzfDatabase::~RzfDatabase() {
    file.reset();
}

// More than a question: it opens both files in mode 2, the index only once the game file has
// opened, and they stay open for the write that follows.
bool RzfDatabase::CanWriteFiles() {
    return file != nullptr && file->indexFile != nullptr && file->Open(2) == EC_OK &&
           file->indexFile->Open(2) == EC_OK;
}

int RzfDatabase::OpenForWriting() {
    return CanWriteFiles() ? 0 : kNotWritable;
}

// An entry 0 of 4 means three games. An empty database has 1 there, and a value of 0 or below also
// counts as no games.
int RzfDatabase::GetGameCount() {
    if (file == nullptr)
        return 0;
    const std::int64_t entries = file->GetGameOffset(0);
    return entries > 0 ? int(entries - 1) : 0;
}

// Any load mode but 0 asks for the move texts too. The game number is set even when reading
// failed, so only the result tells whether the game is usable.
int RzfDatabase::LoadGame(int n, RZGame* game, int loadMode) {
    if (file == nullptr || game == nullptr)
        return 1;
    const int result = file->ReadGame(n, *game, loadMode != 0);
    game->header.gameNumber = n;
    return result;
}

// Reads the texts as well as the fixed head, unlike ReadHeader below, which asks for the head
// alone and so suits tests that need no names.
int RzfDatabase::LoadHeader(int n, GameHeader* header) {
    if (file == nullptr || header == nullptr)
        return 1;
    const int result = file->ReadHeader(n, *header, false);
    header->gameNumber = n;
    return result;
}

// Headers are not written on their own through this class: the call changes nothing and reports 1.
// Flag changes go through ChangeFlags instead.
int RzfDatabase::WriteHeader(int, GameHeader*) {
    return 1;
}

int RzfDatabase::ReadHeader(int n, GameHeader* header) {
    if (file == nullptr || header == nullptr)
        return 1;
    const int result = file->ReadHeader(n, *header, true);
    header->gameNumber = n;
    return result;
}

// The reserve is handed to ReadGamePart as its ply limit; the last parameter has no effect.
int RzfDatabase::LoadGamePart(int n, RZGame* game, int nodeReserve, int loadMode, bool) {
    if (file == nullptr || game == nullptr)
        return 1;
    const int result = file->ReadGamePart(n, *game, nodeReserve, loadMode != 0);
    game->header.gameNumber = n;
    return result;
}

int RzfDatabase::LoadGameForSearch(int n, GameReplayBuffer* info, RZGame* game, int) {
    if (file == nullptr || game == nullptr || info == nullptr)
        return 1;
    return file->ReadGameWithSource(*info, *game, n);
}

int RzfDatabase::AppendHeader(int*, GameHeader*) {
    return 1;
}

int RzfDatabase::AppendGame(RZGame* game) {
    if (game == nullptr || !CanWriteFiles())
        return 1;
    // Entry 0 doubles as the number of the new game. With three games it is 4: the record goes to
    // the offset in entry 4, entry 5 receives its end, and entry 0 becomes 5.
    const std::int64_t n = file->GetGameOffset(0);
    if (n < 1)
        return 1;
    game->header.ClearPositions();
    const std::int64_t offset = file->GetGameOffset(int(n));
    if (offset < 0 || file->WriteGameAt(int(n), *game) != EC_OK)
        return 1;
    game->header.gameNumber = int(n);
    // A record of no bytes would share its offset with the next one, so it is refused before the
    // index changes.
    if (file->WriteGame() == 0)
        return 1;
    // The new end goes in before the count that makes the game visible.
    if (file->SetGameOffset(int(n) + 1, offset + file->WriteGame()) != 0)
        return 1;
    return file->SetGameOffset(0, n + 1) == 0 ? 0 : 1;
}

// The new record is first written to a scratch file, because its length must be known before room
// is made for it. A number past the last game appends instead, and the game then gets the next
// free number rather than n.
int RzfDatabase::ReplaceGame(int n, RZGame* game) {
    if (game == nullptr || !CanWriteFiles() || n < 1)
        return 1;
    const std::int64_t entries = file->GetGameOffset(0);
    if (n >= entries)
        return AppendGame(game);
    const std::int64_t start = file->GetGameOffset(n);
    const std::int64_t end = file->GetGameOffset(n + 1);
    game->header.ClearPositions();
    if (start < 0 || end < start)
        return 1;
    int result = 1;
    SString scratchPath;
    SString scratchIndexPath;
    {
        FileRzf scratch(path, SString("RYF"), true);
        scratchPath = scratch.GetPath();
        if (scratch.indexFile != nullptr)
            scratchIndexPath = scratch.indexFile->GetPath();
        // The offset has to be set first, since WriteGameAt takes its place from the index; 0 puts
        // the record at the start of the scratch file, where CopyFrom fetches it below.
        if (scratch.SetGameOffset(1, 0) == 0 && scratch.WriteGameAt(1, *game) == EC_OK) {
            game->header.gameNumber = n;
            const std::int64_t length = scratch.WriteGame();
            const std::int64_t room = end - start;
            result = 0;
            // If the old record took 300 bytes and the new one takes 340, the tail moves by 40 and
            // the offsets from entry n + 1 on grow by 40. A record of 280 bytes moves nothing: the
            // offsets stay, and 20 bytes at the end of its space are left over.
            if (length > room) {
                const std::int32_t grow = std::int32_t(length - room);
                if (file->ShiftTail(std::uint32_t(end), grow) != 0 ||
                    file->indexFile->AddToRange(n + 1, std::int32_t(entries), grow) != EC_OK)
                    result = 1;
            }
            // Copied only after the tail has moved; earlier, a longer record would overwrite the
            // start of the next one.
            if (result == 0 &&
                file->CopyFrom(scratch, std::uint32_t(start), 0, std::uint32_t(length)) != 0)
                result = 1;
        }
    }
    // The scratch files are removed after the block, when the scratch object has been destroyed
    // and its files are closed. That is why both paths were saved inside it.
    DirEntry(scratchPath).Kill();
    if (scratchIndexPath.Len() != 0)
        DirEntry(scratchIndexPath).Kill();
    return result;
}

// Only the head is read and written back, so the record keeps its length, no offset changes and
// the index need not be writable. All flag methods below come through here.
int RzfDatabase::ChangeFlags(int n, std::uint8_t set, std::uint8_t clear, std::uint8_t flip) {
    if (file == nullptr || file->Open(2) != EC_OK || n <= 0 || n >= file->GetGameOffset(0))
        return 1;
    RzfRecord record;
    if (const int result = file->ReadRecordHead(n, record, true); result != EC_OK)
        return result;
    std::uint8_t& flags = record.head.flagsByte;
    // Setting comes first, then clearing, then flipping, so a bit both set and cleared ends up
    // cleared. Flags 5 with set 2, clear 1 and flip 4 give 7, then 6, then 2.
    flags = static_cast<std::uint8_t>(((flags | set) & ~clear) ^ flip);
    return file->WriteRecordHead(n, record, true);
}

int RzfDatabase::SetDeleted(int n, bool on) {
    return on ? ChangeFlags(n, RzfRecordHead::kDeletedFlag, 0, 0)
              : ChangeFlags(n, 0, RzfRecordHead::kDeletedFlag, 0);
}

int RzfDatabase::ToggleSecondFlag(int n) {
    return ChangeFlags(n, 0, 0, RzfRecordHead::kMarkedFlag);
}

int RzfDatabase::ToggleDeleted(int n) {
    return ChangeFlags(n, 0, 0, RzfRecordHead::kDeletedFlag);
}

// Deletes nothing in the files: it lists the games to keep, as positions counted from 0. With five
// games of which the third is marked, the list is 0, 1, 3, 4. The array comes from new[] and
// belongs to the caller.
int RzfDatabase::RemoveDeleted(int** kept, int* keptCount, DirEntryList*) {
    if (file == nullptr || file->indexFile == nullptr || kept == nullptr || keptCount == nullptr)
        return 0;
    // At least 1, so that the caller gets a real array even when there are no games.
    const int entries = int(std::max<std::int64_t>(file->GetGameOffset(0), 1));
    *kept = new int[std::size_t(entries)];
    *keptCount = 0;
    GameHeader header;
    for (int i = 1; i < entries; ++i) {
        // A game whose head cannot be read is left out of the list just like one marked deleted.
        if (ReadHeader(i, &header) == EC_OK && (header.record.kindWord & 0x80) == 0)
            (*kept)[(*keptCount)++] = i - 1;
    }
    return 0;
}

int RzfDatabase::GetAccess() {
    return file != nullptr ? file->GetAccessRights() : 0;
}

// The file objects stay, so a later CanWriteFiles can open both files again.
void RzfDatabase::CloseFiles() {
    if (file == nullptr)
        return;
    file->Close();
    if (file->indexFile != nullptr)
        file->indexFile->Close();
}

std::uint64_t RzfDatabase::GetDiskSize() {
    if (file == nullptr)
        return 0;
    std::uint64_t size = file->GetSize64();
    if (file->indexFile != nullptr)
        size += file->indexFile->GetSize64();
    return size;
}

bool RzfDatabase::WasCreated() {
    return file != nullptr && file->GetError() == EC_CREATED;
}

SString* RzfDatabase::GetFullPath(SString* out) {
    *out = GetMainFilePath().GetFull();
    return out;
}

void RzfDatabase::SetDeferredWrite(bool on) {
    if (file == nullptr)
        return;
    file->SetWriteCaching(on);
    if (file->indexFile != nullptr)
        file->indexFile->SetWriteCaching(on);
}

// Copies the games first to *last as one block of bytes without decoding them. This works because
// records lie one behind the other, so the entry after the last game gives the end of the block.
int RzfDatabase::AppendRawGames(RzfDatabase* source, int first, int* last, ImportParameters*) {
    if (file == nullptr || source == nullptr || source->file == nullptr || last == nullptr ||
        *last < first || first < 1 || !CanWriteFiles() || source->file->indexFile == nullptr)
        return 1;
    const std::int64_t begin = source->file->GetGameOffset(first);
    const std::int64_t end = source->file->GetGameOffset(*last + 1);
    const std::int64_t count = file->GetGameOffset(0);
    // The entry numbered by entry 0 is the end of this file's own last record, where the block
    // goes.
    const std::int64_t at = count > 0 ? file->GetGameOffset(int(count)) : -1;
    if (begin < 0 || end < begin || count < 1 || at < 0)
        return 1;
    FileIO::ShowCopyProgress = ImportProgressEnabled;
    int result = file->CopyFrom(*source->file, std::uint32_t(at), std::uint32_t(begin),
                                std::uint32_t(end - begin)) == 0
                     ? 0
                     : 1;
    // The switch is shared by all files, so it goes back on whether the copy succeeded or not.
    FileIO::ShowCopyProgress = true;
    // The index follows only after the bytes are in place; when the copy fails, the number of
    // games stays as it was.
    if (result == 0 &&
        file->indexFile->AppendRange(*source->file->indexFile, first, *last + 1) != 0)
        result = 1;
    return result;
}

// Criterion 1 orders by ECO code and then by names. Every other value orders by year, title, round
// and sub-round before the names, with the years ascending for 7 and descending otherwise.
bool RzfDatabase::CompareRecords(const RzfSortRecord& a, const RzfSortRecord& b, int criterion) {
    if (criterion == 1) {
        if (a.eco != b.eco)
            return a.eco < b.eco;
    } else {
        // The low nine bits, below the year, are dropped: 1995 * 512 + 200 gives 1995. Games of
        // one year therefore go on to the title, whatever their day.
        const int yearA = a.tournamentDate >> 9;
        const int yearB = b.tournamentDate >> 9;
        if (yearA != yearB)
            return criterion == 7 ? yearA < yearB : yearA > yearB;
        if (const int order = CompareRzfBytes(a.title, b.title); order != 0)
            return order < 0;
        if (a.round != b.round)
            return a.round < b.round;
        if (a.subRound != b.subRound)
            return a.subRound < b.subRound;
    }
    for (const auto& [x, y] :
         {std::pair{&a.whiteLast, &b.whiteLast}, std::pair{&a.whiteFirst, &b.whiteFirst},
          std::pair{&a.blackLast, &b.blackLast}, std::pair{&a.blackFirst, &b.blackFirst}}) {
        if (const int order = CompareRzfBytes(*x, *y); order != 0)
            return order < 0;
    }
    // Equal records must give false both ways, as std::stable_sort requires of its comparison.
    return false;
}

bool RzfDatabase::CompareHeaders(const GameHeader& a, const GameHeader& b, int criterion) {
    return CompareRecords(RzfSortRecord::FromHeader(0, a), RzfSortRecord::FromHeader(0, b),
                          criterion);
}

// Both bounds are inclusive. An empty list arrives with last = -1 and leaves at the first test.
void RzfDatabase::SortRecords(std::vector<RzfSortRecord>& records, int first, int last,
                              int criterion) {
    if (first < 0 || last >= int(records.size()) || first >= last)
        return;
    // Stable, so that records with equal keys stay in the order of their game numbers within the
    // run.
    std::stable_sort(records.begin() + first, records.begin() + last + 1,
                     [criterion](const RzfSortRecord& a, const RzfSortRecord& b) {
                         return CompareRecords(a, b, criterion);
                     });
}

SString RzfDatabase::NewRunPath() const {
    // A name no other sort, database or process in the folder uses.
    static std::mt19937_64 numbers{std::random_device{}()};
    DirEntry run = GetMainFilePath();
    for (;;) {
        SString name = run.GetName();
        name += ".sort";
        // Sixteen hex digits and the closing zero.
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(numbers()));
        name += hex;
        DirEntry candidate = run;
        candidate.ChangeName(name);
        if (!candidate.Exists())
            return candidate.GetFull();
    }
}

// Counts the records twice, for the runs and a merged copy beside them, and shifts by 10 to get KB
// like the free space. For 10000 games of 152 bytes in one run that is 3105544 bytes, or 3032 KB.
bool RzfDatabase::HasRoomForSort(int games, int runs) {
    const std::uint64_t needed = (std::uint64_t(runs) * kRzfRunOverhead +
                                  std::uint64_t(games) * 2 * RzfSortRecord::kBytes) >>
                                 10;
    const std::uint64_t available = GetFreeSpaceKB(GetMainFilePath().GetPath().GetFull());
    if (available >= needed)
        return true;
    SString text = GetMessageText(kRzfMsgNoDiskSpace);
    text += ". ";
    // Rounded up to the next MB: a lack of 1500 KB is reported as 2.
    text += static_cast<unsigned long>((needed - available) / 1024 + 1);
    text += "MB required.";
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->ShowError(text);
    return false;
}

// The array holds at place i the position, counted from 0, of the game that sorts there; the
// caller frees it with delete[]. Null means failure, which is why an empty database gets an array
// of one element. The count is set before anything can fail.
std::int32_t* RzfDatabase::GetSortedOrder(int criterion, int* count) {
    const int games = GetGameCount();
    if (count != nullptr)
        *count = games;
    if (file == nullptr)
        return nullptr;
    if (games == 0)
        return new std::int32_t[1]{};
    std::int64_t capacity =
        std::int64_t(GetUsableMemory(kRzfSortMemoryPercent) / std::uint64_t(RzfSortRecord::kBytes));
    if (maxRunRecords > 0)
        capacity = std::min<std::int64_t>(capacity, maxRunRecords);
    // At least one record a run, which also keeps the division below from dividing by 0 when
    // little memory is usable.
    capacity = std::clamp<std::int64_t>(capacity, 1, games);
    // Rounded up: 2500 games at 1000 a run make 3 runs, with games 1 to 1000, 1001 to 2000 and
    // 2001 to 2500.
    const int runCount = int((games + capacity - 1) / capacity);
    if (!HasRoomForSort(games, runCount))
        return nullptr;

    // Declared before every run object, and therefore destroyed after them: the files are closed
    // by the time they are removed, on the early returns too.
    RzfRunFiles runFiles;
    std::deque<SString> pending;
    GameHeader header;
    for (int run = 0; run < runCount; ++run) {
        const int first = int(run * capacity) + 1;
        const int last = int(std::min<std::int64_t>(games, (run + 1) * capacity));
        std::vector<RzfSortRecord> records;
        records.reserve(std::size_t(last - first + 1));
        for (int n = first; n <= last; ++n) {
            if (file->ReadHeader(n, header, false) != EC_OK)
                return nullptr;
            records.push_back(RzfSortRecord::FromHeader(n - 1, header));
        }
        SortRecords(records, 0, int(records.size()) - 1, criterion);
        // The path is noted before the file exists, so that a run whose writing fails is removed
        // as well.
        runFiles.paths.push_back(NewRunPath());
        RzfSortRun output(runFiles.paths.back(), 2048);
        if (!output.Write(records))
            return nullptr;
        pending.push_back(runFiles.paths.back());
    }

    // Each round takes up to kMergeWidth runs from the front and puts the merged one at the back,
    // until one is left. When all games fitted into a single run, the loop is skipped.
    while (pending.size() > 1) {
        std::vector<std::unique_ptr<RzfSortRun>> inputs;
        std::vector<RzfSortRecord> heads;
        std::vector<bool> live;
        std::int64_t total = 0;
        for (int i = 0; i < kMergeWidth && !pending.empty(); ++i) {
            inputs.push_back(std::make_unique<RzfSortRun>(pending.front(), kRzfMergeBuffer));
            pending.pop_front();
            if (!inputs.back()->OpenForReading())
                return nullptr;
            total += inputs.back()->Count();
            heads.emplace_back();
            live.push_back(inputs.back()->Next(heads.back()));
        }
        runFiles.paths.push_back(NewRunPath());
        RzfSortRun output(runFiles.paths.back(), kRzfMergeBuffer);
        if (!output.WriteCount(total))
            return nullptr;
        for (std::int64_t moved = 0; moved < total; ++moved) {
            int smallest = -1;
            for (int i = 0; i < int(inputs.size()); ++i) {
                // heads holds the next unmoved record of each input. The comparison is strict, so
                // of equal records the one from the input opened first goes out first.
                if (live[std::size_t(i)] &&
                    (smallest < 0 || CompareRecords(heads[std::size_t(i)],
                                                    heads[std::size_t(smallest)], criterion)))
                    smallest = i;
            }
            // An input that fails to read drops out like one that has ended. The inputs then run
            // dry before total records have moved, and the sort fails here instead of losing
            // games.
            if (smallest < 0 || !output.Append(heads[std::size_t(smallest)]))
                return nullptr;
            live[std::size_t(smallest)] =
                inputs[std::size_t(smallest)]->Next(heads[std::size_t(smallest)]);
        }
        output.Close();
        pending.push_back(runFiles.paths.back());
    }

    RzfSortRun result(pending.front(), kRzfMergeBuffer);
    // One record for each game has to have come through, or the order would have gaps.
    if (!result.OpenForReading() || result.Count() != games)
        return nullptr;
    // Held by a smart pointer until complete, so that a failed read in the loop frees it.
    auto order = std::make_unique<std::int32_t[]>(std::size_t(games));
    RzfSortRecord record;
    for (int i = 0; i < games; ++i) {
        if (!result.Next(record))
            return nullptr;
        order[std::size_t(i)] = record.position;
    }
    return order.release();
}
