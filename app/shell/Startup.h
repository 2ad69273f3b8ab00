#pragma once
// The steps of start-up: configuration read into the libraries, and the
// address space the windows keep beside the BLAS buffers.

#include "core/BlasBuffers.h"

#include <QString>

#include <cstddef>

class QSettings;
class QTranslator;

namespace Startup {

// What the program's windows take of the address space as they start,
// beyond what it holds when it starts: Qt on an X display, the display's
// OpenGL libraries and its threads, the splash and the main window (about
// 370 MB on an X display, 40 MB offscreen), with room to spare.
constexpr std::size_t kWindowsBytes = std::size_t(512) << 20;

// What the BLAS buffers leave of a limited address space as the program
// starts: the windows' room, and the start page's web engine's where the
// limit holds it beside a buffer.
VLT::AddressSpaceKept addressSpaceKept();

// Set in the environment of the program started anew with a fitted count of
// BLAS threads, so that it starts so once.
constexpr const char* kRestartGuard = "VELTRANE_BLAS_THREADS_FITTED";

// The program's first step, before any library starts (from a pre-initialiser,
// given the arguments and the environment the process started with): where
// the BLAS library's threads would not all have their buffers in a limited
// address space (VLT::fittedBlasThreads), starts `program` anew with the same
// arguments, environment and working directory, and with the count whose
// buffers fit (in place of a count of the user's that cannot start, saying so
// on the terminal), the guard, and the OpenMP wait policy main would start it
// anew for. Returns where the count stands, where the environment holds the
// guard, or where the restart failed (saying so on the terminal). It
// allocates nothing: the C library has not started either.
void restartWithFittedBlasThreads(char** argv, char** environment, const char* program = "/proc/self/exe");

// "CoreDLL/Using_Unscrambler_HotellingT2Limits" of setting.ini: 1 (or absent)
// selects the first limit formula, anything else the second.
void applyProgramConfiguration(const QSettings& configuration);

// Copies the processor cap and the X-residual switch from the preferences.
void applyPreferences();

// Installs the three Chinese catalogues (language 0) and tells the algorithms
// library the language. Returns the number of catalogues that loaded.
int applyLanguage(int language, QTranslator* translators[3]);

// The interface language stored in the user settings: 0 Chinese, 1 English;
// English when none is stored.
int storedLanguage(const QSettings& userSettings);

// The ribbon theme stored in the user settings, 6 when none is stored.
int storedTheme(const QSettings& userSettings);

// The project named on the command line: the first argument, or empty.
QString projectPathFromArguments(int argc, char* argv[]);

// Meta-types that signals carry between objects and threads.
void registerMetaTypes();

} // namespace Startup
