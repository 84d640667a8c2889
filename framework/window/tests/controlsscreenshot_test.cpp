// A picture of every control of the library: one top-level window holding one of each, with
// some content, written to "controls.png" in the working directory for a person to look at.
// The test checks that the file is a PNG of the window's size and that every control drew
// something inside its own rectangle.
#include "framework/base/direntry.h"
#include "framework/draw/bitmap.h"
#include "framework/draw/geometry.h"
#include "framework/window/alphatoolbar.h"
#include "framework/window/button.h"
#include "framework/window/columntreecontrol.h"
#include "framework/window/combobox.h"
#include "framework/window/commandids.h"
#include "framework/window/edit.h"
#include "framework/window/fixedbitmap.h"
#include "framework/window/fixedtext.h"
#include "framework/window/listcontrol.h"
#include "framework/window/menubar.h"
#include "framework/window/multiseltreecontrol.h"
#include "framework/window/rebar.h"
#include "framework/window/richedit.h"
#include "framework/window/rzprogressctrl.h"
#include "framework/window/scrollbar.h"
#include "framework/window/slider.h"
#include "framework/window/spinbutton.h"
#include "framework/window/splitter.h"
#include "framework/window/static.h"
#include "framework/window/tests/pumpuntil.h"
#include "framework/window/toolbar.h"
#include "framework/window/tooltip.h"
#include "framework/window/treecontrol.h"
#include "framework/window/window.h"
#include "framework/window/zwinit.h"
#include "platform/controls/menu.h"
#include "platform/controls/rebarcontrol.h"
#include "platform/controls/treeviewcontrol.h"
#include "platform/system/clock.h"
#include "platform/window/gdi.h"
#include "platform/window/imagecodec.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr int HostWidth = 900;
constexpr int HostHeight = 650;
const char* const ImagePath = "controls.png";
// The number of the alpha tool bar's image strip in the test's resource folder.
constexpr unsigned StripId = 4100;

const char* const MenuText = "POPUP \"&File\"\n"
                             "  MENUITEM \"&Open\", 100\n"
                             "END\n"
                             "POPUP \"&Edit\"\n"
                             "  MENUITEM \"&Copy\", 200\n"
                             "END\n"
                             "POPUP \"&Help\"\n"
                             "  MENUITEM \"&About\", 300\n"
                             "END\n";

void Pump() {
    plat::MSG msg;
    while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
        plat::DispatchMessage(&msg);
}

// A bitmap of four coloured quarters, so that a picture shows which way up it is.
Bitmap QuarteredBitmap(int width, int height) {
    const plat::HBITMAP handle = plat::CreateScreenBitmap(width, height);
    const std::array<plat::COLORREF, 4> colors{0x0000C0, 0x00A000, 0xC00000, 0x00C0C0};
    for (int quarter = 0; quarter < 4; ++quarter)
        plat::FillBitmapArea(handle, quarter % 2 * width / 2, quarter / 2 * height / 2, width / 2,
                             height / 2, colors[quarter]);
    Bitmap bitmap(handle);
    plat::DeleteObject(handle);
    return bitmap;
}

// A small tool-bar image of one colour with a dark frame.
Bitmap ButtonImage(plat::COLORREF color) {
    const plat::HBITMAP handle = plat::CreateScreenBitmap(16, 16);
    plat::FillBitmapArea(handle, 0, 0, 16, 16, 0x202020);
    plat::FillBitmapArea(handle, 2, 2, 12, 12, color);
    Bitmap bitmap(handle);
    plat::DeleteObject(handle);
    return bitmap;
}

// The texts of the list: a small tournament table.
class TableCells : public LinkHdl {
public:
    long Cell(void* argument) {
        static const char* const rows[][3] = {{"Carlsen", "2830", "7.5"},
                                              {"Caruana", "2805", "6.0"},
                                              {"Nakamura", "2790", "5.5"},
                                              {"Giri", "2760", "4.0"},
                                              {"So", "2755", "3.5"}};
        auto* data = static_cast<ListItemCallBackData*>(argument);
        if (data->item >= 0 && data->item < 5 && data->subItem >= 0 && data->subItem < 3)
            data->text = SString(rows[data->item][data->subItem]);
        data->image = -1;
        return 0;
    }
};

