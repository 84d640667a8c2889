/*
 * Sorts games into the entries of a key by testing them against one search mask per entry. The
 * masks come from a file beside the key, read on first need, while the tree that joins them is
 * rebuilt from the key's own references. Classify walks that tree and enters a game at the deepest
 * entries it fits, loading the game in stages into buffers that all entries share. Entries fetched
 * for change mark the table, and Release saves it.
 */
#include "app/db/database/keymasktable.h"

#include "app/chess/gamecursor.h"
#include "app/core/data/rzstream.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/busylistener.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/keys/ckoio.h"
#include "app/db/search/filecgi.h"
#include "app/db/search/gamesearchmask.h"
#include "framework/base/direntry.h"

#include <algorithm>
#include <new>

namespace {

// Messages: older file asks before saving, newer file refuses, the key may be recreated.
constexpr std::int32_t kMsgSaveOlder = 2957;
constexpr std::int32_t kMsgSaveNewer = 2958;
constexpr std::int32_t kMsgRecreateKey = 3048;
// References a key entry lists that BuildTree follows.
constexpr std::int32_t kMaxSubEntries = 200;
// Plies loaded for the final-position tests.
constexpr int kFinalPlies = 600;
// The links value that means "none" in the mask file.
constexpr std::uint16_t kNoLink = 0xFFFF;
// The questions' mode in which Yes is the default button.
constexpr int kYesIsDefault = 1;

void ShowKeyMaskError(const SString& text) {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->ShowError(text);
}

// A link below zero means no neighbour: -1 becomes 0xFFFF, and an index such as 3 is kept.
std::uint16_t LinkToFile(std::int16_t link) {
    return link < 0 ? kNoLink : static_cast<std::uint16_t>(link);
}

} // namespace

KeyMaskEntry::KeyMaskEntry() : mask(std::make_unique<GameSearchMask>()) {}
KeyMaskEntry::~KeyMaskEntry() = default;
KeyMaskEntry::KeyMaskEntry(KeyMaskEntry&&) noexcept = default;
KeyMaskEntry& KeyMaskEntry::operator=(KeyMaskEntry&&) noexcept = default;

// Only the flags are cleared; the old game's data stays in the buffers, so a flag has to be tested
// before its data is used.
void KeyGameBuffers::Reset(std::int32_t n) {
    number = n;
    headerLoaded = infoLoaded = movesLoaded = fullLoaded = false;
}

// Entry 0 is the root and exists from the start, even when no mask file does. The path is copied
// because RecreateKeyFile needs it after closing the key. Without memory the table stays empty,
// and the status keeps EnsureLoaded and Classify from touching entry 0.
KeyMaskTable::KeyMaskTable(std::unique_ptr<FileCko>* slot, std::uint64_t keyKind)
    : keySlot(slot), kind(keyKind) {
    if (FileCko* key = KeyFile())
        keyPath = key->GetPath();
    try {
        entries.reserve(kCapacity);
        entries.emplace_back();
    } catch (const std::bad_alloc&) {
        entries.clear();
        status = StatusNoMemory;
        return;
    }
    entries[0].keyEntry = -1;
}

KeyMaskTable::~KeyMaskTable() {
    if (status != StatusReleased)
        Release();
}

FileCko* KeyMaskTable::KeyFile() const {
    return keySlot ? keySlot->get() : nullptr;
}

// Does not load the table. The pointer holds only until Load replaces the entries or Release
// clears them.
KeyMaskEntry* KeyMaskTable::GetEntry(std::int32_t index) {
    if (index < 0 || index >= GetEntryCount())
        return nullptr;
    return &entries[static_cast<std::size_t>(index)];
}

SString KeyMaskTable::GetMaskPath() const {
    DirEntry entry(keyPath);
    SString extension = KeyFileExtension(kind);
    // The mask file's name differs from the key's only in the character at index 1 of the
    // extension.
    extension[1] = 'p';
    entry.ChangeExtension(extension);
    return entry.GetFull();
}

