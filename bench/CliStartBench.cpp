// The command-line tool's cost for the subcommands that neither paints nor sounds: tapaccordo-cli,
// which starts without the window's and the sound's libraries, against tapaccordo-cli-full,
// which loads them all (as the one tool did before), in one run, on the same small piece.
//
//   build/bench/cli_start_bench [--runs N] [PIECE]
//
// CPU is the children's user + system time, as the kernel counts it; the machine's load is
// printed beside it, since a busy machine stretches the wall clock more than the CPU time.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Figures {
    double cpuMs = 0;   // a run, on average
    double wallMs = 0;
    bool ok = true;
};

double CpuMsOfChildren() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

Figures Time(const std::string& tool, const std::vector<std::string>& args, int runs) {
    std::vector<std::string> words = {tool};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    Figures figures;
    const double cpuBefore = CpuMsOfChildren();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs && figures.ok; ++i) {
        pid_t pid = 0;
        int status = 0;
        figures.ok = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0 &&
                     waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - start;
    posix_spawn_file_actions_destroy(&quiet);
    figures.cpuMs = (CpuMsOfChildren() - cpuBefore) / runs;
    figures.wallMs = wall.count() / runs;
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 100;
    std::string piece = std::string(TAPACCORDO_CORPUS_DIR) + "/mock1_handwritten.xml";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (argv[i][0] != '-') piece = argv[i];
        else {
            std::fprintf(stderr, "usage: cli_start_bench [--runs N] [PIECE]\n");
            return 2;
        }
    }
    const std::string folder = std::string(TAPACCORDO_BINARY_DIR) + "/bin/";
    double load[3] = {};
    getloadavg(load, 3);
    std::printf("%d runs each, %s, load average %.2f\n", runs, piece.c_str(), load[0]);
    std::printf("%-40s %10s %10s\n", "", "CPU (ms)", "wall (ms)");
    bool ok = true;
    const std::string normalized = std::string(TAPACCORDO_BINARY_DIR) + "/cli_start_bench.xml";
    const std::vector<std::vector<std::string>> commands = {{"import", piece}, {"voices", piece},
                                                            {"normalize", piece, normalized}};
    for (const auto& command : commands) {
        for (const char* tool : {"tapaccordo-cli-full", "tapaccordo-cli"}) {
            const Figures f = Time(folder + tool, command, runs);
            ok = ok && f.ok;
            std::printf("%-40s %10.2f %10.2f%s\n", (std::string(tool) + " " + command[0]).c_str(), f.cpuMs, f.wallMs,
                        f.ok ? "" : "   (failed)");
        }
    }
    std::remove(normalized.c_str());
    return ok ? 0 : 1;
}
