/*
 * Exercises the project tree's model, view and notes pane on small node trees built in memory.
 * Project nodes come first, then a model on the root, then the view or pane on that model, and the
 * tests reach nodes through indexes whose rows follow child order. Renames go through setData and
 * are checked on the node, on the emitted signals and on the texts derived from the name. Boxes
 * raised on the way are answered by a responder installed in Prompt, which is shared state and is
 * cleared again once its owner goes.
 */
#include "widgets/Prompt.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"

#include "core/NodeBase.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixRowSet.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"
#include "validation/NodeValidation.h"
#include "models/NodeModel.h"
#include "prediction/NodePrediction.h"
#include "plots/NodeMatrixSubSetPlot_3D.h"
#include "plots/results/ValidationResultPlots.h"
#include "project/NodeFoldProjectFavorites.h"
#include "project/NodeProjectFavorites.h"

#include <armadillo>

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QTextEdit>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeProject;

namespace {

// A project root with a chain root > a > b > c > d and a sibling of a.
struct Tree
{
    // The root is held by value, the other nodes are raw pointers handed to their parents below.
    // The tests never delete them directly.
    NodeProject root{QStringLiteral("Demo")};
    NodeBase* a = new NodeBase(QStringLiteral("a"));
    NodeBase* b = new NodeBase(QStringLiteral("b"));
    NodeBase* c = new NodeBase(QStringLiteral("c"));
    NodeBase* d = new NodeBase(QStringLiteral("d"));
    NodeBase* sibling = new NodeBase(QStringLiteral("Sibling"));

    Tree()
    {
        // The order of these two calls fixes the rows: a is row 0 and sibling is row 1 under the
        // root. The tests use those numbers as literals.
        root.PushBackChildNode(a);
        root.PushBackChildNode(sibling);
        a->PushBackChildNode(b);
        b->PushBackChildNode(c);
        c->PushBackChildNode(d);
    }
};

// Notes each message box as "title|text" and answers OK, so that a test runs without a user. The
// responder keeps the address of this object, so the destructor has to remove it.
struct BoxCatcher
{
    QStringList texts;
    BoxCatcher()
    {
        Prompt::setResponder([this](QDialog& d) {
            // The casts are unchecked: only message boxes may come up while a catcher is alive.
            texts << static_cast<QMessageBox&>(d).windowTitle() + "|" + static_cast<QMessageBox&>(d).text();
            return int(QMessageBox::Ok);
        });
    }
    ~BoxCatcher() { Prompt::setResponder({}); }
};

} // namespace

// The invalid index stands for the project root. The root is no row of its own; its name is the
// header, its two children are the top-level rows, and the parent of such a row is the invalid
// index again.
TEST(ProjectTreeModel, RowsParentsAndHeader)
{
    Tree t;
    ProjectTreeModel model(&t.root);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 1);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Demo");
    const QModelIndex a = model.index(0, 0);
    const QModelIndex b = model.index(0, 0, a);
    const QModelIndex c = model.index(0, 0, b);
    EXPECT_EQ(ProjectTreeModel::nodeOf(c), t.c);
    // Index equality compares row, column, internal pointer and model, so parent() has to work out
    // the same row that index() was given.
    EXPECT_EQ(model.parent(c), b);
    EXPECT_FALSE(model.parent(a).isValid());
    EXPECT_FALSE(model.index(5, 0).isValid());
    EXPECT_EQ(model.data(a, Qt::DisplayRole).toString(), "a");
    // This is d, the end of the chain, which has no rows below it.
    EXPECT_EQ(model.rowCount(model.index(0, 0, c)), 0);

    // A null root is accepted and gives a model without rows and without a header.
    ProjectTreeModel empty(nullptr);
    EXPECT_EQ(empty.rowCount(), 0);
    EXPECT_FALSE(empty.headerData(0, Qt::Horizontal, Qt::DisplayRole).isValid());
}

