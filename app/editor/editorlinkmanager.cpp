/*
 * Builds the links of a text from their stored records, ties them to a database and keeps track of
 * the media files copied for them. CreateLink cuts one record out of the reader, lets the
 * installed LinkManager or the plain factory build the link, then hands a ready link to Resolve,
 * which fills in its path or sets a failure status. Files copied on the way are listed until they
 * are released, and the destructor deletes those still listed and not marked used. Database events
 * swap the database underneath, so code here must expect a null database.
 */
#include "app/editor/editorlinkmanager.h"

#include "app/core/events/appevent.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/editor/cbuffer.h"
#include "app/editor/filebasedlink.h"
#include "app/editor/gamelink.h"
#include "app/editor/gamelistlink.h"
#include "app/editor/internaltextlink.h"
#include "app/editor/keylink.h"
#include "app/editor/keypositionlink.h"
#include "app/editor/liblink.h"
#include "app/editor/linelink.h"
#include "app/editor/linkdatabasesource.h"
#include "app/editor/pinnotelink.h"
#include "app/editor/playerlink.h"
#include "app/editor/positionlink.h"
#include "app/editor/searchmasklink.h"
#include "app/editor/tablelink.h"
#include "app/editor/textlink.h"
#include "app/editor/textlinkdatabase.h"
#include "app/editor/treelink.h"
#include "app/editor/webpagelink.h"
#include "framework/base/direntry.h"

#include <algorithm>
#include <string>

namespace {
// Version words the reading constructors receive, by the layout a record type has.
constexpr int kOldLayout = 600;
// The layout number tells a shared class which record form to read: types 2 and 26 both build a
// GameLink, the first with 600, the second with 700.
constexpr int kNewLayout = 700;
constexpr int kPreviewLayout = 900;
constexpr int kIconLayout = 901;
// The error shown when a text brings more media files than a manager keeps.
constexpr int kTooManyFilesMessage = 1045;
// Statuses the owner gives links while it resolves them.
constexpr int kStatusEmptyKey = 7;
constexpr int kStatusAliasWithoutKey = 13;
constexpr int kStatusFileListFull = 19;
constexpr int kStatusFileMissing = 2;

// Borrowed: nothing here deletes it, and a null value sends each record straight to BuildLink.
LinkManager* installedManager = nullptr;

// The case numbers are the types stored with the records, so changing one makes existing texts
// build the wrong class. An unknown type gives null, which CreateLink turns into an EmptyLink.
std::unique_ptr<AHyperLink> BuildLink(int type, CBuffer& reader) {
    switch (type) {
    case 2:
        return std::make_unique<GameLink>(reader, kOldLayout);
    case 26:
        return std::make_unique<GameLink>(reader, kNewLayout);
    case 3:
        return std::make_unique<PlayerLink>(reader);
    case 4:
        return std::make_unique<TableLink>(reader);
    case 5:
        return std::make_unique<TextLink>(reader, kOldLayout);
    case 25:
        return std::make_unique<TextLink>(reader, kNewLayout);
    case 9:
        return std::make_unique<PositionLink>(reader, kOldLayout);
    case 17:
        return std::make_unique<PositionLink>(reader, kNewLayout);
    case 10:
        return std::make_unique<KeyLink>(reader);
    case 11:
        return std::make_unique<GameListLink>(reader);
    case 12:
        return std::make_unique<InternalTextLink>(reader);
    case 13:
        return std::make_unique<PinNoteLink>(reader);
    case 14:
        return std::make_unique<SearchMaskLink>(reader);
    case 15:
        return std::make_unique<LineLink>(reader);
    case 16:
        return std::make_unique<WebPageLink>(reader);
    case 24:
        return std::make_unique<LibLink>(reader);
    case 27:
        return std::make_unique<TreeLink>(reader);
    case 28:
        return std::make_unique<ExternGameListLink>(reader);
    case 39:
        return std::make_unique<KeyPositionLink>(reader);
    case 6:
        return std::make_unique<PictureLink>(reader, kOldLayout);
    case 23:
        return std::make_unique<PictureLink>(reader, kNewLayout);
    case 20:
        return std::make_unique<AliasPictureLink>(reader, kNewLayout);
    case 7:
        return std::make_unique<AudioLink>(reader, kOldLayout);
    case 21:
        return std::make_unique<AudioLink>(reader, kNewLayout);
    case 19:
        return std::make_unique<AliasAudioLink>(reader, kNewLayout);
    case 8:
        return std::make_unique<VideoLink>(reader, kOldLayout);
    case 22:
        return std::make_unique<VideoLink>(reader, kNewLayout);
    case 18:
        return std::make_unique<AliasVideoLink>(reader, kNewLayout);
    case 29:
        return std::make_unique<StreamLink>(reader, kNewLayout);
    case 35:
        return std::make_unique<StreamLink>(reader, kPreviewLayout);
    case 37:
        return std::make_unique<StreamLink>(reader, kIconLayout);
    case 30:
        return std::make_unique<AliasStreamLink>(reader, kNewLayout);
    case 36:
        return std::make_unique<AliasStreamLink>(reader, kPreviewLayout);
    case 38:
        return std::make_unique<AliasStreamLink>(reader, kIconLayout);
    case 31:
        return std::make_unique<ExternStreamLink>(reader, kNewLayout);
    case 32:
        return std::make_unique<ExternAliasStreamLink>(reader, kNewLayout);
    case 33:
        return std::make_unique<AudioStreamLink>(reader);
    case 34:
        return std::make_unique<AliasAudioStreamLink>(reader);
    default:
        return nullptr;
    }
}

// Without a feedback manager the message is dropped; the link's status still records the failure.
void ShowLinkError(int message) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(message);
}

