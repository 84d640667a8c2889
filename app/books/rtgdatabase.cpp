/*
 * Fits a position tree into the database interface: requests for single games get an error code,
 * null or no effect, while additions go to the tree. CopyGames and ImportGameList both end in
 * AddGamesToTree, which sets the tree's ply limit and variation switch for the run, plays the
 * games and puts both settings back. AppendGame plays one game under the tree's current settings,
 * and ImportTree merges a whole book.
 */
#include "app/books/rtgdatabase.h"

#include "app/books/treestatus.h"
#include "app/chess/ecoclassifier.h"
#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/db/database/databasekind.h"
#include "app/db/database/importparameters.h"
#include "app/db/database/variantbookkinds.h"
#include "platform/system/filesystem.h"

namespace {

constexpr int kNoGames = 1;

// A dot before the last slash belongs to a directory: "/a.b/book" gives an empty string,
// "/a/book.rtg" gives "rtg".
SString ExtensionOf(const SString& path) {
    const std::string text = path.GetStr();
    const auto dot = text.find_last_of('.');
    const auto slash = text.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return SString();
    return SString(text.substr(dot + 1).c_str());
}

std::unique_ptr<Database> MakeRtgDatabase(const SString& path, bool create, bool temporary) {
    return std::make_unique<RtgDatabase>(path, create, temporary);
}

} // namespace

// The create and temporary arguments are ignored; the path alone decides the kind and the tree.
RtgDatabase::RtgDatabase(const SString& path, bool, bool)
    : AppRZFileDatabase(path, GetBookKindOfExtensionOrRtg(ExtensionOf(path))),
      tree_(std::make_unique<PositionTree>(path)) {
    openError = tree_ ? tree_->GetOpenError() : TreeStatus::kNoMemory;
}

RtgDatabase::~RtgDatabase() = default;

int RtgDatabase::GetGameCount() {
    return tree_ ? static_cast<int>(tree_->GetGameCount()) : 0;
}

int RtgDatabase::LoadGame(int, RZGame*, int) {
    return kNoGames;
}

int RtgDatabase::LoadHeader(int, GameHeader*) {
    return kNoGames;
}

int RtgDatabase::WriteHeader(int, GameHeader*) {
    return kNoGames;
}

int RtgDatabase::ReplaceGame(int, RZGame*) {
    return kNoGames;
}

int RtgDatabase::ReadHeader(int, GameHeader*) {
    return kNoGames;
}

int RtgDatabase::LoadGamePart(int, RZGame*, int, int, bool) {
    return kNoGames;
}

int RtgDatabase::LoadGameForSearch(int, GameReplayBuffer*, RZGame*, int) {
    return kNoGames;
}

RZBaseTextItem* RtgDatabase::LoadTextItem(int) {
    return nullptr;
}

bool RtgDatabase::IsHtmlText(GameHeader*) {
    return false;
}

int RtgDatabase::GetItemKind(int) {
    return kNoGames;
}

int RtgDatabase::RemoveHeaderFromLibraries(GameHeader*) {
    return kNoGames;
}

int RtgDatabase::SetDeleted(int, bool) {
    return kNoGames;
}

int RtgDatabase::ToggleSecondFlag(int) {
    return kNoGames;
}

int RtgDatabase::ToggleDeleted(int) {
    return kNoGames;
}

// The output arguments are left unwritten, so a caller must not read them after this answer.
int RtgDatabase::RemoveDeleted(int**, int*, DirEntryList*) {
    return kNoGames;
}

int RtgDatabase::BeginSearch(GameSearchMask*) {
    return kNoGames;
}

void RtgDatabase::Search(SearchJob*) {}

std::int32_t* RtgDatabase::GetSortedOrder(int, int* count) {
    if (count != nullptr)
        *count = 0;
    return nullptr;
}

int RtgDatabase::AppendHeader(int*, GameHeader*) {
    return kNoGames;
}

int RtgDatabase::AppendGame(RZGame* game) {
    if (!tree_ || game == nullptr)
        return kNoGames;
    const int added = tree_->AddGame(*game, PositionTree::kAddGames);
    if (added != TreeStatus::kOk)
        return added;
    // Read after the addition, so that the number takes this game into account; after an error the
    // header stays as it was.
    game->header.gameNumber = static_cast<std::int32_t>(tree_->GetGameCount());
    return 0;
}

int RtgDatabase::GetAccess() {
    return tree_ ? tree_->GetAccessMode() : 0;
}

void RtgDatabase::CloseFiles() {
    if (tree_ && openError == 0)
        tree_->CloseHandles();
}

