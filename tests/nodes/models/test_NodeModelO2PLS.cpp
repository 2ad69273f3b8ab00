#include "OPLSModelFixture.h"

#include "../matrix/ProjectRoundTrip.h"
#include "commands/NodeCommandModelO2PLS.h"
#include "commands/NodeCommandModelO2PLSDA.h"
#include "core/VeltraneDLL.h"
#include "matrix/NodeMatrixRowSetPlot.h"
#include "models/NodeModelO2PLS.h"
#include "models/NodeModelO2PLSDA.h"
#include "models/O2PLSResultTree.h"
#include "pls/PLS1CrossValidation.h"
#include "pls/PLSDAFit.h"

#include <functional>

using namespace oplsmodeltest;

namespace {

QStringList names(const NodeBase* folder)
{
    QStringList out;
    for (const NodeBase* child : folder->GetChildren())
        out << child->GetName();
    return out;
}

std::unique_ptr<NodeCommandModelO2PLS> o2plsCommand(int maxPC, const arma::Col<unsigned int>& folds = gasoline().folds,
                                                    const arma::rowvec& xWeights = arma::rowvec())
{
    auto command = std::make_unique<NodeCommandModelO2PLS>();
    command->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, maxPC, 1, folds,
                     xWeights, arma::rowvec(), VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    return command;
}

std::unique_ptr<NodeCommandModelO2PLSDA> o2plsdaCommand(int maxPC,
                                                        const arma::Col<unsigned int>& folds = gasoline().folds,
                                                        const arma::rowvec& xWeights = arma::rowvec())
{
    auto command = std::make_unique<NodeCommandModelO2PLSDA>();
    command->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, maxPC, 1, folds,
                     xWeights, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    return command;
}

// What a batch of one command makes of the gasoline spectra.
std::unique_ptr<NodeBase> batchRun(NodeBase* command, const QStringList& yNames, int* code = nullptr)
{
    NodeBatchTreatment batch(QStringLiteral("Batch"));
    batch.PushBackChildNode(command);
    NodeBase* output = nullptr;
    VLT_VeltraneDLL_Control_Data control;
    const int result = batch.Apply2Matrix(output, new Spectra(), false, nullptr, nullptr, nullptr, nullptr, yNames,
                                          control);
    if (code)
        *code = result;
    return std::unique_ptr<NodeBase>(output);
}

// One side of an expected matrix.
struct Side
{
    enum Kind { Samples, Variables, Coefficients, Listed } kind = Listed;
    QStringList labels;
    QString title;
};
Side samples() { return {Side::Samples, {}, {}}; }
Side variables() { return {Side::Variables, {}, {}}; }
Side listed(const QStringList& l, const QString& title) { return {Side::Listed, l, title}; }

enum class Carry { None, X, Y };

template <class Record>
struct Expected
{
    const char* folder;  // "Results" or "Cross-validation"
    const char* name;
    std::function<arma::mat(const Record&)> data;
    Side rows;
    Side cols;
    Carry carry = Carry::None;
};

void expectSide(const Side& side, const QVector<QStringList>& names, const QVector<QString>& titles,
                const NodeMatrix& calibration)
{
    switch (side.kind) {
    case Side::Samples:
        EXPECT_EQ(names, calibration.getRowNames());
        EXPECT_EQ(titles, calibration.getRowNamesTitles());
        break;
    case Side::Variables:
        EXPECT_EQ(names, calibration.getColNames());
        EXPECT_EQ(titles, calibration.getColNamesTitles());
        break;
    case Side::Coefficients: {
        QVector<QStringList> expected = calibration.getColNames();
        for (QStringList& n : expected)
            n << "B_0";
        EXPECT_EQ(names, expected);
        break;
    }
    case Side::Listed:
        EXPECT_EQ(names.value(0), side.labels);
        EXPECT_EQ(titles, QVector<QString>{side.title});
        break;
    }
}

// Each expected matrix, in its folder in order, equal to the direct fit.
template <class Record>
void expectMatrices(NodeBase* model, const std::vector<Expected<Record>>& rows, const Record& direct,
                    const NodeMatrix& calibration)
{
    NodeBase* results = model->GetSubNode(NodeBase::NT_NodeFoldResult, false);
    NodeBase* cv = model->GetSubNode(NodeBase::NT_NodeFoldValidation, false);
    ASSERT_TRUE(results && cv);
    QMap<QString, int> next;  // the next child of each folder that is a result matrix
    for (const Expected<Record>& e : rows) {
        SCOPED_TRACE(e.name);
        NodeBase* folder = QString::fromLatin1(e.folder) == "Results" ? results : cv;
        int& at = next[e.folder];
        while (at < folder->GetChildren().size() && folder->GetChildren().at(at)->GetNodeType() != NodeBase::NT_NodeMatrix)
            ++at;
        ASSERT_LT(at, folder->GetChildren().size());
        auto* m = qobject_cast<NodeMatrix*>(folder->GetChildren().at(at++));
        ASSERT_TRUE(m && m->getMat());
        EXPECT_EQ(m->GetName(), QString::fromLatin1(e.name));
        const arma::mat expected = e.data(direct);
        ASSERT_EQ(m->getMat()->n_rows, expected.n_rows);
        ASSERT_EQ(m->getMat()->n_cols, expected.n_cols);
        EXPECT_LE(arma::abs(*m->getMat() - expected).max(), 1e-12 * std::max(1.0, arma::abs(expected).max()));
        expectSide(e.rows, m->getRowNames(), m->getRowNamesTitles(), calibration);
        expectSide(e.cols, m->getColNames(), m->getColNamesTitles(), calibration);
        EXPECT_EQ(m->getY_Title(), e.carry == Carry::Y ? calibration.getY_Title() : QVector<QString>());
        EXPECT_EQ(m->getX_Title(), e.carry == Carry::X ? calibration.getX_Title() : QVector<QString>());
    }
}

// The per-component series in the sub-folder named folder: names, and for the Y
// series the slices.
void expectSeries(NodeBase* cv, const char* folder, const QStringList& expectedNames, const arma::cube* slices)
{
    SCOPED_TRACE(folder);
    NodeBase* sub = cv->GetSubNodeByTag(NodeBase::NT_NodeFold, QString::fromLatin1(folder), false);
    ASSERT_TRUE(sub);
    EXPECT_EQ(names(sub), expectedNames);
    if (!slices)
        return;
    ASSERT_EQ(sub->GetChildren().size(), int(slices->n_slices));
    for (arma::uword k = 0; k < slices->n_slices; ++k) {
        auto* m = qobject_cast<NodeMatrix*>(sub->GetChildren().at(int(k)));
        ASSERT_TRUE(m && m->getMat());
        EXPECT_TRUE(arma::approx_equal(*m->getMat(), slices->slice(k), "absdiff", 1e-12));
    }
}

template <class Record>
std::vector<Expected<Record>> sharedHead(int a, const QString& response)
{
    const Side pcs = listed(labels("PC %1", 1, a), "PCs");
    const Side pcT = listed(labels("PC %1", 1, a), "PC #");
    const Side y = listed({response}, "Y Names");
    using R = Record;
    return {
        {"Results", "X Loadings", [](const R& r) { return r.xLoadings; }, pcs, variables()},
        {"Results", "Y Loadings", [](const R& r) { return r.yLoadings; }, pcs, y},
        {"Results", "X Scores", [](const R& r) { return r.xScores; }, samples(), pcs},
        {"Results", "Y Scores", [](const R& r) { return r.yScores; }, samples(), pcs},
        {"Results", "Loading Weights", [](const R& r) { return r.LoadingWeights; }, pcs, variables()},
        {"Results", "Hotelling T2", [](const R& r) { return r.HotellingT2; }, samples(), pcT, Carry::Y},
        {"Results", "Hotelling T2 Validation", [](const R& r) { return r.HotellingT2Validation; }, samples(), pcT,
         Carry::Y},
        {"Results", "Hotelling T2 Limits", [](const R& r) { return r.HotellingT2Limits; },
         listed({"0.1%", "0.5%", "1%", "5%", "10%", "25%"}, "1-a%"), pcT},
        {"Cross-validation", "X Scores of CV", [](const R& r) { return r.xScoresValidation; }, samples(), pcs},
        {"Cross-validation", "Sample Leverage of CV", [](const R& r) { return r.xSampleLeverageValidation; },
         samples(), pcs},
    };
}

template <class Record, bool o2pls>
std::vector<Expected<Record>> residualsAndVariance(int a, const QString& response)
{
    const int k = a + 1;
    const Side from0 = listed(labels("PC %1", 0, k), "PC #");
    const Side from1 = listed(labels("PC %1", 1, k), "PC #");
    const Side both = listed({"Calibration", "Validation"}, "");
    const Side y = listed({response}, "Y Names");
    using R = Record;
    auto joined = [](const arma::mat R::*a, const arma::mat R::*b) {
        return [a, b](const R& r) { return arma::mat(arma::join_rows(r.*a, r.*b)); };
    };
    auto field = [](const arma::mat R::*m) { return [m](const R& r) { return r.*m; }; };
    std::vector<Expected<Record>> out;
    if (o2pls) {
        out.push_back({"Cross-validation", "X Total Residuals", field(&R::xTotalResiduals), from1,
                       listed({"Calibration"}, "")});
        out.push_back({"Cross-validation", "X Total Residuals", field(&R::xTotalResidualsValidation), from1,
                       listed({"Validation"}, "")});
    } else {
        out.push_back({"Cross-validation", "X Total Residuals", joined(&R::xTotalResiduals, &R::xTotalResidualsValidation),
                       from1, both});
    }
    const std::vector<Expected<Record>> x = {
        {"Cross-validation", "X Variable Residuals", field(&R::xVariableResiduals), from0, variables(), Carry::X},
        {"Cross-validation", "X Variable Residuals of CV", field(&R::xVariableResidualsValidation), from0,
         variables(), Carry::X},
        {"Cross-validation", "X Sample Residuals", field(&R::xSampleResiduals), samples(), from0, Carry::Y},
        {"Cross-validation", "X Sample Residuals of CV", field(&R::xSampleResidualsValidation), samples(), from0,
         Carry::Y},
        {"Cross-validation", "X DModX", field(&R::xDModX), samples(), from0, Carry::Y},
        {"Cross-validation", "X DModX of CV", field(&R::xDModXValidation), samples(), from0, Carry::Y},
        {"Cross-validation", "X Sample Q Residuals", field(&R::xSample_Q_Residuals), samples(), from0, Carry::Y},
        {"Cross-validation", "X Sample Q Residuals of CV", field(&R::xSample_Q_ResidualsValidation), samples(),
         from0, Carry::Y},
        {"Cross-validation", "Y Total Residuals", joined(&R::yTotalResiduals, &R::yTotalResidualsValidation), from1,
         both},
    };
    out.insert(out.end(), x.begin(), x.end());
    if (o2pls)
        out.push_back({"Cross-validation", "Y Total Residuals Validation", field(&R::yTotalResidualsValidation),
                       from1, listed({"Validation"}, "")});
    const std::vector<Expected<Record>> y1 = {
        {"Cross-validation", "Y Variable Residuals", field(&R::yVariableResiduals), from0, y},
        {"Cross-validation", "Y Variable Residuals of CV", field(&R::yVariableResidualsValidation), from0, y},
        {"Cross-validation", "Y Sample Residuals", field(&R::ySampleResiduals), samples(), from0, Carry::Y},
        {"Cross-validation", "Y Sample Residuals of CV", field(&R::ySampleResidualsValidation), samples(), from0,
         Carry::Y},
        {"Cross-validation", "Y DModY", field(&R::yDModY), samples(), from0, Carry::Y},
        {"Cross-validation", "Y DModY of CV", field(&R::yDModYValidation), samples(), from0, Carry::Y},
    };
    out.insert(out.end(), y1.begin(), y1.end());
    const std::vector<Expected<Record>> explained = {
        {"Cross-validation", "Explained X Total Variance",
         joined(&R::explained_X_TotalVariance, &R::explained_X_TotalVarianceValidation), from0, both},
        {"Cross-validation", "Explained X Variable Variance", field(&R::explained_X_VariableVariance), from0,
         variables(), Carry::X},
        {"Cross-validation", "Explained X Variable Variance of CV", field(&R::explained_X_VariableVarianceValidation),
         from0, variables(), Carry::X},
        {"Cross-validation", "Explained X Sample Variance", field(&R::explained_X_SampleVariance), samples(), from0,
         Carry::Y},
        {"Cross-validation", "Explained X Sample Variance of CV", field(&R::explained_X_SampleVarianceValidation),
         samples(), from0, Carry::Y},
        {"Cross-validation", "Explained Y Total Variance",
         joined(&R::explained_Y_TotalVariance, &R::explained_Y_TotalVarianceValidation), from0, both},
        {"Cross-validation", "Explained Y Variable Variance", field(&R::explained_Y_VariableVariance), from0, y},
        {"Cross-validation", "Explained Y Variable Variance of CV", field(&R::explained_Y_VariableVarianceValidation),
         from0, y},
        {"Cross-validation", "Explained Y Sample Variance", field(&R::explained_Y_SampleVariance), samples(), from0,
         Carry::Y},
        {"Cross-validation", "Explained Y Sample Validation Variance",
         field(&R::explained_Y_SampleVarianceValidation), samples(), from0, Carry::Y},
    };
    if constexpr (o2pls) {
        out.push_back({"Cross-validation", "RMSEC", field(&R::RMSE_Calibration),
                       listed(labels("PC %1", 1, int(a)), "PC #"), y});
        out.push_back({"Cross-validation", "RMSECV", field(&R::RMSE_Validation),
                       listed(labels("PC %1", 1, int(a)), "PC #"), y});
    }
    out.insert(out.end(), explained.begin(), explained.end());
    return out;
}

} // namespace

