/*
 * Connects the editors of four model panels to the parameters of their command nodes. Each
 * constructor creates the editors, loads them from the node, lists them with their labels and lays
 * them out. Loading and reading both go through m_held, so a stored value that an editor cannot
 * show exactly survives a change of some other editor. slot_ValueChanged is the way back: it
 * passes the complete parameter set to setParm and takes from the node what the panel has no
 * editor for. A node of another command type is neither read nor written.
 */
#include "panels/ModelClusterPropertyDlgs.h"

#include "panels/HeldValues.h"
#include "panels/PanelLists.h"

#include "commands/NodeCommandModelHCA.h"
#include "commands/NodeCommandModelKMeans.h"
#include "commands/NodeCommandModelKNN.h"
#include "commands/NodeCommandModelMLR.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

using namespace VLT::Interfaces;

namespace {

// A plain cast without a range check, so a held number that no list entry carries reaches the node
// unchanged.
VLT::CDataPretreat::CenterMethod center(int v)
{
    return VLT::CDataPretreat::CenterMethod(v);
}

VLT::CDataPretreat::ScaleMethod scale(int v)
{
    return VLT::CDataPretreat::ScaleMethod(v);
}

// The range must be set before loading, because loadSpin clamps to it and decides from the result
// whether to hold the stored value.
QSpinBox* spin(QWidget* parent, int minimum, int maximum)
{
    auto* box = new QSpinBox(parent);
    box->setRange(minimum, maximum);
    return box;
}

} // namespace

// ------------------------------------------------------------------ HCA

ModelHCAPropertyDlg::ModelHCAPropertyDlg(QObject* node, QWidget* parent) : ModelPropertyDlgBase(node, parent)
{
    // The editors must exist before the next two calls use them. The Ward rule is connected in
    // here too, so it already acts while the node's values are loaded.
    createWidget();
    loadFromNode();
    registerEditors();
    layoutWidgets();
}

void ModelHCAPropertyDlg::createWidget()
{
    m_linkage = new QComboBox(this);
    // The numbers are cast to HCALinkageMethods when written, so they have to match that
    // enumeration.
    PanelLists::addEntries(m_linkage, {{"Single Linkage", 0},
                                       {"Complete Linkage", 1},
                                       {"Average Linkage", 2},
                                       {"Median Linkage", 3},
                                       {"Ward Linkage", 4}});
    m_distance = new QComboBox(this);
    PanelLists::fillDistance(m_distance);
    m_pValue = spin(this, 0, 99);
    m_centring = new QComboBox(this);
    PanelLists::fillCentring(m_centring);
    m_scaling = new QComboBox(this);
    PanelLists::fillScaling(m_scaling);
    // Connected only once the lists are filled: a change emitted while m_linkage fills would
    // otherwise run the rule with m_distance still null.
    connect(m_linkage, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ModelHCAPropertyDlg::doWhenClusteringMethodChanged);
}

// With a node of another type the editors keep the state createWidget gave them.
void ModelHCAPropertyDlg::loadFromNode()
{
    auto* command = qobject_cast<NodeCommandModelHCA*>(m_node);
    if (!command)
        return;
    // The P value is the parameter that belongs to the distance measure, hence the getter's name.
    m_held->loadSpin(m_pValue, command->getDistanceTypeParm());
    m_held->loadList(m_centring, int(command->getCenterMethod()));
    m_held->loadList(m_scaling, int(command->getScaleMethod()));
    m_held->loadList(m_distance, int(command->getDistanceType()));
    // Last, so that a stored Ward linkage applies its rule to the loaded distance.
    m_held->loadList(m_linkage, int(command->getLinkageMethods()));
}

void ModelHCAPropertyDlg::registerEditors()
{
    // Editors and labels are two parallel lists: the label at a position belongs to the editor at
    // the same position, so an insertion in one needs the same insertion in the other.
    m_editors << m_linkage << m_distance << m_pValue << m_centring << m_scaling;
    m_labels << tr("Linkage Methods") << tr("Distance Measure") << tr("P Value") << tr("Centering Methods")
             << tr("Scaling Methods");
}

