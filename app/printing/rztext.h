#pragma once
// RZText: an editor text as the text job prints it: plain paragraphs in one font, laid out in
// points at a width, reporting their height and where pages may break (at the end of any laid
// out line), and drawing a vertical range onto a device.
#include "framework/base/sstring.h"
#include "framework/draw/font.h"

#include <vector>

class OutputDevice;

class RZText {
public:
    // The paragraphs (lines of `text` split at "\n") in the face at `size` points.
    RZText(const SString& text, const SString& face, int size);

    // Breaks the paragraphs into lines no wider than `width` points, measured on the device.
    void Layout(int width, OutputDevice& device);
    // The height of the laid-out text in points.
    int GetHeight() const;
    // The last unit of the last line that ends within `start` + `height` and beyond `start`,
    // so that the next page starts one unit below it; -1 when none.
    int FindBreak(int start, int height) const;
    // Draws the lines from `start` to `end` (points, both included) with `start` at `origin`
    // (pixels).
    void Draw(OutputDevice& device, Point origin, int start, int end) const;

private:
    struct Line {
        SString text;
        int top = 0; // points
    };
    void LayoutParagraph(const SString& paragraph, int width, OutputDevice& device);
    int LineHeight() const;

    std::vector<SString> paragraphs_;
    SString face_;
    int size_;
    std::vector<Line> lines_;
};
