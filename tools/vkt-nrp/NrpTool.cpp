/*
 * A command-line tool over a benchmark instance with three modes chosen in Run; each reads the
 * instance into m_instance and turns it into a roster record and plan through NrpToRoster before
 * anything else. --evaluate puts a solution into the record and prints each violation the checker
 * finds; --solve gives every cell to the search engine, prints its statistics and the checker's
 * totals, and can write the solution; --roster saves a document, with a solution filled in when
 * given. Messages go to m_err and results to m_out, and the exit code is 0 when done, 1 on
 * violations or failed writes, 2 on bad input or usage.
 */
#include "NrpTool.h"

#include "doc/CZelDoc.h"
#include "plan/NrpRoster.h"
#include "plan/RosterChecker.h"
#include "platform/SearchOptionText.h"
#include "platform/SjisText.h"
#include "solve/SolveCells.h"
#include "solve/SolveRoster.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <optional>
#include <sstream>

namespace {

// Exit codes: kBroken covers hard violations, disagreeing scores and failed writes; kBadInput
// covers unreadable input and usage.
constexpr int kDone = 0;
constexpr int kBroken = 1;
constexpr int kBadInput = 2;
// The first weekday passed to the checker and the engine for every instance.
constexpr int kMonday = 1;

std::string DateTextOf(const RosterMonth& month) {
    // Year, month and day 1 each in upper-case hex; for month 2 of 2028 this gives "07EC0201",
    // well inside 16 bytes.
    char text[16];
    std::snprintf(text, sizeof text, "%04X%02X%02X", static_cast<unsigned>(month.year),
                  static_cast<unsigned>(month.month), 1u);
    return text;
}

void PrintViolation(std::ostream& out, const Violation& violation) {
    // One tab-separated line per violation: kind, hard or soft, penalty, message as UTF-8.
    out << ViolationKindName(violation.kind) << '\t' << (violation.hard ? "hard" : "soft") << '\t'
        << violation.Penalty() << '\t' << sjis::ToUtf8(violation.message) << '\n';
}

void PrintTotals(std::ostream& out, const CheckResult& result) {
    out << "hard " << result.hardViolations << "\npenalty " << result.penalty << '\n';
}

// A parsed option into its place, or its refusal onto err.
template <typename Number, typename Field>
bool Take(const std::optional<Number>& parsed, Field& field, const std::string& why,
          std::ostream& err) {
    // On refusal the field keeps its value and the parser's reason is printed.
    if (parsed)
        field = *parsed;
    else
        err << why << '\n';
    return parsed.has_value();
}

// The benchmark's days are scored as a month that starts on a Monday, whatever its length.
std::vector<DayType> DayTypesOf(const NrpInstance& instance) {
    // February 2027 starts on a Monday; only its year and start are used, the length being the
    // instance's horizon.
    return DayTypesOfMonth({2027, 2, instance.horizon}, {});
}

} // namespace

int NrpTool::Run(std::span<const std::string> arguments) {
    // The instance path is always the first argument and the mode the second; --evaluate takes
    // exactly three arguments.
    if (arguments.size() == 3 && arguments[1] == "--evaluate") {
        m_instancePath = arguments[0];
        return Evaluate(arguments[2]);
    }
    if (arguments.size() >= 2 && arguments[1] == "--solve") {
        m_instancePath = arguments[0];
        return Solve(arguments.subspan(2));
    }
    // --solution counts only as the fourth of exactly five arguments.
    const bool withSolution = arguments.size() == 5 && arguments[3] == "--solution";
    if ((arguments.size() == 3 || withSolution) && arguments[1] == "--roster") {
        m_instancePath = arguments[0];
        return WriteRoster(arguments[2], withSolution ? arguments[4] : std::string());
    }
    // Any other shape prints usage and returns kBadInput.
    return Usage();
}

