// The run frame every selection command shares, followed on a VIP(PLS) run of
// the gasoline spectra: messages, reduction, history, result plot node and
// replay on further matrices.

#include "VarSelFixture.h"

#include "matrix/NodeMatrixSubSet.h"
#include "pls/PLS1Fit.h"
#include "plots/varsel/NodeVarSelPlots.h"
#include "project/NodeProject.h"
#include "varsel/NodeCommandVarSelSR.h"
#include "varsel/NodeCommandVarSelVIP.h"

using namespace varseltest;

namespace {

const QString kStart = QStringLiteral("Start Variable Selection using VIP(PLS) to Matrix");
const QString kEnd = QStringLiteral("End of Variable Selection using VIP(PLS) to Matrix");
const QString kFailed = QStringLiteral("Failed in Variable Selection using VIP(PLS) to Matrix");

// The VIP scores of a direct fit, and the ten best of those above 1, ascending.
struct DirectFit
{
    DirectFit()
    {
        const Gasoline& g = gasoline();
        VLT::PLS1::PLS1_NoCV record;
        EXPECT_EQ(VLT::PLS1::pls(g.X, g.y.col(0), arma::rowvec(g.X.n_cols, arma::fill::ones), arma::rowvec{1.0},
                                 record, 7, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None,
                                 VLT::PLS1::PLS_NIPALS),
                  0);
        vip = record.VIP;
        const arma::rowvec last = vip.row(vip.n_rows - 1);
        const arma::uvec order = arma::sort_index(last, "descend");
        std::vector<unsigned int> best;
        for (arma::uword k = 0; k < order.n_elem && best.size() < 10; ++k)
            if (last[order[k]] > 1.0)
                best.push_back(unsigned(order[k]));
        std::sort(best.begin(), best.end());
        selection = Index(best);
    }
    arma::mat vip;
    Index selection;
};

} // namespace