bool MediaFileExists(const SString& path) {
    return DirEntry(path).Exists();
}
} // namespace

LinkManager* LinkManager::GetInstalled() {
    return installedManager;
}

void LinkManager::Install(LinkManager* manager) {
    installedManager = manager;
}

EditorLinkManager::EditorLinkManager() = default;

// Inside the initializers the name database means the parameter, so identifier does not depend on
// the order in which the members are set up.
EditorLinkManager::EditorLinkManager(TextLinkDatabase* database)
    : database(database), identifier(database ? database->GetIdentifier() : nullptr) {}

// Runs over files and used in step; the two lists must keep the same length and order.
EditorLinkManager::~EditorLinkManager() {
    // A file that a saved text uses stays: deleting it would break that text's link.
    for (std::size_t k = 0; k < files.size(); ++k)
        if (!used[k])
            DirEntry(files[k]).Kill();
}

void EditorLinkManager::SetDatabase(TextLinkDatabase* value) {
    // Setting the owned database again must stop here, because the reset below would destroy the
    // very object that database points to.
    if (value != nullptr && value == ownedDatabase.get())
        return;
    database = value;
    ownedDatabase.reset();
    // A null value leaves the identifier as it was, so a replacement event for the old object is
    // still recognised while the database is given up.
    if (value != nullptr)
        identifier = value->GetIdentifier();
}

// SetDatabase has to come first: it drops the previously owned database and sets the borrowed
// pointer. With the ownership moved beforehand, its early return would leave database unchanged. A
// null value ends with neither a database nor an owned one.
void EditorLinkManager::TakeDatabase(std::unique_ptr<TextLinkDatabase> value) {
    SetDatabase(value.get());
    ownedDatabase = std::move(value);
}

void EditorLinkManager::SetDatabaseSource(std::unique_ptr<LinkDatabaseSource> value) {
    source = std::move(value);
}

bool EditorLinkManager::HandleAppEvent(AppEvent& event) {
    switch (event.kind) {
    case kEventDatabaseReplaced: {
        const void* old = nullptr;
        const void* now = nullptr;
        // Both sides can be null, so a null old object is refused before the comparison; otherwise
        // a manager without an identifier would adopt a foreign database.
        if (!source || !source->ReadReplacement(event, old, now) || old == nullptr ||
            old != identifier)
            return false;
        identifier = now;
        return true;
    }
    case kEventDatabaseClosing:
        if (database != nullptr && database->GetMainFilePath().Len() != 0 &&
            event.GetDirEntry() == DirEntry(database->GetMainFilePath())) {
            // The path is kept before the database goes, since it is what the reopening event is
            // matched against. SetDatabase destroys an owned database and merely forgets a
            // borrowed one.
            savedDatabasePath = event.GetDirEntry().GetFull();
            SetDatabase(nullptr);
        }
        return false;
    case kEventDatabaseReopened:
        if (savedDatabasePath.Len() != 0 && event.GetDirEntry() == DirEntry(savedDatabasePath)) {
            if (source)
                TakeDatabase(source->Open(savedDatabasePath));
            // Cleared even when no source could reopen the database, so a second reopening event
            // for the same file does nothing.
            savedDatabasePath = SString();
        }
        return false;
    default:
        return false;
    }
}

