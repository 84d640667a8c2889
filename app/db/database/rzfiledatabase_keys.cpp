// The classification keys of a file database: opening and closing them by kind, the kinds a
// search may use, and classifying games by the openings key's position file.
#include "app/db/database/rzfiledatabase.h"

#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/db/database/keymasktable.h"
#include "app/db/files/filestatus.h"
#include "app/db/keys/ckoio.h"
#include "app/db/keys/cpoio.h"

#include <new>

namespace {

// The position file of the openings key is opened with this kind (extension "cpo").
constexpr std::uint64_t kOpeningsPositionKind = 8;
// The key kinds of the four plain key files, in slot order.
constexpr std::uint64_t kPlainKinds[4] = {16, 32, 64, 128};
// The theme key kinds, in slot order.
constexpr std::uint64_t kThemeKinds[4] = {kKeyKindTheme1, kKeyKindTheme2, kKeyKindTheme3,
                                          kKeyKindTheme4};
// Results of OpenKey besides the file states.
constexpr int kKeyUnsupported = 5;
// Results of ClassifyGame.
constexpr int kClassifyNoGame = -1;
constexpr int kClassifyNoKey = -2;
constexpr int kClassifyNoDepth = -3;
constexpr int kClassifyNotLoaded = -5;
constexpr int kClassifyWrongKind = -6;
// FindKeyEntry's answer for an empty game or a walk that reaches the start.
constexpr int kNoEntry = -1;
// WalkToKnownPosition's answer when the walk reached the start without an entry.
constexpr int kWalkReachedStart = 1;

int SlotOf(const std::uint64_t (&kinds)[4], std::uint64_t kind) {
    for (int i = 0; i < 4; ++i) {
        if (kinds[i] == kind)
            return i;
    }
    return -1;
}

// The ply of the game's first position.
int StartPlyOf(const GameCursor& cursor) {
    GameCursor start(cursor.game);
    return start.GetPly();
}

bool AtStart(const GameCursor& cursor, int startPly) {
    return cursor.GetDepth() == 0 && cursor.GetPly() <= startPly;
}

// Walks back from the cursor to the first position the position file names an entry for:
// 0 with the entry, kWalkReachedStart, -102 or -103.
int WalkToKnownPosition(CpoIO& positions, GameCursor& cursor, std::int32_t* entry) {
    const int startPly = StartPlyOf(cursor);
    while (!AtStart(cursor, startPly)) {
        std::int32_t record = 0;
        std::int32_t comparison = 0;
        const Position& position = *cursor.position;
        if (positions.FindPosition(position.GetBoard().squares, position.GetSideToMove(), &record,
                                   &comparison) != 0)
            return kKeyLookupFailed;
        if (comparison == 0) {
            if (positions.GetEntryRef(record, entry) != 0)
                return kKeyReferenceUnreadable;
            if (*entry != 0)
                return 0;
        }
        const int before = cursor.GetPly();
        const int depth = cursor.GetDepth();
        cursor.Back(true);
        if (cursor.GetPly() == before && cursor.GetDepth() == depth)
            break;
    }
    return kWalkReachedStart;
}

// Whether both files of the key exist beside the database.
bool KeyFilesExist(const SString& path, std::uint64_t kind) {
    SString extension = KeyFileExtension(kind);
    DirEntry key(path);
    key.ChangeExtension(extension);
    SString partnerExtension = extension;
    partnerExtension[1] = 'p';
    DirEntry partner(path);
    partner.ChangeExtension(partnerExtension);
    return key.Exists() && partner.Exists();
}

bool HoldsEntries(FileCko& key) {
    std::int32_t count = 0;
    return key.GetStatus() == EC_OK && key.GetEntryCount(&count) == 0 && count >= 2;
}

// Opens a key member file into the slot; on any failure the slot stays empty and the status
// (or EC_NO_MEMORY) is returned.
template <typename File>
int OpenMember(std::unique_ptr<File>& slot, const SString& path, std::uint64_t kind) {
    slot.reset(new (std::nothrow) File(path, kind));
    if (!slot)
        return EC_NO_MEMORY;
    const int state = slot->GetStatus();
    if (state != EC_OK)
        slot.reset();
    return state;
}

} // namespace

int EnterGameByPositions(CkoIO& key, CpoIO& positions, GameCursor& cursor, int n) {
    std::int32_t entry = 0;
    const int walk = WalkToKnownPosition(positions, cursor, &entry);
    if (walk != 0)
        return walk;
    return key.AddEntry(entry, n, CkoIO::AddGame);
}

int FindEntryByPositions(CpoIO& positions, GameCursor& cursor) {
    std::int32_t entry = 0;
    const int walk = WalkToKnownPosition(positions, cursor, &entry);
    if (walk == kWalkReachedStart)
        return kNoEntry;
    return walk == 0 ? entry : walk;
}

int RZFileDatabase::CloseKey(std::uint64_t keyKind, bool shared) {
    if (shared)
        return 0;
    if (keyKind == kKeyKindOpenings) {
        openingsKey.reset();
        openingsPositions.reset();
        return 0;
    }
    const int slot = SlotOf(kThemeKinds, keyKind);
    if (slot >= 0) {
        themeMasks[static_cast<std::size_t>(slot)].reset();
        themeKeys[static_cast<std::size_t>(slot)].reset();
    }
    return 0;
}

