#pragma once
// vkt-nrp's command line:
//   vkt-nrp INSTANCE --evaluate SOLUTION
//   vkt-nrp INSTANCE --roster OUT.vkt [--solution SOLUTION]
// Exit status: 0 done (for --evaluate: no hard rule broken), 1 hard rules broken or the roster
// not written, 2 bad arguments or unreadable input, with the reason on the error stream.
#include "plan/NrpInstance.h"

#include <memory>
#include <ostream>
#include <span>
#include <string>

struct RosterRecord;
struct RosterPlan;

class NrpTool {
public:
    NrpTool(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {}

    // The arguments after the program's name.
    int Run(std::span<const std::string> arguments);

private:
    int Evaluate(const std::string& solutionPath);
    int WriteRoster(const std::string& rosterPath, const std::string& solutionPath);
    bool ReadInstance(const std::string& path);
    bool ReadSolution(const std::string& path, NrpSolution& solution);
    bool MakeRoster(RosterRecord& record, RosterPlan& plan);
    bool ReadText(const std::string& path, std::string& text);
    int Usage();

    std::ostream& m_out;
    std::ostream& m_err;
    std::string m_instancePath;
    NrpInstance m_instance;
};
