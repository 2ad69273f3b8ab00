/*
 * Checks the lookup of icons by node type, operation, state and plot type. Lookups return pointers
 * into a shared table, and a code without a picture yields one common empty icon instead of a null
 * pointer, so the tests can compare by address. Where the picture itself matters, icons are
 * rendered to images and compared by pixels. The codes the factory can build are held against the
 * table, apart from a list of those that have no picture on purpose.
 */
#include "core/NodeBase.h"
#include "core/NodeFactrory.h"
#include "prefs/Icons.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSet>

using namespace VLT::Interfaces;

namespace {

// One size and one pixel format make images comparable with ==. QPixmap needs a QGuiApplication to
// exist before this is called.
QImage render(const QIcon* icon) { return icon->pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32); }

// Codes that stand for result nodes, result plots, the PLS2 UVE and the
// moving-window variants, and the transfer and update variants without a
// picture of their own; and the prediction-command code of the K-means
// prediction, whose node carries (and is pictured by) 0x31b000.
bool withoutPictureByDesign(int code)
{
    // This code is exempt although it lies outside the ranges below, so it has to be named on its
    // own.
    if (code == NodeBase::NT_NodeModelKmeansPrediction_CommandCode)
        return true;
    // Only codes with something in the low 12 bits are exempt. 0x201108 leaves 0x108 and is
    // exempt, while 0x203000 leaves 0 and must have a picture.
    if (code >= 0x201000 && code < 0x240000 && (code & 0xfff) != 0)
        return true;
    // There is no upper bound, so any new node type numbered from here on is skipped without a
    // failure.
    if (code >= 0x401000)
        return true;
    if (QSet<int>{0x51d00, 0x51e00, 0x52100, 0x52200, 0x52400, 0x52500, 0x52600}.contains(code))
        return true;
    return (code >= 0x61400 && code <= 0x6140d) || (code >= 0x62000 && code <= 0x6210d);
}

} // namespace

TEST(Icons, EveryNodeTypeTheFactoryBuildsHasAPicture)
{
    const Icons* icons = Icons::Instance();
    const auto types = NodeFactrory::registeredTypes(NodeFactrory::Table::Node);
    // Without this an empty factory table would let the loop run zero times and the test pass.
    ASSERT_FALSE(types.isEmpty());
    for (NodeBase::NodeType type : types) {
        if (withoutPictureByDesign(type))
            continue;
        const QIcon* icon = icons->getNodeTypeIcon(type);
        ASSERT_NE(icon, nullptr);
        // An icon made from a file name can be non-null although the file does not load, so the
        // rendered image is checked as well.
        EXPECT_FALSE(icon->isNull()) << "node type 0x" << std::hex << type;
        EXPECT_FALSE(render(icon).isNull()) << "node type 0x" << std::hex << type;
    }
}

TEST(Icons, EveryPictureLoadsAndDiffersFromTheOthers)
{
    const Icons* icons = Icons::Instance();
    // Many codes lead to the same icon, so icons are told apart by address. The list beside the
    // set keeps the order in which they were found.
    QSet<const QIcon*> seen;
    QList<const QIcon*> all;
    auto collect = [&](const QIcon* icon) {
        if (!seen.contains(icon)) {
            seen.insert(icon);
            all.append(icon);
        }
    };
    // The scan takes in every code below 0x320000 and not just known ones, so it also reaches
    // table entries that no node type uses.
    for (int code = 0; code < 0x320000; ++code) {
        collect(icons->getNodeTypeIcon(code));
        collect(icons->getOperateIcon(code));
    }
    // The range goes past both ends of the valid kinds on purpose, so the empty icon is collected
    // too.
    for (int k = -2; k < 12; ++k) {
        collect(icons->getStateIcon(k));
        collect(icons->getPlotTypeIcon(k));
    }
    const QIcon* empty = icons->getStateIcon(-1);
    ASSERT_TRUE(empty->isNull());
    // Every named picture of the tables, plus the empty icon.
    EXPECT_GE(all.size(), 107);

    QList<QImage> images;
    for (const QIcon* icon : all) {
        // The empty icon renders to a null image and would fail the check below.
        if (icon == empty)
            continue;
        const QImage image = render(icon);
        ASSERT_FALSE(image.isNull());
        // Each image is compared with all earlier ones, so two separate entries showing the same
        // picture fail even though their addresses differ.
        for (const QImage& other : images)
            EXPECT_NE(image, other);
        images.append(image);
    }
}

