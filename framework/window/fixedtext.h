#pragma once
// FixedText: a plain framework window that draws its window text word-wrapped with expanded
// tabs, in the output device's font and colours. FixedLinkText shows the same text in dark
// blue and underlined once a link is installed.
#include "framework/window/window.h"

class FixedText : public Window {
public:
    // A child framework window (implementation type 4) under the parent.
    FixedText(Window* parent, int style);
    // The same under a bare platform parent.
    FixedText(CWnd* parent, int style);
    // Sets the window text and invalidates the window.
    void SetText(const SString& text);
    // The extra text-format flags of the platform's text drawing.
    void SetStyles(unsigned long styles) { formatFlags = styles; }
    // The extra text-format flags.
    unsigned long GetStyles() const { return formatFlags; }
    // Draws the window text into the client area.
    void Paint(const CRectangle& area) override;

private:
    unsigned long formatFlags = 0;
};

class FixedLinkText : public FixedText {
public:
    // A fixed text under the parent.
    FixedLinkText(Window* parent, int style);
    // Installs the link; the library calls it nowhere, it only changes the look.
    void SetLink(const Link& newLink) { link = newLink; }
    // With a link: the font becomes dark blue and underlined; then the text is drawn.
    void Paint(const CRectangle& area) override;

private:
    Link link;
};
