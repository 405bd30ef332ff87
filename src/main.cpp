/*
 * Drops the program's own name from the command line before runProgram sees it.
 */
#include "app/Program.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return purrnal::runProgram(args);
}
