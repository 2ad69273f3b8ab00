/*
 * Adds nodes to the favorites folder of a project tree and checks the links, their owner and their
 * order. Each link is a child node of that folder and points back at the original node, so the
 * tests compare originals rather than links. Nodes are favoured through the view's current item,
 * and sorting is triggered by an action as from a menu.
 */
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreeView.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"
#include "models/NodeModel.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "project/NodeFold.h"
#include "project/NodeFoldProjectFavorites.h"
#include "project/NodeProject.h"
#include "project/NodeProjectFavorites.h"

#include <armadillo>

#include <gtest/gtest.h>

#include <QAction>
#include <QDomDocument>

using namespace VLT::Interfaces;

namespace {

struct FavoritesTree
{
    NodeProject root{QStringLiteral("P")};
    ProjectTreeModel model{&root};
    ProjectTreeView view;
    QStringList boxes;

    FavoritesTree()
    {
        view.setModel(&model);
        // Ok also confirms a deletion, so the delete command below runs through without a user.
        Prompt::setResponder([this](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d))
                boxes << box->windowTitle() + "|" + box->text();
            return int(QMessageBox::Ok);
        });
    }
    ~FavoritesTree() { Prompt::setResponder({}); }

    NodeMatrix* addMatrix(const QString& name)
    {
        model.beginResetModel();
        auto* m = new NodeMatrix(name, arma::mat{{1, 2}, {3, 4}}, true, true, &root);
        model.endResetModel();
        return m;
    }
    void favour(NodeBase* node)
    {
        view.expand_item(node->GetGUID());
        // A failed ASSERT leaves only this method, not the calling test; the node then just isn't
        // linked.
        ASSERT_EQ(view.currentNode(), node);
        view.slot_addToFavorites();
    }
    NodeFoldProjectFavorites* folder()
    {
        // Null until the first link has made the folder; linked() turns that into an empty list.
        return qobject_cast<NodeFoldProjectFavorites*>(root.GetSubNode(NodeBase::NT_NodeFoldProjectFavorites, false));
    }
    QList<NodeBase*> linked()
    {
        QList<NodeBase*> out;
        if (folder() != nullptr)
            for (NodeBase* child : folder()->GetChildren())
                out << qobject_cast<NodeProjectFavorites*>(child)->getOriginalNode();
        return out;
    }
    void sort(const QString& order)
    {
        QAction action;
        action.setData(order);
        // The wanted order exists only in the action's data, so the slot has to be reached through
        // the signal, with the action as its sender.
        QObject::connect(&action, SIGNAL(triggered()), &view, SLOT(slot_sortFavoriteNode()));
        action.trigger();
    }
};

// A link as if saved at another time: through its own file form.
void setCreateTime(NodeBase* link, const QString& time)
{
    // Writes the link into a scratch element, changes the time in whichever child element carries
    // it and reads everything back, so the other fields keep their values.
    QDomDocument doc;
    QDomElement e = doc.createElement("Node");
    link->Save2XML_Content(doc, e);
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (c.hasAttribute("m_sCreateTime"))
            c.setAttribute("m_sCreateTime", time);
    link->ReadFromXML_Content(e);
}

} // namespace

TEST(TreeFavorites, TheFirstLinkMakesTheFolderAndANodeIsLinkedOnce)
{
    FavoritesTree t;
    NodeMatrix* m = t.addMatrix("Corn");
    t.favour(m);
    ASSERT_NE(t.folder(), nullptr);
    EXPECT_EQ(t.folder()->GetName(), "Item Favorites");
    EXPECT_EQ(t.folder()->GetParent(), &t.root);
    EXPECT_EQ(t.linked(), QList<NodeBase*>{m});
    EXPECT_TRUE(t.folder()->GetChildren().at(0)->GetDeleteEditAble());

    t.favour(m);
    EXPECT_EQ(t.boxes, QStringList{" |Node Exists already"});
    EXPECT_EQ(t.linked().size(), 1);

    // Deleting the matrix takes its link along.
    t.boxes.clear();
    t.view.expand_item(m->GetGUID());
    t.view.on_action_delete();
    EXPECT_TRUE(t.linked().isEmpty());
}

TEST(TreeFavorites, TheOwnerIsTheOutermostMatrixOrModel)
{
    FavoritesTree t;
    NodeMatrix* m = t.addMatrix("Corn");
    t.model.beginResetModel();
    auto* model = new NodeModel(QStringLiteral("PCA"), m);
    // The chain upwards is plot, plot folder, PCA, Corn. The model is the nearer candidate, yet
    // the owner is the matrix, as nothing of either kind lies above it.
    auto* plot = new NodeMatrixSubSetPlot(QStringLiteral("Scores"), PlotEachRow, PlotCurveType(1), m,
                                          QVector<int>{0, 1}, QVector<int>{0, 1}, new NodeFoldPlots(model));
    t.model.endResetModel();
    t.favour(plot);
    auto* link = qobject_cast<NodeProjectFavorites*>(t.folder()->GetChildren().value(0));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->getOriginalNode(), plot);
    EXPECT_EQ(link->getOriginalParentNode(), m);
}

TEST(TreeFavorites, SortsByNameAndBackByTime)
{
    FavoritesTree t;
    QList<NodeBase*> made;
    for (const char* name : {"b", "a", "c"})
        made << t.addMatrix(name);
    for (NodeBase* m : made)
        t.favour(m);
    // Given to the links of b, a and c in that order, before any sorting moves them. By time this
    // makes c, b, a.
    const QStringList times = {"2026/01/02  08:00:00\n", "2026/01/03  08:00:00\n", "2026/01/01  09:30:00\n"};
    for (int i = 0; i < 3; ++i)
        setCreateTime(t.folder()->GetChildren().at(i), times[i]);
    t.sort("Sort With Name");
    const QList<NodeBase*> byName = {made[1], made[0], made[2]};
    EXPECT_EQ(t.linked(), byName);
    // An unknown order leaves the links as they are instead of falling back to one of the two
    // sorts.
    t.sort("Anything else");
    EXPECT_EQ(t.linked(), byName);
    t.sort("Sort With Create Time");
    EXPECT_EQ(t.linked(), (QList<NodeBase*>{made[2], made[0], made[1]}));
}
