// Choosers of the add-plot commands: axis items and their GUIDs, the
// preselected priority, and the rows each plot style shows.
#include "../plots/PlotNodeFixture.h"

#include "dialogs/PlotTypeDlgs.h"

#include "plots/PlotInterface.h"

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace VLT::Interfaces;

namespace {

// Returns the texts in box order, so the comparisons below also check the order of the entries.
QStringList itemsOf(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// One column-name list titled "A" and one X row titled "B", one Y column "Y1".
std::unique_ptr<NodeMatrix> titledMatrix()
{
    // Every title is different, so an entry in a box shows which list of the matrix it came from;
    // the row-name list is "S".
    auto m = smallMatrix(5, 8);
    m->setColNamesTitle(0, QStringLiteral("A"));
    m->setRowNamesTitle(0, QStringLiteral("S"));
    m->setX_Title(0, QStringLiteral("B"));
    m->setY_Title(0, QStringLiteral("Y1"));
    return m;
}

} // namespace

TEST(PlotTypeDlgs, TheXBoxOffersNameListsNumbersAndFixedRows)
{
    auto m = titledMatrix();
    // exterior starts as false so that the change to true made by the constructor can be seen.
    bool rowFirst = true, exterior = false;
    PlotTypeDlg dlg(PlotLine, 0, &rowFirst, &exterior, m.get(), false);
    EXPECT_TRUE(exterior);
    EXPECT_EQ(dlg.windowTitle(), "Line");
    // With row priority the box holds the column-name list, the plain number and the X row, in
    // this order.
    EXPECT_EQ(itemsOf(dlg.xBox()), QStringList({"A", "No.", "B"}));
    // The first entry is preselected. It is a list of names, so the axis does not count as
    // numeric.
    EXPECT_EQ(dlg.getAxisXGUID(), m->getColNamesGUIDs().at(0));
    EXPECT_FALSE(dlg.axisXIsNum());

    dlg.xBox()->setCurrentText("B");
    EXPECT_EQ(dlg.getAxisXGUID(), m->getXrowGUIDs().at(0));
    EXPECT_TRUE(dlg.axisXIsNum());
    dlg.xBox()->setCurrentText("No.");
    EXPECT_EQ(dlg.getAxisXGUID(), plotAxisNumberFromOne());
    EXPECT_TRUE(dlg.axisXIsNum());

    // Column first: the row-name lists and the Y columns.
    dlg.priorityBox()->setCurrentIndex(1);
    // The dialog writes the choice back through the pointer it was given, so both flags must
    // outlive it.
    EXPECT_FALSE(rowFirst);
    EXPECT_EQ(itemsOf(dlg.xBox()), QStringList({"S", "No.", "Y1"}));
    EXPECT_EQ(dlg.getAxisXGUID(), m->getRowNamesGUIDs().at(0));
}

TEST(PlotTypeDlgs, PriorityFollowsTheSelectionAndTheLock)
{
    struct Case
    {
        // The kind of selection passed to the dialogs: in the cases below 0 and 4 lead to row
        // priority, and 1, 2 and 5 to column priority.
        int kind;
        bool lock;
        int priority;
    };
    auto m = titledMatrix();
    for (const Case& c : {Case{0, false, 0}, Case{4, true, 0}, Case{1, false, 1}, Case{5, true, 1}, Case{2, false, 1}}) {
        // Reset for every case; since rowFirst starts as true, the column cases prove that the
        // dialog writes it.
        bool rowFirst = true, exterior = true;
        PlotTypeDlg dlg(PlotBar, c.kind, &rowFirst, &exterior, m.get(), c.lock);
        EXPECT_EQ(dlg.priorityBox()->currentIndex(), c.priority) << c.kind;
        EXPECT_EQ(rowFirst, c.priority == 0) << c.kind;
        // A lock keeps the preselected priority but stops the user from changing it; in the
        // scatter dialog it also fixes the style.
        EXPECT_EQ(dlg.priorityBox()->isEnabled(), !c.lock) << c.kind;
        PlotTypeScatterDlg scatter(PlotScatter, c.kind, &rowFirst, &exterior, m.get(), c.lock);
        EXPECT_EQ(scatter.priorityBox()->currentIndex(), c.priority) << c.kind;
        EXPECT_EQ(scatter.styleBox()->isEnabled(), !c.lock) << c.kind;
    }
}

TEST(PlotTypeDlgs, OnlyOkAccepts)
{
    auto m = titledMatrix();
    bool rowFirst = true, exterior = true;
    PlotTypeDlg ok(PlotLine, 0, &rowFirst, &exterior, m.get(), false);
    ok.okButton()->click();
    EXPECT_TRUE(ok.isAccepted());
    PlotTypeDlg cancelled(PlotLine, 0, &rowFirst, &exterior, m.get(), false);
    cancelled.cancelButton()->click();
    EXPECT_FALSE(cancelled.isAccepted());
    // Closing the window without a button must count the same as cancelling.
    PlotTypeDlg3DSurface closed(m.get());
    closed.show();
    closed.close();
    EXPECT_FALSE(closed.isAccepted());
}

TEST(PlotTypeDlgs, ScatterStylesShowTheirRows)
{
    auto m = titledMatrix();
    bool rowFirst = true, exterior = true;
    PlotTypeScatterDlg dlg(PlotScatter, 1, &rowFirst, &exterior, m.get(), false);
    EXPECT_FALSE(dlg.symbolColBox()->isVisibleTo(&dlg));
    // Style 1 takes its symbols from a column of the matrix: the X box disappears, the symbol box
    // appears, and exterior turns false through the pointer.
    dlg.styleBox()->setCurrentIndex(1);
    EXPECT_FALSE(exterior);
    EXPECT_FALSE(dlg.xBox()->isVisibleTo(&dlg));
    ASSERT_TRUE(dlg.symbolColBox()->isVisibleTo(&dlg));
    EXPECT_EQ(itemsOf(dlg.symbolColBox()), QStringList({"Y1"}));
    dlg.okButton()->click();
    EXPECT_EQ(dlg.getScatterSymbolColGUID(), m->getYcolGUIDs().at(0));

    // The symbol column belongs to column priority, so with row priority neither of the two boxes
    // is shown.
    dlg.priorityBox()->setCurrentIndex(0);
    EXPECT_TRUE(rowFirst);
    EXPECT_FALSE(dlg.xBox()->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.symbolColBox()->isVisibleTo(&dlg));
}

TEST(PlotTypeDlgs, ThreeDScatterFollowsTheSelectionSize)
{
    auto m = titledMatrix();
    bool rowFirst = true, exterior = true;
    // With a selection of 2 by 2 there is no choice of style: it stays at the first one and the
    // box is disabled.
    PlotTypeDlg3D small(&rowFirst, &exterior, m.get(), 2, 2);
    EXPECT_EQ(small.styleBox()->currentIndex(), 0);
    EXPECT_FALSE(small.styleBox()->isEnabled());

    PlotTypeDlg3D wide(&rowFirst, &exterior, m.get(), 2, 5);
    // The larger selection opens the second style. Choosing it forces column priority and locks
    // it, and the response box takes the place of the X and Y boxes.
    wide.styleBox()->setCurrentIndex(1);
    EXPECT_FALSE(exterior);
    EXPECT_EQ(wide.priorityBox()->currentIndex(), 1);
    EXPECT_FALSE(rowFirst);
    EXPECT_FALSE(wide.priorityBox()->isEnabled());
    EXPECT_FALSE(wide.xBox()->isVisibleTo(&wide));
    EXPECT_FALSE(wide.yBox()->isVisibleTo(&wide));
    EXPECT_TRUE(wide.respondYBox()->isVisibleTo(&wide));
    wide.okButton()->click();
    EXPECT_EQ(wide.getRespondYGUID(), m->getYcolGUIDs().at(0));
}

TEST(PlotTypeDlgs, UntouchedAxesAreNumbersAndAPriorityChangeResetsThem)
{
    auto m = titledMatrix();
    bool rowFirst = true, exterior = true;
    PlotTypeDlg3DSurface surface(m.get());
    PlotTypeDlg3D scatter(&rowFirst, &exterior, m.get(), 5, 8);
    surface.okButton()->click();
    // The casts give both dialogs one common pointer type, which the braced list needs.
    for (const PlotTypeDlgBase* dlg : {static_cast<PlotTypeDlgBase*>(&surface), static_cast<PlotTypeDlgBase*>(&scatter)}) {
        EXPECT_EQ(dlg->getAxisXGUID(), plotAxisNumberFromOne());
        EXPECT_EQ(dlg->getAxisYGUID(), plotAxisNumberFromOne());
        EXPECT_TRUE(dlg->axisXIsNum() && dlg->axisYIsNum());
    }
    EXPECT_TRUE(surface.isAccepted());

    // A named axis is chosen first, so that the fall back to "No." after the priority change is a
    // real change and not just the starting state.
    scatter.xBox()->setCurrentText("B");
    EXPECT_EQ(scatter.getAxisXGUID(), m->getXrowGUIDs().at(0));
    scatter.priorityBox()->setCurrentIndex(1);
    EXPECT_EQ(scatter.xBox()->currentText(), "No.");
    EXPECT_EQ(scatter.getAxisXGUID(), plotAxisNumberFromOne());
}
