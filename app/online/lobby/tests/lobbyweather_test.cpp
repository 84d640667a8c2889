// The lobby's weather through the loopback server's weather scene: the reports of a player's
// place and of the own area with its sky report, the caches of the own weather and of a map
// area, the weather picture, and damaged answers that change nothing.
#include "app/core/sky/skyclock.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/geodatamanager.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/lobby/tests/serverlines.h"
#include "common/testing/pumpmessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kWeatherFenna = 7001; // in Amsterdam

using Lines = std::vector<std::string>;

// Keeps what the lobby hands to the map and the globe.
std::string WeatherText(std::int32_t number) {
    return GetMessageText(number).GetStr();
}

class WeatherWinLink : public LobbyManagerWinLink {
public:
    void BeginGeoPlaces() override { ++begins; }
    void AddGeoPlace(const WeatherStation& station) override { stations.push_back(station); }
    void EndGeoPlaces() override { ++ends; }
    void ShowMapPicture(const std::vector<std::uint8_t>& bytes) override {
        pictures.push_back(bytes);
    }
    int begins = 0;
    int ends = 0;
    std::vector<WeatherStation> stations;
    std::vector<std::vector<std::uint8_t>> pictures;
};

class LobbyWeather : public ::testing::Test {
protected:
    void Start(const std::vector<std::string>& steps = {}) {
        std::vector<std::string> arguments = {"--user", "tester:secret", "--then", "room"};
        for (const auto& step : steps) {
            arguments.push_back("--then");
            arguments.push_back(step);
        }
        ASSERT_TRUE(server->Start(arguments, true));
        manager.SetTrustFile(LobbyServer::Trust().caFile.c_str());
        manager.SetServerList({{"localhost", server->Port(), 20}});
        manager.ConnectCurrentServer();
        ASSERT_TRUE(server->WaitForLogOn([&] { return manager.IsLoggedOn(); }));
        ASSERT_TRUE(ardenix_testing::PumpUntil(
            [&] { return manager.GetPlayerList()->FindById(kWeatherFenna) != nullptr; }));
    }
    GeoDataManager& Geo() { return *manager.GetGeoData(); }
    int Sent(const std::string& prefix) {
        server->HasLine(prefix); // takes in what the server printed so far
        int count = 0;
        for (const auto& line : server->Lines())
            count += line.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }
    // Walks the stepped clock on in steps of the keep-alive period, each step once the server
    // answered the keep-alive it may have sent, so that the connection lives through the time
    // however slowly the machine lets the answer arrive.
    void Walk(std::uint32_t milliseconds) {
        for (std::uint32_t walked = 0; walked < milliseconds;
             walked += LobbyManager::kKeepAlivePeriod) {
            bed.clock.Advance(std::min(LobbyManager::kKeepAlivePeriod, milliseconds - walked));
            ASSERT_TRUE(ardenix_testing::PumpUntil([&] {
                return manager.GetConnectionHandler().GetMissedKeepAlives() == 0;
            })) << "the keep-alive at "
                << walked << " ms went unanswered";
        }
    }
    // The weather requests the manager sent since the ones taken.
    Lines Requests() { return lines.SentBy(manager, "WEATHER "); }
    // How many answers of the kind the lobby handed to the geo data.
    int Handled(RoutedType kind) {
        const std::string handled = "Handle 1000/" + std::to_string(Wire(kind));
        const auto& calls = Geo().record.calls;
        return static_cast<int>(std::count(calls.begin(), calls.end(), handled));
    }
    // Waits until the condition holds; once the lobby handled the nth answer of the kind, a
    // condition still false will not come true, and the wait ends there rather than at the
    // ceiling.
    bool AfterAnswer(RoutedType kind, int nth, const std::function<bool()>& condition) {
        ardenix_testing::PumpUntil([&] { return condition() || Handled(kind) >= nth; });
        return condition();
    }
    bool ShowsAfter(RoutedType kind, int nth, const std::string& text) {
        return AfterAnswer(kind, nth, [&] { return bed.output.Has(text); });
    }

    LobbyTestBed bed;
    WeatherWinLink link;
    std::unique_ptr<LobbyServer> server = std::make_unique<LobbyServer>();
    LobbyManager manager{LogonIdentity("tester", "secret", SString()), &link};
    OutputHearing heard{bed.output, manager};
    ServerLines lines{*server};
};

