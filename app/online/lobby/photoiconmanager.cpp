#include "app/online/lobby/photoiconmanager.h"

#include "app/core/system/systeminfo.h"
#include "app/online/connection/socketsmessage.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <system_error>

namespace {

// The longest player name of a photo answer.
constexpr std::int32_t kMaxAnswerName = 100;
// Answer statuses.
constexpr std::int32_t kStatusPhoto = 1;
constexpr std::int32_t kStatusNoPhoto = 2;
constexpr std::int32_t kStatusCurrent = 3;

std::filesystem::path DefaultBase() {
    const SystemInfo* info = GetSystemInfo();
    if (info)
        return std::filesystem::path(info->GetMakerAppDataFolder().GetFull().GetStr());
    std::error_code ignored;
    return std::filesystem::current_path(ignored);
}

bool KeepsByte(unsigned char byte) {
    return std::isalnum(byte) || byte == '-' || byte == '_';
}

std::string PercentByte(unsigned char byte) {
    static const char* const kHex = "0123456789ABCDEF";
    return {'%', kHex[byte >> 4], kHex[byte & 0xF]};
}

bool EqualsNoCase(const std::string& text, const std::string& other) {
    return text.size() == other.size() &&
           std::equal(text.begin(), text.end(), other.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// JPEG data starts with the start-of-image marker.
bool LooksLikeJpeg(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() > 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// The local calendar date of a file time.
PackedDate DateOf(std::filesystem::file_time_type time) {
    const auto system = std::chrono::file_clock::to_sys(time);
    PackedDate date(0);
    date.FromTime64(
        std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count());
    return date;
}

} // namespace

PhotoIconManager::PhotoIconManager(LobbyManager* manager, const std::filesystem::path& base)
    : manager_(manager), noPhotos_(base.empty() ? DefaultBase() : base) {}

std::filesystem::path PhotoIconManager::GetPhotoFolder() const {
    return noPhotos_.GetNoPicturesPath().parent_path();
}

std::filesystem::path PhotoIconManager::GetPhotoPath() const {
    const std::string file = EncodePhotoName(currentName_);
    if (file.empty())
        return {};
    return GetPhotoFolder() / (file + kPhotoExtension);
}

std::filesystem::path PhotoIconManager::GetNoPicturesPath() const {
    return noPhotos_.GetNoPicturesPath();
}

std::string PhotoIconManager::EncodePhotoName(const SString& name) {
    const std::string text = name.GetStr();
    std::string file;
    for (unsigned char byte : text)
        file += KeepsByte(byte) ? std::string(1, static_cast<char>(byte)) : PercentByte(byte);
    // The no-photo list's base name stays the list's alone.
    const std::string listName = std::filesystem::path(PhotoIconStore::kFileName).stem().string();
    if (EqualsNoCase(file, listName))
        file = PercentByte(static_cast<unsigned char>(file[0])) + file.substr(1);
    return file;
}

void PhotoIconManager::SetCurrentName(const SString& name) {
    currentName_ = name;
    noPhotos_.SetCurrentName(name);
}

bool PhotoIconManager::StorePhoto(const std::vector<std::uint8_t>& jpeg) {
    currentPhoto_.clear();
    const std::filesystem::path path = GetPhotoPath();
    if (path.empty() || !LooksLikeJpeg(jpeg) ||
        jpeg.size() >= static_cast<std::size_t>(kMaxPhotoBytes))
        return false;
    std::error_code ignored;
    std::filesystem::create_directories(GetPhotoFolder(), ignored);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(jpeg.data()),
               static_cast<std::streamsize>(jpeg.size()));
    file.close();
    if (!file) {
        std::filesystem::remove(path, ignored);
        return false;
    }
    currentPhoto_ = jpeg;
    return true;
}

bool PhotoIconManager::IsPhotoFresh(const SString& name) {
    SetCurrentName(name);
    if (!HasPhoto())
        return false;
    return PackedDate::DaysBetween(PackedDate(), GetPhotoDate()) < kFreshDays;
}

void PhotoIconManager::RefreshPhotoDate() {
    if (!HasPhoto())
        return;
    std::error_code ignored;
    std::filesystem::last_write_time(GetPhotoPath(), std::filesystem::file_time_type::clock::now(),
                                     ignored);
}

std::vector<std::uint8_t> PhotoIconManager::LoadPhoto() {
    currentPhoto_.clear();
    const std::filesystem::path path = GetPhotoPath();
    std::error_code error;
    const auto size = path.empty() ? 0 : std::filesystem::file_size(path, error);
    if (path.empty() || error || size == 0 || size >= static_cast<std::uintmax_t>(kMaxPhotoBytes))
        return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream file(path, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return {};
    currentPhoto_ = std::move(bytes);
    return currentPhoto_;
}

bool PhotoIconManager::HasPhoto() const {
    const std::filesystem::path path = GetPhotoPath();
    std::error_code ignored;
    return !path.empty() && std::filesystem::is_regular_file(path, ignored);
}

PackedDate PhotoIconManager::GetPhotoDate() const {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(GetPhotoPath(), error);
    if (GetPhotoPath().empty() || error)
        return PackedDate(kNoPhotoDate);
    return DateOf(time);
}

bool PhotoIconManager::IsKnownWithoutPhoto(const SString& name) const {
    return noPhotos_.GetNoPictures().count(name.GetStr()) != 0;
}

void PhotoIconManager::MarkNoPhoto() {
    noPhotos_.RecordNoPicture();
}

bool PhotoIconManager::WriteNoPhotoList() const {
    return noPhotos_.SaveNoPictures();
}

void PhotoIconManager::ClearCache() {
    currentPhoto_.clear();
    noPhotos_.Reset();
}

bool PhotoIconManager::ApplyAnswer(const SString& name, std::int32_t status,
                                   const std::vector<std::uint8_t>& jpeg) {
    SetCurrentName(name);
    switch (status) {
    case kStatusPhoto:
        StorePhoto(jpeg);
        return true;
    case kStatusNoPhoto:
        MarkNoPhoto();
        WriteNoPhotoList();
        return true;
    case kStatusCurrent:
        RefreshPhotoDate();
        return true;
    default:
        return false;
    }
}

bool PhotoIconManager::HandlePhoto(SocketsMessage& message) {
    record.Note("HandlePhoto");
    DataBuffer& payload = message.GetReadStream();
    SString name;
    std::uint32_t status = 0;
    std::uint32_t size = 0;
    if (!payload.ReadString(name, kMaxAnswerName) || !payload.ReadUInt(status) ||
        !payload.ReadUInt(size))
        return false;
    const std::int32_t announced = static_cast<std::int32_t>(size);
    const std::int32_t taken = std::clamp(announced, 0, kMaxPhotoBytes);
    if (taken > payload.Available())
        return false;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(taken));
    if (taken > 0)
        payload.Read(bytes.data(), taken);
    return ApplyAnswer(name, static_cast<std::int32_t>(status), bytes);
}
