// A matrix node that shows another node's matrices without copying them.

#include "MatrixFixture.h"
#include "ProjectRoundTrip.h"

#include "core/NodeFactrory.h"
#include "matrix/NodeMatrixDataRef.h"
#include "matrix/NodeMatrixSubSet.h"
#include "models/NodeModelXY.h"
#include "project/NodeFold.h"

#include <QSet>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace VLT::Interfaces;
using namespace matrixtest;

namespace {

// Each cell tells its position: row 9, column 2 holds 92. The offset makes a second matrix of the
// same shape distinguishable from the first.
arma::Mat<double> numbered(arma::uword rows, arma::uword cols, double offset = 0)
{
    arma::Mat<double> d(rows, cols);
    for (arma::uword i = 0; i < rows; ++i)
        for (arma::uword j = 0; j < cols; ++j)
            d(i, j) = offset + double(10 * i + j);
    return d;
}

// The first form of the owner's call, with nothing but the data.
bool point(NodeMatrixDataRef& ref, const arma::Mat<double>& data, bool force)
{
    return ref.resetData("Result", data, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, nullptr, false,
                         force);
}

} // namespace

TEST(DataRefMatrix, NewNodeShowsNothingAndIsLocked)
{
    std::unique_ptr<NodeBase> made(NodeFactrory::CreateNode(NodeBase::NT_NodeMatrixDataRef));
    auto* ref = qobject_cast<NodeMatrixDataRef*>(made.get());
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->GetName(), QString("Data"));
    EXPECT_EQ(ref->GetNodeType(), 0x207);
    EXPECT_TRUE(ref->isMatEmpty());
    EXPECT_TRUE(ref->isX_Empty());
    EXPECT_EQ(ref->getMatCol(), 0);
    // Reading a cell that does not exist gives NaN, which has to be tested with isnan as it equals
    // nothing, itself included.
    EXPECT_TRUE(std::isnan(ref->getMat(0, 0)));
    // Even without data the getter returns a matrix, so callers may dereference the pointer and
    // look at its size.
    EXPECT_NE(ref->getMat(), nullptr);
    EXPECT_FALSE(ref->GetContenEditAble());
    EXPECT_FALSE(ref->GetNameEditAble());
    EXPECT_FALSE(ref->GetDeleteEditAble());
}

TEST(DataRefMatrix, ShowsTheOwnersMatrixAndIgnoresEdits)
{
    arma::Mat<double> owned = numbered(10, 3);
    NodeMatrixDataRef ref("R");
    ASSERT_TRUE(point(ref, owned, false));
    // The same address, and not merely equal values, proves that nothing was copied. The write
    // through owned below then has to show up in the node at once.
    EXPECT_EQ(ref.getMat(), &owned);
    EXPECT_EQ(ref.getMat(9, 2), 92.0);
    owned(9, 2) = -1;
    EXPECT_EQ(ref.getMat(9, 2), -1.0);
    // No GUIDs were passed in, so the node made one per row; the set shows that all ten differ.
    // The two iterators come from separate calls, which works only while the getter returns a
    // reference.
    EXPECT_EQ(QSet<QString>(ref.getRowGUIDs().begin(), ref.getRowGUIDs().end()).size(), 10);
    EXPECT_EQ(ref.getColGUIDs().size(), 3);
    ASSERT_EQ(ref.getRowNamesNum(), 1);
    EXPECT_EQ(ref.getRowNames()[0], QStringList(QVector<QString>(10, "").toList()));
    ASSERT_EQ(ref.getColNamesNum(), 1);
    EXPECT_EQ(ref.getColNames()[0], QStringList({"", "", ""}));
    const QStringList rows = ref.getRowGUIDs();

    // Edits of the data, X and Y leave the owner's matrix and the node's bookkeeping alone.
    static QStandardItemModel grid(20, 20);
    // These three cells span every column of the first row, which in an ordinary matrix is enough
    // to delete that row.
    const QModelIndexList all{grid.index(0, 0), grid.index(0, 1), grid.index(0, 2)};
    // This copy is the yardstick for the owner's data, as owned itself is what a wrongly accepted
    // edit would change.
    const arma::Mat<double> before = owned;
    ref.setMat(0, 0, 5);
    ref.cTableDelete(all);
    ref.cTableAppend(2, true);
    ref.cTableInsert(0, 1, false);
    ref.cTableSortDec(0);
    ref.cTableConvertY({0});
    ref.setMatData(numbered(2, 3), {}, {}, {});
    ref.fixColTableAppendY();
    ref.fixRowTableAppendX();
    ref.fixColYConvertData({0});
    EXPECT_TRUE(arma::approx_equal(owned, before, "absdiff", 0.0));
    EXPECT_EQ(ref.getMat(), &owned);
    EXPECT_EQ(ref.getRowGUIDs(), rows);
    EXPECT_EQ(ref.getColGUIDs().size(), 3);
    // The node still has the one name column and one name row it started with, so the appended Y
    // column and X row were ignored too.
    EXPECT_EQ(ref.getFixedColNum(), 1);
    EXPECT_EQ(ref.getFixedRowNum(), 1);
}