int NrpTool::Evaluate(const std::string& solutionPath) {
    auto record = std::make_unique<RosterRecord>();
    RosterPlan plan;
    NrpSolution solution;
    // The solution is read last because ReadSolution parses it against m_instance, which
    // ReadInstance fills.
    if (!ReadInstance(m_instancePath) || !MakeRoster(*record, plan) ||
        !ReadSolution(solutionPath, solution))
        return kBadInput;
    PutNrpSolution(m_instance, solution, *record);
    const CheckResult result = CheckRoster(*record, plan, DayTypesOf(m_instance), kMonday);
    for (const Violation& violation : result.violations)
        PrintViolation(m_out, violation);
    PrintTotals(m_out, result);
    // Soft penalties alone still return kDone.
    return result.hardViolations == 0 ? kDone : kBroken;
}

// Every day of every employee is the engine's; the days come from the instance, not a month,
// so that the fortnights solve as the four-week instances do.
int NrpTool::Solve(std::span<const std::string> options) {
    SolveOptions solve;
    std::string outPath;
    auto record = std::make_unique<RosterRecord>();
    RosterPlan plan;
    // Options are read first, so a bad option is refused before the instance is opened.
    if (!ReadSolveOptions(options, solve, outPath) || !ReadInstance(m_instancePath) ||
        !MakeRoster(*record, plan))
        return kBadInput;
    // Progress goes to m_err so m_out keeps only the final report.
    solve.progress = [this](const SolveProgress& progress) {
        m_err << std::fixed << std::setprecision(1) << progress.seconds << " s  "
              << progress.iterations << " moves  hard " << progress.hardViolations << "  penalty "
              << progress.penalty << '\n';
    };
    const std::vector<DayType> types = DayTypesOf(m_instance);
    const int staff = static_cast<int>(m_instance.staff.size());
    // Rows 1 to staff and days 1 to horizon: every cell of every employee is the engine's.
    const SolveResult solved = SolveRoster(
        {*record, plan, types, kMonday, BlockCells(1, staff, 1, m_instance.horizon)}, solve);
    PutSolveResult(solved, *record);
    // A failed write returns kBroken before anything is printed to m_out.
    if (!outPath.empty() && !WriteSolution(outPath, *record))
        return kBroken;
    m_out << "iterations " << solved.iterations << "\nseconds " << solved.seconds
          << "\nfirst-feasible " << solved.firstFeasibleSeconds << "\nfinal-at "
          << solved.bestSeconds << '\n';
    return PrintChecked(solved, CheckRoster(*record, plan, types, kMonday));
}

// The checker has the last word; an engine that scored otherwise is a fault to hear of.
int NrpTool::PrintChecked(const SolveResult& solved, const CheckResult& checked) {
    PrintTotals(m_out, checked);
    // A mismatch exits with kBroken even when both sides report no hard violation.
    if (checked.hardViolations != solved.hardViolations || checked.penalty != solved.penalty) {
        m_err << "the engine reported hard " << solved.hardViolations << ", penalty "
              << solved.penalty << ": not the checker's\n";
        return kBroken;
    }
    return checked.hardViolations == 0 ? kDone : kBroken;
}

bool NrpTool::ReadSolveOption(const std::string& name, const std::string& value,
                              SolveOptions& solve, std::string& outPath) {
    std::string why;
    if (name == "--seconds")
        return Take(ParseSearchSeconds(value, why), solve.seconds, why, m_err);
    if (name == "--seed")
        return Take(ParseSearchSeed(value, why), solve.seed, why, m_err);
    if (name == "--threads")
        return Take(ParseSearchThreads(value, why), solve.threads, why, m_err);
    if (name == "--iterations")
        return Take(ParseSearchIterations(value, why), solve.iterations, why, m_err);
    if (name != "--out")
        return UnknownOption(name);
    // Any value is taken; an empty one leaves outPath empty and no solution is written.
    outPath = value;
    return true;
}

