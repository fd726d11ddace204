#include "settings/settings.h"

#include "platform/platform.h"

#include <QSettings>
#include <QVariant>

Q_LOGGING_CATEGORY(lcSettings, "orvane.settings", QtWarningMsg)

Settings Options;

namespace {

const QString NotificationsKey = QStringLiteral("Options/Notifications");
const QString EarlyWarningKey = QStringLiteral("Options/EarlyWarningPercent");

// A value is text as read from the file, or typed as this program just wrote it; a list (a
// comma in the value) is no setting of ours.
bool ReadText(const QSettings& file, const QString& key, QString& text)
{
    const QVariant value = file.value(key);
    if (!value.isValid())
        return false;
    if (value.typeId() == QMetaType::QStringList) {
        qCInfo(lcSettings) << "Orvane.conf:" << key << "is not a single value; the default is used";
        return false;
    }
    text = value.toString().trimmed();
    return true;
}

bool ReadBool(const QSettings& file, const QString& key, bool fallback)
{
    QString text;
    if (!ReadText(file, key, text))
        return fallback;
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    qCInfo(lcSettings) << "Orvane.conf:" << key << "=" << text << "is not true or false; the default is used";
    return fallback;
}

bool ValidPercent(int percent)
{
    return percent == EarlyWarningOff || (percent >= EarlyWarningLowest && percent <= EarlyWarningHighest);
}

int ReadPercent(const QSettings& file, const QString& key, int fallback)
{
    QString text;
    if (!ReadText(file, key, text))
        return fallback;
    bool ok = false;
    const int percent = text.toInt(&ok);
    if (ok && ValidPercent(percent))
        return percent;
    qCInfo(lcSettings) << "Orvane.conf:" << key << "=" << text << "is not 0 or 50 to 99; the default is used";
    return fallback;
}

} // namespace

QString SettingsFile()
{
    return platform::ProgramFolder() + QStringLiteral("/Orvane.conf");
}

void LoadSettings()
{
    const Settings defaults;
    const QSettings file(SettingsFile(), QSettings::IniFormat);
    if (file.status() != QSettings::NoError)
        qCInfo(lcSettings) << "Orvane.conf cannot be read in full; what cannot be read keeps its default";
    Options.notifications = ReadBool(file, NotificationsKey, defaults.notifications);
    Options.earlyWarningPercent = ReadPercent(file, EarlyWarningKey, defaults.earlyWarningPercent);
}

bool SaveSettings()
{
    QSettings file(SettingsFile(), QSettings::IniFormat);
    file.setValue(NotificationsKey, Options.notifications);
    file.setValue(EarlyWarningKey, Options.earlyWarningPercent);
    file.sync();
    if (file.status() != QSettings::NoError) {
        qCWarning(lcSettings) << "Orvane.conf could not be written";
        return false;
    }
    return true;
}

void ResetSettingsGlobals()
{
    Options = Settings{};
}
