/*
 * Tests what the prediction nodes share: the description text, the copied sample and variable
 * names, the XML form, the model link after cloning, and the builder of the result tree. The first
 * half calls the two base classes directly or through concrete nodes that the factory can recreate
 * from a file. The second half uses build(), which lays a small random record out under an Owner
 * whose row and column names were filled beforehand. Tables point into that record, so it must
 * live as long as the tree is looked at. Building again with another record is how reuse,
 * shrinking and signal connections are checked.
 */
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixDataRef.h"
#include "plots/results/PredictionBasePlots.h"
#include "prediction/NodeModelPCAPrediction.h"
#include "prediction/NodeModelPLSPrediction.h"
#include "prediction/NodePrediction.h"
#include "prediction/PredictionResultTree.h"
#include "transfer/NodeModelTransfer.h"

#include "../matrix/ProjectRoundTrip.h"

#include <QDomDocument>
#include <QSignalSpy>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

using namespace VLT::Interfaces;

namespace {

QString guid() { return QUuid::createUuid().toString(); }

// Three new samples of four variables with every band filled.
class NewData : public NodeMatrix
{
public:
    // Armadillo fills by column, so the default matrix has 1, 2, 3 in its first column and 10, 11,
    // 12 in its fourth.
    explicit NewData(const arma::mat& data = arma::reshape(arma::regspace<arma::vec>(1, 12), 3, 4))
        : NodeMatrix(QStringLiteral("New"), data, true, true)
    {
        // One value per variable: four columns give 900, 1000, 1100 and 1200. The band has a
        // single row, so it needs a single row GUID.
        X = arma::linspace<arma::rowvec>(900, 1200, data.n_cols);
        X_Titles = {"Wavelength"};
        X_rowGUIDs = QStringList{guid()};
        Y = arma::regspace<arma::vec>(1, double(data.n_rows));
        Y_Titles = {"Index"};
        Y_colGUIDs = QStringList{guid()};
    }
};

// Every element below top whose node type is one of types, in document order.
QList<QDomElement> elementsOfType(const QDomElement& top, QList<NodeBase::NodeType> types)
{
    QList<QDomElement> out;
    for (QDomElement c = top.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        bool ok = false;
        // Base 0 accepts decimal as well as 0x notation. An element without the attribute gives an
        // empty string, for which ok stays false, so it is not mistaken for type 0.
        const uint type = c.attribute(QStringLiteral("NodeType")).toUInt(&ok, 0);
        if (ok && types.contains(NodeBase::NodeType(type)))
            out << c;
        // The search goes on below a match too, and adds an element before its descendants, which
        // keeps the order of the document.
        out += elementsOfType(c, types);
    }
    return out;
}

} // namespace

TEST(PredictionBases, DescriptionNamesTheNodeAndARenameChangesOnlyItsFirstLine)
{
    NodePredictionXY node(QStringLiteral("A"), nullptr);
    node.setNodeNameOfPredictionNodeBasicInfo(QStringLiteral("ignored"));  // empty description: name only
    EXPECT_TRUE(node.GetDescription().isEmpty());

    node.addDisplayInformationOfPredictionNode(QStringLiteral("A"));
    const QString time = node.getPredictionNodeBasicInfo().m_sCreatedTime;
    // The pattern has two spaces between date and time, and exactMatch requires it to cover the
    // whole string.
    EXPECT_TRUE(QRegExp(QStringLiteral("\\d{4}/\\d\\d/\\d\\d  \\d\\d:\\d\\d:\\d\\d")).exactMatch(time)) << time.toStdString();
    EXPECT_EQ(node.GetDescription(), "Name:A\nCreated Time:" + time + "\n\n");

    // Text after the header belongs to the user; the rename must replace the name line and leave
    // the time and this note as they are.
    node.SetDescription(node.GetDescription() + QStringLiteral("note"));
    node.setNodeNameOfPredictionNodeBasicInfo(QStringLiteral("B"));
    EXPECT_EQ(node.GetDescription(), "Name:B\nCreated Time:" + time + "\n\nnote");

    // Without a name label there is no line to replace, so the text stays untouched while the
    // stored name still changes.
    node.SetDescription(QStringLiteral("no label here"));
    node.setNodeNameOfPredictionNodeBasicInfo(QStringLiteral("C"));
    EXPECT_EQ(node.GetDescription(), "no label here");
    EXPECT_EQ(node.getPredictionNodeBasicInfo().m_sNodeName, "C");
}

