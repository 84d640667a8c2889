/*
 * Runs the modal dialog in which the user picks a board design and edits its settings, and
 * announces the result to the rest of the program. Run takes a snapshot of the current design's
 * settings, builds a tree of pages (four design groups and a general page with reports) and shows
 * it. The controls receive the fields of the scenery and its designs by reference, so what a page
 * has written stays there, even after Cancel. Apply, a page's Defaults button and the end of the
 * dialog each broadcast a design change with the flags of that moment. The page tree refers to
 * objects the chooser owns, so it must be gone before the chooser is.
 */
#include "app/boards/boarddx/designchooser.h"

#include "app/boards/boarddx/boarddxwin.h"
#include "app/core/events/appeventbus.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/window/dialoghost.h"
#include "app/dialogs/controls/buttoncontrols.h"
#include "app/dialogs/controls/choicecontrols.h"
#include "app/dialogs/controls/simplecontrols.h"
#include "app/dialogs/options/autodialogitem.h"
#include "app/dialogs/options/autodialoglayout.h"
#include "app/dialogs/options/rztreeviewoptions.h"
#include "app/game/direct3d/devicecaps.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/rzframewinmgr.h"
#include "framework/draw/bitmap.h"
#include "framework/window/clipboard.h"
#include "platform/window/imagelist.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>

namespace {

// The texts of the pages and their controls.
enum : std::int32_t {
    kTextOptionsSection = 375,
    kTextKnightJumps = 2444,
    kTextShowCoordinates = 2445,
    kTextShowSquareMarks = 2596,
    kTextShowFrameRate = 3091,
    kTextShowControl = 3103,
    kTextShowToolBar = 2501,
    kTextWatchingEye = 3527,
    kTextEngineTime = 3221,
    kTextLess = 2462,
    kTextMore = 2463,
    kTextAntialiasing = 3093,
    kTextAntialiasingOff = 3092,
    kTextDefaults = 218,
    kTextSpeaks = 3094,
    kTextRoomQuality = 3128,
    kTextMirrorTable = 3130,
    kTextEnvironmentSounds = 3273,
    kTextPiecesPage = 214,
    kTextPieceQuality = 2433,
    // The three quality words are shared by the room, piece and board choices; the board's offers
    // only low and high.
    kTextLow = 2435,
    kTextStandard = 2436,
    kTextHigh = 2437,
    // White and black each label two things on the pieces page: a colour picker and the heading of
    // that side's knight controls.
    kTextWhite = 62,
    kTextBlack = 63,
    kTextKnights = 17,
    kTextKnightMirror = 949,
    kTextBoardPage = 3095,
    kTextBoardQuality = 2434,
    kTextFieldOfView = 2440,
    kTextNarrow = 2441,
    kTextWide = 2442,
    kTextSquareSize = 2447,
    kTextSmall = 1371,
    kTextLarge = 1372,
    kTextAnimation = 209,
    kTextRenderTime = 3098,
    kTextEffectsPage = 3096,
    kTextShadows = 2449,
    kTextNoShadow = 2450,
    kTextPreRendered = 2451,
    kTextShadowMap = 2947,
    kTextStencilVolumes = 2680,
    kTextDepthOfField = 3367,
    kTextEnvMapping = 2455,
    kTextMirror = 2456,
    kTextAmbientLight = 2458,
    kTextMonoBackground = 3398,
    kTextBackgroundColour = 619,
    kTextCoordinatesColour = 2446,
    kTextPhysicsPage = 3085,
    kTextPhysics = 555,
    kTextKingFalls = 3097,
    kTextWhiteKingPush = 3099,
    kTextBlackKingPush = 3100,
    kTextWeak = 3101,
    kTextStrong = 3102,
    kTextCopyReport = 2558,
};

// The shadow map's option, disabled without shader level 2.
constexpr std::int32_t kShadowMapOptionMask = 4;
// Direct3D's shader version codes: major in bits 8 to 15, minor in bits 0 to 7.
constexpr std::uint32_t kShaderMajor2 = 0x200;

// Compares whole keys, case included, so a key that merely starts with a listed name does not
// match.
bool IsOneOf(const std::string& key, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return key == name; });
}