void KeyMaskTable::TellBusy(bool on) {
    if (busyListener != nullptr)
        busyListener->Busy(on);
}

void KeyMaskTable::ResetCollected() {
    collected = std::make_unique<SortedLONGArr>();
}

// ---- loading and saving ----

void KeyMaskTable::EnsureLoaded() {
    if (loaded || status == StatusReleased || status == StatusNoMemory)
        return;
    TellBusy(true);
    const std::int32_t result = Load();
    // Must be set before BuildTree, which looks entries up through FindEntryIndex and so comes
    // back here; otherwise the two would call each other without end.
    loaded = true;
    TellBusy(false);
    if (result == StatusUsable) {
        BuildTree(0);
        return;
    }
    // A key without a mask file is normal: the status stays as it was and the table holds just the
    // root.
    if (result == StatusMissing)
        return;
    // With this status Classify refuses to work and Release does not save. A yes to the question
    // below replaces it with StatusRecreated, which Classify accepts.
    status = result;
    if (result == StatusNewer)
        ShowKeyMaskError(GetMessageText(kMsgSaveNewer));
    if (AskYesNo(GetMessageText(kMsgRecreateKey), kYesIsDefault))
        RecreateKeyFile();
}

void KeyMaskTable::RecreateKeyFile() {
    // The key object goes first, so that its file is no longer in use when it is deleted. If the
    // new object cannot be allocated the slot stays null, which KeyFile's callers test for.
    if (keySlot)
        keySlot->reset();
    DirEntry(keyPath).Kill();
    if (keySlot)
        keySlot->reset(new (std::nothrow) FileCko(keyPath, kind));
    status = StatusRecreated;
}

std::int32_t KeyMaskTable::Load() {
    const SString path = GetMaskPath();
    if (!DirEntry(path).Exists())
        return StatusMissing;
    RZFileStream stream;
    if (stream.Open(path, RZFileStream::ModeRead) != 0)
        return StatusBroken;
    const std::uint16_t fileVersion = stream.ReadUShortBE();
    if (!stream.IsOk())
        return StatusBroken;
    if (fileVersion > kVersion)
        return StatusNewer;
    const std::uint16_t count = stream.ReadUShortBE();
    if (!stream.IsOk() || count == 0)
        return StatusBroken;
    version = fileVersion;
    std::vector<KeyMaskEntry> read;
    // More entries than the table holds are not read.
    const std::int32_t wanted = std::min<std::int32_t>(count, kCapacity);
    for (std::int32_t i = 0; i < wanted; ++i) {
        // The four stored links are read only to move past them; BuildTree derives the links from
        // the key.
        for (int link = 0; link < 4; ++link)
            stream.ReadUShortBE();
        std::int32_t keyEntry = 0;
        KeyMaskEntry entry;
        // An entry that cannot be read ends the loop and those before it are kept. If already the
        // first one fails, the table keeps its initial root.
        if (!stream.ReadInt(keyEntry) || !entry.mask->Read(stream, fileVersion) || !stream.IsOk())
            break;
        // The root is stored with key entry 0 but held as -1; FindEntryIndex answers 0 without
        // comparing numbers.
        entry.keyEntry = i == 0 ? -1 : keyEntry;
        entry.maskEmpty = entry.mask->HasCriteria() ? 0 : 1;
        read.push_back(std::move(entry));
    }
    if (!read.empty())
        entries = std::move(read);
    return StatusUsable;
}

