#pragma once
// The paged file beneath every database file: lazy opening in the mode an operation needs,
// byte-addressed reads and writes at 32- and 64-bit offsets through an optional buffer window,
// a read-only mapping of the whole file, and whole-file operations (size, truncation, copies,
// tail shifts, file times). Every operation holds the object's own re-entrant lock.
#include "app/core/threads/critseclock.h"
#include "framework/base/sstring.h"
#include "platform/system/file.h"

#include <cstdint>
#include <memory>

class Date;
class Time;

class FileIO {
public:
    // Buffer flag bits.
    static constexpr std::uint32_t BufferOwned = 1;  // a buffer is owned
    static constexpr std::uint32_t ReadBuffered = 2; // reads go through the window
    static constexpr std::uint32_t WriteCaching = 4; // writes go through the window
    static constexpr std::uint32_t WindowDirty = 8;  // the window holds unwritten bytes

    // Copies show a progress display when this is on and they span more than one chunk.
    static inline bool ShowCopyProgress = false;

    // The path's extension is replaced by extension; then Init. Ends closed; see GetStatus.
    FileIO(const SString& path, const SString& extension, bool create, std::int32_t bufferSize,
           std::uint32_t backStep, std::int32_t access);
    // The same with the full path used unchanged.
    FileIO(const SString& fullPath, bool create, std::int32_t bufferSize, std::uint32_t backStep,
           std::int32_t access);
    // Unmaps, writes a dirty window back, frees the buffer and closes the file.
    virtual ~FileIO();
    FileIO(const FileIO&) = delete;
    FileIO& operator=(const FileIO&) = delete;

    // Closes the file (block files flush their caches first).
    virtual void Shutdown();
    // Opens in mode 0 (nothing), 1 (reading) or 2 (reading and writing); EC_OK or EC_CANNOT_OPEN.
    virtual std::int32_t Open(std::int32_t mode);

    // A copy of the full path.
    SString GetPath() const;
    // Outcome of construction or of the last failed open: EC_OK, EC_CREATED, EC_MISSING or
    // EC_CANNOT_OPEN.
    std::int32_t GetStatus() const { return status_; }
    // How the handle is open: 0 closed, 1 reading, 2 reading and writing.
    std::int32_t GetMode() const { return mode_; }
    // The buffer flag bits.
    std::uint32_t GetBufferFlags() const { return bufferFlags_; }
    // The file offset of the window's first byte.
    std::uint32_t GetWindowStart() const { return windowStart_; }
    // The number of valid bytes in the window.
    std::uint32_t GetWindowLength() const { return windowLength_; }
    // How far the window moves back when a read falls just before it.
    std::uint32_t GetBackStep() const { return backStep_; }
    // Whether the whole file is mapped read-only.
    bool IsMapped() const { return file_.GetView() != nullptr; }

    // Opens for reading with shared reading.
    std::int32_t OpenForReading();
    // Creates the file anew (empty, exclusive, reading and writing); EC_OK or EC_CANNOT_OPEN.
    std::int32_t Create();
    // Drops the read view, writes a dirty window back and closes; 0, EC_WRITE_FAILED when the
    // window could not be written back (the file is closed all the same), 1 (nothing closed)
    // while mapped.
    std::int32_t Close();
    // Closes; 0 selects sequential scan and 1 random access (0); other values answer value - 1.
    std::int32_t SetAccessPattern(std::int32_t pattern);
    // 0 missing, 1 read-only, 3 readable and writable.
    std::uint16_t GetAccessRights() const;

    // Reads length bytes at offset; 0 or -1.
    std::int32_t Read(void* target, std::uint32_t offset, std::int32_t length);
    // Writes length bytes at offset; 0 or -1.
    std::int32_t Write(const void* source, std::uint32_t offset, std::int32_t length);
    // Reads at a 64-bit offset; 0 or -1.
    std::int32_t Read64(void* target, std::uint64_t offset, std::int32_t length);
    // Reads at the offset given as low and high words; 0 or -1.
    std::int32_t Read64(void* target, std::uint32_t low, std::uint32_t high, std::int32_t length);
    // Writes at a 64-bit offset; 0 or -1.
    std::int32_t Write64(const void* source, std::uint64_t offset, std::int32_t length);
    // Writes at the offset given as low and high words; 0 or -1.
    std::int32_t Write64(const void* source, std::uint32_t low, std::uint32_t high,
                         std::int32_t length);
    // Writes a dirty window to the file; EC_OK, or EC_WRITE_FAILED when it was not written (it
    // stays dirty).
    std::int32_t WriteBack();