TEST_F(LobbyWeather, APlayersWeatherTakesTheFarthestTemperatureAndTheLastWind) {
    ASSERT_NO_FATAL_FAILURE(Start());
    manager.RequestGeoData(kWeatherFenna, GeoDataManager::kPlayerKind);
    ASSERT_EQ(Requests(), Lines{"WEATHER 675 51.37 3.90 53.37 5.90"});
    const std::string temperature = WeatherText(3109);
    ASSERT_TRUE(ShowsAfter(RoutedType::AreaAnswer, 1, temperature + ": "));
    // The nearest station has no temperature; the farthest has 21 degrees, estimated for the
    // time of day (2 more by day, 2 less at night); the farthest's wind is variable.
    bool found = false;
    for (const auto& line : bed.output.lines) {
        if (line.find(temperature) == std::string::npos)
            continue;
        found = true;
        EXPECT_TRUE(line.find(": 23\xb0"
                              "C") != std::string::npos ||
                    line.find(": 19\xb0"
                              "C") != std::string::npos)
            << line;
        EXPECT_NE(line.find(WeatherText(3176)), std::string::npos) << line;
        EXPECT_EQ(line.rfind("[WTH_2CLOUD_NORAIN], ", 0), 0u) << line;
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(bed.output.last.colour, 10);
    EXPECT_EQ(bed.output.last.weight, 700);
}

TEST_F(LobbyWeather, TheOwnWeatherComesAQuarterOfAMinuteAfterTheLogOnAndHourly) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Walk(14999);
    EXPECT_EQ(Requests(), Lines{}) << "not before the quarter of a minute";
    Walk(1);
    ASSERT_EQ(Requests(), Lines{"WEATHER 675 52.55 8.99 54.55 10.99"});
    EXPECT_TRUE(bed.output.Has(WeatherText(3299) + ": "));
    ASSERT_TRUE(ShowsAfter(RoutedType::AreaAnswer, 1, WeatherText(3109) + ": "));
    Walk(3599999);
    EXPECT_EQ(Requests(), Lines{}) << "not before the hour";
    Walk(1);
    EXPECT_EQ(Requests(), Lines{"WEATHER 675 52.55 8.99 54.55 10.99"});
}

TEST_F(LobbyWeather, TheOwnAreaReportHasTheSkyThePressureAndItsTrend) {
    ASSERT_NO_FATAL_FAILURE(Start());
    manager.RequestGeoData(manager.GetOwnId(), GeoDataManager::kOwnAreaKind);
    ASSERT_EQ(Requests(), Lines{"WEATHER 677 52.55 8.99 54.55 10.99"});
    ASSERT_TRUE(ShowsAfter(RoutedType::OwnAreaAnswer, 1, WeatherText(3175) + ": "));
    // The sky report comes first: Hamburg has a sunrise or a sunset every day of the year.
    const std::string sunrise = WeatherText(3144);
    const std::string sunset = WeatherText(3143);
    std::size_t sky = bed.output.lines.size();
    std::size_t weather = 0;
    for (std::size_t i = 0; i < bed.output.lines.size(); ++i) {
        const std::string& line = bed.output.lines[i];
        if (sky == bed.output.lines.size() &&
            (line.find(sunrise) != std::string::npos || line.find(sunset) != std::string::npos))
            sky = i;
        if (line.find(WeatherText(3109) + ": ") != std::string::npos)
            weather = i;
    }
    EXPECT_LT(sky, weather);
    EXPECT_TRUE(bed.output.Has(WeatherText(3175) + ": 1018 hPa"));
    EXPECT_TRUE(bed.output.Has(WeatherText(3163) + ": " + WeatherText(3164)))
        << "the hourly pressures rise";
}

// An own-area answer that failed or holds no station shows no weather.
class LobbyWeatherRefused : public LobbyWeather,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(LobbyWeatherRefused, AnOwnAreaAnswerShowsNoWeather) {
    ASSERT_NO_FATAL_FAILURE(Start({GetParam()}));
    manager.RequestGeoData(manager.GetOwnId(), GeoDataManager::kOwnAreaKind);
    ASSERT_EQ(Requests(), Lines{"WEATHER 677 52.55 8.99 54.55 10.99"});
    const std::string handled = "Handle 1000/" + std::to_string(Wire(RoutedType::OwnAreaAnswer));
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return Geo().record.Has(handled); }));
    EXPECT_FALSE(bed.output.Has(WeatherText(3175) + ": "));
    EXPECT_FALSE(bed.output.Has(WeatherText(3109) + ": "));
}

INSTANTIATE_TEST_SUITE_P(Answers, LobbyWeatherRefused,
                         ::testing::Values("weather-failed", "weather-empty"),
                         [](const auto& info) {
                             return std::string(info.param) == "weather-failed" ? "Failed"
                                                                                : "Empty";
                         });