TEST(PredictionBases, BasesRefuseEmptyMatricesAndComputeNothing)
{
    NodePredictionX x(QStringLiteral("x"), nullptr);
    NodePredictionXY xy(QStringLiteral("xy"), nullptr);
    VLT_VeltraneDLL_Control_Data control;
    NodeMatrix noColumns(QStringLiteral("r"), arma::mat(3, 0), true, true);
    NodeMatrix noRows(QStringLiteral("c"), arma::mat(0, 3), true, true);
    NodeModelTransfer transfer(QStringLiteral("t"), nullptr);
    // The cast gives the list one element type; a bare nullptr next to NodeMatrix pointers would
    // not compile.
    for (NodeMatrix* m : {static_cast<NodeMatrix*>(nullptr), &noColumns, &noRows}) {
        EXPECT_EQ(x.ApplyModelTransfer2Matrix(m, nullptr, transfer, control), -1);
        EXPECT_EQ(xy.ApplyModelTransfer2Matrix(m, nullptr, transfer, control), -1);
    }
    // A refusal must come before any names are copied, or the node would describe data it never
    // accepted.
    EXPECT_TRUE(xy.Mat_rowGUIDs().isEmpty());

    NewData data;
    // The base classes calculate nothing. An accepted matrix only has its names, GUIDs and bands
    // copied into the node, where later tests and the result tree find them.
    EXPECT_EQ(xy.ApplyModelTransfer2Matrix(&data, nullptr, transfer, control), 0);
    EXPECT_EQ(xy.Mat_rowGUIDs(), data.getRowGUIDs());
    EXPECT_EQ(xy.Mat_colGUIDs(), data.getColGUIDs());
    EXPECT_EQ(xy.Mat_X_Titles(), data.getX_Title());
    EXPECT_TRUE(arma::approx_equal(xy.Mat_Y(), *data.getY(), "absdiff", 0.0));
}

TEST(PredictionBases, XmlWritesTheSampleGuidsTwiceOnXYAndReadsBothFormsAlike)
{
    NewData data;
    VLT_VeltraneDLL_Control_Data control;
    NodeModelTransfer transfer(QStringLiteral("t"), nullptr);
    NodeBase root(QStringLiteral("root"), nullptr);
    // Concrete classes, which the factory makes back; their records stay empty.
    auto* x = new NodeModelPCAPrediction(QStringLiteral("x"), nullptr);
    auto* xy = new NodeModelPLSPrediction(QStringLiteral("xy"), nullptr);
    root.PushBackChildNode(x);
    root.PushBackChildNode(xy);
    ASSERT_EQ(x->ApplyModelTransfer2Matrix(&data, nullptr, transfer, control), 0);
    ASSERT_EQ(xy->ApplyModelTransfer2Matrix(&data, nullptr, transfer, control), 0);
    x->setGUID_Model(QStringLiteral("{model}"));
    xy->setGUID_Model(QStringLiteral("{model}"));
    // Set so that its absence after reading means something: a matrix that was empty from the
    // start would prove nothing about the file.
    xy->setYPredicted(arma::ones(3, 1));

    const matrixtest::SavedProject file = matrixtest::saveProject(root);
    QDomDocument doc;
    const QDomElement top = matrixtest::projectXml(file, doc);
    // Counts direct children only, so elements of the same name deeper in the tree do not add to
    // the number.
    auto count = [](const QDomElement& e, const char* name) {
        int n = 0;
        for (QDomElement c = e.firstChildElement(QString::fromLatin1(name)); !c.isNull();
             c = c.nextSiblingElement(QString::fromLatin1(name)))
            ++n;
        return n;
    };
    QList<int> counts;
    for (const QDomElement& e : elementsOfType(top, {NodeBase::NT_NodeModelPCAPrediction, NodeBase::NT_NodeModelPLSPrediction}))
        counts << count(e, "Mat_rowGUIDs");
    // The order follows the children of root: the PCA node, built on the X base, writes the list
    // once, and the PLS node, built on the XY base, writes it twice.
    EXPECT_EQ(counts, (QList<int>{1, 2}));

    auto back = matrixtest::openProject(file);
    ASSERT_TRUE(back);
    auto* readX = back->GetFirstChildOfClass<NodePredictionX>();
    auto* readXY = back->GetFirstChildOfClass<NodePredictionXY>();
    ASSERT_TRUE(readX && readXY);
    EXPECT_EQ(readXY->get_GUID_Model(), "{model}");
    // Both copies in the file are read, but the list must equal the original and not come out
    // twice as long.
    EXPECT_EQ(readXY->Mat_rowGUIDs(), data.getRowGUIDs());
    EXPECT_EQ(readXY->Mat_colNames(), data.getColNames());
    EXPECT_EQ(readXY->Mat_X_rowGUIDs(), data.getXrowGUIDs());
    EXPECT_EQ(readXY->Mat_colNamesGUIDs(), data.getColNamesGUIDs());
    EXPECT_TRUE(arma::approx_equal(readXY->Mat_X(), *data.getX(), "absdiff", 0.0));
    EXPECT_TRUE(readXY->YPredicted().is_empty());  // not in the file
    EXPECT_EQ(readX->get_GUID_Model(), "{model}");
    EXPECT_EQ(readX->Mat_rowGUIDs(), readXY->Mat_rowGUIDs());
    EXPECT_EQ(readX->Mat_rowNames(), readXY->Mat_rowNames());
}

