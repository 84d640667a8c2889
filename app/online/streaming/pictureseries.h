#pragma once
// PictureSeries: the numbered pictures of a broadcast ("…/pic-5.jpg"): a picture address splits
// into the text up to its last "-", a number and the suffix from its last "."; the viewer steps
// through the series by number.
#include "framework/base/sstring.h"

#include <cstdint>

class PictureSeries {
public:
    // The numbers a series steps through.
    static constexpr std::int32_t kLastNumber = 99;

    // Takes the series from a picture address. Without a "-" the prefix stays; without a "."
    // after it the number and suffix stay, so the steps go on from the previous series.
    void Split(const SString& url);
    // The address of the previous (next) picture, the number moved by one; empty at the ends,
    // where the number stays.
    SString Previous();
    SString Next();

    const SString& GetPrefix() const { return prefix; }
    std::int32_t GetNumber() const { return number; }
    const SString& GetSuffix() const { return suffix; }

private:
    SString Address() const;

    SString prefix;
    std::int32_t number = 0;
    SString suffix;
};
