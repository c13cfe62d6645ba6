#include "tool_runner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

void runTool(const std::vector<std::string>& args, const std::string& workDir)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("cannot start " + args.front());
    if (child == 0) {
        // Relative names the tool writes or reads come from running in the work directory.
        if (chdir(workDir.c_str()) == 0) {
            // The tools chatter about every object; the build log only needs failures.
            if (!freopen("/dev/null", "w", stdout))
                _exit(126);
            execv(args.front().c_str(), argv.data());
        }
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(args.front() + " failed on " + args.back());
}
