// SPDX-License-Identifier: MIT
#pragma once

// Settings that ORV.DAT has no room for, kept in Orvane.conf (INI) in the data folder.
// With no file, or a value that makes no sense, each setting has its default, which
// leaves the program as it behaves without them.

#include <QList>
#include <QLoggingCategory>
#include <QString>

#include <array>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcSettings)

// The shares of a limit (in per cent) at which early warnings come.
constexpr int EarlyWarningLowest = 1;
constexpr int EarlyWarningHighest = 99;
constexpr int EarlyWarningsMost = 5;
// The shares offered when early warnings are first switched on.
inline const QList<int> EarlyWarningsSuggested{90};

// What tells that the machine is connected.
enum class Detection {
    SerialPort, // the modem's port is busy and the host name resolves
    Interface,  // a chosen network interface is up, running and has an address
    Metered,    // the system calls its primary connection metered or cellular
};

// The day of the month on which the month counter turns.
constexpr int BillingDayFirst = 1;
constexpr int BillingDayLast = 28;

constexpr int SerialPortCount = 4; // COM1 to COM4

// A data limit that is not set.
constexpr qint64 NoDataLimit = -1;

// Counting the bytes a connection carries, beside its time; off unless chosen.
struct DataSettings {
    bool count = false;
    // The interface whose bytes count; empty: the one the detection follows.
    QString interfaceName{};
    // Bytes per session, day and month (Counter's order); NoDataLimit when none.
    std::array<qint64, 3> limits{NoDataLimit, NoDataLimit, NoDataLimit};

    bool operator==(const DataSettings&) const = default;
};

// What happens when a counter reaches its limit: the warning alone, or the warning and, after a
// countdown the user can cancel, the connection taken down through NetworkManager.
enum class LimitAction { Warn, Disconnect };

struct Settings {
    // A desktop notification when a counter reaches its limit.
    bool notifications = true;
    // Ascending, none twice; empty: no early warning.
    QList<int> earlyWarnings{};
    // A notification when the month, at its pace so far, would end past its limit.
    bool projectionNotice = false;
    Detection detection = Detection::SerialPort;
    // The interface watched with Detection::Interface ("ppp0", "wwan0"); empty until chosen.
    QString interfaceName{};
    int billingDay = BillingDayFirst;
    // The device each of COM1 to COM4 stands for; empty keeps the platform's own choice.
    std::array<QString, SerialPortCount> portDevices{};
    DataSettings data{};
    LimitAction atLimit = LimitAction::Warn;

    bool operator==(const Settings&) const = default;
};

extern Settings Options;

// "serial", "interface" or "metered", as Orvane.conf spells the choice.
QString DetectionText(Detection detection);
// What Orvane.conf and the Options window take as an interface's name or a port's device.
bool ValidInterfaceName(const QString& name);
bool ValidPortDevice(const QString& device);
// "50, 80, 90" as early-warning shares, ascending and each once; nullopt when it is not a list
// of at most EarlyWarningsMost shares from EarlyWarningLowest to EarlyWarningHighest. "" and
// "0" are no early warning.
std::optional<QList<int>> ParseEarlyWarnings(const QString& text);
QString EarlyWarningsText(const QList<int>& percents);

// Hands the settings that live below the program (the ports' devices) to the platform.
void ApplySettings();

// <data folder>/Orvane.conf
QString SettingsFile();
// Reads Orvane.conf into Options and applies it; a missing file, or a bad value, gives the
// default.
void LoadSettings();
// The data settings of an Orvane.conf, for a command that only looks; defaults when it
// cannot be read.
DataSettings ReadDataSettings(const QString& path);
// The billing day of an Orvane.conf, read in the same way; the default when it cannot be read.
int ReadBillingDay(const QString& path);
// Writes Options into Orvane.conf; false when the file could not be written.
bool SaveSettings();

void ResetSettingsGlobals();