    // Replaces the buffer by one of size bytes; EC_OK, or EC_NO_MEMORY (old buffer kept) without
    // memory.
    std::int32_t SetBufferSize(std::int32_t size);
    // Goes back to the buffer size before the last SetBufferSize; EC_OK or EC_NO_MEMORY (then no
    // buffer).
    std::int32_t RestoreBufferSize();
    // Lets reads go through the window again (when a buffer is owned); empties the window.
    void ResumeBuffering();
    // Switches write caching on or off (off writes the window back first).
    void SetWriteCaching(bool on);

    // Maps the whole file read-only; EC_OK or EC_BAD_PROLOG. The handle stays open while mapped.
    std::int32_t MapIntoMemory();
    // Releases the view; the handle stays open until Close.
    void Unmap();
    // Makes or refreshes the read view: a read-only mapping of the whole file through a handle
    // of its own, which leaves this object's handle, open mode and window as they are, for
    // scans that read most of the file. Unwritten window bytes reach the file first; a view
    // that no longer covers the file's present size is made anew. The view stays until Close
    // or the end of the object, so that later scans find its pages mapped. A new view has every
    // page mapped at once (prefault), or each page when it is first read, for a reader of a few
    // scattered records. EC_OK, EC_WRITE_FAILED (the window could not be written) or
    // EC_READ_FAILED (the file cannot be opened or mapped, or is empty).
    std::int32_t RefreshReadView(bool prefault = true);
    // The read view's first byte, or null without a view.
    const std::uint8_t* GetReadView() const { return readView_.GetView(); }
    // The number of bytes the read view covers (0 without a view).
    std::uint64_t GetReadViewSize() const { return readView_.GetMappedSize(); }
    // The changes made through this object to the file's bytes, its size or the read view,
    // counted: a reader that keeps a pointer into the read view from one call to the next uses
    // it while the count stays as it was.
    std::uint64_t GetChangeCount() const { return changes_; }

    // Low 32 bits of the size (0 when the file cannot be opened).
    std::uint32_t GetSize();
    // The 64-bit size (0 when the file cannot be opened).
    std::uint64_t GetSize64();
    // Cuts or grows the file to size bytes and closes it; nothing is reported.
    void SetSize(std::uint64_t size);
    // Copies length bytes of source at sourceOffset to destOffset here; 0, -1 (no open or
    // buffer), -2 (read failed), -3 (write failed).
    std::int32_t CopyFrom(FileIO& source, std::uint32_t destOffset, std::uint32_t sourceOffset,
                          std::uint32_t length);
    // The same with 64-bit offsets and length.
    std::int32_t CopyFrom64(FileIO& source, std::uint64_t destOffset, std::uint64_t sourceOffset,
                            std::uint64_t length);
    // Inserts delta bytes at position (delta > 0) or removes the -delta bytes before it;
    // 0 or a negative code; closes the file.
    std::int32_t ShiftTail(std::uint32_t position, std::int32_t delta);
    // Moves the block of length bytes at position by delta bytes; 0 or a negative code.
    std::int32_t ShiftTail64(std::uint64_t position, std::uint64_t length, std::int32_t delta,
                             bool progress);
    // Sets creation, access and write time to date and time (UTC); EC_OK or EC_WRITE_FAILED.
    std::int32_t SetFileTime(const Date& date, const Time& time);
    // The last-write time (UTC); EC_OK or EC_READ_FAILED.
    std::int32_t GetFileTime(Date& date, Time& time);

protected:
    // Shared construction: buffer, status, create when asked; ends closed.
    void Init(bool create, std::int32_t bufferSize, std::uint32_t backStep);
    // The object's lock, for derived classes that group several operations.
    CritSecLock& GetLock() { return lock_; }

    // Outcome codes of construction.
    std::int32_t status_ = 0;

private:
    std::int32_t OpenHandle(std::int32_t mode);
    void CloseHandle();
    bool ReadRaw(void* target, std::uint64_t offset, std::int32_t length);
    bool WriteRaw(const void* source, std::uint64_t offset, std::int32_t length);
    void EmptyWindow();
    void FillWindow(std::uint32_t start);
    void ForgetWindowOver(std::uint64_t offset, std::uint64_t length);
    std::int32_t WriteCached(const void* source, std::uint32_t offset, std::int32_t length);
    bool AllocateBuffer(std::int32_t size);

    CritSecLock lock_;
    std::unique_ptr<std::uint8_t[]> buffer_;
    SString path_;
    plat::File file_;
    plat::File readView_;
    std::uint64_t changes_ = 0; // see GetChangeCount
    std::uint32_t openFlags_ = 0;
    std::int32_t mode_ = 0;
    std::uint32_t windowStart_ = 0;
    std::uint32_t windowLength_ = 0;
    std::int32_t bufferSize_ = 0;
    std::int32_t previousSize_ = 0;
    std::uint32_t backStep_ = 0;
    std::uint32_t bufferFlags_ = 0;
    bool inWriteBack_ = false;
};
