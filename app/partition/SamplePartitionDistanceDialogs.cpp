// Kennard-Stone, SPXY and PCA-scores partitions.
#include "partition/SampleOrders.h"
#include "partition/SamplePartitionDialogs.h"

#include "panels/PanelLists.h"

#include "pca/PCAFit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <exception>

using namespace VLT::Interfaces;

namespace {

// The numbers, not the positions in the list, select the measure: distanceType reads the current
// one back and splitBy casts it to Distance_Type. Entries may be reordered, but each number must
// keep matching its enumerator.
void fillDistanceMeasures(QComboBox* box)
{
    PanelLists::addEntries(box, {{"Euclidean", 0},
                                 {"Squared Euclidean", 1},
                                 {"Standardized Euclidean", 2},
                                 {"Mahalanobis", 3},
                                 {"City Block", 4},
                                 {"Kowalski", 5},
                                 {"Chebychev", 6},
                                 {"Cosine(c)", 7},
                                 {"Absolute Cosine(1-|c|)", 8},
                                 {"Correlation Coefficient(r)", 9},
                                 {"Absolute Correlation Coefficient(1-|r|)", 10},
                                 {"Hamming", 11},
                                 {"Jaccard", 12},
                                 {"Spearman Rank Correlation", 13},
                                 {"Kendall's tau Correlation", 14},
                                 {"Bray Curtis", 15}});
}

// Gives every sample the same value, so the ordering functions cannot tell rows apart by this
// argument. Its length must be the row count of the matrix it goes with.
arma::Col<int> oneClass(arma::uword n)
{
    return arma::Col<int>(n, arma::fill::ones);
}

} // namespace

// ---- distance rows ----

SamplePartitionDistanceDialog::SamplePartitionDistanceDialog(ProjectTreeModel* treeModel, NodeBase* root,
                                                             QWidget* parent)
    : SamplePartitionBaseDialog(treeModel, root, parent)
{
}

// Derived constructors must call this, since the constructor above creates no widgets and
// distanceType and splitBy use them unchecked. It takes two grid rows, row and row + 1, so a
// caller keeps its own rows clear of both: SPXY passes 2 and puts its chooser at 4, PCA scores
// fills 2 to 4 and passes 5.
void SamplePartitionDistanceDialog::addDistanceRows(int row, int defaultType)
{
    m_distanceMeasure = new QComboBox(m_paraGroup);
    fillDistanceMeasures(m_distanceMeasure);
    PanelLists::selectByValue(m_distanceMeasure, defaultType);
    m_pValueLabel = new QLabel(tr("P Value"), m_paraGroup);
    m_pValue = new QSpinBox(m_paraGroup);
    m_pValue->setRange(-100, 100);
    m_pValue->setValue(1);
    m_paraGrid->addWidget(new QLabel(tr("Distance Measure"), m_paraGroup), row, 0);
    m_paraGrid->addWidget(m_distanceMeasure, row, 1, 1, 3);
    m_paraGrid->addWidget(m_pValueLabel, row + 1, 0);
    m_paraGrid->addWidget(m_pValue, row + 1, 1, 1, 3);
    connect(m_distanceMeasure, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SamplePartitionDistanceDialog::doThisWhenDistanceMeasureChanged);
    // The default was selected before the signal was connected, so the visibility of the P row has
    // to be set once by hand.
    doThisWhenDistanceMeasureChanged();
}

int SamplePartitionDistanceDialog::distanceType() const
{
    return m_distanceMeasure->currentData().toInt();
}

void SamplePartitionDistanceDialog::doThisWhenDistanceMeasureChanged()
{
    const bool minkowski = distanceType() == VLT::Gfun::Minkowski;
    m_pValueLabel->setVisible(minkowski);
    m_pValue->setVisible(minkowski);
}

// Common path of the distance dialogs: makeOrder fills order from the data it captured, and a
// nonzero code or an exception ends the split before any rows are assigned. P is passed whatever
// the measure, even while its row is hidden.
bool SamplePartitionDistanceDialog::splitBy(const OrderMaker& makeOrder)
{
    arma::Col<unsigned int> order;
    try {
        if (makeOrder(order, VLT::Gfun::Distance_Type(distanceType()), m_pValue->value()) != 0)
            return false;
    } catch (const std::exception&) {
        // A measure the data cannot take (a singular scatter matrix).
        return false;
    }
    // The calibration count first matters here; the order makers are not given it.
    return splitOrder(order);
}

bool SamplePartitionDistanceDialog::splitByKennardStone(const arma::mat& X)
{
    // Capturing X by reference is fine because splitBy runs the callable before it returns. A
    // callable kept for later would need its own copy.
    return splitBy([&X](arma::Col<unsigned int>& order, VLT::Gfun::Distance_Type type, int P) {
        return SamplePartition::kennardStone(order, X, oneClass(X.n_rows), type, P, 1);
    });
}

// ---- Kennard-Stone ----

SamplePartition_KS_Dialog::SamplePartition_KS_Dialog(ProjectTreeModel* treeModel, NodeBase* root, QWidget* parent)
    : SamplePartitionDistanceDialog(treeModel, root, parent)
{
    addDistanceRows(2, VLT::Gfun::Euclidean);
    setTitleAndIcon(tr("Kennard-Stone"), QStringLiteral("SampleSelection-KS.png"));
}

bool SamplePartition_KS_Dialog::on_okBtn_clicked()
{
    arma::mat X;
    arma::mat Y;
    // A chosen node that is no matrix still gives true with an empty X, so the row count has to be
    // tested as well. Y is filled by the call but not used.
    if (!chosenData(X, Y) || X.n_rows == 0)
        return false;
    return splitByKennardStone(X);
}

