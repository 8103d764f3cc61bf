// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program under test as a child process: started once, and either seen
// to end by itself (with its exit status) or killed when the scenario is over.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

class ProgramProcess {
public:
    // Runs the command line (the program, or a prefix such as valgrind and then
    // the program) with this environment and the extra NAME=VALUE entries.
    // Throws when it cannot start.
    ProgramProcess(const std::vector<std::string>& command, const std::vector<std::string>& extraEnvironment);
    ~ProgramProcess(); // kills it if it still runs
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    pid_t Pid() const { return pid_; }

    // The raw wait status once the process has ended, if it ends in time.
    std::optional<int> WaitForEnd(std::chrono::milliseconds timeout);
    bool Running();

    static std::string DescribeStatus(int status);

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};
