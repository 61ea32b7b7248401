/*
 * Tests the plan's JSON form and its files. PlanToJson and PlanFromJson must round-trip every
 * field and keep members they do not know. They must refuse damaged, foreign, newer and
 * out-of-range input with a message naming the member, and a refused text leaves the plan as it
 * was. Nesting depth and written size are bounded. PlanPathFor names the plan file after the
 * roster. ReadPlanFile and WritePlanFile add the Read, Missing and Refused states, and a failed
 * write keeps the old file.
 */
#include "plan/PlanFile.h"
#include "plan/PlanJson.h"

#include "RecordFixture.h"
#include "TestFiles.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Something in every part of the model, on rows 3 and 80.
RosterPlan FullPlan() {
    // Every field gets a value other than its default, so a field dropped in writing or reading
    // makes the round trip unequal.
    RosterPlan plan;
    plan.dayOffDuty = Sjis("公");
    plan.duties[Sjis("夜")] = {900, false, true, std::nullopt, ""};
    plan.duties[Sjis("研")] = {std::nullopt, true, std::nullopt, false, ""};
    DutyCover& cover = plan.cover[Sjis("日")];
    // Each day type gets a different mix; the nullopt leaves the maximum absent, and absence must
    // survive too.
    cover.byDayType[0] = {{5, {false, 10}, ""}, Limit{7, {false, 2}, ""}, ""};
    cover.byDayType[1] = {{3, {}, ""}, std::nullopt, ""};
    cover.byDayType[2] = {{2, {true, 1}, ""}, Limit{2, {}, ""}, ""};
    cover.byDay[3] = {{1, {false, 4}, ""}, std::nullopt, ""};
    // Day 31 is the highest day the reader accepts; day 0 is refused.
    plan.cover[Sjis("夜")].byDay[31] = {{2, {}, ""}, Limit{3, {}, ""}, ""};
    // The same first and next pair appears twice with different kinds, so duplicates and their
    // order must survive.
    plan.successions = {{Sjis("夜"), Sjis("明"), SuccessionKind::Required, {}, ""},
                        {Sjis("明"), Sjis("日"), SuccessionKind::Forbidden, {false, 50}, ""},
                        {Sjis("夜"), Sjis("明"), SuccessionKind::OnlyAfter, {}, ""}};
    Contract& contract = plan.contract;
    contract.maxCount[Sjis("夜")] = {8, {false, 3}, ""};
    contract.minWorkedMinutes = Limit{9000, {false, 1}, ""};
    contract.maxWorkedMinutes = Limit{10000, {}, ""};
    contract.maxConsecutiveWorkDays = Limit{5, {}, ""};
    contract.minConsecutiveWorkDays = Limit{2, {false, 7}, ""};
    contract.minConsecutiveDaysOff = Limit{2, {false, 6}, ""};
    contract.maxWorkingWeekends = Limit{3, {false, 9}, ""};
    contract.minDaysOff = Limit{9, {}, ""};
    contract.takesNights = Rule<bool>{true, {false, 1}, ""};
    StaffPlan& staff = plan.staff[2];
    // An id of letters, digits and hyphens only; ids with a space, empty ids or ids that are not
    // strings are refused.
    staff.id = "s-Ward3-0a9";
    staff.contract.maxCount[Sjis("日")] = {20, {}, ""};
    staff.contract.takesNights = Rule<bool>{false, {}, ""};
    staff.requests = {{5, RequestKind::DayOff, "", {}, ""},
                      {6, RequestKind::Wanted, Sjis("日"), {false, 5}, ""},
                      {7, RequestKind::Unwanted, Sjis("夜"), {false, 8}, ""}};
    // Seven entries, one of them empty, is the most previousMonth accepts; eight are refused.
    staff.previousMonth = {Sjis("日"), Sjis("夜"), Sjis("明"), "",
                           Sjis("休"), Sjis("日"), Sjis("夜")};
    // Index 79 is row 80, the highest row; key "81" is refused.
    plan.staff[79].previousMonth = {Sjis("休")};
    return plan;
}

RosterPlan ReadBack(const std::string& text) {
    RosterPlan plan;
    std::string error;
    // A refused text leaves the default plan in place, so the comparison that follows fails as
    // well as this check.
    EXPECT_TRUE(PlanFromJson(text, plan, error)) << error;
    return plan;
}

