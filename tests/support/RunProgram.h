#pragma once
// Runs a program of this project (the converter, the command-line tool) as the person's shell
// would, but by argument vector: no command interpreter, so a path with blanks or quotes
// arrives whole.
#include <string>
#include <vector>

namespace tap::test {

struct ProgramRun {
    int status = -1;  // exit status; 128 + signal when killed; -1 when it could not start
    std::string out;
    std::string err;
};

// args[0] is the program's path. stdin reads nothing; stdout and stderr are collected whole. The
// program runs in the C locale.
ProgramRun RunProgram(const std::vector<std::string>& args, const std::string& workingFolder = {});

// The same in locale (LC_ALL and LANG; LANGUAGE and LC_MESSAGES unset, so that nothing else of the
// environment chooses the language), with the further variables given ("NAME=value").
ProgramRun RunInLocale(const std::string& locale, std::vector<std::string> args,
                       const std::vector<std::string>& variables = {});

}  // namespace tap::test
