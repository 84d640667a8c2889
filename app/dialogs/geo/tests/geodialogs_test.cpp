// The coordinate entry and the world map place picker, driven as a user would: the shown
// texts of a position, typing a fraction, the hemispheres, the refused out-of-range degrees,
// withdrawn nations, the chosen city, the picker on a copy; clicks, Cancel, straight and
// slanting drags and the wheel. Pictured in screenshots/geo_coordinates.png and
// screenshots/worldmap_picker.png.
#include "app/core/nations/nationtable.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/dialogs/geo/cgeocoordinatesdia.h"
#include "app/dialogs/geo/cworldmapdia.h"
#include "framework/window/inputevent.h"
#include "framework/window/zwinit.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/system/uiservice.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace geodialogstest {

GeoPosition GeoAt(double latitude, double longitude, std::int32_t nation = 0) {
    GeoPosition place;
    place.latitude = latitude;
    place.longitude = longitude;
    place.nation = nation;
    return place;
}

// Runs a real modal dialog against a recording UI service. The place picker is a process-wide
// function pointer, so TearDown puts the world map picker back; otherwise a stub set by one test
// would serve the next.
class GeoDialogTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        ZWInit();
        plat::SetUiService(&ui);
    }
    void TearDown() override {
        // Unhooked before the fixture is destroyed, since the service is a member and the platform
        // would keep a dangling pointer.
        plat::SetUiService(nullptr);
        ZWExit();
        CGeoCoordinatesDia::PlacePicker() = &PickPlaceOnWorldMap;
        EntryDialogTest::TearDown();
    }

    // Runs the coordinate entry on the position with the script; the dialog's answer.
    bool Edit(GeoPosition& position, std::function<void(plat::HWND)> script,
              const CityList* cities = nullptr) {
        // The script must be armed before DoModal, which returns only once the script has closed
        // the dialog.
        driver.Arm(std::move(script));
        ResourceHandleSwitch resources;
        CGeoCoordinatesDia dialog(nullptr, position, cities);
        return dialog.DoModal() == plat::IDOK;
    }

    // The text of the selected entry, or an empty string when nothing is selected.
    static std::string Selected(plat::HWND dialog, int id) {
        const plat::HWND box = plat::GetDlgItem(dialog, id);
        const int index = int(plat::SendMessage(box, plat::CB_GETCURSEL, 0, 0));
        // CB_GETCURSEL answers CB_ERR, which is negative, when no entry is selected.
        if (index < 0)
            return {};
        const int length =
            int(plat::SendMessage(box, plat::CB_GETLBTEXTLEN, plat::WPARAM(index), 0));
        // CB_GETLBTEXTLEN leaves out the terminating null but CB_GETLBTEXT writes it, hence one
        // extra character here, cut off again below.
        std::string text(std::size_t(length) + 1, '\0');
        plat::SendMessage(box, plat::CB_GETLBTEXT, plat::WPARAM(index),
                          reinterpret_cast<plat::LPARAM>(text.data()));
        text.resize(std::size_t(length));
        return text;
    }
    // Types into an edit as the keyboard would: the edit reports the change to the dialog.
    static void Type(plat::HWND dialog, int id, const std::string& text) {
        plat::SendMessage(plat::GetDlgItem(dialog, id), plat::WM_SETTEXT, 0,
                          reinterpret_cast<plat::LPARAM>(text.c_str()));
    }
    // Selects the entry as a user would: the dialog hears the change.
    static void Choose(plat::HWND dialog, int id, int index) {
        const plat::HWND box = plat::GetDlgItem(dialog, id);
        // CB_SETCURSEL sends no CBN_SELCHANGE by itself, so the notification is sent by hand;
        // without it the dialog would not hear of the choice.
        plat::SendMessage(box, plat::CB_SETCURSEL, plat::WPARAM(index), 0);
        plat::SendMessage(dialog, plat::WM_COMMAND, plat::MAKEWPARAM(id, plat::CBN_SELCHANGE),
                          reinterpret_cast<plat::LPARAM>(box));
    }

    // Keeps the message boxes the dialogs raise, so a test can count them and read their texts.
    plat::RecordingUiService ui;
};