// A fixed tree model: each node is inserted with its text and whether it has children.
class NamedNodes : public TreeControlData {
public:
    void AttachTree(RZTreeCtrl* platformTree) override { tree = platformTree; }
    void OnExpanding(TreeItem) override {}
    void OnCollapsing(TreeItem) override {}
    SString GetText(TreeItem item) override { return SString(names[item].c_str()); }
    bool HasChildren(TreeItem item) override { return parents.count(item) != 0; }
    TreeItem Add(const std::string& name, TreeItem parent) {
        const TreeItem item = InsertNode(parent, nullptr);
        names[item] = name;
        if (parent != nullptr)
            parents.insert(parent);
        return item;
    }
    // An opening tree: two roots, the first expanded with three moves, one of them expanded.
    // With scores, each node carries a score and a game count as two more columns.
    void Fill(RZTreeCtrl& platformTree, bool scores) {
        auto text = [scores](const char* move, const char* score, const char* games) {
            return scores ? std::string(move) + "\t" + score + "\t" + games : std::string(move);
        };
        const TreeItem e4 = Add(text("1.e4", "54%", "1200"), nullptr);
        const TreeItem d4 = Add(text("1.d4", "55%", "980"), nullptr);
        const TreeItem c5 = Add(text("1...c5", "47%", "510"), e4);
        Add(text("1...e5", "45%", "420"), e4);
        Add(text("1...e6", "46%", "170"), e4);
        Add(text("2.Nf3", "55%", "400"), c5);
        Add(text("2.Nc3", "52%", "110"), c5);
        Add(text("1...d5", "44%", "600"), d4);
        platformTree.Expand(e4, plat::TVE_EXPAND);
        platformTree.Expand(c5, plat::TVE_EXPAND);
    }

private:
    std::map<TreeItem, std::string> names;
    std::set<TreeItem> parents;
};

// A column tree whose two extra columns are 50 pixels wide.
class ScoreColumns : public ColumnTreeControl {
public:
    int GetColumnWidth(int) override { return 50; }
};

// A 32-bit big-endian number of a PNG chunk.
std::uint32_t BigEndian32(const unsigned char* bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
           std::uint32_t(bytes[2]) << 8 | std::uint32_t(bytes[3]);
}

// The width and height in the header chunk of a PNG file; 0 x 0 when it is none.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& path) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::array<unsigned char, 24> head{};
    std::ifstream file(path, std::ios::binary);
    file.read(reinterpret_cast<char*>(head.data()), head.size());
    if (file.gcount() != static_cast<std::streamsize>(head.size()) ||
        !std::equal(signature, signature + 8, head.begin()) ||
        std::string(head.begin() + 12, head.begin() + 16) != "IHDR")
        return {0, 0};
    return {BigEndian32(head.data() + 16), BigEndian32(head.data() + 20)};
}

class ControlsScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZWInit();
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        host->ChangeOutputSizePixel(Size(HostWidth, HostHeight));
        host->SetText(SString("Controls"));
        host->Show();
        Pump();
    }
    void TearDown() override {
        menuBar.reset();
        alphaBar.reset();
        if (!resources.empty()) {
            if (hadResources)
                ::setenv("ARDENIX_RESOURCES", oldResources.c_str(), 1);
            else
                ::unsetenv("ARDENIX_RESOURCES");
            std::filesystem::remove_all(resources);
        }
        tip.reset();
        progress.reset();
        controls.clear();
        host.reset();
        Pump();
        ZWExit();
    }
    // Places a window of the host, shows it and remembers it under the name for the checks.
    template <typename W>
    W& Place(std::unique_ptr<W> window, const char* name, int x, int y, int width, int height) {
        window->SetPosSizePixel(Point(x, y), Size(width, height));
        window->Show();
        W& placed = *window;
        Remember(name, x, y, width, height);
        controls.push_back(std::move(window));
        return placed;
    }
    void Remember(const char* name, int x, int y, int width, int height) {
        areas.push_back({name, plat::RECT{x, y, x + width, y + height}});
    }
    // Controls that are one plain colour by design: the splitter is a black bar.
    static bool IsPlain(const std::string& name) { return name == "splitter"; }
    // A caption above a control.
    void Caption(const char* text, int x, int y, int width) {
        auto caption = std::make_unique<FixedText>(host.get(), 0);
        caption->SetText(SString(text));
        caption->SetPosSizePixel(Point(x, y), Size(width, 16));
        caption->Show();
        controls.push_back(std::move(caption));
    }

    // Each step makes, fills and places one group of controls.
    void PlaceButtons();
    void PlaceTexts();
    void PlaceEdits();
    void PlaceRanges();
    void PlaceBars();
    void PlaceList();
    void PlaceTrees();
    void PlaceToolTip();
    void PlaceAlphaToolBar();
    void PlaceMenuBar();
    // Moves a platform tool bar to (x, y) at its largest size, shows it and remembers it.
    void PlacePlatformBar(plat::CToolBarCtrl& bar, const char* name, int x, int y);

    std::unique_ptr<Window> host;
    std::vector<std::unique_ptr<Window>> controls;
    std::vector<std::pair<std::string, plat::RECT>> areas;
    std::unique_ptr<RZProgressCtrl> progress;
    std::unique_ptr<ToolTip> tip;
    std::unique_ptr<CAlphaToolBar> alphaBar;
    std::unique_ptr<CMenuBar> menuBar;
    plat::CMenu menu;
    std::filesystem::path resources;
    bool hadResources = false;
    std::string oldResources;
    std::unique_ptr<TableCells> cells = std::make_unique<TableCells>();
    std::array<NamedNodes, 3> trees;
};

