/*
 * Holds the look of the program's windows as a set of fields and derives background and text
 * colours from them. A design kind goes through ApplyDesign to the virtual ApplyDesignForDepth,
 * which settles background type and colour; in the chess layers UpdateBackgroundTexture must then
 * run to turn these into the texture and the two derived colours. Load and Save drive all layers,
 * calling ReadLayerKeys and WriteLayerKeys before the framework's own keys. The edition values
 * have to be set before a set is constructed, since the constructors read them and a later change
 * is not applied by itself.
 */
#include "app/settings/layoutparams.h"

#include "app/core/system/systeminfo.h"
#include "app/settings/designcolor.h"
#include "app/settings/frameparams.h"
#include "app/settings/rzconfig.h"
#include "framework/draw/bitmap.h"
#include "framework/draw/brush.h"
#include "framework/draw/gradient.h"
#include "framework/draw/outputdevice.h"
#include "framework/draw/virtualdevice.h"
#include "framework/window/visualstylist.h"
#include "framework/window/zwdata.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <mutex>

namespace {

// The keys of the window design that the design options page edits, one spelling for reading and
// writing.
namespace LayoutParamsKeys {
constexpr const char* WinClrs = "WinClrs";
constexpr const char* BGType = "BGType";
constexpr const char* BGCol = "BGCol";
constexpr const char* UserBMP = "UserBMP";
constexpr const char* FontClr = "FontClr";
constexpr const char* FontClrUser = "FontClrUser";
constexpr const char* LargeTB = "LargeTB";
constexpr const char* GridWinTitles = "GridWinTitles";
} // namespace LayoutParamsKeys

constexpr const char* kLayoutGroup = "Layout";
// The grey of the plain framework designs.
constexpr std::uint32_t kLayoutGreyRGB = 0xC8D0D4; // (212, 208, 200)
// Design kinds that name a fixed look.
constexpr int kElegantDesign = 1;
constexpr int kWoodDesign = 2;
constexpr int kMarbleDesign = 3;
constexpr int kMetalDesign = 4;
constexpr int kEditionColorDesign = 5;
constexpr int kVisualStyleDesign = 6;
// The start counter from which online windows leave their optional part out.
constexpr std::int32_t kOptionalPaneStarts = 20;
// The theme part and colour of the window background under visual styles.
constexpr int kThemeWindowPart = 29;
constexpr int kThemeButtonFace = 15;

// Guards layoutEditionValues, which is read and written only as a whole, by a copy made under the
// lock.
std::mutex layoutEditionLock;
LayoutEditionValues layoutEditionValues;

// Shared by the process rather than held per set: UpdateBackgroundTexture of the chess layer fills
// both, and the destructor of a chess set empties both.
std::unique_ptr<Color> designLight;
std::unique_ptr<Color> designDark;

// Packs red into the lowest byte, so (255, 226, 198) becomes 0xC6E2FF. Each channel must stay
// below 256, or its upper bits would run into the next one.
Color LayoutRgb(unsigned red, unsigned green, unsigned blue) {
    return ColorFromRGB(red | green << 8 | blue << 16);
}

int LayoutScreenDepth() {
    return SystemInfo::GetColorDepth();
}

// The window-background textures of the texture library. The program ships no texture
// library yet, so there are none and every textured design falls back to light grey.
std::int32_t WindowBackgroundTextureCount() {
    return 0;
}

// The pane font height for the width of the screen.
int PaneFontHeight() {
    std::int32_t width = 0;
    std::int32_t height = 0;
    GetScreenSize(width, height);
    // A width of 799 gives 12, 800 to 1000 give 14, and 1024 gives 16.
    return width < 800 ? 12 : width <= 1000 ? 14 : 16;
}

} // namespace

// --- LayoutParams ---

LayoutParams::LayoutParams() : LayoutParams("LayoutParams") {}

// Only the pointer to the name is kept, so it must outlive the set; the constructors here pass
// string literals. While this constructor runs, virtual calls reach the LayoutParams versions,
// which is why each derived constructor applies its own defaults and design again.
LayoutParams::LayoutParams(const char* setName) : setName_(setName) {
    backgroundColor = Color(ColorWhite);
    textColor = Color(ColorWhite);
    userTextColor = Color(ColorWhite);
    ApplyLayoutDefaults();
    ApplyDesign(GetEditionValues().defaultDesign);
}

void LayoutParams::SetEditionValues(const LayoutEditionValues& values) {
    const std::lock_guard lock(layoutEditionLock);
    layoutEditionValues = values;
}