TEST(PredictionBases, CloneFromTakesTheModelFromItsOwnParentOrElseKeepsTheSources)
{
    NodePredictionXY source(QStringLiteral("s"), nullptr);
    source.setGUID_Model(QStringLiteral("{source model}"));
    source.setMat_rowGUIDs(QStringList{guid()});

    NodePredictionXY orphan(QStringLiteral("o"), nullptr);
    orphan.CloneFrom(source);
    EXPECT_EQ(orphan.get_GUID_Model(), "{source model}");
    EXPECT_EQ(orphan.Mat_rowGUIDs(), source.Mat_rowGUIDs());

    NodeBase parent(QStringLiteral("model"), nullptr);
    auto* child = new NodePredictionXY(QStringLiteral("c"), nullptr);
    parent.PushBackChildNode(child);
    // The child already has a parent, so it takes that parent's GUID as its model and drops the
    // one in the source. The order matters: cloned before being attached, it would have kept the
    // source's.
    child->CloneFrom(source);
    EXPECT_EQ(child->get_GUID_Model(), parent.GetGUID());
}

// --- the shared result sub-tree -------------------------------------------

namespace {

// Sizes fit NewData, with three samples and four variables, and two components. Tables that start
// at PC 0 need one row more than there are components, hence three rows in variable and total.
// Residuals stay empty unless a test fills them.
struct Record
{
    arma::mat scores = arma::randu(3, 2);           // per sample, from PC 1
    arma::mat variable = arma::randu(3, 4);         // per variable, from PC 0
    arma::mat total = arma::randu(3, 1);            // per component, from PC 0
    arma::field<arma::mat> residuals;
};

// Builds the same tree each time it is called. The tables keep the addresses of the record's
// matrices, so the record must not be a temporary.
void build(NodePredictionXY& owner, const Record& r, NodeBase* model = nullptr,
           const arma::Mat<unsigned int>* optLV = nullptr)
{
    PredictionResultTree tree(owner, owner.calibrationFrame(), QStringLiteral("Prediction"));
    using L = PredictionResultTree::Layout;
    // The last argument is the number in the first label: 1 names the two columns PC 1 and PC 2,
    // while 0 in the next calls makes the rows start at PC 0.
    tree.table(tree.results(), "X Scores", "X Scores", r.scores, L::PerSample, 1);
    tree.table(tree.results(), "X Variable Residuals", "X Variable Residuals", r.variable, L::PerVariable, 0);
    tree.table(tree.results(), "X Total Residuals", "X Total Residuals", r.total, L::PerComponent, 0);
    tree.family(tree.results(), "X Residuals", "X Residuals [PC %1]", "X Residuals [PC %1]", r.residuals);
    // Has to come before the plots, because each plot takes its optimum from here and modelReady()
    // depends on it.
    tree.setModel(model, optLV);
    for (const char* tag : {"Scores", "Residuals"}) {
        // Both plots are of one class, so the tag alone tells them apart when they are looked up
        // again.
        auto* plot = tree.plot<NodePredictionBaseScores>(NodeBase::NT_NodePredictionBaseScores, tag, tag);
        if (plot && tree.modelReady())
            plot->m_calMatrix = PredictionResultTree::tableIn(tree.modelResults(), "X Scores");
    }
}

// A prediction node whose names are already filled, as the result tree needs them for its rows and
// columns. Members are destroyed in reverse order, so the node goes before the data it was filled
// from.
struct Owner
{
    NewData data;
    NodeModelTransfer transfer{QStringLiteral("t"), nullptr};
    std::unique_ptr<NodePredictionXY> node = std::make_unique<NodePredictionXY>(QStringLiteral("p"), nullptr);
    Owner()
    {
        VLT_VeltraneDLL_Control_Data control;
        EXPECT_EQ(node->ApplyModelTransfer2Matrix(&data, nullptr, transfer,
                                                  control),
                  0);
    }
};

// Accepts a null folder and then gives null, so a missing folder fails the caller's check without
// being dereferenced here.
NodeMatrixDataRef* tableOf(NodeBase* folder, const QString& tag)
{
    return folder ? qobject_cast<NodeMatrixDataRef*>(folder->GetSubNodeByTag(NodeBase::NT_NodeMatrixDataRef, tag, false))
                  : nullptr;
}

// One line per node with GUID, tag and name, parents before children. Comparing two such lists
// reveals a replaced, renamed, moved, added or lost node.
QStringList shape(const NodeBase* node)
{
    QStringList out{node->GetGUID() + ' ' + node->GetTag() + ' ' + node->GetName()};
    for (const NodeBase* c : node->GetChildren())
        out += shape(c);
    return out;
}

} // namespace