TEST(ProjectTreeModel, RenameRules)
{
    Tree t;
    ProjectTreeModel model(&t.root);
    QSignalSpy renamed(&model, &ProjectTreeModel::nodeNameChanged);
    const QModelIndex a = model.index(0, 0);

    {
        BoxCatcher boxes;
        // The blanks are stripped before the name is compared, so this clashes with the node in
        // row 1. The box shows the stripped name, and the refusal leaves the old name in place.
        EXPECT_FALSE(model.setData(a, "  Sibling ", Qt::EditRole));
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_EQ(boxes.texts[0], "Errors|The Name \"Sibling\" Exists, Please Use another One.");
    }
    EXPECT_EQ(t.a->GetName(), "a");

    // The cases build on each other, since nothing restores the name in between: "d" is set on a
    // node that is called "sibling" by then. Blank or unchanged input still returns true, so only
    // the signal count tells it from a real rename.
    struct Case { const char* input; const char* stored; int emitted; };
    const Case cases[] = {
        {"   ", "a", 0},                  // only blanks: nothing changes
        {"a", "a", 0},                    // same name: no signal
        {"  my node ", "my node", 1},     // trimmed, inner blank kept
        {"sibling", "sibling", 1},        // other letter case is another name
        {"d", "d", 1},                    // a name elsewhere in the tree is fine
    };
    for (const Case& c : cases) {
        // One spy serves all cases, so it is emptied to count each case alone.
        renamed.clear();
        EXPECT_TRUE(model.setData(a, c.input, Qt::EditRole)) << c.input;
        EXPECT_EQ(t.a->GetName(), c.stored) << c.input;
        EXPECT_EQ(renamed.count(), c.emitted) << c.input;
    }

    // A locked name is guarded twice: the flag keeps the view from opening an editor, and setData
    // refuses even when it is called directly.
    t.sibling->SetNameEditAble(false, false);
    const QModelIndex s = model.index(1, 0);
    EXPECT_FALSE(model.flags(s) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(a) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(s, "x", Qt::EditRole));
}

// The open or closed state is kept on the nodes in m_bExpanded as well as in the view, which lets
// it outlive a model reset.
TEST(ProjectTreeView, ExpandedStateSurvivesAResetAndDeepNodesAreRevealed)
{
    Tree t;
    ProjectTreeModel model(&t.root);
    ProjectTreeView view;
    view.setModel(&model);
    QSignalSpy picked(&view, &ProjectTreeView::currentNodeChanged);

    // Making d visible means opening each of its ancestors, which also sets their flags, and d
    // becomes the current node.
    view.expand_item(t.d->GetGUID());
    EXPECT_EQ(view.currentNode(), t.d);
    EXPECT_GE(picked.count(), 1);
    for (NodeBase* n : {t.a, t.b, t.c})
        EXPECT_TRUE(n->m_bExpanded);

    // Closing a clears the flag of a alone. The flag of b stays set, so its branch opens again
    // together with a.
    view.collapse(model.index(0, 0));
    EXPECT_FALSE(t.a->m_bExpanded);
    EXPECT_TRUE(t.b->m_bExpanded);

    // A reset makes the view drop its own expansion state. collapse_expand_item then applies the
    // flags of the nodes, and a is still marked closed.
    model.beginResetModel();
    model.endResetModel();
    view.collapse_expand_item();
    EXPECT_FALSE(view.isExpanded(model.index(0, 0)));
    // Setting the flag by hand changes nothing on screen until the flags are applied again. After
    // that b is open too, because its flag was never cleared.
    t.a->m_bExpanded = true;
    view.collapse_expand_item();
    const QModelIndex a = model.index(0, 0);
    const QModelIndex b = model.index(0, 0, a);
    EXPECT_TRUE(view.isExpanded(a));
    EXPECT_TRUE(view.isExpanded(b));

    NodeBase* before = view.currentNode();
    // An unknown GUID is ignored and does not clear the current node.
    view.expand_item(QStringLiteral("no such guid"));
    EXPECT_EQ(view.currentNode(), before);
}

