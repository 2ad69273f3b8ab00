// The order of the tables in the "Modeling" folder of the PLS and PLS2
// models, projects saved with the earlier order, and the names of tables
// that a build leaves without data.

#include "../matrix/ProjectRoundTrip.h"
#include "PLS2ModelFixture.h"

#include "models/ResultTables.h"
#include "project/NodeFold.h"

using namespace VLT::Interfaces;
using plsmodeltest::folder;
using plsmodeltest::guidsOf;
using plsmodeltest::table;

namespace {

QStringList tableTags(const NodeBase* folder)
{
    QStringList out;
    for (const NodeBase* child : folder->GetChildren())
        if (child->GetNodeType() == NodeBase::NT_NodeMatrixDataRef)
            out << child->GetTag();
    return out;
}

QStringList modelingOf(NodeBase* model) { return tableTags(folder(model, NodeBase::NT_NodeFoldResult)); }

QStringList modelingTables(const QStringList& fit)
{
    return QStringList{"Beta Coefficients", "Hotelling T2", "Hotelling T2 Validation", "Hotelling T2 Limits",
                       "Loading Weights"}
           + fit
           + QStringList{"Variable Leverage", "VIP",       "Wstar",      "X Means",  "X Weights", "Y Means",
                         "Y Weights",         "X Loadings", "Y Loadings", "X Scores", "Y Scores"};
}

std::string lines(const QStringList& tags) { return tags.join(QLatin1Char('\n')).toStdString(); }

} // namespace

TEST(ModelingTableOrder, PLSAndPLS2TablesStandInTheirOrder)
{
    std::unique_ptr<NodeModelPLS> pls = plsmodeltest::builtModel(3);
    std::unique_ptr<NodeModelPLS2> pls2 = pls2test::builtModel(3);
    EXPECT_EQ(lines(modelingOf(pls.get())),
              lines(modelingTables({"Q2Y", "R2X", "R2Y", "SR", "Sample Leverage"})));
    EXPECT_EQ(lines(modelingOf(pls2.get())),
              lines(modelingTables({"Q2Y", "SR", "R2X", "R2Y", "Sample Leverage"})));
}

// A project saved while "Sample Leverage" stood before "SR" opens with its
// own order, every table showing its member, and a rebuild adds nothing.
TEST(ModelingTableOrder, AProjectOfTheEarlierOrderOpensAsItWasSaved)
{
    std::unique_ptr<NodeBase> root(NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
    NodeModelPLS* model = plsmodeltest::builtModel(3).release();
    root->PushBackChildNode(model);
    NodeBase* modeling = folder(model, NodeBase::NT_NodeFoldResult);
    NodeBase* sr = modeling->takeChildNode(table(modeling, "SR"));
    modeling->InsertChildAfterNote(sr, table(modeling, "Sample Leverage"));
    const QStringList earlier = modelingOf(model);
    ASSERT_EQ(earlier.indexOf("SR"), earlier.indexOf("Sample Leverage") + 1);
    const QStringList guids = guidsOf(model);

    const matrixtest::SavedProject file = matrixtest::saveProject(*root);
    root.reset();
    std::unique_ptr<NodeBase> reopened = matrixtest::openProject(file);
    ASSERT_TRUE(reopened);
    auto* back = reopened->GetFirstChildOfClass<NodeModelPLS>();
    ASSERT_TRUE(back);
    EXPECT_EQ(lines(modelingOf(back)), lines(earlier));
    EXPECT_EQ(guidsOf(back), guids);
    NodeBase* backModeling = folder(back, NodeBase::NT_NodeFoldResult);
    EXPECT_EQ(table(backModeling, "SR")->getMat(), &back->getPLSModel()->SR);
    EXPECT_EQ(table(backModeling, "Sample Leverage")->getMat(), &back->getPLSModel()->SampleLeverage);
    EXPECT_EQ(table(backModeling, "Q2Y")->getMat(), &back->getPLSModel()->Q2Y);
}

// A table first built over a member that holds nothing keeps its tag as its
// name; one that showed data before keeps the name it had.
TEST(ModelingTableOrder, ATableWithoutDataIsNamedByItsTag)
{
    // A model whose cross-validation left two members empty.
    std::unique_ptr<NodeModelPLS> model = plsmodeltest::builtModel(3);
    VLT::PLS1::PLS1_Model record = *model->getPLSModel();
    record.explained_X_TotalVarianceValidation.reset();
    record.xDModXValidation.reset();
    NodeModelPLS fresh(QStringLiteral("fresh"));
    fresh.setPLSModel(record);
    NodeBase* cv = folder(&fresh, NodeBase::NT_NodeFoldValidation);
    ASSERT_TRUE(cv);
    for (const char* tag : {"Explained X Total Validation Variance", "X DModX Validation"}) {
        SCOPED_TRACE(tag);
        NodeMatrixDataRef* empty = table(cv, tag);
        ASSERT_TRUE(empty);
        EXPECT_EQ(empty->GetName().toStdString(), tag);
        EXPECT_TRUE(empty->getMat()->is_empty());
    }
    EXPECT_EQ(table(cv, "X DModX")->GetName().toStdString(), "X DModX");

    // A table that showed data and is then given an empty member.
    NodeFold results(QStringLiteral("Results"));
    const arma::mat data(2, 3, arma::fill::ones);
    const ResultAxis rows = ResultAxis::counted(QStringLiteral("PC %1"), 1, 2, QStringLiteral("PCs"));
    const ResultAxis cols = ResultAxis::counted(QStringLiteral("V %1"), 1, 3, QString());
    NodeMatrixDataRef* t = ResultTables::fill(&results, "Tag", "Shown name", data, rows, cols);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetName().toStdString(), "Shown name");
    t->SetName(QStringLiteral("My name"));
    const arma::mat nothing;
    EXPECT_EQ(ResultTables::fill(&results, "Tag", "Shown name", nothing, rows, cols), t);
    EXPECT_EQ(t->GetName().toStdString(), "My name");
    EXPECT_EQ(t->GetTag(), QStringLiteral("Tag"));
    EXPECT_TRUE(t->getMat()->is_empty());
}
