/*
 * Rounds longer times half up before writing them: 249 hundredths become 299 - 99 = 200, while 250
 * become 300.
 */
#include "app/notation/model/movetimetext.h"

#include "app/core/dates/packeddate.h"

SString MoveTimeText(std::uint32_t packedTime) {
    PackedTime time(packedTime);
    const std::uint32_t hundredths = time.ToHundredths();
    const bool tenths = hundredths >= 10 && hundredths < 200 && (hundredths / 10) % 10 != 0;
    if (hundredths > 200)
        time.SetHundredths(hundredths + 50 - (hundredths + 50) % 100);
    return time.ToText(1, tenths);
}
