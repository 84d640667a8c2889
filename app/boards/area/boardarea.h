#pragma once
// BoardArea: the window that holds the board of a game window (or of its analysis and
// control-board panes). It chooses the board's kind (flat, or drawn in perspective), sizes the
// flat board and its piece set to the space it has, puts the navigation strip below it, paints
// the margins and rebuilds the board when its size, the settings or the wanted kind change.
// Resizes are gathered by a 100 ms timer so that a burst of them gives one rebuild.
#include "app/core/data/boardmarks.h"
#include "app/core/events/appeventbus.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"
#include "framework/draw/texture.h"
#include "framework/window/timer.h"
#include "framework/window/window.h"

#include <cstdint>
#include <memory>
#include <vector>

class AnimationWindow;
class BoardParams;
class BoardWindow;
class GameReplayControl;
class PieceBMPSet;

class BoardArea : public Window, public AppEventBusDevice {
public:
    // Board kinds: the flat board, the board drawn in perspective in software, and the two
    // accelerated 3D boards (in the window, full screen), which are not available here.
    enum Kind { kFlat = 0, kSoftware3D = 1, kAccelerated3D = 2, kFullScreen3D = 3 };
    // The design-change event and its flag bits the area acts on.
    static constexpr std::int32_t kDesignChangeKind = 17;
    static constexpr std::int32_t kRebuildFlag = 0x20;
    static constexpr std::int32_t kBackgroundFlags = 0x60;
    static constexpr std::int32_t kSoundsFlag = 0x40000;
    static constexpr std::int32_t kFullScreenFlag = 0x80000;
    // Display flag bits: input, marking, dragged images, and the navigation strip.
    static constexpr std::uint32_t kInputFlags = 0x8000001;
    static constexpr std::uint32_t kMarksFlag = 0x40;
    static constexpr std::uint32_t kDragImagesFlag = 0x8000000;
    static constexpr std::uint32_t kStripFlag = 0x4;
    // The delay after the last resize before the board is rebuilt.
    static constexpr unsigned long kLayoutDelayMs = 100;
    // The smallest square of the flat board, and its distance from the area's top.
    static constexpr int kMinimumSquare = 6;
    static constexpr int kBoardTop = 8;
    // Message shown when a board of an accelerated kind was asked for.
    static constexpr std::int32_t kNoAcceleratedBoardMessage = 2946;
    // The framework colour the margins fall back to when a highlight is cleared.
    static constexpr int kPlainHighlightColour = 12;

    // A visible child of the parent working with the settings (not owned). boardCreated is
    // called with each new board and with null when one goes; replayCreated with the area
    // after a navigation strip was made; keyLink is handed to boards that take one.
    BoardArea(Window* parent, BoardParams* settings, const Link& boardCreated,
              const Link& replayCreated, const Link& keyLink, bool flipped, std::uint8_t mode);
    ~BoardArea() override;

    // ---- Window ----
    void Paint(const CRectangle&) override {}
    void Resize() override;
    void MouseButtonDown(const MouseEvent& event) override;
    void MouseButtonUp(const MouseEvent&) override {}
    void MouseMove(const MouseEvent& event) override;
    void ChangeBackgroundTexture(const Texture& texture) override;

    // First set-up: the diagram font check, the layout timer and the navigation strip.
    virtual void Initialize();
    // Builds or adapts the board for the current size and settings; postponed while one runs.
    virtual void Relayout();

    // ---- AppEventBusDevice ----
    // Design changes for no settings or for this area's settings: background, sounds, the
    // full-screen request and the rebuild.
    void OnAppEvent(AppEvent& event) override;

