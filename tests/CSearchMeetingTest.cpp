/*
 * Several searches run on threads through one CSearchMeeting, and each must leave Meet holding the
 * best roster and score that any of them brought. A score is judged by its leading fields before
 * its penalty, and the lowest search index wins a tie. Meet waits for as many searches as the
 * constructor was given. Leave lets the others go on without one search, and Post hands the roster
 * of a search that has left to the next meeting.
 */
#include "solve/CSearchMeeting.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

// Meet overwrites both fields in place, so after MeetOnce each Brought holds what that search left
// with, not what it brought.
struct Brought {
    std::vector<int> codes;
    SolveScore score;
};

// Each search meets once with what it brings; what every one leaves with.
std::vector<Brought> MeetOnce(std::vector<Brought> searches) {
    CSearchMeeting meeting(static_cast<int>(searches.size()));
    {
        // The vector sits in its own block so that its destructor joins every thread before
        // searches is returned; without the block the return could copy codes that a thread is
        // still writing.
        std::vector<std::jthread> threads;
        for (int search = 0; search < static_cast<int>(searches.size()); ++search)
            threads.emplace_back([&, search] {
                meeting.Meet(search, searches[search].codes, searches[search].score);
            });
    }
    return searches;
}

TEST(SearchMeetingTest, EverySearchLeavesWithTheBestOfAll) {
    struct Case {
        const char* name;
        std::vector<Brought> searches;
        std::vector<int> best;
    };
    // Penalties 30, 20 and 25 give search 1's roster {2}. A leading field of 1 loses to 0 even
    // with penalty 10 against 90. Two penalties of 7 go to search 0's {1}. A lone search keeps its
    // own.
    const std::vector<Case> cases{
        {"less penalty", {{{1}, {0, 0, 30}}, {{2}, {0, 0, 20}}, {{3}, {0, 0, 25}}}, {2}},
        {"fewer hard before penalty", {{{1}, {1, 5, 10}}, {{2}, {0, 0, 90}}}, {2}},
        {"the lowest search on a tie", {{{1}, {0, 0, 7}}, {{2}, {0, 0, 7}}}, {1}},
        {"alone", {{{4, 5}, {2, 3, 1}}}, {4, 5}},
    };
    for (const Case& test : cases)
        for (const Brought& left : MeetOnce(test.searches))
            EXPECT_EQ(left.codes, test.best) << test.name;
}

TEST(SearchMeetingTest, ASearchThatLeavesNoLongerHoldsTheOthersUp) {
    CSearchMeeting meeting(2);
    std::vector<int> codes{1};
    SolveScore score{0, 0, 40};
    std::jthread waiting([&] { meeting.Meet(0, codes, score); });
    // Search 0 waits for a partner that never comes; Leave must release it with its own roster and
    // penalty 40 untouched.
    meeting.Leave();
    waiting.join();
    EXPECT_EQ(codes, std::vector<int>{1});
    EXPECT_EQ(score.penalty, 40);
}

TEST(SearchMeetingTest, SearchesMeetRoundAfterRound) {
    CSearchMeeting meeting(2);
    std::vector<long long> seen[2];
    {
        std::vector<std::jthread> threads;
        for (int search = 0; search < 2; ++search)
            threads.emplace_back([&, search] {
                for (int round = 0; round < 50; ++round) {
                    std::vector<int> codes{search};
                    // Round r gives penalty 100r to search r % 2 and 100r + 1 to the other. In
                    // round 3, for example, search 1 brings 300 and search 0 brings 301, and both
                    // must leave with 300.
                    SolveScore score{0, 0, 100 * round + (search == round % 2 ? 0 : 1)};
                    meeting.Meet(search, codes, score);
                    seen[search].push_back(score.penalty);
                }
            });
    }
    EXPECT_EQ(seen[0], seen[1]);
    for (int round = 0; round < 50; ++round)
        EXPECT_EQ(seen[0][round], 100 * round);
}

// What a search that has left posts is handed out at the next meeting.
TEST(SearchMeetingTest, APostedRosterJoinsTheNextMeeting) {
    CSearchMeeting meeting(2);
    const std::vector<int> left{1, 1};
    const std::vector<int> posted{2, 2};
    {
        std::jthread other([&] {
            std::vector<int> codes = left;
            SolveScore score{0, 0, 10};
            meeting.Meet(1, codes, score);
            meeting.Leave();
        });
        std::vector<int> codes{0, 0};
        SolveScore score{0, 0, 20};
        // Penalty 10 beats 20, so search 0 leaves the first meeting with search 1's {1, 1}.
        meeting.Meet(0, codes, score);
        EXPECT_EQ(codes, left);
    }
    // Search 1 has left, so search 0's next Meet does not wait for it; the posted roster with
    // penalty 5 beats the 20 that search 0 brings and is handed out.
    meeting.Post(1, posted, {0, 0, 5});
    std::vector<int> codes{0, 0};
    SolveScore score{0, 0, 20};
    meeting.Meet(0, codes, score);
    EXPECT_EQ(codes, posted);
    EXPECT_EQ(score.penalty, 5);
}

} // namespace
