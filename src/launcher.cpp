// The `orvane` executable. A status bar may run `orvane --status` every second, and loading
// Qt's widget libraries costs far more than the answer: so this executable links no Qt at
// all, asks a running copy itself, and loads the program proper (liborvane-program.so)
// only when there is more to do: no copy runs, another command, or the tray program.

#include "status/statusclient.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

namespace {

using ProgramMain = int (*)(int, char**);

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

std::string ExecutableFolder()
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return ".";
    const std::string file(path, size_t(length));
    return file.substr(0, file.rfind('/'));
}

int RunProgram(int argc, char* argv[])
{
    // Beside the executable in the build tree; in the private library folder once installed.
    const std::string folder = ExecutableFolder();
    std::string tried;
    for (const char* relative : {"liborvane-program.so", ORVANE_PROGRAM_LIBRARY}) {
        const std::string path = folder + '/' + relative;
        if (::access(path.c_str(), F_OK) != 0)
            continue;
        void* library = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
        const auto entry =
            library ? reinterpret_cast<ProgramMain>(::dlsym(library, "OrvaneProgramMain")) : nullptr;
        if (entry)
            return entry(argc, argv);
        std::fprintf(stderr, "orvane: cannot load %s: %s\n", path.c_str(), ::dlerror());
        return 127;
    }
    std::fprintf(stderr, "orvane: the program's library is missing beside %s\n", folder.c_str());
    return 127;
}

} // namespace

int main(int argc, char* argv[])
{
    if (const std::optional<int> exitCode = AnswerStatus(argc, argv))
        return *exitCode;
    return RunProgram(argc, argv);
}
