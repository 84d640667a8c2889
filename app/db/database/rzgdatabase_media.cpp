#include "app/db/database/rzgdatabase.h"

#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/trainingitem.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/files/copywithshell.h"
#include "app/core/files/mediafilename.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/threads/critseclock.h"
#include "app/db/files/filestatus.h"
#include "app/db/members/filerzh.h"

#include <memory>
#include <vector>

namespace {

// Media types: audio, picture, and the three video kinds.
constexpr int kAudio = 16;
constexpr int kPicture = 17;
constexpr int kVideo = 18;
constexpr int kWindowsVideo = 26;
constexpr int kWindowsAudioVideo = 38;
// Media-copy modes: drop the references, copy the files, keep the references.
constexpr int kDropMediaEntry = 0;
constexpr int kCopyMedia = 1;
constexpr int kKeepMediaEntry = 2;
// The note left in an annotation whose media reference was dropped.
constexpr std::int32_t kMsgMediaRemoved = 1004;
// Language key and group of the text after a move that receives that note.
constexpr int kNoteLanguage = 7;
constexpr int kNoteGroup = 0;

bool IsVideo(int type) {
    return type == kVideo || type == kWindowsVideo || type == kWindowsAudioVideo;
}

// The folder of the media type's files, null for types without one.
const DirEntry* MediaFolder(const RzgDatabase& database, int type) {
    if (type == kAudio)
        return &database.audioFolder;
    if (type == kPicture)
        return &database.pictureFolder;
    return IsVideo(type) ? &database.videoFolder : nullptr;
}

bool FolderExistedAtOpen(const RzgDatabase& database, int type) {
    if (type == kAudio)
        return database.audioFolderExists;
    if (type == kPicture)
        return database.pictureFolderExists;
    return IsVideo(type) && database.videoFolderExists;
}

// The counter of the type's files in the header file's file header, null for other types.
std::uint32_t* MediaCounter(HeaderRecord& fileHeader, int type) {
    if (type == kAudio)
        return &fileHeader.audioCounter;
    if (type == kPicture)
        return &fileHeader.pictureCounter;
    return IsVideo(type) ? &fileHeader.videoCounter : nullptr;
}

void ShowTitle(const DirEntry& file) {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->SetMainWindowTitle(file.GetFull());
}

} // namespace

SString* RzgDatabase::GetMediaExtension(SString* out, int type) {
    switch (type) {
    case kPicture:
        *out = ".bmp";
        break;
    case kVideo:
        *out = ".avi";
        break;
    case kWindowsVideo:
        *out = ".wmv";
        break;
    case kWindowsAudioVideo:
        *out = ".wma";
        break;
    default:
        *out = ".wav";
        break;
    }
    return out;
}

DirEntry* GetMediaFilePath(RzgDatabase* database, DirEntry* out, const SString& name, int type) {
    const DirEntry* folder = MediaFolder(*database, type);
    const SString plain = PlainMediaFileName(name);
    if (folder == nullptr || plain.Len() == 0) {
        *out = DirEntry();
        return out;
    }
    SString file = plain;
    SString extension;
    file += *RzgDatabase::GetMediaExtension(&extension, type);
    *out = *folder + DirEntry(file);
    return out;
}

bool RzgDatabase::NextMediaFile(DirEntry* out, SString* name, int type) {
    CritSecGuard guard(lock);
    const DirEntry* folder = MediaFolder(*this, type);
    if (folder == nullptr || !headerFile)
        return false;
    const bool usable = FolderExistedAtOpen(*this, type) || (folder->MakeDir() && folder->Exists());
    if (!usable)
        return false;
    HeaderRecord fileHeader = headerFile->GetFileHeader();
    *name = SString();
    *name += static_cast<unsigned long>(*MediaCounter(fileHeader, type));
    GetMediaFilePath(this, out, *name, type);
    return true;
}

void RzgDatabase::CountMediaFile(int type) {
    CritSecGuard guard(lock);
    if (!headerFile || !CheckLockOwner())
        return;
    GameHeader fileHeader;
    fileHeader.record = headerFile->GetFileHeader();
    std::uint32_t* counter = MediaCounter(fileHeader.record, type);
    if (counter == nullptr)
        return;
    ++*counter;
    headerFile->WriteRecord(0, fileHeader);
}

bool RzgDatabase::CopyMediaFileFrom(RzgDatabase* source, const SString& name, SString* newName,
                                    int type) {
    DirEntry from;
    GetMediaFilePath(source, &from, name, type);
    DirEntry to;
    if (from.IsValid() && from.IsExistingFile() && NextMediaFile(&to, newName, type)) {
        ShowTitle(from);
        if (CopyWithShell(from.GetFull(), to.GetFull()) == 0) {
            CountMediaFile(type);
            return true;
        }
    }
    *newName = SString();
    return false;
}

bool RzgDatabase::CopyAnnotationMedia(RzgDatabase* source, int mode, MoveAnnoBlock* block, int type,
                                      bool* notePending) {
    CritSecGuard guard(lock);
    if (mode == kKeepMediaEntry)
        return true;
    const auto mediaType = static_cast<std::uint16_t>(type);
    if (mode == kCopyMedia) {
        SString newName;
        if (CopyMediaFileFrom(source, block->GetMediaText(mediaType), &newName, type)) {
            block->SetMediaText(newName, mediaType);
            return true;
        }
    }
    if (mode == kDropMediaEntry && *notePending) {
        block->AppendText(GetMessageText(kMsgMediaRemoved), kNoteGroup, kNoteLanguage);
        *notePending = false;
    }
    block->SetMediaText(SString(), mediaType);
    return false;
}

bool RzgDatabase::CopyTrainingMedia(RzgDatabase* source, int mode, MoveAnnoBlock* block) {
    CritSecGuard guard(lock);
    const AnnoObject* stored = block->GetTraining();
    if (stored == nullptr || mode == kKeepMediaEntry)
        return true;
    // A question read from storage is held as its payload: it is read into a question item
    // whose media names can be changed, and stored back only when a name changed.
    auto holder = std::make_unique<TrainingItemHolder>();
    if (const auto* held = dynamic_cast<const TrainingItemHolder*>(stored))
        holder->CopyFrom(*held);
    else
        holder->Read(stored->ToPayload());
    TrainingItem* item = holder->GetItem();
    if (item == nullptr)
        return true;

    // Every name is copied as an audio file, until the first copy fails; a name that was not
    // copied is cleared, so that it cannot name another file of this database.
    bool allCopied = true;
    bool changed = false;
    auto carry = [&](const SString& name) {
        SString newName;
        if (mode == kCopyMedia && allCopied)
            allCopied = CopyMediaFileFrom(source, name, &newName, kAudio);
        changed = true;
        return newName;
    };
    for (int language = 0; language < TrainingItem::kLanguages; ++language) {
        for (int table = 1; table <= TrainingItem::kTables; ++table) {
            const SString name = item->GetMediaName(language, table);
            if (name.Len() > 0)
                item->SetMediaName(language, table, carry(name));
        }
        const std::vector<SString> linked = item->GetLinkedFiles(language);
        for (int answer = 0; answer < static_cast<int>(linked.size()); ++answer)
            if (linked[answer].Len() > 0)
                item->SetLinkedFile(language, answer, carry(linked[answer]));
    }
    if (changed)
        block->SetTraining(std::move(holder));
    return allCopied;
}