void ControlsScreenshotTest::PlaceBars() {
    CommandIds ids;
    ids.Add(101, SString("New"), ButtonImage(0xE0E0E0), SString("A new game"));
    ids.Add(102, SString("Open"), ButtonImage(0x40C0FF), SString("Open a database"));
    ids.AddSeparator();
    ids.Add(103, SString("Save"), ButtonImage(0x30A030), SString("Save the game"));
    ids.Add(104, SString("Flip"), ButtonImage(0xC05020), SString("Flip the board"));
    auto bar = std::make_unique<ToolBar>(host.get(), 0);
    bar->AddCommandIds(ids);
    const Size barSize = bar->GetMaxSize();
    Place(std::move(bar), "tool bar", 10, 10, barSize.Width(), barSize.Height());

    CommandIds bandIds;
    bandIds.Add(201, SString("Engine"), ButtonImage(0x8040C0), SString("Start the engine"));
    bandIds.Add(202, SString("Book"), ButtonImage(0x20A0A0), SString("Opening book"));
    auto bandBar = std::make_unique<ToolBar>(host.get(), 0);
    bandBar->AddCommandIds(bandIds);
    auto rebar = std::make_unique<ReBar>(host.get(), 0);
    rebar->AddBar(bandBar.get(), plat::RBBS_NOGRIPPER);
    bandBar->Show();
    controls.push_back(std::move(bandBar));
    Place(std::move(rebar), "rebar", 450, 10, 440, barSize.Height() + 4);
}

void ControlsScreenshotTest::PlaceButtons() {
    Caption("Buttons", 10, 60, 200);
    auto push = std::make_unique<PushButton>(host.get(), 0x101);
    push->SetText(SString("Push"));
    Place(std::move(push), "push button", 10, 80, 90, 26);
    Place(std::make_unique<DrawButton>(host.get(), DrawButton::ArrowRight), "draw button", 110, 80,
          40, 26);
    auto check = std::make_unique<CheckBox>(host.get(), 0);
    check->SetText(SString("Check box"));
    Place(std::move(check), "check box", 10, 112, 200, 22).SetCheck(true);
    auto radio = std::make_unique<RadioButton>(host.get(), 0);
    radio->SetText(SString("Radio button"));
    Place(std::move(radio), "radio button", 10, 136, 200, 22).Check(true);
    Place(std::make_unique<BitmapButton>(host.get(), QuarteredBitmap(24, 24)), "bitmap button", 10,
          162, 44, 36);
    auto group = std::make_unique<GroupBox>(host.get(), 0);
    group->SetText(SString("Group box"));
    Place(std::move(group), "group box", 64, 160, 146, 40);
}