TEST(PlanJson, RoundTripKeepsEveryPart) {
    const RosterPlan plan = FullPlan();
    EXPECT_EQ(ReadBack(PlanToJson(plan)), plan);
    // An empty plan must also come back equal, with no defaults filled in.
    EXPECT_EQ(ReadBack(PlanToJson(RosterPlan{})), RosterPlan{});
}

TEST(PlanJson, NamesItsFormatAndWritesCodesAsUnicode) {
    const auto json = nlohmann::json::parse(PlanToJson(FullPlan()));
    EXPECT_EQ(json["format"], "varomel-plan");
    EXPECT_EQ(json["version"], 1);
    EXPECT_EQ(json["duties"]["夜"]["workedMinutes"], 900);
    // Index 2 is written under key "3", because file keys are 1-based rows. The code is written as
    // Unicode text, not as Shift-JIS bytes.
    EXPECT_EQ(json["staff"]["3"]["previousMonth"][2], "明");
    EXPECT_EQ(json["staff"]["3"]["requests"][1]["duty"], "日");
    EXPECT_FALSE(json["staff"].contains("1")) << "rows without a plan are left out";
}

// Members this version does not know, at every level and of any JSON type, must survive a read
// followed by a write.
TEST(PlanJson, KeepsUnknownMembersOfEveryObject) {
    const std::string text = R"({"format": "varomel-plan", "version": 1, "note": "top",
      "duties": {"夜": {"workedMinutes": 900, "note": "duty"}},
      "cover": {"日": {"note": "cover",
        "weekday": {"note": "limit", "required": {"value": 2, "note": "rule"}},
        "days": {"3": {"note": "day"}}}},
      "successions": [{"first": "夜", "next": "明", "kind": "required", "note": "succession"}],
      "contract": {"note": "contract", "takesNights": {"value": true, "note": "nights"}},
      "staff": {"3": {"note": "staff", "contract": {"note": "row contract"},
        "requests": [{"day": 5, "kind": "dayOff", "note": {"any": [1, 2]}}]}}})";
    const RosterPlan plan = ReadBack(text);
    const auto written = nlohmann::json::parse(PlanToJson(plan));
    const std::pair<const char*, nlohmann::json> kept[] = {
        {"/note", "top"},
        {"/duties/夜/note", "duty"},
        {"/cover/日/note", "cover"},
        {"/cover/日/weekday/note", "limit"},
        {"/cover/日/weekday/required/note", "rule"},
        {"/cover/日/days/3/note", "day"},
        {"/successions/0/note", "succession"},
        {"/contract/note", "contract"},
        {"/contract/takesNights/note", "nights"},
        {"/staff/3/note", "staff"},
        {"/staff/3/contract/note", "row contract"},
        {"/staff/3/requests/0/note", nlohmann::json::parse(R"({"any": [1, 2]})")},
    };
    for (const auto& [pointer, value] : kept)
        EXPECT_EQ(written.value(nlohmann::json::json_pointer(pointer), nlohmann::json()), value)
            << pointer;
    EXPECT_EQ(ReadBack(PlanToJson(plan)), plan);
}