// The size word comes off the caller's reader first, then exactly that many bytes, so the next
// record can be read whatever becomes of this one.
std::unique_ptr<AHyperLink> EditorLinkManager::CreateLink(int type, CBuffer& reader) {
    const std::uint16_t size = reader.ReadWord();
    // Each link reads from its own record only: a record whose fields claim more than its
    // size leaves the link not loaded instead of reading into the next record.
    std::vector<std::uint8_t> data;
    if (!reader.ReadRaw(data, size))
        return std::make_unique<EmptyLink>();
    CBuffer record(data.data(), data.size());
    std::unique_ptr<AHyperLink> link;
    // The program's factory gets the first chance, with the copying flag passed along; null means
    // that it leaves the type to the plain kinds.
    if (LinkManager* program = LinkManager::GetInstalled())
        link = program->CreateLink(type, *this, record, copyingFiles, false);
    if (!link) {
        // The program's factory may have read part of the record before it declined, so the plain
        // constructor starts again from the first byte.
        record.SetPosition(0);
        link = BuildLink(type, record);
    }
    if (!link)
        return std::make_unique<EmptyLink>();
    link->SetOwner(this);
    // A link whose constructor already reported a problem keeps that status; Resolve could replace
    // it with another one.
    if (link->GetStatus() == MinLink::kStatusReady)
        Resolve(*link);
    return link;
}

// Works by kind of link: game lists get their number clamped, media links get a path or a failure
// status, and the rest pass through unchanged. Media links that do not own their file are finished
// first, so the file limit and the copying apply to owners alone.
void EditorLinkManager::Resolve(AHyperLink& link) {
    if (auto* list = dynamic_cast<MinGameListLink*>(&link)) {
        // Minus one stands for an absent database, as opposed to a database with zero games.
        const int count = database ? database->GetGameCount() : -1;
        list->ClampGameNumber(count);
        return;
    }
    auto* media = dynamic_cast<FileBasedLink*>(&link);
    if (media == nullptr)
        return;
    const bool picture = media->GetFileKind() == FileBasedLink::FilePicture;
    if (!media->OwnsFile()) {
        // Without a database such a link keeps its status and gets no path. With a database, a
        // missing key is reported for pictures alone.
        if (database == nullptr || media->GetKey().Len() == 0) {
            if (database != nullptr && picture)
                link.SetStatus(kStatusAliasWithoutKey);
            return;
        }
        media->SetPath(ResolveMediaPath(media->GetKey(), media->GetMediaType()));
        // Only pictures are looked up on disk here; sound and video links keep their ready status
        // even if the file is absent.
        if (picture && !MediaFileExists(media->GetPath()))
            link.SetStatus(kStatusFileMissing);
        return;
    }
    // File indexes start at 0, so index 499 means 500 files were added. The limit is tested before
    // the database and the key, and it refuses owning links even when they would not be copied.
    if (lastFileIndex >= kFileListFull) {
        ShowLinkError(kTooManyFilesMessage);
        link.SetStatus(kStatusFileListFull);
        return;
    }
    if (database == nullptr) {
        link.SetStatus(MinLink::kStatusNotLoaded);
        return;
    }
    // A picture without a key goes on: ResolveMediaPath answers an empty path for it and the
    // existence test decides.
    if (!picture && media->GetKey().Len() == 0) {
        link.SetStatus(kStatusEmptyKey);
        return;
    }
    media->SetPath(ResolveMediaPath(media->GetKey(), media->GetMediaType()));
    if (picture && !MediaFileExists(media->GetPath())) {
        link.SetStatus(kStatusFileMissing);
        return;
    }
    const int kind = media->GetFileKind();
    if (kind == FileBasedLink::FilePicture || kind == FileBasedLink::FileAudio ||
        kind == FileBasedLink::FileVideo) {
        // Copying comes after all the checks, so a refused link never creates a file. The flag is
        // set whether or not a copy was made, and from then on AcceptsDatabase refuses any other
        // database.
        if (copyingFiles)
            CopyFileOf(*media);
        mediaFlag = true;
    }
}

// Needs a database, which Resolve has checked before the call. On failure it returns before
// touching the key, the path or the list, so the original file is never listed as a copy that the
// destructor may delete.
void EditorLinkManager::CopyFileOf(FileBasedLink& media) {
    SString copied;
    if (!database->CopyMediaFileFrom(*database, media.GetKey(), copied, media.GetMediaType()))
        return;
    media.SetKey(copied);
    media.SetPath(ResolveMediaPath(copied, media.GetMediaType()));
    AddFile(media.GetPath());
}