// Runs on each change of the linkage index, during loading as well as by the user. Ward forces the
// distance and locks its list; any other linkage only unlocks it.
void ModelHCAPropertyDlg::doWhenClusteringMethodChanged()
{
    if (m_linkage->currentData().toInt() == VLT::HCA::Ward_Linkage) {
        // The list is locked only if the selection succeeds. The release inside is needed because
        // selecting the entry that is already current emits no signal, so the hold would not end
        // by itself.
        if (PanelLists::selectByValue(m_distance, int(VLT::Gfun::SquaredEuclidean))) {
            // The rule, not the user, chose this distance: nothing stored is kept.
            m_held->release(m_distance);
            m_distance->setEnabled(false);
        }
    } else {
        // The distance shown before Ward was chosen is not restored; squared Euclidean stays
        // selected until the user picks another.
        m_distance->setEnabled(true);
    }
}

// Writes all parameters, not just the changed one. The x weights have no editor, so they are read
// from the node and passed straight back.
void ModelHCAPropertyDlg::slot_ValueChanged()
{
    auto* command = qobject_cast<NodeCommandModelHCA*>(m_node);
    if (!command)
        return;
    command->setParm(command->getXWeights(), VLT::Gfun::Distance_Type(m_held->listInt(m_distance)),
                     m_held->spinInt(m_pValue), VLT::HCA::HCALinkageMethods(m_held->listInt(m_linkage)),
                     center(m_held->listInt(m_centring)), scale(m_held->listInt(m_scaling)));
}

// -------------------------------------------------------------- K-means

ModelKMeansPropertyDlg::ModelKMeansPropertyDlg(QObject* node, QWidget* parent) : ModelPropertyDlgBase(node, parent)
{
    createWidget();
    loadFromNode();
    registerEditors();
    layoutWidgets();
}

void ModelKMeansPropertyDlg::createWidget()
{
    // The ranges below limit what the user can enter, not what the node may hold: a stored class
    // count of 1 shows as 2 and is written back as 1 until the box changes.
    m_centring = new QComboBox(this);
    PanelLists::fillCentring(m_centring);
    m_scaling = new QComboBox(this);
    PanelLists::fillScaling(m_scaling);
    m_distance = new QComboBox(this);
    PanelLists::fillDistance(m_distance);
    m_distanceParm = spin(this, 0, 99);
    m_kClass = spin(this, 2, 10000000);
    m_maxIter = spin(this, 1, 10000000);
    // Keeps Qt's defaults of two decimals and 0 to 99.99; a finer or larger stored factor is held.
    m_overclustering = new QDoubleSpinBox(this);
    m_percentage = new QSpinBox(this);
    // The suffix is display only; value() still returns the bare number.
    m_percentage->setSuffix(QStringLiteral("%"));
    m_percentage->setRange(1, 100);
    m_samplings = spin(this, 1, 10000000);
    m_allowEmpty = new QComboBox(this);
    PanelLists::fillYesNo(m_allowEmpty);
    m_refinedStart = new QComboBox(this);
    PanelLists::fillYesNo(m_refinedStart);
    m_centroidGuess = new QComboBox(this);
    PanelLists::fillYesNo(m_centroidGuess);
}

void ModelKMeansPropertyDlg::loadFromNode()
{
    auto* command = qobject_cast<NodeCommandModelKMeans*>(m_node);
    if (!command)
        return;
    m_held->loadList(m_centring, int(command->getCenterMethod()));
    m_held->loadList(m_scaling, int(command->getScaleMethod()));
    m_held->loadList(m_distance, int(command->getDistanceType()));
    m_held->loadSpin(m_distanceParm, command->getDistanceTypeParm());
    m_held->loadSpin(m_kClass, command->getKclass());
    m_held->loadSpin(m_maxIter, command->getMaxIter());
    m_held->loadReal(m_overclustering, command->getOverclustering());
    // The node keeps a fraction; the box shows whole per cent.
    const double fraction = command->getPercentage();
    // Rounded rather than truncated, since 0.29 * 100.0 gives slightly less than 29 and a cast
    // alone would show 28.
    const double shown = std::round(fraction * 100.0);
    // Casting a value that is not finite to int would be undefined, so the box then shows 1. The
    // clamp does the same for tiny fractions: 0.004 rounds to 0 and shows as 1.
    m_percentage->setValue(std::isfinite(shown) ? int(std::clamp(shown, 1.0, 100.0)) : 1);
    // Compared as fractions: 0.25 shows 25 and comes back exactly, so nothing is held, while 0.333
    // shows 33, which means 0.33, and 0.333 is held.
    m_held->holdIfInexact(m_percentage, fraction, m_percentage->value() / 100.0);
    m_held->loadSpin(m_samplings, command->getSamplings());
    m_held->loadList(m_allowEmpty, command->getAllowEmptyClusters());
    m_held->loadList(m_refinedStart, command->getRefinedStart());
    m_held->loadList(m_centroidGuess, command->getInitialCentroidGuess());
}

