// The texts the program ships, read as the program reads them: the message catalogs load
// without a report, every message number the sources name has a text, every menu item (with the
// titles the frame gives its submenus) and every control of every dialog description has a text
// that is no "NOTEXT" and no "~" marker, and every label of a dialog description fits its control
// in the dialog's font.
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/tests/labelfit.h"
#include "app/shell/rzframewnd.h"
#include "platform/controls/menu.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/dialogtemplate.h"
#include "platform/system/uiservice.h"
#include "platform/window/guiapp.h"
#include "platform/window/tests/support/desktoppalette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

// The resource folder of the source tree: what the program ships.
std::filesystem::path ShippedResources() {
    return ardenix_testing::SourcePath("resources");
}

// The numbers of the files of a resource folder with the extension, in order.
std::vector<unsigned> NumberedFiles(const char* folder, const char* extension) {
    std::vector<unsigned> numbers;
    for (const auto& entry : std::filesystem::directory_iterator(ShippedResources() / folder))
        if (entry.path().extension() == extension)
            numbers.push_back(unsigned(std::stoul(entry.path().stem().string())));
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

class ShippedTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::EnsureGuiApplication();
        previousUi = plat::SetUiService(&ui);
        ::setenv("ARDENIX_RESOURCES", ShippedResources().c_str(), 1);
        catalogs = std::make_unique<ProgramMessageManager>(0);
        SetProgramMessageManager(catalogs.get());
    }
    void TearDown() override {
        SetProgramMessageManager(nullptr);
        ::unsetenv("ARDENIX_RESOURCES");
        plat::SetUiService(previousUi);
    }

    FeedBackManager feedback;
    plat::RecordingUiService ui;
    std::unique_ptr<ProgramMessageManager> catalogs;

private:
    plat::UiService* previousUi = nullptr;
};

TEST_F(ShippedTextsTest, TheCatalogsLoadWithoutAReport) {
    for (const auto& box : ui.boxes)
        ADD_FAILURE() << box.text;
    EXPECT_EQ(catalogs->GetStatus(), 0);
}

// The lines of the program's source files (.cpp and .h under app/, test, fuzz and benchmark
// folders left out), by their path relative to app/.
std::map<std::string, std::vector<std::string>> ProgramSourceLines() {
    std::map<std::string, std::vector<std::string>> sources;
    const std::filesystem::path root = ardenix_testing::SourcePath("app");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::filesystem::path& path = entry.path();
        const std::string relative = std::filesystem::relative(path, root).string();
        if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h") ||
            relative.find("tests/") != std::string::npos ||
            relative.find("fuzz/") != std::string::npos ||
            relative.find("bench/") != std::string::npos)
            continue;
        std::ifstream file(path);
        std::vector<std::string>& lines = sources[relative];
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
    }
    return sources;
}

// The integer constants a file defines, by name ("constexpr int kName = 397;").
std::map<std::string, long> IntegerConstants(const std::vector<std::string>& lines) {
    static const std::regex constant(
        R"(constexpr\s+(?:static\s+)?(?:int|std::int32_t)\s+(\w+)\s*=\s*(\d+)\s*;)");
    std::map<std::string, long> constants;
    for (const std::string& line : lines) {
        std::smatch match;
        if (line.find("constexpr") != std::string::npos && std::regex_search(line, match, constant))
            constants.emplace(match[1].str(), std::stol(match[2]));
    }
    return constants;
}

// The message numbers the program's sources name, each with the first place that names it:
// numbers handed to the text functions as they are, constants of message numbers (int or
// std::int32_t, named kMsg... or ...Message), and the texts of file-dialog filters
// (AddFilter(Get...MessageText(x)...)), whose constant may have any name: it is looked up in the
// file and in the headers of its folder.
std::map<long, std::string> MessageNumbersOfTheSources() {
    static const std::regex call(
        R"((?:Get(?:Plain|Ui|Capitalized)?MessageText|GetMenuItemText)\(\s*(\d+))");
    static const std::regex constant(
        R"(constexpr\s+(?:static\s+)?(?:int|std::int32_t)\s+(k?Msg[A-Z]\w*|\w+Message)\s*=\s*(\d+)\s*;)");
    static const std::regex filter(
        R"(AddFilter\(\s*Get(?:Plain|Ui|Capitalized)?MessageText\(\s*(?:\w+::)?(\w+)\s*\))");
    const std::map<std::string, std::vector<std::string>> sources = ProgramSourceLines();
    std::map<std::string, std::map<std::string, long>> constantsOfFile;
    for (const auto& [relative, lines] : sources)
        constantsOfFile.emplace(relative, IntegerConstants(lines));
    // A constant of the file, else of a header beside it; -1 when none defines it.
    const auto resolve = [&constantsOfFile](const std::string& relative,
                                            const std::string& name) -> long {
        const auto& own = constantsOfFile.at(relative);
        if (const auto found = own.find(name); found != own.end())
            return found->second;
        const std::filesystem::path folder = std::filesystem::path(relative).parent_path();
        for (const auto& [other, constants] : constantsOfFile)
            if (std::filesystem::path(other).parent_path() == folder &&
                std::filesystem::path(other).extension() == ".h")
                if (const auto found = constants.find(name); found != constants.end())
                    return found->second;
        return -1;
    };
    std::map<long, std::string> numbers;
    for (const auto& [relative, lines] : sources) {
        // Only lines that call a text function or define a constant can hold a number.
        for (const std::string& line : lines) {
            if (line.find("Text(") != std::string::npos)
                for (std::sregex_iterator it(line.begin(), line.end(), call), end; it != end; ++it)
                    numbers.emplace(std::stol((*it)[1]), relative);
            std::smatch match;
            if (line.find("constexpr") != std::string::npos &&
                std::regex_search(line, match, constant))
                numbers.emplace(std::stol(match[2]), relative + " " + match[1].str());
            if (line.find("AddFilter(") != std::string::npos &&
                std::regex_search(line, match, filter)) {
                const std::string name = match[1].str();
                const long number = std::isdigit(static_cast<unsigned char>(name[0]))
                                        ? std::stol(name)
                                        : resolve(relative, name);
                EXPECT_GE(number, 0) << relative << ": the filter text " << name
                                     << " is no constant of the file or its folder";
                numbers.emplace(number, relative + " file filter " + name);
            }
        }
    }
    return numbers;
}

