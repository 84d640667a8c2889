/*
 * Maps archive positions to file positions and lets nested operations share one open file. Open
 * counts its calls and Close releases the file when the count reaches zero, so the calls must be
 * paired. A failed open is counted too, so IsOpen tells whether it worked. Copies share the file
 * object, but each keeps its own count from then on.
 */
#include "app/core/archive/archivelocation.h"

#include "platform/system/file.h"

ArchiveLocation::ArchiveLocation(const DirEntry& path) : path_(path) {}

// Any negative offset becomes -1, the mark of a whole-file archive.
ArchiveLocation::ArchiveLocation(const DirEntry& path, std::int32_t baseOffset)
    : path_(path), baseOffset_(baseOffset < 0 ? -1 : baseOffset) {}

ArchiveLocation::~ArchiveLocation() = default;
ArchiveLocation::ArchiveLocation(const ArchiveLocation& other) = default;
ArchiveLocation& ArchiveLocation::operator=(const ArchiveLocation& other) = default;

void ArchiveLocation::Open(bool forWriting) {
    if (openCount_ > 0 && file_) {
        ++openCount_;
        return;
    }
    file_ = std::make_shared<plat::File>();
    // Only a whole-file archive may be created, since an embedded one needs its surrounding file
    // to exist.
    const plat::FileCreation creation = forWriting && IsWholeFile()
                                            ? plat::FileCreation::OpenAlways
                                            : plat::FileCreation::OpenExisting;
    // Readers take no lock: the media list file holding an embedded archive may be open in
    // the database at the same time.
    const plat::FileShare share = forWriting ? plat::FileShare::None : plat::FileShare::ReadWrite;
    if (!file_->Open(path_.GetFull().GetStr(), forWriting, share, creation))
        file_->Close();
    openCount_ = 1;
}

bool ArchiveLocation::IsOpen() const {
    return file_ && file_->IsOpen();
}

void ArchiveLocation::Close() {
    if (openCount_ > 0)
        --openCount_;
    if (openCount_ == 0)
        file_.reset();
}

void ArchiveLocation::DeleteFile() {
    if (IsWholeFile() && !IsOpen())
        path_.Kill();
}

std::uint64_t ArchiveLocation::FilePosition(std::uint64_t position) const {
    // With base offset 1000, archive position 8 is file position 1008.
    return IsWholeFile() ? position : position + static_cast<std::uint64_t>(baseOffset_);
}

bool ArchiveLocation::ReadAt(void* buffer, std::uint64_t position, std::size_t length) const {
    return IsOpen() && file_->ReadAt(buffer, length, FilePosition(position)) ==
                           static_cast<std::int64_t>(length);
}

bool ArchiveLocation::WriteAt(const void* buffer, std::uint64_t position, std::size_t length) {
    return IsOpen() && file_->WriteAt(buffer, length, FilePosition(position)) ==
                           static_cast<std::int64_t>(length);
}