TEST(O2PLSModels, O2PLSTreeHoldsTheDirectFit)
{
    ResidualSwitch on(true);
    const int a = 4;
    std::unique_ptr<NodeBase> made = batchRun(o2plsCommand(a).release(), {"Octane"});
    auto* model = qobject_cast<NodeModelO2PLS*>(made.get());
    ASSERT_TRUE(model);
    const Gasoline& g = gasoline();
    VLT::PLS1::PLS1_Model direct;
    VLT_VeltraneDLL_Control_Data control;
    ASSERT_EQ(VLT::PLS1::pls(g.X, g.y.col(0), arma::ones<arma::rowvec>(401), arma::ones<arma::rowvec>(1), direct, a,
                             VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1, g.folds,
                             VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None, VLT::PLS1::PLS_NIPALS,
                             control, nullptr, nullptr),
              0);
    ASSERT_EQ(direct.xLoadings.n_rows, arma::uword(a));
    using R = VLT::PLS1::PLS1_Model;
    Spectra calibration;
    const Side y = listed({"Octane"}, "Y Names");
    std::vector<Expected<R>> rows = {
        {"Results", "X Means", [](const R& r) { return r.xCent; }, listed({"X Means"}, "X Means"), variables(),
         Carry::X},
        {"Results", "X Weights", [](const R& r) { return r.xWeights; }, listed({"X Weights"}, "X Weights"),
         variables(), Carry::X},
        {"Results", "Y Means", [](const R& r) { return r.yCent; }, listed({"Y Means"}, "Y Means"), y},
        {"Results", "Y Weights", [](const R& r) { return r.yWeights; }, listed({"Y Weights"}, "Y Weights"), y},
    };
    for (const auto& e : sharedHead<R>(a, "Octane"))
        rows.push_back(e);
    for (const auto& e : residualsAndVariance<R, true>(a, "Octane"))
        rows.push_back(e);
    const Side pcs = listed(labels("PC %1", 1, a), "PCs");
    const std::vector<Expected<R>> tail = {
        {"Results", "Beta Coefficients", [](const R& r) { return r.regcoef_original_all; }, pcs,
         {Side::Coefficients, {}, {}}},
        {"Results", "VIP", [](const R& r) { return r.VIP; }, listed(labels("PC %1", 1, a), "VIP"), variables()},
        {"Results", "Wstar", [](const R& r) { return r.Wstar; }, pcs, variables()},
        {"Results", "SR Value", [](const R& r) { return r.SR; }, listed(labels("PC %1", 1, a), "SR Value"),
         variables(), Carry::X},
        {"Results", "R2X", [](const R& r) { return r.R2X; }, listed(labels("PC %1", 0, a), "PCs"),
         listed({"R2X"}, "R2X")},
        {"Results", "R2Y", [](const R& r) { return r.R2Y; }, listed(labels("PC %1", 0, a), "PCs"),
         listed({"R2Y"}, "R2Y")},
        {"Results", "Q2Y", [](const R& r) { return r.Q2Y; }, listed(labels("PC %1", 0, a), "PCs"),
         listed({"Q2Y"}, "Q2Y")},
    };
    rows.insert(rows.end(), tail.begin(), tail.end());
    EXPECT_EQ(rows.size(), 51u);
    expectMatrices(model, rows, direct, calibration);

    // Folder order: the command, then the three folders; "Cross-validation" with its series in place.
    QStringList order = names(model);
    EXPECT_EQ(order.mid(order.size() - 3), (QStringList{"Results", "Cross-validation", "Plots"}));
    NodeBase* cv = model->GetSubNode(NodeBase::NT_NodeFoldValidation, false);
    const QStringList cvNames = names(cv);
    EXPECT_EQ(cvNames.indexOf("X Residuals"), 2);
    EXPECT_EQ(cvNames.indexOf("X Validation Residuals"), 3);
    EXPECT_EQ(cvNames.indexOf("Y Residuals"), 14);
    EXPECT_EQ(cvNames.indexOf("Y Predicted Calibration"), 26);
    EXPECT_EQ(cvNames.size(), 42);
    expectSeries(cv, "X Residuals", labels("X Residuals [PC %1]", 0, a + 1), nullptr);
    expectSeries(cv, "X Validation Residuals", labels("X Validation Residuals [PC %1]", 0, a + 1), nullptr);
    expectSeries(cv, "Y Residuals", labels("Y Residuals [PC %1]", 0, int(direct.yResiduals.n_slices)),
                 &direct.yResiduals);
    expectSeries(cv, "Y Validation Residuals", labels("Y Residuals Validation (PC-%1)", 0,
                                                      int(direct.yResidualsValidation.n_slices)),
                 &direct.yResidualsValidation);
    expectSeries(cv, "Y Studentized Residuals",
                 labels("Y Studentized Residuals (PC-%1)", 1, int(direct.StudentizedResiduals.n_slices)), nullptr);
    expectSeries(cv, "Y Predicted Calibration", labels("Y Predicted Calibration (PC-%1)", 1, a), &direct.YPredicted);
    expectSeries(cv, "Y Predicted Error Validation", labels("Y Predicted Error Validation (PC-%1)", 1, a),
                 &direct.YPredictedErrorValidation);
    // The X residual copies carry the calibration's names and GUIDs with the residuals as data.
    auto* first = qobject_cast<NodeMatrix*>(
        cv->GetSubNodeByTag(NodeBase::NT_NodeFold, "X Residuals", false)->GetChildren().at(0));
    ASSERT_TRUE(first && first->getMat());
    EXPECT_TRUE(arma::approx_equal(*first->getMat(), direct.xResiduals(0), "absdiff", 1e-12));
    EXPECT_EQ(first->getColNames(), calibration.getColNames());

    // The VIP plot draws the last row of "VIP".
    NodeBase* plots = model->GetSubNode(NodeBase::NT_NodeFoldPlots, false);
    ASSERT_EQ(plots->GetChildren().size(), 1);
    auto* vip = qobject_cast<NodeMatrixRowSetPlot*>(plots->GetChildren().at(0));
    ASSERT_TRUE(vip);
    EXPECT_EQ(vip->GetName(), QStringLiteral("VIP-plot"));
    NodeBase* results = model->GetSubNode(NodeBase::NT_NodeFoldResult, false);
    EXPECT_EQ(vip->getParentMatrix(), results->GetChildren().at(names(results).indexOf("VIP")));
    ASSERT_EQ(vip->getvRowIndex_in_ParentMatrix().n_elem, 1u);
    EXPECT_EQ(vip->getvRowIndex_in_ParentMatrix()(0), unsigned(a - 1));
}