// Compares the objects, not their paths: another object opened on the same file counts as a
// different database once media was loaded.
bool EditorLinkManager::AcceptsDatabase(const TextLinkDatabase* other) const {
    return !mediaFlag || other == database;
}

// The three lists grow together because one index addresses them all. A path beyond 500 entries is
// ignored, so it gets no index and the destructor will not delete its file.
void EditorLinkManager::AddFile(const SString& path) {
    if (files.size() >= static_cast<std::size_t>(kMaxFiles))
        return;
    files.push_back(path);
    used.push_back(false);
    referenced.push_back(false);
    lastFileIndex = static_cast<int>(files.size()) - 1;
}

// Takes off one entry, then looks for a second one with the same path. With the files a, b, a,
// releasing a leaves b, a and finds the remaining one at index 1. No file is deleted here, and an
// entry taken off is out of the destructor's reach.
bool EditorLinkManager::ReleaseFile(const SString& path) {
    const auto first = std::find(files.begin(), files.end(), path);
    if (first != files.end()) {
        const auto index = static_cast<std::size_t>(first - files.begin());
        files.erase(first);
        used.erase(used.begin() + static_cast<std::ptrdiff_t>(index));
        referenced.erase(referenced.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // The erase made the earlier iterator and index invalid, so the search starts afresh.
    const auto remaining = std::find(files.begin(), files.end(), path);
    // No entry is left, which is also the case for a path that was never listed; while
    // provisional, both are noted in released.
    if (remaining == files.end()) {
        if (provisional && released.size() < static_cast<std::size_t>(kMaxFiles))
            released.push_back(path);
        return false;
    }
    const auto index = static_cast<std::size_t>(remaining - files.begin());
    if (!provisional && used[index])
        return true;
    referenced[index] = true;
    return false;
}

// The mark makes the destructor spare the file; a path that is not listed is ignored.
void EditorLinkManager::MarkFileUsed(const SString& path) {
    const auto found = std::find(files.begin(), files.end(), path);
    if (found != files.end())
        used[static_cast<std::size_t>(found - files.begin())] = true;
}

// Refuses any key holding a slash, a backslash, a colon or two dots in a row. So "pic.bmp" passes,
// while "..\pic.bmp", "c:pic.bmp" and even "a..b.bmp" do not.
bool EditorLinkManager::IsConfinedMediaKey(const SString& key) {
    const std::string text(key.GetStr(), key.Len());
    if (text.empty() || text == "." || text == "..")
        return false;
    return text.find_first_of("/\\:") == std::string::npos && text.find("..") == std::string::npos;
}

// Every path given to a media link in Resolve and CopyFileOf comes through here, so the key test
// covers stored keys and freshly copied ones alike. Callers must expect an empty path.
SString EditorLinkManager::ResolveMediaPath(const SString& key, int mediaType) const {
    if (database == nullptr || !IsConfinedMediaKey(key))
        return SString();
    const DirEntry path = database->GetMediaFilePath(key, mediaType);
    return path.IsValid() ? path.GetFull() : SString();
}

// Drops the main file's name, then one folder for each leading "..\" of the stored path. With
// "C:\a\b\main.x" and "..\other.x", n starts at 6, moves to 4, and the result is "C:\a\other.x".
SString EditorLinkManager::ResolveRelativeDatabasePath(const SString& mainFile,
                                                       const SString& stored) {
    const std::string file(mainFile.GetStr(), mainFile.Len());
    std::string rest(stored.GetStr(), stored.Len());
    // The last backslash of the main file, searching down to index 1.
    std::size_t n = 0;
    // The index is lowered after the comparison, so the body sees the values from size - 1 down to
    // 1, and an empty name skips the loop instead of wrapping around.
    for (std::size_t k = file.size(); k-- > 1;)
        if (file[k] == '\\') {
            n = k;
            break;
        }
    while (rest.rfind("..\\", 0) == 0) {
        // Steps off the current backslash first; otherwise the search below would stop at once on
        // the same one.
        if (n > 0)
            --n;
        while (n > 0 && file[n] != '\\')
            --n;
        rest.erase(0, 3);
    }
    // When n reaches 0, no folder is left to join, either because the main file has none or
    // because the stored path climbs too far; what remains of the stored path is then returned
    // alone.
    const std::string out = n < 1 ? rest : file.substr(0, n) + "\\" + rest;
    return SString(out.c_str(), 0, static_cast<unsigned>(out.size()), true);
}
