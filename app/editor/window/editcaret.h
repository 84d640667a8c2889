#pragma once
// The caret of an editor window. It remembers size and position while hidden, makes the
// window's caret only when it is shown and makes it again when the size changed. The caret is
// drawn by the window (an inverted bar); every change of what shows asks the window to repaint
// the caret's place, which is the one call it makes of the platform.
#include "framework/draw/geometry.h"

class Window;

class EditCaret {
public:
    // For the window (borrowed); hidden, not created.
    void Init(Window* owner);
    // Makes the caret at its size and position and shows it.
    void Create();
    // Takes the caret away.
    void Destroy();
    // Shows the caret (nothing while shown or held).
    void Show();
    // Hides the caret.
    void Hide();
    // Moves the caret (window coordinates).
    void SetPos(const Point& point);
    // Sets the caret's size; a new size re-creates a shown caret.
    void SetSize(const Size& size);
    // While not 0, Show does nothing.
    void SetHold(int value) { hold = value; }

    bool IsVisible() const { return visible; }
    bool IsCreated() const { return created; }
    // The caret's rectangle in window coordinates.
    CRectangle GetRect() const { return CRectangle(x, y, x + width, y + height); }
    // How many times the caret asked the window to repaint its place.
    int GetPlatformCalls() const { return platformCalls; }

private:
    // Asks the window to repaint the caret's place.
    void Refresh();

    int width = 1;
    int height = 16;
    int x = 0;
    int y = 0;
    bool visible = false;
    bool created = false;
    bool sizeChanged = false;
    Window* window = nullptr;
    int hold = 0;
    int platformCalls = 0;
};