TEST(O2PLSModels, O2PLSDATreeHoldsTheDirectFit)
{
    ResidualSwitch off(false);
    const int a = 3;
    std::unique_ptr<NodeBase> made = batchRun(o2plsdaCommand(a).release(), {"Class"});
    auto* model = qobject_cast<NodeModelO2PLSDA*>(made.get());
    ASSERT_TRUE(model);
    const Gasoline& g = gasoline();
    VLT::PLS1::PLS1_LDA direct;
    VLT_VeltraneDLL_Control_Data control;
    ASSERT_EQ(VLT::PLS1::plslda(g.X, arma::mat(classes()), arma::ones<arma::rowvec>(401), direct, a,
                                VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1, g.folds,
                                VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None, 0,
                                VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr),
              0);
    using R = VLT::PLS1::PLS1_LDA;
    Spectra calibration;
    std::vector<Expected<R>> rows = {
        {"Results", "X Means", [](const R& r) { return r.xCent; }, listed({"X Means"}, "X Means"), variables(),
         Carry::X},
        {"Results", "X Weights", [](const R& r) { return r.xWeights; }, listed({"X Weights"}, "X Weights"),
         variables(), Carry::X},
    };
    for (const auto& e : sharedHead<R>(a, "Class"))
        rows.push_back(e);
    for (const auto& e : residualsAndVariance<R, false>(a, "Class"))
        rows.push_back(e);
    const Side pc1 = listed(labels("PC %1", 1, a), "PCs");
    rows.push_back({"Results", "VIP", [](const R& r) { return r.VIP; }, listed(labels("PC %1", 1, a), "VIP"),
                    variables()});
    rows.push_back({"Results", "Wstar", [](const R& r) { return r.Wstar; }, pc1, variables()});
    rows.push_back({"Results", "SR Value", [](const R& r) { return r.SR; }, listed(labels("PC %1", 1, a), "SR Value"),
                    variables(), Carry::X});
    // The eight classification tables, one row per component count.
    struct Statistic
    {
        const char* name;
        const char* column;
        const arma::mat R::*member;
    };
    for (const Statistic& s : {Statistic{"Errors", "Errors", &R::error},
                               Statistic{"Errors Validation", "Errors", &R::errorValidation},
                               Statistic{"Sensitivity", "Sensitivity", &R::sensitivity},
                               Statistic{"Sensitivity Validation", "Sensitivity", &R::sensitivityValidation},
                               Statistic{"Specificity", "Specificity", &R::specificity},
                               Statistic{"Specificity Validation", "Specificity", &R::specificityValidation},
                               Statistic{"AUC", "AUC", &R::AUC}, Statistic{"AUC Validation", "AUC", &R::AUCValidation}}) {
        const arma::mat R::*member = s.member;
        rows.push_back({"Results", s.name, [member](const R& r) { return r.*member; },
                        listed(labels("PC %1", 1, int((direct.*member).n_rows)), "PC #"), listed({s.column}, "")});
    }
    EXPECT_EQ(rows.size(), 49u);
    expectMatrices(model, rows, direct, calibration);

    NodeBase* cv = model->GetSubNode(NodeBase::NT_NodeFoldValidation, false);
    // Without residual matrices the two X sub-folders stand empty.
    expectSeries(cv, "X Residuals", {}, nullptr);
    expectSeries(cv, "X Validation Residuals", {}, nullptr);
    expectSeries(cv, "Y Residuals", labels("Y Residuals [PC %1]", 0, int(direct.yResiduals.n_slices)),
                 &direct.yResiduals);
    expectSeries(cv, "Y Predicted Calibration", labels("Y Predicted Calibration (PC-%1)", 1,
                                                       int(direct.YPredicted.n_slices)),
                 &direct.YPredicted);
    expectSeries(cv, "Y Studentized Validation Residuals",
                 labels("Y Studentized Validation Residuals (PC-%1)", 1,
                        int(direct.StudentizedResidualsValidation.n_slices)),
                 &direct.StudentizedResidualsValidation);
    NodeBase* plots = model->GetSubNode(NodeBase::NT_NodeFoldPlots, false);
    ASSERT_EQ(plots->GetChildren().size(), 1);
    EXPECT_EQ(plots->GetChildren().at(0)->GetName(), QStringLiteral("VIP-plot"));
}

