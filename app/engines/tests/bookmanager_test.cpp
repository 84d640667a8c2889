// Books shared between wrappers: the book manager counts a book's users and destroys it with
// the last release; a wrapper counts as one user of its book; the wrapper's book presets and
// the application's book settings reach the book's options.
#include "app/engines/bookmanager.h"

#include "app/engines/booksettings.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/openingsbook.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ChessEngine64;

namespace {

// A book that tells when it is destroyed.
class WatchedBook : public OpeningsBook {
public:
    explicit WatchedBook(bool& destroyed) : destroyed(destroyed) {}
    ~WatchedBook() override { destroyed = true; }

private:
    bool& destroyed;
};

// A book whose state is given.
class StatedBook : public OpeningsBook {
public:
    explicit StatedBook(int state) : state(state) {}
    int GetState() const override { return state; }

private:
    int state;
};

// A book is opened through the program's opener and kept only in a usable state (open or
// newly created); without an opener, or when it opens nothing, there is no book.
TEST(BookManagerTest, OnlyAnOpenOrNewlyCreatedBookIsKept) {
    BookManager manager;
    BookManager::SetBookOpener(nullptr);
    EXPECT_EQ(manager.OpenBook(SString("/books/a.ctg")), nullptr) << "no opener";
    const struct {
        const char* name;
        bool opens;
        int state;
        bool kept;
    } cases[] = {{"OpensNothing", false, 0, false},
                 {"Open", true, OpeningsBook::kStateOpen, true},
                 {"Created", true, OpeningsBook::kStateCreated, true},
                 {"NotOpened", true, OpeningsBook::kStateNotOpened, false},
                 {"Destroyed", true, OpeningsBook::kStateDestroyed, false}};
    for (const auto& c : cases) {
        BookManager::SetBookOpener([&c](const SString&) -> std::unique_ptr<OpeningsBook> {
            if (!c.opens)
                return nullptr;
            return std::make_unique<StatedBook>(c.state);
        });
        OpeningsBook* book = manager.OpenBook(SString("/books/a.ctg"));
        EXPECT_EQ(book != nullptr, c.kept) << c.name;
        if (book) {
            EXPECT_EQ(manager.GetUserCount(book), 1) << c.name;
            manager.ReleaseBook(book);
        }
    }
    BookManager::SetBookOpener(nullptr);
}

struct PresetCase {
    const char* name;
    void (EngineWrapper::*apply)();
    std::int32_t bookType;
    BookPlaySettings play;
};

class BookPresets : public ::testing::TestWithParam<PresetCase> {};

TEST(BookManagerTest, TheLastReleaseDestroysTheBook) {
    BookManager manager;
    ASSERT_EQ(GetBookManager(), &manager);
    bool destroyed = false;
    OpeningsBook* book = manager.AddOpenedBook(std::make_unique<WatchedBook>(destroyed));
    manager.AcquireBook(book);
    manager.AcquireBook(book);
    EXPECT_EQ(manager.GetUserCount(book), 3);
    manager.ReleaseBook(book);
    manager.ReleaseBook(book);
    EXPECT_FALSE(destroyed);
    manager.ReleaseBook(book);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(manager.GetUserCount(book), 0);

    // A book the manager does not list is left alone.
    bool otherDestroyed = false;
    WatchedBook other(otherDestroyed);
    manager.AcquireBook(&other);
    manager.ReleaseBook(&other);
    EXPECT_FALSE(otherDestroyed);
    EXPECT_EQ(manager.GetUserCount(&other), 0);
}

TEST(BookManagerTest, AWrapperIsOneUserOfItsBook) {
    BookManager manager;
    bool destroyed = false;
    OpeningsBook* book = manager.AddOpenedBook(std::make_unique<WatchedBook>(destroyed));
    {
        EngineWrapper first;
        EngineWrapper second;
        first.SetBook(book);
        second.SetBook(book);
        EXPECT_EQ(manager.GetUserCount(book), 3);
        // The opener's own use ends; the wrappers keep the book.
        manager.ReleaseBook(book);
        second.SetBook(nullptr);
        EXPECT_EQ(manager.GetUserCount(book), 1);
        EXPECT_FALSE(destroyed);
    }
    EXPECT_TRUE(destroyed);
}

TEST_P(BookPresets, TheBookTakesThePresetAndTheSwitchGoesOn) {
    const PresetCase& c = GetParam();
    OpeningsBook book;
    EngineWrapper wrapper;
    wrapper.bookSwitch = false;
    wrapper.SetBook(&book);
    (wrapper.*c.apply)();
    EXPECT_TRUE(wrapper.bookSwitch);
    EXPECT_EQ(book.options.bookType, c.bookType);
    EXPECT_EQ(book.options.play, c.play);
    wrapper.SetBook(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Presets, BookPresets,
    ::testing::Values(
        PresetCase{"One", &EngineWrapper::ApplyBookPreset1, 1, {70, 0, 0, 50, 20}},
        PresetCase{"Two", &EngineWrapper::ApplyBookPreset2, 1, {100, 50, 300, 2, 30}},
        PresetCase{"Three", &EngineWrapper::ApplyBookPreset3, 0, {300, 100, 500, 3, 35}},
        PresetCase{"Four", &EngineWrapper::ApplyBookPreset4, 0, {300, 100, 500, 5, 50}}),
    [](const ::testing::TestParamInfo<PresetCase>& info) { return info.param.name; });

TEST(BookSettingsTest, TheApplicationsBookSettingsReachTheWrapperAndItsBook) {
    ApplicationBookSettings& application = GetApplicationBookSettings();
    const ApplicationBookSettings saved = application;
    EXPECT_TRUE(application.useBook);
    EXPECT_EQ(application.play, (BookPlaySettings{100, 50, 300, 2, 30})); // Normal

    application.useBook = false;
    application.bookType = 1;
    application.play = BookPlaySettings{70, 0, 0, 50, 20};
    EngineWrapper wrapper;
    wrapper.ApplyBookSettings(); // without a book only the switch
    EXPECT_FALSE(wrapper.bookSwitch);
    OpeningsBook book;
    wrapper.SetBook(&book);
    wrapper.ApplyBookSettings();
    EXPECT_EQ(book.options.bookType, 1);
    EXPECT_EQ(book.options.play, application.play);
    // The options the engine settings own stay.
    EXPECT_EQ(book.options.optionWord, 2);
    wrapper.SetBook(nullptr);
    application = saved;
}

// A new book's options: type 0, option word 2, option bytes 0 and 1, and the play numbers
// the application's book settings hold at that moment.
TEST(BookSettingsTest, ANewBookTakesTheApplicationsCurrentPlayNumbers) {
    ApplicationBookSettings& application = GetApplicationBookSettings();
    const ApplicationBookSettings saved = application;
    application.play.SetHandicap();
    application.bookType = 1;
    const OpeningsBook book;
    application = saved;
    EXPECT_EQ(book.options.play, (BookPlaySettings{70, 0, 0, 50, 20}));
    EXPECT_EQ(book.options.bookType, 0);
    EXPECT_EQ(book.options.optionWord, 2);
    EXPECT_EQ(book.options.optionBytes, (std::array<std::uint8_t, 2>{0, 1}));
}

// Until the program binds its stored book settings, the defaults answer; binding none again
// brings the defaults back.
TEST(BookSettingsTest, BoundSettingsAnswerUntilUnbound) {
    ApplicationBookSettings& defaults = GetApplicationBookSettings();
    ASSERT_FALSE(IsApplicationBookSettingsBound());
    ApplicationBookSettings stored;
    stored.bookType = 1;
    BindApplicationBookSettings(&stored);
    EXPECT_TRUE(IsApplicationBookSettingsBound());
    EXPECT_EQ(&GetApplicationBookSettings(), &stored);
    BindApplicationBookSettings(nullptr);
    EXPECT_FALSE(IsApplicationBookSettingsBound());
    EXPECT_EQ(&GetApplicationBookSettings(), &defaults);
}

} // namespace