TEST(VarSelRunFrame, BatchRunReducesTheMatrixAndReplaysOnTheNext)
{
    const DirectFit direct;
    ASSERT_EQ(direct.selection.n_elem, 10u);

    NodeBatchTreatment batch(QStringLiteral("Batchtreatment"));
    auto* command = new NodeCommandVarSelVIPPLS(&batch);
    Messages messages(*command);
    auto data = gasolineMatrix("Data");
    auto second = gasolineMatrix("Next");
    const arma::mat secondData = *second->getMat() + 1.0;
    second->setMat(secondData);
    const QStringList rowGUIDs = data->getRowGUIDs();
    const QStringList colGUIDs = data->getColGUIDs();

    NodeBase* output = nullptr;
    const VLT_VeltraneDLL_Control_Data control;
    ASSERT_EQ(batch.Apply2Matrix(output, data.release(), false, second.release(), nullptr, nullptr, nullptr,
                                 {"Nothing", "Octane", "Index"}, control),
              0);
    std::unique_ptr<NodeBase> owned(output);
    ASSERT_EQ(output->GetChildren().size(), 2);
    auto* reduced = qobject_cast<NodeMatrix*>(output->GetChildren()[0]);
    auto* replayed = qobject_cast<NodeMatrix*>(output->GetChildren()[1]);
    ASSERT_TRUE(reduced && replayed);

    // The fit is the direct one on octane, the first title that names a response.
    EXPECT_TRUE(arma::approx_equal(command->VIP, direct.vip, "absdiff", 1e-12));
    EXPECT_TRUE(same(command->getSelectedIndex(), direct.selection)) << command->getSelectedIndex().t();
    EXPECT_EQ(command->getXWeights().n_elem, 401u);
    EXPECT_EQ(command->getYWeights().n_elem, 1u);
    // The frame of the computed matrix is recorded; the replay does not change it.
    EXPECT_EQ(command->getRowGuids(), rowGUIDs);
    EXPECT_EQ(command->getColGuids(), colGUIDs);
    EXPECT_EQ(command->getXTitles(), QVector<QString>{"Wavelength"});
    EXPECT_EQ(command->getColNamesTitles(), QVector<QString>{"Variable"});
    EXPECT_EQ(command->getColNames().value(0).size(), 401);

    for (NodeMatrix* m : {reduced, replayed}) {
        const bool first = m == reduced;
        SCOPED_TRACE(first ? "computed" : "replayed");
        EXPECT_EQ(m->GetName(), first ? "Data_VarSelVIPPLS" : "Next_VarSelVIPPLS");
        const arma::mat source = first ? gasoline().X : secondData;
        EXPECT_TRUE(same(*m->getMat(), arma::mat(source.cols(arma::conv_to<arma::uvec>::from(direct.selection)))));
        ASSERT_EQ(m->getColGUIDs().size(), 10);
        if (first) {
            EXPECT_EQ(m->getColGUIDs().first(), colGUIDs.at(int(direct.selection[0])));
        }
        EXPECT_EQ(m->getColNames().value(0).first(), QStringLiteral("v%1").arg(direct.selection[0] + 1));
        EXPECT_EQ(m->getAdditionalInfo().size(), 1);
        EXPECT_EQ(lastSelection(*m), "VarSelVIPPLS\n" + command->GetDescription());

        // The history ends with a copy of the command, which carries the plot.
        NodeBase* history = historyOf(*m);
        ASSERT_TRUE(history);
        EXPECT_EQ(m->GetChildren().size(), 1);
        ASSERT_EQ(history->GetChildren().size(), 1);
        auto* copy = qobject_cast<NodeCommandVarSelVIPPLS*>(history->GetChildren().last());
        ASSERT_TRUE(copy);
        EXPECT_TRUE(same(copy->getSelectedIndex(), direct.selection));
        EXPECT_TRUE(same(copy->VIP, command->VIP));
        ASSERT_EQ(copy->GetChildren().size(), 1);
        NodeBase* plot = copy->GetChildren().first();
        EXPECT_TRUE(qobject_cast<NodeVarSelPlot_VIP_PLS*>(plot));
        EXPECT_EQ(plot->GetTag(), "SelectedVariable");
        EXPECT_EQ(plot->GetName(), "Selected Variables");
        EXPECT_FALSE(plot->GetDescription().isEmpty());
    }
    // The plot left the command each time.
    EXPECT_TRUE(command->GetChildren().isEmpty());

    const QStringList texts = messages.texts();
    EXPECT_EQ(texts, (QStringList{kStart + "Data", kEnd + "Data", kStart + "Next", kEnd + "Next"}));
    for (const Msg& m : messages.list) {
        EXPECT_EQ(m.state, Msg::Information);
        EXPECT_EQ(m.operation, 0x30804);
    }
}

TEST(VarSelRunFrame, FailuresLeaveTheMatrixAsItWas)
{
    NodeCommandVarSelVIPPLS command;
    Messages messages(command);

    // No title names a response: the fit refuses an empty y.
    for (const QStringList& names : {QStringList(), QStringList{"octane"}}) {
        auto m = gasolineMatrix("Data");
        const pretreattest::Snapshot before(*m);
        command.setSelectedIndex(idx({1}));
        EXPECT_EQ(run(command, *m, names), -1);
        before.expectUnchanged(*m);
        // The selection was cleared before the fit and the frame recorded.
        EXPECT_TRUE(command.getSelectedIndex().is_empty());
        EXPECT_EQ(command.getColGuids(), m->getColGUIDs());
    }
    EXPECT_EQ(messages.texts(), (QStringList{kStart + "Data", kFailed + "Data", kStart + "Data", kFailed + "Data"}));
    EXPECT_EQ(messages.list[1].state, Msg::Error);
    EXPECT_EQ(messages.list[1].operation, 0x30804);

    // A kept selection that does not fit a narrower matrix.
    messages.list.clear();
    command.setSelectedIndex(idx({0, 5}));
    auto narrow = dataMatrix("Five", arma::mat(3, 5, arma::fill::ones), arma::mat(3, 1, arma::fill::ones), {"Y"});
    const pretreattest::Snapshot before(*narrow);
    EXPECT_EQ(run(command, *narrow, {}, true), -1);
    before.expectUnchanged(*narrow);
    EXPECT_EQ(messages.texts(), (QStringList{kStart + "Five", kFailed + "Five"}));
    EXPECT_TRUE(same(command.getSelectedIndex(), idx({0, 5})));
}