LayoutEditionValues LayoutParams::GetEditionValues() {
    const std::lock_guard lock(layoutEditionLock);
    return layoutEditionValues;
}

// Resets the fields only: the design kind applied last and the built background texture stay until
// ApplyDesign or UpdateBackgroundTexture is called.
void LayoutParams::SetDefaults() {
    Trace("reset", setName_);
    ApplyLayoutDefaults();
}

void LayoutParams::ApplyLayoutDefaults() {
    backgroundColor = Color(ColorWhite);
    backgroundType = 0;
    windowColors = false;
    splitter = 8;
    textColor = Color(ColorBlack);
    userTextColor = Color(ColorBlack);
    largeToolBar = false;
    fullListDates = false;
    paneTitles = true;
    // Gradients start switched on only from 32 bits per pixel; a 24-bit screen starts without
    // them.
    gradients = LayoutScreenDepth() >= 32;
    // Needs both the edition's permission and a themed application; Load applies the second
    // condition again to the stored value.
    xpStyle = GetEditionValues().allowsVisualStyles && IsAppThemed();
    highQualityText = true;
    userBitmap = "C:\\*.bmp";
    themeChanged = false;
}

// Remembers the kind even where a low colour depth then ignores it, so GetDesign reports what was
// asked for, not what the screen could show.
void LayoutParams::ApplyDesign(int kind) {
    design_ = kind;
    ApplyDesignForDepth(kind, LayoutScreenDepth());
}

void LayoutParams::ApplyLowColorDesign(const Color& color, int colorDepth) {
    backgroundType = kPlainColor;
    // Exactly 8 bits turns the desktop's window colours on; at 4 bits, for example, they are
    // turned off and the plain colour alone is used.
    windowColors = colorDepth == 8;
    backgroundColor = color;
}

void LayoutParams::ApplyDesignForDepth(int kind, int colorDepth) {
    if (colorDepth <= 8) {
        ApplyLowColorDesign(Color(ColorMenu), colorDepth);
        return;
    }
    switch (kind) {
    case kElegantDesign:
        backgroundType = kPlainColor;
        backgroundColor = LayoutRgb(255, 226, 198);
        break;
    case kWoodDesign:
        backgroundType = 0;
        break;
    case kMetalDesign:
        backgroundType = 4;
        break;
    case kVisualStyleDesign:
        backgroundType = kPlainColor;
        // Works in place: without an answering theme backgroundColor keeps the value it had before
        // this call.
        GetThemeBackgroundColor(backgroundColor);
        break;
    default: // marble, the edition's colour and unknown kinds: plain grey
        backgroundType = kPlainColor;
        backgroundColor = ColorFromRGB(kLayoutGreyRGB);
        break;
    }
    // The base layer fills with plain colours only, so the texture is made from backgroundColor
    // even where the type above names a texture number.
    backgroundTexture = Texture(backgroundColor);
}

void LayoutParams::UpdateBackgroundTexture() {
    backgroundTexture = Texture(backgroundColor);
}

// Unlike UpdateBackgroundTexture this is not virtual and ignores backgroundType, so on a chess set
// it gives the plain colour even when a bitmap or texture type is selected, and it leaves the
// derived colours as they were.
void LayoutParams::RebuildTexture() {
    backgroundTexture = Texture(backgroundColor);
}

// Callers must pass a colour that is already usable, because both early outcomes, styles off and a
// theme that does not open, leave it untouched without reporting it.
void LayoutParams::GetThemeBackgroundColor(Color& color) {
    const ZWData* data = GetPZWData();
    if (data == nullptr || !data->HasVisualStyles())
        return;
    const VisualStylist window(nullptr, "Window", kThemeWindowPart, 0);
    if (window.IsValid())
        color = window.GetThemeSysColor(kThemeButtonFace);
}

void LayoutParams::PaintBackground(OutputDevice& device, const Color& color) const {
    if (gradients && !windowColors) {
        Color base(color);
        CenterPointGradient gradient(ColorPair(base.Lighten(25, 1), 15), Color(ColorWhite));
        gradient.SetCenterPercent(35, 35);
        device.ChangeBackgroundGradient(gradient);
    } else {
        device.ChangeBackgroundBrush(Brush(color));
    }
}

Texture LayoutParams::GetBarBackground() const {
    // The window colours win over the built texture, so switching windowColors takes effect here
    // without a rebuild.
    return windowColors ? Texture(Color(ColorMenu)) : backgroundTexture;
}

Color LayoutParams::GetTextColor() const {
    return Color(windowColors ? ColorWindowText : ColorBlack);
}

