/*
 * Opens windows over nodes made on the spot and checks what they show. The first test builds a
 * plain window, then changes its node and its favorites link to see the window follow. The second
 * builds layout nodes from child nodes, one layout holding another, and counts the splitters and
 * windows created for them.
 */
#include "windows/MdiChild4.h"

#include "core/NodeBase.h"
#include "project/NodeLayout4.h"
#include "project/NodeProject.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QSplitter>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeLayout4;

TEST(MdiChild, FollowsTheNodeName)
{
    NodeBase node(QStringLiteral("Spectra"));
    MdiChild window(&node);
    EXPECT_EQ(window.windowTitle(), "Spectra");
    node.SetName(QStringLiteral("Renamed"));
    EXPECT_EQ(window.displayName(), "Renamed");
    EXPECT_TRUE(window.canClose());
    NodeBase link(QStringLiteral("Link"));
    window.setFavoritesNode(&link);
    EXPECT_EQ(window.favoritesNode(), &link);
    window.setFavoritesNode(nullptr);
    EXPECT_EQ(window.favoritesNode(), nullptr);
}

TEST(MdiChild4, FillsTheGridAndNestsLayouts)
{
    VLT::Interfaces::NodeProject project(QStringLiteral("P"));
    auto* a = new NodeBase(QStringLiteral("a"));
    auto* b = new NodeBase(QStringLiteral("b"));
    project.PushBackChildNode(a);
    project.PushBackChildNode(b);
    auto* inner = new NodeLayout4({a, b}, QStringLiteral("inner"));
    project.PushBackChildNode(inner);

    // The layout is declared before its window, so the window is destroyed first and never
    // outlives the node it shows.
    NodeLayout4 twoOnTop({a, b}, QStringLiteral("two"));
    MdiChild4 top(&twoOnTop);
    QList<QSplitter*> splitters = top.findChildren<QSplitter*>(QString(), Qt::FindDirectChildrenOnly);
    auto* outer = top.findChild<QSplitter*>();
    ASSERT_NE(outer, nullptr);
    auto* first = qobject_cast<QSplitter*>(outer->widget(0));
    auto* second = qobject_cast<QSplitter*>(outer->widget(1));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->count(), 2);
    // Both nodes land in the first inner splitter; the second one is still created, with nothing
    // in it.
    EXPECT_EQ(second->count(), 0);
    EXPECT_EQ(top.subNodes(), (QList<NodeBase*>{a, b}));

    // The null entry stands for an empty cell: it adds no window to the counts below.
    NodeLayout4 nested({a, inner, nullptr, b}, QStringLiteral("nested"));
    MdiChild4 grid(&nested);
    // findChildren leaves out the grid itself, so the one match is the window of the inner layout.
    EXPECT_EQ(grid.findChildren<MdiChild4*>().size(), 1);
    EXPECT_EQ(grid.findChildren<MdiChild*>().size(), 1 + 2 + 2); // a, b, the inner layout and its a and b
    grid.setWindowTitle(QStringLiteral("shown as"));
    EXPECT_EQ(grid.displayName(), "shown as");
}