// One of the two character flags is enough; such a design has room options on its page but no
// physics page and no mirror controls.
bool IsCharacter(const MaterialParams& design) {
    return design.firstCharacter || design.secondCharacter;
}

// Test A: the square size can be chosen.
bool OffersSquareSize(const std::string& key) {
    // The tests list the designs that lack an option, so a key in no list is offered it:
    // "staunton" gets no size slider, while a newly added design gets one until its key is entered
    // here.
    return !IsOneOf(key, {"staunton", "hidefwood", "egypt", "silver", "chrome", "air", "airsepia",
                          "sculpture", "sculptureblack", "ice", "icewhite", "iceblack", "glass",
                          "mia", "turk"});
}

// Test B: the board's texture quality can be chosen.
bool OffersBoardResolution(const std::string& key) {
    return !IsOneOf(key, {"staunton", "hidefwood", "egypt"});
}

// Test C: the shadows can be chosen.
bool OffersShadows(const std::string& key) {
    return !IsOneOf(key, {"mia", "air", "airsepia", "sculpture", "sculptureblack", "glass"});
}

// Test D: the physics page.
bool OffersPhysics(const std::string& key, const MaterialParams& design) {
    // Character designs are ruled out by their flags, the others by key, so a new character design
    // needs no entry in the list.
    return !IsCharacter(design) &&
           !IsOneOf(key, {"air", "airsepia", "glass", "simple", "vexmor", "chrome"});
}

// Test E: the mirror can be chosen.
bool OffersMirror(const std::string& key) {
    return !IsOneOf(key, {"woodalternative", "silver", "chrome", "air", "airsepia", "sculpture",
                          "sculptureblack", "egypt"});
}

// Test F: the mirror's light.
bool OffersMirrorLight(const std::string& key, const MaterialParams& design) {
    return !IsCharacter(design) && !IsOneOf(key, {"staunton", "hidefwood"});
}

// Test G: the ambient light.
bool OffersAmbientLight(const std::string& key, const MaterialParams& design) {
    return !IsCharacter(design) && !IsOneOf(key, {"staunton", "hidefwood", "glass"});
}

// Test H: the Staunton design's own options (depth of field, one-coloured background).
bool IsStaunton(const std::string& key) {
    return key == "staunton";
}

// The designs that draw no time line on the board.
bool OffersRenderTime(const std::string& key, const MaterialParams& design) {
    // Kind 1 is the group that BuildPages files under kModernGroup, so that whole group goes
    // without the option; "quarnroom" is excluded singly.
    return design.DesignKind != 1 && !IsCharacter(design) && key != "quarnroom";
}

SString Text(std::int32_t id) {
    return GetMessageText(id);
}

SString Title(std::int32_t id) {
    return GetUiMessageText(id, true);
}

// Keeps the order of the ids. That matters to the callers, which use the result as a list of radio
// options.
std::vector<SString> Texts(std::initializer_list<std::int32_t> ids) {
    std::vector<SString> texts;
    for (const std::int32_t id : ids)
        texts.push_back(Text(id));
    return texts;
}

} // namespace

// Page titles, the page selected at the start and the search in ChooseDesignOfPath all go through
// this one function. They are matched by comparing text, so a title made in another way would not
// be found.
SString DesignChooser::DesignTitle(const std::string& key) {
    // The catalog's mnemonic marks have no place in a page title.
    std::string title(MaterialParams::GetDisplayName(SString(key.c_str())).GetStr());
    std::erase_if(title, [](char c) { return c == '~' || c == '&'; });
    return SString(title.c_str());
}

