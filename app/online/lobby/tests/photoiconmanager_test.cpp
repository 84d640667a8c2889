// The photo cache in a folder of its own: file names from player names, the 8-day freshness,
// the date of a request, the server's answers and the no-photo list.
#include "app/online/lobby/photoiconmanager.h"

#include "app/online/connection/socketsmessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>

namespace {

// A few bytes that start like a JPEG file.
const std::vector<std::uint8_t> kJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0xFF, 0xD9};

// Each test gets a new temporary folder, so no photo, file date or no-photo list passes from one
// test to another.
class PhotoIconManagerTest : public ::testing::Test {
protected:
    PhotoIconManagerTest() {
        // mkdtemp writes the name it chose over the six X in the buffer, so it needs a writable
        // string and not a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "photos-XXXXXX").string();
        folder = mkdtemp(pattern.data());
    }
    ~PhotoIconManagerTest() override {
        // With an error code remove_all reports a failure instead of throwing, and an exception
        // leaving a destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Gives the current player's photo file the noon of the day `days` before today.
    void AgePhoto(PhotoIconManager& photos, int days) {
        std::time_t now = std::time(nullptr);
        std::tm local = *std::localtime(&now);
        // The day may become zero or negative here; mktime carries it into the month before, so
        // the 3rd less 8 days is still a valid date.
        local.tm_mday -= days;
        // Noon keeps the file on the intended calendar day even if an hour is gained or lost by a
        // clock change.
        local.tm_hour = 12;
        local.tm_min = 0;
        local.tm_sec = 0;
        // -1 lets mktime find out whether summer time held on that day, which may differ from
        // today.
        local.tm_isdst = -1;
        const auto when = std::chrono::system_clock::from_time_t(std::mktime(&local));
        // File times have a clock of their own with its own epoch, so the system time must be
        // converted. The path is that of the current name, which must be set before.
        std::filesystem::last_write_time(photos.GetPhotoPath(),
                                         std::chrono::file_clock::from_sys(when));
    }

    // A routed 703 answer.
    static SocketsMessage Answer(const std::string& name, std::int32_t status, std::int32_t size,
                                 const std::vector<std::uint8_t>& bytes) {
        // The payload is the name, the status, the announced size and then the bytes. The size is
        // a parameter of its own, so that a test can announce more or less than it sends.
        UserDataMessage message(703);
        DataBuffer& payload = message.GetStream();
        payload.WriteString(SString(name.c_str()));
        payload.WriteInt(status);
        payload.WriteInt(size);
        if (!bytes.empty())
            payload.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        return message;
    }

    std::filesystem::path folder;
};

} // namespace

TEST_F(PhotoIconManagerTest, PlayerNamesBecomeFileNamesInsideThePhotoFolder) {
    PhotoIconManager photos(nullptr, folder);
    EXPECT_EQ(photos.GetPhotoFolder(), folder / "PhotoIcons");
    EXPECT_EQ(photos.GetNoPicturesPath(), folder / "PhotoIcons" / "NoPictures.txt");
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"Anna_K-2", "Anna_K-2"},
        {"../x", "%2E%2E%2Fx"},
        {"a/b", "a%2Fb"},
        {"NoPictures", "%4EoPictures"},
        {"nopictures", "%6Eopictures"},
        {"NoPictures.txt", "NoPictures%2Etxt"},
        {"50%", "50%25"},
        {"J\xc3\xb6rg", "J%C3%B6rg"},
    };
    // Letters, digits, '_' and '-' stay, and other bytes become '%' with two hex digits, so "../x"
    // cannot leave the folder and a two-byte UTF-8 letter gives two groups. '%' is itself encoded,
    // which keeps "50%" apart from a name that already looks encoded. The name of the no-photo
    // list has its first letter encoded in either case.
    for (const auto& one : cases) {
        EXPECT_EQ(PhotoIconManager::EncodePhotoName(SString(one.name)), one.file) << one.name;
        photos.SetCurrentName(SString(one.name));
        EXPECT_EQ(photos.GetPhotoPath(), folder / "PhotoIcons" / (std::string(one.file) + ".jpg"))
            << one.name;
    }
    // An empty name has no file, so there is no path and storing is refused.
    photos.SetCurrentName(SString(""));
    EXPECT_TRUE(photos.GetPhotoPath().empty());
    EXPECT_FALSE(photos.StorePhoto(kJpeg));
}