TEST_F(GeoDialogTest, ShowsThePositionAndTakesATypedFraction) {
    // 48.1374 appears as 48 and 13740: the fraction is filled up to five digits.
    GeoPosition position = GeoAt(48.1374, 11.5755, 54);
    ASSERT_TRUE(Edit(position, [](plat::HWND dialog) {
        EXPECT_EQ(Text(dialog, CGeoCoordinatesDia::kLatitudeDegrees), "48");
        EXPECT_EQ(Text(dialog, CGeoCoordinatesDia::kLatitudeFraction), "13740");
        EXPECT_EQ(Text(dialog, CGeoCoordinatesDia::kLongitudeDegrees), "11");
        EXPECT_EQ(Text(dialog, CGeoCoordinatesDia::kLongitudeFraction), "57550");
        EXPECT_TRUE(Checked(dialog, CGeoCoordinatesDia::kNorth));
        EXPECT_TRUE(Checked(dialog, CGeoCoordinatesDia::kEast));
        EXPECT_EQ(Selected(dialog, CGeoCoordinatesDia::kCountries), GetNationText(54).GetStr());
        // The field holds the digits after the decimal point, so a lone 5 means 0.5 and not
        // 0.00005: 48.5 degrees, read out as 48 degrees 30 minutes.
        Type(dialog, CGeoCoordinatesDia::kLatitudeFraction, "5");
        // Eight characters are two digits, the single byte 0xB0 for the degree sign, and 30'00;
        // the rest of the seconds is not compared.
        EXPECT_EQ(Text(dialog, CGeoCoordinatesDia::kReadOut).substr(0, 8),
                  std::string("48") + char(0xB0) + "30'00")
            << "the read-out follows the typing";
        Screenshot(dialog, "geo_coordinates");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    }));
    EXPECT_DOUBLE_EQ(position.latitude, 48.5);
    // The longitude was not touched, yet it passes through the text fields. Five digits hold
    // 11.5755 in full, so only floating-point noise may remain.
    EXPECT_NEAR(position.longitude, 11.5755, 1e-9);
    EXPECT_EQ(position.nation, 54);
}

TEST_F(GeoDialogTest, SouthTurnsTheLatitudeAtOnceAndCancelLeavesThePosition) {
    GeoPosition position = GeoAt(48.1374, 11.5755);
    EXPECT_FALSE(Edit(position, [](plat::HWND dialog) {
        // The read-out is checked before any OK, which shows that the hemisphere click alone
        // refreshes it.
        ClickCheck(dialog, CGeoCoordinatesDia::kSouth);
        EXPECT_NE(Text(dialog, CGeoCoordinatesDia::kReadOut).find('S'), std::string::npos);
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    }));
    // Compared exactly: after Cancel the caller's position has not been written at all, not merely
    // written back with the same value.
    EXPECT_EQ(position.latitude, 48.1374);
    // The second run starts from the same untouched position and turns both hemispheres. The
    // degrees stay 48 and 11 in the fields; the signs come from South and West.
    ASSERT_TRUE(Edit(position, [](plat::HWND dialog) {
        ClickCheck(dialog, CGeoCoordinatesDia::kSouth);
        ClickCheck(dialog, CGeoCoordinatesDia::kWest);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    }));
    EXPECT_NEAR(position.latitude, -48.1374, 1e-9);
    EXPECT_NEAR(position.longitude, -11.5755, 1e-9);
}

TEST_F(GeoDialogTest, DegreesOutOfRangeAreRefusedWithTheRanges) {
    GeoPosition position = GeoAt(10, 20);
    ASSERT_TRUE(Edit(position, [](plat::HWND dialog) {
        Type(dialog, CGeoCoordinatesDia::kLatitudeDegrees, "99");
        ModalDialogDriver::Click(dialog, plat::IDOK);
        // A refused OK must leave the dialog alive with its fields editable, since the script goes
        // on to correct the same field and press OK again.
        ASSERT_TRUE(plat::IsWindow(dialog)) << "the dialog stays open";
        Type(dialog, CGeoCoordinatesDia::kLatitudeDegrees, "89");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    }));
    // Exactly one box: 99 raised it, and 89 passed without another. The single message names both
    // ranges although only the latitude was wrong.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("-90 and 90"), std::string::npos);
    EXPECT_NE(ui.boxes[0].text.find("-180 and 180"), std::string::npos);
    EXPECT_EQ(position.latitude, 89);
}