TEST(VarSelRunFrame, AnEmptySelectionLeavesNoDataColumns)
{
    NodeCommandVarSelVIPPLS command;
    command.setParm0(1e9, 10, {}, {});
    Messages messages(command);
    auto m = gasolineMatrix("Data");
    const QStringList rowGUIDs = m->getRowGUIDs();
    ASSERT_EQ(run(command, *m), 0);
    EXPECT_TRUE(command.getSelectedIndex().is_empty());
    EXPECT_EQ(m->GetName(), "Data_VarSelVIPPLS");
    EXPECT_EQ(m->getMatCol(), 0);
    EXPECT_EQ(m->getRowGUIDs(), rowGUIDs);
    EXPECT_EQ(m->getY()->n_rows, 60u);
    EXPECT_EQ(messages.texts().last(), kEnd + "Data");
}

TEST(VarSelRunFrame, KeptSelectionReplaysWithoutAFit)
{
    // A re-application needs no response and keeps the columns in the kept order.
    NodeCommandVarSelSRPLS command;
    command.setSelectedIndex(idx({3, 0}));
    command.SR = arma::mat{{1.0, 2.0}};
    auto m = dataMatrix("Data", arma::mat{{1, 2, 3, 4}, {5, 6, 7, 8}}, arma::mat(2, 0), {});
    m->addAdditionalInfo("SNV\n", NodeMatrixInfo::Pretreat);
    ASSERT_EQ(run(command, *m, {}, true), 0);
    EXPECT_TRUE(same(*m->getMat(), arma::mat{{4, 1}, {8, 5}}));
    EXPECT_EQ(m->GetName(), "Data_VarSelSRPLS");
    EXPECT_TRUE(same(command.SR, arma::mat{{1.0, 2.0}}));
    // The earlier history stays before the new line.
    ASSERT_EQ(m->getAdditionalInfo().size(), 2);
    EXPECT_TRUE(m->getAdditionalInfo().first().endsWith("Pretreat:SNV\n"));

    // A second run onto a history that already holds a command of the type:
    // its plot goes to that first command, not to the new copy.
    ASSERT_EQ(run(command, *m, {}, false), -1);  // no response: the fit fails
    command.setSelectedIndex(idx({1}));
    ASSERT_EQ(run(command, *m, {}, true), 0);
    NodeBase* history = historyOf(*m);
    ASSERT_TRUE(history);
    ASSERT_EQ(history->GetChildren().size(), 2);
    EXPECT_EQ(history->GetChildren()[0]->GetChildren().size(), 2);
    EXPECT_TRUE(history->GetChildren()[1]->GetChildren().isEmpty());
    EXPECT_EQ(m->GetName(), "Data_VarSelSRPLS_VarSelSRPLS");

    // The PCR selectivity ratio has no result plot.
    NodeCommandVarSelSRPCR pcr;
    pcr.setSelectedIndex(idx({0}));
    auto other = dataMatrix("Data", arma::mat{{1, 2}}, arma::mat(1, 0), {});
    ASSERT_EQ(run(pcr, *other, {}, true), 0);
    EXPECT_TRUE(pcr.GetChildren().isEmpty());
    EXPECT_TRUE(historyOf(*other)->GetChildren().last()->GetChildren().isEmpty());
}

namespace {

// A matrix whose response column and fixed row have no GUIDs, as a matrix
// filled member by member can be: its columns cannot be copied out.
class WithoutLabelGuids : public NodeMatrix
{
public:
    explicit WithoutLabelGuids(const NodeMatrix& from) : NodeMatrix(from.GetName())
    {
        CloneFrom(from);
        Y_colGUIDs.clear();
        X_rowGUIDs.clear();
    }
};

} // namespace

