#pragma once
// The still pictures of a broadcast: the broadcaster's pane uploads one by FTP, the viewers'
// picture window downloads it over HTTP. Each transfer runs on a worker thread of its own with
// a copy of its job, so the owner may change or replace its job meanwhile; the result comes
// back on the thread that started it. A manager that goes (its pane closed) drops the results
// of the transfers still running: they end on their own and touch nothing of the pane.
#include "framework/base/direntry.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"

#include <atomic>
#include <memory>
#include <vector>

class RZThread;

struct PictureDownloadJob;

// Told on the user-interface thread when a picture has arrived in the job's destination.
class PictureDownloadOwner {
public:
    virtual ~PictureDownloadOwner() = default;
    virtual void OnPictureLoaded(const PictureDownloadJob& job) = 0;
};

// Told on the user-interface thread of an upload's status texts and of its success.
class PictureUploadOwner {
public:
    virtual ~PictureUploadOwner() = default;
    virtual void ShowStatus(const SString& text) = 0;
    virtual void OnUploaded() = 0;
};

struct PictureDownloadJob {
    PictureDownloadOwner* owner = nullptr; // not owned
    SString sourceUrl;
    DirEntry destination;
};

struct PictureUploadJob {
    PictureUploadOwner* owner = nullptr; // not owned
    SString server;                      // "host" or "host:port"
    SString folder;
    SString user;
    SString password;
    SString urlBase; // where viewers fetch the uploaded picture
    DirEntry picture;
};

// The upload's status texts.
namespace PictureUploadStatus {
inline constexpr const char* kUploading = "Uploading...";
inline constexpr const char* kSucceeded = "Succesfull";
inline constexpr const char* kFailed = "Failed";
inline constexpr const char* kCannotConnect = "Cannot Connect";
inline constexpr const char* kConnectFailed = "Connect Failed";
} // namespace PictureUploadStatus

// The transfers of one kind; each Start runs one job on a new thread.
class PictureTransferManager : public LinkHdl {
public:
    PictureTransferManager();
    virtual ~PictureTransferManager();
    PictureTransferManager(const PictureTransferManager&) = delete;
    PictureTransferManager& operator=(const PictureTransferManager&) = delete;

    // Whether the transfer that finished last succeeded.
    bool Succeeded() const { return succeeded; }
    // The transfers still running.
    std::size_t Running() const { return transfers.size(); }

    // The transfers of every manager whose work has not ended, those of gone managers too.
    static int LiveTransfers();

    // One transfer's work, its copy of the job inside; run on the worker thread.
    struct Work : LinkHdl {
        Work();
        virtual ~Work();
        virtual bool Run() = 0;
        // Its result, once the thread has ended it (done set last).
        bool success = false;
        std::atomic<bool> done{false};
        // Set when its manager went: the work leaves no file behind.
        std::atomic<bool> cancelled{false};
        long Execute(void* self);
    };

protected:
    // Runs the work on a new thread; Finished then tells its result.
    void Launch(std::shared_ptr<Work> work);
    virtual void Finished(Work& work) = 0;

private:
    struct Transfer;
    long OnThreadDone(void*);

    std::vector<std::unique_ptr<Transfer>> transfers;
    bool succeeded = false;
};

class DownloadPictureManager : public PictureTransferManager {
public:
    // The largest picture taken.
    static constexpr std::size_t kMaxPicture = 8u << 20;
    // How long a download may take.
    static constexpr int kTimeoutMs = 30000;

    ~DownloadPictureManager() override;
    // Fetches the job's http(s) address into its destination; the owner is told on success,
    // and the destination removed on failure. Other schemes are refused without a transfer.
    void Start(const PictureDownloadJob& job);

protected:
    void Finished(Work& work) override;
};

class UploadPictureManager : public PictureTransferManager {
public:
    ~UploadPictureManager() override;
    // Stores the job's picture under its own name in the job's folder of the FTP server; the
    // owner sees "Uploading..." at once and the outcome's status when it ends.
    void Start(const PictureUploadJob& job);

protected:
    void Finished(Work& work) override;
};
