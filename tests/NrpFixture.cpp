/*
 * Builds the one-week test instance and its solution as lines, and joins lines into file text. The
 * trailing numbers on the instance lines are one-based file line numbers. These are the numbers
 * the reader's error messages and the damage tests' Replace calls use.
 */
#include "NrpFixture.h"

// P and Q over seven days from a Monday. The solution breaks no hard rule; its penalty is
// P's unwanted E on day 4 (4), one extra L on day 2 (3), two missing E on day 3 (2 x 10) and
// one extra E on day 5 (7): 34.
Lines TinyInstanceLines() {
    // Formats as the reader's tests show them. A shift line is ID, minutes and the shifts that
    // cannot follow it. A staff line is ID, per-shift maxima, max and min total minutes, max and
    // min consecutive shifts, min consecutive days off and max weekends. A request is employee,
    // day, shift and weight. A cover is day, shift, requirement, under weight and over weight.
    // Days count from 0.
    return {
        "# A week for two",                                                             // 1
        "SECTION_HORIZON",                                                              // 2
        "7",                                                                            // 3
        "",                                                                             // 4
        "SECTION_SHIFTS",                                                               // 5
        "# ShiftID, Length in mins, Shifts which cannot follow this shift | separated", // 6
        "E,480,",                                                                       // 7
        "L,600,E",                                                                      // 8
        "",                                                                             // 9
        "SECTION_STAFF",                                                                // 10
        "P,E=5|L=2,3000,960,3,2,2,1",                                                   // 11
        "Q,E=5|L=2,3000,960,3,2,2,1",                                                   // 12
        "",                                                                             // 13
        "SECTION_DAYS_OFF",                                                             // 14
        "P,2",                                                                          // 15
        "Q,5",                                                                          // 16
        "",                                                                             // 17
        "SECTION_SHIFT_ON_REQUESTS",                                                    // 18
        "P,0,E,3",                                                                      // 19
        "Q,1,L,2",                                                                      // 20
        "",                                                                             // 21
        "SECTION_SHIFT_OFF_REQUESTS",                                                   // 22
        "P,4,E,4",                                                                      // 23
        "",                                                                             // 24
        "SECTION_COVER",                                                                // 25
        "0,E,1,100,1",                                                                  // 26
        "1,L,1,50,2",                                                                   // 27
        "2,L,0,100,3",                                                                  // 28
        "3,E,2,10,5",                                                                   // 29
        "4,E,1,100,1",                                                                  // 30
        "5,E,0,100,7",                                                                  // 31
    };
}

Lines TinySolutionLines() {
    // One tab-separated line per employee: the ID, then one entry per day, with "-" for a day off.
    // P works E on days 0, 1, 4 and 5, and Q works L on days 1 and 2, so nobody works on day 3.
    return {
        "P\tE\tE\t-\t-\tE\tE\t-",
        "Q\t-\tL\tL\t-\t-\t-\t-",
    };
}

std::string JoinCrLf(const Lines& lines) {
    // Every line, the last included, gets CR LF; an empty list gives an empty string.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}
