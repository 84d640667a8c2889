#include "app/printing/printedtexts.h"

#include "app/core/data/packeddate.h"

SString PrintedDateText(std::uint32_t word) {
    const PackedDate date(word);
    SString text;
    if (date.GetYear() == 0)
        return text;
    if (date.GetDay() > 0) {
        text += int(date.GetDay());
        text += ".";
    }
    if (date.GetMonth() > 0) {
        text += int(date.GetMonth());
        text += ".";
    }
    text += int(date.GetYear());
    return text;
}
