// The pictures' transfers on the loopback peers: uploads by FTP with their status texts,
// downloads over HTTP, and a pane that closes while its transfer runs.
#include "app/online/streaming/picturetransfers.h"
#include "common/testing/pumpmessages.h"
#include "common/testing/testfolders.h"
#include "platform/internet/tests/internetpeer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Keeps every status text in order, so that a test can check the whole sequence and not just the
// last text.
class RecordingUploadOwner : public PictureUploadOwner {
public:
    void ShowStatus(const SString& text) override { statuses.push_back(text.GetStr()); }
    void OnUploaded() override { ++uploaded; }
    // True once the newest status is something other than the uploading text, whether the upload
    // worked or not. One wait therefore serves success and failure alike; with no status yet, the
    // upload does not count as ended.
    bool Ended() const {
        return !statuses.empty() && statuses.back() != PictureUploadStatus::kUploading;
    }
    std::vector<std::string> statuses;
    int uploaded = 0;
};

// Counts only loaded pictures. This owner records nothing for a failed download, so the tests wait
// on the manager instead.
class RecordingDownloadOwner : public PictureDownloadOwner {
public:
    void OnPictureLoaded(const PictureDownloadJob&) override { ++loaded; }
    int loaded = 0;
};

fs::path WriteFile(const fs::path& path, std::size_t size) {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before its path is returned. Size 0 leaves an empty file.
    std::ofstream(path, std::ios::binary) << std::string(size, 'p');
    return path;
}

// The manager is declared last and so is destroyed first, while the owner its jobs point to and
// the peer still exist.
class PictureUpload : public ::testing::Test {
protected:
    // A job that succeeds as it stands: its user and password are the ones the peer was built
    // with. The tests spoil one field at a time to reach a given failure.
    PictureUploadJob Job(const fs::path& picture) {
        PictureUploadJob job;
        job.owner = &owner;
        job.server = SString(peer.HostAndPort().c_str());
        job.user = SString("caster");
        job.password = SString("pic-secret");
        job.folder = SString("shots");
        job.picture = DirEntry(SString(picture.string().c_str()));
        return job;
    }
    void Upload(const PictureUploadJob& job) {
        manager.Start(job);
        // A failed assertion leaves only this helper, and the calling test goes on to its own
        // checks.
        ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return owner.Ended(); }));
    }

    internettest::InternetPeer peer{"ftp", {"caster", "pic-secret"}};
    RecordingUploadOwner owner;
    UploadPictureManager manager;
};

TEST_F(PictureUpload, StoresThePictureUnderItsNameAndCountsAnEmptyFile) {
    ASSERT_GT(peer.Port(), 0);
    fs::create_directories(peer.Served() / "shots");
    const struct {
        const char* name;
        std::size_t size;
    } cases[] = {{"pic-1.jpg", 100000}, {"empty-2.jpg", 0}};
    for (const auto& c : cases) {
        // Without this, the final text of the round before would make Ended() true at once, and
        // the wait would return before the new upload had ended.
        owner.statuses.clear();
        Upload(Job(WriteFile(peer.Root() / c.name, c.size)));
        // The texts are compared letter for letter, and an extra or repeated status fails the
        // comparison too.
        EXPECT_EQ(owner.statuses, (std::vector<std::string>{"Uploading...", "Succesfull"}))
            << c.name;
        EXPECT_EQ(fs::file_size(peer.Served() / "shots" / c.name), c.size) << c.name;
    }
    // One manager and one owner serve both rounds, so the count is the sum, and the empty file
    // counts like the full one.
    EXPECT_EQ(owner.uploaded, 2);
    EXPECT_TRUE(manager.Succeeded());
}

