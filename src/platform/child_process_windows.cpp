#include "platform/child_process.h"

#include <windows.h>

#include <string>

#include "platform/wide_text.h"

namespace {

// What a new start of the game's program takes before it runs the task: its code, the
// library and the C++ runtime.
const std::size_t PROGRAM_BYTES = 64UL * 1024 * 1024;
// A fork costs nothing, a new start of a program does (seconds under Wine on a busy
// machine); the bound on the wall clock is for the task, so the start is allowed for.
const int PROGRAM_START_MILLISECONDS = 5000;

// Quoted so that CommandLineToArgvW and the C runtime give it back as it was.
std::wstring quoted(const std::wstring& argument)
{
    std::wstring text = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        text.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        text += c;
    }
    text.append(2 * backslashes, L'\\');
    return text + L"\"";
}

std::wstring ownProgram()
{
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
    path.resize(length < path.size() ? length : 0);
    return path;
}

HANDLE boundingJob(const ChildLimits& limits)
{
    const HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (!job)
        return nullptr;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION bounds{};
    bounds.BasicLimitInformation.LimitFlags =
        JOB_OBJECT_LIMIT_PROCESS_MEMORY | JOB_OBJECT_LIMIT_PROCESS_TIME |
        JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION;
    bounds.BasicLimitInformation.PerProcessUserTimeLimit.QuadPart =
        static_cast<LONGLONG>(limits.cpuSeconds) * 10000000;
    bounds.ProcessMemoryLimit = PROGRAM_BYTES + limits.extraMemoryBytes;
    if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &bounds, sizeof bounds)) {
        CloseHandle(job);
        return nullptr;
    }
    return job;
}

HANDLE handleOf(std::intptr_t value)
{
    return reinterpret_cast<HANDLE>(value);
}

}  // namespace

ChildProcess::~ChildProcess()
{
    if (process != -1) {
        TerminateProcess(handleOf(process), 1);
        WaitForSingleObject(handleOf(process), INFINITE);
        CloseHandle(handleOf(process));
    }
    if (watch != -1)
        CloseHandle(handleOf(watch));
}

Status ChildProcess::start(const ChildLimits& limits, const ChildTask& task,
                           const std::string& argument)
{
    if (process != -1 || watch != -1)
        return Failure{"a child process was already started"};
    const std::wstring program = ownProgram();
    if (program.empty())
        return Failure{"the game's own program cannot be named for a child process"};
    std::wstring commandLine = quoted(program);
    for (const std::string& part : childTaskArguments(task, argument))
        commandLine += L" " + quoted(wideText(part));

    const HANDLE job = boundingJob(limits);
    if (!job)
        return Failure{"no job to bound a child process (error " +
                       std::to_string(GetLastError()) + ")"};
    // What fails here is expected; its complaints are not the game's.
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE quiet = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                     OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (quiet != INVALID_HANDLE_VALUE) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = quiet;
        startup.hStdOutput = quiet;
        startup.hStdError = quiet;
    }
    // A crash ends the child without a dialog of the system's waiting for the player.
    const UINT errorMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    PROCESS_INFORMATION child{};
    // Suspended until it is in the job, so that not one instruction runs unbounded.
    const bool made = CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr,
                                     quiet != INVALID_HANDLE_VALUE, CREATE_SUSPENDED | CREATE_NO_WINDOW,
                                     nullptr, nullptr, &startup, &child);
    SetErrorMode(errorMode);
    if (quiet != INVALID_HANDLE_VALUE)
        CloseHandle(quiet);
    if (!made) {
        const DWORD code = GetLastError();
        CloseHandle(job);
        return Failure{"no child process could be made (error " + std::to_string(code) + ")"};
    }
    if (!AssignProcessToJobObject(job, child.hProcess)) {
        const DWORD code = GetLastError();
        TerminateProcess(child.hProcess, 1);
        CloseHandle(child.hThread);
        CloseHandle(child.hProcess);
        CloseHandle(job);
        return Failure{"a child process could not be bounded (error " + std::to_string(code) +
                       ")"};
    }
    ResumeThread(child.hThread);
    CloseHandle(child.hThread);
    process = reinterpret_cast<std::intptr_t>(child.hProcess);
    watch = reinterpret_cast<std::intptr_t>(job);
    deadline = std::chrono::steady_clock::now() +
               std::chrono::milliseconds(limits.wallMilliseconds + PROGRAM_START_MILLISECONDS);
    return {};
}

ChildOutcome ChildProcess::wait()
{
    if (process == -1)
        return outcome;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    const HANDLE child = handleOf(process);
    const bool ended =
        left > 0 && WaitForSingleObject(child, static_cast<DWORD>(left)) == WAIT_OBJECT_0;
    if (!ended) {
        TerminateProcess(child, 1);
        WaitForSingleObject(child, INFINITE);
    }
    DWORD status = 1;
    const bool known = GetExitCodeProcess(child, &status);
    CloseHandle(child);
    CloseHandle(handleOf(watch));
    process = -1;
    watch = -1;
    outcome = ended && known && status == 0 ? ChildOutcome::Passed : ChildOutcome::Failed;
    return outcome;
}