TEST(O2PLSModels, RefusedInputsAndAFailedFit)
{
    struct Case
    {
        const char* what;
        std::function<NodeMatrix*()> matrix;
        QStringList yNames;
        int code;
        int messages;
        int children;  // the command and the three folders after a failed fit
        arma::rowvec weights = arma::rowvec();
    };
    auto noResponses = [] {
        auto* m = new NodeMatrix(QStringLiteral("bare"), gasoline().X, true, true);
        return m;
    };
    const std::vector<Case> cases = {
        {"no name", [] { return new Spectra(); }, {}, -1, 0, 1},
        {"two names", [] { return new Spectra(); }, {"Octane", "Class"}, -1, 0, 1},
        {"unknown title", [] { return new Spectra(); }, {"Density"}, -1, 0, 1},
        {"no fixed columns", noResponses, {"Octane"}, -1, 0, 1},
        {"weights of other data", [] { return new Spectra(); }, {"Octane"}, -2, 1, 4, arma::ones<arma::rowvec>(400)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool da : {false, true}) {
            std::unique_ptr<NodeModelXY> model;
            if (da) {
                model = std::make_unique<NodeModelO2PLSDA>(QStringLiteral("O2PLS-DA"));
                model->PushBackChildNode(o2plsdaCommand(3, gasoline().folds, c.weights).release());
            } else {
                model = std::make_unique<NodeModelO2PLS>(QStringLiteral("O2PLS"));
                model->PushBackChildNode(o2plsCommand(3, gasoline().folds, c.weights).release());
            }
            int messages = 0;
            QObject::connect(model.get(), &NodeBase::reportMsg, [&messages](QSharedPointer<Msg>) { ++messages; });
            std::unique_ptr<NodeMatrix> matrix(c.matrix());
            QStringList yNames = c.yNames;
            if (da)
                yNames.replaceInStrings(QStringLiteral("Octane"), QStringLiteral("Class"));
            VLT_VeltraneDLL_Control_Data control;
            EXPECT_EQ(model->Apply2Matrix(matrix.get(), nullptr, nullptr, nullptr, nullptr, yNames, control), c.code)
                << da;
            EXPECT_EQ(messages, c.messages) << da;
            EXPECT_EQ(model->GetChildren().size(), c.children) << da;
            for (NodeBase* child : model->GetChildren()) {
                if (child->GetNodeType() != NodeBase::NT_NodeCommandModelO2PLS
                    && child->GetNodeType() != NodeBase::NT_NodeCommandModelO2PLSDA) {
                    EXPECT_TRUE(child->GetChildren().isEmpty()) << da;
                }
            }
        }
    }
}

