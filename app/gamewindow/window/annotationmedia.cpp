/*
 * Finds the video, sound and picture that an annotation names and starts each one whose file
 * exists. The three are independent: a missing video does not hold back the sound or the picture.
 * The database is opened from the kernel's path and held for the whole call, because MediaFile
 * needs it to turn a name into a path.
 */
#include "app/gamewindow/window/annotationmedia.h"

#include "app/chess/moveannoblock.h"
#include "app/core/system/systeminfo.h"
#include "app/db/database/database.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/manager/dbmanager.h"
#include "app/dialogs/general/picturedia.h"
#include "app/editor/avivideo.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/sound/soundmanager.h"

namespace {

// The media types of an annotation, in the order they are played.
constexpr int kVideo = 18;
constexpr int kSound = 16;
constexpr int kPicture = 17;

// The file of the media type the annotation names in the database's folder for it; empty when
// the annotation names none or the file is missing.
DirEntry MediaFile(RzgDatabase& database, const MoveAnnoBlock& annotations, int type) {
    const SString& name = annotations.GetMediaText(static_cast<std::uint16_t>(type));
    if (name.Len() == 0)
        return DirEntry();
    DirEntry file;
    GetMediaFilePath(&database, &file, name, type);
    // A named file that is gone gives the same empty entry as no name, so callers need to test
    // IsValid alone.
    return file.IsValid() && file.IsExistingFile() ? file : DirEntry();
}

} // namespace

void PlayAnnotationMedia(GameDocument::MiniGameKernel& kernel, const MoveAnnoBlock& annotations) {
    // A game without a database path has no media folder, so nothing is opened for it.
    if (!annotations.HasMedia() || kernel.GetDatabasePath().GetName().Len() == 0)
        return;
    DatabaseRef opened(kernel.GetDatabasePath().GetFull());
    RzgDatabase* database = opened.Get() ? opened.Get()->AsRzgDatabase() : nullptr;
    if (database == nullptr)
        return;
    if (const DirEntry video = MediaFile(*database, annotations, kVideo); video.IsValid()) {
        // This must stay ahead of the sound below: stopping later would also cut off the
        // annotation's own sound.
        if (SoundManager* sounds = SoundManager::Get())
            sounds->StopAndClear();
        const plat::ScreenRect work = GetWorkArea();
        AviVideo::OpenVideoDialog(nullptr, AviVideo::DialogWidth(work.right - work.left),
                                  video.GetFull(), annotations.GetVideo(), 0);
    }
    if (const DirEntry sound = MediaFile(*database, annotations, kSound); sound.IsValid())
        if (SoundManager* sounds = SoundManager::Get())
            sounds->PlayFile(sound.GetFull().GetStr(), SoundManager::NotifyClose);
    if (const DirEntry picture = MediaFile(*database, annotations, kPicture); picture.IsValid()) {
        const LinkPoint at = kernel.GetBesideBoardPosition();
        ShowPictureFile(Point(at.x, at.y), picture);
    }
}
