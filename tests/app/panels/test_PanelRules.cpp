// The rules the panels add on top of loading and writing: default-mode round
// trips of the store, the window-size synchronisation, the Savitzky-Golay
// limits, the odd-size rules, the Ward rule, unit conversions and layouts.
#include "PanelTestSupport.h"

#include "panels/ModelClusterPropertyDlgs.h"
#include "panels/ModelPCAPropertyDlgs.h"
#include "panels/ModelPLSBasicPropertyDlg.h"
#include "panels/ModelSvmPropertyDlgs.h"
#include "panels/ParameterPanelFactory.h"
#include "panels/PreCalculatePropertyDlg.h"
#include "panels/PretreatPropertyDlgs.h"
#include "panels/SmoothingDerivativePropertyDlgs.h"

#include "commands/NodeCommandModelHCA.h"
#include "commands/NodeCommandModelKMeans.h"
#include "commands/NodeCommandModelPCA.h"
#include "commands/NodeCommandModelPLS.h"
#include "commands/NodeCommandModelSVR.h"
#include "prefs/NodeDefultValue.h"
#include "pretreat/NodeCommandPretreatDerivativeMethods.h"
#include "pretreat/NodeCommandPretreatInterpolate.h"
#include "pretreat/NodeCommandPretreatNormalize.h"
#include "pretreat/NodeCommandPretreatSNV.h"
#include "pretreat/NodeCommandPretreatSmoothingMethods.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace VLT::Interfaces;

namespace {

// Exercises parameter panels through their editor widgets and then reads back the command node or
// the defaults record behind them. A panel built on a node loads that node's values and writes
// edits to it, while one built on a null pointer works on the records of the shared store. That
// store is a single instance for the whole process, so a test that changes a record holds a
// RecordGuard for it, and the factory-value test depends on this. The order inside a test matters:
// the node or record is filled first, then the panel is built, since construction loads the
// values.
NodeDefultValue& store()
{
    return *NodeDefultValue::Instance();
}

// Puts a record back as it was when the test ends.
template<typename Record>
class RecordGuard
{
public:
    // Takes the copy at construction, so the guard has to exist before the test changes the
    // record.
    explicit RecordGuard(Record& record) : m_record(record), m_saved(record) {}
    // Runs on an early return from an ASSERT as well, so a failing test does not pass its values
    // on to the next one.
    ~RecordGuard() { m_record = m_saved; }

private:
    // Refers to the live record, which therefore has to outlive the guard; the store's records do,
    // as they belong to the singleton.
    Record& m_record;
    Record m_saved;
};

// Reads the value attached to the current entry, not its row. With no current entry the result is
// also 0, so an expected 0 does not tell the two cases apart.
int data(const QComboBox* list)
{
    return list->currentData().toInt();
}

// A store record with values the editors cannot all show (scaling 3, y order
// 1, 150 folds) survives a save untouched, and an edit changes only its field.
template<typename Panel, typename Record>
void roundTrip(Record& record)
{
    RecordGuard<Record> guard(record);
    // The PCA record has no m_cvYOrder. Because Record is a template parameter, the if constexpr
    // branches below are dropped for it and the code still compiles.
    constexpr bool withYOrder = !std::is_same_v<Record, NodeDefultValue::CommandModel_PCA>;
    record.m_Algorithm = 0;
    record.m_cvType = 2;
    if constexpr (withYOrder)
        record.m_cvYOrder = 1;
    record.m_nFold = 150;
    record.m_nMaxPC = 9;
    record.m_nStartIndex = 3;
    record.m_centMethod = 1;
    record.m_scaleMethod = 3;
    // Copied after the special values are set, so later comparisons are against these and not
    // against the values the guard saved.
    const Record before = record;

    Panel panel(nullptr);
    const LatentEditors& e = panel.m_editors;
    // The box stops at 99 while the record holds 150. A save that simply copied the editors would
    // turn 150 into 99.
    EXPECT_EQ(e.folds->value(), 99);
    EXPECT_EQ(e.maxPC->value(), 9);
    EXPECT_EQ(e.start->value(), 3);
    EXPECT_EQ(data(e.cvMethod), 2);
    EXPECT_EQ(data(e.centring), 1);
    // Scaling 3 has no entry in the list, which falls back to the entry carrying -1.
    EXPECT_EQ(data(e.scaling), -1);
    // In default mode the centring list can be edited, also on the PCA panel, which disables it
    // when bound to a node.
    EXPECT_TRUE(e.centring->isEnabled());

    e.maxPC->setValue(4);
    EXPECT_EQ(record.m_nMaxPC, 9) << "default mode writes only on save";
    // Back to the loaded value, so the save that follows has no net change to write.
    e.maxPC->setValue(9);
    EXPECT_TRUE(panel.saveDefaultValues());
    // The byte comparison also covers fields without an editor. It suits records of plain data; a
    // member with storage of its own would need a comparison by value.
    EXPECT_EQ(std::memcmp(&record, &before, sizeof(Record)), 0);

    // A real edit this time: start goes from 3 to 5, and the save must leave 150 folds and scaling
    // 3 alone although the editors show 99 and -1.
    e.start->setValue(5);
    EXPECT_TRUE(panel.saveDefaultValues());
    EXPECT_EQ(record.m_nStartIndex, 5);
    EXPECT_EQ(record.m_nFold, 150);
    EXPECT_EQ(record.m_scaleMethod, 3);
    if constexpr (withYOrder) {
        EXPECT_EQ(record.m_cvYOrder, 1);
    }
}

} // namespace