TEST(ProjectTreePan, NotesFollowTheCurrentNodeAndForgetDeletedOnes)
{
    Tree t;
    ProjectTreeModel model(&t.root);
    QMainWindow window;
    ProjectTreePan pan(&window);
    pan.setModel(&model);
    t.b->SetDescription(QStringLiteral("about b"));
    pan.on_currentNodeChanged(t.b);
    EXPECT_EQ(pan.m_infoEdit->toPlainText(), "about b");
    // Typing writes straight to the current node; there is no separate save step.
    pan.m_noteEdit->setPlainText(QStringLiteral("typed"));
    EXPECT_EQ(t.b->GetNote(), "typed");

    t.a->RemoveChildNode(t.b); // deletes b with c and d
    // The pane must let go of the node when it is deleted, also when the deletion starts at the
    // parent. Otherwise the next key press would write through a dangling pointer.
    EXPECT_EQ(pan.currentNode(), nullptr);
    EXPECT_TRUE(pan.m_infoEdit->toPlainText().isEmpty());
    // Without a current node the typed text goes nowhere, and in particular not to the parent of
    // the deleted node.
    pan.m_noteEdit->setPlainText(QStringLiteral("lost"));
    EXPECT_EQ(t.a->GetNote(), QString());
}

TEST(ProjectTreeModel, RenamingAMatrixRewritesItsViewsDescriptions)
{
    using namespace VLT::Interfaces;
    NodeProject root(QStringLiteral("P"));
    arma::mat data(4, 3, arma::fill::randu);
    auto* matrix = new NodeMatrix(QStringLiteral("Corn"), data, true, true, &root);
    auto* rowsets = new NodeFoldRowSets(matrix);
    auto* rows = new NodeMatrixRowSet(QStringLiteral("Some"), matrix, QVector<int>{0, 2}, rowsets);
    // The description of a row set quotes the name of its matrix, so a rename of the matrix has to
    // be carried on to the nodes below it.
    ASSERT_TRUE(rows->GetDescription().contains("Corn"));
    ProjectTreeModel model(&root);
    EXPECT_TRUE(model.setData(model.index(0, 0), QStringLiteral("Wheat"), Qt::EditRole));
    EXPECT_TRUE(matrix->GetDescription().contains("Wheat"));
    EXPECT_TRUE(rows->GetDescription().contains("Wheat"));
    // The old name has to be replaced, not merely joined by the new one.
    EXPECT_FALSE(rows->GetDescription().contains("Corn"));
}

TEST(ProjectTreeModel, RenamingAValidationNodeRewritesItsNameLine)
{
    using namespace VLT::Interfaces;
    NodeProject root(QStringLiteral("P"));
    auto* validation = new NodeValidation(QStringLiteral("Run 1"), &root);
    validation->addDisplayInformationOfValidationNode(QStringLiteral("Run 1"));
    // The second line differs from run to run, so it is read before the rename and expected back
    // unchanged in the full comparison below.
    const QString time = validation->GetDescription().section(QLatin1Char('\n'), 1, 1);
    ProjectTreeModel model(&root);
    EXPECT_TRUE(model.setData(model.index(0, 0), QStringLiteral("Run 2"), Qt::EditRole));
    EXPECT_EQ(validation->GetDescription(), "Name:Run 2\n" + time + "\n\n");
}

