#include "UserSettings.h"

#include "core/Msg.h"
#include "core/ReportMsg.h"

#include <QCoreApplication>
#include <QDir>

namespace UserSettings {

QSettings open()
{
    return QSettings(QStringLiteral("Veltrane"), QStringLiteral("VeltraneQT"));
}

bool store(std::initializer_list<std::pair<QString, QVariant>> values)
{
    QSettings settings = open();
    for (const auto& value : values)
        settings.setValue(value.first, value.second);
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    using VLT::Interfaces::Msg;
    VLT::Interfaces::ReportMsg::msg(
        Msg(QCoreApplication::translate("UserSettings", "The settings could not be saved in %1; the former ones stay.")
                .arg(QDir::toNativeSeparators(settings.fileName())),
            Msg::Warning, 0));
    return false;
}

} // namespace UserSettings