// Only exact black is replaced; another colour chosen by the user is kept even on a desktop
// background. Without a desktop colour the fallback is textColor itself, so the result is then
// black as before.
Color LayoutParams::DesignTextColor() const {
    if (desktopBackground && textColor == Color(ColorBlack))
        return DesktopColorOr(ColorButtonText, textColor);
    return textColor;
}

// Loading: the layers' keys, then the desktop's colours and visual styles; a theme that was
// switched off since the last run drops the stored background, visual styles replace it by
// the theme's colour. "Splitter" is kept within what the design page allows: the grids size
// their splitters from it, and a hand-edited or damaged file must not give them zero or huge
// widths.
void LayoutParams::Load(const DirEntry& path) {
    Trace("load", setName_);
    RZConfig config(path);
    config.OpenGroup(kLayoutGroup);
    // Virtual, so this reads the keys of the most derived layer. It must follow OpenGroup, as the
    // layers read from the group opened here.
    ReadLayerKeys(config);
    config.ReadBool(LayoutParamsKeys::WinClrs, windowColors);
    config.ReadBool("XPStyle", xpStyle);
    // Stays false when the key is missing, so a file without it is never taken as a sign that the
    // theme was switched off.
    bool wasThemed = false;
    config.ReadBool("AppWasThemed", wasThemed);
    if (wasThemed)
        themeChanged = !IsAppThemed();
    if (themeChanged)
        xpStyle = GetEditionValues().allowsVisualStyles;
    // Drops a stored "on" when the application is not themed now. With themeChanged just set, this
    // makes xpStyle false, so neither branch below runs and background type and colour keep the
    // values they had before loading.
    xpStyle = xpStyle && IsAppThemed();
    if (xpStyle) {
        backgroundType = kPlainColor;
        GetThemeBackgroundColor(backgroundColor);
    } else if (!themeChanged) {
        config.ReadInt(LayoutParamsKeys::BGType, backgroundType);
        config.ReadColor(LayoutParamsKeys::BGCol, backgroundColor);
    }
    // A stored 0 becomes 3 and a stored 500 becomes 20; with no stored value the current width
    // stays as it is.
    if (config.ReadInt("Splitter", splitter))
        splitter = std::clamp(splitter, kMinSplitter, kMaxSplitter);
    config.ReadColor(LayoutParamsKeys::FontClr, textColor);
    config.ReadColor(LayoutParamsKeys::FontClrUser, userTextColor);
    config.ReadBool(LayoutParamsKeys::LargeTB, largeToolBar);
    config.ReadBool("ListFullDate", fullListDates);
    config.ReadBool(LayoutParamsKeys::GridWinTitles, paneTitles);
    config.ReadBool("Gradients", gradients);
    config.ReadString(LayoutParamsKeys::UserBMP, userBitmap);
    config.ReadBool("DrawTextHQ", highQualityText);
    // Has to come last, since it depends on windowColors and userTextColor as loaded above. The
    // background texture is not rebuilt by loading: UpdateBackgroundTexture must be called
    // afterwards for the loaded type and colour to show.
    textColor = windowColors ? Color(ColorWindowText) : userTextColor;
}

void LayoutParams::Save(const DirEntry& path) {
    Trace("save", setName_);
    RZConfig config(path);
    // Because the group is emptied first, a key that is not written again below, or by
    // WriteLayerKeys, is lost from the file.
    config.ResetGroup(kLayoutGroup);
    WriteLayerKeys(config);
    config.WriteInt(LayoutParamsKeys::BGType, backgroundType);
    config.WriteColor(LayoutParamsKeys::BGCol, backgroundColor);
    config.WriteBool(LayoutParamsKeys::WinClrs, windowColors);
    config.WriteBool("XPStyle", xpStyle);
    config.WriteInt("Splitter", splitter);
    config.WriteColor(LayoutParamsKeys::FontClr, textColor);
    config.WriteColor(LayoutParamsKeys::FontClrUser, userTextColor);
    config.WriteBool(LayoutParamsKeys::LargeTB, largeToolBar);
    config.WriteBool("ListFullDate", fullListDates);
    config.WriteBool(LayoutParamsKeys::GridWinTitles, paneTitles);
    config.WriteBool("Gradients", gradients);
    config.WriteString(LayoutParamsKeys::UserBMP, userBitmap);
    config.WriteBool("DrawTextHQ", highQualityText);
    // Stores the state at the moment of saving, not a field; the next Load compares it with the
    // state it finds then.
    config.WriteBool("AppWasThemed", IsAppThemed());
    config.Flush();
}

// --- ChessLayoutParams ---

ChessLayoutParams::ChessLayoutParams() : ChessLayoutParams("ChessLayoutParams") {}