// The poles and the date line are places: 90 degrees of latitude and 180 of longitude are
// taken, south and west alike, and a fraction beyond either is refused.
TEST_F(GeoDialogTest, ThePolesAndTheDateLineAreTakenAndBeyondThemRefused) {
    // One row of typed texts and whether OK should take them. The fractions are separate texts, so
    // 90 with 1 reads as 90.1, just beyond the pole.
    struct Case {
        const char* latitude;
        const char* latitudeFraction;
        const char* longitude;
        const char* longitudeFraction;
        bool taken;
    };
    for (const Case c : {Case{"90", "0", "180", "0", true}, Case{"90", "1", "0", "0", false},
                         Case{"0", "0", "180", "1", false}}) {
        // Each row runs in both hemisphere pairs, six runs in all, so the limits are tried at 90
        // and -90, 180 and -180. In the refused rows only one of the two coordinates is out of
        // range.
        for (const bool southWest : {false, true}) {
            // The service lives as long as the test, so the boxes of the previous run must go
            // before this run's are counted.
            ui.boxes.clear();
            GeoPosition position = GeoAt(10, 20);
            const bool accepted = Edit(position, [&](plat::HWND dialog) {
                Type(dialog, CGeoCoordinatesDia::kLatitudeDegrees, c.latitude);
                Type(dialog, CGeoCoordinatesDia::kLatitudeFraction, c.latitudeFraction);
                Type(dialog, CGeoCoordinatesDia::kLongitudeDegrees, c.longitude);
                Type(dialog, CGeoCoordinatesDia::kLongitudeFraction, c.longitudeFraction);
                // The hemispheres are switched after the typing, so the sign is applied to degrees
                // already entered.
                if (southWest) {
                    ClickCheck(dialog, CGeoCoordinatesDia::kSouth);
                    ClickCheck(dialog, CGeoCoordinatesDia::kWest);
                }
                ModalDialogDriver::Click(dialog, plat::IDOK);
                // After a refusal the dialog is still open and DoModal would never return, so the
                // script cancels it. When the place was taken there is no box, and this second
                // click is skipped.
                if (plat::IsWindowVisible(dialog) && !ui.boxes.empty())
                    ModalDialogDriver::Click(dialog, plat::IDCANCEL);
            });
            EXPECT_EQ(accepted, c.taken) << c.latitude << "." << c.latitudeFraction << " "
                                         << c.longitude << "." << c.longitudeFraction;
            // Ties the answer to the message: a taken place is silent, and a refused one is
            // reported once.
            EXPECT_EQ(ui.boxes.size(), c.taken ? 0u : 1u);
            if (c.taken) {
                EXPECT_DOUBLE_EQ(position.latitude, southWest ? -90 : 90);
                EXPECT_DOUBLE_EQ(position.longitude, southWest ? -180 : 180);
            }
        }
    }
}

// The coordinate entry answers true on OK with the typed place and false on Cancel, leaving
// the place as it was.
TEST_F(GeoDialogTest, TheEntryAnswersWhetherItTookThePlace) {
    for (const int button : {plat::IDOK, plat::IDCANCEL}) {
        GeoPosition position = GeoAt(10, 20);
        // EditGeoCoordinates builds its own dialog, so the script is armed here directly instead
        // of through Edit.
        driver.Arm([button](plat::HWND dialog) {
            Type(dialog, CGeoCoordinatesDia::kLatitudeDegrees, "45");
            ModalDialogDriver::Click(dialog, button);
        });
        EXPECT_EQ(EditGeoCoordinates(nullptr, position), button == plat::IDOK) << button;
        // The start of 10 has a zero fraction, so typing 45 into the degrees alone gives exactly
        // 45. On Cancel the typed value is lost and 10 remains.
        EXPECT_EQ(position.latitude, button == plat::IDOK ? 45 : 10) << button;
    }
}