// Each call guards its own record, so the store is back to its former state between panels. A new
// latent panel needs a line here to be covered.
TEST(ParameterPanelDefaults, EveryLatentPanelRoundTripsItsStoreRecord)
{
    roundTrip<ModelPLSPropertyDlg>(store().getModelPLS());
    roundTrip<ModelPLSDAPropertyDlg>(store().getModelPLSDA());
    roundTrip<ModelPLS2PropertyDlg>(store().getModelPLS2());
    roundTrip<ModelPLS2DAPropertyDlg>(store().getModelPLS2DA());
    roundTrip<ModelOPLSPropertyDlg>(store().getModelOPLS());
    roundTrip<ModelOPLSDAPropertyDlg>(store().getModelOPLSDA());
    roundTrip<ModelPCRPropertyDlg>(store().getModelPCR());
    roundTrip<ModelPCA_MDPropertyDlg>(store().getModelPCAMD());
    roundTrip<ModelPCAPropertyDlg>(store().getModelPCA());
}

// Holds whatever the test order, provided the other tests put back the records they change.
TEST(ParameterPanelDefaults, UntouchedStoreShowsTheFactoryValues)
{
    ModelPLSPropertyDlg pls(nullptr);
    const LatentEditors& e = pls.m_editors;
    EXPECT_EQ(e.folds->value(), 7);
    EXPECT_EQ(e.maxPC->value(), 7);
    EXPECT_EQ(e.start->value(), 1);
    EXPECT_EQ(e.cvMethod->currentText(), QStringLiteral("Systematic Selection(Mode 123123)"));
    EXPECT_EQ(e.centring->currentText(), QStringLiteral("Mean"));
    EXPECT_EQ(e.scaling->currentText(), QStringLiteral("None"));
    // These two are the values attached to the entries, not row numbers.
    EXPECT_EQ(data(e.algorithm), 1);
    EXPECT_EQ(data(e.yOrder), 10);
    EXPECT_EQ(pls.m_paraGroupBox->title(), QStringLiteral("Parameters Setting."));
    // The scaling list puts "Standard Deviation" (1) above "Square Standard Deviation" (0).
    EXPECT_EQ(e.scaling->itemData(1).toInt(), 1);
    EXPECT_EQ(e.scaling->itemData(2).toInt(), 0);
}

TEST(ParameterPanelNodes, ComponentsZeroAreStoredAsTwoAndAForeignNodeIsLeftAlone)
{
    NodeCommandModelPLS pls;
    ModelPLSPropertyDlg panel(&pls);
    panel.m_editors.maxPC->setValue(0);
    // The box keeps showing 0 while the node receives 2, so the editor and the node differ here on
    // purpose.
    EXPECT_EQ(panel.m_editors.maxPC->value(), 0);
    EXPECT_EQ(pls.getMaxPC(), 2);

    NodeCommandModelPCA pca;
    NodeCommandModelPCA untouched;
    // A PLS panel on a PCA node: the type does not match, so nothing is loaded (folds stay at 0),
    // setValueToNode returns false and a later edit does not reach the node.
    ModelPLSPropertyDlg wrong(&pca);
    EXPECT_EQ(wrong.m_editors.folds->value(), 0);
    EXPECT_FALSE(wrong.setValueToNode());
    wrong.m_editors.folds->setValue(3);
    EXPECT_TRUE(paneltest::sameParameters(&pca, &untouched));
}