TEST_F(PictureUpload, SessionsThatDoNotOpenEndWithoutANotice) {
    // The picture exists, so both failures below come from the session and not from the file.
    const fs::path picture = WriteFile(peer.Root() / "pic-3.jpg", 10);
    PictureUploadJob refused = Job(picture);
    refused.password = SString("wrong");
    Upload(refused);
    EXPECT_EQ(owner.statuses.back(), "Cannot Connect");

    // A server text that cannot even make an address raises inside the session.
    PictureUploadJob broken = Job(picture);
    broken.server = SString("127.0.0.1:\nQUIT");
    owner.statuses.clear();
    Upload(broken);
    // Either text will do: what matters is that the upload ends with a failure status instead of
    // leaving the wait hanging.
    EXPECT_TRUE(owner.statuses.back() == "Connect Failed" ||
                owner.statuses.back() == "Cannot Connect")
        << owner.statuses.back();
    EXPECT_EQ(owner.uploaded, 0);
    EXPECT_FALSE(manager.Succeeded());
}

TEST_F(PictureUpload, AMissingPictureFails) {
    fs::create_directories(peer.Served() / "shots");
    // The login is good and the folder exists, so the absent local file is the only cause left,
    // and its text differs from those of a failed connection.
    Upload(Job(peer.Root() / "none.jpg"));
    EXPECT_EQ(owner.statuses.back(), "Failed");
    EXPECT_EQ(owner.uploaded, 0);
}

// The manager is not a member here: each test makes its own, which lets the last one destroy it
// during a transfer while the owner lives on to record a late notice.
class PictureDownload : public ::testing::Test {
protected:
    PictureDownloadJob Job(const std::string& path) {
        PictureDownloadJob job;
        job.owner = &owner;
        job.sourceUrl = SString(("http://" + peer.HostAndPort() + "/" + path).c_str());
        // The destination is the same for every path, so a test can tell from this one file
        // whether anything was stored.
        job.destination = DirEntry(SString((peer.Root() / "shown.jpg").string().c_str()));
        return job;
    }

    internettest::InternetPeer peer{"http"};
    RecordingDownloadOwner owner;
};

TEST_F(PictureDownload, FetchesIntoTheDestinationAndTellsTheOwner) {
    ASSERT_GT(peer.Port(), 0);
    WriteFile(peer.Served() / "pic-5.jpg", 5000);
    DownloadPictureManager manager;
    manager.Start(Job("pic-5.jpg"));
    // Waiting for no running transfers ends for a failed download as well, which the owner is not
    // told about.
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return manager.Running() == 0; }));
    EXPECT_EQ(owner.loaded, 1);
    EXPECT_EQ(fs::file_size(peer.Root() / "shown.jpg"), 5000u);
}

TEST_F(PictureDownload, A404AndOtherSchemesLeaveTheOwnerUntold) {
    DownloadPictureManager manager;
    manager.Start(Job("missing.jpg"));
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return manager.Running() == 0; }));
    EXPECT_FALSE(manager.Succeeded());

    const std::string local = (peer.Served() / "x.jpg").string();
    // The file really exists, so a refusal below is due to the address's scheme and not to a
    // missing picture.
    WriteFile(local, 10);
    for (const char* address : {"file://", "ftp://127.0.0.1/"}) {
        PictureDownloadJob job = Job("x.jpg");
        job.sourceUrl = SString((std::string(address) + local).c_str());
        manager.Start(job);
        // Checked straight after Start without pumping messages: such a job must not be left
        // running.
        EXPECT_EQ(manager.Running(), 0u) << address;
    }
    EXPECT_EQ(owner.loaded, 0);
    EXPECT_FALSE(fs::exists(peer.Root() / "shown.jpg"));
}

TEST_F(PictureDownload, AResultAfterItsPaneClosedIsDropped) {
    auto manager = std::make_unique<DownloadPictureManager>();
    manager->Start(Job("slow/20000"));
    // The pane goes while the transfer runs, its manager with it.
    manager.reset();
    // The transfer ends on its own, leaves no file and tells nobody.
    ASSERT_TRUE(
        ardenix_testing::PumpUntil([] { return PictureTransferManager::LiveTransfers() == 0; }));
    // The condition is never true, so this just keeps pumping for a while to let a late notice
    // arrive before the owner is checked; the result is ignored on purpose.
    ardenix_testing::PumpUntil([] { return false; }, 100);
    EXPECT_EQ(owner.loaded, 0);
    EXPECT_FALSE(fs::exists(peer.Root() / "shown.jpg"));
}

} // namespace
