/*
 * Checks that three singletons, built by their first Instance() call, go together in one release
 * call, and that a later Instance() builds a new object.
 */
#include "core/VeltraneQTNodes.h"
#include "prefs/Icons.h"
#include "prefs/NodeDefultValue.h"
#include "prefs/nodePreferenceValue.h"

#include <gtest/gtest.h>

#include <QPointer>

using namespace VLT::Interfaces;

TEST(Singletons, ReleasedTogetherAndRebuiltOnNextUse)
{
    // A QPointer turns null when its object is destroyed, so the checks after the release see the
    // deletion without touching freed memory.
    QPointer<Icons> icons = Icons::Instance();
    QPointer<NodeDefultValue> defaults = NodeDefultValue::Instance();
    QPointer<nodePreferenceValue> preferences = nodePreferenceValue::Instance();
    EXPECT_EQ(Icons::Instance(), icons.data());

    const QIcon* unknown = icons->getNodeTypeIcon(0x7ffffff0);
    ASSERT_NE(unknown, nullptr);
    EXPECT_NE(icons->getStateIcon(-5), nullptr);
    EXPECT_NE(icons->getOperateIcon(-5), nullptr);

    VeltraneQTNodes::releaseSingletons();
    EXPECT_TRUE(icons.isNull());
    EXPECT_TRUE(defaults.isNull());
    EXPECT_TRUE(preferences.isNull());
    VeltraneQTNodes::releaseSingletons();   // twice is harmless

    EXPECT_NE(Icons::Instance(), nullptr);
    EXPECT_NE(Icons::Instance()->getNodeTypeIcon(1), nullptr);
}