void ModelKMeansPropertyDlg::registerEditors()
{
    // The order must match the labels below, whose wording differs from the member names:
    // "Distance Type" belongs to m_distanceParm, "Running Times" to m_samplings and "Initial
    // Values Optimization" to m_refinedStart.
    m_editors << m_centring << m_scaling << m_distance << m_distanceParm << m_kClass << m_maxIter
              << m_overclustering << m_percentage << m_samplings << m_allowEmpty << m_refinedStart
              << m_centroidGuess;
    m_labels << tr("Centering Methods") << tr("Scaling Methods") << tr("Distance Measure") << tr("Distance Type")
             << tr("K Class") << tr("Maximum Number of Iteration") << tr("Over Clustering.") << tr("Percentage")
             << tr("Running Times") << tr("Allow Empty Clusters") << tr("Initial Values Optimization")
             << tr("Initial Centroid Guess");
}

// The percentage goes through pick directly, because the box counts per cent and the node a
// fraction: an untouched 0.333 is written as 0.333, and a box changed to 40 as 0.4.
void ModelKMeansPropertyDlg::slot_ValueChanged()
{
    auto* command = qobject_cast<NodeCommandModelKMeans*>(m_node);
    if (!command)
        return;
    // The weights, starting centroids and assignments are not edited here: the node's own stay.
    command->setParm(command->getXWeights(), m_held->spinInt(m_kClass), m_held->spinInt(m_maxIter),
                     m_held->real(m_overclustering), m_held->listBool(m_centroidGuess), command->getInitCentroids(),
                     m_held->listBool(m_allowEmpty), m_held->listBool(m_refinedStart), m_held->spinInt(m_samplings),
                     m_held->pick(m_percentage, m_percentage->value() / 100.0).toDouble(),
                     command->getAssignmentsInit(), VLT::Gfun::Distance_Type(m_held->listInt(m_distance)),
                     m_held->spinInt(m_distanceParm), center(m_held->listInt(m_centring)),
                     scale(m_held->listInt(m_scaling)));
}

// ------------------------------------------------------------------ KNN

ModelKNNPropertyDlg::ModelKNNPropertyDlg(QObject* node, QWidget* parent) : ModelPropertyDlgBase(node, parent)
{
    createWidget();
    loadFromNode();
    registerEditors();
    layoutWidgets();
}

void ModelKNNPropertyDlg::createWidget()
{
    // Lists start on an entry of their own and boxes at a value in their range; loadFromNode then
    // replaces both with the node's values.
    m_cvMethod = new QComboBox(this);
    PanelLists::fillCvMethod(m_cvMethod);
    m_folds = spin(this, 0, 99);
    m_distance = new QComboBox(this);
    PanelLists::fillDistance(m_distance);
    m_distanceParm = spin(this, 0, 99);
    m_maxK = spin(this, 1, 10000000);
    m_distanceWeight = new QComboBox(this);
    // In both weight lists -1 stands for no weighting and 0 for the reciprocal. The numbers are
    // cast to the KNN weight enumerations when written, so they are not list positions.
    PanelLists::addEntries(m_distanceWeight, {{"None", -1}, {"Reciprocal of Distance", 0}});
    m_sampleWeight = new QComboBox(this);
    PanelLists::addEntries(m_sampleWeight, {{"None", -1}, {"Reciprocal of Sample Number", 0}});
    m_centring = new QComboBox(this);
    PanelLists::fillCentring(m_centring);
    m_scaling = new QComboBox(this);
    PanelLists::fillScaling(m_scaling);
}

void ModelKNNPropertyDlg::loadFromNode()
{
    auto* command = qobject_cast<NodeCommandModelKNN*>(m_node);
    if (!command)
        return;
    // No editor here depends on another, so unlike in the HCA panel the order of loading does not
    // matter.
    m_held->loadList(m_cvMethod, int(command->getCVType()));
    m_held->loadSpin(m_folds, command->getFold());
    m_held->loadList(m_distance, int(command->getDistanceType()));
    m_held->loadSpin(m_distanceParm, command->getDistanceTypeParm());
    m_held->loadSpin(m_maxK, command->getMaxK());
    m_held->loadList(m_distanceWeight, int(command->getDistanceWeight()));
    m_held->loadList(m_sampleWeight, int(command->getSampleWeight()));
    m_held->loadList(m_centring, int(command->getCenterMethod()));
    m_held->loadList(m_scaling, int(command->getScaleMethod()));
}

