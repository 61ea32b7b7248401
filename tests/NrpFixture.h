#pragma once
// A small benchmark instance of one week, written in the tests so that every penalty can be
// counted by hand, and a feasible solution of it.
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

// The file's lines; see NrpFixture.cpp for the numbers the error tests name.
Lines TinyInstanceLines();
Lines TinySolutionLines();
// Lines ended by CR LF, as the published files are.
std::string JoinCrLf(const Lines& lines);
