// SPDX-License-Identifier: MIT
#pragma once

// Pieces of the serial-port probe that tests reach directly: they turn names and file
// contents into answers without touching any device.

#include <QByteArray>
#include <QList>

#include <sys/types.h>

namespace platform::posix {

// Device that stands for a port: "COM1" to "COM4" (any letter case) name /dev/ttyS0 to
// /dev/ttyS3 unless ORVANE_COM1 to ORVANE_COM4 name another one. Empty for any other
// port name.
QByteArray PortDevice(const char* port);

// Every NAME under which another program may have made its lock file LCK..NAME for this
// device: its base name, the base name after resolving links, and the path after "/dev/"
// with each "/" turned into "_" (for both forms).
QList<QByteArray> LockNames(const QByteArray& device);

// Folders searched for LCK..NAME files: /run/lock and /var/lock, or the colon-separated
// list in ORVANE_LOCK_DIRS (tests use it, since they may not write to the real ones).
QList<QByteArray> LockFolders();

// The PID that a lock file names: ten ASCII digits with a line end by convention, or a
// 4-byte binary number from older programs. 0 when the contents name none.
qint64 LockFilePid(const QByteArray& contents);

// True when `table` (the text of /proc/locks) shows a lock held on the inode `ino` of the
// file system `dev` by any process but `ownPid`. Waiters ("->" lines) hold nothing.
bool LockTableHolds(const QByteArray& table, dev_t dev, ino_t ino, pid_t ownPid);

// How many times the probe has looked at every process's descriptors: tests tell by it a
// remembered answer from a full look.
int FullLookCount();

} // namespace platform::posix