// A model and a prediction node keep their name in their information too:
// a rename rewrites the "Name:" line, shows the node's information again and
// renames the favourites of their results.
TEST(ProjectTreeModel, RenamingAModelOrAPredictionNodeReachesItsInformationAndFavourites)
{
    using namespace VLT::Interfaces;
    NodeProject root(QStringLiteral("P"));
    auto* model = new NodeModel(QStringLiteral("PLS"), &root);
    model->addDisplayInformationOfModelNode(QStringLiteral("PLS1"), QStringLiteral("PLS"), nullptr);
    auto* prediction = new NodePrediction(QStringLiteral("Run 1"), &root);
    prediction->addDisplayInformationOfPredictionNode(QStringLiteral("Run 1"));
    auto* favourites = new NodeFoldProjectFavorites(&root);

    struct Case
    {
        NodeBase* node;
        const char* newName;
        const char* nameLine;
    };
    const Case cases[] = {{model, "PLS fat", "Name:PLS fat\n"}, {prediction, "Run 2", "Name:Run 2\n"}};
    ProjectTreeModel treeModel(&root);
    // Both lists record the nodes passed along, so a signal sent twice or for another node shows
    // up as a difference.
    QList<NodeBase*> shown;
    QList<NodeBase*> renamed;
    QObject::connect(&treeModel, &ProjectTreeModel::updateNodeInfoDisplayRightNow,
                     [&](NodeBase* node) { shown << node; });
    QObject::connect(&treeModel, &ProjectTreeModel::nodeNameChanged, [&](NodeBase* node) { renamed << node; });
    for (const Case& c : cases) {
        auto* table = new NodeMatrix(QStringLiteral("Scores"), arma::mat(2, 2, arma::fill::ones), true, true, c.node);
        auto* link = new NodeProjectFavorites(QString(), table, c.node, favourites);
        // The link is created with an empty name and builds its own from the table and the node,
        // for example "Scores_PLS".
        ASSERT_EQ(link->GetName(), "Scores_" + c.node->GetName());
        shown.clear();
        renamed.clear();
        // The row is taken from the child list, as the row of a node is its position among its
        // siblings.
        const QModelIndex index = treeModel.index(root.GetChildren().indexOf(c.node), 0);
        EXPECT_TRUE(treeModel.setData(index, QString::fromLatin1(c.newName), Qt::EditRole)) << c.newName;
        EXPECT_EQ(c.node->GetName(), c.newName);
        EXPECT_TRUE(c.node->GetDescription().contains(QString::fromLatin1(c.nameLine)))
            << c.node->GetDescription().toStdString();
        // A single "Name:" shows that the line was rewritten in place and no second one was added.
        EXPECT_EQ(c.node->GetDescription().count(QStringLiteral("Name:")), 1) << c.newName;
        EXPECT_EQ(shown, QList<NodeBase*>{c.node}) << c.newName;
        EXPECT_EQ(renamed, QList<NodeBase*>{c.node}) << c.newName;
        // The favourite follows the rename of the node that holds its table: "Scores_PLS" becomes
        // "Scores_PLS fat".
        EXPECT_EQ(link->GetName(), QStringLiteral("Scores_") + c.newName);
    }
    // The basic information of the prediction holds its own copy of the name, which has to change
    // along with the node.
    EXPECT_EQ(prediction->getPredictionNodeBasicInfo().m_sNodeName, "Run 2");
}

namespace {

// Returns the texts of the top level in menu order. A sub-menu counts as one entry under its
// title, and its contents are not visited.
QStringList entries(QMenu* menu)
{
    QStringList out;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            out << a->text();
    return out;
}

} // namespace