TEST(PlanJson, RefusesDamagedForeignNewerAndBadFiles) {
    struct Case {
        const char* text;
        const char* message; // a part of the error
    };
    // The cases run from text the parser rejects (empty, cut short, a number too large for a
    // double), to JSON that is not a plan or is of another version, to members of the wrong type
    // or out of range. Each message part includes the member's path, for example
    // staff.3.requests[0].day.
    const Case cases[] = {
        {"", "計画ファイルが壊れています"},
        {R"({"format": "varomel-plan", )", "計画ファイルが壊れています"},
        {"{\"format\": \"varomel-plan\", \"version\": 1, \"x\": \"\x82\xA0\"}",
         "計画ファイルが壊れています"},
        {R"({"format": "varomel-plan", "version": 1, "x": 1e999})", "計画ファイルが壊れています"},
        {"[1, 2]", "勤務計画ファイルではありません。"},
        {R"({"format": "other", "version": 1})", "勤務計画ファイルではありません。"},
        {R"({"version": 1})", "勤務計画ファイルではありません。"},
        {R"({"format": "varomel-plan", "version": 2})", "新しい版"},
        {R"({"format": "varomel-plan"})", "version: 1 から 1 までの整数"},
        {R"({"format": "varomel-plan", "version": "1"})", "version: 1 から 1 までの整数"},
        {R"({"format": "varomel-plan", "version": 0})", "version: 1 から 1 までの整数"},
        {R"({"format": "varomel-plan", "version": 1, "staff": []})", "staff: オブジェクト"},
        {R"({"format": "varomel-plan", "version": 1, "staff": {"81": {}}})", "staff.81: 1 から 80"},
        {R"({"format": "varomel-plan", "version": 1, "staff": {"x": {}}})", "staff.x: 1 から 80"},
        {R"({"format": "varomel-plan", "version": 1,
            "staff": {"3": {"requests": [{"day": 5}, {"day": 32}]}}})",
         "staff.3.requests[0].kind"},
        {R"({"format": "varomel-plan", "version": 1,
            "staff": {"3": {"requests": [{"day": 32, "kind": "dayOff"}]}}})",
         "staff.3.requests[0].day: 1 から 31"},
        {R"({"format": "varomel-plan", "version": 1,
            "staff": {"3": {"requests": [{"day": 2, "kind": "wanted"}]}}})",
         "staff.3.requests[0].duty"},
        {R"({"format": "varomel-plan", "version": 1,
            "staff": {"1": {"previousMonth": ["", "", "", "", "", "", "", ""]}}})",
         "staff.1.previousMonth: 前月の最後の 7 日分まで"},
        {R"({"format": "varomel-plan", "version": 1, "staff": {"1": {"id": "a b"}}})",
         "staff.1.id: 英数字と - で 64 文字まで"},
        {R"({"format": "varomel-plan", "version": 1, "staff": {"1": {"id": ""}}})",
         "staff.1.id: 英数字と - で 64 文字まで"},
        {R"({"format": "varomel-plan", "version": 1, "staff": {"1": {"id": 7}}})",
         "staff.1.id: 英数字と - で 64 文字まで"},
        {R"({"format": "varomel-plan", "version": 1, "duties": {"日勤夜勤A": {}}})",
         "duties.日勤夜勤A: 勤務記号"},
        {R"({"format": "varomel-plan", "version": 1, "duties": {"한": {}}})",
         "duties.한: Shift-JIS で表せない文字を含む勤務記号"},
        {R"({"format": "varomel-plan", "version": 1,
            "staff": {"3": {"requests": [{"day": 2, "kind": "wanted", "duty": "夜😀"}]}}})",
         "staff.3.requests[0].duty: Shift-JIS で表せない文字を含む勤務記号"},
        {R"({"format": "varomel-plan", "version": 1, "duties": {"夜": {"night": 1}}})",
         "duties.夜.night: true か false"},
        {R"({"format": "varomel-plan", "version": 1,
            "successions": [{"first": "夜", "next": "日", "kind": "forbidden", "weight": -1}]})",
         "successions[0].weight: 0 から 1000000"},
        {R"({"format": "varomel-plan", "version": 1,
            "successions": [{"first": "夜", "next": "日", "kind": "never"}]})",
         "successions[0].kind: \"forbidden\"、\"required\"、\"onlyAfter\" のどれか"},
        {R"({"format": "varomel-plan", "version": 1, "contract": {"minDaysOff": {"weight": 2}}})",
         "contract.minDaysOff: \"value\" がありません"},
        {R"({"format": "varomel-plan", "version": 1,
            "contract": {"minDaysOff": {"value": 8, "hard": "yes"}}})",
         "contract.minDaysOff.hard: true か false"},
        {R"({"format": "varomel-plan", "version": 1,
            "cover": {"日": {"weekday": {"required": {"value": 81}}}}})",
         "cover.日.weekday.required.value: 0 から 80"},
        {R"({"format": "varomel-plan", "version": 1,
            "cover": {"日": {"days": {"0": {}}}}})",
         "cover.日.days.0: 1 から 31"},
        {R"({"format": "varomel-plan", "version": 1,
            "contract": {"maxCount": {"夜": {"value": 2.5}}}})",
         "contract.maxCount.夜.value: 0 から 44640"},
    };
    for (const Case& c : cases) {
        // A fresh full plan for each case, so a refusal that changed the plan is caught in that
        // case alone.
        RosterPlan plan = FullPlan();
        std::string error;
        EXPECT_FALSE(PlanFromJson(c.text, plan, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << "\n" << error;
        // Refusal is all or nothing: even members read before the bad one must not reach the plan.
        EXPECT_EQ(plan, FullPlan()) << "a refused file leaves the plan alone: " << c.text;
    }
}

// A plan whose member "kept" (unknown to this version) holds value.
std::string PlanKeeping(const std::string& value) {
    // The value is raw JSON spliced in without escaping; it lands in a top-level member this
    // version does not know.
    return R"({"format": "varomel-plan", "version": 1, "kept": )" + value + "}";
}

std::string Repeated(const std::string& part, std::size_t times) {
    std::string text;
    text.reserve(part.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text += part;
    return text;
}

// Reading and writing back recurse: a file nested deeper than any plan is refused up front.
TEST(PlanJson, NestingDeeperThanAnyPlanIsRefused) {
    // Unbalanced, wide and object nesting are all refused. The limit sits between 64 empty arrays,
    // which are refused, and 63 arrays around a number, which are read.
    const std::pair<std::string, bool> cases[] = {
        {PlanKeeping(std::string(50000, '[')), false},
        {PlanKeeping(Repeated("[", 10000) + Repeated("]", 10000)), false},
        {PlanKeeping(Repeated("{\"a\":", 5000) + "1" + Repeated("}", 5000)), false},
        {PlanKeeping(Repeated("[", 64) + Repeated("]", 64)), false},
        {PlanKeeping(Repeated("[", 63) + "1" + Repeated("]", 63)), true},
    };
    for (const auto& [text, read] : cases) {
        RosterPlan plan = FullPlan();
        std::string error;
        EXPECT_EQ(PlanFromJson(text, plan, error), read) << text.size() << " bytes: " << error;
        if (read) {
            // A file just inside the limit must also be written back in a form that reads again.
            EXPECT_EQ(ReadBack(PlanToJson(plan)), plan);
            continue;
        }
        // Even the 50000 unclosed brackets get the depth message, not the damaged-file one, so
        // depth is judged before the text is found incomplete.
        EXPECT_NE(error.find("64 段より深く入れ子"), std::string::npos) << error;
        EXPECT_EQ(plan, FullPlan());
    }
}

// Indenting a wide member kept from another version would triple the file; what is read goes
// back at about its size.
TEST(PlanJson, WritesBackAboutTheSizeItRead) {
    // The first case is a million-element flat array of about 2 MB; indented, each zero would get
    // its own line. The second case is 100000 empty arrays, three levels short of the depth limit.
    const std::string cases[] = {
        PlanKeeping("[" + Repeated("0,", 1000000) + "0]"),
        PlanKeeping(Repeated("[", 61) + Repeated("[],", 100000) + "[]" + Repeated("]", 61)),
    };
    for (const std::string& text : cases) {
        RosterPlan plan;
        std::string error;
        ASSERT_TRUE(PlanFromJson(text, plan, error)) << error;
        const std::string written = PlanToJson(plan);
        // 1u << 20 is 1048576 bytes, the room allowed over the size that was read.
        EXPECT_LE(written.size(), text.size() + (1u << 20));
        EXPECT_EQ(ReadBack(written), plan);
    }
    // A plan of this version's own members stays indented for people to read.
    EXPECT_NE(PlanToJson(FullPlan()).find("\n  \"version\": 1"), std::string::npos);
}

TEST(PlanPathFor, PutsThePlanBesideTheRoster) {
    // Only a final lowercase .vkt is replaced. Anything else, including .VKT or a .vkt earlier in
    // the name, gets .vkp appended.
    const std::pair<const char*, const char*> cases[] = {
        {"/home/u/7月.vkt", "/home/u/7月.vkp"},
        {"roster.vkt", "roster.vkp"},
        {"roster", "roster.vkp"},
        {"roster.vkt.bak", "roster.vkt.bak.vkp"},
        {"ROSTER.VKT", "ROSTER.VKT.vkp"},
    };
    for (const auto& [roster, plan] : cases)
        EXPECT_EQ(PlanPathFor(roster), plan) << roster;
}

class PlanFiles : public ::testing::Test {
protected:
    // Counts entries in the temporary folder, so a temporary file left behind by a write shows up.
    std::size_t FileCount() const {
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            ++files;
        return files;
    }

    TempDir dir;
    std::string error;
};

TEST_F(PlanFiles, WrittenPlanReadsBack) {
    const std::string path = dir.File("7.vkp");
    ASSERT_TRUE(WritePlanFile(path, FullPlan(), error)) << error;
    // The file holds exactly the JSON text, with nothing added around it.
    EXPECT_EQ(ReadBytes(path), PlanToJson(FullPlan()));
    RosterPlan plan;
    EXPECT_EQ(ReadPlanFile(path, plan, error), PlanFileState::Read) << error;
    EXPECT_EQ(plan, FullPlan());
}

TEST_F(PlanFiles, MissingFileLeavesTheDefaultPlan) {
    RosterPlan plan;
    // A missing file is not an error: its state is Missing, the error is empty and the plan is
    // untouched.
    EXPECT_EQ(ReadPlanFile(dir.File("none.vkp"), plan, error), PlanFileState::Missing);
    EXPECT_EQ(plan, RosterPlan{});
    EXPECT_EQ(error, "");
}

TEST_F(PlanFiles, RefusedFileIsNamedAndLeftUntouched) {
    const std::string path = dir.File("damaged.vkp");
    WriteBytes(path, "{\"format\": ");
    RosterPlan plan = FullPlan();
    EXPECT_EQ(ReadPlanFile(path, plan, error), PlanFileState::Refused);
    // rfind at 0 checks that the error starts with the path, followed by a newline and the
    // damaged-file message.
    EXPECT_EQ(error.rfind(path + " を開けません。\n計画ファイルが壊れています", 0), 0u) << error;
    EXPECT_EQ(plan, FullPlan());
    // Refusing a file must not rewrite or truncate it.
    EXPECT_EQ(ReadBytes(path), "{\"format\": ");

    // A folder passed as the path is also Refused, with its own message.
    EXPECT_EQ(ReadPlanFile(dir.Path(), plan, error), PlanFileState::Refused);
    EXPECT_NE(error.find("フォルダーは開けません。"), std::string::npos) << error;
}

// Numbers written out in full grow ("1e14" is written 100000000000000.0): a file that reads
// but would be written beyond what is read is refused at once, so nothing saves what cannot be
// opened again.
TEST_F(PlanFiles, APlanThatWouldBeWrittenTooLargeToReadIsRefused) {
    const std::string path = dir.File("grows.vkp");
    // 3,800,000 copies of 1e14 make about 19 MB. Written as 100000000000000.0 they would grow to
    // about 68 MB, so the file is refused when read, with the same message as a non-plan file.
    WriteBytes(path, PlanKeeping("[" + Repeated("1e14,", 3800000) + "1]"));
    RosterPlan plan = FullPlan();
    EXPECT_EQ(ReadPlanFile(path, plan, error), PlanFileState::Refused);
    EXPECT_NE(error.find("勤務計画ファイルではありません"), std::string::npos) << error;
    EXPECT_EQ(plan, FullPlan());
}

TEST_F(PlanFiles, FailedWriteKeepsTheOldFile) {
    const std::string path = dir.File("7.vkp");
    ASSERT_TRUE(WritePlanFile(path, RosterPlan{}, error)) << error;
    const std::string old = ReadBytes(path);
    // The size limit lives only for this one write. Its bound, 16 bytes over the empty plan's
    // file, is too small for FullPlan's text.
    const bool written = [&] {
        const FileSizeLimit limit(old.size() + 16);
        return WritePlanFile(path, FullPlan(), error);
    }();
    EXPECT_FALSE(written);
    // The error is exactly the path and the disk-space message, and the old bytes stay in place.
    EXPECT_EQ(error, path + " に保存できません。\nディスクの空き領域が足りません。");
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(FileCount(), 1u) << "a temporary file was left behind";

    // A missing parent folder fails with its own message instead of creating the folder.
    EXPECT_FALSE(WritePlanFile(dir.File("no/such/folder.vkp"), FullPlan(), error));
    EXPECT_NE(error.find("保存先のフォルダーが見つかりません。"), std::string::npos) << error;
}

} // namespace
