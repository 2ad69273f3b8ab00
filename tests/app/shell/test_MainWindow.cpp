#include "shell/MainWindow.h"

#include <gtest/gtest.h>

TEST(MainWindow, CarriesTheProductName)
{
    MainWindow window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Veltrane"));
}