TEST(VarSelRunFrame, AMatrixWhoseColumnsCannotBeCopiedOutStaysWhole)
{
    NodeCommandVarSelVIPPLS command;
    Messages messages(command);

    // Computing: the fit succeeds, the reduction is refused without a message.
    WithoutLabelGuids computed(*gasolineMatrix("Data"));
    const pretreattest::Snapshot before(computed);
    EXPECT_EQ(run(command, computed), -1);
    before.expectUnchanged(computed);
    EXPECT_EQ(computed.getMatCol(), 401);
    EXPECT_EQ(messages.texts(), QStringList{kStart + "Data"});

    // Re-applying the kept selection ends in the failure message.
    messages.list.clear();
    ASSERT_FALSE(command.getSelectedIndex().is_empty());
    WithoutLabelGuids replayed(*gasolineMatrix("Data"));
    EXPECT_EQ(run(command, replayed, {}, true), -1);
    EXPECT_EQ(replayed.getMatCol(), 401);
    EXPECT_EQ(replayed.GetName(), "Data");
    EXPECT_EQ(messages.texts(), (QStringList{kStart + "Data", kFailed + "Data"}));

    // A batch does not hand back an emptied matrix as its result.
    NodeBatchTreatment batch(QStringLiteral("Batch"));
    batch.PushBackChildNode(new NodeCommandVarSelVIPPLS);
    NodeBase* output = nullptr;
    EXPECT_NE(batch.Apply2Matrix(output, new WithoutLabelGuids(*gasolineMatrix("Data")), false, nullptr, nullptr,
                                 nullptr, nullptr, {"Octane"}, VLT_VeltraneDLL_Control_Data()),
              0);
    std::unique_ptr<NodeBase> owned(output);
    EXPECT_EQ(output, nullptr);
}

TEST(VarSelRunFrame, BatchOutputOfOneMatrixSurvivesSavingAndReopening)
{
    NodeBatchTreatment batch(QStringLiteral("Batch"));
    batch.PushBackChildNode(new NodeCommandVarSelVIPPLS);
    NodeBase* output = nullptr;
    ASSERT_EQ(batch.Apply2Matrix(output, gasolineMatrix("Data").release(), false, nullptr, nullptr, nullptr,
                                 nullptr, {"Octane"}, VLT_VeltraneDLL_Control_Data()),
              0);
    ASSERT_TRUE(qobject_cast<NodeMatrix*>(output));
    NodeProject project(QStringLiteral("Project"));
    project.PushBackChildNode(output);
    const arma::mat data = *qobject_cast<NodeMatrix*>(output)->getMat();
    ASSERT_EQ(data.n_cols, 10u);

    const auto file = matrixtest::saveProject(project);
    auto back = matrixtest::openProject(file);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetChildren().size(), 1);
    auto* reduced = qobject_cast<NodeMatrix*>(back->GetChildren().first());
    ASSERT_TRUE(reduced);
    EXPECT_EQ(reduced->GetName(), "Data_VarSelVIPPLS");
    EXPECT_TRUE(same(*reduced->getMat(), data));
    EXPECT_EQ(reduced->getColGUIDs().size(), 10);
    EXPECT_EQ(reduced->getY()->n_rows, 60u);
    EXPECT_TRUE(lastSelection(*reduced).startsWith("VarSelVIPPLS\n"));
    NodeBase* history = historyOf(*reduced);
    ASSERT_TRUE(history);
    auto* copy = qobject_cast<NodeCommandVarSelVIPPLS*>(history->GetChildren().value(0));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getSelectedIndex().n_elem, 10u);
    ASSERT_EQ(copy->GetChildren().size(), 1);
    EXPECT_EQ(copy->GetChildren().first()->GetTag(), "SelectedVariable");
}
