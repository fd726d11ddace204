// SPDX-License-Identifier: MIT
// A second process for the platform tests: it holds a pseudo-terminal the way a dialer
// holds a modem, opens it as other programs do, or runs one platform function as another
// copy of the program would.
// Commands come line by line on standard input; answers go line by line to standard output.

#include "platform/platform.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void Answer(const std::string& line)
{
    std::cout << line << std::endl;
}

// Prints the slave's name and keeps it open until told "release" (and again after "hold"),
// as a dialer does from one call to the next; the master stays open
// until standard input ends, so the device goes on existing after the release.
int HoldPty()
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        return 1;
    const std::string name = ::ptsname(master);
    int slave = ::open(name.c_str(), O_RDWR | O_NOCTTY);
    if (slave < 0)
        return 1;
    Answer(name);
    std::string command;
    while (std::getline(std::cin, command)) {
        if (command == "release" && slave >= 0) {
            ::close(slave);
            slave = -1;
            Answer("released");
        } else if (command == "hold" && slave < 0) {
            slave = ::open(name.c_str(), O_RDWR | O_NOCTTY);
            Answer(slave >= 0 ? "held" : "cannot hold");
        }
    }
    return 0;
}

// The descriptor number under which a child holds the device: far above the tests' own,
// so that a test may take the same number in its own process.
constexpr int ChildDescriptor = 700;

// Holds the device as descriptor ChildDescriptor until `commands` ends; at each "h" it
// hands it to a new process of its own and ends.
[[noreturn]] void HoldInChild(int commands)
{
    char command = 0;
    while (::read(commands, &command, 1) == 1) {
        if (command == 'h' && ::fork() != 0)
            ::_exit(0);
    }
    ::_exit(0);
}

class Opener {
public:
    explicit Opener(std::string device) : device(std::move(device)) {}
    ~Opener() { EndChild(); }

    // The answer to `command`.
    std::string Run(const std::string& command)
    {
        if (command == "probe")
            return std::to_string(platform::IsPortBusy("COM1"));
        if (command == "child") {
            const pid_t pid = StartChild();
            return pid > 0 ? std::to_string(pid) : "cannot child";
        }
        return Do(command) ? "done" : "cannot " + command;
    }

private:
    bool Do(const std::string& command)
    {
        if (command == "open")
            return Open();
        if (command == "close")
            return Close();
        if (command == "blink")
            return Open() && Close();
        if (command == "flock")
            return Open() && ::flock(kept.back(), LOCK_EX) == 0;
        if (command == "flood")
            return Flood();
        if (command == "touch")
            return ::utimensat(AT_FDCWD, device.c_str(), nullptr, 0) == 0;
        if (command == "handover")
            return HandOver();
        if (command == "end")
            return EndChild();
        return false;
    }

    bool Open()
    {
        const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY);
        if (fd >= 0)
            kept.push_back(fd);
        return fd >= 0;
    }

    bool Close()
    {
        if (kept.empty())
            return false;
        ::close(kept.back());
        kept.pop_back();
        return true;
    }

    // Enough opens and closes to overflow any inotify queue.
    bool Flood()
    {
        int events = 0;
        std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> events;
        for (int i = 0; i <= events; ++i) {
            if (!Open() || !Close())
                return false;
        }
        return events > 0;
    }

    pid_t StartChild()
    {
        int pipe[2];
        if (child > 0 || ::pipe2(pipe, O_CLOEXEC) != 0)
            return -1;
        const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (fd < 0 || ::dup2(fd, ChildDescriptor) < 0)
            return -1;
        ::close(fd);
        child = ::fork();
        if (child == 0) {
            // Standard input and output are the test's pipes, which must end with this helper.
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, STDIN_FILENO);
            ::dup2(null, STDOUT_FILENO);
            ::close(pipe[1]);
            HoldInChild(pipe[0]);
        }
        ::close(pipe[0]);
        ::close(ChildDescriptor);
        commands = pipe[1];
        return child;
    }

    // Returns once the first holder has ended and its successor holds the device.
    bool HandOver()
    {
        const bool handed =
            child > 0 && ::write(commands, "h", 1) == 1 && ::waitpid(child, nullptr, 0) == child;
        child = -1;
        return handed;
    }

    // Ends the holder; after a hand-over, the successor ends soon after.
    bool EndChild()
    {
        if (commands < 0)
            return false;
        ::close(commands);
        commands = -1;
        if (child > 0)
            ::waitpid(child, nullptr, 0);
        child = -1;
        return true;
    }

    std::string device;
    std::vector<int> kept;
    pid_t child = -1;
    int commands = -1;
};

// Opens the device that ORVANE_COM1 names as programs other than the dialer do, one command
// a line: "open" (and keep), "close" (the last kept), "blink" (open and close), "flock"
// (open, keep and lock), "flood", "touch" (its times, as a chmod would), "child" (holds it
// in a process of its own, answers that process's PID), "handover" (that process hands it
// to another and ends), "end"; answers "done", or "cannot" and the command. "probe"
// answers the port probe's answer for COM1, as another copy of the program would give it.
int OpenDevice()
{
    const char* device = std::getenv("ORVANE_COM1");
    if (device == nullptr)
        return 2;
    Opener opener(device);
    std::string command;
    while (std::getline(std::cin, command))
        Answer(opener.Run(command));
    return 0;
}

// Answers the first call, and the next call each time it is told "again"; holds whatever
// lock the first call took until standard input ends.
int SingleCopy(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Answer(platform::OtherCopyRunning() ? "1" : "0");
    std::string command;
    while (std::getline(std::cin, command)) {
        if (command == "again")
            Answer(platform::OtherCopyRunning() ? "1" : "0");
    }
    return 0;
}

int ProgramFolder(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Answer(platform::ProgramFolder().toStdString());
    return 0;
}

// Without any application object: the fallback screen.
int Screen()
{
    std::cout << platform::TwipsPerPixelX() << ' ' << platform::TwipsPerPixelY() << ' '
              << platform::ScreenWidthTwips() << ' ' << platform::ScreenHeightTwips() << std::endl;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "hold-pty")
        return HoldPty();
    if (mode == "single-copy")
        return SingleCopy(argc, argv);
    if (mode == "program-folder")
        return ProgramFolder(argc, argv);
    if (mode == "screen")
        return Screen();
    if (mode == "open-device")
        return OpenDevice();
    std::cerr << "usage: platform_helper hold-pty|single-copy|program-folder|screen|open-device\n";
    return 2;
}