void ControlsScreenshotTest::PlaceTexts() {
    auto label = std::make_unique<Static>(host.get(), 0);
    label->SetText(SString("Static text"));
    Place(std::move(label), "static", 10, 210, 200, 20);
    auto text = std::make_unique<FixedText>(host.get(), 0);
    text->SetText(SString("Fixed text wraps its words over more than one line."));
    Place(std::move(text), "fixed text", 10, 234, 200, 36);
    auto link = std::make_unique<FixedLinkText>(host.get(), 0);
    link->SetText(SString("Fixed link text"));
    link->SetLink(Link(cells.get(), static_cast<Link::Function>(&TableCells::Cell)));
    Place(std::move(link), "fixed link text", 10, 274, 200, 18);
    auto picture = std::make_unique<FixedBitmap>(host.get(), 0);
    picture->SetBitmap(QuarteredBitmap(40, 40));
    Place(std::move(picture), "fixed bitmap", 10, 296, 60, 60);
    auto stretched = std::make_unique<StretchedBitmap>(host.get(), 0);
    stretched->SetBitmap(QuarteredBitmap(8, 8));
    Place(std::move(stretched), "stretched bitmap", 80, 296, 130, 60);
}

void ControlsScreenshotTest::PlaceEdits() {
    Caption("Edits", 230, 60, 200);
    auto single = std::make_unique<SingleLineEdit>(host.get(), 0);
    single->SetText(SString("Single-line edit"));
    Place(std::move(single), "single-line edit", 230, 80, 200, 24);
    // The spin button attaches itself to the edit made just before it.
    auto number = std::make_unique<SingleLineEdit>(host.get(), 0);
    number->SetText(SString("42"));
    Place(std::move(number), "edit with spin button", 230, 110, 120, 24);
    auto spin = std::make_unique<SpinButton>(host.get(), 0);
    spin->SetRange(Range(0, 100));
    spin->Show();
    controls.push_back(std::move(spin));
    auto multi = std::make_unique<MultiLineEdit>(host.get(), 0);
    multi->SetText(SString("A multi-line edit\r\nwith a second line\r\nand a third."));
    Place(std::move(multi), "multi-line edit", 230, 140, 200, 60);
    auto combo = std::make_unique<ComboBox>(host.get(), 0);
    combo->AddString(SString("Standard chess"));
    combo->AddString(SString("Chess960"));
    combo->SetCurSel(0);
    Place(std::move(combo), "combo box", 230, 208, 200, 24);
    auto rich = std::make_unique<RichEdit>(host.get(), 0, 8192);
    rich->SetText(SString("Rich edit:\r\n1.e4 e5 2.Nf3 Nc6\r\n3.Bb5 a6 4.Ba4 Nf6"));
    Place(std::move(rich), "rich edit", 230, 240, 200, 70);
}

void ControlsScreenshotTest::PlaceRanges() {
    auto across = std::make_unique<ScrollBar>(host.get(), 0);
    Place(std::move(across), "horizontal scroll bar", 230, 320, 200, plat::ScrollBarThickness)
        .ChangeThumbPos(200);
    auto down = std::make_unique<ScrollBar>(host.get(), 0x2000);
    Place(std::move(down), "vertical scroll bar", 440, 80, plat::ScrollBarThickness, 276)
        .ChangeThumbPos(250);
    auto slider = std::make_unique<Slider>(host.get(), false, false);
    Slider& placed = Place(std::move(slider), "slider", 230, 344, 200, 30);
    placed.SetRange(0, 100, true);
    placed.FeedBack(50);
    progress = std::make_unique<RZProgressCtrl>(true);
    ASSERT_TRUE(progress->Create(plat::WS_CHILD | plat::WS_VISIBLE, plat::RECT{230, 380, 430, 400},
                                 host->GetPCWnd(), 9));
    progress->SetRange32(0, 100);
    progress->SetPos(60);
    Remember("progress", 230, 380, 200, 20);
    auto splitter = std::make_unique<Splitter>(host.get(), 0x1000);
    const Size splitterSize = splitter->GetSizePixel();
    Place(std::move(splitter), "splitter", 230, 410, splitterSize.Width(), splitterSize.Height());
}

void ControlsScreenshotTest::PlaceList() {
    Caption("List control", 470, 60, 200);
    auto list = std::make_unique<ListControl>(host.get(), 0);
    list->InsertColumn(0, SString("Player"), 0, 100, -1);
    list->InsertColumn(1, SString("Elo"), 0, 50, -1);
    list->InsertColumn(2, SString("Points"), 0, 50, -1);
    list->ViewReport();
    list->SetDrawListItemHdl(Link(cells.get(), static_cast<Link::Function>(&TableCells::Cell)));
    list->SetItemCount(5);
    list->SetShowSelAlways(true);
    Place(std::move(list), "list control", 470, 80, 220, 130).Select(1, true);
}