namespace {

// The page takes ownership of the control.
void Add(RZAutoDialogItem& page, std::unique_ptr<RZAutoDialogControl> control) {
    page.AddControl(std::move(control));
}

// Callers also pass an empty text to get a blank row between groups of controls.
void AddLabel(RZAutoDialogItem& page, const SString& text) {
    Add(page, std::make_unique<RZControlLabel>(text, SString()));
}

// The reference must stay valid as long as the page does, so it has to name a field of the
// settings and not a local copy. The same holds for the slider, colour and quality helpers below.
void AddCheck(RZAutoDialogItem& page, std::int32_t text, bool& value) {
    Add(page, std::make_unique<RZControlCheck>(Text(text), value));
}

void AddSlider(RZAutoDialogItem& page, const SString& left, const SString& right,
               std::int32_t minimum, std::int32_t maximum, std::int32_t& value) {
    Add(page, std::make_unique<RZControlSlider>(left, SString(), right, minimum, maximum, value));
}

// Adds two controls, the caption and then the picker, so the page's last control afterwards is the
// picker.
void AddColour(RZAutoDialogItem& page, std::int32_t text, std::uint32_t& value) {
    AddLabel(page, Text(text));
    Add(page, std::make_unique<RZControlColor>(value));
}

void AddQuality(RZAutoDialogItem& page, std::int32_t label,
                std::initializer_list<std::int32_t> options, std::int32_t& value) {
    // The caption is a label of its own, which is why the radio group's own texts are left empty.
    // Its option mask is 0, so no quality level is disabled here, unlike the shadow choice with
    // its ShadowOptionMask.
    AddLabel(page, Text(label));
    Add(page,
        std::make_unique<RZControlMultiRadio>(SString(), Texts(options), SString(), value, 0, 3));
}

} // namespace

// The Defaults button of one design page: it resets that page's design.
class DesignChooser::DefaultsButton : public LinkHdl {
public:
    // Keeps its own copy of the key, so the button does not depend on the string the page was
    // built from.
    DefaultsButton(DesignChooser& chooser, std::string key)
        : chooser(chooser), key(std::move(key)) {}
    // The callback's argument says nothing of the design, so each page needs an object of its own
    // that remembers the key.
    long Pressed(void*) { return chooser.OnDefaults(key); }
    Link GetLink() { return Link(this, static_cast<Link::Function>(&DefaultsButton::Pressed)); }

private:
    // Not owned. The chooser holds these objects in defaultsButtons, so the reference outlives
    // them.
    DesignChooser& chooser;
    std::string key;
};

namespace {

// The fixed-pitch face of the frame settings; the usual one without them.
SString ChooserMemoFace() {
    // Falls back when there are no frame settings and also when they hold an empty face name.
    const FrameParams* frame = GetFrameSettings();
    return frame && frame->Courier.Len() > 0 ? frame->Courier : SString("Courier New");
}

} // namespace

// Both the scenery and the capabilities are borrowed and must outlive the chooser. The
// capabilities may be null; then the adapter and capability reports stay empty and no shadow
// option is disabled.
DesignChooser::DesignChooser(D3SceneryParams& scenery, const DeviceCaps* caps)
    : scenery(scenery), caps(caps), memoFont(ChooserMemoFace(), kMemoFontSize) {}

DesignChooser::~DesignChooser() = default;

// ---- Icons ----

void DesignChooser::BuildIcons() {
    // The list must exist before AddIcon is called, which refuses to work without it. An image's
    // place in kIconBitmaps decides its index, and BuildPages writes fixed indexes (1 to 5) into
    // the pages, so reordering the bitmaps means changing those numbers too.
    icons = std::make_unique<plat::CImageList>();
    icons->Create(kIconSize, kIconSize, plat::ILC_COLORDDB | plat::ILC_MASK, 20, 4);
    // Without a background colour the images are drawn transparently through their masks.
    icons->SetBkColor(plat::CLR_NONE);
    for (const unsigned bitmap : kIconBitmaps)
        AddIcon(bitmap);
}

bool DesignChooser::AddIcon(unsigned bitmapId) {
    if (!icons)
        return false;
    // The image list copies the picture when it is added, so this bitmap may be released at the
    // end of the function.
    const Bitmap bitmap(bitmapId);
    if (!bitmap.GetHBitmap())
        return false;
    // Pure magenta marks the transparent pixels, from which the list makes the mask. A negative
    // index means that the image was not added.
    return icons->Add(bitmap.GetHBitmap(), plat::COLORREF(0x00FF00FF)) >= 0;
}

// ---- Snapshot ----

