#pragma once
// PhotoIconManager: the lobby's cache of player photos. Each fetched photo is kept as a JPEG
// file per player in the "PhotoIcons" folder of the maker's application-data folder; a photo
// older than 8 days is asked for again, and the names the server had no photo for are kept in
// the no-photo list of that folder. The photos stay JPEG bytes here: the windows that show them
// decode them into bitmaps. Player names are encoded into file names (letters, digits, '-' and
// '_' stay, every other byte becomes "%XX"), so that no name reaches outside the folder or takes
// the no-photo list's name.
#include "app/core/dates/packeddate.h"
#include "app/online/lobby/lobbyroommodel.h"
#include "app/online/models/photoiconstore.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <filesystem>
#include <vector>

class LobbyManager;
class SocketsMessage;

class PhotoIconManager {
public:
    // Days from which a cached photo is asked for again.
    static constexpr std::int32_t kFreshDays = 8;
    // The date a request carries without a cached photo: 1 January 1980.
    static constexpr std::uint32_t kNoPhotoDate = 0xF7821;
    // Photos of this many bytes or more are not taken.
    static constexpr std::int32_t kMaxPhotoBytes = 32768;
    static constexpr const char* kPhotoExtension = ".jpg";

    // Reads the no-photo list of the photo folder: the folder under base, by default the
    // maker's application-data folder (the current folder without a running program).
    explicit PhotoIconManager(LobbyManager* manager = nullptr,
                              const std::filesystem::path& base = {});

    // The "PhotoIcons" folder.
    std::filesystem::path GetPhotoFolder() const;
    // The photo folder, the current name encoded as file name, the extension "jpg"; empty
    // without a current name.
    std::filesystem::path GetPhotoPath() const;
    // The photo folder and "NoPictures.txt".
    std::filesystem::path GetNoPicturesPath() const;
    // The file name of a player's photo without its extension.
    static std::string EncodePhotoName(const SString& name);

    void SetCurrentName(const SString& name);
    const SString& GetCurrentName() const { return currentName_; }
    // Saves the JPEG bytes as the current player's photo (the folder is made when missing) and
    // keeps them as the current photo. Bytes that are no JPEG data or of kMaxPhotoBytes or more
    // (a photo cut short) save nothing and leave the current photo empty; false then, or when
    // the file cannot be written.
    bool StorePhoto(const std::vector<std::uint8_t>& jpeg);
    // Sets the current name; true when its photo file exists and is less than 8 days old.
    bool IsPhotoFresh(const SString& name);
    // Gives the photo file today's date, when it exists.
    void RefreshPhotoDate();
    // Loads the photo file into the current photo and answers a copy; empty when it cannot.
    std::vector<std::uint8_t> LoadPhoto();
    bool HasPhoto() const;
    // The photo file's date; kNoPhotoDate without a file.
    PackedDate GetPhotoDate() const;
    const std::vector<std::uint8_t>& GetCurrentPhoto() const { return currentPhoto_; }

    // --- the no-photo list ---
    bool IsKnownWithoutPhoto(const SString& name) const;
    // The current player has no photo as of today.
    void MarkNoPhoto();
    // Writes the list to its file.
    bool WriteNoPhotoList() const;
    // Forgets the list and the photos.
    void ClearCache();

    // --- the server's answer (routed 703) ---
    // The answer's status for the named player: 1 the photo is stored, 2 the name enters the
    // no-photo list, 3 the cached photo's date becomes today. True for these three (the windows
    // are then told), false for any other status.
    bool ApplyAnswer(const SString& name, std::int32_t status,
                     const std::vector<std::uint8_t>& jpeg);
    // Reads a routed 703 payload (str(100) name, i32 status, i32 size taken as at most 32768,
    // the bytes; a photo outside 1 to 32767 bytes is none) and applies it; false when the
    // payload cannot be read or the status is unknown.
    bool HandlePhoto(SocketsMessage& message);

    LobbyManager* GetManager() const { return manager_; }
    // The answers handed to HandlePhoto, for looking back.
    CallRecord record;

private:
    LobbyManager* manager_;
    SString currentName_;
    std::vector<std::uint8_t> currentPhoto_;
    PhotoIconStore noPhotos_;
};