TEST_F(ShippedTextsTest, EveryMessageNumberTheSourcesNameHasAText) {
    const std::map<long, std::string> numbers = MessageNumbersOfTheSources();
    ASSERT_GT(numbers.size(), 100u) << "the sources were read";
    for (const auto& [number, place] : numbers)
        EXPECT_NE(catalogs->GetText(std::int32_t(number)), SString("NOTEXT"))
            << "message " << number << " (" << place << ")";
}

// A question names the program in its title; only the report of an error says "Error".
TEST_F(ShippedTextsTest, QuestionsAreTitledWithTheProgramsName) {
    ui.ScriptAnswers({plat::IDYES, plat::IDOK});
    AskYesNo(SString("Save the game?"), 0);
    AskOkCancel(SString("Delete the game?"));
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].caption, "Ardenix");
    EXPECT_EQ(ui.boxes[1].caption, "Ardenix");
}

// Every item of a menu and its submenus, as "title > item" paths with their texts.
void CollectMenuTexts(const plat::CMenu& menu, const std::string& path,
                      std::vector<std::pair<std::string, std::string>>& texts) {
    for (int position = 0; position < menu.GetMenuItemCount(); ++position) {
        const plat::UINT state = menu.GetMenuState(plat::UINT(position), plat::MF_BYPOSITION);
        if (state & plat::MF_SEPARATOR)
            continue;
        const std::string text = menu.GetMenuString(plat::UINT(position), plat::MF_BYPOSITION);
        const std::string here =
            path + " > " + (text.empty() ? "#" + std::to_string(position) : text);
        texts.emplace_back(here, text);
        if (const plat::CMenu* sub = menu.GetSubMenu(position))
            CollectMenuTexts(*sub, here, texts);
    }
}

TEST_F(ShippedTextsTest, EveryMenuItemHasATextOnceTheFrameNamedItsSubmenus) {
    const std::vector<unsigned> menus = NumberedFiles("menus", ".menu");
    ASSERT_FALSE(menus.empty());
    RZFrameWnd frame(SString("Texts"));
    for (unsigned number : menus) {
        plat::CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(number)) << number;
        for (int position = 0; position < menu.GetMenuItemCount(); ++position)
            frame.OnMenuBarPopup(menu.GetSubMenu(position));
        std::vector<std::pair<std::string, std::string>> texts;
        CollectMenuTexts(menu, "menu " + std::to_string(number), texts);
        for (const auto& [path, text] : texts) {
            EXPECT_FALSE(text.empty()) << path;
            EXPECT_EQ(ShownTextFault(text), "") << path;
        }
    }
}

// Each dialog description the program ships, with its number as the case's name.
class ShippedDialogTest : public ShippedTextsTest,
                          public ::testing::WithParamInterface<unsigned> {};

TEST_P(ShippedDialogTest, LabelsHaveTextsThatFitTheirControls) {
    plat::DialogTemplate description;
    ASSERT_TRUE(plat::LoadDialogTemplate(GetParam(), &description));
    description.style &= ~plat::WS_CHILD; // a page is measured standing alone
    plat::CDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(description));
    for (const plat::DialogItemTemplate& item : description.items)
        EXPECT_EQ(ShownTextFault(item.text), "") << item.className << " " << item.id;
    ExpectLabelsFit(dialog.GetSafeHwnd(), "dialog " + std::to_string(GetParam()));
    plat::DestroyWindow(dialog.GetSafeHwnd());
}

// On a desktop whose interface font is larger (DejaVu Sans at 13 points against Qt's 9), the
// dialogs' faces take it and their layout, measured in its units, grows with it: every label
// still fits. A control narrower than four units shows no text at any size (the two-unit
// buttons of the game header's second page); the check at the classic size passes it by, as
// its room falls below nothing there.
TEST_P(ShippedDialogTest, LabelsFitAtALargeDesktopFont) {
    struct LargeDesktopFont {
        LargeDesktopFont() { desktoppalette::SetDesktopFont("DejaVu Sans", 13); }
        ~LargeDesktopFont() { desktoppalette::SetBuiltInFont(); }
    } font;
    plat::DialogTemplate description;
    ASSERT_TRUE(plat::LoadDialogTemplate(GetParam(), &description));
    description.style &= ~plat::WS_CHILD;
    plat::CDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(description));
    std::vector<std::string> slivers;
    for (const plat::DialogItemTemplate& item : description.items)
        if (item.cx < 4)
            slivers.push_back(item.className + " " + std::to_string(item.id) + " ");
    for (const std::string& fault : LabelFaults(dialog.GetSafeHwnd()))
        if (std::none_of(slivers.begin(), slivers.end(),
                         [&](const std::string& sliver) { return fault.starts_with(sliver); }))
            ADD_FAILURE() << "dialog " << GetParam() << " at 13 points: " << fault;
    plat::DestroyWindow(dialog.GetSafeHwnd());
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedDialogTest,
                         ::testing::ValuesIn(NumberedFiles("dialogs", ".dlg")),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                             return "Dialog" + std::to_string(info.param);
                         });

} // namespace
