// A model, a selection, a treatment or a prediction run on data that hold
// NaN or an infinity does not start: the batch says so and names the first
// such cell by its sample and variable names, as the import names a bad
// cell. ("nan" and "inf" in a text file import as numbers.)

#include "batch/NodeBatchTreatment.h"
#include "batch/NodeBatchTreatment4NewSample.h"
#include "commands/NodeCommandModelPCA.h"
#include "commands/NodeCommandModelPCR.h"
#include "commands/NodeCommandModelPLS.h"
#include "core/Msg.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModel.h"
#include "pretreat/NodeCommandPretreatSNV.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

using namespace VLT::Interfaces;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// 60 samples s1.. of 40 variables v1.., the response "y" of them.
struct Table
{
    arma::mat x, y;
    Table()
    {
        arma::arma_rng::set_seed(157);
        x = arma::randu(60, 40);
        y = x * arma::linspace<arma::vec>(-1.0, 1.0, 40) + 0.05 * arma::randn(60, 1);
    }
    NodeMatrix* matrix() const
    {
        auto* m = new NodeMatrix(QStringLiteral("Data"));
        QStringList rows, cols;
        for (arma::uword i = 0; i < x.n_rows; ++i)
            rows << QStringLiteral("s%1").arg(i + 1);
        for (arma::uword j = 0; j < x.n_cols; ++j)
            cols << QStringLiteral("v%1").arg(j + 1);
        EXPECT_TRUE(m->resetData(QStringLiteral("Data"), x, {rows}, {cols}, {"Sample"}, {"Variable"}, {}, y, {"y"},
                                 arma::regspace<arma::rowvec>(1, double(x.n_cols)), {"Axis"}, nullptr, false));
        return m;
    }
};

struct Step
{
    const char* name;
    bool usesY;
    std::function<NodeBase*()> make;
};

const Step steps[] = {
    {"PLS", true,
     [] {
         auto* c = new NodeCommandModelPLS();
         c->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 4, 1, {}, {}, {},
                    VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
         return c;
     }},
    {"PCA", false,
     [] {
         auto* c = new NodeCommandModelPCA();
         c->setParm(arma::Row<double>(), arma::Col<unsigned int>(), 4, VLT::CV_Systematic123123, 5, 1,
                    VLT::PCA::PCA_SVD, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
         return c;
     }},
    // VIP of a PLS model, with its defaults.
    {"selection", true, [] { return NodeFactrory::CreateNode(NodeBase::NodeType(0x51105)); }},
};

struct Cell
{
    const char* name;
    std::function<void(Table&)> spoil;
    bool inY;
    const char* message;  // for the steps that read the cell
};

const Cell cells[] = {
    {"NaN in X, an infinity after it",
     [](Table& t) {
         t.x(12, 2) = kInf;
         t.x(5, 30) = kNaN;
     },
     false, "\"Data\" holds an invalid X value at cell(s6, v31): nan is not a finite number."},
    {"infinity in X", [](Table& t) { t.x(20, 7) = kInf; }, false,
     "\"Data\" holds an invalid X value at cell(s21, v8): inf is not a finite number."},
    {"NaN in Y", [](Table& t) { t.y(9, 0) = kNaN; }, true,
     "\"Data\" holds an invalid Y value at cell(s10, y): nan is not a finite number."},
    {"minus infinity in Y", [](Table& t) { t.y(0, 0) = -kInf; }, true,
     "\"Data\" holds an invalid Y value at cell(s1, y): -inf is not a finite number."},
};

struct Outcome
{
    int code = 0;
    bool made = false;
    QStringList messages;
};

// The codes and the messages of one batch run.
Outcome runSteps(const std::vector<std::function<NodeBase*()>>& makers, NodeMatrix* calibration,
                 NodeMatrix* prediction = nullptr)
{
    NodeBatchTreatment batch(QStringLiteral("Batch"));
    for (const auto& make : makers) {
        NodeBase* step = make();
        EXPECT_NE(step, nullptr);
        if (step)
            batch.PushBackChildNode(step);
    }
    Outcome out;
    QObject context;
    QObject::connect(&batch, &NodeBase::reportMsg, &context,
                     [&out](QSharedPointer<Msg> m) { out.messages << m->text; });
    NodeBase* output = nullptr;
    const VLT_VeltraneDLL_Control_Data control;
    out.code = batch.Apply2Matrix(output, calibration, false, nullptr, nullptr, nullptr, prediction, {"y"}, control);
    out.made = output != nullptr;
    if (out.code != 0)
        out.messages << QStringLiteral("refusal: ") + batch.refusal();
    delete output;
    return out;
}

Outcome run(const Step& step, const Table& table)
{
    return runSteps({step.make}, table.matrix());
}

} // namespace

