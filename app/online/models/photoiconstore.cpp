/*
 * Remembers the names for which no picture was found, each with a date, across runs. The
 * constructor loads the list from a text file and the destructor writes it back; in between,
 * changes touch only the map, except that Reset also deletes the folder.
 */
#include "app/online/models/photoiconstore.h"

#include <fstream>
#include <system_error>

namespace {

// One line of at most PhotoIconStore::kMaxLine characters without its CR and LF; false at the
// end of the file.
bool ReadLine(std::istream& file, std::string& line) {
    if (!std::getline(file, line))
        return false;
    if (line.size() > PhotoIconStore::kMaxLine)
        line.resize(PhotoIconStore::kMaxLine);
    // The file is opened in binary mode, so getline removes the LF but leaves the CR.
    std::erase(line, '\r');
    std::erase(line, '\n');
    return true;
}

} // namespace

PhotoIconStore::PhotoIconStore(std::filesystem::path folder) : folder_(std::move(folder)) {
    LoadNoPictures();
}

PhotoIconStore::~PhotoIconStore() {
    SaveNoPictures();
}

std::filesystem::path PhotoIconStore::GetNoPicturesPath() const {
    return folder_ / kFolderName / kFileName;
}

void PhotoIconStore::RecordNoPicture() {
    // Recording a name again replaces its earlier date.
    noPictures_[currentName_] = PackedDate();
}

void PhotoIconStore::Reset() {
    noPictures_.clear();
    std::error_code ignored;
    // The error_code overload reports failure without throwing, and a missing folder does no harm.
    std::filesystem::remove_all(folder_ / kFolderName, ignored);
}

void PhotoIconStore::LoadNoPictures() {
    std::ifstream file(GetNoPicturesPath(), std::ios::binary);
    if (file)
        ReadNoPictures(file);
}

void PhotoIconStore::ReadNoPictures(std::istream& file) {
    std::string name;
    std::string dateText;
    // Entries are pairs of lines. A last name without a date line is dropped, and a repeated name
    // keeps its later date.
    while (file && ReadLine(file, name) && ReadLine(file, dateText)) {
        PackedDate date(0);
        date.FromText(SString(dateText.c_str()));
        noPictures_[name] = date;
    }
}

bool PhotoIconStore::SaveNoPictures() const {
    std::error_code ignored;
    std::filesystem::create_directories(GetNoPicturesPath().parent_path(), ignored);
    std::ofstream file(GetNoPicturesPath(), std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    for (const auto& [name, date] : noPictures_)
        file << name << "\r\n" << date.ToText().GetStr() << "\r\n";
    // Closing flushes the buffer, so the result below includes write errors that appear only then.
    file.close();
    return static_cast<bool>(file);
}