int RZFileDatabase::OpenKey(std::uint64_t keyKind, bool shared) {
    CloseKey(keyKind, shared);
    if (shared || keyKind > kKeyKindTheme4)
        return kKeyUnsupported;
    if (keyKind == kKeyKindOpenings) {
        const int state = OpenMember(openingsPositions, path, kOpeningsPositionKind);
        return state != EC_OK ? state : OpenMember(openingsKey, path, keyKind);
    }
    if (const int plain = SlotOf(kPlainKinds, keyKind); plain >= 0)
        return OpenMember(plainKeys[static_cast<std::size_t>(plain)], path, keyKind);
    const int theme = SlotOf(kThemeKinds, keyKind);
    if (theme < 0)
        return kKeyUnsupported;
    auto& keySlot = themeKeys[static_cast<std::size_t>(theme)];
    if (const int state = OpenMember(keySlot, path, keyKind); state != EC_OK)
        return state;
    auto& table = themeMasks[static_cast<std::size_t>(theme)];
    table.reset(new (std::nothrow) KeyMaskTable(&keySlot, keyKind));
    if (table && table->GetStatus() != KeyMaskTable::StatusUsable &&
        table->GetStatus() != KeyMaskTable::StatusRecreated)
        table.reset();
    return EC_OK;
}

std::uint64_t RZFileDatabase::GetKeyKinds(std::uint64_t mask, int /*ignored*/) {
    if (!HasKeys())
        return 0;
    std::uint64_t usable = 0;
    if ((mask & kKeyKindOpenings) && KeyFilesExist(path, kKeyKindOpenings)) {
        if (!openingsKey || !openingsPositions)
            OpenKey(kKeyKindOpenings, false);
        if (openingsKey && openingsPositions && openingsPositions->GetStatus() == EC_OK &&
            HoldsEntries(*openingsKey))
            usable |= kKeyKindOpenings;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        const std::uint64_t themeKind = kThemeKinds[i];
        if (!(mask & themeKind) || !KeyFilesExist(path, themeKind))
            continue;
        if (!themeKeys[i] || !themeMasks[i])
            OpenKey(themeKind, false);
        if (themeKeys[i] && themeMasks[i] &&
            themeMasks[i]->GetStatus() == KeyMaskTable::StatusUsable && HoldsEntries(*themeKeys[i]))
            usable |= themeKind;
    }
    return usable;
}

int RZFileDatabase::ClassifyGame(RZGame* game, int n, std::uint64_t keyKind, bool shared) {
    if (n > GetGameCount())
        return kClassifyNoGame;
    if (!openingsKey || !openingsPositions)
        return kClassifyNoKey;
    std::int32_t depth = 0;
    if (openingsPositions->GetDepth(&depth) != 0)
        return kClassifyNoDepth;
    game->header.gameNumber = n;
    if (LoadGamePart(n, game, depth, 0, false) != 0)
        return kClassifyNotLoaded;
    if (game->header.record.Kind() != HeaderRecord::KindGame)
        return 0;
    if (keyKind != kKeyKindOpenings || shared)
        return kClassifyWrongKind;
    GameCursor cursor(game);
    cursor.GotoEnd();
    return EnterGameByPositions(*openingsKey, *openingsPositions, cursor, n);
}

int RZFileDatabase::FindKeyEntry(GameCursor* cursor) {
    if (!openingsKey || !openingsPositions)
        return kKeyNoPair;
    std::int32_t depth = 0;
    if (openingsPositions->GetDepth(&depth) != 0)
        return kKeyNoDepth;
    if (cursor->game == nullptr || cursor->game->body.mainLine.count == 0)
        return kNoEntry;
    // The walk moves a copy, so the caller's cursor stays where it is.
    GameCursor walk(*cursor);
    walk.GotoPly(depth + 1);
    return FindEntryByPositions(*openingsPositions, walk);
}

int RZFileDatabase::OpenKeyFiles(std::uint32_t fileBits, std::uint32_t extraBits) {
    if (extraBits != 0 || (fileBits != kKeyKindOpenings && SlotOf(kThemeKinds, fileBits) < 0))
        return kKeyUnsupported;
    return OpenKey(fileBits, false);
}

std::uint64_t RZFileDatabase::GetUsableKeys(std::uint64_t mask) {
    return GetKeyKinds(mask, 0);
}

FileCko* RZFileDatabase::GetKeyFile(std::uint64_t kind) const {
    if (kind == kKeyKindOpenings)
        return openingsKey.get();
    const int slot = SlotOf(kThemeKinds, kind);
    return slot < 0 ? nullptr : themeKeys[static_cast<std::size_t>(slot)].get();
}

bool RZFileDatabase::HasKeyCompanion(std::uint64_t kind) const {
    if (kind == kKeyKindOpenings)
        return openingsPositions != nullptr;
    return GetKeyMaskTable(kind) != nullptr;
}

KeyMaskTable* RZFileDatabase::GetKeyMaskTable(std::uint64_t kind) const {
    const int slot = SlotOf(kThemeKinds, kind);
    return slot < 0 ? nullptr : themeMasks[static_cast<std::size_t>(slot)].get();
}