DesignChooser::Snapshot DesignChooser::Current() const {
    // Collects only the settings whose change counts for NeedsReload. Edits to others, such as
    // colours, knight angles or the field of view, leave the snapshot equal.
    Snapshot now;
    now.design = scenery.Current;
    now.multiSample = scenery.MultiSample;
    // A current design that is not among the designs yields just its name and the antialiasing;
    // the other fields keep the values a new Snapshot starts with.
    const auto found = scenery.Designs().find(std::string(scenery.Current.GetStr()));
    if (found == scenery.Designs().end())
        return now;
    const MaterialParams& design = found->second;
    now.piecesResolution = design.PiecesResolution;
    now.boardResolution = design.BoardResolution;
    now.roomResolution = design.RoomResolution;
    now.showShadow = design.ShowShadow;
    now.squareSize = design.SquareSize;
    now.calculateInThread = design.CalculateInThread;
    now.mirror = design.Mirror;
    now.mirrorTable = design.MirrorTable;
    now.physics = design.Physics;
    return now;
}

void DesignChooser::TakeSnapshot() {
    // From here on NeedsReload measures against the present settings, so this must be called
    // before the user can change them and again once a change has been announced.
    snapshot = Current();
}

bool DesignChooser::NeedsReload() const {
    // Choosing another design is enough, since its name is part of the comparison: with "staunton"
    // in the snapshot and "glass" current the result is true even if every other field agrees.
    return !(Current() == snapshot);
}

// ---- Running ----

bool DesignChooser::Run() {
    // Must come before the dialog opens: the controls write into the settings themselves, so the
    // old values could not be read afterwards.
    TakeSnapshot();
    BuildIcons();
    std::unique_ptr<RZAutoDialogItem> root = BuildRoot();
    AutoDialogLayout layout;
    layout.SetPageSize(300, 420);
    layout.SetTreeWidth(200);
    const auto current = scenery.Designs().find(std::string(scenery.Current.GetStr()));
    // Without a known current design the title is empty and no page is asked for.
    const SString selected =
        current == scenery.Designs().end() ? SString() : DesignTitle(current->first);
    bool confirmed = false;
    {
        // The dialog holds plain pointers to the root, the layout and the icons. This inner scope
        // ends it before the root and the icons are released below.
        plat::CWnd frame(GetDialogHost().ActiveFrame());
        RZTreeViewOptions dialog(frame.m_hWnd ? &frame : nullptr, root.get(),
                                 Link(this, static_cast<Link::Function>(&DesignChooser::OnApply)),
                                 Link(), Link(), &layout, selected, SString());
        dialog.SetImageList(icons.get());
        if (dialog.DoModal() == plat::IDOK) {
            confirmed = true;
            // Done before the broadcast at the end, so that a newly chosen design is already
            // current when the flags are worked out. After Cancel the current design stays as it
            // was.
            ChooseDesignOfPath(dialog.selectedPath);
        }
    }
    // The page tree goes while the fonts, memo buffers and button objects its controls point to
    // still exist.
    root.reset();
    icons.reset();
    // The change is announced after Cancel too: pages left before it kept their values.
    Broadcast(ChangeFlags());
    return confirmed;
}

void DesignChooser::ChooseDesignOfPath(const std::vector<SString>& path) {
    // The first element is the group and the second the design, so a path of one is a group or the
    // general page and changes nothing. A deeper page such as a design's pieces page still chooses
    // that design through its second element.
    if (path.size() < 2)
        return;
    // A path to a report page, whose second element is "System Info" for instance, matches no
    // design title and leaves the choice alone. The search does not stop at a match, so of two
    // designs with the same title the last one would be taken.
    for (const auto& [key, design] : scenery.Designs())
        if (DesignTitle(key) == path[1])
            scenery.SetCurrent(SString(key.c_str()));
}

void DesignChooser::Broadcast(std::int32_t flags) {
    DesignChangeEvent event(flags);
    BroadcastAppEvent(event);
}

long DesignChooser::OnApply(void*) {
    // Worked out before the snapshot can be renewed below, because renewing it makes NeedsReload
    // false.
    const std::int32_t flags = ChangeFlags();
    Broadcast(flags);
    // Once a rebuild has been announced, the settings just applied become the new base. Any other
    // flags leave the snapshot as it is.
    if (flags == kRebuildFlag)
        TakeSnapshot();
    return 0;
}

