#pragma once
// The object of a correspondence annotation (type 25): when a correspondence move was sent.
#include "app/chess/annoentry.h"
#include "app/core/dates/packeddate.h"

// The date and time at which a correspondence move was sent. It has no stored record: the native
// game files leave it out, a PGN file carries it as a "[%ccsnt" comment command.
class CorrespondenceData final : public AnnoObject {
public:
    // The send date and time; 0 fields are unknown.
    CorrespondenceData(PackedDate date, PackedTime time) : date_(date), time_(time) {}
    // A copy; null when no memory could be had.
    std::unique_ptr<AnnoObject> Clone() const override;
    // Empty: the object is never stored.
    std::vector<std::uint8_t> ToPayload() const override { return {}; }
    // The send date.
    PackedDate GetDate() const { return date_; }
    // The send time of day.
    PackedTime GetTime() const { return time_; }

private:
    PackedDate date_;
    PackedTime time_;
};
