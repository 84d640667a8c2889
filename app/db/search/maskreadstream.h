#pragma once
// A read-only view of the byte stream a search mask is read from (a key file or a link's memory
// block) that notices when the stored data ends before the mask does.
#include "app/core/data/rzstream.h"

// Reads through to the source stream; a short read or skip, or a failure marked by the mask
// reader, makes IsOk false. The typed values are decoded from the raw bytes, so the source must
// be a byte stream (file or memory block).
class MaskReadStream final : public RZStream {
public:
    explicit MaskReadStream(RZStream& source) : source_(source) {}

    // False once a read ran past the stored data, a value was refused or the source failed.
    bool IsOk() const override { return !failed_ && source_.IsOk(); }
    // Marks the stream as failed: a value did not fit the format.
    void Fail() { failed_ = true; }
    // Reads and drops n bytes; a negative n or data that ends earlier fails.
    void Skip(std::int32_t n) override;
    std::int32_t ReadRaw(void* buffer, std::int32_t length) override;
    // The view does not write.
    std::int32_t WriteRaw(const void* data, std::int32_t length) override;

private:
    RZStream& source_;
    bool failed_ = false;
};
