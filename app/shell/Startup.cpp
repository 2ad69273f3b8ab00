/*
 * Runs the steps of program start, from a possible restart of the whole process down to reading
 * stored choices. The restart works on plain character arrays and system calls, since it runs
 * before the C library has started; the remaining functions use Qt. It rebuilds the environment in
 * static arrays, swaps in the fitted thread count and replaces the process image. The later
 * functions copy configuration and preferences into globals of the libraries, install translators
 * and read stored values with their defaults.
 */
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

namespace {

// Text for the terminal, built without the C library's allocator or locale:
// the pre-initialiser runs before the C library has started.
class Note
{
public:
    // Text beyond 511 characters is cut off silently; the last byte is kept for the terminator, so
    // text() is a complete C string after each append.
    Note& operator<<(const char* text)
    {
        while (*text != '\0' && m_used + 1 < sizeof m_text)
            m_text[m_used++] = *text++;
        m_text[m_used] = '\0';
        return *this;
    }
    // Digits come out lowest first and are then copied in reverse: 48 is stored as '8', '4' and
    // appended as "48". Zero and negative numbers both print "0", because the loop runs at least
    // once.
    Note& operator<<(int number)
    {
        char digits[12];
        int n = 0;
        for (unsigned value = number > 0 ? unsigned(number) : 0u; n == 0 || value > 0; value /= 10)
            digits[n++] = char('0' + value % 10);
        while (n > 0 && m_used + 1 < sizeof m_text)
            m_text[m_used++] = digits[--n];
        m_text[m_used] = '\0';
        return *this;
    }
    char* text() { return m_text; }
    void toTerminal() const
    {
        // write may take only part of the text, so the loop goes on from the first byte not yet
        // written; an error ends it without a report.
        for (std::size_t at = 0; at < m_used;) {
            const ssize_t n = ::write(2, m_text + at, m_used - at);
            if (n <= 0)
                return;
            at += std::size_t(n);
        }
    }

private:
    char m_text[512] = {};
    std::size_t m_used = 0;
};

// Compares a prefix only, so a name passed without its '=' also matches longer variable names.
bool startsWith(const char* variable, const char* name)
{
    return std::strncmp(variable, name, std::strlen(name)) == 0;
}

void notRestarted(int threads)
{
    (Note() << "VeltraneQT: the address space is limited (as by ulimit -v), and the program could not start "
               "itself anew with "
            << threads << " BLAS threads; it goes on with the library's own count, which may not start. "
                          "Start it with OPENBLAS_NUM_THREADS="
            << threads << ".\n")
        .toTerminal();
}

} // namespace

void restartWithFittedBlasThreads(char** argv, char** environment, const char* program)
{
    if (argv == nullptr || argv[0] == nullptr || environment == nullptr || program == nullptr)
        return;
    // Only the guard's presence counts, not its value. The '=' must follow directly, so a variable
    // whose name merely begins with the guard's does not stop the restart.
    for (char** variable = environment; *variable != nullptr; ++variable)
        if (startsWith(*variable, kRestartGuard) && (*variable)[std::strlen(kRestartGuard)] == '=')
            return;
    const int threads = VLT::fittedBlasThreads(addressSpaceKept(), environment);
    // Zero or less means no restart is called for, and start-up goes on in this process.
    if (threads <= 0)
        return;
    // Static: nothing is allocated, and the arrays outlive the exec's reading.
    static Note count;
    // Clears what an earlier call may have left, since the operators append.
    count = Note();
    count << "OPENBLAS_NUM_THREADS=" << threads;
    static char guard[64];
    // Copies at most 61 of the 64 bytes, which leaves room for "=1" and the terminator.
    std::strncpy(guard, kRestartGuard, sizeof guard - 3);
    std::strcat(guard, "=1");
    static char passive[] = "OMP_WAIT_POLICY=PASSIVE";
    constexpr std::size_t kMost = 4096;
    // The four extra places are for the thread count, the guard, the wait policy and the closing
    // null pointer that execve needs.
    static char* variables[kMost + 4];
    std::size_t used = 0;
    bool policy = false;
    const char* named = nullptr;
    for (char** variable = environment; *variable != nullptr; ++variable) {
        if (startsWith(*variable, "OPENBLAS_NUM_THREADS=")) {
            // The user's count, which cannot start: replaced.
            named = *variable;
            continue;
        }
        // An environment with more than 4096 entries to keep is not passed on shortened; the
        // restart is given up instead.
        if (used == kMost) {
            notRestarted(threads);
            return;
        }
        // A wait policy the user has set is kept, and the passive one is then not added.
        policy = policy || startsWith(*variable, "OMP_WAIT_POLICY=");
        variables[used++] = *variable;
    }
    variables[used++] = count.text();
    variables[used++] = guard;
    if (!policy)
        variables[used++] = passive;
    variables[used] = nullptr;
    // Must be written before execve, which does not return when it succeeds. The old count is
    // worked out from the original environment, where the user's entry still stands.
    if (named != nullptr)
        (Note() << "VeltraneQT: " << named << " is not used: the address space is limited (as by ulimit -v), "
                << "and the BLAS library's " << VLT::blasThreadsAtLoad(environment)
                << " threads would not start in it (each maps a buffer of 128 MB as the library loads); "
                   "the program starts with "
                << threads << ".\n")
            .toTerminal();
    // Keeps the process id and working directory; the next line is reached only when the call
    // failed.
    execve(program, argv, variables);
    notRestarted(threads);
}

void applyProgramConfiguration(const QSettings& configuration)
{
    bool ok = false;
    // An absent key gives 1 and so true; 0, 2 or text that is no number gives false.
    const int value = configuration.value(QStringLiteral("CoreDLL/Using_Unscrambler_HotellingT2Limits"), 1).toInt(&ok);
    gUsing_Unscrambler_HotellingT2Limits = ok && value == 1;
}

void applyPreferences()
{
    const auto& basic = VLT::Interfaces::nodePreferenceValue::Instance()->getBasicSet();
    gOpenMP_core_num = basic.mCoreNum;
    gCalculate_x_residual = basic.mCalculateXResidual;
}

// For language 0 all three translators must exist; for other values the array is not touched.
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
            // Qt searches the translator installed last first, so the order of the file names is
            // also the order of precedence, reversed. A catalogue that failed to load is passed on
            // too, but not counted.
            QCoreApplication::installTranslator(translators[i]);
        }
    }
    VLT::VeltraneDllLanguage::Instance()->setLanguage(language);
    return loaded;
}

int storedLanguage(const QSettings& userSettings)
{
    // The default applies only to an absent key; stored text that is no number reads as 0.
    return userSettings.value(QStringLiteral("language"), 1).toInt();
}

int storedTheme(const QSettings& userSettings)
{
    return userSettings.value(QStringLiteral("RibbonStyleThemeID"), 6).toInt();
}

QString projectPathFromArguments(int argc, char* argv[])
{
    // Decoded with the locale's 8-bit encoding; further arguments are ignored.
    return argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
}

void registerMetaTypes()
{
    // Queued connections look types up by name, so this must run before the first such signal is
    // sent. The shared pointer is a type of its own and needs its own entry.
    qRegisterMetaType<VLT::Interfaces::Msg>("VLT::Interfaces::Msg");
    qRegisterMetaType<QSharedPointer<VLT::Interfaces::Msg>>("QSharedPointer<VLT::Interfaces::Msg>");
    qRegisterMetaType<QStringList>("QStringList");
}

} // namespace Startup