    // Records the wanted kind in the settings and rebuilds the board.
    void SetBoardKind(int kind);
    // Whether the files a kind needs are present; the software board that stands in for the
    // accelerated kinds needs none, so every kind can be shown.
    bool CanShowKind(int kind) const;
    int GetBoardKind() const { return boardKind; }
    void SetFlipped(bool on);
    // Turns the board; answers the new orientation.
    bool Flip();
    bool IsFlipped() const { return flipped; }
    // Stores the owner's display flags and applies them to the board; without the strip bit
    // the navigation strip goes (the next flat layout brings it back).
    void SetDisplayFlags(std::uint32_t flags);
    void SetControlTexture(const Texture& texture);
    // Colours the margins around the board in the framework colour, or back to the
    // settings' background; a repeated call changes nothing.
    void SetHighlight(bool on, int colour);
    void ClearHighlight();
    // False while a perspective board's camera buttons are held.
    bool CanClose() const;
    // Height taken by the strip and indicator under the board, with 8 pixels of space; 0
    // with neither.
    int GetControlsHeight() const;
    // The board's rectangle on the screen; the whole area without a board.
    CRectangle GetBoardScreenRect() const;
    Point GetBoardTopLeft() const;
    Point GetBoardTopRight() const;
    bool GetBoardCorners(Point& topLeft, Point& topRight) const;
    // The busy lamp under the board: made (and the board laid out again to make room for it),
    // its animation started and stopped, and removed (the board takes the room back).
    void ShowIndicator();
    void StartIndicator();
    void StopIndicator();
    void RemoveIndicator();
    AnimationWindow* GetIndicator() const { return indicator.get(); }
    // Pictures of the lamp: still (and first frame), then the further frames.
    static constexpr unsigned kIndicatorStill = 524;
    static constexpr unsigned kIndicatorFrames[3] = {523, 522, 522};

    // Hands the value (the game's cursor) to the navigation strip's update link.
    void SendToReplayControl(void* value);

    // The outcome of the diagram-font check over the device fonts: whether the wanted family
    // is among them, and the last chess font seen (upper case, empty without any).
    struct FontChoice {
        bool found = false;
        SString lastDiagramFont;
    };
    static FontChoice ChooseDiagramFont(const std::vector<SString>& fontNames,
                                        const SString& wanted);

    BoardWindow* GetBoard() const { return board.get(); }
    GameReplayControl* GetReplayControl() const { return replayControl.get(); }
    Timer& GetLayoutTimer() { return *layoutTimer; }
    const BoardMarks& GetSavedMarks() const { return *savedMarks; }
    int GetLastSquareSize() const { return lastSquareSize; }
    bool IsHighlighted() const { return highlighted; }

    // Owner callbacks: the marks after a board was built, and presses beside the board.
    Link marksHandover;
    Link rightPress;
    Link press;

protected:
    // The accelerated board of the size, tried when the settings ask for one and the last one
    // closed properly; null (the software board in perspective takes its place) when there
    // is none. Here: the user is told that there is none.
    virtual std::unique_ptr<BoardWindow> CreateAcceleratedBoard(const Size& size);
    BoardParams* GetSettings() const { return settings; }
    void LayOut2D(int width, int height);
    void LayOut3D(int width, int height);
    void CreateReplayControl();
    void CreateBoard2D(PieceBMPSet* set);
    void PlaceControls(int y, int stripWidth, int stripHeight);
    void CentreBoard();

private:
    long RelayoutHdl(void*);
    // The diagram font family asked for ("DiagramTT" and the settings' suffix).
    SString WantedFontFamily() const;
    // Picks the diagram font among the device fonts, or falls back to bitmap sets.
    void CheckDiagramFont();
    // The strip step of a flat layout; answers the strip's preferred size, (0, 0) without.
    Size PrepareStrip(int& height);
    // Builds the flat board of the square size (TrueType) or set index (bitmap), when it
    // differs from the last one built.
    void BuildTrueTypeBoard(int squareSize);
    void BuildBitmapBoard(int squareSize);
    // Detaches and deletes the board, telling the owner.
    void DeleteBoard();
    void ReleasePieceSet();
    void ApplyDisplayFlags();
    Texture SettingsBackground() const;
    void SendDesignChange(std::int32_t flags);

    std::unique_ptr<BoardWindow> board;
    std::unique_ptr<BoardMarks> savedMarks;
    PieceBMPSet* pieceSet = nullptr;
    std::unique_ptr<GameReplayControl> replayControl;
    std::uint32_t displayFlags = 0xFFFFFFFF;
    int lastSquareSize = 0;
    int borderWidth = 6;
    int topOffset = 0;
    int boardWidth = 0;
    int boardHeight = 0;
    int lastWidth = 0;
    int lastHeight = 0;
    std::unique_ptr<Timer> layoutTimer;
    Texture controlTexture;
    std::unique_ptr<AnimationWindow> indicator;
    bool flipped;
    bool busy = false;
    bool highlighted = false;
    int boardKind = kFlat;
    Link boardCreated;
    Link replayCreated;
    Link keyLink;
    Texture blackTexture;
    BoardParams* settings; // not owned
    std::uint8_t mode;
};
