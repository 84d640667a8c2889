#pragma once
// MaterialDisplay: the strip under a notation pane. It shows the material one side has more
// than the other as small pieces, White's surplus on the left half and Black's on the right,
// and up to four lines of the position tutor, each in the colour of the side it speaks for.
// Each part is switched on separately; with both off the strip has no height.
#include "app/chess/position.h"
#include "framework/base/sstring.h"
#include "framework/window/window.h"

#include <functional>
#include <memory>
#include <vector>

class FigurineFonts;
class GameCursor;
class PieceBMPSet;

// One line of the position tutor as the strip reads it: its text and the side it speaks for
// (0 White, 1 Black, 2 neither).
struct TutorLine {
    SString text;
    int side = 2;
};

class MaterialDisplay : public Window {
public:
    // Most tutor lines shown.
    static constexpr int kMaxTutorLines = 4;

    // A strip on the parent with the program's bitmap piece set of the number; without the
    // set no pieces are drawn.
    MaterialDisplay(Window* parent, int pieceSetCode);
    // Gives the piece set back to the cache.
    ~MaterialDisplay() override;

    // The font of the tutor lines; the line height follows it.
    void SetFont(const ::Font& font);
    // The height the strip needs for what it shows.
    int GetHeight() const;
    // Shows the cursor's position; the tutor lines come from the source when one is set and
    // the tutor part is on. Nothing without a cursor.
    void Update(GameCursor* cursor);
    void Paint(const CRectangle& area) override;
    // Draws the strip's parts.
    void Draw();

    void SetShowMaterial(bool on) { showMaterial = on; }
    void SetShowTutor(bool on) { showTutor = on; }
    bool ShowsMaterial() const { return showMaterial; }
    bool ShowsTutor() const { return showTutor; }
    // Where the tutor lines of the cursor's position come from (the pane's position tutor);
    // unset, none.
    std::function<std::vector<TutorLine>(GameCursor&)> tutor;
    // 2 none, 1 sides swapped (the user plays Black), 0 as they are.
    int perspective = 2;

private:
    std::unique_ptr<Position> position;
    PieceBMPSet* pieces = nullptr;
    std::unique_ptr<FigurineFonts> fonts;
    std::vector<TutorLine> tutorLines;
    int lineHeight = 0;
    int pieceHeight = 0;
    bool showMaterial = false;
    bool showTutor = false;
};