long DesignChooser::OnDefaults(const std::string& key) {
    // Assigns into the existing element instead of replacing it in the map, because the controls
    // of the open page hold references to its fields. An unknown key resets nothing, but the
    // change is still announced.
    const auto found = scenery.Designs().find(key);
    if (found != scenery.Designs().end())
        found->second = MaterialParams(SString(key.c_str()));
    return OnApply();
}

// ---- Reports ----

void DesignChooser::FillReports() {
    // Cleared first, as the lists belong to the chooser and would otherwise grow with each
    // building of the pages. Without capabilities two of them stay empty.
    systemLines.clear();
    adapterLines.clear();
    capabilityLines.clear();
    if (caps) {
        caps->ReportAdapter(adapterLines);
        caps->ReportCapabilities(capabilityLines);
    }
    std::uint32_t perPackage = 0, physical = 0;
    SystemInfo::CountProcessors(perPackage, physical);
    std::int32_t width = 0, height = 0;
    GetScreenSize(width, height);
    const SystemInfo* info = GetSystemInfo();
    // Every label is padded to twelve characters, so the values stand in one column in the memo's
    // fixed-pitch face. A new label should keep that width.
    const auto line = [&](const char* label, const std::string& value) {
        systemLines.push_back(SString((std::string(label) + value).c_str()));
    };
    // Without system information the line is still written, with an empty value.
    line("OS        : ",
         info ? std::string(info->GetWindowsVersionText().GetStr()) : std::string());
    line("Processor : ", std::to_string(SystemInfo::GetProcessorCount()));
    line("HyperThr. : ", perPackage > 1 ? "Yes" : "No");
    line("Log. Procs: ", std::to_string(perPackage));
    line("Phys.Procs: ", std::to_string(physical));
    line("Manufactor: ", SystemInfo::GetCpuName().GetStr());
    line("ScreenSize: ", std::to_string(width) + "x" + std::to_string(height));
    line("BitCount  : ", std::to_string(SystemInfo::GetColorDepth()));
}

SString DesignChooser::ReportText() const {
    // Joins all three lists, so the copy button on each report page copies the whole report and
    // not just that page's part. The order is system, adapter, capabilities.
    std::string text;
    for (const auto* lines : {&systemLines, &adapterLines, &capabilityLines})
        for (const SString& line : *lines) {
            // A line that brings its own line end gets the report's one instead.
            std::string bare(line.GetStr());
            // Removes every trailing line end, not just one: "abc\n" and "abc\r\n" both end up as
            // "abc\r\n", and a line of nothing but line ends becomes one empty line.
            while (!bare.empty() && (bare.back() == '\n' || bare.back() == '\r'))
                bare.pop_back();
            text += bare + "\r\n";
        }
    return SString(text.c_str());
}

long DesignChooser::CopyInfoToClipboard(void*) {
    Clipboard::Clear();
    Clipboard::CopyString(ReportText());
    return 0;
}

// The result is a bit mask over the shadow options: the shadow map is the option at index 2, hence
// 1 << 2 = 4. Zero leaves all of them enabled, which is also the answer without capabilities.
std::int32_t DesignChooser::ShadowOptionMask() const {
    if (!caps)
        return 0;
    const plat::gl::DeviceCapsRecord& record = caps->GetCaps();
    // The mask keeps the major version and drops the minor one and the upper bits: 0x0104 gives
    // 0x0100, below 0x0200, so the shadow map is disabled, while 0x0300 passes this test.
    const bool lowPixel = (record.pixelShaderVersion & 0xFF00) < kShaderMajor2;
    const bool lowVertex = (record.vertexShaderVersion & 0xFF00) < kShaderMajor2 &&
                           (record.vertexShaderVersion & 0xFF) == 0;
    return lowPixel || lowVertex ? kShadowMapOptionMask : 0;
}

