#pragma once
// The steps of start-up that read configuration into the libraries.

#include <QString>

class QSettings;
class QTranslator;

namespace Startup {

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
