/*
 * Runs each picture transfer on its own thread and reports the outcome through the manager that
 * launched it. Start wraps a copy of the job in a Work, Launch stores it with its thread, Execute
 * runs it on the worker, and OnThreadDone collects what is done and calls Finished. The manager's
 * entry and the running thread share ownership of the Work, so either may let go first. The two
 * sides communicate through the atomic flags done and cancelled.
 */
#include "app/online/streaming/picturetransfers.h"

#include "app/core/threads/rzthread.h"
#include "platform/http/httpget.h"
#include "platform/internet/ftpconnection.h"

#include <filesystem>
#include <fstream>

struct PictureTransferManager::Transfer {
    std::shared_ptr<Work> work;
    std::unique_ptr<RZThread> thread;
};

namespace {

// Atomic because a Work can be destroyed on its worker thread while others are created or counted
// elsewhere.
std::atomic<int> liveTransferCount{0};

} // namespace

PictureTransferManager::Work::Work() {
    ++liveTransferCount;
}

PictureTransferManager::Work::~Work() {
    --liveTransferCount;
}

int PictureTransferManager::LiveTransfers() {
    return liveTransferCount;
}

long PictureTransferManager::Work::Execute(void* self) {
    // The thread holds the work alive through this reference until it is done, whatever
    // became of its manager meanwhile.
    auto* held = static_cast<std::shared_ptr<Work>*>(self);
    // Moves the reference out of the heap cell made by Launch, so the cell can be deleted at once;
    // keep then holds this object until the function returns.
    const std::shared_ptr<Work> keep = std::move(*held);
    delete held;
    try {
        success = keep->Run();
    } catch (...) {
        // An exception from Run counts as a failed transfer and does not leave the thread
        // function.
        success = false;
    }
    // Stored after success: whoever sees done as true also sees the final result.
    done = true;
    return 0;
}

// Defined here, where Transfer is complete, because the vector of unique_ptr needs its full type.
PictureTransferManager::PictureTransferManager() = default;

// A thread's completion never runs after its RZThread is gone, and a running thread is
// detached: its work, held by itself, ends on its own.
PictureTransferManager::~PictureTransferManager() {
    for (const auto& transfer : transfers)
        transfer->work->cancelled = true;
}

void PictureTransferManager::Launch(std::shared_ptr<Work> work) {
    auto transfer = std::make_unique<Transfer>();
    transfer->work = work;
    // The worker gets its own shared_ptr on the heap, since the thread argument is a plain
    // pointer; Execute takes it over and deletes it.
    auto* held = new std::shared_ptr<Work>(work);
    transfer->thread = std::make_unique<RZThread>(
        Link(work.get(), static_cast<Link::Function>(&Work::Execute)), held,
        Link(this, static_cast<Link::Function>(&PictureTransferManager::OnThreadDone)));
    // The pointer is taken before the move empties transfer, and the entry is stored before Start,
    // so that a quick completion finds it in the list.
    RZThread* thread = transfer->thread.get();
    transfers.push_back(std::move(transfer));
    thread->Start(0);
}

long PictureTransferManager::OnThreadDone(void*) {
    // The completion tells no thread apart: every finished transfer is taken, in start order.
    for (auto it = transfers.begin(); it != transfers.end();) {
        if (!(*it)->work->done) {
            ++it;
            continue;
        }
        // Taken out of the list before Finished runs, so Running() no longer counts this transfer
        // and Succeeded() already tells its result when the owner is called.
        const std::unique_ptr<Transfer> done = std::move(*it);
        it = transfers.erase(it);
        succeeded = done->work->success;
        Finished(*done->work);
    }
    return 0;
}

namespace {

struct DownloadWork : PictureTransferManager::Work {
    explicit DownloadWork(const PictureDownloadJob& job) : job(job) {}
    bool Run() override {
        std::string body;
        std::string error;
        if (!plat::HttpGet(job.sourceUrl.GetStr(), body, error, DownloadPictureManager::kTimeoutMs,
                           DownloadPictureManager::kMaxPicture))
            return false;
        // A manager that went during the fetch leaves this work before the destination is opened.
        if (cancelled)
            return false;
        std::ofstream out(job.destination.GetFull().GetStr(), std::ios::binary | std::ios::trunc);
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
        // Flushing here brings a late write error into the result; a destination that did not open
        // fails here too, as its stream is already in a failed state.
        return static_cast<bool>(out.flush());
    }
    PictureDownloadJob job;
};

struct UploadWork : PictureTransferManager::Work {
    explicit UploadWork(const PictureUploadJob& job) : job(job) {}
    bool Run() override {
        try {
            plat::RZFtpConnection ftp;
            if (!ftp.Connect(job.server.GetStr(), job.user.GetStr(), job.password.GetStr())) {
                status = PictureUploadStatus::kCannotConnect;
                return false;
            }
            // A folder the server lacks leaves the upload in the login folder.
            ftp.SetDirectory(job.folder.GetStr());
            const bool sent =
                ftp.Upload(job.picture.GetFull().GetStr(), job.picture.GetName().GetStr());
            status = sent ? PictureUploadStatus::kSucceeded : PictureUploadStatus::kFailed;
            return sent;
        } catch (...) {
            // Caught here as well as in Execute, so that the status text matches the failure; this
            // covers exceptions after the connection was made too.
            status = PictureUploadStatus::kConnectFailed;
            return false;
        }
    }
    PictureUploadJob job;
    // Points to a constant text, so it stays valid on either thread. The worker sets it before
    // done, and Finished reads it afterwards.
    const char* status = PictureUploadStatus::kConnectFailed;
};

} // namespace

DownloadPictureManager::~DownloadPictureManager() = default;

void DownloadPictureManager::Start(const PictureDownloadJob& job) {
    // A refused address changes nothing: Succeeded() keeps the result of the transfer before.
    if (!plat::IsHttpAddress(job.sourceUrl.GetStr()))
        return;
    Launch(std::make_shared<DownloadWork>(job));
}

void DownloadPictureManager::Finished(Work& work) {
    // The cast holds because this class launches nothing but DownloadWork.
    const auto& download = static_cast<DownloadWork&>(work);
    if (!work.success) {
        // The error_code form does not throw for a file system error, and a failed fetch may have
        // left no file to remove.
        std::error_code ignored;
        std::filesystem::remove(download.job.destination.GetFull().GetStr(), ignored);
        return;
    }
    if (download.job.owner)
        download.job.owner->OnPictureLoaded(download.job);
}

UploadPictureManager::~UploadPictureManager() = default;

void UploadPictureManager::Start(const PictureUploadJob& job) {
    // Shown before the launch, so it comes ahead of the outcome's status.
    if (job.owner)
        job.owner->ShowStatus(SString(PictureUploadStatus::kUploading));
    Launch(std::make_shared<UploadWork>(job));
}

void UploadPictureManager::Finished(Work& work) {
    const auto& upload = static_cast<UploadWork&>(work);
    if (!upload.job.owner)
        return;
    upload.job.owner->ShowStatus(SString(upload.status));
    if (work.success)
        upload.job.owner->OnUploaded();
}
