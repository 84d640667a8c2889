#pragma once
// Text windows for captions, levels, titles and messages: CenteredText shows its window text
// as wrapped lines centred in the window and shrinks its font until the text fits;
// FigurineCenteredText does the same with chess figurines in place of piece letters.
// Holding a mouse button on either repeats its click after one second, then five times a
// second.
#include "framework/base/link.h"
#include "framework/draw/font.h"
#include "framework/window/inputevent.h"
#include "framework/window/timer.h"
#include "framework/window/window.h"

#include <memory>
#include <vector>

class FigurineFonts;

class CenteredText : public Window {
public:
    // A child window (bordered when asked) with the system window colour as background, the
    // frame settings' sans-serif face (or "Arial") at 13 in the design's text colour.
    CenteredText(Window* parent, bool bordered);
    ~CenteredText() override;

    // Makes the font the requested one when it differs: the font is no longer fitted, only
    // wrapped, and the window repaints. An equal font changes nothing.
    virtual void ChangeTextFont(const Font& font);
    // Requests a font of the face at height 13 in the design's text colour.
    virtual void ChangeFontName(const SString& face);
    // Shows the text when it differs from the window text, and repaints.
    virtual void ChangeText(const SString& text);
    // The size of the text in the device's font (high quality when the design says so).
    virtual Size MeasureText(const SString& text);
    // Draws the text with its top-left at the point.
    virtual void DrawTextAt(const Point& point, const SString& text);

    // The font height that would fill the window with the current text: n wrapped lines give
    // max(H / (1.4 n), 8) rounded; no line gives 20.
    int SuggestFontHeight();

    void Paint(const CRectangle& area) override;
    // Only marks the layout for the next paint.
    void Resize() override;
    void MouseButtonDown(const MouseEvent& event) override;
    void MouseButtonUp(const MouseEvent& event) override;
    // Draws the visual style's tab body; false where visual styles are missing.
    bool EraseVisualStyleBackground(plat::HDC dc) override;
    bool HasVisualStyleBackground() const override { return true; }

    // The wrapped lines of the last layout.
    const std::vector<SString>& GetLines() const { return lines; }
    // The requested font (the device's may be a shrunk copy).
    const Font& GetTextFont() const { return textFont; }
    // Whether fitting reduced the font.
    bool IsFontShrunk() const { return fontShrunk; }
    // Whether the font was given and is never fitted.
    bool IsFontFixed() const { return fontFixed; }
    // Whether the next paint lays the text out again.
    bool IsLayoutDirty() const { return layoutDirty; }

    // Called with the MouseEvent of a left or right press (and its repeats); unset links are
    // not called. Owners set them directly.
    Link clickLink;
    Link rightClickLink;
    // Pixels left and right of the text; each fitting of the font sets it anew.
    int margin = 2;

protected:
    // Fits (unless the font is fixed) and wraps the window text.
    void LayOut();
    // Wraps the text into lines; the number of lines (0: lines untouched).
    int Wrap(const SString& text);
    // Shrinks the device font one unit at a time until the wrapped text fits.
    void FitFont(const SString& text);
    // Draws the lines centred, spread over the height.
    void DrawLines();
    // The repeat timer's handler: calls the pressed side's link again.
    long OnRepeat(void*);

    std::vector<SString> lines;
    Font textFont;
    bool fontShrunk = false;
    bool fontFixed = false;
    bool layoutDirty = true;
    Timer repeatTimer;
    MouseEvent lastMouseEvent;
    bool repeatRight = false;
};

class FigurineCenteredText : public CenteredText {
public:
    // A centred text whose move texts show figurines; piece letters stay letters in the
    // Polish and Russian interfaces (languages 12 and 17).
    FigurineCenteredText(Window* parent, bool bordered);
    ~FigurineCenteredText() override;

    void ChangeTextFont(const Font& font) override;
    void ChangeFontName(const SString& face) override;
    Size MeasureText(const SString& text) override;
    void DrawTextAt(const Point& point, const SString& text) override;

    // The figurine font table the window draws through (owned).
    FigurineFonts& GetFigurineFonts() { return *figurineFonts; }

private:
    // The table's fonts take the height that fitting gave the device's font.
    void FollowFittedHeight();

    std::unique_ptr<FigurineFonts> figurineFonts;
};

// Whether the program language leaves piece letters as letters (Polish 12, Russian 17).
bool LanguageKeepsPieceLetters();
