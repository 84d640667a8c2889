#pragma once
// CThemeBlitzDia: the starting position of a theme blitz game (a position of a theme game)
// drawn beside the game's description, with the choice to learn the game's moves and to switch
// colour. The theme training opens it with its theme-blitz record.
#include "app/dialogs/rzframedialog.h"
#include "framework/base/sstring.h"
#include "framework/draw/bitmap.h"

#include <memory>

class Position;
class Window;

// The theme training's record of a theme blitz game: the learn and switch flags, whether the
// dialog has been shown, and the theme game's start and description.
class ThemeBlitz {
public:
    virtual ~ThemeBlitz() = default;
    // Puts the theme game's starting position into the position and answers its description
    // (the standard start and no description until a theme game is chosen).
    virtual SString GetStartPosition(Position& position) const;

    bool learnMoves = false;
    bool switchColour = false;
    bool shown = false;
};

class CThemeBlitzDia : public RZChessDialog {
public:
    static constexpr unsigned kTemplate = 5265;
    static constexpr int kHelpTopic = 534;
    static constexpr int kLearn = 2439, kSwitch = 2440, kPicture = 2430, kDescription = 2441;
    // The gap between the picture and the description and below the picture.
    static constexpr int kGap = 14;

    // The dialog over the parent on the record (kept by the caller).
    CThemeBlitzDia(plat::CWnd* parent, ThemeBlitz& record);
    ~CThemeBlitzDia() override;
    // Texts, flags, the picture of the starting position, the description and the layout.
    plat::BOOL OnInitDialog() override;
    // Ends the dialog, then the flags go into the record.
    void OnOK() override;
    // The picture shown; null when none could be drawn.
    Window* GetPictureWindow() const { return picture.get(); }

protected:
    // The picture of the position: the diagram piece set of design 2, no marks, not flipped;
    // an empty bitmap when it cannot be drawn.
    virtual Bitmap DrawPosition(const Position& position);

private:
    void Arrange();

    ThemeBlitz& record;
    std::unique_ptr<Window> picture;
};

// Sets the record's shown flag and runs the dialog over the main frame; true when confirmed,
// false when cancelled or when anything fails during the run.
bool RunStartingPositionDialog(ThemeBlitz& record);
