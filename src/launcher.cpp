// SPDX-License-Identifier: MIT
// The `orvane` executable. A status bar may run `orvane --status` every second, and loading
// Qt's widget libraries costs far more than the answer: so this executable links no Qt at
// all and asks a running copy itself. It loads the commands without a display
// (liborvane-commands.so, on Qt Core alone) when no copy runs or for --report, --help and
// --version, and the program proper (liborvane-program.so) to run as the tray program.

#include "status/statusclient.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

namespace {

using EntryPoint = int (*)(int, char**);

// Only the plain form, `orvane --status ...` with options this client knows; anything
// else (help, a mistake, Qt's options) is the program's to answer, in its own words.
std::optional<int> AnswerStatus(int argc, char* argv[])
{
    if (argc < 2 || std::strcmp(argv[1], "--status") != 0)
        return std::nullopt;
    const std::vector<std::string_view> arguments(argv + 2, argv + argc);
    std::string error;
    const std::optional<StatusOptions> options = ParseStatusOptions(arguments, error);
    const std::string path = QuickSocketPath();
    if (!options || path.empty())
        return std::nullopt;
    return AnswerLive(path, *options);
}

// `orvane --show`, the start from the desktop's menu: a copy that runs already brings its window
// to the front and this one ends quietly. With none running (or one that cannot answer), the
// program starts as ever, and a copy that runs but does not answer is told as a plain start
// tells it.
bool ShownByRunningCopy(int argc, char* argv[])
{
    if (argc != 2 || std::strcmp(argv[1], "--show") != 0)
        return false;
    std::string reply;
    const std::string path = QuickSocketPath();
    return !path.empty() &&
           AskRunningCopy(path, StatusRequest{RequestKind::Show}, reply) == Reach::Answered &&
           reply == "shown\n";
}

std::string ExecutableFolder()
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return ".";
    const std::string file(path, size_t(length));
    return file.substr(0, file.rfind('/'));
}

// Beside the executable in the build tree; in the private library folder once installed.
EntryPoint Load(const std::string& library, const char* entry)
{
    const std::string folder = ExecutableFolder();
    for (const std::string& path :
         {folder + '/' + library, folder + "/" ORVANE_PROGRAM_LIBRARIES "/" + library}) {
        if (::access(path.c_str(), F_OK) != 0)
            continue;
        void* handle = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (const auto function = handle ? reinterpret_cast<EntryPoint>(::dlsym(handle, entry)) : nullptr)
            return function;
        std::fprintf(stderr, "orvane: cannot load %s: %s\n", path.c_str(), ::dlerror());
        std::exit(127);
    }
    std::fprintf(stderr, "orvane: %s is missing beside %s\n", library.c_str(), folder.c_str());
    std::exit(127);
}

// The commands that need no display, when they come first; anything else, and Qt's options
// before them, is the program's to read.
bool IsCommand(int argc, char* argv[])
{
    if (argc < 2)
        return false;
    const std::string_view first = argv[1];
    return first == "--status" || first == "--report" || first == "--help" || first == "-h" ||
           first == "--version";
}

} // namespace

int main(int argc, char* argv[])
{
    if (const std::optional<int> exitCode = AnswerStatus(argc, argv))
        return *exitCode;
    if (ShownByRunningCopy(argc, argv))
        return 0;
    if (IsCommand(argc, argv)) {
        const int exitCode = Load("liborvane-commands.so", "OrvaneCommandMain")(argc, argv);
        if (exitCode >= 0)
            return exitCode;
    }
    return Load("liborvane-program.so", "OrvaneProgramMain")(argc, argv);
}
