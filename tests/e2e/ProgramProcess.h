#pragma once
// The program under test as a child process: started once, and either seen
// to end by itself (with its exit status) or killed when the scenario is over.

#include <chrono>
#include <optional>
#include <string>

#include <sys/types.h>

class ProgramProcess {
public:
    explicit ProgramProcess(const std::string& path); // throws when it cannot start
    ~ProgramProcess();                                // kills it if it still runs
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