TEST(ProjectTreeView, ContextMenuFollowsTheNodeClassAndDeleteTidiesFolders)
{
    using namespace VLT::Interfaces;
    NodeProject root(QStringLiteral("P"));
    arma::mat data(4, 3, arma::fill::randu);
    auto* matrix = new NodeMatrix(QStringLiteral("Corn"), data, true, true, &root);
    auto* rowsets = new NodeFoldRowSets(matrix);
    new NodeMatrixRowSet(QStringLiteral("Some"), matrix, QVector<int>{0, 2}, rowsets);
    auto* locked = new NodeBase(QStringLiteral("Locked"), &root);
    locked->SetDeleteEditAble(false, false);

    ProjectTreeModel model(&root);
    ProjectTreeView view;
    view.setModel(&model);

    view.setCurrentIndex(model.index(0, 0));
    // The menu is built for the current node and belongs to the caller, so the index has to be set
    // first.
    std::unique_ptr<QMenu> matrixMenu(view.buildContextMenu());
    const QStringList m = entries(matrixMenu.get());
    for (const char* e : {"Delete", "Rename", "Search Node", "Save", "Add to Favorites", "Plot", "Add Data",
                          "Check Data Invalidity", "Paste Range", "Range Define"})
        EXPECT_TRUE(m.contains(e)) << e;

    // The path runs from the matrix to its row-set folder, and the row set is row 0 in there.
    const QModelIndex folder = model.index(0, 0, model.index(0, 0));
    view.setCurrentIndex(model.index(0, 0, folder));
    std::unique_ptr<QMenu> setMenu(view.buildContextMenu());
    const QStringList r = entries(setMenu.get());
    for (const char* e : {"Save", "Add Data", "Paste Range", "Range Define"})
        EXPECT_FALSE(r.contains(e)) << e;
    EXPECT_TRUE(r.contains("Copy Range"));

    BoxCatcher boxes;
    // Deletion asks first, and the OK from the catcher counts as consent.
    view.on_action_delete();
    EXPECT_EQ(boxes.texts.last(), "Warning!|Are You Sure to Delete Node Some ?");
    // The emptied row-set folder goes with its last member.
    EXPECT_EQ(matrix->GetSubNode(NodeBase::NT_NodeFoldRowSets, false), nullptr);

    view.setCurrentIndex(model.index(1, 0));
    std::unique_ptr<QMenu> lockedMenu(view.buildContextMenu());
    // The first action stays in the menu but is disabled. The slot is then called directly, past
    // the menu, and has to refuse by itself.
    EXPECT_FALSE(lockedMenu->actions().at(0)->isEnabled());
    view.on_action_delete();
    EXPECT_EQ(boxes.texts.last(), " |This Node Cannot be Deleted!");
    EXPECT_EQ(root.GetChildren().size(), 2);
}

// A 3-D plot offers favourites and plotting only; a prediction plot, like an
// algorithm plot, offers no "Plot" sub-menu.
TEST(ProjectTreeView, PlotMenusOfThreeDimensionalAndPredictionPlots)
{
    using namespace VLT::Interfaces;
    NodeProject root(QStringLiteral("P"));
    auto* matrix = new NodeMatrix(QStringLiteral("Corn"), arma::mat(4, 3, arma::fill::randu), true, true, &root);
    // The order of creation gives the rows used below: matrix 0, 3-D plot 1, prediction plot 2.
    new NodeMatrixSubSetPlot_3D(QStringLiteral("Cloud"), PlotEachRow, PlotScatter3D, matrix, matrix->getRowGUIDs(),
                                matrix->getColGUIDs(), &root);
    auto* explained = new NodePredictionBaseXYExplainedResiduals(QStringLiteral("XY Explained"), &root);
    // A prediction plot is no plot of data of its own, whatever its algorithm flag says.
    explained->bIsAlgorithmPlot = false;

    ProjectTreeModel model(&root);
    ProjectTreeView view;
    view.setModel(&model);
    const struct
    {
        int row;
        QStringList menu;
    } cases[] = {
        {1, {"Delete", "Rename", "Search Node", "Add to Favorites", "Plot"}},
        {2, {"Delete", "Rename", "Search Node", "Add to Favorites", "Save as PDF File"}},
    };
    for (const auto& c : cases) {
        view.setCurrentIndex(model.index(c.row, 0));
        std::unique_ptr<QMenu> menu(view.buildContextMenu());
        // Whole lists are compared, so an extra entry or another order fails as well as a missing
        // one.
        EXPECT_EQ(entries(menu.get()), c.menu) << c.row;
    }
}