TEST(BatchNonFiniteData, ModelsAndSelectionsNameTheFirstNonFiniteCell)
{
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The same steps run on the finite table.
        const Outcome clean = run(step, Table());
        ASSERT_EQ(clean.code, 0);
        EXPECT_TRUE(clean.made);
        for (const Cell& cell : cells) {
            SCOPED_TRACE(cell.name);
            Table table;
            cell.spoil(table);
            const Outcome spoilt = run(step, table);
            if (cell.inY && !step.usesY) {
                // A model of X alone never reads the responses.
                EXPECT_EQ(spoilt.code, 0);
                continue;
            }
            EXPECT_NE(spoilt.code, 0);
            EXPECT_FALSE(spoilt.made);
            EXPECT_TRUE(spoilt.messages.contains(QString::fromUtf8(cell.message)))
                << spoilt.messages.join('\n').toStdString();
        }
    }
}

// Data a model is given besides the calibration set are looked at too.
TEST(BatchNonFiniteData, TheValidationSetIsLookedAtBeforeTheModelRuns)
{
    NodeBatchTreatment batch(QStringLiteral("Batch"));
    batch.PushBackChildNode(steps[0].make());
    QStringList messages;
    QObject context;
    QObject::connect(&batch, &NodeBase::reportMsg, &context, [&](QSharedPointer<Msg> m) { messages << m->text; });
    Table test;
    test.y(3, 0) = kNaN;
    NodeMatrix* validation = test.matrix();
    validation->SetName(QStringLiteral("Test"));
    NodeBase* output = nullptr;
    const VLT_VeltraneDLL_Control_Data control;
    EXPECT_NE(batch.Apply2Matrix(output, Table().matrix(), false, nullptr, nullptr, validation, nullptr, {"y"},
                                 control),
              0);
    EXPECT_EQ(output, nullptr);
    EXPECT_TRUE(messages.contains("\"Test\" holds an invalid Y value at cell(s4, y): nan is not a finite number."))
        << messages.join('\n').toStdString();
    delete output;
}