TEST_F(PhotoIconManagerTest, APhotoOf7DaysIsFreshOf8AskedAgainAndNoneDated1980) {
    PhotoIconManager photos(nullptr, folder);
    // Asking for the freshness also makes Anna the current name: the calls below store and date
    // her photo although SetCurrentName is not called here.
    EXPECT_FALSE(photos.IsPhotoFresh(SString("Anna")));
    EXPECT_FALSE(photos.HasPhoto());
    // Without a file the date is a fixed one, which the next line shows as text.
    EXPECT_EQ(photos.GetPhotoDate().GetWord(), 0xF7821u);
    EXPECT_EQ(PackedDate(PhotoIconManager::kNoPhotoDate).ToText(), SString("01.01.1980"));

    ASSERT_TRUE(photos.StorePhoto(kJpeg));
    EXPECT_TRUE(photos.IsPhotoFresh(SString("Anna")));
    // The limit is exclusive: 7 days old is fresh, 8 is not. The loop must end with 8, because the
    // date check below adds 8 days to the file's date and expects today.
    for (const int days : {7, 8}) {
        AgePhoto(photos, days);
        EXPECT_EQ(photos.IsPhotoFresh(SString("Anna")), days < 8) << days << " days";
    }
    PackedDate expected;
    PackedDate stored = photos.GetPhotoDate();
    stored.AddDays(8);
    EXPECT_EQ(stored.GetWord(), expected.GetWord()) << "the date a request carries";
    // The refresh gives the file a new date and leaves its bytes alone, as the load below shows.
    photos.RefreshPhotoDate();
    EXPECT_TRUE(photos.IsPhotoFresh(SString("Anna")));
    EXPECT_EQ(photos.LoadPhoto(), kJpeg);
}

TEST_F(PhotoIconManagerTest, TheServersAnswersStoreMarkOrRefresh) {
    PhotoIconManager photos(nullptr, folder);
    SocketsMessage photo = Answer("Anna", 1, static_cast<std::int32_t>(kJpeg.size()), kJpeg);
    // No current name was set; the file Anna.jpg gets its name from the answer.
    EXPECT_TRUE(photos.HandlePhoto(photo));
    EXPECT_EQ(photos.GetCurrentPhoto(), kJpeg);
    EXPECT_TRUE(std::filesystem::exists(folder / "PhotoIcons" / "Anna.jpg"));

    SocketsMessage none = Answer("Bert", 2, 0, {});
    EXPECT_TRUE(photos.HandlePhoto(none));
    EXPECT_TRUE(photos.IsKnownWithoutPhoto(SString("Bert")));
    // A second manager on the same folder has nothing in memory, so it can know Bert from the disk
    // alone.
    PhotoIconManager reread(nullptr, folder);
    EXPECT_TRUE(reread.IsKnownWithoutPhoto(SString("Bert"))) << "the list was written";

    // AgePhoto works on the current name's file, and the last answer was about Bert, so Anna is
    // chosen again.
    photos.SetCurrentName(SString("Anna"));
    AgePhoto(photos, 9);
    // Status 3 carries no bytes: the photo already held is confirmed, and its date moves from 9
    // days ago to a fresh one.
    SocketsMessage current = Answer("Anna", 3, 0, {});
    EXPECT_TRUE(photos.HandlePhoto(current));
    EXPECT_TRUE(photos.IsPhotoFresh(SString("Anna")));

    SocketsMessage unknown = Answer("Anna", 4, 0, {});
    // Statuses 1 to 3 are known; another one is answered with false and leaves a record.
    EXPECT_FALSE(photos.HandlePhoto(unknown));
    EXPECT_TRUE(photos.record.Has("HandlePhoto"));

    photos.ClearCache();
    EXPECT_FALSE(std::filesystem::exists(folder / "PhotoIcons"));
    EXPECT_FALSE(photos.IsKnownWithoutPhoto(SString("Bert")));
}