void ControlsScreenshotTest::PlaceTrees() {
    auto columns = std::make_unique<ScoreColumns>();
    ScoreColumns& columnTree = *columns;
    std::unique_ptr<TreeControl> kinds[] = {std::make_unique<TreeControl>(),
                                            std::make_unique<MultiSelTreeControl>(),
                                            std::move(columns)};
    const char* const names[] = {"tree control", "multi-selection tree", "column tree"};
    const plat::RECT places[] = {{470, 236, 670, 366}, {700, 80, 890, 366}, {470, 400, 890, 540}};
    for (std::size_t i = 0; i < 3; ++i) {
        kinds[i]->Create(host.get(), &trees[i], 0);
        if (kinds[i].get() == &columnTree) {
            columnTree.InsertColumn(50);
            columnTree.InsertColumn(50);
        }
        const plat::RECT& at = places[i];
        Caption(names[i], at.left, at.top - 20, 190);
        TreeControl& tree = Place(std::move(kinds[i]), names[i], at.left, at.top,
                                  at.right - at.left, at.bottom - at.top);
        trees[i].Fill(*tree.GetPCTreeCtrl(), i == 2);
        tree.Resize();
    }
}

// A tool tip is a pop-up of its own, outside the host's client area: it is shown over the
// push button, and its picture is placed into the window's grid beside the button.
void ControlsScreenshotTest::PlaceToolTip() {
    const char* const tipPath = "controls-tooltip.png";
    tip = std::make_unique<ToolTip>(host.get());
    const plat::RECT button{10, 80, 100, 106};
    tip->AddTool(host->GetPCWnd(), "Tool tip of the push button", &button, 0);
    tip->SetDelayTime(1);
    // The automatic delay would pop the tip after ten times the initial delay, which a loaded
    // machine can take between showing and saving it: the tip stays up.
    plat::SendMessage(tip->GetHWND(), plat::TTM_SETDELAYTIME, plat::TTDT_AUTOPOP, 60000);
    plat::MSG move;
    move.hwnd = host->GetHWND();
    move.message = plat::WM_MOUSEMOVE;
    move.lParam = plat::MakePointParam(40, 90);
    tip->RelayEvent(move);
    PumpUntil([this] { return plat::IsWindowVisible(tip->GetHWND()) != 0; });
    Pump();
    ASSERT_TRUE(plat::IsWindowVisible(tip->GetHWND())) << "the tool tip never showed";
    // Written and read under a name of this process, as the whole picture is.
    const std::string written = "controls-tooltip-" + std::to_string(::getpid()) + ".png";
    ASSERT_TRUE(plat::SaveWindowImage(tip->GetHWND(), written));
    const plat::HBITMAP shown = plat::LoadPngFile(written.c_str());
    std::filesystem::rename(written, tipPath);
    ASSERT_NE(shown, nullptr);
    plat::BITMAP size;
    plat::GetObject(shown, &size);
    auto picture = std::make_unique<FixedBitmap>(host.get(), 0);
    picture->SetBitmap(Bitmap(shown));
    picture->SetTopAligned(true);
    plat::DeleteObject(shown);
    Place(std::move(picture), "tool tip", 10, 370, size.bmWidth, size.bmHeight);
    tip->Pop();
}

void ControlsScreenshotTest::PlacePlatformBar(plat::CToolBarCtrl& bar, const char* name, int x,
                                              int y) {
    plat::SIZE size{};
    bar.GetMaxSize(&size);
    plat::MoveWindow(bar.GetSafeHwnd(), x, y, size.cx, size.cy, 1);
    plat::ShowWindow(bar.GetSafeHwnd(), plat::SW_SHOW);
    Remember(name, x, y, size.cx, size.cy);
}

