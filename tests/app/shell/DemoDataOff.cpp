// The test program lives beside the built program, where the demo data sets are
// copied: point the demo folder away from them, so that every main window of a
// test starts with an empty project unless the test chooses a demo folder.
#include "shell/DemoDataSets.h"

#include <gtest/gtest.h>

namespace {

class DemoDataOff : public ::testing::Environment
{
public:
    void SetUp() override { DemoData::setFolder(QStringLiteral("/nonexistent-veltrane-demo-data/")); }
};

const ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new DemoDataOff);

} // namespace