// ---- SPXY ----

SamplePartition_SPXY_Dialog::SamplePartition_SPXY_Dialog(ProjectTreeModel* treeModel, NodeBase* root,
                                                         QWidget* parent)
    : SamplePartitionDistanceDialog(treeModel, root, parent)
{
    addDistanceRows(2, VLT::Gfun::Euclidean);
    m_yTitles = addResponseChooser(4);
    setTitleAndIcon(tr("SPXY Partition"), QStringLiteral("SampleSelection-KS.png"));
    // Repeated at the end of construction because the base constructor cannot reach this override;
    // the response rule would otherwise not yet hold for the initial state.
    enableOrDisableAddBtn();
}

void SamplePartition_SPXY_Dialog::enableOrDisableAddBtn()
{
    SamplePartitionBaseDialog::enableOrDisableAddBtn();
    refuseDataWithoutResponses();
}

void SamplePartition_SPXY_Dialog::selfDoWhenMatChanged()
{
    fillResponseTitles(m_yTitles);
}

bool SamplePartition_SPXY_Dialog::on_okBtn_clicked()
{
    arma::mat X;
    arma::vec y;
    if (!chosenDataAndResponse(m_yTitles->currentIndex(), X, y))
        return false;
    // The single response column y joins X in the ordering, so both must have one row per sample
    // in the same order.
    return splitBy([&X, &y](arma::Col<unsigned int>& order, VLT::Gfun::Distance_Type type, int P) {
        return SamplePartition::spxy(order, X, y, oneClass(X.n_rows), type, P, 1);
    });
}

// ---- PCA scores ----

SamplePartition_PCAScores_Dialog::SamplePartition_PCAScores_Dialog(ProjectTreeModel* treeModel, NodeBase* root,
                                                                   QWidget* parent)
    : SamplePartitionDistanceDialog(treeModel, root, parent)
{
    m_centerMethod = new QComboBox(m_paraGroup);
    PanelLists::fillCentring(m_centerMethod);
    m_scaleMethod = new QComboBox(m_paraGroup);
    PanelLists::addEntries(m_scaleMethod, {{"None", -1},
                                           {"Square Standard Deviation", 0},
                                           {"Standard Deviation", 1},
                                           {"Interquartile Range(IQR)", 2},
                                           {"Range", 3},
                                           {"Median Absolute Deviation", 4}});
    m_pcNum = new QSpinBox(m_paraGroup);
    // One component is the only choice until selfDoWhenMatChanged learns the size of the data.
    m_pcNum->setRange(1, 1);
    m_paraGrid->addWidget(new QLabel(tr("Center Method"), m_paraGroup), 2, 0);
    m_paraGrid->addWidget(m_centerMethod, 2, 1, 1, 3);
    m_paraGrid->addWidget(new QLabel(tr("Scale Method"), m_paraGroup), 3, 0);
    m_paraGrid->addWidget(m_scaleMethod, 3, 1, 1, 3);
    m_paraGrid->addWidget(new QLabel(tr("PC Num"), m_paraGroup), 4, 0);
    m_paraGrid->addWidget(m_pcNum, 4, 1, 1, 3);
    addDistanceRows(5, VLT::Gfun::Mahalanobis);
    setTitleAndIcon(tr("PCA-Score Kennard-Stone"), QStringLiteral("SampleSelection-KS-PCA.png"));
}

// Limits the components to the smaller of variable and sample count: 200 variables and 30 samples
// allow up to 30, preset to 2. Data without usable counts falls back to 1.
void SamplePartition_PCAScores_Dialog::selfDoWhenMatChanged()
{
    int p = 0;
    int n = 0;
    QVector<QString> titles;
    if (!getVariableNum(p) || !getSampleNumAndYTitles(n, titles)) {
        m_pcNum->setMaximum(1);
        return;
    }
    // The minimum stays 1 for data with no sample or variable.
    const int c = std::max(1, std::min(p, n));
    // The maximum must be raised before the preset, because a spin box clamps a value to its
    // current range. With a limit of 1 or 2 the preset is skipped and the present value stays,
    // clamped if needed.
    m_pcNum->setMaximum(c);
    if (c > 2)
        m_pcNum->setValue(2);
}

// Two stages: a PCA replaces the variables by component scores, then the Kennard-Stone order is
// taken on those scores.
bool SamplePartition_PCAScores_Dialog::on_okBtn_clicked()
{
    arma::mat X;
    arma::mat Y;
    if (!chosenData(X, Y) || X.n_rows == 0)
        return false;
    VLT::PCA::PCA_Model_NoCV model;
    // The decomposition runs before splitBy and so outside its exception handling; it needs a
    // handler of its own to end as a refused split.
    try {
        // One weight per column, all equal, so no variable is favoured.
        const arma::rowvec weights(X.n_cols, arma::fill::ones);
        const int code = VLT::PCA::pca(
            X, weights, VLT::PCA::PCA_NIPALS, m_pcNum->value(), model,
            VLT::CDataPretreat::CenterMethod(m_centerMethod->currentData().toInt()),
            VLT::CDataPretreat::ScaleMethod(m_scaleMethod->currentData().toInt()), true);
        if (code != 0)
            return false;
    } catch (const std::exception&) {
        // Data the decomposition cannot take (a zero singular value, non-finite values).
        return false;
    }
    // The score rows must stand in the sample order of X, since the resulting indices are used as
    // positions in the chosen data.
    return splitByKennardStone(model.xScores);
}
