#pragma once
// The lobby's store for player photos, here its no-picture list: the names for which the server
// had no photo, each with the date it said so, kept in "PhotoIcons/NoPictures.txt" of the given
// folder so that the client does not ask again.
#include "app/core/dates/packeddate.h"
#include "framework/base/sstring.h"

#include <filesystem>
#include <istream>
#include <map>
#include <string>

class PhotoIconStore {
public:
    static constexpr const char* kFolderName = "PhotoIcons";
    static constexpr const char* kFileName = "NoPictures.txt";
    // The longest line read from the file.
    static constexpr std::size_t kMaxLine = 1023;

    // Loads the no-picture list of the folder.
    explicit PhotoIconStore(std::filesystem::path folder);
    // Saves the no-picture list.
    ~PhotoIconStore();
    PhotoIconStore(const PhotoIconStore&) = delete;
    PhotoIconStore& operator=(const PhotoIconStore&) = delete;

    std::filesystem::path GetNoPicturesPath() const;
    // The player whose photo is being handled.
    void SetCurrentName(const SString& name) { currentName_ = name.GetStr(); }
    // Whether the server had no photo of the current player.
    bool IsNoPicture() const { return noPictures_.count(currentName_) != 0; }
    // The current player has no photo as of today.
    void RecordNoPicture();
    // Forgets the list and deletes the photo folder.
    void Reset();

    // Reads the file's pairs of lines, a name and its date; a missing file changes nothing.
    void LoadNoPictures();
    // The same from a stream of the file's form.
    void ReadNoPictures(std::istream& stream);
    // Writes the file anew, name and date text per entry in name order; false when it cannot.
    bool SaveNoPictures() const;

    const std::map<std::string, PackedDate>& GetNoPictures() const { return noPictures_; }
    void SetNoPicture(const SString& name, PackedDate date) { noPictures_[name.GetStr()] = date; }

private:
    std::filesystem::path folder_;
    std::string currentName_;
    std::map<std::string, PackedDate> noPictures_;
};
