#pragma once
// ColSplitter: the splitter between the columns of a list's title row, drawn as a sunken
// double line and erasing nothing around it.
#include "framework/window/splitter.h"

class ColSplitter : public Splitter {
public:
    // A splitter on the parent with a hollow background.
    explicit ColSplitter(Window* parent);
    // The sunken line down its middle.
    void Paint(const CRectangle& area) override;
};
