// SPDX-License-Identifier: MIT
// The `orvane` executable. A status bar may run `orvane --status` every second, and loading
// Qt's widget libraries costs far more than the answer: so this executable links no Qt at
// all and asks a running copy itself. It loads the commands without a display
// (liborvane-commands.so, on Qt Core alone) when no copy runs or for --report, --help and
// --version, and the program proper (liborvane-program.so) to run as the tray program.

#include "status/statusclient.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <limits.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using EntryPoint = int (*)(int, char**);

#if __SIZEOF_POINTER__ == 8
#define ORVANE_ELF_CLASS ELFCLASS64
#else
#define ORVANE_ELF_CLASS ELFCLASS32
#endif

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

// The folder this executable was started from, as the kernel tells it; empty without /proc.
// Never the current folder nor argv[0]: either is whatever the caller makes it.
std::string ExecutableFolder()
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0 || path[0] != '/')
        return {};
    const std::string file(path, size_t(length));
    return file.substr(0, file.rfind('/'));
}

// Beside the executable in the build tree, in the private library folder once installed;
// without /proc, only the private library folder as installed.
std::vector<std::string> LibraryFolders()
{
    const std::string folder = ExecutableFolder();
    if (folder.empty())
        return {ORVANE_INSTALLED_LIBRARIES};
    return {folder, folder + "/" ORVANE_PROGRAM_LIBRARIES};
}

// Why the file at `path` cannot be a whole library of this machine, or empty. A file cut
// short would load and then end the program with a bus error at its first use of what is
// missing; so the headers are read, and the file must hold everything they place in it.
std::string NotALibrary(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::strerror(errno);
    struct stat info {};
    ElfW(Ehdr) header{};
    std::string problem;
    const auto readAt = [fd](void* into, size_t size, off_t at) {
        return ::pread(fd, into, size, at) == ssize_t(size);
    };
    if (::fstat(fd, &info) != 0)
        problem = std::strerror(errno);
    else if (!S_ISREG(info.st_mode))
        problem = "not a regular file";
    else if (!readAt(&header, sizeof header, 0) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
             header.e_ident[EI_CLASS] != ORVANE_ELF_CLASS || header.e_type != ET_DYN ||
             header.e_phentsize != sizeof(ElfW(Phdr)))
        problem = "not a shared library of this machine";
    off_t end = off_t(header.e_shoff) + off_t(header.e_shnum) * off_t(header.e_shentsize);
    for (int i = 0; problem.empty() && i < header.e_phnum; ++i) {
        ElfW(Phdr) segment{};
        if (!readAt(&segment, sizeof segment, off_t(header.e_phoff + i * sizeof segment)))
            problem = "cut short in its headers";
        else if (segment.p_type == PT_LOAD)
            end = std::max(end, off_t(segment.p_offset + segment.p_filesz));
    }
    if (problem.empty() && end > info.st_size)
        problem = "cut short: " + std::to_string(info.st_size) + " of " + std::to_string(end) + " bytes";
    ::close(fd);
    return problem;
}

[[noreturn]] void CannotLoad(const std::string& path, const std::string& why)
{
    std::fprintf(stderr, "orvane: cannot load %s: %s\n", path.c_str(), why.c_str());
    std::exit(127);
}

EntryPoint Load(const std::string& library, const char* entry)
{
    const std::vector<std::string> folders = LibraryFolders();
    for (const std::string& folder : folders) {
        const std::string path = folder + '/' + library;
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0 && errno == ENOENT)
            continue;
        if (const std::string problem = NotALibrary(path); !problem.empty())
            CannotLoad(path, problem);
        void* handle = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (const auto function = handle ? reinterpret_cast<EntryPoint>(::dlsym(handle, entry)) : nullptr)
            return function;
        CannotLoad(path, ::dlerror());
    }
    std::string looked;
    for (const std::string& folder : folders)
        looked += (looked.empty() ? "" : " or ") + folder;
    std::fprintf(stderr, "orvane: %s is missing from %s\n", library.c_str(), looked.c_str());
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