// The alpha tool bar takes its images from a bitmap strip of the resource folder: the test
// makes a folder of its own. The bar cuts the strip into one slot per entry, separators
// included, and the buttons take the first slots in order.
void ControlsScreenshotTest::PlaceAlphaToolBar() {
    resources = std::filesystem::temp_directory_path() /
                ("controlsscreenshot_" + std::to_string(::getpid()) + "_" +
                 std::to_string(plat::GetTickCount()));
    std::filesystem::create_directories(resources / "bitmaps");
    const std::array<plat::COLORREF, 5> colors{0x3030C0, 0x30A030, 0xC06030, 0x20B0B0, 0x808080};
    const plat::HBITMAP strip = plat::CreateScreenBitmap(80, 16);
    for (int n = 0; n < 5; ++n) {
        plat::FillBitmapArea(strip, n * 16, 0, 16, 16, 0x202020);
        plat::FillBitmapArea(strip, n * 16 + 2, 2, 12, 12, colors[std::size_t(n)]);
    }
    const std::string stripPath =
        (resources / "bitmaps" / (std::to_string(StripId) + ".bmp")).string();
    Bitmap(strip).Save(DirEntry(SString(stripPath.c_str())));
    plat::DeleteObject(strip);
    const char* old = std::getenv("ARDENIX_RESOURCES");
    hadResources = old != nullptr;
    if (hadResources)
        oldResources = old;
    ::setenv("ARDENIX_RESOURCES", resources.c_str(), 1);

    alphaBar = std::make_unique<CAlphaToolBar>();
    ASSERT_TRUE(alphaBar->Create(host->GetPCWnd(), 0, 301));
    const unsigned ids[5] = {401, 402, 0, 403, 404};
    ASSERT_EQ(alphaBar->LoadToolBar(ids, 5, StripId, 1), 1);
    Caption("Alpha tool bar", 10, 450, 200);
    PlacePlatformBar(*alphaBar, "alpha tool bar", 10, 470);
}

// The menu bar shows a menu made from a menu description, one button per drop-down.
void ControlsScreenshotTest::PlaceMenuBar() {
    ASSERT_TRUE(menu.LoadFromText(MenuText));
    menuBar = std::make_unique<CMenuBar>();
    ASSERT_TRUE(menuBar->Create(host->GetPCWnd(), 302));
    ASSERT_TRUE(menuBar->AttachMenu(&menu));
    Caption("Menu bar", 10, 510, 200);
    PlacePlatformBar(*menuBar, "menu bar", 10, 530);
}

TEST_F(ControlsScreenshotTest, WritesAPictureOfEveryControl) {
    PlaceBars();
    PlaceButtons();
    PlaceTexts();
    PlaceEdits();
    PlaceRanges();
    PlaceList();
    PlaceTrees();
    PlaceToolTip();
    PlaceAlphaToolBar();
    PlaceMenuBar();
    Pump();
    host->Invalidate();
    Pump();

    // The picture is written and read under a name of this process, then renamed in one step:
    // copies of the test program running at once never read a picture another is writing.
    const std::string written = "controls-" + std::to_string(::getpid()) + ".png";
    std::filesystem::remove(written);
    ASSERT_TRUE(plat::SaveWindowImage(host->GetHWND(), written));
    ASSERT_TRUE(std::filesystem::exists(written));
    const auto [width, height] = PngSize(written);
    EXPECT_EQ(width, static_cast<std::uint32_t>(HostWidth));
    EXPECT_EQ(height, static_cast<std::uint32_t>(HostHeight));

    const plat::HBITMAP image = plat::LoadPngFile(written.c_str());
    std::filesystem::rename(written, ImagePath);
    ASSERT_NE(image, nullptr);
    // The host's own background, taken from a corner no control covers.
    const plat::COLORREF background = plat::GetBitmapPixel(image, HostWidth - 2, HostHeight - 2);
    for (const auto& [name, rect] : areas) {
        std::set<plat::COLORREF> colors;
        int ink = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x) {
                const plat::COLORREF color = plat::GetBitmapPixel(image, x, y);
                colors.insert(color);
                ink += color != background ? 1 : 0;
            }
        const int area = (rect.right - rect.left) * (rect.bottom - rect.top);
        if (!IsPlain(name)) {
            EXPECT_GE(colors.size(), 2u) << name << " drew one flat colour";
        }
        EXPECT_GE(ink * 20, area) << name << " left its rectangle as the background";
    }
    plat::DeleteObject(image);
}

} // namespace
