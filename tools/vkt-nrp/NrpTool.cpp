#include "NrpTool.h"

#include "doc/CZelDoc.h"
#include "plan/NrpRoster.h"
#include "plan/RosterChecker.h"
#include "platform/SjisText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

constexpr int kDone = 0;
constexpr int kBroken = 1;
constexpr int kBadInput = 2;
constexpr int kMonday = 1;

std::string DateTextOf(const RosterMonth& month) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X%02X%02X", static_cast<unsigned>(month.year),
                  static_cast<unsigned>(month.month), 1u);
    return text;
}

void PrintViolation(std::ostream& out, const Violation& violation) {
    out << ViolationKindName(violation.kind) << '\t' << (violation.hard ? "hard" : "soft") << '\t'
        << violation.Penalty() << '\t' << sjis::ToUtf8(violation.message) << '\n';
}

} // namespace

int NrpTool::Run(std::span<const std::string> arguments) {
    if (arguments.size() == 3 && arguments[1] == "--evaluate") {
        m_instancePath = arguments[0];
        return Evaluate(arguments[2]);
    }
    const bool withSolution = arguments.size() == 5 && arguments[3] == "--solution";
    if ((arguments.size() == 3 || withSolution) && arguments[1] == "--roster") {
        m_instancePath = arguments[0];
        return WriteRoster(arguments[2], withSolution ? arguments[4] : std::string());
    }
    return Usage();
}

// The benchmark's days are scored as a month that starts on a Monday, whatever its length.
int NrpTool::Evaluate(const std::string& solutionPath) {
    auto record = std::make_unique<RosterRecord>();
    RosterPlan plan;
    NrpSolution solution;
    if (!ReadInstance(m_instancePath) || !MakeRoster(*record, plan) ||
        !ReadSolution(solutionPath, solution))
        return kBadInput;
    PutNrpSolution(m_instance, solution, *record);
    const std::vector<DayType> types = DayTypesOfMonth({2027, 2, m_instance.horizon}, {});
    const CheckResult result = CheckRoster(*record, plan, types, kMonday);
    for (const Violation& violation : result.violations)
        PrintViolation(m_out, violation);
    m_out << "hard " << result.hardViolations << "\npenalty " << result.penalty << '\n';
    return result.hardViolations == 0 ? kDone : kBroken;
}

int NrpTool::WriteRoster(const std::string& rosterPath, const std::string& solutionPath) {
    if (!ReadInstance(m_instancePath))
        return kBadInput;
    const std::optional<RosterMonth> month = NrpMonth(m_instance.horizon);
    if (!month) {
        m_err << m_instancePath << ": a horizon of " << m_instance.horizon
              << " days: no month from February 2027 to 2099 starts on a Monday with as many "
                 "days\n";
        return kBadInput;
    }
    CZelDoc document;
    document.OnNewDocument();
    NrpSolution solution;
    if (!MakeRoster(document.m_record, document.m_plan) ||
        (!solutionPath.empty() && !ReadSolution(solutionPath, solution)))
        return kBadInput;
    PutNrpSolution(m_instance, solution, document.m_record);
    StoreFieldText(document.m_record.dateText, DateTextOf(*month));
    return document.OnSaveDocument(rosterPath) ? kDone : kBroken;
}

bool NrpTool::ReadInstance(const std::string& path) {
    std::string text;
    std::string error;
    if (!ReadText(path, text))
        return false;
    if (ReadNrpInstance(text, path, m_instance, error))
        return true;
    m_err << error << '\n';
    return false;
}

bool NrpTool::ReadSolution(const std::string& path, NrpSolution& solution) {
    std::string text;
    std::string error;
    if (!ReadText(path, text))
        return false;
    if (ReadNrpSolution(text, path, m_instance, solution, error))
        return true;
    m_err << error << '\n';
    return false;
}

bool NrpTool::MakeRoster(RosterRecord& record, RosterPlan& plan) {
    std::string error;
    if (NrpToRoster(m_instance, record, plan, error))
        return true;
    m_err << m_instancePath << ": " << error << '\n';
    return false;
}

bool NrpTool::ReadText(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    if (file && content << file.rdbuf()) {
        text = content.str();
        return true;
    }
    // An empty file reads nothing into the stream, which is not a failure to read.
    if (file && file.peek() == std::ifstream::traits_type::eof()) {
        text.clear();
        return true;
    }
    m_err << path << ": cannot read: " << std::strerror(errno) << '\n';
    return false;
}

int NrpTool::Usage() {
    m_err << "usage: vkt-nrp INSTANCE --evaluate SOLUTION\n"
             "       vkt-nrp INSTANCE --roster OUT.vkt [--solution SOLUTION]\n";
    return kBadInput;
}
