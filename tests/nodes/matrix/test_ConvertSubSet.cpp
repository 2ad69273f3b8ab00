// Copying a view into an independent matrix that keeps every GUID and, on request, the recipe.

#include "MatrixFixture.h"
#include "ProjectRoundTrip.h"

#include "batch/NodeBatchTreatment.h"
#include "matrix/NodeMatrixDataRef.h"
#include "matrix/NodeMatrixSubSet.h"
#include "varsel/NodeCommandVarSelFromSubSet.h"

#include <gtest/gtest.h>

#include <memory>

using namespace VLT::Interfaces;
using namespace matrixtest;

TEST(ConvertSubSet, CopyHoldsTheViewWithEveryBandAndGUID)
{
    LabelledMatrix m;
    // Rows and columns are picked out of order, so a copy that sorted the positions or fell back
    // to the parent's order would fail the checks below.
    NodeMatrixSubSet view("Sel", &m, QVector<int>{2, 0}, QVector<int>{3, 1});
    std::unique_ptr<NodeMatrix> copy(view.Convert2Matrix(false));
    ASSERT_TRUE(copy);
    // The name is the parent's name and the view's name joined by an underscore.
    EXPECT_EQ(copy->GetName(), QString("Spectra_Sel"));
    // The copy hangs under no node, which is why the unique_ptr may own it.
    EXPECT_EQ(copy->GetParent(), nullptr);
    EXPECT_TRUE(copy->GetChildren().isEmpty());
    // Row 2 of the parent is 9, 10, 11, -12, and its columns 3 and 1 give -12, 10. Row 0 gives 4,
    // 2 in the same way.
    EXPECT_TRUE(arma::approx_equal(*copy->getMat(), arma::Mat<double>{{-12, 10}, {4, 2}}, "absdiff", 0.0));
    // X follows the column selection only: both of its rows stay, each cut to columns 3 and 1. Y
    // follows the row selection, so samples 2 and 0 give the classes 1 and 1.
    EXPECT_TRUE(arma::approx_equal(*copy->getX(), arma::Mat<double>{{930, 910}, {0.4, 0.2}}, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(*copy->getY(), arma::Mat<double>(arma::vec{1, 1}), "absdiff", 0.0));
    EXPECT_EQ(copy->getRowGUIDs(), QStringList({m.getRowGUIDs()[2], m.getRowGUIDs()[0]}));
    EXPECT_EQ(copy->getColGUIDs(), QStringList({m.getColGUIDs()[3], m.getColGUIDs()[1]}));
    // Labels are taken over and not numbered anew: position 2 keeps the name #_3 it got in the
    // parent.
    EXPECT_EQ(copy->getRowNames()[0], QStringList({"#_3", "#_1"}));
    EXPECT_EQ(copy->getColNames()[0], QStringList({"Var_4", "Var_2"}));
    EXPECT_EQ(copy->getRowNamesGUIDs(), m.getRowNamesGUIDs());
    EXPECT_EQ(copy->getColNamesGUIDs(), m.getColNamesGUIDs());
    EXPECT_EQ(copy->getXrowGUIDs(), m.getXrowGUIDs());
    EXPECT_EQ(copy->getYcolGUIDs(), m.getYcolGUIDs());
    EXPECT_EQ(copy->getX_Title(), m.getX_Title());
    EXPECT_EQ(copy->getY_Title(), m.getY_Title());
    EXPECT_TRUE(copy->getSampleClassTables() == m.getSampleClassTables());

    // Without a matrix the copy is empty, never null.
    NodeMatrixSubSet orphan("Lost");
    // The recipe is requested here, yet with no data there is no selection to record and the copy
    // has no children.
    std::unique_ptr<NodeMatrix> empty(orphan.Convert2Matrix(true));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isMatEmpty());
    EXPECT_TRUE(empty->GetChildren().isEmpty());

    // A view of a data-reference node copies the data it refers to.
    const arma::Mat<double> owned{{1, 2}, {3, 4}};
    NodeMatrixDataRef ref("Ref");
    // The node refers to the matrix without copying it, so owned is declared first and outlives
    // it.
    ASSERT_TRUE(ref.resetData("Ref", owned, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, nullptr,
                              false, false));
    NodeMatrixSubSet refView("V", &ref, QVector<int>{1}, QVector<int>{0, 1});
    std::unique_ptr<NodeMatrix> refCopy(refView.Convert2Matrix(false));
    EXPECT_TRUE(arma::approx_equal(*refCopy->getMat(), arma::Mat<double>{{3, 4}}, "absdiff", 0.0));
}

