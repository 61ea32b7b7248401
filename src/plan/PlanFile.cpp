#include "plan/PlanFile.h"

#include "plan/PlanJson.h"
#include "platform/CDiskFile.h"
#include "platform/FileErrorText.h"

#include <cerrno>
#include <utility>

namespace {

// Far more than any plan of 80 rows: a larger file is not a plan and is not read into memory.
constexpr std::uint64_t kMaxPlanBytes = 64 * 1024 * 1024;

} // namespace

std::string PlanPathFor(const std::string& rosterPath) {
    const std::string roster = ".vkt";
    if (rosterPath.size() > roster.size() &&
        rosterPath.compare(rosterPath.size() - roster.size(), roster.size(), roster) == 0)
        return rosterPath.substr(0, rosterPath.size() - roster.size()) + ".vkp";
    return rosterPath + ".vkp";
}

PlanFileState ReadPlanFile(const std::string& path, RosterPlan& plan, std::string& error) {
    CDiskFile file;
    if (!file.OpenForReading(path)) {
        if (file.Error() == ENOENT)
            return PlanFileState::Missing;
        error = path + " を開けません。\n" + OpenFailureReason(file.Error());
        return PlanFileState::Refused;
    }
    const std::uint64_t length = file.GetLength();
    if (length > kMaxPlanBytes) {
        error = path + " を開けません。\n勤務計画ファイルではありません。";
        return PlanFileState::Refused;
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    if (file.Read(text.data(), text.size()) != text.size()) {
        error = path + " を開けません。\n" + OpenFailureReason(file.Error());
        return PlanFileState::Refused;
    }
    std::string reason;
    RosterPlan read;
    if (!PlanFromJson(text, read, reason)) {
        error = path + " を開けません。\n" + reason;
        return PlanFileState::Refused;
    }
    // Numbers written out in full can make the text grow; a plan that would be saved larger
    // than it could be read again is refused now, not after the save.
    if (PlanToJson(read).size() > kMaxPlanBytes) {
        error = path + " を開けません。\n勤務計画ファイルではありません。";
        return PlanFileState::Refused;
    }
    plan = std::move(read);
    return PlanFileState::Read;
}

bool WritePlanFile(const std::string& path, const RosterPlan& plan, std::string& error) {
    const std::string text = PlanToJson(plan);
    CDiskFile file;
    if (file.OpenForWriting(path, FileKind::Plan) && file.Write(text.data(), text.size()) &&
        file.Commit())
        return true;
    error = path + " に保存できません。\n" + SaveFailureReason(file.Error());
    return false;
}