TEST_F(LobbyWeather, TheOwnWeatherIsAskedOnceAnHour) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Geo().RequestOwnWeather();
    ASSERT_TRUE(AfterAnswer(RoutedType::OwnWeatherAnswer, 1, [&] { return link.ends == 1; }));
    EXPECT_EQ(link.stations.size(), 3u);
    Geo().RequestOwnWeather();
    EXPECT_EQ(link.ends, 2) << "replayed from the cache";
    EXPECT_EQ(link.stations.size(), 6u);
    Walk(3600000);
    Geo().RequestOwnWeather();
    ASSERT_EQ(link.ends, 3) << "replayed at the hour itself";
    Walk(1);
    Geo().RequestOwnWeather();
    ASSERT_TRUE(AfterAnswer(RoutedType::OwnWeatherAnswer, 2, [&] { return link.ends == 4; }));
    EXPECT_EQ(Sent("WEATHER 679"), 2);
}

TEST_F(LobbyWeather, AnAreaWithinAThirdOfADegreeReplaysTheCache) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Geo().RequestAreaWeather({50, 5, 0}, {55, 12, 0});
    ASSERT_TRUE(AfterAnswer(RoutedType::AreaAnswer, 1, [&] { return link.ends == 1; }));
    Geo().RequestAreaWeather({50.29, 5.2, 0}, {54.8, 12.29, 0});
    EXPECT_EQ(link.ends, 2);
    EXPECT_EQ(link.stations.size(), 6u);
    Geo().RequestAreaWeather({50.35, 5, 0}, {55, 12, 0});
    ASSERT_TRUE(AfterAnswer(RoutedType::AreaAnswer, 2, [&] { return link.ends == 3; }));
    EXPECT_EQ(Sent("WEATHER 675"), 2);
}

TEST_F(LobbyWeather, ThePictureIsKeptForAQuarterOfAnHour) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Geo().GetPictures().RequestPicture();
    EXPECT_TRUE(Geo().GetPictures().IsPending());
    Geo().GetPictures().RequestPicture();
    ASSERT_TRUE(
        AfterAnswer(RoutedType::MapPictureAnswer, 1, [&] { return link.pictures.size() == 1; }));
    EXPECT_EQ(link.pictures[0].size(), 12u);
    EXPECT_EQ(link.pictures[0][0], 0xff);
    Geo().GetPictures().RequestPicture();
    EXPECT_EQ(link.pictures.size(), 2u) << "shown again without a request";
    Walk(900001);
    Geo().GetPictures().RequestPicture();
    ASSERT_TRUE(
        AfterAnswer(RoutedType::MapPictureAnswer, 2, [&] { return link.pictures.size() == 3; }));
    EXPECT_EQ(Sent("WEATHER 685"), 2);
}

TEST_F(LobbyWeather, DamagedAnswersAreDroppedWholeAndTheCachesStay) {
    ASSERT_NO_FATAL_FAILURE(Start({"weather-damaged:2"}));
    // Without the hourly messages: only the requests below reach the server.
    Geo().SetOptions({false, true});
    Geo().RequestOwnWeather();
    ASSERT_TRUE(AfterAnswer(RoutedType::OwnWeatherAnswer, 1, [&] { return link.ends == 1; }));
    Geo().RequestAreaWeather({50, 5, 0}, {55, 12, 0});
    ASSERT_TRUE(AfterAnswer(RoutedType::AreaAnswer, 1, [&] { return link.ends == 2; }));
    ASSERT_EQ(link.stations.size(), 6u);
    const std::string noWeather = WeatherText(3161);
    // From now on every answer is damaged: each is dropped with a line.
    lines.Take();
    manager.RequestGeoData(kWeatherFenna, GeoDataManager::kPlayerKind);
    ASSERT_EQ(Requests(), Lines{"WEATHER 675 51.37 3.90 53.37 5.90"});
    ASSERT_TRUE(ShowsAfter(RoutedType::AreaAnswer, 2, noWeather));
    Walk(3600001);
    Geo().RequestOwnWeather();
    ASSERT_TRUE(AfterAnswer(RoutedType::OwnWeatherAnswer, 2,
                            [&] { return bed.output.Count(noWeather) == 2; }));
    Geo().GetPictures().RequestPicture();
    ASSERT_TRUE(AfterAnswer(RoutedType::MapPictureAnswer, 1,
                            [&] { return bed.output.Count(noWeather) == 3; }));
    EXPECT_TRUE(link.pictures.empty());
    EXPECT_FALSE(Geo().GetPictures().IsPending());
    // The caches still hold the good answers.
    Geo().RequestAreaWeather({50, 5, 0}, {55, 12, 0});
    EXPECT_EQ(link.ends, 3);
    EXPECT_EQ(link.stations.size(), 9u);
    EXPECT_EQ(Sent("WEATHER 675"), 2) << "the area and the player's place";
}

} // namespace
