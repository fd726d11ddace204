// A second process for the platform tests: it holds a pseudo-terminal the way a dialer
// holds a modem, or runs one platform function as another copy of the program would.
// Commands come line by line on standard input; answers go line by line to standard output.

#include "platform/platform.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include <fcntl.h>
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
    std::cerr << "usage: platform_helper hold-pty|single-copy|program-folder|screen\n";
    return 2;
}
