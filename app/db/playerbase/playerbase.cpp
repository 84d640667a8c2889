/*
 * Keeps the one encyclopedia the program shares and answers name look-ups on it. The shared state
 * sits in a function-local static: BindSettings gives it a path, then a PlayerBaseObject, SwitchTo
 * or ChooseAndOpen leads to Open, which builds the PlayerBase and, if asked, the cache whose
 * worker reads from it. A failed open blocks further ones until SwitchTo, ChooseFile or
 * BindSettings allows them again. Look-ups first wait for that worker, then turn names into a low
 * and a high key and collect the tree numbers between them.
 */
#include "app/db/playerbase/playerbase.h"

#include "app/chess/rzplayer.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/playerbase/clistdialog.h"
#include "app/db/playerbase/playerbasecache.h"
#include "platform/system/uiservice.h"

#include <mutex>
#include <new>

namespace {

// The program's encyclopedia and what goes with it; used on the user-interface thread, the
// open under the lock.
struct OpenPlayerBase {
    std::unique_ptr<PlayerBase> base;
    std::int32_t references = 0;
    // Members are destroyed in reverse order, so while this stands after base, the worker has
    // ended before the tree it reads is freed at program exit.
    std::unique_ptr<PlayerBaseCache> cache;
    bool mayOpen = true;
    std::mutex openLock;
    DirEntry* settingsPath = nullptr;
    std::function<void()> restoreDefault;
};

OpenPlayerBase& ProgramPlayerBase() {
    static OpenPlayerBase state;
    return state;
}

// The settings' path with the extension "plh"; empty when unbound.
DirEntry SettingsPlayerBasePath() {
    const OpenPlayerBase& state = ProgramPlayerBase();
    if (state.settingsPath == nullptr || state.settingsPath->GetFull().Len() == 0)
        return DirEntry();
    DirEntry path = *state.settingsPath;
    path.ChangeExtension(SString("plh"));
    return path;
}

void SetSettingsPlayerBasePath(const DirEntry& path) {
    if (DirEntry* setting = ProgramPlayerBase().settingsPath)
        *setting = path;
}

void ShowPlayerBaseHourGlass(bool on) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowHourGlass(on);
}

// Stops the cache before the encyclopedia it reads goes.
void DropOpenPlayerBase() {
    OpenPlayerBase& state = ProgramPlayerBase();
    // The cache's destructor waits until its worker has signalled the end. The worker holds plain
    // pointers to the tree and rating file of base, so the reverse order would free them while in
    // use.
    state.cache.reset();
    state.base.reset();
}

// A key record of the names.
PlayerRecord PlayerKey(const SString& firstName, const SString& lastName) {
    PlayerRecord record;
    record.SetNames(firstName, lastName);
    return record;
}

} // namespace

PlayerBase::PlayerBase(const DirEntry& path, bool /*create*/) : path_(path) {
    path_.ChangeExtension(SString("plh"));
    try {
        tree_ = std::make_unique<PlayerBaseTree>(path_);
    } catch (const std::bad_alloc&) {
        status_ = kNoTree;
        return;
    }
    status_ = tree_->GetStatus();
    // The two other members stay null when the tree is unusable. Their own status never enters
    // status_, so an unusable rating file still leaves an encyclopedia that counts as open.
    if (status_ != 0)
        return;
    DirEntry member = path_;
    member.ChangeExtension(SString("elo"));
    eloFile_ = std::make_unique<EloFile>(member);
    member.ChangeExtension(SString("pmm"));
    pmmFile_ = std::make_unique<PmmFile>(member);
}

PlayerBase::~PlayerBase() = default;

std::vector<std::int32_t> PlayerBase::FindRange(const PlayerRecord& low, const PlayerRecord& high) {
    if (PlayerBaseCache* cache = GetCache())
        cache->WaitUntilReady();
    std::vector<std::int32_t> numbers;
    // The count is clamped before the cast, as a negative one would become a huge size and make
    // reserve throw.
    numbers.reserve(std::size_t(std::max(0, tree_ ? tree_->CountRange(low, high) : 0)));
    if (tree_)
        tree_->CollectRange(numbers, low, high);
    return numbers;
}

std::vector<std::int32_t> PlayerBase::FindPlayers(const SString& lastName,
                                                  const SString& firstPrefix) {
    // With the prefix "An" the keys run from "An" to "Anzzz" under the same last name, which takes
    // in "Anna" and "Andrei".
    return FindRange(PlayerKey(firstPrefix, lastName),
                     PlayerKey(firstPrefix + SString("zzz"), lastName));
}

std::vector<std::int32_t> PlayerBase::FindByLastNamePrefix(const SString& prefix) {
    return FindRange(PlayerKey(SString(), prefix), PlayerKey(SString(), prefix + SString("zzz")));
}

