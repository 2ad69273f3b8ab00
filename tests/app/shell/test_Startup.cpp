/*
 * Checks what the program takes over at start-up from its ini files, the language number and the
 * command line. The first two tests change process-wide state, a global switch and the language
 * singleton, and reset or release it at the end, so that tests run later in the same process start
 * from a known state.
 */
#include "shell/Startup.h"

#include "core/VeltraneDLL.h"
#include "core/VeltraneDllLanguage.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>

TEST(Startup, HotellingSwitchFromTheProgramConfiguration)
{
    QTemporaryDir dir;
    struct Case { const char* value; bool expected; };
    // Only "1" switches on. The absent key follows two cases that leave the switch off, so its
    // true must be written by the call.
    const Case cases[] = {{"1", true}, {"2", false}, {"yes", false}, {nullptr, true}};
    for (const Case& c : cases) {
        // A file per case keeps the key of one case out of the absent one.
        QSettings ini(dir.filePath(QStringLiteral("setting%1.ini").arg(c.value ? c.value : "none")),
                      QSettings::IniFormat);
        if (c.value)
            ini.setValue(QStringLiteral("CoreDLL/Using_Unscrambler_HotellingT2Limits"), c.value);
        Startup::applyProgramConfiguration(ini);
        EXPECT_EQ(gUsing_Unscrambler_HotellingT2Limits.load(), c.expected) << (c.value ? c.value : "absent");
    }
    gUsing_Unscrambler_HotellingT2Limits = true;
}

TEST(Startup, LanguageReachesTheAlgorithmsLibraryOnly)
{
    QTranslator t1, t2, t3;
    QTranslator* translators[3] = {&t1, &t2, &t3};
    VLT::VeltraneDllLanguage::releaseInstance();
    EXPECT_EQ(Startup::applyLanguage(1, translators), 0);
    EXPECT_EQ(VLT::VeltraneDllLanguage::Instance()->getLanguage(), 1);
    // The 7 is not taken over: the 1 set before stays.
    Startup::applyLanguage(7, translators);
    EXPECT_EQ(VLT::VeltraneDllLanguage::Instance()->getLanguage(), 1);
    EXPECT_TRUE(t1.isEmpty());
    VLT::VeltraneDllLanguage::releaseInstance();
}

TEST(Startup, LanguageThemeAndProjectPath)
{
    QTemporaryDir dir;
    QSettings empty(dir.filePath(QStringLiteral("u.ini")), QSettings::IniFormat);
    // The program is English until the user picks the other language.
    EXPECT_EQ(Startup::storedLanguage(empty), 1);
    empty.setValue(QStringLiteral("language"), 0);
    EXPECT_EQ(Startup::storedLanguage(empty), 0);
    EXPECT_EQ(Startup::storedTheme(empty), 6);
    empty.setValue(QStringLiteral("RibbonStyleThemeID"), 3);
    EXPECT_EQ(Startup::storedTheme(empty), 3);

    char program[] = "VeltraneQT";
    char first[] = "/tmp/a b.vlt";
    char second[] = "ignored";
    char* one[] = {program};
    char* three[] = {program, first, second};
    EXPECT_TRUE(Startup::projectPathFromArguments(1, one).isEmpty());
    // The program's own name is skipped, the first argument keeps its blank and further ones are
    // not used.
    EXPECT_EQ(Startup::projectPathFromArguments(3, three), "/tmp/a b.vlt");
}