std::uint64_t RtgDatabase::GetDiskSize() {
    return tree_ ? tree_->GetTotalSize() : 0;
}

bool RtgDatabase::WasCreated() {
    return tree_ && tree_->WasCreated();
}

// The argument out must not be null, as it is filled and returned. An extension after the last
// slash is replaced; dots in directory names stay.
SString* RtgDatabase::GetFullPath(SString* out) {
    std::string text = path.GetStr();
    const auto dot = text.find_last_of('.');
    const auto slash = text.find_last_of('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        text.erase(dot);
    text += std::string(".rtg") + GetVariantBookSuffix(PositionTree::VariantOfPath(path)).GetStr();
    *out = SString(plat::GetFullPathName(text).c_str());
    return out;
}

int RtgDatabase::ImportTree(Database* source) {
    RtgDatabase* book = source != nullptr ? source->AsRtgDatabase() : nullptr;
    if (!tree_ || book == nullptr || book->GetTree() == nullptr)
        return kNoGames;
    // Whatever error the tree reports, the caller sees kAddFailed.
    return tree_->MergeTree(*book->GetTree()) == TreeStatus::kOk ? 0 : kAddFailed;
}

// The range includes *last, which is read but not changed. A null last, or a first beyond it,
// gives an empty list, and the answer is 0.
int RtgDatabase::CopyGames(Database* source, int first, int* last, ImportParameters* params) {
    std::vector<int> numbers;
    for (int n = first; last != nullptr && n <= *last; ++n)
        numbers.push_back(n);
    return AddGamesToTree(source, numbers, params);
}

int RtgDatabase::ImportGameList(Database* source, const std::vector<int>& numbers,
                                ImportParameters* params) {
    return AddGamesToTree(source, numbers, params);
}

int RtgDatabase::AddGamesToTree(Database* source, const std::vector<int>& numbers,
                                ImportParameters* params) {
    if (!tree_ || source == nullptr || numbers.empty())
        return 0;
    // 100 games go in directly, 101 through the cache. If the cache is already on, for instance
    // through SetDeferredWrite, the flag stays false, so this run does not end a cache it did not
    // start.
    lastCopyBulk_ =
        numbers.size() > static_cast<std::size_t>(kBulkGames) && !tree_->UsesInsertCache();
    if (lastCopyBulk_)
        tree_->EnableInsertCache();
    // Saved because AppendGame and later runs share these tree settings; without params they also
    // apply to this run.
    const int maxPly = tree_->maxPly;
    const bool variations = tree_->withVariations;
    const int length = params != nullptr ? params->treeLength : maxPly;
    tree_->withVariations = params != nullptr ? params->includeVariations : variations;
    int result = 0;
    for (const int n : numbers) {
        RZGame game;
        // A game that cannot be loaded, like one of another variant below, is passed over without
        // counting as an error.
        if (source->LoadGame(n, &game, 0) != 0)
            continue;
        GameCursor cursor(&game);
        cursor.GotoStart();
        if (cursor.position->GetVariant() != tree_->GetVariant())
            continue;
        // Set again for each game, since the classification may have raised it for the one before.
        // With treeLength 20 and 12 from FindEcoPly the limit becomes 32.
        tree_->maxPly = length;
        // The games stay in the book as far as the opening classification follows them.
        if (EcoClassifier* classifier = GetEcoClassifier();
            params != nullptr && params->ecoLength && classifier) {
            GameCursor probe(cursor);
            tree_->maxPly = length + classifier->FindEcoPly(probe);
        }
        // The first error ends the run; games added before it are not taken back.
        if (tree_->AddGame(game, PositionTree::kAddGames) != TreeStatus::kOk) {
            result = kAddFailed;
            break;
        }
    }
    // A failed addition comes through here as well, so the settings are restored and a cache begun
    // above is ended before the handles are closed.
    tree_->maxPly = maxPly;
    tree_->withVariations = variations;
    if (lastCopyBulk_)
        tree_->EndInsertCache();
    tree_->CloseHandles();
    return result;
}

void RtgDatabase::SetDeferredWrite(bool on) {
    if (!tree_)
        return;
    if (on)
        tree_->EnableInsertCache();
    else
        tree_->EndInsertCache();
}

// One maker serves all these kinds, because the constructor works out the kind from the path's
// extension.
void RegisterRtgDatabaseKinds() {
    for (int kind : {4, 13, 14, 15, 16})
        RegisterDatabaseMaker(kind, &MakeRtgDatabase);
}