TEST(ParameterPanelNodes, PcaPanelWritesTheNodesCentringAndTheStoresInDefaultMode)
{
    NodeCommandModelPCA pca;
    pca.setParm({}, {}, 5, VLT::CV_Type(3), 7, 1, VLT::PCA::PCA_Algorithm(1), VLT::CDataPretreat::Center_Median,
                VLT::CDataPretreat::Scale_Std);
    ModelPCAPropertyDlg panel(&pca);
    // Disabling a list stops the user but not setCurrentIndex, so the list now differs from the
    // node.
    panel.m_editors.centring->setCurrentIndex(0); // disabled for users; a host cannot slip a change in either
    // This edit triggers the write. Fold 4 below proves that it happened; without it the unchanged
    // centring would show nothing.
    panel.m_editors.folds->setValue(4);
    EXPECT_EQ(pca.getCenterMethod(), VLT::CDataPretreat::Center_Median);
    EXPECT_EQ(pca.getScaleMethod(), VLT::CDataPretreat::Scale_Std);
    EXPECT_EQ(pca.getFold(), 4);
}

// ----------------------------------------------------------------- pretreatment rules

TEST(WindowSizeSynchronisation, FollowsBothWaysAndAlignsWhenCheckedAgain)
{
    NodeCommandPretreatSmoothingMoveAverage node;
    node.setParm(5, 5);
    // The third argument asks for the synchronisation box; with false the panel has none and
    // m_syncBox is null.
    PreSmoothingMoveAveragePropertyDlg panel(&node, nullptr, true);
    ASSERT_NE(panel.m_syncBox, nullptr);
    EXPECT_TRUE(panel.m_syncBox->isChecked());
    EXPECT_EQ(panel.m_syncBox->text(), QStringLiteral("Window Size Synchronization"));

    QSignalSpy changed(&panel, SIGNAL(paraChanged()));
    panel.m_left->setValue(7);
    EXPECT_EQ(panel.m_right->value(), 7);
    EXPECT_EQ(node.getWndSize_L(), 7);
    EXPECT_EQ(node.getWndSize_R(), 7);
    // One edit moves two boxes, 5 to 7 on the left and then on the right, so at least two signals
    // are expected and the exact number is left open.
    EXPECT_GE(changed.count(), 2);

    panel.m_right->setValue(9);
    EXPECT_EQ(panel.m_left->value(), 9);

    panel.m_syncBox->setChecked(false);
    panel.m_left->setValue(4);
    EXPECT_EQ(panel.m_right->value(), 9);
    // Checking the box again aligns at once, from left to right: the right side drops from 9 to
    // the left side's 4, and the node follows without another edit.
    panel.m_syncBox->setChecked(true);
    EXPECT_EQ(panel.m_right->value(), 4);
    EXPECT_EQ(node.getWndSize_R(), 4);

    // Left then right from a record with unequal sizes: both end at the right size.
    RecordGuard<NodeDefultValue::CommandPretreat_Smoothing_MoveAverage> guard(store().getMoveAverage());
    store().getMoveAverage().m_nWndSize_L = 3;
    store().getMoveAverage().m_nWndSize_R = 6;
    // Loading sets the left box to 3, which pulls the right one to 3; setting the right box to 6
    // then pulls the left one to 6. The record's left size is lost while the box is checked.
    panel.loadDefaultValues();
    EXPECT_EQ(panel.m_left->value(), 6);
    EXPECT_EQ(panel.m_right->value(), 6);
}

TEST(WindowSizeSynchronisation, WithoutTheFlagTheSidesAreIndependent)
{
    NodeCommandPretreatSmoothingMedianFilter node;
    preSmoothingMedianFilterPropertyDlg panel(&node, nullptr, false);
    EXPECT_EQ(panel.m_syncBox, nullptr);
    panel.m_left->setValue(8);
    // The right side keeps the 5 that the node was constructed with.
    EXPECT_EQ(panel.m_right->value(), 5);
    EXPECT_EQ(node.getWndSize_L(), 8);
    EXPECT_EQ(node.getWndSize_R(), 5);
}