TEST(ConvertSubSet, HistoryEndsWithTheSelectionOfTheView)
{
    for (const bool parentHasRecipe : {false, true}) {
        SCOPED_TRACE(parentHasRecipe ? "parent with a recipe" : "parent without recipe");
        LabelledMatrix m;
        NodeBatchTreatment* own = nullptr;
        if (parentHasRecipe) {
            // The recipe is a batch node below the parent matrix, holding one step that the copy
            // has to take over.
            own = new NodeBatchTreatment("Batch", &m);
            new NodeBase("SNV", own);
        }
        // All samples stay and the variables are reordered, so the recorded step must keep the
        // order 3, 0, 2 as well as the set.
        NodeMatrixSubSet view("Sel", &m, QVector<int>{0, 1, 2}, QVector<int>{3, 0, 2});
        std::unique_ptr<NodeMatrix> copy(view.Convert2Matrix(true));

        ASSERT_FALSE(copy->GetChildren().isEmpty());
        auto* recipe = qobject_cast<NodeBatchTreatment*>(copy->GetChildren().first());
        ASSERT_TRUE(recipe);
        // The copy needs a recipe of its own; sharing the parent's node would add the selection
        // step to the parent as well.
        EXPECT_NE(recipe, own);
        const QList<NodeBase*> steps = recipe->GetChildren();
        // With a parent recipe there are two steps, SNV and then the selection. Without one the
        // selection stands alone.
        ASSERT_EQ(steps.size(), parentHasRecipe ? 2 : 1);
        if (parentHasRecipe) {
            EXPECT_EQ(steps.first()->GetName(), QString("SNV"));
            EXPECT_EQ(own->GetChildren().size(), 1); // the parent's recipe is left alone
        }
        // The selection has to come last because it was made on data the earlier steps had already
        // treated.
        auto* step = qobject_cast<NodeCommandVarSelFromSubSet*>(steps.last());
        ASSERT_TRUE(step);
        EXPECT_EQ(step->GetNodeType(), 0x52700);
        EXPECT_EQ(step->GetName(), QString("FromSubSet"));
        EXPECT_TRUE(arma::all(step->getSelectedIndex() == arma::Col<unsigned int>{3, 0, 2}));
        EXPECT_EQ(step->GetDescription(), "Select variable from subset selection\n" + view.GetDescription());
        // The step recorded the variables of the copy.
        EXPECT_EQ(step->getColGuids(), copy->getColGUIDs());
        EXPECT_EQ(step->getRowGuids(), copy->getRowGUIDs());
    }
}

TEST(ConvertSubSet, CopySurvivesTheProjectFileWithGUIDsAndRecipe)
{
    LabelledMatrix m;
    NodeMatrixSubSet view("Sel", &m, QVector<int>{1}, QVector<int>{2, 3});
    std::unique_ptr<NodeMatrix> copy(view.Convert2Matrix(true));
    // The copy itself is the root of the saved tree, so the opened root can be cast directly to a
    // matrix.
    const SavedProject saved = saveProject(*copy);
    std::unique_ptr<NodeBase> back = openProject(saved);
    auto* reread = qobject_cast<NodeMatrix*>(back.get());
    ASSERT_TRUE(reread);
    // The reread matrix is measured against the copy and not against m, whose shape is 3 x 4 while
    // the copy is 1 x 2.
    expectSameTables(*copy, *reread);
    ASSERT_EQ(reread->GetChildren().size(), 1);
    NodeBase* recipe = reread->GetChildren().first();
    EXPECT_EQ(recipe->GetNodeType(), NodeBase::NT_NodeBatchTreatment);
    ASSERT_EQ(recipe->GetChildren().size(), 1);
    EXPECT_EQ(recipe->GetChildren().first()->GetNodeType(), NodeBase::NT_NodeCommandVarSelFromSubSet);
    EXPECT_EQ(recipe->GetChildren().first()->GetDescription(),
              copy->GetChildren().first()->GetChildren().first()->GetDescription());
}
