#pragma once
// vkt-nrp's command line:
//   vkt-nrp INSTANCE --evaluate SOLUTION
//   vkt-nrp INSTANCE --roster OUT.vkt [--solution SOLUTION]
//   vkt-nrp INSTANCE --solve (--seconds N | --iterations N) [--seed S] [--threads T]
//           [--out SOLUTION]
// Exit status: 0 done (for --evaluate and --solve: no hard rule broken), 1 hard rules broken or the
// roster not written, 2 bad arguments or unreadable input, with the reason on the error stream.
#include "plan/NrpInstance.h"

#include <memory>
#include <ostream>
#include <span>
#include <string>

struct RosterRecord;
struct RosterPlan;
struct SolveOptions;
struct SolveResult;
struct CheckResult;

class NrpTool {
public:
    NrpTool(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {}

    // The arguments after the program's name.
    int Run(std::span<const std::string> arguments);

private:
    int Evaluate(const std::string& solutionPath);
    int Solve(std::span<const std::string> options);
    int PrintChecked(const SolveResult& solved, const CheckResult& checked);
    int WriteRoster(const std::string& rosterPath, const std::string& solutionPath);
    bool ReadInstance(const std::string& path);
    bool ReadSolution(const std::string& path, NrpSolution& solution);
    bool MakeRoster(RosterRecord& record, RosterPlan& plan);
    bool WriteSolution(const std::string& path, const RosterRecord& record);
    bool ReadText(const std::string& path, std::string& text);
    bool ReadSolveOption(const std::string& name, const std::string& value, SolveOptions& solve,
                         std::string& outPath);
    bool ReadSolveOptions(std::span<const std::string> options, SolveOptions& solve,
                          std::string& outPath);
    bool UnknownOption(const std::string& name);
    int Usage();

    std::ostream& m_out;
    std::ostream& m_err;
    std::string m_instancePath;
    NrpInstance m_instance;
};
