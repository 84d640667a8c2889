#include "app/tables/tournament.h"

#include "app/tables/tablelayout.h"

#include <algorithm>

SString Tournament::GetHtmlTitle() const {
    SString html = title;
    if (subTitle.Len() != 0) {
        html += "<BR>";
        html += subTitle;
    }
    return html;
}

void Tournament::MeasureLayout(TableLayout& layout, const DigitWidth& digitWidth) const {
    if (!digitWidth)
        return;
    std::int16_t& widest = layout.values[TableLayout::kDigitWidth];
    for (char digit = '0'; digit <= '9'; ++digit)
        widest = static_cast<std::int16_t>(std::max<int>(widest, digitWidth(digit)));
}