bool NrpTool::ReadSolveOptions(std::span<const std::string> options, SolveOptions& solve,
                               std::string& outPath) {
    // Options come in name-value pairs; for "--seconds 5 --seed", at reaches 2 and at + 1 is 3,
    // not below the size, so the lone name is refused.
    for (std::size_t at = 0; at < options.size(); at += 2) {
        if (at + 1 >= options.size()) {
            m_err << options[at] << ": a value must follow\n";
            return false;
        }
        const std::string& name = options[at];
        const std::string& value = options[at + 1];
        if (!ReadSolveOption(name, value, solve, outPath))
            return false;
    }
    // At least one of seconds or iterations must be positive; a seed or thread count alone is
    // refused.
    if (solve.seconds > 0 || solve.iterations > 0)
        return true;
    m_err << "--solve needs --seconds or --iterations\n";
    return false;
}

int NrpTool::WriteRoster(const std::string& rosterPath, const std::string& solutionPath) {
    if (!ReadInstance(m_instancePath))
        return kBadInput;
    // The horizon must match the length of a month that starts on a Monday, or the roster has no
    // month to carry.
    const std::optional<RosterMonth> month = NrpMonth(m_instance.horizon);
    if (!month) {
        m_err << m_instancePath << ": a horizon of " << m_instance.horizon
              << " days: no month from February 2027 to 2099 starts on a Monday with as many "
                 "days\n";
        return kBadInput;
    }
    CZelDoc document;
    // OnNewDocument runs first so MakeRoster fills a fresh document's record and plan.
    document.OnNewDocument();
    NrpSolution solution;
    if (!MakeRoster(document.m_record, document.m_plan) ||
        (!solutionPath.empty() && !ReadSolution(solutionPath, solution)))
        return kBadInput;
    // Without --solution the solution stays default-constructed.
    PutNrpSolution(m_instance, solution, document.m_record);
    // Written after MakeRoster and PutNrpSolution, so the month chosen here is what gets saved.
    StoreFieldText(document.m_record.dateText, DateTextOf(*month));
    return document.OnSaveDocument(rosterPath) ? kDone : kBroken;
}

bool NrpTool::ReadInstance(const std::string& path) {
    std::string text;
    std::string error;
    // ReadText has already printed why the file could not be read.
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
    // The error is prefixed with the instance path.
    m_err << m_instancePath << ": " << error << '\n';
    return false;
}

bool NrpTool::WriteSolution(const std::string& path, const RosterRecord& record) {
    // Each employee gets one line: the id, then a tab and a code per day, "-" for an empty cell,
    // such as "id\tD\t-" over two days.
    std::ofstream file(path, std::ios::binary);
    for (std::size_t row = 0; row < m_instance.staff.size(); ++row) {
        file << m_instance.staff[row].id;
        for (int day = 0; day < m_instance.horizon; ++day) {
            const std::string code = FieldText(record.staff[row].dayCode[day]);
            file << '\t' << (code.empty() ? "-" : code);
        }
        file << '\n';
    }
    // The stream state after flush reflects the open and every write before it.
    if (file.flush())
        return true;
    m_err << path << ": cannot write: " << std::strerror(errno) << '\n';
    return false;
}

bool NrpTool::ReadText(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    // A file that fails to open stops here, with errno from the open reported below.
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

bool NrpTool::UnknownOption(const std::string& name) {
    m_err << name << ": unknown option\n";
    // Usage is printed too, and false stops ReadSolveOptions at this option.
    Usage();
    return false;
}

int NrpTool::Usage() {
    // The same kBadInput is what Run returns for any argument shape it does not know.
    m_err << "usage: vkt-nrp INSTANCE --evaluate SOLUTION\n"
             "       vkt-nrp INSTANCE --roster OUT.vkt [--solution SOLUTION]\n"
             "       vkt-nrp INSTANCE --solve (--seconds N | --iterations N) [--seed S]\n"
             "               [--threads T] [--out SOLUTION]\n";
    return kBadInput;
}