TEST_F(GeoDialogTest, AWithdrawnNationOpensUnselected) {
    GeoPosition position = GeoAt(52, 13, 149);
    // States the premise: the test has meaning only while nation 149 is not a current one. If the
    // nation table changes, this line fails first and another number is needed.
    ASSERT_FALSE(IsCurrentNation(149));
    ASSERT_TRUE(Edit(position, [](plat::HWND dialog) {
        // An empty answer from Selected means no selection here, not an entry without text.
        EXPECT_EQ(Selected(dialog, CGeoCoordinatesDia::kCountries), "");
        Choose(dialog, CGeoCoordinatesDia::kCountries, 3);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    }));
    EXPECT_NE(position.nation, 149);
    // OK takes the nation of the entry chosen by hand, and what the list offers is a current
    // nation.
    EXPECT_TRUE(IsCurrentNation(position.nation));
}

TEST_F(GeoDialogTest, AChosenCityLandsNearItAndKeepsTheCountry) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "ardenix-geo-cities.strings";
    {
        // The inner block closes the source stream, and the temporary output stream is flushed and
        // closed at the end of its statement, so the copy is complete before CitiesList reads it.
        std::ifstream source((std::filesystem::path(ARDENIX_RESOURCE_FOLDER) / "Messages" /
                              "English" / "cities.strings")
                                 .string());
        std::ofstream(file.string()) << source.rdbuf();
    }
    CitiesList cities{DirEntry(SString(file.string().c_str()))};
    // Entry 7 is used below, so a list that failed to load stops the test here instead of giving a
    // bad city pointer.
    ASSERT_GT(cities.GetCount(), 10);
    const RZCitiesData* city = cities.GetCity(7);
    // The start lies 0.3 and 0.2 degrees away, outside the tolerances of 0.1 and 0.05 checked at
    // the end, so those checks can pass only if the choice moved the position.
    GeoPosition position = GeoAt(city->latitude + 0.3, city->longitude - 0.2, 54);
    ASSERT_TRUE(Edit(
        position,
        [](plat::HWND dialog) {
            EXPECT_NE(Selected(dialog, CGeoCoordinatesDia::kCities), "") << "the nearest city";
            // Relies on entry 7 of the combo box being the city that GetCity(7) returns.
            Choose(dialog, CGeoCoordinatesDia::kCities, 7);
            ModalDialogDriver::Click(dialog, plat::IDOK);
        },
        &cities));
    EXPECT_LE(std::fabs(position.latitude - city->latitude), 0.1);
    EXPECT_LE(std::fabs(position.longitude - city->longitude), 0.05);
    // The position takes the place of the city but not its country: 54 was handed in and must come
    // back.
    EXPECT_EQ(position.nation, 54);
    std::filesystem::remove(file);
}