TEST(PredictionResultTree, LaysTheFourLayoutsOutAsViewsOnTheRecord)
{
    Owner o;
    Record r;
    r.residuals.set_size(2);
    r.residuals(0) = arma::randu(3, 4);
    r.residuals(1) = arma::randu(3, 4);
    build(*o.node, r);

    NodeBase* results = o.node->GetSubNode(NodeBase::NT_NodeFoldResult, false);
    ASSERT_TRUE(results);
    EXPECT_EQ(results->GetName(), "Prediction");
    EXPECT_TRUE(o.node->GetSubNode(NodeBase::NT_NodeFoldPlots, false));

    NodeMatrixDataRef* scores = tableOf(results, "X Scores");
    ASSERT_TRUE(scores);
    EXPECT_EQ(scores->getMat(), &r.scores);  // the record member itself
    EXPECT_EQ(scores->getRowGUIDs(), o.data.getRowGUIDs());
    EXPECT_EQ(scores->getColNames().value(0), (QStringList{"PC 1", "PC 2"}));
    EXPECT_EQ(scores->getColNamesTitles().value(0), "PC #");
    EXPECT_EQ(scores->getRowNamesGUIDs(), o.data.getRowNamesGUIDs());

    NodeMatrixDataRef* variable = tableOf(results, "X Variable Residuals");
    ASSERT_TRUE(variable);
    // In this layout the columns are the variables, so they take the column GUIDs and the X band
    // of the data, and the component labels go to the rows.
    EXPECT_EQ(variable->getColGUIDs(), o.data.getColGUIDs());
    EXPECT_EQ(variable->getRowNames().value(0), (QStringList{"PC 0", "PC 1", "PC 2"}));
    EXPECT_TRUE(arma::approx_equal(*variable->getX(), *o.data.getX(), "absdiff", 0.0));

    NodeMatrixDataRef* total = tableOf(results, "X Total Residuals");
    ASSERT_TRUE(total);
    EXPECT_EQ(total->getColNames().value(0), QStringList{"Prediction"});
    EXPECT_EQ(total->getRowNames().value(0), (QStringList{"PC 0", "PC 1", "PC 2"}));

    NodeBase* family = results->GetSubNodeByTag(NodeBase::NT_NodeFold, "X Residuals", false);
    ASSERT_TRUE(family);
    ASSERT_EQ(family->GetChildren().size(), 2);
    // Family members are numbered from 0, so the member labelled PC 1 is the second matrix of the
    // field.
    EXPECT_EQ(tableOf(family, "X Residuals [PC 1]")->getMat(), &r.residuals(1));
    EXPECT_EQ(tableOf(family, "X Residuals [PC 1]")->getColGUIDs(), o.data.getColGUIDs());
}

TEST(PredictionResultTree, BuildingAgainKeepsNodesOrderGuidsAndAUsersNames)
{
    Owner o;
    Record r;
    r.residuals.set_size(1);
    r.residuals(0) = arma::randu(3, 4);
    build(*o.node, r);
    NodeBase* results = o.node->GetSubNode(NodeBase::NT_NodeFoldResult, false);
    tableOf(results, "X Scores")->SetName(QStringLiteral("Mine"));
    results->SetName(QStringLiteral("Renamed folder"));
    // Taken after both renames, so the list holds the user's names and shows which of them the
    // second build keeps.
    const QStringList before = shape(o.node.get());

    build(*o.node, r);
    QStringList after = shape(o.node.get());
    EXPECT_EQ(tableOf(results, "X Scores")->GetName(), "Mine");
    EXPECT_EQ(results->GetName(), "Prediction");  // the result folder alone is named again
    // Puts the user's folder name back into the second list. The reset name is the one difference
    // expected, and after this the lists must be equal line by line.
    after.replaceInStrings(" Prediction", " Renamed folder");
    EXPECT_EQ(after, before);
}