// The base constructor has already applied the edition's default design. ApplyDesign now reaches
// the chess version and replaces that background type by the one of kind 2.
ChessLayoutParams::ChessLayoutParams(const char* setName) : LayoutParams(setName) {
    ApplyChessDefaults();
    ApplyDesign(kWoodDesign);
}

// Pointers handed out by DesignLightColor and DesignDarkColor end here. The two colours are
// shared, so destroying one chess set would also take them from another that is still alive.
ChessLayoutParams::~ChessLayoutParams() {
    designLight.reset();
    designDark.reset();
}

void ChessLayoutParams::SetDefaults() {
    LayoutParams::SetDefaults();
    ApplyChessDefaults();
}

void ChessLayoutParams::ApplyChessDefaults() {
    lastLayout = "noname";
    likesTraining = true;
    backgroundType = 0;
    textureCount = WindowBackgroundTextureCount();
}

// Replaces the base version entirely and sets only type and colour; the texture stays the old one
// until UpdateBackgroundTexture runs.
void ChessLayoutParams::ApplyDesignForDepth(int kind, int colorDepth) {
    if (colorDepth <= 8) {
        ApplyLowColorDesign(Color(ColorLightGray), colorDepth);
        return;
    }
    switch (kind) {
    case kElegantDesign:
        backgroundType = kPlainColor;
        backgroundColor = ElegantDesignColor();
        break;
    case kWoodDesign:
        backgroundType = 0;
        // The types 0, 1 and 4 set in this switch are texture numbers. UpdateBackgroundTexture
        // checks them against textureCount, so with a count of 0 all three end as type 0 with the
        // fallback colour.
        break;
    case kMarbleDesign:
        backgroundType = 1;
        break;
    case kMetalDesign:
        backgroundType = 4;
        break;
    case kVisualStyleDesign:
        backgroundType = kPlainColor;
        // The virtual question lets a layer refuse the theme's colour: it is answered no here and
        // yes in QuarnLayoutParams.
        if (HasVisualStyleDesign())
            GetThemeBackgroundColor(backgroundColor);
        else
            backgroundColor = GetEditionValues().designColor;
        break;
    default: // the edition's colour and unknown kinds
        backgroundType = kPlainColor;
        backgroundColor = GetEditionValues().designColor;
        break;
    }
}

Color ChessLayoutParams::ElegantDesignColor() const {
    return LayoutRgb(240, 230, 198);
}

// Starts from the fallback texture and replaces it only where something better is available, so a
// bitmap that fails to load still leaves a usable background. Type 4 with a textureCount of 0
// becomes type 0, keeps the fallback and leaves desktopBackground true.
void ChessLayoutParams::UpdateBackgroundTexture() {
    // The light grey stands for the textures the program does not ship; a desktop's palette
    // gives its face colour instead, so that the panes turn dark with a dark desktop.
    Texture texture{DesktopColorOr(ColorButtonFace, Color(ColorLightGray))};
    // True for now for textures and bitmaps alike; a bitmap that loads clears it below, as the
    // fallback colour is then not in use.
    desktopBackground = backgroundType != kPlainColor;
    if (backgroundType == kPlainColor) {
        texture = Texture(backgroundColor);
    } else if (backgroundType == kUserBitmap) {
        Bitmap bitmap;
        if (bitmap.Load(DirEntry(userBitmap)) == ERR_NONE) {
            texture = Texture(bitmap);
            // With visual styles left on, the next Load after a Save would take the theme's colour
            // and skip the stored type, losing the bitmap.
            xpStyle = false;
            desktopBackground = false;
        }
    } else if (backgroundType >= textureCount) {
        // A type beyond the library's textures becomes the first one; without a texture
        // library the light grey stays.
        backgroundType = 0;
    }
    backgroundTexture = texture;

    VirtualDevice desktop{static_cast<plat::HDC>(nullptr)};
    // Measured from the finished texture, not from backgroundColor, because a bitmap or the
    // fallback has a colour of its own.
    Color average = backgroundTexture.GetColor(&desktop);
    // A separate copy, so that Darken below starts from the average whatever Lighten does to its
    // object.
    Color light(average);
    designLight = std::make_unique<Color>(light.Lighten(25, 25, 0));
    designDark = std::make_unique<Color>(average.Darken(10));
}

void ChessLayoutParams::ReadLayerKeys(RZConfig& config) {
    config.ReadBool("LikesTraining", likesTraining);
    config.ReadString("LastLayout", lastLayout);
}