TEST(SavitzkyGolayLimits, WindowCapsThePolynomialAndThePolynomialTheDerivative)
{
    NodeCommandPretreatDerivativeSG node;
    node.setParm(5, 5, 5, 3);
    pretreatDerivativeSGPropertyDlg panel(&node, nullptr, false);
    EXPECT_EQ(panel.m_degree->maximum(), 10000000) << "no limit before the first window change";

    panel.m_left->setValue(2);
    panel.m_right->setValue(2);
    // The limit fits left + right - 1: 2 + 2 gives 3 here, and 5 + 5 gives 9 further down. Degree
    // 5 is therefore lowered to 3, and the lowered value reaches the node.
    EXPECT_EQ(panel.m_degree->maximum(), 3);
    EXPECT_EQ(panel.m_degree->value(), 3);
    EXPECT_EQ(panel.m_derivative->maximum(), 3);
    EXPECT_EQ(node.getDegree(), 3);

    panel.m_degree->setValue(2);
    // The limits cascade: degree 2 lowers the derivative's maximum to 2 and its value from 3 to 2.
    EXPECT_EQ(panel.m_derivative->maximum(), 2);
    EXPECT_EQ(panel.m_derivative->value(), 2);
    EXPECT_EQ(node.getDerivative(), 2);

    panel.m_left->setValue(5);
    panel.m_right->setValue(5);
    panel.m_degree->setValue(6);
    EXPECT_EQ(panel.m_degree->maximum(), 9);
    // Degree 6 would allow more, yet the derivative's maximum stops at 3, so it is the smaller of
    // the degree and 3.
    EXPECT_EQ(panel.m_derivative->maximum(), 3);
}

TEST(OddSizeRules, GapSegmentLowersAnEvenGapWhenEditingEnds)
{
    NodeCommandPretreatDerivativeGapSeg node;
    // The arguments are segment, gap and order; with order 1 the odd rule applies to the gap.
    node.setParm(5, 5, 1);
    PreDerivativeGapSegPropertyDlg panel(&node, nullptr);
    QSignalSpy changed(&panel, SIGNAL(paraChanged()));

    panel.m_gap->setValue(6);
    // The even value reaches the node immediately, but paraChanged waits until editing ends, when
    // the gap has been corrected.
    EXPECT_EQ(node.getGap(), 6);
    EXPECT_EQ(changed.count(), 0);
    // setValue does not emit editingFinished, so the test emits it by hand to stand for leaving
    // the box.
    emit panel.m_gap->editingFinished();
    EXPECT_EQ(panel.m_gap->value(), 5);
    EXPECT_EQ(node.getGap(), 5);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(panel.m_gap->toolTip(), QStringLiteral("now nGap must be odd"));
    // A step of 2 keeps the arrows on odd values once the gap is odd.
    EXPECT_EQ(panel.m_gap->singleStep(), 2);

    // Order 2: the segment must be odd; gap changes tell the host nothing.
    panel.m_order->setValue(2);
    // Drops any signals caused by the order change, so later counts belong to the edits that
    // follow.
    changed.clear();
    panel.m_segment->setValue(4);
    emit panel.m_segment->editingFinished();
    EXPECT_EQ(panel.m_segment->value(), 3);
    EXPECT_EQ(node.getSeg(), 3);
    EXPECT_EQ(panel.m_segment->toolTip(), QStringLiteral("now nSeg must be odd"));
    // The rule has moved from the gap to the segment, so the gap's hint has to disappear.
    EXPECT_TRUE(panel.m_gap->toolTip().isEmpty());
    changed.clear();
    panel.m_gap->setValue(7);
    EXPECT_EQ(changed.count(), 0);

    // 1 is odd and stays.
    panel.m_segment->setValue(1);
    emit panel.m_segment->editingFinished();
    EXPECT_EQ(panel.m_segment->value(), 1);
}