TEST(Icons, LookupsFollowTheirOwnTables)
{
    const Icons* icons = Icons::Instance();
    // State 3 has no picture, so it supplies the shared empty icon that the address comparisons
    // below rely on.
    const QIcon* empty = icons->getStateIcon(3);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isNull());
    EXPECT_EQ(icons->getStateIcon(-1), empty);
    EXPECT_FALSE(icons->getStateIcon(0)->isNull());
    EXPECT_NE(icons->getStateIcon(0), icons->getStateIcon(1));
    EXPECT_NE(icons->getStateIcon(1), icons->getStateIcon(2));

    // Kind 9 is a second number for the picture of kind 0, while its neighbour 10 has none.
    EXPECT_EQ(icons->getPlotTypeIcon(9), icons->getPlotTypeIcon(0));
    EXPECT_FALSE(icons->getPlotTypeIcon(0)->isNull());
    for (int kind : {2, -1, 10})
        EXPECT_EQ(icons->getPlotTypeIcon(kind), empty) << kind;

    // Model-command bases show the PDS transfer picture, model bases the model one.
    EXPECT_EQ(icons->getNodeTypeIcon(0x1007), icons->getNodeTypeIcon(0x61100));
    EXPECT_EQ(icons->getNodeTypeIcon(0x1008), icons->getNodeTypeIcon(0x203000));
    EXPECT_NE(icons->getNodeTypeIcon(0x1007), icons->getNodeTypeIcon(0x1008));
    EXPECT_EQ(icons->getNodeTypeIcon(0x61400), empty);
    EXPECT_EQ(icons->getNodeTypeIcon(0x62100), empty);
    EXPECT_EQ(icons->getNodeTypeIcon(0x201108), empty);

    // Node types and operations share codes but not always pictures.
    EXPECT_EQ(icons->getNodeTypeIcon(0x11507), icons->getNodeTypeIcon(0x11500));
    // The same number has a picture as a node type but none as an operation, so the two lookups
    // cannot be merged into one table.
    EXPECT_EQ(icons->getOperateIcon(0x11507), empty);
    EXPECT_EQ(icons->getOperateIcon(0x11506), icons->getNodeTypeIcon(0x11500));
    EXPECT_NE(icons->getNodeTypeIcon(0x10300), icons->getOperateIcon(0x10300));
    EXPECT_EQ(icons->getOperateIcon(0x10300), icons->getNodeTypeIcon(0x10301));
    EXPECT_NE(icons->getNodeTypeIcon(0x1005), icons->getOperateIcon(0x1005));
    EXPECT_EQ(icons->getOperateIcon(0x1005), icons->getNodeTypeIcon(0x1001));
    EXPECT_EQ(icons->getNodeTypeIcon(0x50b00), icons->getNodeTypeIcon(0x1004));
    // Operation codes of the models are their own: 0x21500 is SVM, 0x21900 SVC.
    EXPECT_EQ(icons->getOperateIcon(0x21500), icons->getNodeTypeIcon(0x1008));
    // The number 0x21500 means different things on the two sides, so codes must not be carried
    // from one lookup to the other.
    EXPECT_EQ(icons->getOperateIcon(0x21900), icons->getNodeTypeIcon(0x21500));
    EXPECT_EQ(icons->getOperateIcon(0x30602), icons->getNodeTypeIcon(0x50300));
}

TEST(Icons, OneTableUntilReleased)
{
    Icons* first = Icons::Instance();
    EXPECT_EQ(Icons::Instance(), first);
    // The second release finds no table and has to do nothing.
    Icons::releaseInstance();
    Icons::releaseInstance();
    // The new address is not compared with the old one, since the allocator may hand out the same
    // memory again. A working lookup is the proof that the table was rebuilt.
    Icons* second = Icons::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->getNodeTypeIcon(0x1)->isNull());
}
