// SPDX-License-Identifier: MIT
#include "core/regularfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// After this many links the name is treated as a loop (ELOOP).
constexpr int MaxLinks = 40;

QString NotRegular()
{
    return QCoreApplication::translate("Problems", "It is not a regular file");
}

QString SystemReason(int error)
{
    // strerror's text is decoded in the local 8-bit encoding.
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closes the descriptor when it goes out of scope.
class Descriptor {
public:
    // Takes ownership of `fd`. A negative value, as from a failed open, is never closed.
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    // Copying is disabled so that the descriptor is closed exactly once.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd; }

private:
    int fd;
};

// Opens the file for writing, creating it when missing, and makes sure that what was
// opened is a regular file. O_NONBLOCK keeps a named pipe from holding the program up.
int OpenRegularForWriting(const QString& path, int flags, QString& error)
{
    QString target;
    // The name is resolved first, so that a link to a directory or device fails with a reason
    // instead of being opened.
    if (!RegularFileTarget(path, target, error))
        return -1;
    const int fd = ::open(QFile::encodeName(target).constData(),
                          O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | flags, 0666);
    if (fd < 0) {
        error = SystemReason(errno);
        return -1;
    }
    struct stat info {};
    // The opened descriptor is checked again, since the name may point elsewhere by the time it is
    // opened.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = NotRegular();
        return -1;
    }
    return fd;
}

bool WriteWhole(int fd, const QByteArray& bytes, QString& error)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        // A write interrupted by a signal is simply retried.
        if (written < 0 && errno == EINTR)
            continue;
        // A write that returns 0 is reported as a full disk (ENOSPC), which also keeps the loop
        // from spinning forever.
        if (written <= 0) {
            error = SystemReason(written < 0 ? errno : ENOSPC);
            return false;
        }
        done += written;
    }
    return true;
}

} // namespace

bool RegularFileTarget(const QString& path, QString& target, QString& error)
{
    QFileInfo info(path);
    // symLinkTarget gives an absolute name, so each step of a chain of relative links resolves
    // correctly.
    for (int links = 0; info.isSymLink() && links < MaxLinks; ++links)
        info.setFile(info.symLinkTarget());
    if (info.isSymLink()) {
        error = SystemReason(ELOOP);
        return false;
    }
    // A missing name passes, so callers can create it; `target` is then that missing path.
    if (info.exists() && !info.isFile()) {
        error = NotRegular();
        return false;
    }
    target = info.absoluteFilePath();
    return true;
}

bool AppendToRegularFile(const QString& path, const QByteArray& bytes, QString& error)
{
    const Descriptor file(OpenRegularForWriting(path, O_APPEND, error));
    if (file.get() < 0)
        return false;
    // The size before appending is what a partly written append is cut back to.
    struct stat before {};
    if (::fstat(file.get(), &before) != 0) {
        error = SystemReason(errno);
        return false;
    }
    if (!WriteWhole(file.get(), bytes, error)) {
        // Part of a line would make the next append start in the middle of it.
        if (::ftruncate(file.get(), before.st_size) != 0)
            error +=
                QCoreApplication::translate("Problems", " (and the part written could not be taken back)");
        return false;
    }
    // A connection's line is written once; it is worth its trip to the disk.
    ::fdatasync(file.get());
    return true;
}

bool ReadSmallRegularFile(const QString& path, qint64 largest, QByteArray& bytes, QString& error)
{
    // open follows links itself. O_NONBLOCK keeps opening a named pipe from waiting for a writer.
    const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0) {
        error = SystemReason(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = NotRegular();
        return false;
    }
    // The size is checked before the buffer is sized, so an oversized file is never read into
    // memory.
    if (info.st_size > largest) {
        error = QCoreApplication::translate("Problems", "It is larger than %1 bytes").arg(largest);
        return false;
    }
    bytes.resize(static_cast<qsizetype>(info.st_size));
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got =
            ::read(file.get(), bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = SystemReason(errno);
            return false;
        }
        // End of file arrived before the expected size.
        if (got == 0)
            break;
        filled += got;
    }
    // A file that shrank meanwhile gives what it had.
    bytes.truncate(filled);
    return true;
}

bool EmptyRegularFile(const QString& path, QString& error)
{
    // No O_TRUNC here: the file is emptied only after OpenRegularForWriting has found it to be a
    // regular file.
    const Descriptor file(OpenRegularForWriting(path, 0, error));
    if (file.get() < 0)
        return false;
    if (::ftruncate(file.get(), 0) != 0) {
        error = SystemReason(errno);
        return false;
    }
    return true;
}