bool DesignChooser::HasQualityLevels(const MaterialParams& design) {
    // Looks on the disk for the design's own folder, which lies under a different parent for
    // character designs. The piece quality is offered only if both its "low" and "high" folders
    // are there; the standard level is not checked.
    const std::filesystem::path root(D3SceneryParams::GetDesignRoot().GetFull().GetStr());
    const std::filesystem::path folder = root /
                                         (IsCharacter(design) ? "3d/MATERIAL9" : "3d/MATERIAL") /
                                         design.GetDesignName().GetStr();
    // With an error code the query returns false for a missing or unreadable path instead of
    // throwing.
    std::error_code error;
    return std::filesystem::is_directory(folder / "low", error) &&
           std::filesystem::is_directory(folder / "high", error);
}

// ---- Pages ----

std::unique_ptr<RZAutoDialogItem> DesignChooser::BuildRoot() {
    auto root = std::make_unique<RZAutoDialogItem>(Title(kTitleMessage));
    BuildPages(root.get());
    return root;
}

RZAutoDialogItem* DesignChooser::BuildPages(RZAutoDialogItem* root) {
    // The buttons of an earlier page tree link to these objects, so the pages must not be built
    // anew while such a tree is still in use.
    defaultsButtons.clear();
    // The lists have to be filled before BuildReportPages hands them to the memos.
    FillReports();
    struct Group {
        std::int32_t title;
        std::int32_t icon;
        std::int32_t kind;
    };
    // The rows stand in the order of the tree, while the last number is the DesignKind the group
    // collects. The two differ: the symbol group is shown second but takes kind 2, and the modern
    // group is shown third and takes kind 1.
    static constexpr Group kGroups[] = {
        {kClassicGroup, 1, 0}, {kSymbolGroup, 2, 2}, {kModernGroup, 4, 1}, {kCharacterGroup, 3, 3}};
    RZAutoDialogItem* groups[4] = {};
    for (const Group& group : kGroups) {
        RZAutoDialogItem* page =
            root->AddChild(std::make_unique<RZAutoDialogItem>(Title(group.title)));
        page->imageIndex = group.icon;
        // The four kinds are exactly 0 to 3, so every slot is filled before the designs are filed
        // by kind. Changing a kind above must keep it so.
        groups[group.kind] = page;
    }
    RZAutoDialogItem* general =
        root->AddChild(std::make_unique<RZAutoDialogItem>(Title(kGeneralPage)));
    general->imageIndex = 5;
    BuildGeneralPage(*general);
    BuildReportPages(*general);
    // Taken by reference, as the controls are bound to the design inside the scenery; a copy would
    // be edited and then lost.
    for (auto& [key, design] : scenery.Designs()) {
        // Built for every design, and dropped at the end of the pass if the kind lies outside 0 to
        // 3.
        std::unique_ptr<RZAutoDialogItem> page = BuildDesignPage(key, design);
        // The animated designs have no page.
        if (design.DesignKind >= 0 && design.DesignKind < 4)
            groups[design.DesignKind]->AddChild(std::move(page));
    }
    return root;
}

void DesignChooser::BuildGeneralPage(RZAutoDialogItem& page) {
    Add(page, std::make_unique<RZControlSection>(Text(kTextOptionsSection), SString()));
    AddCheck(page, kTextKnightJumps, scenery.KnightJumps);
    AddCheck(page, kTextShowCoordinates, scenery.ShowCoordinates);
    AddCheck(page, kTextShowSquareMarks, scenery.ShowSquareIndicator);
    AddCheck(page, kTextShowFrameRate, scenery.ShowFrameRate);
    AddCheck(page, kTextShowControl, scenery.ShowControl);
    // Without board settings there is no tool bar option, and the rest of the page moves up.
    if (BoardParams* board = GetBoardSettings()) {
        AddCheck(page, kTextShowToolBar, board->ShowToolbar);
        // Applies to the last control added, so this must directly follow the tool bar check. It
        // widens the gap before the next option.
        page.ControlAt(page.ControlCount() - 1)->spaceBelowFactor *= 2;
    }
    AddCheck(page, kTextWatchingEye, scenery.Eye);
    AddLabel(page, Text(kTextEngineTime));
    AddSlider(page, Text(kTextLess), Text(kTextMore), 0, 500, scenery.PercentTimeEngine);
    AddLabel(page, SString());
    // The antialiasing is part of the snapshot, so changing it here makes NeedsReload true, unlike
    // the checks above.
    Add(page, std::make_unique<RZControlCombo>(Text(kTextAntialiasing), SString(),
                                               std::vector<SString>{Text(kTextAntialiasingOff),
                                                                    SString("2x"), SString("4x"),
                                                                    SString("6x")},
                                               scenery.MultiSample));
}

