/*
 * Sending runs in a fixed order: make a private folder, pack the database into it, let a pending
 * abort take effect, then hand the archive to SendMail. Each exit after the folder exists either
 * removes it or passes it to SentFolders, which removes the kept ones at program end. A new exit
 * in SendDatabase must do one or the other.
 */
#include "app/dbservices/rzmapi.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/databasekind.h"
#include "app/db/maintenance/packdatabase.h"
#include "platform/system/filesystem.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The private folders of sent archives, removed when the program ends.
class SentMailFolders {
public:
    // The error_code form does not throw on a file system error, so one folder that cannot be
    // removed does not stop the others.
    ~SentMailFolders() {
        for (const std::string& folder : folders_) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
    void Keep(const std::string& folder) {
        const std::lock_guard<std::mutex> guard(lock_);
        folders_.push_back(folder);
    }

private:
    std::mutex lock_;
    std::vector<std::string> folders_;
};

SentMailFolders& SentFolders() {
    // Built at the first kept folder and destroyed at normal program exit, which is when the
    // folders go.
    static SentMailFolders folders;
    return folders;
}

// A new folder only this user can enter (mkdtemp makes it 0700); empty when none was made.
std::string MakePrivateFolder() {
    std::string pattern =
        (std::filesystem::path(plat::GetTempPath()) / "ardenix-mail-XXXXXX").string();
    // mkdtemp replaces the six X in the buffer itself, so pattern then holds the real folder name.
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

void RemoveFolder(const std::string& folder) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace

RZMapi::RZMapi() : CMapi(true) {}

RZMapi::~RZMapi() = default;

std::int32_t RZMapi::SendDatabase(const DirEntry& database) {
    if (GetStatus() != kReady)
        return kNotLoaded;
    const std::string folder = MakePrivateFolder();
    if (folder.empty())
        return kFailure;
    const std::string archive = folder + "/" + database.GetBase().GetStr() + ".rzv";
    archive_ = DirEntry(SString(archive.c_str()));
    const std::int32_t packed =
        PackDatabaseArchive(database.GetFull(), archive_.GetFull(), 0, 0, false);
    if (packed != 0) {
        RemoveFolder(folder);
        return packed;
    }
    // Pending messages are handled first so that an abort requested during packing is noticed
    // before the mail program opens.
    if (FeedBackManager* manager = GetFeedBackManager()) {
        manager->ProcessPendingMessages();
        if (manager->TestAndClearAbort()) {
            RemoveFolder(folder);
            return kCancelled;
        }
    }
    const std::int32_t result =
        SendMail(GetDatabaseTitle(database), GetMailClosingText(), archive_.GetFull());
    if (result == kSent)
        SentFolders().Keep(folder);
    else
        RemoveFolder(folder);
    return result;
}