bool PlayerBase::ChoosePlayer(plat::HWND parent, const SString& firstName, const SString& lastName,
                              SString& outFirstName, SString& outLastName) {
    if (PlayerBaseCache* cache = GetCache())
        cache->WaitUntilReady();
    if (lastName.Len() < kShortestLastName)
        return true;
    std::vector<std::int32_t> matches = FindPlayers(lastName, firstName);
    // Tries the full last name as a prefix, then drops one character at a time: "Karpow" gives
    // "Karpow", "Karpo" and "Karp". A name of two or three characters gets no such search, since n
    // already starts below the limit.
    for (unsigned n = lastName.Len(); matches.empty() && n >= kShortestPrefix; --n)
        matches = FindByLastNamePrefix(SString(lastName.GetStr(), 0, n));
    if (parent == nullptr)
        if (FeedBackManager* feedback = GetFeedBackManager())
            parent = feedback->GetQuestionOwner();
    std::unique_ptr<CListDialog> dialog =
        CreateListDialog(parent, GetPlainMessageText(kMsgLookUpTitle), kLookUpFlags);
    PlayerRecord record;
    // Each match adds one row, even if its read fails, so a row's position in the list is also its
    // index in matches. Leaving a row out would make the selection point to another player.
    for (const std::int32_t number : matches) {
        PlayerRecord row;
        tree_->ReadRecord(number, row);
        dialog->AddEntry(RZPlayer(row.GetLastName(), row.GetFirstName()).GetDisplayName());
    }
    if (!dialog->DoModal())
        return true;
    if (tree_->ReadRecord(matches[std::size_t(dialog->GetSelection())], record) != 0)
        return true;
    outFirstName = record.GetFirstName();
    outLastName = record.GetLastName();
    return false;
}

void PlayerBase::Open(bool startInitializer) {
    OpenPlayerBase& state = ProgramPlayerBase();
    std::lock_guard<std::mutex> lock(state.openLock);
    if (state.base || !state.mayOpen)
        return;
    ShowPlayerBaseHourGlass(true);
    state.base = std::make_unique<PlayerBase>(SettingsPlayerBasePath(), false);
    if (state.base->GetStatus() != 0) {
        state.base.reset();
        state.mayOpen = false;
    } else if (startInitializer) {
        state.cache =
            std::make_unique<PlayerBaseCache>(state.base->GetTree(), state.base->GetEloFile());
    }
    ShowPlayerBaseHourGlass(false);
}

void PlayerBase::Close() {
    ProgramPlayerBase().references = 0;
    DropOpenPlayerBase();
}

bool PlayerBase::IsOpen() {
    const OpenPlayerBase& state = ProgramPlayerBase();
    return state.base && state.base->GetStatus() == 0;
}

PlayerBase* PlayerBase::GetOpen() {
    return ProgramPlayerBase().base.get();
}

PlayerBaseCache* PlayerBase::GetCache() {
    return ProgramPlayerBase().cache.get();
}

std::int32_t PlayerBase::GetReferenceCount() {
    return ProgramPlayerBase().references;
}

void PlayerBase::SwitchTo(const DirEntry& path, bool startInitializer) {
    OpenPlayerBase& state = ProgramPlayerBase();
    if (IsOpen() && SettingsPlayerBasePath() == path)
        return;
    DropOpenPlayerBase();
    SetSettingsPlayerBasePath(path);
    // Has to come before Open, which would return at once if an earlier open had failed. The drop
    // above is needed too, as Open does nothing while base is set.
    state.mayOpen = true;
    Open(startInitializer);
}

bool PlayerBase::ChooseFile() {
    const SString filter = GetPlainMessageText(kMsgChooseFilter) + " (*.PLH)";
    std::string path = SettingsPlayerBasePath().GetFull().GetStr();
    if (!plat::GetUiService().ChooseFile(nullptr, true, {{filter.GetStr(), "*.PLH"}}, path))
        return false;
    DirEntry chosen(SString(path.c_str()));
    if (chosen.GetExtension().Len() == 0)
        chosen.ChangeExtension(SString("plh"));
    SetSettingsPlayerBasePath(chosen);
    ProgramPlayerBase().mayOpen = true;
    return true;
}

bool PlayerBase::ChooseAndOpen(bool startInitializer) {
    if (!ChooseFile())
        return false;
    // ChooseFile has already stored the new path in the settings. Without closing first, SwitchTo
    // would compare that path with itself, take it for the open encyclopedia and return with the
    // old one still open.
    Close();
    ShowPlayerBaseHourGlass(true);
    SwitchTo(SettingsPlayerBasePath(), startInitializer);
    ShowPlayerBaseHourGlass(false);
    return true;
}

void PlayerBase::BindSettings(DirEntry* path, std::function<void()> restoreDefault) {
    OpenPlayerBase& state = ProgramPlayerBase();
    state.settingsPath = path;
    state.restoreDefault = std::move(restoreDefault);
    state.mayOpen = true;
}

PlayerBaseObject::PlayerBaseObject(bool startInitializer, bool open) {
    OpenPlayerBase& state = ProgramPlayerBase();
    if (PlayerBase::IsOpen()) {
        ++state.references;
        return;
    }
    if (!open || !state.mayOpen)
        return;
    if (!SettingsPlayerBasePath().IsExistingFile() && state.restoreDefault)
        state.restoreDefault();
    PlayerBase::Open(startInitializer);
    if (PlayerBase::IsOpen())
        ++state.references;
}

PlayerBaseObject::~PlayerBaseObject() {
    OpenPlayerBase& state = ProgramPlayerBase();
    if (!PlayerBase::IsOpen())
        return;
    // Compares the count before the decrement: 2 leaves 1 and stays open, 1 closes. Setting 0
    // afterwards keeps the count from staying negative if it was 0 already.
    if (state.references-- <= 1) {
        state.references = 0;
        DropOpenPlayerBase();
    }
}
