#pragma once
// The window-design set (group "Layout" of the main settings file): how the program's windows
// look (background texture or colour, the desktop's window colours and visual styles, text
// colour, splitter width, tool-bar size, list dates, pane titles, gradients, high-quality
// text). LayoutParams holds the framework-level keys, ChessLayoutParams adds the chess layer's
// and QuarnLayoutParams the product's; the program holds exactly one, a QuarnLayoutParams.
#include "app/settings/params.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"
#include "framework/draw/color.h"
#include "framework/draw/font.h"
#include "framework/draw/texture.h"

#include <cstdint>
#include <fstream>
#include <memory>

class FrameParams;
class OutputDevice;
class RZConfig;

// What the edition fixes for the design set; the application sets it once the edition
// descriptor exists.
struct LayoutEditionValues {
    bool allowsVisualStyles = false; // the edition offers the visual-style design
    int defaultDesign = 1;           // the design kind the base set starts with
    Color designColor;               // the plain colour of the chess and product designs
};

class LayoutParams : public Params {
public:
    // Background type of a plain colour.
    static constexpr std::int32_t kPlainColor = 100;
    // Background type of the user's bitmap.
    static constexpr std::int32_t kUserBitmap = 101;
    // The splitter widths a stored or entered value is kept within.
    static constexpr std::int32_t kMinSplitter = 3;
    static constexpr std::int32_t kMaxSplitter = 20;

    // Background and both text colours white, the defaults, then the edition's design kind.
    LayoutParams();

    // Reads "Layout" (the layers' own keys first); see the loading steps in the source.
    void Load(const DirEntry& path) override;
    // Empties "Layout", writes every key (the layers' first) and flushes the store.
    void Save(const DirEntry& path) override;
    // The framework-level defaults.
    void SetDefaults() override;
    // Sets background type and colour from the design kind for the screen in use.
    void ApplyDesign(int kind);
    // The same for a screen of the given bits per pixel: at most 8 gives a plain background.
    virtual void ApplyDesignForDepth(int kind, int colorDepth);
    // Rebuilds the background texture from type and colour.
    virtual void UpdateBackgroundTexture();

    // While the framework's visual styles are on: the button-face colour of the "Window"
    // theme (part 29, state 0) when the theme answers; otherwise the colour stays.
    static void GetThemeBackgroundColor(Color& color);
    // Gives the device its background: a centre-point gradient around the colour while
    // gradients are on and the window colours off, else a solid brush of the colour.
    void PaintBackground(OutputDevice& device, const Color& color) const;
    // What the rebar erases with: plain menu colour while the window colours are on, else a
    // copy of the background texture.
    Texture GetBarBackground() const;
    // The colour of list texts: the window-text colour while the window colours are on, else
    // black.
    Color GetTextColor() const;
    // The colour of texts on the design's background ("FontClr"): the desktop's button text
    // instead of black while the background follows the desktop's (see desktopBackground), so
    // that they stay readable on a dark face.
    Color DesignTextColor() const;
    // The background texture becomes a plain texture of the background colour.
    void RebuildTexture();
    // The design kind applied last (the frames take their look from it).
    int GetDesign() const { return design_; }

    // What the edition fixes; read by defaults, loading and the design kinds.
    static void SetEditionValues(const LayoutEditionValues& values);
    static LayoutEditionValues GetEditionValues();

