/*
 * Starts a program with posix_spawn from an argument vector, waits for it, and collects what it
 * wrote. stdin is /dev/null. stdout and stderr go to files in a temporary folder and are read back
 * whole once the child ends. RunInLocale puts /usr/bin/env in front of the arguments, so the
 * child's locale is set by env and overrides the LC_ALL=C that RunProgram passes.
 */
#include "RunProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "TempFolder.h"

extern char** environ;

namespace tap::test {

ProgramRun RunProgram(const std::vector<std::string>& args, const std::string& workingFolder) {
    ProgramRun run;
    // With no arguments nothing is started, and the status stays -1.
    if (args.empty()) return run;
    TempFolder outputs;
    const std::string outPath = outputs / "out", errPath = outputs / "err";
    // Copied because argv needs non-const char pointers. words must outlive the spawn.
    std::vector<std::string> words = args;
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // The C locale: the texts as written, whatever the session speaks (a test of another language
    // runs the program through env with its own).
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (std::string_view(*variable).rfind("LC_ALL=", 0) != 0) variables.emplace_back(*variable);
    variables.emplace_back("LC_ALL=C");
    std::vector<char*> envp;
    for (auto& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    pid_t pid = 0;
    // posix_spawn does not search PATH, so argv[0] must be a path to the file.
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    // Waits again when a signal interrupts waitpid.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = ReadWholeFile(outPath);
    run.err = ReadWholeFile(errPath);
    return run;
}

ProgramRun RunInLocale(const std::string& locale, std::vector<std::string> args,
                       const std::vector<std::string>& variables) {
    // env unsets LANGUAGE and LC_MESSAGES before setting LC_ALL and LANG, so only the given locale
    // decides the language.
    std::vector<std::string> env{"/usr/bin/env", "-u", "LANGUAGE", "-u", "LC_MESSAGES", "LC_ALL=" + locale, "LANG=" + locale};
    env.insert(env.end(), variables.begin(), variables.end());
    args.insert(args.begin(), env.begin(), env.end());
    return RunProgram(args);
}

}  // namespace tap::test
