#include "platform/services/PosixProcessSpawner.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace bh {

namespace {

// The program's path, searched on PATH the way a shell would, or "" when there is none.
std::string findProgram(const std::string& name) {
    if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0 ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string_view dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const std::size_t colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        if (colon == std::string_view::npos) return {};
        dirs.remove_prefix(colon + 1);
    }
}

void writeErrno(int fd, int error) {
    // Best effort: the parent reads "no error" if this fails, and the program simply did not run.
    [[maybe_unused]] const ssize_t n = ::write(fd, &error, sizeof error);
}

}  // namespace

std::string PosixProcessSpawner::spawn(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return "no program given";
    const std::string program = findProgram(argv[0]);
    if (program.empty()) return argv[0] + " was not found";

    // Everything the children need is made here: between fork and exec only async-signal-safe
    // calls are allowed, since other threads (the store's, the loader's) may hold locks.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const char* file = program.c_str();

    // The grandchild reports a failed exec through this pipe; a successful exec closes it.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return std::string("no pipe: ") + std::strerror(errno);

    const pid_t child = ::fork();
    if (child < 0) {
        const int e = errno;
        ::close(report[0]);
        ::close(report[1]);
        return std::string("fork failed: ") + std::strerror(e);
    }
    if (child == 0) {
        ::close(report[0]);
        const pid_t grandchild = ::fork();
        if (grandchild < 0) {
            writeErrno(report[1], errno);
            ::_exit(1);
        }
        if (grandchild > 0) ::_exit(0);
        ::setsid();  // its own session: a Ctrl-C meant for the game does not reach it
        const int devnull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (devnull >= 0) ::dup2(devnull, STDIN_FILENO);
        ::execv(file, args.data());
        writeErrno(report[1], errno);
        ::_exit(127);
    }

    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int execError = 0;
    ssize_t got = 0;
    while ((got = ::read(report[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (got == static_cast<ssize_t>(sizeof execError) && execError != 0)
        return "could not start " + program + ": " + std::strerror(execError);
    return {};
}

}  // namespace bh
