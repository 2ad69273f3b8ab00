/*
 * Makes reproducible low-rank data, runs a PCA command on it through a batch and checks what comes
 * out. runBatch returns the model and can collect message texts on the way; table and guidsOf then
 * find or list nodes in the model's tree. expectTablesInside checks that result tables refer to
 * matrices within a given record, and expectSameRecord compares two records for exact equality.
 * MarkCounter listens to plot signals and has to exist before the marking it should count.
 */
#pragma once
// A labelled 50 x 200 calibration matrix, a PCA command (5 folds, 5 components)
// and helpers to run it through a batch and to look result nodes up.

#include "batch/NodeBatchTreatment.h"
#include "commands/NodeCommandModelPCA.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixDataRef.h"
#include "models/NodeModelPCA.h"
#include "plots/NodeMatrixSubSetPlot.h"

#include <QUuid>

#include <armadillo>
#include <gtest/gtest.h>

#include <memory>

namespace pcamodeltest {

using namespace VLT::Interfaces;

inline QString guid() { return QUuid::createUuid().toString(); }

// Three latent directions plus noise, so that the first components carry structure.
inline arma::mat spectra(arma::uword n = 50, arma::uword p = 200, int seed = 7)
{
    // Sets Armadillo's generator anew on each call, so equal arguments give equal data. It also
    // resets the sequence for any later random draw in the same thread.
    arma::arma_rng::set_seed(seed);
    const arma::mat scores = arma::randn(n, 3) * 4.0;
    const arma::mat loadings = arma::randn(3, p);
    // n x 3 times 3 x p gives an n x p matrix of rank 3 at most. The noise is small beside it, and
    // the offset of 2.0 gives centring something to remove.
    return scores * loadings + 0.1 * arma::randn(n, p) + 2.0;
}

class Calibration : public NodeMatrix
{
public:
    explicit Calibration(const arma::mat& data = spectra(), const QString& name = QStringLiteral("Cal"))
        : NodeMatrix(name, data, true, true)
    {
        // One wavelength per column with both ends included: 200 columns give steps of 1000 / 199,
        // about 5.03.
        X = arma::linspace<arma::rowvec>(1000, 2000, data.n_cols);
        X_Titles = {"Wavelength"};
        X_rowGUIDs = QStringList{guid()};
        Y = arma::regspace<arma::vec>(1, double(data.n_rows));
        Y_Titles = {"Y"};
        Y_colGUIDs = QStringList{guid()};
    }
};

inline std::unique_ptr<NodeCommandModelPCA> pcaCommand(int maxPC = 5)
{
    auto command = std::make_unique<NodeCommandModelPCA>();
    command->setParm(arma::Row<double>(), arma::Col<unsigned int>(), maxPC, VLT::CV_Systematic123123, 5, 1,
                     VLT::PCA::PCA_SVD, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    return command;
}

// Runs a batch holding one PCA command on a copy of data; the model comes back.
inline std::unique_ptr<NodeModelPCA> runBatch(const arma::mat& data, QStringList* messages = nullptr)
{
    NodeBatchTreatment batch(QStringLiteral("Batch"));
    batch.PushBackChildNode(pcaCommand().release());
    // Declared after batch and so destroyed before it, which ends the connection first: nothing is
    // appended to messages while the batch is torn down.
    QObject context;
    // Without a list no connection is made at all.
    if (messages)
        QObject::connect(&batch, &NodeBase::reportMsg, &context,
                         [messages](QSharedPointer<Msg> m) { messages->append(m->text); });
    NodeBase* output = nullptr;
    VLT_VeltraneDLL_Control_Data control;
    const int code = batch.Apply2Matrix(output, new Calibration(data), false, nullptr, nullptr, nullptr, nullptr,
                                        QStringList(), control);
    EXPECT_EQ(code, 0);
    // Owns the output until its type is known. A node of another type is deleted on return and the
    // caller gets null; release must follow the successful cast, or the model would have two
    // owners.
    std::unique_ptr<NodeBase> owned(output);
    auto* model = qobject_cast<NodeModelPCA*>(output);
    if (model)
        owned.release();
    return std::unique_ptr<NodeModelPCA>(model);
}

// Null for a null folder, an unknown tag or a node that is no table, so lookups can be chained and
// checked once.
inline NodeMatrixDataRef* table(NodeBase* folder, const QString& tag)
{
    return folder ? qobject_cast<NodeMatrixDataRef*>(folder->GetSubNodeByTag(NodeBase::NT_NodeMatrixDataRef, tag, false))
                  : nullptr;
}

// Counts how often each plot under a folder passes a marking on to its window.
struct MarkCounter
{
    // The lambdas capture this, so the counter has to stay where it was built; the QObject member
    // already forbids copying.
    explicit MarkCounter(NodeBase* plots)
    {
        for (NodeBase* node : plots->GetChildren()) {
            // The index is captured, not a reference to the element, because push_back may move
            // the vector's storage. Every child gets a slot, so counts[i] belongs to child i.
            const std::size_t i = counts.size();
            counts.push_back(0);
            QObject::connect(qobject_cast<NodeMatrixSubSetPlot*>(node), &NodeMatrixSubSetPlot::markThisSignal, &context,
                             [this, i](QStringList&, bool) { ++counts[i]; });
        }
    }
    std::vector<int> counts;
    // Ends the connections when the counter goes. As the last member it is destroyed first, while
    // counts still exists.
    QObject context;
};

// Each line is "GUID tag", a parent before its children, so equal lists mean the same nodes in the
// same order.
inline QStringList guidsOf(const NodeBase* node)
{
    QStringList out{node->GetGUID() + QLatin1Char(' ') + node->GetTag()};
    for (const NodeBase* child : node->GetChildren())
        out += guidsOf(child);
    return out;
}

// Every result table below node shows storage inside [begin, end) or an empty matrix.
inline void expectTablesInside(NodeBase* node, const void* begin, const void* end)
{
    for (NodeBase* child : node->GetChildren()) {
        if (auto* t = qobject_cast<NodeMatrixDataRef*>(child)) {
            const arma::mat* m = t->getMat();
            // On failure this leaves only the current level of the recursion; the levels above go
            // on with their next child.
            ASSERT_TRUE(m);
            // Empty matrices are exempt from the range, as a table without a result need not refer
            // to the record.
            if (m->n_elem > 0) {
                // Compares the address of the arma::mat object itself, not of its elements. The
                // range is therefore that of the record holding the matrices as members, such as
                // &record to &record + 1.
                EXPECT_GE(static_cast<const void*>(m), begin) << t->GetTag().toStdString();
                EXPECT_LT(static_cast<const void*>(m), end) << t->GetTag().toStdString();
                EXPECT_TRUE(m->is_finite()) << t->GetTag().toStdString();
            }
        }
        // Descends into folders and tables alike, so tables at any depth are reached; node itself
        // is not checked.
        expectTablesInside(child, begin, end);
    }
}

// Member by member, shapes included; exact, since the file keeps doubles bit for bit.
inline void expectSameRecord(const VLT::PCA::PCA_Model& a, const VLT::PCA::PCA_Model& b)
{
    EXPECT_EQ(a.CenterMethod, b.CenterMethod);
    EXPECT_EQ(a.ScaleMethod, b.ScaleMethod);
    EXPECT_EQ(a.CVType, b.CVType);
    EXPECT_EQ(a.KFold, b.KFold);
    EXPECT_EQ(a.StartSample, b.StartSample);
    EXPECT_EQ(a.MaxPC, b.MaxPC);
    EXPECT_EQ(a.Algorithm, b.Algorithm);
    EXPECT_EQ(a.bTEqualXP, b.bTEqualXP);
    // Lengths are asserted first, since Armadillo throws when == meets vectors of unequal length.
    ASSERT_EQ(a.cvIndex.n_elem, b.cvIndex.n_elem);
    EXPECT_TRUE(arma::all(a.cvIndex == b.cvIndex));
    ASSERT_EQ(a.optLV.n_elem, b.optLV.n_elem);
    // Flattened before comparing, so only the count and the values matter here: 1 x 5 and 5 x 1
    // pass as equal.
    EXPECT_TRUE(arma::all(arma::vectorise(a.optLV) == arma::vectorise(b.optLV)));
    auto same = [](const char* name, const arma::mat& x, const arma::mat& y) {
        EXPECT_EQ(x.n_rows, y.n_rows) << name;
        EXPECT_EQ(x.n_cols, y.n_cols) << name;
        // Unequal shapes have been reported by name above, so the element check is skipped and the
        // remaining members are still compared.
        if (x.n_rows == y.n_rows && x.n_cols == y.n_cols) {
            EXPECT_TRUE(arma::approx_equal(x, y, "absdiff", 0.0)) << name;
        }
    };
    same("xCent", a.xCent, b.xCent);
    same("xScale", a.xScale, b.xScale);
    same("xWeights", a.xWeights, b.xWeights);
    same("xLoadings", a.xLoadings, b.xLoadings);
    same("xScores", a.xScores, b.xScores);
    same("QResidualLimits", a.QResidualLimits, b.QResidualLimits);
    same("HotellingT2", a.HotellingT2, b.HotellingT2);
    same("HotellingT2Validation", a.HotellingT2Validation, b.HotellingT2Validation);
    same("HotellingT2Limits", a.HotellingT2Limits, b.HotellingT2Limits);
    same("HotellingT2Ellipse", a.HotellingT2Ellipse, b.HotellingT2Ellipse);
    same("SampleLeverage", a.SampleLeverage, b.SampleLeverage);
    same("VariableLeverage", a.VariableLeverage, b.VariableLeverage);
    same("xCorrelationLoadings", a.xCorrelationLoadings, b.xCorrelationLoadings);
    same("SquareSums", a.SquareSums, b.SquareSums);
    same("vEigVal", a.vEigVal, b.vEigVal);
    same("xScoresValidation", a.xScoresValidation, b.xScoresValidation);
    same("xSampleLeverageValidation", a.xSampleLeverageValidation, b.xSampleLeverageValidation);
    same("xTotalResiduals", a.xTotalResiduals, b.xTotalResiduals);
    same("xTotalResidualsValidation", a.xTotalResidualsValidation, b.xTotalResidualsValidation);
    same("xVariableResiduals", a.xVariableResiduals, b.xVariableResiduals);
    same("xVariableResidualsValidation", a.xVariableResidualsValidation, b.xVariableResidualsValidation);
    same("xSampleResiduals", a.xSampleResiduals, b.xSampleResiduals);
    same("xSampleResidualsValidation", a.xSampleResidualsValidation, b.xSampleResidualsValidation);
    same("xDModX", a.xDModX, b.xDModX);
    same("xDModXValidation", a.xDModXValidation, b.xDModXValidation);
    same("xSample_Q_Residuals", a.xSample_Q_Residuals, b.xSample_Q_Residuals);
    same("xSample_Q_ResidualsValidation", a.xSample_Q_ResidualsValidation, b.xSample_Q_ResidualsValidation);
    same("fTestResiduals", a.fTestResiduals, b.fTestResiduals);
    same("fTestResidualsValidation", a.fTestResidualsValidation, b.fTestResidualsValidation);
    same("explained_X_TotalVariance", a.explained_X_TotalVariance, b.explained_X_TotalVariance);
    same("explained_X_TotalVarianceValidation", a.explained_X_TotalVarianceValidation, b.explained_X_TotalVarianceValidation);
    same("explained_X_VariableVariance", a.explained_X_VariableVariance, b.explained_X_VariableVariance);
    same("explained_X_VariableVarianceValidation", a.explained_X_VariableVarianceValidation, b.explained_X_VariableVarianceValidation);
    same("explained_X_SampleVariance", a.explained_X_SampleVariance, b.explained_X_SampleVariance);
    same("explained_X_SampleVarianceValidation", a.explained_X_SampleVarianceValidation, b.explained_X_SampleVarianceValidation);
    same("critical_F_Test", a.critical_F_Test, b.critical_F_Test);
    // Pointers to members let one loop handle both fields of matrices. The field lengths are
    // asserted before indexing, then each matrix is compared in shape and value.
    for (auto field : {&VLT::PCA::PCA_Model::xResiduals, &VLT::PCA::PCA_Model::xResidualsValidation}) {
        ASSERT_EQ((a.*field).n_elem, (b.*field).n_elem);
        for (arma::uword i = 0; i < (a.*field).n_elem; ++i)
            same("residual", (a.*field)(i), (b.*field)(i));
    }
}

} // namespace pcamodeltest
