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

#include <unistd.h>

#include <cstring>

namespace Startup {

VLT::AddressSpaceKept addressSpaceKept()
{
    VLT::AddressSpaceKept kept;
    kept.needed = kWindowsBytes;
    kept.wanted = WebEngineRoom::kEngineBytes;
    return kept;
}

void restartWithFittedBlasThreads(char** argv, char** environment)
{
    const int threads = VLT::fittedBlasThreads(addressSpaceKept(), environment);
    if (threads <= 0 || argv == nullptr || argv[0] == nullptr)
        return;
    static char count[40] = "OPENBLAS_NUM_THREADS=";
    char digits[12];
    int n = 0;
    for (int left = threads; left > 0 && n < 11; left /= 10)
        digits[n++] = char('0' + left % 10);
    std::size_t at = std::strlen(count);
    while (n > 0)
        count[at++] = digits[--n];
    count[at] = '\0';
    static char passive[] = "OMP_WAIT_POLICY=PASSIVE";
    constexpr std::size_t kMost = 4096;
    static char* variables[kMost + 3];
    std::size_t used = 0;
    bool policy = false;
    for (char** variable = environment; *variable != nullptr; ++variable) {
        if (used == kMost)
            return;
        policy = policy || std::strncmp(*variable, "OMP_WAIT_POLICY=", 16) == 0;
        variables[used++] = *variable;
    }
    variables[used++] = count;
    if (!policy)
        variables[used++] = passive;
    variables[used] = nullptr;
    execve("/proc/self/exe", argv, variables);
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
