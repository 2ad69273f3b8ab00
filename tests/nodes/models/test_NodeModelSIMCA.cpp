/*
 * Runs SIMCA classification on small made-up class models and checks the return codes, the result
 * tables and what survives a project file and a clone. classModel supplies PCA records, runSIMCA
 * hands their addresses to a command node and applies the model to a local data matrix, and
 * tableOf then finds a result table by its tag. The records must outlive the run, because the
 * command receives bare pointers.
 */
#include "../matrix/ProjectRoundTrip.h"

#include "commands/NodeCommandModelSIMCA.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModelSIMCA.h"
#include "pca/PCAModel.h"

#include <gtest/gtest.h>

using namespace VLT::Interfaces;

namespace {

// A class model of 20 samples on variables variables with 3 components, every
// residual after A components equal to value.
VLT::PCA::PCA_Model classModel(double value, arma::uword variables = 10)
{
    VLT::PCA::PCA_Model m;
    m.MaxPC = 3;
    m.xLoadings.zeros(3, variables);
    // MaxPC = 3 needs four matrices: index 0 stands for the state before the first component,
    // index 3 for the state after the last.
    m.xResiduals.set_size(4);
    for (arma::uword a = 0; a < 4; ++a)
        m.xResiduals(a) = arma::mat(20, variables, arma::fill::value(value));
    return m;
}

int runSIMCA(NodeModelSIMCA& model, std::vector<void*> subModels)
{
    auto* command = new NodeCommandModelSIMCA();
    // The pointers carry no type, so each needs a matching SubModel_PCA entry; the type list is
    // sized from subModels to keep the two equally long.
    command->setParm(subModels, std::vector<VLT::SIMCA::SIMCA_SubModelType>(subModels.size(), VLT::SIMCA::SubModel_PCA),
                     {"Oil A", "Oil B"}, {2, 2});
    model.PushBackChildNode(command);
    NodeMatrix data(QStringLiteral("Data"), arma::mat(5, 10, arma::fill::ones), true, true);
    return model.Apply2Matrix(&data, nullptr, nullptr, nullptr, nullptr, {}, VLT_VeltraneDLL_Control_Data());
}

NodeMatrix* tableOf(NodeBase* model, const char* tag)
{
    return qobject_cast<NodeMatrix*>(model->GetSubNode(NodeBase::NT_NodeFoldResult, false)
                                         ->GetSubNodeByTag(NodeBase::NT_NodeMatrixDataRef, tag, false));
}

} // namespace

TEST(SIMCAModelNode, ShowsS0SMaxAndCriticalFByClassAndKeepsThemInTheFile)
{
    VLT::PCA::PCA_Model a = classModel(1.0), b = classModel(0.5);
    NodeModelSIMCA model(QStringLiteral("SIMCA"));
    QStringList messages;
    QObject::connect(&model, &NodeBase::reportMsg, [&messages](QSharedPointer<Msg> m) { messages << m->text; });
    ASSERT_EQ(runSIMCA(model, {&a, &b}), 0);
    EXPECT_EQ(messages, QStringList{"Start SMICA modeling "});
    const QStringList levels{"0.1%", "0.5%", "1%", "5%", "10%", "25%"};
    for (const char* tag : {"S max", "Critical F values"}) {
        SCOPED_TRACE(tag);
        NodeMatrix* t = tableOf(&model, tag);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->getRowNames().value(0), levels);
        EXPECT_EQ(t->getColNames().value(0), QStringList({"Oil A", "Oil B"}));
    }
    // Comparing addresses shows that the S0 table displays the model's own vector and not a copy.
    EXPECT_EQ(tableOf(&model, "S0")->getMat(), &model.getSMICAModel()->vS0);
    // The command counts as a child too; a failed run, as in the next test, leaves it as the
    // single one.
    EXPECT_EQ(model.GetChildren().size(), 5);

    const matrixtest::SavedProject saved = matrixtest::saveProject(model);
    std::unique_ptr<NodeBase> tree = matrixtest::openProject(saved);
    auto* back = qobject_cast<NodeModelSIMCA*>(tree.get());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getSMICAModel()->vSubModelName, model.getSMICAModel()->vSubModelName);
    EXPECT_TRUE(arma::approx_equal(back->getSMICAModel()->mSMax, model.getSMICAModel()->mSMax, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(*tableOf(back, "Critical F values")->getMat(), model.getSMICAModel()->mCriticalF,
                                   "absdiff", 0.0));
    EXPECT_EQ(tableOf(back, "S max")->GetGUID(), tableOf(&model, "S max")->GetGUID());
    std::unique_ptr<NodeBase> copy(back->Clone());
    // The reopened tree goes first, so the clone has to answer from its own storage.
    tree.reset();
    EXPECT_EQ(tableOf(copy.get(), "S0")->getMat()->n_cols, 2u);
}

TEST(SIMCAModelNode, ASubModelOnOtherVariablesGivesMinusTwoAndNoResults)
{
    // Nine variables against the ten of the other class and of the data matrix.
    VLT::PCA::PCA_Model a = classModel(1.0), b = classModel(0.5, 9);
    NodeModelSIMCA model(QStringLiteral("SIMCA"));
    EXPECT_EQ(runSIMCA(model, {&a, &b}), -2);
    EXPECT_EQ(model.GetChildren().size(), 1);
    NodeModelSIMCA empty(QStringLiteral("SIMCA"));
    // A null data matrix gives -1, distinct from the -2 for mismatched variables.
    EXPECT_EQ(empty.Apply2Matrix(nullptr, nullptr, nullptr, nullptr, nullptr, {}, VLT_VeltraneDLL_Control_Data()), -1);
}