void ChessLayoutParams::WriteLayerKeys(RZConfig& config) {
    config.WriteBool("LikesTraining", likesTraining);
    config.WriteString("LastLayout", lastLayout);
}

// --- QuarnLayoutParams ---

QuarnLayoutParams::QuarnLayoutParams() : ChessLayoutParams("QuarnLayoutParams") {
    ApplyProductDefaults();
    const ZWData* data = GetPZWData();
    // The object is a QuarnLayoutParams by now, so kind 6 passes HasVisualStyleDesign and asks the
    // theme for its colour. Missing window data counts as visual styles being off.
    ApplyDesign(data && data->HasVisualStyles() ? kVisualStyleDesign : kWoodDesign);
}

void QuarnLayoutParams::SetDefaults() {
    // Goes past ChessLayoutParams on purpose of the result: its SetDefaults would put lastLayout
    // back to "noname" and likesTraining to true.
    LayoutParams::SetDefaults();
    ApplyProductDefaults();
}

void QuarnLayoutParams::ApplyProductDefaults() {
    const SString messageFace = GetMessageFontName();
    const int height = PaneFontHeight();
    // An empty system face name falls back to Arial. On a screen 800 pixels wide the height is 14
    // here and 11 for the tutor font.
    engineTextFont = Font(messageFace.Len() > 0 ? messageFace : SString("Arial"), height);
    tutorFont = Font("Ardenix Figurine Script", height - 3); // the program's own figurine face
    recordEvals = false;
    recordExpected = false;
    backgroundType = 0;
    textureCount = WindowBackgroundTextureCount();
}

// Opens into a local stream first, so a failure leaves a record that is already open in place.
// Appending keeps what the file held before.
bool QuarnLayoutParams::OpenEvaluationRecord(const SString& path) {
    auto file = std::make_shared<std::ofstream>(path.GetStr(), std::ios::binary | std::ios::app);
    if (!file->is_open())
        return false;
    evaluationRecord = std::move(file);
    return true;
}

void QuarnLayoutParams::CloseEvaluationRecord() {
    // Harmless when no record is open. Copies of the set share the stream, so the file closes once
    // the last holder lets go of it.
    evaluationRecord.reset();
}

// Both conditions are needed, because the stored switch and the open file are set independently:
// loading "RecordEvals" as true opens nothing.
bool QuarnLayoutParams::RecordEvaluation(const SString& text) {
    if (!recordEvals || !evaluationRecord)
        return false;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills this local structure instead of the library's shared one, so another
    // thread converting a time cannot change it halfway.
    localtime_r(&now, &local);
    // The time takes 8 characters and the terminator, 9 of the 16 bytes.
    char clock[16];
    std::strftime(clock, sizeof clock, "%H:%M:%S", &local);
    *evaluationRecord << clock << " - " << text.GetStr() << '\n';
    // Flushing each line makes the result below cover the write itself, not just the buffering.
    // After a failure the stream stays failed, so later calls return false until a record is
    // opened anew.
    evaluationRecord->flush();
    return evaluationRecord->good();
}

Color QuarnLayoutParams::ElegantDesignColor() const {
    return LayoutRgb(255, 240, 228);
}

void QuarnLayoutParams::ReadLayerKeys(RZConfig& config) {
    config.ReadFont("FontEngText", engineTextFont);
    config.ReadFont("FontTutor", tutorFont);
    config.ReadBool("RecordEvals", recordEvals);
    config.ReadBool("RecordExpected", recordExpected);
    // The chess layer's keys are reached only through this call, since the override hides the base
    // version from Load.
    ChessLayoutParams::ReadLayerKeys(config);
}

void QuarnLayoutParams::WriteLayerKeys(RZConfig& config) {
    config.WriteFont("FontEngText", engineTextFont);
    config.WriteFont("FontTutor", tutorFont);
    config.WriteBool("RecordEvals", recordEvals);
    config.WriteBool("RecordExpected", recordExpected);
    // Without this call "LikesTraining" and "LastLayout" would vanish on each save, as Save has
    // just emptied the group.
    ChessLayoutParams::WriteLayerKeys(config);
}

// --- free functions ---

const Color* DesignLightColor() {
    // The set's code keeps ownership. The next UpdateBackgroundTexture of a chess set replaces the
    // object, so callers should copy the colour rather than keep the pointer; the same holds for
    // DesignDarkColor.
    return designLight.get();
}

const Color* DesignDarkColor() {
    return designDark.get();
}

bool TestOptionalPaneSetting(const LayoutParams& layout, const FrameParams& frame) {
    // A life of 19 still shows the part, 20 no longer does.
    return layout.optionalPane && frame.life < kOptionalPaneStarts;
}
