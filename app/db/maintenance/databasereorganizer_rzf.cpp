// The reorganisation of the older single-file database: the kept games' records are copied
// byte for byte, in list order, into the temporary twins, which then replace the members.
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/feedbackobject.h"
#include "app/core/files/renamewithshell.h"
#include "app/core/log/programlog.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/files/filestatus.h"
#include "app/db/legacy/filerzf.h"
#include "app/db/legacy/rzfdatabase.h"
#include "app/db/maintenance/databasereorganizer.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/search/filecgi.h"
#include "framework/base/direntry.h"

#include <algorithm>
#include <string>

namespace {

// Messages of the single-file run: title, copying, renumbering the key files.
constexpr std::int32_t kSingleFileTitle = 1072;
constexpr std::int32_t kSingleFileCopying = 3001;
constexpr std::int32_t kSingleFileRenumber = 3045;
// Longest interval between two progress updates, in milliseconds.
constexpr std::uint32_t kSingleFileProgressInterval = 250;

} // namespace

bool DatabaseReorganizer::ReorganizeSingleFile(RzfDatabase& database) {
    state = PassState::Running;
    skippedGames.clear();
    const auto oldGameCount = std::uint32_t(std::max(database.GetGameCount(), 0));
    if (!CheckOrder(oldGameCount)) {
        GetDBManager()->CloseDatabase(&database);
        return false;
    }
    DeleteSingleFileTwins();
    FeedBackObject outer(2, GetMessageText(kSingleFileTitle) + ": " + GetDisplayPath(databasePath));
    outer.SetMainText(GetMessageText(kSingleFileCopying), true);
    bool copied = false;
    {
        RzfDatabase twin(TemporaryMemberPath("rzf"), true, true);
        FeedBackObject progress(std::max<std::int32_t>(std::int32_t(order.size()), 1), 0,
                                SString());
        copied = twin.OpenForWriting() == 0 && CopySingleFileGames(database, twin, progress);
    }
    GetDBManager()->CloseDatabase(&database);
    const bool withThemeKeys = copied && Going() && CopyThemeKeys();
    if (Going())
        outer.SetMainText(GetMessageText(kSingleFileRenumber), true);
    std::vector<std::pair<SString, SString>> replacements = SingleFileReplacements(withThemeKeys);
    if (!copied || !Going() || !RenumberKeyTwins(oldGameCount, replacements) || !Going()) {
        DeleteSingleFileTwins();
        return false;
    }
    // Theme keys that could not follow every kept game are dropped: without them every game
    // is searched. They go first, so that no crash leaves them beside the new games.
    if (!withThemeKeys)
        DeleteWithShell(MemberPath("cgi"));
    if (!ReplaceMembers(replacements)) {
        DeleteSingleFileTwins();
        DeleteKeyTwins();
        return false;
    }
    DeleteSingleFileTwins();
    ReportSkipped();
    return true;
}

bool DatabaseReorganizer::CopySingleFileGames(RzfDatabase& from, RzfDatabase& to,
                                              FeedBackObject& progress) {
    std::vector<std::uint32_t> copied;
    copied.reserve(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (progress.SetProgressThrottled(std::int32_t(i), kSingleFileProgressInterval, 0))
            state = PassState::Cancelled;
        if (!Going())
            return false;
        // A record is copied whole from its offset to the next game's; a game whose index
        // entries do not give such a range is left out.
        int game = int(order[i]) + 1;
        int last = game;
        const std::int64_t begin = from.file->GetGameOffset(game);
        const std::int64_t end = from.file->GetGameOffset(game + 1);
        if (begin < 0 || end <= begin || end > std::int64_t(from.file->GetSize64()) ||
            to.AppendRawGames(&from, game, &last, nullptr) != 0) {
            skippedGames.push_back(order[i]);
            continue;
        }
        copied.push_back(order[i]);
    }
    // The key files and the theme keys follow the games actually copied.
    order = std::move(copied);
    return std::uint32_t(to.GetGameCount()) == order.size();
}

bool DatabaseReorganizer::CopyThemeKeys() {
    if (!DirEntry(MemberPath("cgi")).IsExistingFile())
        return false;
    FileCgi keys(databasePath, SString("cgi"), false, -1);
    if (keys.GetErrorState() != 0)
        return false;
    FileCgi twin(TemporaryMemberPath("rzf"), SString("cgi"), true, keys.GetVersion());
    if (twin.GetErrorState() != 0 || twin.GetRecordSize() != keys.GetRecordSize())
        return false;
    std::vector<std::uint8_t> record(std::size_t(keys.GetRecordSize()));
    for (std::size_t j = 0; j < order.size(); ++j) {
        const std::uint32_t old = order[j] + 1;
        if (old >= keys.GetRecordCount() || keys.ReadRawRecord(old, record.data()) != EC_OK ||
            twin.WriteRawRecords(std::uint32_t(j + 1), 1, record.data()) != EC_OK)
            return false;
    }
    return twin.WriteHeader() == EC_OK;
}

std::vector<std::pair<SString, SString>>
DatabaseReorganizer::SingleFileReplacements(bool withThemeKeys) const {
    std::vector<std::pair<SString, SString>> pairs = {
        {TemporaryMemberPath("rxf"), MemberPath("rzf")},
        {TemporaryMemberPath("rxi"), MemberPath("rzi")}};
    if (withThemeKeys)
        pairs.emplace_back(TemporaryMemberPath("cgi"), MemberPath("cgi"));
    return pairs;
}

void DatabaseReorganizer::DeleteSingleFileTwins() {
    for (const char* twin : {"rxf", "rxi", "cgi"})
        DeleteWithShell(TemporaryMemberPath(twin));
}

void DatabaseReorganizer::ReportSkipped() {
    std::sort(skippedGames.begin(), skippedGames.end());
    ProgramLog* log = ProgramLog::Global();
    if (skippedGames.empty() || log == nullptr)
        return;
    std::string text = std::to_string(skippedGames.size()) +
                       " unreadable game records were left out in " + databasePath.GetStr() +
                       ", old games:";
    for (const std::uint32_t old : skippedGames)
        text += " " + std::to_string(old + 1);
    log->Add(SString(text.c_str()));
}