TEST(OddSizeRules, GapPanelKeepsAnEvenGapForEvenOrders)
{
    NodeCommandPretreatDerivativeGap node;
    // The arguments are gap and order. Order 2 is even, so a gap of 6 is left as it is.
    node.setParm(5, 2);
    preDerivativeGapPropertyDlg panel(&node, nullptr);
    QSignalSpy changed(&panel, SIGNAL(paraChanged()));
    panel.m_gap->setValue(6);
    emit panel.m_gap->editingFinished();
    EXPECT_EQ(panel.m_gap->value(), 6);
    EXPECT_EQ(changed.count(), 1);

    panel.m_order->setValue(1);
    changed.clear();
    // Ending the order edit applies the rule to the other box: order 1 needs an odd gap, so 6
    // becomes 5. The host hears of it once.
    emit panel.m_order->editingFinished();
    EXPECT_EQ(panel.m_gap->value(), 5);
    EXPECT_EQ(node.getGap(), 5);
    EXPECT_EQ(panel.m_gap->toolTip(), QStringLiteral("nGap must be odd"));
    EXPECT_EQ(changed.count(), 1);
}

TEST(InterpolationPanel, StartStaysBelowTheEnd)
{
    NodeCommandPretreatInterpolate node;
    node.setParm(QStringLiteral("WL"), 1100.0, 1.0, 1500.0);
    pretreatInterpolatePropertyDlg panel(&node, nullptr);
    panel.m_start->setValue(2000.0);
    // The start is held 0.01 below the end, so 2000 against an end of 1500 becomes 1499.99. The
    // end is held 0.01 above the start in the same way.
    EXPECT_DOUBLE_EQ(panel.m_start->value(), 1499.99);

    panel.m_start->setValue(1100.0);
    panel.m_end->setValue(1000.0);
    EXPECT_DOUBLE_EQ(panel.m_end->value(), 1100.01);

    // With the end at its minimum a start edit cannot go below it: both stay at 1.
    panel.m_start->setValue(1.0);
    // With signals on, setting the end to 1 would run the rule and push it above the start.
    // Blocking them creates the state where both are 1.
    panel.m_end->blockSignals(true);
    panel.m_end->setValue(1.0);
    panel.m_end->blockSignals(false);
    panel.m_start->setValue(1.5);
    EXPECT_DOUBLE_EQ(panel.m_start->value(), 1.0);
    EXPECT_DOUBLE_EQ(panel.m_end->value(), 1.0);
}

TEST(NormalisationPanel, MethodChoiceTellsTheHostAndDefaultsPickArea)
{
    NodeCommandPretreatNormalizePeakNorm node;
    node.setParm(9);
    preNormalizePropertyDlg panel(&node, nullptr);
    EXPECT_EQ(panel.m_paraGroupBox->title(), QStringLiteral("Methods Selection"));
    EXPECT_TRUE(panel.m_areaBtn->isChecked());
    EXPECT_FALSE(panel.m_peakIndex->isEnabled());
    // The node counts peaks from 0 and the box from 1, so 9 shows as 10. The index is loaded even
    // though the area method is selected and the box is disabled.
    EXPECT_EQ(panel.m_peakIndex->value(), 10);

    QSignalSpy changed(&panel, SIGNAL(paraChanged()));
    panel.m_maxBtn->setChecked(true);
    // Two radio buttons toggle, area off and maximum on, but the host must be told once.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(node.getPeakIndex(), 9);
    panel.m_peakBtn->setChecked(true);
    EXPECT_TRUE(panel.m_peakIndex->isEnabled());

    panel.loadDefaultValues();
    EXPECT_TRUE(panel.m_areaBtn->isChecked());
    EXPECT_FALSE(panel.m_peakIndex->isEnabled());
    EXPECT_EQ(panel.m_peakIndex->value(), 100);
    // Loading the defaults also writes to the bound node: the box shows 100 and the node receives
    // 99.
    EXPECT_EQ(node.getPeakIndex(), 99);
}

// ------------------------------------------------------- clustering and SVM rules

