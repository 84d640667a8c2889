#pragma once
// Digits: a sunken frame around one line of large clock digits (DigitsText). The digital clock
// and the clock dialogs show times with it. The digits stand at positions worked out once per
// size for each text length, so a ticking clock's digits do not jump about.
#include <array>
#include <memory>

#include "framework/base/link.h"
#include "framework/base/sstring.h"
#include "framework/window/window.h"

class WindowFrame3D;

class DigitsText : public Window {
public:
    // The longest text drawn; longer texts are cut to it and then not drawn.
    static constexpr unsigned kMaxText = 10;

    // "0:00:00" in the idle colour on black, Arial 12; shown.
    explicit DigitsText(Window* parent);

    void SetFontSize(int size);
    // Sets the framework colour number as the text colour and repaints at once.
    void SetColor(int color);
    // Stores the first kMaxText characters; colour 0 keeps the current colour.
    void SetText(const SString& text, int color);

    // The text shown, also when asked through the Window base: the digits are painted, so the
    // platform window holds no text of its own.
    SString GetText() override { return text; }
    int GetColor() const { return color; }
    // Where a digit text of the length stands (lengths 0..9).
    Point TemplatePosition(unsigned length) const { return positions[length]; }

    void Paint(const CRectangle& area) override;
    void Resize() override;
    // The right button calls the right-click link, any other the left-click link, with a
    // pointer to the event.
    void MouseButtonDown(const MouseEvent& event) override;

    Link leftClick;
    Link rightClick;

private:
    void ChangeTextFont(int size);
    Size Measure(const SString& value);
    void DrawAt(const Point& point, const SString& value);

    SString text;
    int color;
    int fontSize = 12;
    std::array<Point, kMaxText> positions{};
};

class Digits : public Window {
public:
    // A child of the parent with its frame and digits; shown.
    explicit Digits(Window* parent);
    ~Digits() override;

    void SetText(const SString& text, int color) { digits->SetText(text, color); }
    void SetColor(int color) { digits->SetColor(color); }
    // The link called on a right click of the digits.
    void SetMenuLink(const Link& link) { digits->rightClick = link; }
    DigitsText& Text() { return *digits; }

    void Resize() override;
    void Paint(const CRectangle& area) override;

private:
    std::unique_ptr<WindowFrame3D> frame;
    std::unique_ptr<DigitsText> digits;
};