TEST_F(PhotoIconManagerTest, LargeCutOrDamagedPhotosAreNotStored) {
    PhotoIconManager photos(nullptr, folder);
    // The large buffer starts like a JPEG, so its size alone can be the reason for refusing it.
    std::vector<std::uint8_t> large(40000, 0);
    std::copy(kJpeg.begin(), kJpeg.end(), large.begin());
    std::vector<std::uint8_t> notJpeg = {'G', 'I', 'F', '8', '9', 'a'};
    // `read` says whether the answer could be read to its end, not whether a photo was kept; none
    // is kept in these cases. A negative size still reads well, while 100 announced bytes with 8
    // sent, or a name above 100 characters, does not.
    const struct {
        const char* name;
        SocketsMessage answer;
        bool read;
    } cases[] = {
        {"40000 bytes: 32768 read, none taken", Answer("A", 1, 40000, large), true},
        {"32768 bytes",
         Answer("B", 1, 32768, std::vector<std::uint8_t>(large.begin(), large.begin() + 32768)),
         true},
        {"more announced than sent", Answer("C", 1, 100, kJpeg), false},
        {"not a JPEG", Answer("D", 1, 6, notJpeg), true},
        {"a negative size", Answer("E", 1, -5, {}), true},
        {"a name of 101 characters", Answer(std::string(101, 'n'), 1, 8, kJpeg), false},
    };
    for (const auto& one : cases) {
        // Handling reads from the message's stream, so it works on a copy and the table stays
        // const.
        SocketsMessage answer = one.answer;
        EXPECT_EQ(photos.HandlePhoto(answer), one.read) << one.name;
        EXPECT_TRUE(photos.GetCurrentPhoto().empty()) << one.name;
        EXPECT_FALSE(photos.HasPhoto()) << one.name;
    }
}

// A photo is stored from four JPEG bytes up to one byte below the limit, and read back from a
// file of one byte up to one below it; three bytes, the limit itself and an empty file are not.
TEST_F(PhotoIconManagerTest, PhotosAreStoredAndReadBelowTheLimitOnly) {
    PhotoIconManager photos(nullptr, folder);
    photos.SetCurrentName(SString("Anna"));
    // The smaller of both sizes is copied, so a size of 3 gives a cut JPEG start and does not
    // write past the vector.
    const auto jpegOf = [](std::size_t size) {
        std::vector<std::uint8_t> bytes(size, 0);
        std::copy_n(kJpeg.begin(), std::min(size, kJpeg.size()), bytes.begin());
        return bytes;
    };
    const std::size_t limit = PhotoIconManager::kMaxPhotoBytes;
    for (const std::size_t size : {std::size_t{3}, std::size_t{4}, limit - 1, limit}) {
        const bool stored = size > 3 && size < limit;
        EXPECT_EQ(photos.StorePhoto(jpegOf(size)), stored) << size;
        if (stored)
            EXPECT_EQ(std::filesystem::file_size(photos.GetPhotoPath()), size) << size;
    }
    // Loading checks the size and not the content: these bytes do not start like a JPEG and still
    // come back. The stream creates no folder, so the loop needs the one that the stores above
    // made.
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, limit - 1, limit}) {
        const std::vector<std::uint8_t> bytes(size, 0x5A);
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before it is loaded.
        std::ofstream(photos.GetPhotoPath(), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        const bool read = size > 0 && size < limit;
        EXPECT_EQ(photos.LoadPhoto(), read ? bytes : std::vector<std::uint8_t>{}) << size;
    }
}

// A photo the disk refuses is not stored: its folder is a plain file here.
TEST_F(PhotoIconManagerTest, APhotoTheDiskRefusesIsNotStored) {
    // A plain file holds the folder's name, so the folder cannot be made and every write below it
    // fails.
    std::ofstream(folder / "PhotoIcons") << "not a folder";
    PhotoIconManager photos(nullptr, folder);
    photos.SetCurrentName(SString("Anna"));
    EXPECT_FALSE(photos.StorePhoto(kJpeg));
    EXPECT_FALSE(photos.HasPhoto());
    EXPECT_TRUE(photos.GetCurrentPhoto().empty());
}
