// The Help buttons of the engine and book dialogs open their help topics and leave the dialog
// open.
#include "app/core/window/dialoghost.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/panes/enginedialogs/booklearndialogs.h"
#include "app/panes/enginedialogs/bookoptionsdialog.h"
#include "app/panes/enginedialogs/enginedialog.h"

#include <memory>
#include <ostream>
#include <string>

namespace enginedialoghelptest {
namespace {

// Records the help topics asked for; everything else goes to the host it replaced.
class RecordingHelpHost : public DialogHost {
public:
    // SetDialogHost hands back the host it replaces, so installing this one and remembering the
    // old one is a single step. The forwarding methods below and the destructor depend on that
    // pointer.
    RecordingHelpHost() : previous(SetDialogHost(this)) {}
    // The old host returns when the recorder goes out of scope, even if an assertion ended the
    // test early.
    ~RecordingHelpHost() override { SetDialogHost(previous); }
    plat::HWND ActiveFrame() const override { return previous->ActiveFrame(); }
    void DialogOpened(plat::HWND parent, bool opened) override {
        previous->DialogOpened(parent, opened);
    }
    void ShowHelpContext(int context) override { topics.push_back(context); }

    DialogHost* previous;
    std::vector<int> topics;
};

struct HelpCase {
    const char* name;
    int topic;
    // A factory and not a finished dialog: the cases are built when the suite is registered, while
    // the dialog has to be made inside the test, after the recording host is in place.
    std::function<std::unique_ptr<RZDialog>()> make;
    friend void PrintTo(const HelpCase& help, std::ostream* out) { *out << help.name; }
};

// The dialogs are built from these objects. They have static storage, so the lambdas in the cases
// can use them without a capture and they outlive each dialog.
std::uint8_t useBook = 1;
ChessEngine64::EngineBookOptions bookOptions;
int from = 1;
int to = 10;
BookLearnChoice learnChoice;
BookImportChoice importChoice;
ChessEngine64::EngineSpec engineSpec(64 * 1024);

class EngineDialogHelp : public EntryDialogTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(EngineDialogHelp, HelpOpensTheTopicAndTheDialogStays) {
    // Declared before the dialog, so the dialog is destroyed first and the former host comes back
    // last.
    RecordingHelpHost host;
    std::unique_ptr<RZDialog> dialog = GetParam().make();
    // Starts as false, so the test also fails if the armed steps never run.
    bool stayed = false;
    driver.Arm([&](plat::HWND window) {
        ModalDialogDriver::Click(window, plat::IDHELP);
        // This has to be read between the two clicks, since Cancel then ends the dialog.
        stayed = plat::IsWindow(window) && plat::IsWindowVisible(window);
        ModalDialogDriver::Click(window, plat::IDCANCEL);
    });
    EXPECT_EQ(dialog->DoModal(), plat::IDCANCEL);
    EXPECT_TRUE(stayed);
    // Comparing the whole vector demands exactly one request: a second Help call or a different
    // topic fails as well.
    EXPECT_EQ(host.topics, std::vector<int>{GetParam().topic});
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, EngineDialogHelp,
    ::testing::Values(
        HelpCase{"Engine", CEngineDia::kHelpTopic,
                 [] {
                     return std::make_unique<CEngineDia>(nullptr, engineSpec, nullptr, 0, 0,
                                                         EngineList::Folders{}, 700);
                 }},
        HelpCase{"BookOptions", CBookOptions::kHelpTopic,
                 [] { return std::make_unique<CBookOptions>(nullptr, useBook, bookOptions); }},
        HelpCase{"LearnGames", CBookLearnGamesDia::kHelpTopic,
                 [] {
                     return std::make_unique<CBookLearnGamesDia>(nullptr, 10, from, to,
                                                                 learnChoice);
                 }},
        HelpCase{"ImportAnalysis", CBookSetTournLinesDia::kHelpTopic,
                 [] {
                     return std::make_unique<CBookSetTournLinesDia>(nullptr, 10, from, to,
                                                                    importChoice);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace enginedialoghelptest
