// The project tree keeps the user's place: a click on an expand arrow only
// expands, focus coming back picks no node, and a new result (a reset of the
// model) leaves the expanded nodes, the current node and the scroll place as
// they were.
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreeView.h"

#include "core/NodeBase.h"
#include "project/NodeProject.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeProject;

namespace {

// Forty top-level nodes "n0".."n39", each with three children.
struct LongTree
{
    NodeProject root{QStringLiteral("P")};
    ProjectTreeModel model{&root};
    ProjectTreeView view;
    QList<NodeBase*> top;

    LongTree()
    {
        for (int i = 0; i < 40; ++i) {
            auto* node = new NodeBase(QStringLiteral("n%1").arg(i));
            for (int k = 0; k < 3; ++k)
                node->PushBackChildNode(new NodeBase(QStringLiteral("n%1.%2").arg(i).arg(k)));
            root.PushBackChildNode(node);
            top << node;
        }
        view.setModel(&model);
        view.resize(240, 300);
        view.show();
        QApplication::processEvents();
    }
    QModelIndex indexOf(NodeBase* node) const { return model.indexOf(node); }
    NodeBase* topVisible() const { return ProjectTreeModel::nodeOf(view.indexAt(QPoint(1, 1))); }
};

} // namespace

TEST(TreePlace, AClickOnAnArrowOnlyExpands)
{
    LongTree t;
    QSignalSpy picked(&t.view, &ProjectTreeView::currentNodeChanged);
    const QRect item = t.view.visualRect(t.indexOf(t.top.at(2)));
    // The arrow sits in the indentation left of the item's text.
    const QPoint arrow(item.left() - t.view.indentation() / 2, item.center().y());
    QTest::mouseClick(t.view.viewport(), Qt::LeftButton, Qt::NoModifier, arrow);
    EXPECT_TRUE(t.view.isExpanded(t.indexOf(t.top.at(2))));
    EXPECT_TRUE(t.top.at(2)->m_bExpanded);
    EXPECT_EQ(picked.count(), 0);
    EXPECT_EQ(t.view.currentNode(), nullptr);
}

TEST(TreePlace, FocusComingBackPicksNoNode)
{
    // As when the main window is active again after a dialog, or the user
    // tabs into the tree: no node was chosen, so none opens.
    for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::TabFocusReason, Qt::OtherFocusReason}) {
        SCOPED_TRACE(int(reason));
        LongTree t;
        QSignalSpy picked(&t.view, &ProjectTreeView::currentNodeChanged);
        QFocusEvent in(QEvent::FocusIn, reason);
        QApplication::sendEvent(&t.view, &in);
        EXPECT_EQ(picked.count(), 0);
        EXPECT_EQ(t.view.currentNode(), nullptr);
    }
    // A node the user picked stays picked when focus comes back.
    LongTree t;
    t.view.setCurrentIndex(t.indexOf(t.top.at(5)));
    QSignalSpy picked(&t.view, &ProjectTreeView::currentNodeChanged);
    QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(&t.view, &in);
    EXPECT_EQ(picked.count(), 0);
    EXPECT_EQ(t.view.currentNode(), t.top.at(5));
}

TEST(TreePlace, ANewResultKeepsExpansionCurrentNodeAndScrollPlace)
{
    LongTree t;
    t.view.expand(t.indexOf(t.top.at(21)));
    t.view.setCurrentIndex(t.indexOf(t.top.at(21)->GetChildren().at(1)));
    t.view.scrollTo(t.indexOf(t.top.at(20)), QAbstractItemView::PositionAtTop);
    QApplication::processEvents();
    ASSERT_EQ(t.topVisible(), t.top.at(20));
    const int scrolled = t.view.verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    QSignalSpy picked(&t.view, &ProjectTreeView::currentNodeChanged);

    // What the main window does with a model that a run made.
    auto* result = new NodeBase(QStringLiteral("PLS"));
    result->PushBackChildNode(new NodeBase(QStringLiteral("Results")));
    t.model.beginResetModel();
    t.root.PushBackChildNode(result);
    t.model.endResetModel();
    t.view.collapse_expand_item();
    QApplication::processEvents();

    EXPECT_TRUE(t.view.isExpanded(t.indexOf(t.top.at(21))));
    EXPECT_FALSE(t.view.isExpanded(t.indexOf(result)));
    EXPECT_EQ(t.view.currentNode(), t.top.at(21)->GetChildren().at(1));
    EXPECT_EQ(t.topVisible(), t.top.at(20));
    EXPECT_EQ(t.view.verticalScrollBar()->value(), scrolled);
    // Putting the current node back opens no window again.
    EXPECT_EQ(picked.count(), 0);

    // A reset that deletes the node at the top keeps the scroll place.
    t.model.beginResetModel();
    t.root.RemoveChildNode(t.top.at(20));
    t.model.endResetModel();
    QApplication::processEvents();
    EXPECT_EQ(t.view.verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(t.view.currentNode(), t.top.at(21)->GetChildren().at(1));
}