namespace {

NodeBase* pcrCommand()
{
    auto* c = new NodeCommandModelPCR();
    c->setParm(VLT::PCR1::PCR_SVD, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 4, 1, {}, {}, {},
               VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    return c;
}

NodeBase* snv()
{
    return new NodeCommandPretreatSNV();
}

} // namespace

// A treatment spreads a bad cell over its row, so the data are looked at
// before it: the cell named is the user's own, and a batch of treatments
// alone refuses too, for every set it treats.
TEST(BatchNonFiniteData, TreatmentsAreLookedAtBeforeTheyRun)
{
    const QString cell = "\"Data\" holds an invalid X value at cell(s6, v31): nan is not a finite number.";
    struct Case
    {
        const char* name;
        std::vector<std::function<NodeBase*()>> steps;
        bool spoilPrediction;
        QString message;
    };
    const Case cases[] = {
        {"treatment before a model", {snv, pcrCommand}, false, cell},
        {"treatment alone", {snv}, false, cell},
        {"treatment alone, the prediction set", {snv}, true,
         "\"Test\" holds an invalid X value at cell(s6, v31): nan is not a finite number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table clean;
        Table spoilt;
        spoilt.x(5, 30) = kNaN;
        EXPECT_EQ(runSteps(c.steps, clean.matrix(), clean.matrix()).code, 0);
        NodeMatrix* prediction = (c.spoilPrediction ? spoilt : clean).matrix();
        prediction->SetName(QStringLiteral("Test"));
        const Outcome out = runSteps(c.steps, (c.spoilPrediction ? clean : spoilt).matrix(), prediction);
        EXPECT_NE(out.code, 0);
        EXPECT_FALSE(out.made);
        EXPECT_TRUE(out.messages.contains(c.message)) << out.messages.join('\n').toStdString();
        EXPECT_TRUE(out.messages.contains("refusal: " + c.message));
    }
}

// New samples given to a model: a prediction reads X, a validation X and the
// responses it validates; nothing is made of data that hold a bad cell.
TEST(BatchNonFiniteData, NewSamplesOfAModelNameTheirFirstNonFiniteCell)
{
    // A PCR model after SNV, as a batch run makes it, with its recipe.
    NodeBatchTreatment batch(QStringLiteral("Batch"));
    batch.PushBackChildNode(snv());
    batch.PushBackChildNode(pcrCommand());
    NodeBase* made = nullptr;
    const VLT_VeltraneDLL_Control_Data control;
    ASSERT_EQ(batch.Apply2Matrix(made, Table().matrix(), false, nullptr, nullptr, nullptr, nullptr, {"y"}, control),
              0);
    std::unique_ptr<NodeBase> owner(made);
    auto* model = qobject_cast<NodeModel*>(made);
    ASSERT_NE(model, nullptr);
    const auto* recipe = model->GetFirstChildOfClass<NodeBatchTreatment>();
    ASSERT_NE(recipe, nullptr);

    struct Case
    {
        const char* name;
        std::function<void(Table&)> spoil;
        bool validation;
        QString message;  // empty: the run goes through
    };
    const Case cases[] = {
        {"finite, prediction", [](Table&) {}, false, {}},
        {"finite, validation", [](Table&) {}, true, {}},
        {"NaN in X, prediction", [](Table& t) { t.x(5, 30) = kNaN; }, false,
         "\"Data\" holds an invalid X value at cell(s6, v31): nan is not a finite number."},
        {"infinity in X, validation", [](Table& t) { t.x(20, 7) = kInf; }, true,
         "\"Data\" holds an invalid X value at cell(s21, v8): inf is not a finite number."},
        {"NaN in Y, validation", [](Table& t) { t.y(9, 0) = kNaN; }, true,
         "\"Data\" holds an invalid Y value at cell(s10, y): nan is not a finite number."},
        // A prediction never reads the responses.
        {"NaN in Y, prediction", [](Table& t) { t.y(9, 0) = kNaN; }, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table table;
        c.spoil(table);
        NodeBatchTreatment4NewSample runner(QStringLiteral("runner"));
        QStringList messages;
        QObject context;
        QObject::connect(&runner, &NodeBase::reportMsg, &context,
                         [&](QSharedPointer<Msg> m) { messages << m->text; });
        NodeBase* output = nullptr;
        const int code = runner.Apply2Matrix(model, recipe, output, table.matrix(), false,
                                             c.validation ? QStringList{"y"} : QStringList(), control);
        std::unique_ptr<NodeBase> result(output);
        EXPECT_EQ(runner.refusal(), c.message);
        if (c.message.isEmpty()) {
            EXPECT_EQ(code, 0) << messages.join('\n').toStdString();
            EXPECT_NE(result, nullptr);
            continue;
        }
        EXPECT_NE(code, 0);
        EXPECT_EQ(result, nullptr);
        EXPECT_TRUE(messages.contains(c.message)) << messages.join('\n').toStdString();
        EXPECT_EQ(messages.last(), "Batch Processing in Failure.");
    }
}
