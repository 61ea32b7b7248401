/*
 * Runs NrpTool on the arguments after the program name, writing to standard output and error, and
 * exits with its status.
 */
#include "NrpTool.h"

#include <iostream>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return NrpTool(std::cout, std::cerr).Run(arguments);
}