void DesignChooser::BuildReportPages(RZAutoDialogItem& page) {
    struct Report {
        const char* title;
        const char* memo;
        const std::vector<SString>* lines;
    };
    // The page title and the memo's caption are separate texts, and differ for the adapter report.
    const Report reports[] = {{"System Info", "System Info", &systemLines},
                              {"GPU Info", "Adapter Info", &adapterLines},
                              {"Caps", "Caps Info", &capabilityLines}};
    int index = 0;
    for (const Report& report : reports) {
        RZAutoDialogItem* child =
            page.AddChild(std::make_unique<RZAutoDialogItem>(SString(report.title)));
        SString copy("-> ");
        copy += Text(kTextCopyReport);
        Add(*child,
            std::make_unique<RZControlButton>(
                copy, SString(),
                Link(this, static_cast<Link::Function>(&DesignChooser::CopyInfoToClipboard))));
        // Each memo gets its own element of memoLines, so that array needs at least as many
        // elements as there are reports.
        auto memo = std::make_unique<RZControlMemo>(SString(report.memo), SString(), *report.lines,
                                                    memoLines[index++]);
        // The memo is given a pointer to the chooser's font, one font for all the reports.
        memo->SetFont(&memoFont);
        Add(*child, std::move(memo));
    }
}

// The key selects the options to offer and the design supplies the fields they edit. The two must
// belong together, since the Defaults button resets whatever design has the key.
std::unique_ptr<RZAutoDialogItem> DesignChooser::BuildDesignPage(const std::string& key,
                                                                 MaterialParams& design) {
    auto page = std::make_unique<RZAutoDialogItem>(DesignTitle(key));
    AddLabel(*page, SString());
    // Held by pointer so that a button's address does not change when the list grows; the link
    // given to the control points at the object itself.
    defaultsButtons.push_back(std::make_unique<DefaultsButton>(*this, key));
    Add(*page, std::make_unique<RZControlButton>(Text(kTextDefaults), SString(),
                                                 defaultsButtons.back()->GetLink()));
    const FrameParams* frame = GetFrameSettings();
    const bool speaking = IsOneOf(key, {"mia", "test"});
    // The speech option is shown when the frame settings have language 0 or when there are none.
    if (speaking && (!frame || frame->language == 0))
        AddCheck(*page, kTextSpeaks, design.Speaks);
    if (IsCharacter(design)) {
        AddQuality(*page, kTextRoomQuality, {kTextLow, kTextStandard, kTextHigh},
                   design.RoomResolution);
        AddCheck(*page, kTextMirrorTable, design.MirrorTable);
        AddCheck(*page, kTextEnvironmentSounds, design.EnviromentSounds);
    }

    // The pieces, board and effects pages are added to every design; only their contents vary.
    RZAutoDialogItem& pieces =
        *page->AddChild(std::make_unique<RZAutoDialogItem>(Title(kTextPiecesPage)));
    if (HasQualityLevels(design))
        AddQuality(pieces, kTextPieceQuality, {kTextLow, kTextStandard, kTextHigh},
                   design.PiecesResolution);
    // Designs without a choice of colour get no pickers, though their knights can still be turned
    // and mirrored.
    if (design.colourChoice) {
        AddColour(pieces, kTextWhite, design.WhiteColor);
        AddColour(pieces, kTextBlack, design.BlackColor);
    }
    AddLabel(pieces, SString());
    AddLabel(pieces, Text(kTextKnights));
    AddLabel(pieces, Text(kTextWhite));
    AddCheck(pieces, kTextKnightMirror, design.WhiteKnightMirror);
    AddSlider(pieces, SString("-90"), SString("+90"), -90, 90, design.WhiteKnightAngle);
    AddLabel(pieces, Text(kTextBlack));
    AddCheck(pieces, kTextKnightMirror, design.BlackKnightMirror);
    AddSlider(pieces, SString("-90"), SString("+90"), -90, 90, design.BlackKnightAngle);

    RZAutoDialogItem& board =
        *page->AddChild(std::make_unique<RZAutoDialogItem>(Title(kTextBoardPage)));
    if (OffersBoardResolution(key))
        AddQuality(board, kTextBoardQuality, {kTextLow, kTextHigh}, design.BoardResolution);
    AddLabel(board, SString());
    AddLabel(board, Text(kTextFieldOfView));
    AddSlider(board, Text(kTextNarrow), Text(kTextWide), 0, 20, design.FieldOfView);
    AddLabel(board, SString());
    if (OffersSquareSize(key)) {
        AddLabel(board, Text(kTextSquareSize));
        AddSlider(board, Text(kTextSmall), Text(kTextLarge), 40, 70, design.SquareSize);
    }
    AddLabel(board, SString());
    AddLabel(board, Text(kTextAnimation));
    AddSlider(board, SString("-"), SString("+"), 1, 9, design.AnimationTime);
    if (OffersRenderTime(key, design))
        AddCheck(board, kTextRenderTime, design.RenderTime);

    RZAutoDialogItem& effects =
        *page->AddChild(std::make_unique<RZAutoDialogItem>(Text(kTextEffectsPage)));
    if (OffersShadows(key)) {
        AddLabel(effects, Text(kTextShadows));
        // The order is fixed by ShadowOptionMask, which addresses the shadow map by its place in
        // this list. New options belong at the end, where the depth of field goes, so that the
        // others keep their index.
        std::vector<SString> options =
            Texts({kTextNoShadow, kTextPreRendered, kTextShadowMap, kTextStencilVolumes});
        if (IsStaunton(key))
            options.push_back(Text(kTextDepthOfField));
        Add(effects, std::make_unique<RZControlMultiRadio>(
                         SString(), options, SString(), design.ShowShadow, ShadowOptionMask(), 3));
        AddLabel(effects, SString());
    }
    AddCheck(effects, kTextEnvMapping, design.EnvMapping);
    // OffersMirror looks at the key alone, so character designs are excluded here; the tests for
    // the mirror's light and the ambient light do that themselves.
    if (!IsCharacter(design) && OffersMirror(key))
        AddCheck(effects, kTextMirror, design.Mirror);
    if (OffersMirrorLight(key, design))
        AddSlider(effects, SString("-"), SString("+"), 0, 255, design.MirrorLight);
    if (OffersAmbientLight(key, design)) {
        AddLabel(effects, Text(kTextAmbientLight));
        AddLabel(effects, SString());
        AddSlider(effects, SString("-"), SString("+"), 100, 255, design.AmbientLight);
        AddLabel(effects, SString());
    }
    if (IsStaunton(key))
        AddCheck(effects, kTextMonoBackground, design.MonoColorBackground);
    AddColour(effects, kTextBackgroundColour, design.BackgroundColor);
    AddColour(effects, kTextCoordinatesColour, design.CoordinatesColor);

    // A design without physics has no such page at all, rather than one with disabled controls.
    if (OffersPhysics(key, design)) {
        RZAutoDialogItem& physics =
            *page->AddChild(std::make_unique<RZAutoDialogItem>(Text(kTextPhysicsPage)));
        AddCheck(physics, kTextPhysics, design.Physics);
        AddCheck(physics, kTextKingFalls, design.KingFallsWhenLost);
        AddLabel(physics, Text(kTextWhiteKingPush));
        AddSlider(physics, Text(kTextWeak), Text(kTextStrong), 0, 10000, design.WhiteKingForce);
        AddLabel(physics, Text(kTextBlackKingPush));
        AddSlider(physics, Text(kTextWeak), Text(kTextStrong), 0, 10000, design.BlackKingForce);
    }
    return page;
}

bool RunDesignChooser(D3SceneryParams& scenery) {
    // Without a board window the dialog still runs, with null capabilities. They belong to the
    // window and are used for as long as the chooser runs.
    const BoardDXWin* board = BoardDXWin::GetCurrent();
    DesignChooser chooser(scenery, board ? board->GetDeviceCaps() : nullptr);
    return chooser.Run();
}
