// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/ProgramProcess.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <thread>

// Starts a child with posix_spawnp and follows it through waitpid. Running() is the polling step
// that WaitForEnd and the destructor share: the call that finds the child ended also reaps it and
// stores its wait status, so later calls answer from status_.
extern char** environ;

namespace {

// The char* array that exec takes, over strings that outlive it.
std::vector<char*> Pointers(const std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (const std::string& s : strings)
        pointers.push_back(const_cast<char*>(s.c_str()));
    // exec finds the end of the array by this null pointer.
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ProgramProcess::ProgramProcess(const std::vector<std::string>& command,
                               const std::vector<std::string>& extraEnvironment) {
    if (command.empty())
        throw std::invalid_argument("no command to start");
    // The child inherits DISPLAY and the platform choice; an extra entry
    // replaces an inherited one of the same name.
    std::vector<std::string> environment = extraEnvironment;
    const auto given = [&](std::string_view entry) {
        // Keeping the '=' makes the whole name count: "A=1" gives "A=", which an extra "AB=2" does
        // not match.
        const std::string_view name = entry.substr(0, entry.find('=') + 1);
        for (const std::string& extra : extraEnvironment)
            if (extra.starts_with(name))
                return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!given(*e))
            environment.emplace_back(*e);
    const std::vector<char*> argv = Pointers(command), envp = Pointers(environment);
    // The error comes back as the return value, not in errno.
    if (const int e = posix_spawnp(&pid_, argv[0], nullptr, nullptr, argv.data(), envp.data()))
        throw std::runtime_error("cannot start " + command[0] + ": " + std::strerror(e));
}

ProgramProcess::~ProgramProcess() {
    if (Running()) {
        kill(pid_, SIGKILL);
        int status = 0;
        // Reaps the killed child, which would otherwise stay a zombie.
        waitpid(pid_, &status, 0);
    }
}

bool ProgramProcess::Running() {
    // Once reaped, the pid may belong to another process, so it is not waited for again.
    if (status_)
        return false;
    int status = 0;
    // With WNOHANG, waitpid returns 0 at once while the child runs.
    if (waitpid(pid_, &status, WNOHANG) == pid_)
        status_ = status;
    return !status_;
}

std::optional<int> ProgramProcess::WaitForEnd(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (Running()) {
        // Checked after Running(), so even a zero timeout polls once.
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return status_;
}

std::string ProgramProcess::DescribeStatus(int status) {
    if (WIFEXITED(status))
        return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return std::string("killed by signal ") + strsignal(WTERMSIG(status));
    return "wait status " + std::to_string(status);
}