TEST(DataRefMatrix, RePointsOnlyToAMatrixOfItsShape)
{
    arma::Mat<double> owned = numbered(10, 3);
    NodeMatrixDataRef ref("R");
    ASSERT_TRUE(point(ref, owned, false));
    const QStringList rows = ref.getRowGUIDs();

    // The shape is equal and the values are shifted by 1000. Such a matrix is accepted without
    // force, and the row GUIDs stay because the samples count as the same ones.
    const arma::Mat<double> same = numbered(10, 3, 1000);
    EXPECT_TRUE(point(ref, same, false));
    EXPECT_EQ(ref.getMat(), &same);
    EXPECT_EQ(ref.getRowGUIDs(), rows);
    const arma::Mat<double> smaller = numbered(5, 3);
    // Five rows do not fit the ten the node describes, so the call returns false and the old
    // pointer stays.
    EXPECT_FALSE(point(ref, smaller, false));
    EXPECT_EQ(ref.getMat(), &same);
    // setMat keeps the same shape rule but is not checked through a result, so the pointer is read
    // back after each call.
    ref.setMat(smaller);
    EXPECT_EQ(ref.getMat(), &same);
    ref.setMat(owned);
    EXPECT_EQ(ref.getMat(), &owned);
    const arma::Mat<double> y(10, 1, arma::fill::ones);
    ref.setY(y); // the node has no Y column: not its shape
    EXPECT_EQ(ref.getY()->n_elem, 0u);

    // Forced, the node describes the new matrix and nothing of the old one.
    EXPECT_TRUE(point(ref, smaller, true));
    EXPECT_EQ(ref.getMat(), &smaller);
    EXPECT_EQ(ref.getRowGUIDs().size(), 5);
    // Forcing a new shape replaces the row GUIDs as well; an old one left behind would tie a
    // sample to a row that is gone.
    EXPECT_FALSE(ref.getRowGUIDs().contains(rows[0]));
    ASSERT_EQ(ref.getRowNamesNum(), 1);
    EXPECT_EQ(ref.getRowNames()[0].size(), 5);
    EXPECT_TRUE(ref.GetDescription().contains("5 X 3"));

    // Filled through the plain matrix form, the node shows the tables it now holds itself.
    NodeMatrix& asMatrix = ref;
    // The call goes through a NodeMatrix reference because this form lacks the last flag that
    // point() passes. The data is a temporary, so the node has to keep its own copy for the reads
    // below to work.
    ASSERT_TRUE(asMatrix.resetData("Own", numbered(2, 2), {}, {}, {}, {}, {}, {}, {guid(), guid()}, {guid(), guid()},
                                   {}, {}, {}, {}, {}, {}, {}, nullptr, false));
    EXPECT_NE(ref.getMat(), &smaller);
    EXPECT_EQ(ref.getMat(1, 1), 11.0);
    EXPECT_EQ(ref.getRowGUIDs().size(), 2);
}

TEST(DataRefMatrix, CopiesNeverDependOnTheOriginalsOwner)
{
    // The matrix lives on the heap so that the test can free it while the copies are still in use.
    auto owned = std::make_unique<arma::Mat<double>>(numbered(4, 2));
    NodeMatrixDataRef ref("R");
    ASSERT_TRUE(point(ref, *owned, false));
    // Clone() creates a new node while CloneFrom() fills an existing one. Both must copy the data
    // and not the pointer to the owner's matrix.
    std::unique_ptr<NodeBase> cloned(ref.Clone());
    auto* clone = qobject_cast<NodeMatrixDataRef*>(cloned.get());
    ASSERT_TRUE(clone);
    NodeMatrixDataRef copied("C");
    copied.CloneFrom(ref);
    EXPECT_NE(clone->getMat(), owned.get());
    EXPECT_NE(copied.getMat(), owned.get());

    // The owner lets go of its matrix: the original is emptied first, the copies keep theirs.
    ref.ClearData(false);
    owned.reset();
    EXPECT_TRUE(ref.isMatEmpty());
    for (const NodeMatrixDataRef* copy : {clone, &copied}) {
        // Row 3, column 1 was filled with 10 * 3 + 1 = 31, and by now the original storage is
        // gone.
        EXPECT_EQ(copy->getMat(3, 1), 31.0);
        EXPECT_TRUE(arma::approx_equal(*copy->getMat(), numbered(4, 2), "absdiff", 0.0));
    }
    EXPECT_EQ(clone->getRowGUIDs().size(), 4);
    // Both copies took the original's row GUIDs, so they also agree with each other.
    EXPECT_EQ(clone->getRowGUIDs(), copied.getRowGUIDs());

    // A copy saved and read back still shows its data.
    const SavedProject saved = saveProject(*clone);
    std::unique_ptr<NodeBase> back = openProject(saved);
    auto* reread = qobject_cast<NodeMatrixDataRef*>(back.get());
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->getMat(3, 1), 31.0);
}