TEST(HcaPanel, WardForcesSquaredEuclidean)
{
    NodeCommandModelHCA node;
    // Starts from a pair the panel does not offer: Ward linkage with distance type 0. The list
    // shows Squared Euclidean, type 1, while the node keeps 0 until an edit.
    node.setParm({}, VLT::Gfun::Distance_Type(0), 1, VLT::HCA::Ward_Linkage, VLT::CDataPretreat::Center_Mean,
                 VLT::CDataPretreat::Scale_None);
    ModelHCAPropertyDlg panel(&node);
    EXPECT_EQ(panel.m_linkage->currentText(), QStringLiteral("Ward Linkage"));
    EXPECT_EQ(panel.m_distance->currentText(), QStringLiteral("Squared Euclidean"));
    EXPECT_FALSE(panel.m_distance->isEnabled());
    EXPECT_EQ(int(node.getDistanceType()), 0) << "building writes nothing";

    // Any edit writes the complete set, so changing the p value also stores the forced distance
    // type 1.
    panel.m_pValue->setValue(2);
    EXPECT_EQ(int(node.getDistanceType()), 1);

    panel.m_linkage->setCurrentIndex(2);
    EXPECT_TRUE(panel.m_distance->isEnabled());
    // Leaving Ward unlocks the list but does not bring back an earlier distance.
    EXPECT_EQ(panel.m_distance->currentText(), QStringLiteral("Squared Euclidean"));
    EXPECT_EQ(int(node.getLinkageMethods()), 2);

    panel.m_distance->setCurrentIndex(4);
    // Going back to Ward replaces the distance just chosen with type 1.
    panel.m_linkage->setCurrentIndex(4);
    EXPECT_EQ(int(node.getDistanceType()), 1);
    EXPECT_EQ(int(node.getLinkageMethods()), 4);
}

TEST(KMeansPanel, PercentageIsShownInWholePerCent)
{
    NodeCommandModelKMeans node;
    ModelKMeansPropertyDlg panel(&node);
    EXPECT_EQ(panel.m_percentage->value(), 1); // the constructor's 0.01
    panel.m_percentage->setValue(3);
    // Display and node differ by a factor of 100: 3 per cent is stored as 0.03.
    EXPECT_DOUBLE_EQ(node.getPercentage(), 0.03);
    panel.m_distance->setCurrentIndex(3);
    EXPECT_EQ(int(node.getDistanceType()), 3);
}

TEST(SvrPanel, WholeCIsWrittenOnceEdited)
{
    NodeCommandModelSVR node;
    // Starts from the node's own record so that the fields other than C keep their values.
    svm_parameter r = node.getSVMparameter();
    r.C = 0.5;
    node.setSVMparameter(r);
    ModelSVRPropertyDlg panel(&node);
    // The box holds whole numbers, so 0.5 appears as 1.
    EXPECT_EQ(panel.m_c->value(), 1);
    panel.m_folds->setValue(3);
    EXPECT_DOUBLE_EQ(node.getSVMparameter().C, 0.5) << "an untouched C keeps its fraction";
    // The box already shows 1, and setting the same value again emits no change signal. Passing
    // through 2 makes it a real edit, after which the shown 1 replaces 0.5.
    panel.m_c->setValue(2);
    panel.m_c->setValue(1);
    EXPECT_DOUBLE_EQ(node.getSVMparameter().C, 1.0);
}

namespace {

// Row and column of the label with text, or (-1, -1).
std::pair<int, int> cellOfLabel(QWidget* panel, const QString& text)
{
    // Null for a layout of another kind; the loop condition then ends the search and the result is
    // (-1, -1).
    auto* grid = qobject_cast<QGridLayout*>(panel->layout());
    for (int i = 0; grid && i < grid->count(); ++i) {
        // Items without a widget, such as spacers, give null here and are skipped by the test
        // below.
        auto* label = qobject_cast<QLabel*>(grid->itemAt(i)->widget());
        if (label && label->text() == text) {
            int row, column, rowSpan, columnSpan;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            return {row, column};
        }
    }
    // No grid cell has this position, so a missing label makes the caller's comparison fail.
    return {-1, -1};
}

} // namespace

TEST(ModelPanelLayout, TwoPairsPerRowAndAnOddLastEditorOnTheLeft)
{
    NodeCommandModelKMeans kmeans;
    ModelKMeansPropertyDlg k(&kmeans);
    EXPECT_EQ(qobject_cast<QGridLayout*>(k.layout())->rowCount(), 6);
    EXPECT_EQ(cellOfLabel(&k, QStringLiteral("Centering Methods")), std::make_pair(0, 0));
    EXPECT_EQ(cellOfLabel(&k, QStringLiteral("Scaling Methods")), std::make_pair(0, 2));
    // Pairs are laid out in order, with labels in columns 0 and 2 and editors in columns 1 and 3.
    // The pair with index 11 lands in row 11 / 2 = 5, on the right.
    EXPECT_EQ(cellOfLabel(&k, QStringLiteral("Initial Centroid Guess")), std::make_pair(5, 2));

    NodeCommandModelSVR svr;
    ModelSVRPropertyDlg s(&svr);
    EXPECT_EQ(cellOfLabel(&s, QStringLiteral("C Value")), std::make_pair(6, 0));
    // Index 12 begins row 6 on its own, so the label is in column 0 and its editor in column 1.
    EXPECT_EQ(qobject_cast<QGridLayout*>(s.layout())->itemAtPosition(6, 1)->widget(), s.m_c);

    NodeCommandModelHCA hca;
    ModelHCAPropertyDlg h(&hca);
    EXPECT_EQ(cellOfLabel(&h, QStringLiteral("Scaling Methods")), std::make_pair(2, 0));
    EXPECT_EQ(h.title(), QStringLiteral("Parameters Setting."));
}

