// 200 pictures of 100 KB up to an FTP server and down from an HTTP server on the loopback
// address, through the picture managers and, as the peer in the same run, through curl.
#include "app/online/streaming/picturetransfers.h"
#include "common/testing/pumpmessages.h"
#include "platform/internet/tests/internetpeer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kPictures = 200;
constexpr std::size_t kPictureBytes = 100 * 1024;

class CountingUploadOwner : public PictureUploadOwner {
public:
    void ShowStatus(const SString&) override {}
    void OnUploaded() override { ++done; }
    int done = 0;
};

class CountingDownloadOwner : public PictureDownloadOwner {
public:
    void OnPictureLoaded(const PictureDownloadJob&) override { ++done; }
    int done = 0;
};

// The peers and the pictures, made once.
struct PictureBench {
    // The ftp and http members are constructed before this body runs, so their folders can be used
    // here. Upload sources lie in the FTP peer's root, download sources in the HTTP peer's served
    // folder.
    PictureBench() {
        fs::create_directories(ftp.Served() / "up");
        const std::string bytes(kPictureBytes, 'j');
        for (int i = 0; i < kPictures; ++i) {
            const std::string name = "pic-" + std::to_string(i) + ".jpg";
            // The temporary stream closes at the end of the statement, so the file is complete
            // before a transfer opens it.
            std::ofstream(ftp.Root() / name, std::ios::binary) << bytes;
            std::ofstream(http.Served() / name, std::ios::binary) << bytes;
        }
        fs::create_directories(http.Root() / "down");
    }
    std::string Local(int i) const {
        return (ftp.Root() / ("pic-" + std::to_string(i) + ".jpg")).string();
    }
    std::string Remote(int i) const {
        return "http://" + http.HostAndPort() + "/pic-" + std::to_string(i) + ".jpg";
    }
    std::string Fetched(int i) const {
        return (http.Root() / "down" / ("pic-" + std::to_string(i) + ".jpg")).string();
    }

    internettest::InternetPeer ftp{"ftp", {"caster", "pic-secret"}};
    internettest::InternetPeer http{"http11"};
};

// Built on the first call and shared by both benchmarks; each calls it before its timed loop, so
// making the 400 files is not measured.
PictureBench& Bench() {
    static PictureBench bench;
    return bench;
}

void BM_PictureManagersUploadAndDownload(benchmark::State& state) {
    PictureBench& bench = Bench();
    for (auto _ : state) {
        // The jobs point to these counters, so they are declared outside the managers' block and
        // outlive both managers.
        CountingUploadOwner uploaded;
        CountingDownloadOwner downloaded;
        {
            UploadPictureManager uploads;
            DownloadPictureManager downloads;
            // Each round starts an upload and a download together and pumps messages until neither
            // manager has one running; the two may overlap, whereas the curl benchmark finishes
            // the upload first.
            for (int i = 0; i < kPictures; ++i) {
                PictureUploadJob up;
                up.owner = &uploaded;
                up.server = SString(bench.ftp.HostAndPort().c_str());
                up.user = SString("caster");
                up.password = SString("pic-secret");
                up.folder = SString("up");
                up.picture = DirEntry(SString(bench.Local(i).c_str()));
                uploads.Start(up);
                PictureDownloadJob down;
                down.owner = &downloaded;
                down.sourceUrl = SString(bench.Remote(i).c_str());
                down.destination = DirEntry(SString(bench.Fetched(i).c_str()));
                downloads.Start(down);
                // One transfer of each kind at a time, as curl below.
                ardenix_testing::PumpUntil(
                    [&] { return uploads.Running() == 0 && downloads.Running() == 0; });
            }
        }
        // PumpUntil's answer is not looked at, so a transfer that never reported to its owner
        // shows up here as a count below 200.
        if (uploaded.done != kPictures || downloaded.done != kPictures)
            state.SkipWithError("a transfer failed");
    }
}
// Wall-clock time is the measure, since CPU time would leave out the waiting on the peers.
BENCHMARK(BM_PictureManagersUploadAndDownload)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CurlUploadAndDownload(benchmark::State& state) {
    PictureBench& bench = Bench();
    for (auto _ : state) {
        for (int i = 0; i < kPictures; ++i) {
            // The target URL ends in a slash, so curl appends the local file name: picture 0
            // arrives as up/pic-0.jpg.
            const std::string up = "curl -s -S -o /dev/null -u caster:pic-secret -T '" +
                                   bench.Local(i) + "' 'ftp://" + bench.ftp.HostAndPort() + "/up/'";
            const std::string down =
                "curl -s -S -o '" + bench.Fetched(i) + "' '" + bench.Remote(i) + "'";
            // A failed upload skips the download. Each command starts a process of its own, and
            // that cost is part of the measured time.
            if (std::system(up.c_str()) != 0 || std::system(down.c_str()) != 0) {
                state.SkipWithError("curl failed");
                return;
            }
        }
    }
}
BENCHMARK(BM_CurlUploadAndDownload)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