// The entries of a combo box of the dialog, top to bottom.
std::vector<std::string> Entries(plat::HWND dialog, int id) {
    // Reads the live control, so the dialog must still be open; the strings returned are copies
    // that outlive it.
    const plat::HWND box = plat::GetDlgItem(dialog, id);
    std::vector<std::string> entries;
    const int count = int(plat::SendMessage(box, plat::CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const int length = int(plat::SendMessage(box, plat::CB_GETLBTEXTLEN, plat::WPARAM(i), 0));
        std::string text(std::size_t(length) + 1, '\0');
        plat::SendMessage(box, plat::CB_GETLBTEXT, plat::WPARAM(i),
                          reinterpret_cast<plat::LPARAM>(text.data()));
        text.resize(std::size_t(length));
        entries.push_back(text);
    }
    return entries;
}

// The shipped English cities, copied to a scratch file.
class GeoCitiesTest : public GeoDialogTest {
protected:
    // The base runs first to set up the toolkit and the UI service, then the copy is written, and
    // only then is the list built from it.
    void SetUp() override {
        GeoDialogTest::SetUp();
        std::ifstream source((std::filesystem::path(ARDENIX_RESOURCE_FOLDER) / "Messages" /
                              "English" / "cities.strings")
                                 .string());
        std::ofstream(file.string()) << source.rdbuf();
        cities = std::make_unique<CitiesList>(DirEntry(SString(file.string().c_str())));
        ASSERT_GT(cities->GetCount(), 10);
    }
    void TearDown() override {
        // Released in the reverse order of SetUp: the list, its file, then the base fixture.
        cities.reset();
        std::filesystem::remove(file);
        GeoDialogTest::TearDown();
    }
    // The city whose entry the city list shows first or last.
    const RZCitiesData* CityListed(bool first) {
        // Opens the dialog once and cancels it just to read the entries, so the order is the one
        // the combo box really has, and then looks up the city by its text.
        std::vector<std::string> shown;
        GeoPosition position = GeoAt(0, 0);
        Edit(
            position,
            [&shown](plat::HWND dialog) {
                shown = Entries(dialog, CGeoCoordinatesDia::kCities);
                ModalDialogDriver::Click(dialog, plat::IDCANCEL);
            },
            cities.get());
        // Null stands for an empty list and, further down, for an entry that matches no city; the
        // caller asserts on it before using the pointer.
        if (shown.empty())
            return nullptr;
        const std::string& wanted = first ? shown.front() : shown.back();
        // The first match wins, so two cities with the same name and country would both be taken
        // for the earlier one.
        for (std::int32_t i = 0; i < cities->GetCount(); ++i)
            if (EntryOf(*cities->GetCity(i)) == wanted)
                return cities->GetCity(i);
        return nullptr;
    }
    // Must match the dialog's own format of name, comma, blank and country; a change there breaks
    // both the search above and the selection check.
    static std::string EntryOf(const RZCitiesData& city) {
        return std::string((city.name + ", " + city.GetCountryText()).GetStr());
    }

    // The name differs from the scratch file of the single-city test, so the two do not remove
    // each other's copy.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "ardenix-geo-listed-cities.strings";
    std::unique_ptr<CitiesList> cities;
};

// The city nearest the position opens selected, the first and the last city of the list alike,
// and choosing either takes its place.
TEST_F(GeoCitiesTest, TheNearestCityOpensSelectedFirstAndLastAlike) {
    for (const bool first : {true, false}) {
        const RZCitiesData* city = CityListed(first);
        ASSERT_NE(city, nullptr) << first;
        // A hundredth of a degree off the city: close enough to be nearest to it, yet not equal,
        // so the selection must come from a distance and not from a match of the coordinates.
        GeoPosition position = GeoAt(city->latitude + 0.01, city->longitude - 0.01, 54);
        ASSERT_TRUE(Edit(
            position,
            [&](plat::HWND dialog) {
                EXPECT_EQ(Selected(dialog, CGeoCoordinatesDia::kCities), EntryOf(*city)) << first;
                ModalDialogDriver::Click(dialog, plat::IDOK);
            },
            cities.get()));
        // Chosen from a place far from it.
        position = GeoAt(-city->latitude / 2, city->longitude > 0 ? -120 : 120, 54);
        // The start is on the other side of the globe: for a city at 48, 11 it is -24, -120.
        // Landing within the tolerances is then the work of the choice alone.
        ASSERT_TRUE(Edit(
            position,
            [&](plat::HWND dialog) {
                const std::vector<std::string> shown = Entries(dialog, CGeoCoordinatesDia::kCities);
                // Both ends are tried because an index of 0 or of size - 1 is where a wrong bound
                // or a test for zero would show.
                Choose(dialog, CGeoCoordinatesDia::kCities, first ? 0 : int(shown.size()) - 1);
                ModalDialogDriver::Click(dialog, plat::IDOK);
            },
            cities.get()));
        // The tolerances are wider than floating-point noise: the choice has to land near the
        // city, not exactly on it.
        EXPECT_LE(std::fabs(position.latitude - city->latitude), 0.1) << first;
        EXPECT_LE(std::fabs(position.longitude - city->longitude), 0.05) << first;
    }
}

// The country list holds every listed nation by its name and nothing else, and a position of
// the first or the last listed nation opens with it selected.
TEST_F(GeoDialogTest, TheCountryListHoldsTheNationsAndSelectsThePositionsOwn) {
    // Room for 300 names; ListNames is told the capacity and answers how many it listed.
    std::vector<SString> names(300);
    const int count = Nation::ListNames(names.data(), int(names.size()));
    ASSERT_GT(count, 100);
    std::vector<std::string> shown;
    GeoPosition position = GeoAt(10, 20);
    ASSERT_TRUE(Edit(position, [&shown](plat::HWND dialog) {
        shown = Entries(dialog, CGeoCoordinatesDia::kCountries);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    }));
    // The same count as the nation table, so the list has neither a blank line for "no country"
    // nor a withdrawn nation added.
    ASSERT_EQ(shown.size(), std::size_t(count));
    for (const std::string& entry : shown)
        EXPECT_FALSE(entry.empty()) << "every listed country is named";
    EXPECT_NE(std::find(shown.begin(), shown.end(), "France"), shown.end());
    // The braces copy the two strings, and the copies live for the whole loop, so the script may
    // hold a reference to the entry.
    for (const std::string& entry : {shown.front(), shown.back()}) {
        // Turns the shown name back into its number, which is what a position stores.
        const std::int32_t nation = NationFromText(SString(entry.c_str()));
        ASSERT_TRUE(IsCurrentNation(nation)) << entry;
        position = GeoAt(10, 20, nation);
        ASSERT_TRUE(Edit(position, [&entry](plat::HWND dialog) {
            EXPECT_EQ(Selected(dialog, CGeoCoordinatesDia::kCountries), entry);
            ModalDialogDriver::Click(dialog, plat::IDOK);
        }));
        // Pressing OK without touching the list must give back the nation that was handed in, at
        // both ends of the list.
        EXPECT_EQ(position.nation, nation) << entry;
    }
}

TEST_F(GeoDialogTest, ThePickerRunsOnACopyAndKeepsTheCountry) {
    // Static because PlacePicker is a plain function pointer: only a lambda without captures
    // converts to it, and such a lambda can reach statics but not locals.
    static GeoPosition handedIn;
    static bool answer = false;
    CGeoCoordinatesDia::PlacePicker() = [](plat::CWnd*, GeoPosition& copy) {
        handedIn = copy;
        // The stub writes its place even when it answers false. Had the dialog handed out its own
        // working position, the cancelled run would show 33 instead of 48. Nation 12 differs from
        // 54 to reveal a country taken over by mistake.
        copy = GeoAt(-33.9, 151.2, 12);
        return answer;
    };
    GeoPosition position = GeoAt(48.1374, 11.5755, 54);
    // Set before each run, because a static keeps its value when the test is repeated in one
    // process.
    answer = false;
    ASSERT_TRUE(Edit(position, [](plat::HWND dialog) {
        ModalDialogDriver::Click(dialog, CGeoCoordinatesDia::kMapButton);
        EXPECT_EQ(Text(dialog, CGeoCoordinatesDia::kLatitudeDegrees), "48") << "cancelled map";
        ModalDialogDriver::Click(dialog, plat::IDOK);
    }));
    // The picker receives the place being edited, not an empty position.
    EXPECT_NEAR(handedIn.latitude, 48.1374, 1e-9);
    EXPECT_NEAR(position.latitude, 48.1374, 1e-9);
    answer = true;
    ASSERT_TRUE(Edit(position, [](plat::HWND dialog) {
        ModalDialogDriver::Click(dialog, CGeoCoordinatesDia::kMapButton);
        // -33.9 is split into the degrees 33 and the hemisphere South; the degrees field carries
        // no sign.
        EXPECT_EQ(Text(dialog, CGeoCoordinatesDia::kLatitudeDegrees), "33");
        EXPECT_TRUE(Checked(dialog, CGeoCoordinatesDia::kSouth));
        ModalDialogDriver::Click(dialog, plat::IDOK);
    }));
    EXPECT_NEAR(position.latitude, -33.9, 1e-9);
    EXPECT_EQ(position.nation, 54) << "the country stays";
}

// The world map picker: painted by the program's layers through the resource folder.
class PickerTest : public GeoDialogTest {
protected:
    // Runs the picker on the position; the script gets the dialog object.
    bool Pick(GeoPosition& position, std::function<void(CWorldMapDia&, plat::HWND)> script) {
        // The script is armed before the dialog object exists, so it captures this pointer by
        // reference. It is set before DoModal, and the script does not run until then.
        CWorldMapDia* running = nullptr;
        driver.Arm([&](plat::HWND dialog) { script(*running, dialog); });
        ResourceHandleSwitch resources;
        CWorldMapDia dialog(nullptr, position);
        running = &dialog;
        return dialog.DoModal() == plat::IDOK;
    }

    // Calls the handler directly with a pixel counted from the map window's top left corner,
    // bypassing the platform's mouse messages.
    static void Press(CWorldMapDia& dialog, int x, int y) {
        dialog.MapWindow()->MouseButtonDown(MouseEvent(dialog.MapWindow(), Point(x, y)));
    }
    static void Drag(CWorldMapDia& dialog, int x, int y) {
        dialog.MapWindow()->MouseMove(MouseEvent(dialog.MapWindow(), Point(x, y)));
    }
    static void Release(CWorldMapDia& dialog, int x, int y) {
        dialog.MapWindow()->MouseButtonUp(MouseEvent(dialog.MapWindow(), Point(x, y)));
    }
};

TEST_F(PickerTest, OkWithoutAClickKeepsThePositionAndCancelKeepsTheClick) {
    GeoPosition position = GeoAt(48.1, 11.6, 54);
    ASSERT_TRUE(Pick(position, [](CWorldMapDia&, plat::HWND dialog) {
        ModalDialogDriver::Click(dialog, plat::IDOK);
    }));
    // Compared exactly: opening the picker and pressing OK writes nothing, so the country survives
    // as well.
    EXPECT_EQ(position.latitude, 48.1);
    EXPECT_EQ(position.nation, 54);
    EXPECT_FALSE(Pick(position, [](CWorldMapDia& map, plat::HWND dialog) {
        EXPECT_EQ(map.GetMapCenter().latitude, 0) << "the map opens on 0, 0";
        // Integer division gives pixel 179, 101. With the full width as 360 degrees and the full
        // height as 180, that is longitude 179 * 360 / 718 - 180 = -90.25 and latitude 90 - 101 *
        // 180 / 404 = 45, both within the half degree allowed below.
        Press(map, CWorldMapDia::kMapWidth / 4, CWorldMapDia::kMapHeight / 4);
        Release(map, CWorldMapDia::kMapWidth / 4, CWorldMapDia::kMapHeight / 4);
        EXPECT_NE(Text(dialog, CWorldMapDia::kPositionLabel).find(": "), std::string::npos);
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    }));
    EXPECT_NEAR(position.latitude, 45, 0.5) << "the click stays in the handed-in copy";
    EXPECT_NEAR(position.longitude, -90, 0.5);
    // A click replaces the whole position, so the 54 handed in is gone. A caller that wants to
    // keep its country has to restore it, as the coordinate entry does.
    EXPECT_EQ(position.nation, 0);
}

// The picker's entry answers whether the user took a place: OK yes, Cancel no.
TEST_F(PickerTest, TheEntryAnswersOkAsTakenAndCancelAsNot) {
    for (const int button : {plat::IDOK, plat::IDCANCEL}) {
        GeoPosition position = GeoAt(48.1, 11.6, 54);
        // No click on the map is made, so the answer depends on the button alone.
        driver.Arm([button](plat::HWND dialog) { ModalDialogDriver::Click(dialog, button); });
        EXPECT_EQ(PickPlaceOnWorldMap(nullptr, position), button == plat::IDOK) << button;
    }
}

TEST_F(PickerTest, StraightDragsStaySlantingDragsMoveButtonsAndTheWheel) {
    GeoPosition position;
    ASSERT_TRUE(Pick(position, [](CWorldMapDia& map, plat::HWND dialog) {
        // The three drags below share this press, and each is measured from its place, not from
        // the previous pointer position.
        Press(map, 300, 200);
        // Only x changes, so the latitude difference is 0 and MouseMove leaves the centre alone;
        // the next drag does the same with the longitude.
        Drag(map, 340, 200);
        EXPECT_EQ(map.GetMapCenter().longitude, 0) << "along a parallel";
        Drag(map, 300, 230);
        EXPECT_EQ(map.GetMapCenter().latitude, 0) << "along a meridian";
        // Right and down: the pointer is now over a place further east and south than the anchor,
        // so the centre moves west and north to bring the anchor back under it.
        Drag(map, 340, 230);
        EXPECT_LT(map.GetMapCenter().longitude, 0);
        EXPECT_GT(map.GetMapCenter().latitude, 0);
        Release(map, 340, 230);
        // Taken after the drag, so the button steps are measured from wherever the drag left the
        // centre.
        const GeoPosition moved = map.GetMapCenter();
        ModalDialogDriver::Click(dialog, CWorldMapDia::kNorth);
        EXPECT_DOUBLE_EQ(map.GetMapCenter().latitude, moved.latitude + 3);
        ModalDialogDriver::Click(dialog, CWorldMapDia::kWest);
        EXPECT_DOUBLE_EQ(map.GetMapCenter().longitude, moved.longitude - 3);
        // 120 is one notch of a standard wheel. The zoom starts at 2, so one step in gives 3 and
        // one step out returns to 2; a delta of 0 falls in neither branch.
        map.Wheel(-120);
        EXPECT_DOUBLE_EQ(map.Painter()->GetZoom(), 3) << "towards the user zooms in";
        map.Wheel(0);
        EXPECT_DOUBLE_EQ(map.Painter()->GetZoom(), 3);
        map.Wheel(120);
        EXPECT_DOUBLE_EQ(map.Painter()->GetZoom(), 2);
        // Two more steps in, so the screenshot shows a map closer than the opening one.
        ModalDialogDriver::Click(dialog, CWorldMapDia::kZoomIn);
        ModalDialogDriver::Click(dialog, CWorldMapDia::kZoomIn);
        Screenshot(dialog, "worldmap_picker");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    }));
}

} // namespace geodialogstest

