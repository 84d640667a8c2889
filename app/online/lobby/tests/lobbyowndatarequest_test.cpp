// The own data request completes only with both the own record and the own picture, in either
// order, while it stands; a new request waits for both again, a dropped one for nothing.
#include "app/online/lobby/lobbyowndatarequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lobbyowndatarequesttest {

// Begin and Drop are what the lobby does to the request; Record and Picture are the arrivals that
// it answers.
enum class Step { Begin, Drop, Record, Picture };

struct RequestCase {
    const char* name;
    std::vector<Step> steps;
    // The answer of each arrival (Record or Picture), in order.
    std::vector<bool> completed;
};

// Makes a failing case show its name instead of its bytes.
std::ostream& operator<<(std::ostream& out, const RequestCase& c) {
    return out << c.name;
}

class OwnDataRequest : public testing::TestWithParam<RequestCase> {};

// Plays the steps on one fresh request, so that what an earlier step leaves behind can show in a
// later answer.
TEST_P(OwnDataRequest, CompletesWithBothArrivalsWhileItStands) {
    const RequestCase& c = GetParam();
    LobbyOwnDataRequest request;
    std::vector<bool> completed;
    for (const Step step : c.steps) {
        // Just the two arrivals add an answer. The expected list is therefore shorter than the
        // steps wherever a case begins or drops: Begin, Record, Picture gives two entries, {false,
        // true}.
        switch (step) {
        case Step::Begin:
            request.Begin();
            break;
        case Step::Drop:
            request.Drop();
            break;
        case Step::Record:
            completed.push_back(request.NoteRecord());
            break;
        case Step::Picture:
            completed.push_back(request.NotePicture());
            break;
        }
    }
    EXPECT_EQ(completed, c.completed);
}

using S = Step;

// The cases go in pairs, one for each order, since a mistake could sit in one of the two arrivals
// alone. A repeated arrival does not stand in for the other. Where both came before Begin, the
// Record after it still answers false; had the early picture been remembered, it would answer
// true. The last case checks the same across a Drop: the first request's record must not complete
// the second one when its picture comes.
INSTANTIATE_TEST_SUITE_P(
    Cases, OwnDataRequest,
    testing::Values(
        RequestCase{"RecordThenPicture", {S::Begin, S::Record, S::Picture}, {false, true}},
        RequestCase{"PictureThenRecord", {S::Begin, S::Picture, S::Record}, {false, true}},
        RequestCase{"RecordTwiceWithoutPicture", {S::Begin, S::Record, S::Record}, {false, false}},
        RequestCase{
            "PictureTwiceWithoutRecord", {S::Begin, S::Picture, S::Picture}, {false, false}},
        RequestCase{"UnaskedRecordThenPicture", {S::Record, S::Picture}, {false, false}},
        RequestCase{"UnaskedPictureThenRecord", {S::Picture, S::Record}, {false, false}},
        RequestCase{"BothBeforeTheRequestCountNot",
                    {S::Record, S::Picture, S::Begin, S::Record},
                    {false, false, false}},
        RequestCase{"ArrivalsBeforeTheRequestCountNotInTheOtherOrder",
                    {S::Picture, S::Record, S::Begin, S::Picture},
                    {false, false, false}},
        RequestCase{"DroppedBeforeTheRecordCame",
                    {S::Begin, S::Picture, S::Drop, S::Record},
                    {false, false}},
        RequestCase{"DroppedBeforeThePictureCame",
                    {S::Begin, S::Record, S::Drop, S::Picture},
                    {false, false}},
        RequestCase{"ANewRequestWaitsForBothAgain",
                    {S::Begin, S::Record, S::Picture, S::Drop, S::Begin, S::Record, S::Picture},
                    {false, true, false, true}},
        RequestCase{"ANewRequestWaitsForBothAgainInTheOtherOrder",
                    {S::Begin, S::Picture, S::Record, S::Drop, S::Begin, S::Picture, S::Record},
                    {false, true, false, true}},
        RequestCase{"DroppedRequestBegunAgainKeepsNothingOfTheFirst",
                    {S::Begin, S::Record, S::Drop, S::Begin, S::Picture},
                    {false, false}}),
    [](const testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

} // namespace lobbyowndatarequesttest
