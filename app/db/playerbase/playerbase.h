#pragma once
// The player encyclopedia: a player tree ("plh") keyed by last and first name, a rating file
// ("elo") and a record member ("pmm") with one base path. It is opened once for the whole
// program and shared through PlayerBaseObject handles; while it is open with the initializer,
// a worker thread loads every player into a PlayerBaseCache. Look-ups search the tree on the
// file itself. All of this runs on the user-interface thread but the cache's worker.
#include "app/db/playerbase/elohistoryfile.h"
#include "app/db/playerbase/playerbaserecordfile.h"
#include "app/db/playerbase/playerbasetree.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"
#include "platform/system/messagequeue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class PlayerBaseCache;

// The rating member and the record member under the names the encyclopedia gives them.
using EloFile = EloHistoryFile;
using PmmFile = PlayerBaseRecordFile;

class PlayerBase {
public:
    // Status when the player tree cannot be made.
    static constexpr std::int32_t kNoTree = 6;
    // Messages: the file chooser's title and filter, the look-up list's title.
    static constexpr std::int32_t kMsgChooseTitle = 1325;
    static constexpr std::int32_t kMsgChooseFilter = 1326;
    static constexpr std::int32_t kMsgLookUpTitle = 1327;
    // Flags of the look-up list: one row is chosen.
    static constexpr std::int32_t kLookUpFlags = 16;
    // Last names shorter than this are not looked up; prefixes shorter than the next are not
    // tried.
    static constexpr unsigned kShortestLastName = 2;
    static constexpr unsigned kShortestPrefix = 4;

    // Opens the files of the path (the tree first; the rating and record members only when the
    // tree is usable). The program never asks for creation.
    PlayerBase(const DirEntry& path, bool create);
    ~PlayerBase();
    PlayerBase(const PlayerBase&) = delete;
    PlayerBase& operator=(const PlayerBase&) = delete;

    // 0 when usable, else the tree's status.
    std::int32_t GetStatus() const { return status_; }
    PlayerBaseTree* GetTree() const { return tree_.get(); }
    EloFile* GetEloFile() const { return eloFile_.get(); }
    PmmFile* GetPmmFile() const { return pmmFile_.get(); }
    const DirEntry& GetPath() const { return path_; }

    // The tree numbers of the players of the last name whose first name starts with the prefix,
    // in key order (after waiting for the cache's worker).
    std::vector<std::int32_t> FindPlayers(const SString& lastName, const SString& firstPrefix);
    // The tree numbers of the players whose last name starts with the prefix, in key order.
    std::vector<std::int32_t> FindByLastNamePrefix(const SString& prefix);
    // The look-up: the players of the names, else of the last name's prefixes down to four
    // characters, offered in a list over the parent (the question owner when null). False when
    // one was chosen (the out names set), true otherwise.
    bool ChoosePlayer(plat::HWND parent, const SString& firstName, const SString& lastName,
                      SString& outFirstName, SString& outLastName);

    // --- the program's encyclopedia ---
    // Opens the encyclopedia of the settings' path unless it is open or an open failed before
    // (under a lock); with startInitializer its cache starts loading.
    static void Open(bool startInitializer);
    // Drops every handle's count, stops the cache and closes the encyclopedia.
    static void Close();
    // True while an encyclopedia is open with status 0.
    static bool IsOpen();
    // The open encyclopedia, or null.
    static PlayerBase* GetOpen();
    // The cache of the open encyclopedia, or null.
    static PlayerBaseCache* GetCache();
    // The number of handles counted.
    static std::int32_t GetReferenceCount();
    // Makes the path the settings' path and opens it, closing an open encyclopedia of another
    // path first (handles keep their count); nothing when that path is open already.
    static void SwitchTo(const DirEntry& path, bool startInitializer);
    // Lets the user choose a "plh" file; a confirmed choice becomes the settings' path and
    // allows opening again. Answers whether the user confirmed.
    static bool ChooseFile();
    // ChooseFile, then the chosen encyclopedia is opened in place of the open one.
    static bool ChooseAndOpen(bool startInitializer);
    // Binds the settings' path (not owned) and what restores its default when its file is
    // missing; null unbinds. Allows opening again.
    static void BindSettings(DirEntry* path, std::function<void()> restoreDefault);

private:
    std::vector<std::int32_t> FindRange(const PlayerRecord& low, const PlayerRecord& high);

    std::int32_t status_ = kNoTree;
    std::unique_ptr<PlayerBaseTree> tree_;
    std::unique_ptr<EloFile> eloFile_;
    std::unique_ptr<PmmFile> pmmFile_;
    DirEntry path_;
};

// A handle on the program's encyclopedia: while one lives, it stays open.
class PlayerBaseObject {
public:
    // Counts this handle when the encyclopedia is open; otherwise, with open set and opening
    // allowed, opens it first (restoring the settings' default path when its file is missing).
    explicit PlayerBaseObject(bool startInitializer = true, bool open = true);
    // The last handle stops the cache and closes the encyclopedia.
    virtual ~PlayerBaseObject();
    PlayerBaseObject(const PlayerBaseObject&) = delete;
    PlayerBaseObject& operator=(const PlayerBaseObject&) = delete;
};