TEST(PredictionResultTree, AFamilyShrinksToTheRecordAndAnEmptyOneLeavesNoFolder)
{
    Owner o;
    Record r;
    r.residuals.set_size(4);
    for (auto& m : r.residuals)
        m = arma::randu(3, 4);
    build(*o.node, r);
    NodeBase* results = o.node->GetSubNode(NodeBase::NT_NodeFoldResult, false);

    // A separate record with its own matrices. The check on PC 1 below can therefore tell a table
    // bound to the new record from one still bound to the old.
    Record fewer = r;
    fewer.residuals.set_size(2);
    fewer.residuals(0) = arma::randu(3, 4);
    fewer.residuals(1) = arma::randu(3, 4);
    build(*o.node, fewer);
    NodeBase* family = results->GetSubNodeByTag(NodeBase::NT_NodeFold, "X Residuals", false);
    ASSERT_TRUE(family);
    EXPECT_EQ(family->GetChildren().size(), 2);
    EXPECT_FALSE(tableOf(family, "X Residuals [PC 2]"));
    EXPECT_EQ(tableOf(family, "X Residuals [PC 1]")->getMat(), &fewer.residuals(1));

    // The last argument is how many members to keep; with 1, only the PC 0 table remains.
    PredictionResultTree::pruneFamily(results, "X Residuals", "X Residuals [PC %1]", 1);
    EXPECT_EQ(family->GetChildren().size(), 1);
    Record none = r;
    none.residuals.reset();
    build(*o.node, none);
    // Asks the result folder again, because the family pointer is no longer valid once the folder
    // has been removed.
    EXPECT_FALSE(results->GetSubNodeByTag(NodeBase::NT_NodeFold, "X Residuals", false));
}

TEST(PredictionResultTree, PlotsWithoutAReadyModelHaveNoInputsAndAMarkReachesEachPlotOnce)
{
    Owner o;
    Record r;
    NodeBase model(QStringLiteral("model"), nullptr);
    // A model is given, but its matrix of optima is empty, so it does not count as ready. The
    // plots get no inputs and the model must not gain any nodes.
    const arma::Mat<unsigned int> noOptimal;
    build(*o.node, r, &model, &noOptimal);
    NodeBase* plots = o.node->GetSubNode(NodeBase::NT_NodeFoldPlots, false);
    auto* scores = qobject_cast<NodePredictionBaseScores*>(
        plots->GetSubNodeByTag(NodeBase::NT_NodePredictionBaseScores, "Scores", false));
    auto* other = qobject_cast<NodePredictionBaseScores*>(
        plots->GetSubNodeByTag(NodeBase::NT_NodePredictionBaseScores, "Residuals", false));
    ASSERT_TRUE(scores && other);
    EXPECT_EQ(scores->m_optimal, -1);
    EXPECT_FALSE(scores->m_calMatrix);
    EXPECT_FALSE(model.GetSubNode(NodeBase::NT_NodeFoldResult, false));  // nothing made on the model

    const arma::Mat<unsigned int> optimal{3u};
    build(*o.node, r, &model, &optimal);
    // The second identical build is deliberate: if it connected the plots again, the single mark
    // below would arrive twice.
    build(*o.node, r, &model, &optimal);
    // The plot pointer dates from the first build, so this also shows that an existing plot is
    // updated in place when a model becomes ready.
    EXPECT_EQ(scores->m_optimal, 3);
    // The model had no nodes of its own. Once it is ready, asking for its results creates the
    // missing ones, which is where this table and the validation folder come from.
    EXPECT_TRUE(scores->m_calMatrix);
    EXPECT_TRUE(model.GetSubNode(NodeBase::NT_NodeFoldValidation, false));

    QSignalSpy reached(other, &NodeMatrixSubSetPlot::markThisSignal);
    QSignalSpy relayed(o.node.get(), &NodePredictionXY::markedDataGUIDsChangedSignal);
    QStringList marked{o.data.getRowGUIDs().value(0)};
    // The mark travels from one plot through the owner to the other. One count at each stop rules
    // out a missing link, a doubled one and an endless echo.
    emit scores->markedDataGUIDsChangedSignal(marked, true);
    EXPECT_EQ(relayed.count(), 1);
    EXPECT_EQ(reached.count(), 1);
}