namespace geodialogstest {

TEST_F(GeoDialogTest, ANewCityNeedsACountryAndGivesItsNameOnOk) {
    SString name;
    GeoPosition position;
    driver.Arm([](plat::HWND dialog) {
        Type(dialog, RequestNewCityDia::kName, "Neustadt");
        Type(dialog, CGeoCoordinatesDia::kLatitudeDegrees, "50");
        // The name and the latitude are already typed when this OK is refused, and both must still
        // be there for the second OK, which enters nothing anew but the country.
        ModalDialogDriver::Click(dialog, plat::IDOK);
        ASSERT_TRUE(plat::IsWindow(dialog)) << "no country chosen: OK does nothing";
        Choose(dialog, CGeoCoordinatesDia::kCountries, 5);
        Screenshot(dialog, "geo_new_city");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(RequestNewCity(nullptr, name, position));
    EXPECT_EQ(name, SString("Neustadt"));
    EXPECT_EQ(position.latitude, 50);
    EXPECT_TRUE(IsCurrentNation(position.nation));
    // 0 is what a position holds without a country, so it must have been replaced by the chosen
    // one.
    EXPECT_NE(position.nation, 0);

    // The first country of the list is a country like any other; without a country OK does
    // nothing.
    SString first;
    GeoPosition firstPlace;
    {
        ResourceHandleSwitch resources;
        // Built here instead of through RequestNewCity, because the script asks the dialog object
        // itself whether it is still modal.
        RequestNewCityDia dialog(nullptr, first, firstPlace);
        driver.Arm([&dialog](plat::HWND window) {
            Type(window, RequestNewCityDia::kName, "Herat");
            ModalDialogDriver::Click(window, plat::IDOK);
            EXPECT_TRUE(dialog.IsModal()) << "no country chosen";
            // Index 0 is a real choice; only a negative index means that nothing is selected, and
            // a test for zero would refuse this country.
            Choose(window, CGeoCoordinatesDia::kCountries, 0);
            ModalDialogDriver::Click(window, plat::IDOK);
            // Should the choice be refused, the dialog would stay open and the test would hang in
            // DoModal; it records a failure and cancels instead.
            if (dialog.IsModal()) {
                ADD_FAILURE() << "the first country is refused";
                ModalDialogDriver::Click(window, plat::IDCANCEL);
            }
        });
        EXPECT_EQ(dialog.DoModal(), plat::IDOK);
    }
    EXPECT_EQ(first, SString("Herat"));
    // The list starts with Afghanistan in English, so the expected name ties index 0 to the nation
    // stored in the position.
    EXPECT_STREQ(GetNationText(firstPlace.nation).GetStr(), "Afghanistan");

    // Begins with a text of its own, so a name written on Cancel would show as "Other" instead of
    // "kept".
    SString untouched("kept");
    GeoPosition place;
    driver.Arm([](plat::HWND dialog) {
        Type(dialog, RequestNewCityDia::kName, "Other");
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(RequestNewCity(nullptr, untouched, place));
    EXPECT_EQ(untouched, SString("kept"));
}

} // namespace geodialogstest