TEST(O2PLSModels, CommandDefaultsWeightsFoldsAndAStopThatDoesNotReachTheFit)
{
    // Without a command the run makes one with its defaults and keeps it.
    NodeModelO2PLS bare(QStringLiteral("O2PLS"));
    Spectra cal;
    VLT_VeltraneDLL_Control_Data stop;
    stop.stop = true;  // the node runs on its own control record
    ASSERT_EQ(bare.Apply2Matrix(&cal, nullptr, nullptr, nullptr, nullptr, {"Octane"}, stop), 0);
    EXPECT_TRUE(bare.GetSubNode(NodeBase::NT_NodeCommandModelO2PLS, false));

    // A stored fold index of n entries is used as it is, even against the scheme;
    // empty X weights run as ones.
    arma::Col<unsigned int> blocks(60);
    for (arma::uword i = 0; i < 60; ++i)
        blocks(i) = unsigned(i / 6);
    NodeModelO2PLS model(QStringLiteral("O2PLS"));
    model.PushBackChildNode(o2plsCommand(2, blocks).release());
    VLT_VeltraneDLL_Control_Data control;
    ASSERT_EQ(model.Apply2Matrix(&cal, nullptr, nullptr, nullptr, nullptr, {"Octane"}, control), 0);
    const Gasoline& g = gasoline();
    VLT::PLS1::PLS1_Model direct;
    ASSERT_EQ(VLT::PLS1::pls(g.X, g.y.col(0), arma::ones<arma::rowvec>(401), arma::ones<arma::rowvec>(1), direct, 2,
                             VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1, blocks,
                             VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None, VLT::PLS1::PLS_NIPALS,
                             control, nullptr, nullptr),
              0);
    NodeBase* cv = model.GetSubNode(NodeBase::NT_NodeFoldValidation, false);
    auto* scores = qobject_cast<NodeMatrix*>(cv->GetChildren().at(0));
    ASSERT_TRUE(scores && scores->getMat());
    EXPECT_EQ(scores->GetName(), QStringLiteral("X Scores of CV"));
    EXPECT_TRUE(arma::approx_equal(*scores->getMat(), direct.xScoresValidation, "absdiff", 1e-12));
}

