#include "Startup.h"

#include "core/Msg.h"
#include "core/VeltraneDLL.h"
#include "core/VeltraneDllLanguage.h"
#include "prefs/nodePreferenceValue.h"
#include "widgets/WebEngineRoom.h"

#include <QCoreApplication>
#include <QMetaType>
#include <QSettings>
#include <QSharedPointer>
#include <QStringList>
#include <QTranslator>

namespace Startup {

VLT::AddressSpaceKept addressSpaceKept()
{
    VLT::AddressSpaceKept kept;
    kept.needed = kWindowsBytes;
    kept.wanted = WebEngineRoom::kEngineBytes;
    return kept;
}

void applyProgramConfiguration(const QSettings& configuration)
{
    bool ok = false;
    const int value = configuration.value(QStringLiteral("CoreDLL/Using_Unscrambler_HotellingT2Limits"), 1).toInt(&ok);
    gUsing_Unscrambler_HotellingT2Limits = ok && value == 1;
}

void applyPreferences()
{
    const auto& basic = VLT::Interfaces::nodePreferenceValue::Instance()->getBasicSet();
    gOpenMP_core_num = basic.mCoreNum;
    gCalculate_x_residual = basic.mCalculateXResidual;
}

int applyLanguage(int language, QTranslator* translators[3])
{
    int loaded = 0;
    if (language == 0) {
        static const char* const files[3] = {"veltraneqt_zh.qm", "veltraneqtnodes_zh.qm", "qt_zh_CN.qm"};
        const QString dir = QCoreApplication::applicationDirPath();
        for (int i = 0; i < 3; ++i) {
            if (translators[i]->load(dir + QLatin1Char('/') + QLatin1String(files[i]), QString(), QString(),
                                     QString()))
                ++loaded;
            QCoreApplication::installTranslator(translators[i]);
        }
    }
    VLT::VeltraneDllLanguage::Instance()->setLanguage(language);
    return loaded;
}

int storedLanguage(const QSettings& userSettings)
{
    return userSettings.value(QStringLiteral("language"), 1).toInt();
}

int storedTheme(const QSettings& userSettings)
{
    return userSettings.value(QStringLiteral("RibbonStyleThemeID"), 6).toInt();
}

QString projectPathFromArguments(int argc, char* argv[])
{
    return argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
}

void registerMetaTypes()
{
    qRegisterMetaType<VLT::Interfaces::Msg>("VLT::Interfaces::Msg");
    qRegisterMetaType<QSharedPointer<VLT::Interfaces::Msg>>("QSharedPointer<VLT::Interfaces::Msg>");
    qRegisterMetaType<QStringList>("QStringList");
}

} // namespace Startup