// ----------------------------------------------------------------------- factory

TEST(ParameterPanelFactory, BuildsBoundPanelsOnlyForCommandsWithParameters)
{
    EXPECT_FALSE(createParameterPanel(nullptr));
    NodeCommandPretreatSNV snv;
    EXPECT_FALSE(createParameterPanel(&snv));

    NodeCommandPretreatNormalizePeakNorm peak;
    ParameterPanel panel = createParameterPanel(&peak);
    auto* normalise = panel.as<preNormalizePropertyDlg>();
    ASSERT_NE(normalise, nullptr);
    // The factory fixes the method by the command type, so the choice buttons are hidden and the
    // index is enabled. A panel constructed directly starts on area with the index disabled.
    EXPECT_TRUE(normalise->m_areaBtn->isHidden());
    EXPECT_TRUE(normalise->m_peakBtn->isHidden());
    EXPECT_TRUE(normalise->m_peakIndex->isEnabled());

    // An unplaced group box goes with the panel; a placed one stays with its host.
    QPointer<QWidget> box = panel.view();
    // Assigning an empty ParameterPanel releases the old one. QPointer turns null when its widget
    // is deleted, which makes the deletion visible.
    panel = ParameterPanel();
    EXPECT_TRUE(box.isNull());

    NodeCommandModelPLS pls;
    QWidget host;
    auto* layout = new QGridLayout(&host);
    {
        ParameterPanel placed = createParameterPanel(&pls);
        // Adding the view to the layout gives it the host as parent, so it survives the end of
        // this scope although its ParameterPanel does not.
        layout->addWidget(placed.view());
        box = placed.view();
    }
    EXPECT_FALSE(box.isNull());

    NodeCommandModelHCA hca;
    ParameterPanel cluster = createParameterPanel(&hca);
    // Here the panel is its own view, so releasing it deletes the widget even when it has been
    // placed.
    EXPECT_EQ(cluster.view(), cluster.panel());
    layout->addWidget(cluster.view());
    cluster = ParameterPanel(); // deleting the panel takes it out of the host
    // What remains is the PLS box placed earlier.
    EXPECT_EQ(layout->count(), 1);
}

TEST(CalculationPanel, StartsOnVariablesWithTheExamples)
{
    PreCalculatePropertyDlg panel(nullptr);
    EXPECT_EQ(panel.parentWidget(), nullptr);
    EXPECT_TRUE(panel.m_variableBtn->isChecked());
    EXPECT_FALSE(panel.m_sampleBtn->isChecked());
    EXPECT_TRUE(panel.m_expression->isEditable());
    EXPECT_EQ(panel.m_expression->count(), 0);
    // The text is compared exactly, including the space before each line break.
    EXPECT_EQ(panel.m_examples->toPlainText(),
              QStringLiteral("V1 = V1 + V2 \nV1 = V1 + Log(2) \nV1 = V1 + 2 \nS1 = S1 + S4 \nS1 = S1 + Sin(S2) \n"
                             "S1 = S1 * 2 \n"));
    EXPECT_TRUE(panel.m_examples->isReadOnly());
    EXPECT_FALSE(panel.m_examples->isEnabled());
    EXPECT_TRUE(panel.m_message->isHidden());
    EXPECT_EQ(panel.m_calculator->text(), QStringLiteral("Build Calculator"));

    // Moves away from the initial choice first, so that the return to variables can be credited to
    // loadDefaultValues.
    panel.m_sampleBtn->setChecked(true);
    panel.loadDefaultValues();
    EXPECT_TRUE(panel.m_variableBtn->isChecked());
}