TEST(O2PLSModels, AResidualOfAnotherShapeGivesAnEmptyNodeNotTheCalibration)
{
    Spectra cal;
    NodeBase results(QStringLiteral("Results")), cv(QStringLiteral("Cross-validation")), plots(QStringLiteral("Plots"));
    const O2PLSResults::Builder builder(&NodeModelO2PLS::tr, cal, {"Octane"}, &results, &cv, &plots);
    arma::field<arma::mat> residuals(2);
    residuals(0) = arma::ones(60, 401);
    residuals(1) = arma::ones(59, 401);
    builder.xSeries("X Residuals", "X Residuals [PC %1]", residuals);
    NodeBase* sub = cv.GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("X Residuals"), false);
    ASSERT_TRUE(sub);
    ASSERT_EQ(sub->GetChildren().size(), 2);
    auto* fits = qobject_cast<NodeMatrix*>(sub->GetChildren().at(0));
    auto* other = qobject_cast<NodeMatrix*>(sub->GetChildren().at(1));
    ASSERT_TRUE(fits && other);
    EXPECT_TRUE(arma::approx_equal(*fits->getMat(), residuals(0), "absdiff", 0.0));
    EXPECT_EQ(other->GetName(), QStringLiteral("X Residuals [PC 1]"));
    EXPECT_TRUE(!other->getMat() || other->getMat()->is_empty());
}

