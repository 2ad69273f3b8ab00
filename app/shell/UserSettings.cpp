#include "UserSettings.h"

#include "core/Msg.h"
#include "core/ReportMsg.h"
#include "io/ByteSink.h"
#include "io/WholeFile.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

namespace UserSettings {

namespace {

const QString kOrganization = QStringLiteral("Veltrane");
const QString kApplication = QStringLiteral("VeltraneQT");

bool readSettings(QIODevice& device, QSettings::SettingsMap& map)
{
    QDataStream in(&device);
    in.setVersion(QDataStream::Qt_5_15);
    in >> map;
    return in.status() == QDataStream::Ok;
}

QByteArray encode(const QSettings::SettingsMap& map)
{
    VLT::Interfaces::ByteSink sink;
    QDataStream out(&sink.device());
    out.setVersion(QDataStream::Qt_5_15);
    out << map;
    return sink.bytes();
}

bool writeSettings(QIODevice& device, const QSettings::SettingsMap& map)
{
    const QByteArray bytes = encode(map);
    if (!VLT::Interfaces::writeFully(device, bytes.constData(), bytes.size()))
        return false;
    // Qt writes through a buffered save file, which would commit a file cut
    // short by a full disk: its last bytes must reach the disk here, where a
    // failure still keeps the old file.
    auto* file = qobject_cast<QFileDevice*>(&device);
    return file == nullptr || file->flush();
}

QSettings::Format format()
{
    static const QSettings::Format registered
        = QSettings::registerFormat(QStringLiteral("settings"), readSettings, writeSettings);
    return registered;
}

// Earlier versions kept the settings in Qt's native file: they move over once.
void takeOverNativeFile()
{
    QSettings own(format(), QSettings::UserScope, kOrganization, kApplication);
    if (QFileInfo::exists(own.fileName()))
        return;
    const QSettings native(kOrganization, kApplication);
    if (!QFileInfo::exists(native.fileName()))
        return;
    for (const QString& key : native.allKeys())
        own.setValue(key, native.value(key));
}

} // namespace

QSettings open()
{
    takeOverNativeFile();
    return QSettings(format(), QSettings::UserScope, kOrganization, kApplication);
}

bool store(std::initializer_list<std::pair<QString, QVariant>> values)
{
    QSettings settings = open();
    for (const auto& value : values)
        settings.setValue(value.first, value.second);
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    // Qt tells only that its write failed (its lock file or save file could
    // not be made, or the disk filled up): the same settings written whole
    // here either land or say why.
    QSettings::SettingsMap map;
    for (const QString& key : settings.allKeys())
        map.insert(key, settings.value(key));
    QString reason;
    if (VLT::Interfaces::WholeFile::write(settings.fileName(), encode(map), &reason))
        return true;
    using VLT::Interfaces::Msg;
    const QString text
        = QCoreApplication::translate("UserSettings", "The settings could not be saved; the former ones stay.")
          + QLatin1Char(' ') + reason;
    VLT::Interfaces::ReportMsg::msg(Msg(text, Msg::Warning, 0));
    return false;
}

} // namespace UserSettings
