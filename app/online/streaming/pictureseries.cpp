/*
 * Split cuts a picture address into three parts, and Next and Previous move the number and let
 * Address join the parts again.
 */
#include "app/online/streaming/pictureseries.h"

#include <cstdlib>
#include <string>

void PictureSeries::Split(const SString& url) {
    const std::string text = url.GetStr();
    const std::size_t dash = text.rfind('-');
    if (dash == std::string::npos)
        return;
    // "a/pic-5.jpg" gives the prefix "a/pic-", the number 5 and the suffix ".jpg".
    prefix = SString(text.substr(0, dash + 1).c_str());
    const std::size_t dot = text.rfind('.');
    if (dot == std::string::npos || dot < dash)
        return;
    // The number as atoi reads the text between the two: "b/c" reads 0.
    number = std::atoi(text.substr(dash + 1, dot - dash - 1).c_str());
    suffix = SString(text.substr(dot).c_str());
}

SString PictureSeries::Address() const {
    const std::string address = prefix.GetStr() + std::to_string(number) + suffix.GetStr();
    return SString(address.c_str());
}

SString PictureSeries::Previous() {
    if (number <= 0)
        return SString();
    --number;
    return Address();
}

SString PictureSeries::Next() {
    // A split number may already lie past the last: at 150 there is no next picture, yet Previous
    // gives 149.
    if (number >= kLastNumber)
        return SString();
    ++number;
    return Address();
}