TEST(O2PLSModels, ProjectFileKeepsBothTreesWithTheirData)
{
    ResidualSwitch on(true);
    std::unique_ptr<NodeBase> root(NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
    root->PushBackChildNode(batchRun(o2plsCommand(3).release(), {"Octane"}).release());
    root->PushBackChildNode(batchRun(o2plsdaCommand(3).release(), {"Class"}).release());
    ASSERT_EQ(root->GetChildren().size(), 2);
    const QStringList guids = guidsOf(root.get());
    const int nodes = countNodes(root.get());
    // Every matrix of the tree by GUID with its data.
    auto dataOf = [](NodeBase* top) {
        QMap<QString, arma::mat> out;
        for (NodeBase* node : top->GetChildrenAll())
            if (auto* m = qobject_cast<NodeMatrix*>(node); m && m->getMat())
                out.insert(m->GetGUID(), *m->getMat());
        return out;
    };
    const QMap<QString, arma::mat> before = dataOf(root.get());
    const matrixtest::SavedProject file = matrixtest::saveProject(*root);
    root.reset();
    std::unique_ptr<NodeBase> reopened = matrixtest::openProject(file);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(guidsOf(reopened.get()), guids);
    EXPECT_EQ(countNodes(reopened.get()), nodes);
    EXPECT_TRUE(reopened->GetFirstChildOfClass<NodeModelO2PLS>());
    EXPECT_TRUE(reopened->GetFirstChildOfClass<NodeModelO2PLSDA>());
    const QMap<QString, arma::mat> after = dataOf(reopened.get());
    ASSERT_EQ(after.keys(), before.keys());
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_TRUE(arma::approx_equal(after[it.key()], it.value(), "absdiff", 0.0)) << it.key().toStdString();
}