std::int32_t KeyMaskTable::Save() {
    if (version > kVersion) {
        ShowKeyMaskError(GetMessageText(kMsgSaveNewer));
        return StatusBroken;
    }
    if (version < kVersion && !AskYesNo(GetMessageText(kMsgSaveOlder) + "?", kYesIsDefault)) {
        // A refusal drops the mark, so that Release does not ask the same question again.
        changed = false;
        return StatusBroken;
    }
    TellBusy(true);
    const SString path = GetMaskPath();
    DirEntry(path).Kill();
    std::int32_t result = StatusUsable;
    RZFileStream stream;
    if (stream.Open(path, RZFileStream::ModeCreate) != 0) {
        result = StatusBroken;
    } else {
        // The count has to follow the same rule as the writing loop: the root, and whatever has a
        // parent. An entry the tree does not reach, with parent -1, is left out of both.
        const auto count =
            std::count_if(entries.begin(), entries.end(), [&](const KeyMaskEntry& e) {
                return &e == &entries[0] || e.parent >= 0;
            });
        stream.WriteShortBE(static_cast<std::int16_t>(kVersion));
        stream.WriteShortBE(static_cast<std::int16_t>(count));
        for (std::size_t i = 0; i < entries.size() && stream.IsOk(); ++i) {
            const KeyMaskEntry& e = entries[i];
            if (i != 0 && e.parent < 0)
                continue;
            for (std::int16_t link : {e.parent, e.previousSibling, e.nextSibling, e.firstChild})
                stream.WriteShortBE(static_cast<std::int16_t>(LinkToFile(link)));
            stream.WriteInt(i == 0 ? 0 : e.keyEntry);
            e.mask->Write(stream, true);
        }
        // The state is taken before and after Close, so that a failure during closing also counts.
        const bool written = stream.IsOk();
        stream.Close();
        if (!written || !stream.IsOk())
            result = StatusBroken;
    }
    TellBusy(false);
    changed = false;
    // From here on the file is in the current format, and later saves skip the question about
    // older files.
    if (result == StatusUsable)
        version = kVersion;
    return result;
}

void KeyMaskTable::BuildTree(std::int32_t keyEntry) {
    std::vector<std::int32_t> path;
    BuildTreeFrom(keyEntry, path);
}

void KeyMaskTable::BuildTreeFrom(std::int32_t keyEntry, std::vector<std::int32_t>& path) {
    FileCko* key = KeyFile();
    // A damaged key may list an entry below itself: each branch is followed once.
    if (!key || std::find(path.begin(), path.end(), keyEntry) != path.end())
        return;
    std::int32_t references[kMaxSubEntries] = {};
    std::int32_t skip = 0;
    std::int32_t count = 0;
    key->CollectValues(keyEntry, references, kMaxSubEntries, 0, &skip, &count,
                       CkoIO::CollectReferencesFlag);
    const std::int32_t index = FindEntryIndex(keyEntry);
    if (index >= 0) {
        // The old first child is cleared because the loop sets it only while it is negative; a
        // stale one would survive.
        KeyMaskEntry& owner = entries[static_cast<std::size_t>(index)];
        owner.firstChild = -1;
        if (keyEntry == 0)
            owner.parent = owner.previousSibling = owner.nextSibling = -1;
    }
    path.push_back(keyEntry);
    std::int32_t previous = -1;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t child = references[i] & ~kKeyReferenceBit;
        const std::int32_t childIndex = FindEntryIndex(child);
        // A reference without a mask entry is skipped together with all below it, and previous
        // stays put. With references 5, 9 and 7 and no mask for 9, entry 5 gets 7 as its next
        // sibling.
        if (childIndex <= 0)
            continue;
        KeyMaskEntry& entry = entries[static_cast<std::size_t>(childIndex)];
        if (index >= 0 && entries[static_cast<std::size_t>(index)].firstChild < 0)
            entries[static_cast<std::size_t>(index)].firstChild =
                static_cast<std::int16_t>(childIndex);
        entry.parent = static_cast<std::int16_t>(index);
        entry.previousSibling = static_cast<std::int16_t>(previous);
        entry.nextSibling = -1;
        if (previous >= 0)
            entries[static_cast<std::size_t>(previous)].nextSibling =
                static_cast<std::int16_t>(childIndex);
        previous = childIndex;
        BuildTreeFrom(child, path);
    }
    path.pop_back();
}

// ---- lookups ----