TEST(DataRefMatrix, FollowsItsModelThroughTheProjectFile)
{
    NodeModelXY model("Cal_PLS");
    QStringList samples;
    for (int i = 0; i < 4; ++i)
        samples << guid();
    model.setMat_rowGUIDs(samples);
    model.setMat_Y_colGUIDs({guid()});
    model.setMat_Y(arma::Mat<double>(arma::vec{1, 2, 3, 4}));
    auto* results = new NodeFold("Results", &model);
    // The last argument asks for the node to be created when it is not there. The lookup after
    // reopening passes false, so there it must come from the file.
    auto* ref = qobject_cast<NodeMatrixDataRef*>(
        results->GetSubNodeByTag(NodeBase::NT_NodeMatrixDataRef, "Y Reference", true));
    ASSERT_TRUE(ref);
    // The owner hands over its matrix by reference together with its own row and column GUIDs, so
    // none are generated. The last flag stays false, which makes every call subject to the shape
    // rule.
    auto publish = [](NodeMatrixDataRef& node, const NodeModelXY& owner) {
        return node.resetData("Y Reference", owner.Mat_Y(), {}, {}, {}, {}, {}, {}, owner.Mat_rowGUIDs(),
                              owner.Mat_Y_colGUIDs(), {}, {}, {}, {}, {}, {}, {}, node.GetParent(), false, false);
    };
    ASSERT_TRUE(publish(*ref, model));
    EXPECT_EQ(ref->getRowGUIDs(), samples);
    // The view takes samples 3 and 1 in this order, so its first value is the model's fourth.
    auto* view = new NodeMatrixSubSet("Sel", ref, QVector<int>{3, 1}, QVector<int>{0}, new NodeFoldSubSets(ref));

    // The model's matrix changes: the node and its view show the new values.
    model.setMat_Y(arma::Mat<double>(arma::vec{10, 20, 30, 40}));
    // No second publish is needed, since the node refers to the model's own matrix and that was
    // assigned in place. View cell 0, 0 is sample 3 and therefore 40.
    EXPECT_EQ(ref->getMat(1, 0), 20.0);
    EXPECT_EQ(view->getMatData(0, 0), 40.0);
    // The GUIDs are copied out now because the reopened tree consists of new objects that have to
    // be matched with these.
    const QStringList viewRows = view->getRowGUIDs();
    const QString refGuid = ref->GetGUID();

    const SavedProject saved = saveProject(model);
    std::unique_ptr<NodeBase> back = openProject(saved);
    auto* model2 = qobject_cast<NodeModelXY*>(back.get());
    ASSERT_TRUE(model2);
    // value(0) gives a null pointer when there are no children, so the assertion can report it.
    NodeBase* results2 = model2->GetChildren().value(0);
    ASSERT_TRUE(results2);
    auto* ref2 = qobject_cast<NodeMatrixDataRef*>(
        results2->GetSubNodeByTag(NodeBase::NT_NodeMatrixDataRef, "Y Reference", false));
    ASSERT_TRUE(ref2);
    EXPECT_EQ(ref2->GetGUID(), refGuid);
    // Until its owner points it at its matrix the node shows nothing, but keeps every GUID.
    EXPECT_TRUE(ref2->isMatEmpty());
    EXPECT_EQ(ref2->getRowGUIDs(), samples);

    // The restored GUIDs describe four samples and one column, which the model's 4 x 1 matrix
    // fits, so the node accepts it without force.
    ASSERT_TRUE(publish(*ref2, *model2));
    EXPECT_EQ(ref2->getMat(), &model2->Mat_Y());
    EXPECT_EQ(ref2->getRowGUIDs(), samples);
    EXPECT_EQ(ref2->getMat(2, 0), 30.0);
    // The folder may be absent, so it is tested before its children are read. Either gap ends in a
    // null pointer for the assertion below.
    auto* view2 = qobject_cast<NodeMatrixSubSet*>(ref2->GetSubNode(NodeBase::NT_NodeFoldSubSets, false)
                                                      ? ref2->GetSubNode(NodeBase::NT_NodeFoldSubSets, false)
                                                            ->GetChildren()
                                                            .value(0)
                                                      : nullptr);
    ASSERT_TRUE(view2);
    EXPECT_EQ(view2->getParentMatrix(), ref2);
    // The view finds its samples again by the time the data is back: same GUIDs, and the values 40
    // and 20 in the order selected before saving.
    EXPECT_EQ(view2->getRowGUIDs(), viewRows);
    EXPECT_EQ(view2->getMatData(0, 0), 40.0);
    EXPECT_EQ(view2->getMatData(1, 0), 20.0);
}
