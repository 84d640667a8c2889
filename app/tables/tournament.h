#pragma once
// Tournament: a tournament table as the other subsystems see it so far: its title, the
// subtitle that the table writers fill with a line of details, and the measuring of its
// layout.
#include "framework/base/sstring.h"

#include <functional>

struct TableLayout;

class Tournament {
public:
    // The width of a digit on the output device.
    using DigitWidth = std::function<int(char digit)>;

    explicit Tournament(const SString& title) : title(title) {}
    Tournament(const Tournament&) = delete;
    Tournament& operator=(const Tournament&) = delete;
    virtual ~Tournament() = default;

    // A copy of the subtitle; empty when the table has none.
    SString GetSubtitle() const { return subTitle; }
    // Sets the line of details under the title.
    void SetSubtitle(const SString& text) { subTitle = text; }
    // The title as an HTML heading text: the subtitle follows after "<BR>" only when there
    // is one.
    SString GetHtmlTitle() const;
    // Fills the layout for a device: the widest digit's width grows from the value the record
    // holds. Without a device (an empty measure) nothing is measured.
    virtual void MeasureLayout(TableLayout& layout, const DigitWidth& digitWidth) const;

private:
    SString title;
    SString subTitle;
};