    Color backgroundColor;           // "BGCol"
    std::int32_t backgroundType = 0; // "BGType": a texture number, 100 plain, 101 bitmap
    std::int32_t textureCount = 0;   // window-background textures there are (unstored)
    bool windowColors = false;       // "WinClrs": the desktop's colours instead of the design
    Texture backgroundTexture;       // what backgrounds are filled with (unstored)
    std::int32_t splitter = 8;       // "Splitter": pixels between panes, 3 to 20
    Color textColor;                 // "FontClr": the text colour in effect
    Color userTextColor;             // "FontClrUser": the text colour the user chose
    bool largeToolBar = false;       // "LargeTB"
    bool fullListDates = false;      // "ListFullDate"
    bool paneTitles = true;          // "GridWinTitles"
    bool gradients = true;           // "Gradients"
    bool xpStyle = false;            // "XPStyle": the desktop's visual styles
    bool highQualityText = true;     // "DrawTextHQ"
    SString userBitmap;              // "UserBMP": the bitmap of background type 101
    bool themeChanged = false;       // the desktop's theming differs from the last run
    bool optionalPane = false;       // online windows show their optional part (unstored)
    // The background is the program's own light grey, which stands for a texture it does not
    // ship, and takes the desktop's face colour while the desktop sets a palette (unstored).
    bool desktopBackground = false;

protected:
    // As the public constructor, naming the set for the trace of the settings steps.
    explicit LayoutParams(const char* setName);
    // The layers' keys, read and written before the framework's.
    virtual void ReadLayerKeys(RZConfig&) {}
    virtual void WriteLayerKeys(RZConfig&) {}
    // The framework-level defaults without the trace.
    void ApplyLayoutDefaults();
    // On a screen of at most 8 bits: a plain background of the colour; the window colours
    // on exactly 8 bits.
    void ApplyLowColorDesign(const Color& color, int colorDepth);
    // The name given to the trace.
    const char* SetName() const { return setName_; }

private:
    const char* setName_;
    int design_ = 1;
};

// The chess layer: "LikesTraining" and "LastLayout", textures of the texture library, and the
// two colours derived from the background.
class ChessLayoutParams : public LayoutParams {
public:
    // The chess defaults, then design kind 2.
    ChessLayoutParams();
    // Deletes the two derived colours.
    ~ChessLayoutParams() override;
    // The framework-level defaults, then "LastLayout" "noname", "LikesTraining" on, texture 0.
    void SetDefaults() override;
    void ApplyDesignForDepth(int kind, int colorDepth) override;
    // A plain texture, the user's bitmap or a library texture; then the derived colours.
    void UpdateBackgroundTexture() override;

    bool likesTraining = true; // "LikesTraining"
    SString lastLayout;        // "LastLayout": the window layout chosen last

protected:
    // As the public constructor, naming the set for the trace of the settings steps.
    explicit ChessLayoutParams(const char* setName);
    void ReadLayerKeys(RZConfig& config) override;
    void WriteLayerKeys(RZConfig& config) override;
    // "LastLayout", "LikesTraining", background type 0 and the texture count.
    void ApplyChessDefaults();
    // The plain colour of the elegant design.
    virtual Color ElegantDesignColor() const;
    // Whether the visual-style design takes the theme's background colour; without it the
    // kind falls back to the edition's colour.
    virtual bool HasVisualStyleDesign() const { return false; }
};

// The product layer: the fonts of the engine-output and move-tutor panes and what the play
// mode records. The program's one design set.
class QuarnLayoutParams final : public ChessLayoutParams {
public:
    // The product defaults, then design kind 6 with visual styles on, else 2.
    QuarnLayoutParams();
    // The framework-level defaults (the chess layer's keys stay), then the pane fonts sized
    // for the screen, nothing recorded, texture 0.
    void SetDefaults() override;

    Font engineTextFont;         // "FontEngText"
    Font tutorFont;              // "FontTutor"
    bool recordEvals = false;    // "RecordEvals"
    bool recordExpected = false; // "RecordExpected"

    // The evaluation record: a text file, opened for appending, that takes the evaluations
    // the engine panes show. False when the file cannot be opened.
    bool OpenEvaluationRecord(const SString& path);
    void CloseEvaluationRecord();
    bool IsEvaluationRecordOpen() const { return evaluationRecord != nullptr; }
    // With "RecordEvals" set and the record open: appends the local time (HH:MM:SS), " - ",
    // the text and a line end; false when nothing was written.
    bool RecordEvaluation(const SString& text);

protected:
    void ReadLayerKeys(RZConfig& config) override;
    void WriteLayerKeys(RZConfig& config) override;

protected:
    Color ElegantDesignColor() const override;
    bool HasVisualStyleDesign() const override { return true; }

private:
    void ApplyProductDefaults();

    std::shared_ptr<std::ofstream> evaluationRecord;
};

// The colours derived from the window background, for the clock windows: lightened and
// darkened forms of the background texture's average colour; null until the chess layer has
// built its texture once, gone with the design set.
const Color* DesignLightColor();
const Color* DesignDarkColor();

// Whether the online windows show their optional part: the design set's optional-pane flag is
// on and the program has been started fewer than 20 times.
bool TestOptionalPaneSetting(const LayoutParams& layout, const FrameParams& frame);