std::int32_t KeyMaskTable::FindEntryIndex(std::int32_t keyEntry) {
    // Loading happens here, so even a plain lookup may put up the question about recreating the
    // key.
    EnsureLoaded();
    if (keyEntry == 0)
        return entries.empty() ? -1 : 0;
    for (std::size_t i = 1; i < entries.size(); ++i) {
        if (entries[i].keyEntry == keyEntry)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

KeyMaskEntry* KeyMaskTable::FindEntry(std::int32_t keyEntry, bool forChange) {
    KeyMaskEntry* entry = GetEntry(FindEntryIndex(keyEntry));
    // The mark is set when the entry is handed out, whether or not the caller then alters it.
    if (entry && forChange)
        changed = true;
    return entry;
}

void KeyMaskTable::PrepareQueries(FileCgi* booster) {
    EnsureLoaded();
    for (std::size_t i = 1; i < entries.size(); ++i) {
        KeyMaskEntry& entry = entries[i];
        // Computed again because a mask may have been edited since loading, and ClassifyEntry
        // relies on this flag.
        entry.maskEmpty = entry.mask->HasCriteria() ? 0 : 1;
        if (entry.maskEmpty || !booster)
            continue;
        // One booster serves all entries, so each prepared query is saved in its entry and
        // MatchGame restores it before testing. An entry without a snapshot is tested without the
        // booster.
        booster->PrepareSearch(*entry.mask);
        entry.query = booster->NewQuerySnapshot();
        if (entry.query)
            booster->SaveQuery(*entry.query, entry.queryWord);
    }
}

void KeyMaskTable::Release() {
    if (status == StatusUsable && changed)
        Save();
    entries.clear();
    status = StatusReleased;
}

// ---- classification ----

std::int32_t KeyMaskTable::Classify(RZFileDatabase* database, KeyGameBuffers& buffers,
                                    std::int32_t n, std::int32_t mode) {
    EnsureLoaded();
    if (status != StatusUsable && status != StatusRecreated)
        return status;
    // Buffers already holding this game are kept, so repeated calls for one game do not load it
    // again.
    if (buffers.number != n)
        buffers.Reset(n);
    // The collected entries add up over several calls until ResetCollected starts a new list.
    if (mode == ModeCollect && !collected)
        ResetCollected();
    // The root's own mask is not tested; the walk starts at its children and tries each sibling,
    // so one game can enter several entries. The step limit ends the walk should damaged links
    // form a ring.
    std::int32_t child = entries[0].firstChild;
    for (std::size_t steps = 0; child > 0 && steps < entries.size(); ++steps) {
        bool matched = false;
        if (const std::int32_t result = ClassifyEntry(child, database, buffers, mode, matched))
            return result;
        child = entries[static_cast<std::size_t>(child)].nextSibling;
    }
    return 0;
}

std::int32_t KeyMaskTable::ClassifyEntry(std::int32_t index, RZFileDatabase* database,
                                         KeyGameBuffers& buffers, std::int32_t mode,
                                         bool& matched) {
    matched = false;
    KeyMaskEntry& entry = entries[static_cast<std::size_t>(index)];
    // An entry with an empty mask is a mere heading: it lets the game through to its children. A
    // mask that does not match shuts off the whole branch.
    if (!entry.maskEmpty) {
        const std::int32_t value = MatchGame(database, entry, buffers, buffers.number);
        if (value < 0)
            return StatusBroken;
        if (value == kNoMatchPly)
            return 0;
    }
    bool childMatched = false;
    std::int32_t child = entry.firstChild;
    for (std::size_t steps = 0; child > 0 && steps < entries.size(); ++steps) {
        bool hit = false;
        if (const std::int32_t result = ClassifyEntry(child, database, buffers, mode, hit))
            return result;
        childMatched = childMatched || hit;
        child = entries[static_cast<std::size_t>(child)].nextSibling;
    }
    // The game belongs to the deepest match. If A fits and its child B fits too, only B receives
    // the game, while A reports a match so that its own parent does not take it either. If no
    // child fits, A receives it.
    if (childMatched) {
        matched = true;
        return 0;
    }
    // A heading whose children all failed reports no match, which leaves the game to the entry
    // above.
    if (entry.maskEmpty)
        return 0;
    matched = true;
    return EnterGame(database, entry, buffers.number, mode);
}

std::int32_t KeyMaskTable::EnterGame(RZFileDatabase* /*database*/, KeyMaskEntry& entry,
                                     std::int32_t n, std::int32_t mode) {
    // Collecting notes the key entry and leaves the key alone; the list must exist, which Classify
    // sees to. A mode that is neither of the two only runs the tests.
    if (mode == ModeCollect) {
        collected->Append(entry.keyEntry);
        return 0;
    }
    if (mode != ModeEnter)
        return 0;
    FileCko* key = KeyFile();
    if (!key || key->AddEntry(entry.keyEntry, n, CkoIO::AddGame) != 0)
        return StatusBroken;
    return 0;
}

// Returns -1 when the game cannot be loaded, kNoMatchPly at the first criterion that fails, else
// the value of the last test made. The tests needing the least data come first, so many games are
// rejected before their moves are read.
std::int32_t KeyMaskTable::MatchGame(RZFileDatabase* database, KeyMaskEntry& entry,
                                     KeyGameBuffers& buffers, std::int32_t n) {
    GameSearchMask& mask = *entry.mask;
    RZGame& game = buffers.game;
    std::int32_t result = 0;
    if (mask.IsHeaderSearchOn()) {
        if (!buffers.headerLoaded) {
            if (database->LoadHeader(n, &game.header) != 0)
                return -1;
            buffers.headerLoaded = true;
        }
        if (!mask.MatchHeader(game.header))
            return kNoMatchPly;
    }
    if (mask.positionOn || mask.materialOn || mask.manoeuvreOn) {
        // The booster can reject a game by number alone, before anything is loaded. Its query is
        // restored each time because another entry's may be in place.
        if (entry.query && database->searchBooster) {
            database->searchBooster->RestoreQuery(*entry.query, entry.queryWord);
            if (!database->searchBooster->TestGame(static_cast<std::uint32_t>(n)))
                return kNoMatchPly;
        }
        if (!buffers.infoLoaded) {
            if (database->LoadGameForSearch(n, &buffers.info, &game, GameReplayBuffer::kMaxPlies) !=
                0)
                return -1;
            // The header comes along with this load. The moves flag stays off, so the
            // final-position test below loads the moves itself.
            buffers.infoLoaded = buffers.headerLoaded = true;
        }
        result = mask.MatchSeparate(buffers.info);
        if (result == kNoMatchPly)
            return result;
    }
    if (mask.mateOn || mask.stalemateOn || mask.checkOn) {
        if (!buffers.movesLoaded && !buffers.fullLoaded) {
            if (database->LoadGamePart(n, &game, kFinalPlies, 0, false) != 0)
                return -1;
            buffers.movesLoaded = buffers.headerLoaded = true;
        }
        // A game without moves has no last move to judge and never fits these criteria.
        if (game.body.mainLine.count == 0)
            return kNoMatchPly;
        GameCursor cursor(&game);
        cursor.GotoEnd();
        result = mask.MatchFinalPosition(*cursor.position, cursor.GetLastMove());
        if (result == kNoMatchPly)
            return result;
    }
    const bool annotations = mask.annotationsOn || mask.AreMedalsOn();
    if (annotations || mask.timeControlOn) {
        if (!buffers.fullLoaded) {
            if (database->LoadGame(n, &game, 0) != 0)
                return -1;
            // The full game also serves the header and final-position tests of later entries. The
            // info flag is left alone, since buffers.info is filled only by the search load.
            buffers.fullLoaded = buffers.movesLoaded = buffers.headerLoaded = true;
        }
        if (annotations) {
            result = mask.annotations.MatchGame(game);
            if (result == kNoMatchPly)
                return result;
        }
        if (mask.timeControlOn)
            result = mask.timeControl.MatchGame(game);
    }
    return result;
}
