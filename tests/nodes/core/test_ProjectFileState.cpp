/*
 * Pins the format version that the global holds at start-up, 3.1.0.
 */
#include "core/ProjectFileState.h"

#include <gtest/gtest.h>

TEST(ProjectFileState, CurrentFormatVersionByDefault)
{
    EXPECT_EQ(g_Veltrane_Version, QStringLiteral("3.1.0"));
}