void ModelKNNPropertyDlg::registerEditors()
{
    // Same order as the labels below; "Distance Type" is the label of m_distanceParm.
    m_editors << m_cvMethod << m_folds << m_distance << m_distanceParm << m_maxK << m_distanceWeight
              << m_sampleWeight << m_centring << m_scaling;
    m_labels << tr("Cross-validation Methods") << tr("K-fold") << tr("Distance Measure") << tr("Distance Type")
             << tr("Maximum Number of K Value") << tr("Distance Weights") << tr("Sample Weights")
             << tr("Centering Methods") << tr("Scaling Methods");
}

// setParm takes its arguments by position, with values from the editors and from the node
// interleaved; an argument in the wrong place may still compile where the types are alike.
void ModelKNNPropertyDlg::slot_ValueChanged()
{
    auto* command = qobject_cast<NodeCommandModelKNN*>(m_node);
    if (!command)
        return;
    // What the panel does not show (weights, segments, order, start) stays as the node holds it.
    command->setParm(command->getXWeights(), m_held->spinInt(m_maxK),
                     VLT::KNN::KNN_DistanceWeight(m_held->listInt(m_distanceWeight)),
                     VLT::KNN::KNN_SampleWeight(m_held->listInt(m_sampleWeight)),
                     VLT::Gfun::Distance_Type(m_held->listInt(m_distance)), m_held->spinInt(m_distanceParm),
                     command->getCVIndex(), VLT::CV_Type(m_held->listInt(m_cvMethod)), command->getCVYOrder(),
                     m_held->spinInt(m_folds), command->getStartIndex(), center(m_held->listInt(m_centring)),
                     scale(m_held->listInt(m_scaling)));
}

// ------------------------------------------------------------------ MLR

ModelMLRPropertyDlg::ModelMLRPropertyDlg(QObject* node, QWidget* parent) : ModelPropertyDlgBase(node, parent)
{
    createWidget();
    loadFromNode();
    registerEditors();
    layoutWidgets();
}

void ModelMLRPropertyDlg::createWidget()
{
    m_intercept = new QComboBox(this);
    PanelLists::fillYesNo(m_intercept);
    m_cvMethod = new QComboBox(this);
    PanelLists::fillCvMethod(m_cvMethod);
    // 0 to 99 as in the KNN panel; a fold count beyond that is held, not cut.
    m_folds = spin(this, 0, 99);
}

void ModelMLRPropertyDlg::loadFromNode()
{
    auto* command = qobject_cast<NodeCommandModelMLR*>(m_node);
    if (!command)
        return;
    // The model has more parameters than these three; slot_ValueChanged fetches the others from
    // the node at each write.
    m_held->loadList(m_intercept, command->getIntercept());
    m_held->loadList(m_cvMethod, int(command->getCVType()));
    m_held->loadSpin(m_folds, command->getFold());
}

void ModelMLRPropertyDlg::registerEditors()
{
    // Same order as the labels below.
    m_editors << m_intercept << m_cvMethod << m_folds;
    m_labels << tr("with Intercept") << tr("Cross-validation Methods") << tr("K-fold");
}

void ModelMLRPropertyDlg::slot_ValueChanged()
{
    auto* command = qobject_cast<NodeCommandModelMLR*>(m_node);
    if (!command)
        return;
    // Read at the time of the write, not kept from loading, so a parameter changed on the node
    // meanwhile is not overwritten with an old value.
    const NodeCommandModelMLR::Parameters& p = command->parameters();
    // Centring, scaling and the rest are not shown here: the node's own stay.
    command->setParm(m_held->listBool(m_intercept), VLT::CV_Type(m_held->listInt(m_cvMethod)),
                     VLT::CV_Y_Order(p.CV_Y_Order), m_held->spinInt(m_folds), p.nStartIndex, p.cvIndex, p.xWeights,
                     p.yWeights, center(p.CenterMethod), scale(p.ScaleMethod));
}
