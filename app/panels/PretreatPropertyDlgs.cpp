/*
 * Each panel here edits one pretreatment command through inputs in a group box that the host
 * places. The constructor builds the inputs, loads them with getParas and only then connects them,
 * so loading does not write back to the node or report a change. Afterwards an edit runs setParas,
 * which passes the full parameter set to the command, and then paraChanged. getParas and setParas
 * cast m_node to the panel's own command class and do nothing for a null or different node. Node
 * values pass through m_held in both directions, while loadDefaultValues releases the held values
 * first and fills the inputs from the default store.
 */
#include "panels/PretreatPropertyDlgs.h"

#include "panels/HeldValues.h"
#include "panels/PanelLists.h"
#include "panels/PanelParts.h"

#include "prefs/NodeDefultValue.h"
#include "pretreat/NodeCommandPretreatAliment.h"
#include "pretreat/NodeCommandPretreatBaseLineRemove.h"
#include "pretreat/NodeCommandPretreatCenterScale.h"
#include "pretreat/NodeCommandPretreatDeTrending.h"
#include "pretreat/NodeCommandPretreatInterpolate.h"
#include "pretreat/NodeCommandPretreatMSC.h"
#include "pretreat/NodeCommandPretreatNoise.h"
#include "pretreat/NodeCommandPretreatNormalize.h"
#include "pretreat/NodeCommandPretreatOSC.h"
#include "pretreat/NodeCommandPretreatQuantileNorm.h"
#include "pretreat/NodeCommandPretreatReduceAverage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

using namespace VLT::Interfaces;
using PanelParts::addPair;
using PanelParts::intBox;
using PanelParts::kMaxSize;
using PanelParts::realBox;
using PanelParts::wire;

namespace {

// Gives access to the shared default records, which the panels here read in loadDefaultValues.
NodeDefultValue& store()
{
    return *NodeDefultValue::Instance();
}

// Setting the layout makes the box the parent of the widgets already placed in the grid, so they
// are deleted with it. The box itself has no parent yet: a host gives it one, or the panel's
// destructor deletes it.
QGroupBox* groupBox(QGridLayout* grid, const QString& title)
{
    auto* box = new QGroupBox(title);
    box->setLayout(grid);
    return box;
}

} // namespace

// -------------------------------------------------------- normalisation

preNormalizePropertyDlg::preNormalizePropertyDlg(QObject* node, QWidget*)
    : QDialog(nullptr), m_node(node), m_held(new HeldValues(this))
{
    // The dialog ignores its parent argument and stays without a parent, so whoever creates it has
    // to delete it. It is never the visible part; the inputs go into m_paraGroupBox.
    m_areaBtn = new QRadioButton(tr("Area Normalization"));
    m_unitVectorBtn = new QRadioButton(tr("Unit Vector Normalization"));
    m_meanBtn = new QRadioButton(tr("Mean Normalization"));
    m_maxBtn = new QRadioButton(tr("Maximum Normalization"));
    m_rangeBtn = new QRadioButton(tr("Range Normalization"));
    m_peakBtn = new QRadioButton(tr("Peak Normalization"));
    m_peakIndex = intBox(1, kMaxSize);
    m_peakIndex->setMinimumWidth(35);

    auto* peakRow = new QHBoxLayout;
    peakRow->addWidget(m_peakBtn);
    peakRow->addWidget(m_peakIndex);
    auto* grid = new QGridLayout;
    grid->addWidget(m_areaBtn, 0, 0);
    grid->addWidget(m_unitVectorBtn, 1, 0);
    grid->addWidget(m_meanBtn, 2, 0);
    grid->addWidget(m_maxBtn, 0, 1);
    grid->addWidget(m_rangeBtn, 1, 1);
    grid->addLayout(peakRow, 2, 1);
    m_paraGroupBox = groupBox(grid, tr("Methods Selection"));

    // The group box is by now the common parent of all six buttons, including the one in the
    // nested row, and that is what makes them exclude each other.
    m_areaBtn->setChecked(true);
    // Matches the unchecked peak button; doWhenPeakRadioBtnTogged keeps the two in step from here
    // on.
    m_peakIndex->setEnabled(false);
    getParas();

    wire(this, m_peakIndex);
    // The buttons report a change but do not run setParas: the chosen method is not written to the
    // node, only the peak index is.
    for (QRadioButton* button : {m_areaBtn, m_unitVectorBtn, m_meanBtn, m_maxBtn, m_rangeBtn, m_peakBtn})
        connect(button, &QRadioButton::toggled, this, &preNormalizePropertyDlg::doWhenAnyRadioBtnTogged);
    connect(m_peakBtn, &QRadioButton::toggled, this, &preNormalizePropertyDlg::doWhenPeakRadioBtnTogged);
}

// Needed because the group box is not a child of the dialog; a box already placed in a host's
// layout is left alone.
preNormalizePropertyDlg::~preNormalizePropertyDlg()
{
    PanelParts::dropUnplacedBox(m_paraGroupBox);
}

// Switching from area to mean toggles two buttons, one to false and one to true. Reacting to true
// alone gives a single paraChanged per switch.
void preNormalizePropertyDlg::doWhenAnyRadioBtnTogged(bool checked)
{
    if (checked)
        emit paraChanged();
}

void preNormalizePropertyDlg::doWhenPeakRadioBtnTogged(bool checked)
{
    m_peakIndex->setEnabled(checked);
}

// Only a peak normalisation node has something to load; for others the box keeps its minimum of 1.
// The offset 1 must be the same here and in setParas, or a load followed by a write would shift
// the index.
void preNormalizePropertyDlg::getParas()
{
    if (auto* command = qobject_cast<NodeCommandPretreatNormalizePeakNorm*>(m_node))
        m_held->loadSpin(m_peakIndex, command->getPeakIndex(), 1);
}

void preNormalizePropertyDlg::setParas()
{
    if (auto* command = qobject_cast<NodeCommandPretreatNormalizePeakNorm*>(m_node))
        command->setParm(m_held->spinInt(m_peakIndex, 1));
}

void preNormalizePropertyDlg::loadDefaultValues()
{
    // Held values belong to what was loaded before and must not be written in place of the
    // defaults.
    m_held->releaseAll();
    m_areaBtn->setChecked(true);
    m_peakIndex->setValue(store().getPeakNorm().m_nPeakIndex);
}

// ------------------------------------------------- centring and scaling

pretreatCenterScalePropertyDlg::pretreatCenterScalePropertyDlg(QObject* node, QWidget*)
    : QDialog(nullptr), m_node(node), m_held(new HeldValues(this))
{
    m_centring = new QComboBox;
    // The text only renames the entry with value 2; the stored codes do not change.
    PanelLists::fillCentring(m_centring, "Minimum");
    m_scaling = new QComboBox;
    // Also offers the range and the median absolute deviation, values 3 and 4.
    PanelLists::fillScaling(m_scaling, true);
    auto* grid = new QGridLayout;
    addPair(grid, 0, 0, tr("Centering Methods"), m_centring);
    addPair(grid, 0, 1, tr("Scaling Methods"), m_scaling);
    m_paraGroupBox = groupBox(grid, tr("Parameters Setting."));

    // Starting choice when no node is bound: "Mean" for centring and "None" for scaling. It comes
    // before getParas so that a bound node's methods replace it.
    PanelLists::selectByValue(m_centring, 0);
    PanelLists::selectByValue(m_scaling, -1);
    getParas();

    wire(this, m_centring);
    wire(this, m_scaling);
}

pretreatCenterScalePropertyDlg::~pretreatCenterScalePropertyDlg()
{
    PanelParts::dropUnplacedBox(m_paraGroupBox);
}

void pretreatCenterScalePropertyDlg::showMethods(int centerMethod, int scaleMethod)
{
    // A method the lists do not offer shows as "None" and is kept for writing.
    if (!PanelLists::selectByValue(m_centring, centerMethod))
        m_centring->setCurrentIndex(0);
    // currentData is read after the selection, so it is the value really shown. A scaling code of
    // 9, for example, matches no entry, index 0 shows "None", and 9 is compared with -1; a code of
    // 2 is found and compared with 2.
    m_held->holdIfInexact(m_centring, centerMethod, m_centring->currentData());
    if (!PanelLists::selectByValue(m_scaling, scaleMethod))
        m_scaling->setCurrentIndex(0);
    m_held->holdIfInexact(m_scaling, scaleMethod, m_scaling->currentData());
}

void pretreatCenterScalePropertyDlg::getParas()
{
    // Both methods go to showMethods as plain ints, the type the lists carry as item data.
    if (auto* command = qobject_cast<NodeCommandPretreatCenterScale*>(m_node))
        showMethods(int(command->getCenterMethod()), int(command->getScaleMethod()));
}

void pretreatCenterScalePropertyDlg::setParas()
{
    // Changing one list writes both methods, so the unchanged one also has to come from m_held to
    // keep a code its list cannot show.
    if (auto* command = qobject_cast<NodeCommandPretreatCenterScale*>(m_node))
        command->setParm(VLT::CDataPretreat::CenterMethod(m_held->listInt(m_centring)),
                         VLT::CDataPretreat::ScaleMethod(m_held->listInt(m_scaling)));
}

void pretreatCenterScalePropertyDlg::loadDefaultValues()
{
    m_held->releaseAll();
    const auto& record = store().getCenterScale();
    showMethods(record.m_CenterMethod, record.m_ScaleMethod);
    // showMethods may just have held a record value that the lists do not offer. Releasing again
    // makes the visible choice the one that counts.
    m_held->releaseAll();
}

// ------------------------------------------------------------------ MSC

pretreatMSCPropertyDlg::pretreatMSCPropertyDlg(QObject* node, QWidget*)
    : QDialog(nullptr), m_node(node), m_held(new HeldValues(this))
{
    m_method = new QComboBox;
    // These values are cast straight to MSCMethod in setParas, so they have to stay equal to the
    // codes of that enum.
    PanelLists::addEntries(m_method, {{"Full MSC", 0}, {"Common Offset", 1}, {"Common Amplification", 2}});
    auto* grid = new QGridLayout;
    addPair(grid, 0, 0, tr("Methods Selection"), m_method);
    m_paraGroupBox = groupBox(grid, tr("Parameters Setting."));
    // The mean is shown nowhere and never written; the box only mirrors it.
    m_meanLabel = new QLabel(tr("Mean:"), this);
    // The label and the box are children of the dialog and not of the group box, so they are
    // deleted with the panel. The box keeps the Qt defaults of 0 to 99.99 with two decimals, so a
    // mean of 150 would read back as 99.99; do not use it as a source for the mean.
    m_mean = new QDoubleSpinBox(this);
    m_meanLabel->hide();
    m_mean->hide();

    getParas();

    wire(this, m_method);
    // A change of the hidden box also runs setParas, which sends the method alone, and then
    // paraChanged.
    wire(this, m_mean);
}

pretreatMSCPropertyDlg::~pretreatMSCPropertyDlg()
{
    PanelParts::dropUnplacedBox(m_paraGroupBox);
}

void pretreatMSCPropertyDlg::getParas()
{
    auto* command = qobject_cast<NodeCommandPretreatMSC*>(m_node);
    if (!command)
        return;
    // The list is loaded before the mean, and neither reaches the node during construction because
    // the signals are not connected yet.
    m_held->loadList(m_method, int(command->getdMSCMethod()));
    m_mean->setValue(command->getdMean());
}

void pretreatMSCPropertyDlg::setParas()
{
    if (auto* command = qobject_cast<NodeCommandPretreatMSC*>(m_node))
        command->setParm(VLT::CDataPretreat::MSCMethod(m_held->listInt(m_method)));
}

void pretreatMSCPropertyDlg::loadDefaultValues()
{
    m_held->releaseAll();
    const auto& record = store().getMSC();
    PanelLists::selectByValue(m_method, record.m_method);
    // Reaches the hidden box only; the mean is not part of what setParas passes on.
    m_mean->setValue(record.m_dMean);
}

// ------------------------------------------------------------------ OSC

pretreatOSCPropertyDlg::pretreatOSCPropertyDlg(QObject* node, QWidget*)
    : QDialog(nullptr), m_node(node), m_held(new HeldValues(this))
{
    m_response = new QComboBox;
    // Editable, so the name can be typed as well as picked; getYVariableName returns whichever
    // text is in the field.
    m_response->setEditable(true);
    m_components = intBox(1, kMaxSize);
    m_responseLabel = new QLabel(tr("Dependent Variable y Selection"));
    auto* grid = new QGridLayout;
    grid->addWidget(m_responseLabel, 0, 0);
    grid->addWidget(m_response, 0, 1);
    grid->addWidget(new QLabel(tr("Number of LVs")), 0, 2);
    grid->addWidget(m_components, 0, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    m_paraGroupBox = groupBox(grid, tr("Parameters Setting."));
    // The method list exists but stays out of the group box. Being a child of the dialog, it is
    // deleted with the panel.
    m_methodLabel = new QLabel(tr("Methods Selection"), this);
    m_method = new QComboBox(this);
    PanelLists::addEntries(m_method, {{"Wold S", 0}, {"DOSC", 1}});
    m_methodLabel->hide();
    m_method->hide();

    getParas();

    // Only the component count is written to the node. The response list reports a change without
    // running setParas, since setParm takes no response name, and the hidden method list is not
    // connected at all.
    wire(this, m_components);
    connect(m_response, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &pretreatOSCPropertyDlg::paraChanged);
}

pretreatOSCPropertyDlg::~pretreatOSCPropertyDlg()
{
    PanelParts::dropUnplacedBox(m_paraGroupBox);
}

// Reads the text and not the item data, so a typed name that is not in the list is returned too.
// With nothing chosen or typed the result is empty.
QString pretreatOSCPropertyDlg::getYVariableName() const
{
    return m_response->currentText();
}

void pretreatOSCPropertyDlg::getParas()
{
    if (auto* command = qobject_cast<NodeCommandPretreatOSC*>(m_node))
        m_held->loadSpin(m_components, command->getComp());
}

void pretreatOSCPropertyDlg::setParas()
{
    // Passes the component count alone; the response is read separately through getYVariableName.
    if (auto* command = qobject_cast<NodeCommandPretreatOSC*>(m_node))
        command->setParm(m_held->spinInt(m_components));
}

void pretreatOSCPropertyDlg::loadDefaultValues()
{
    m_held->releaseAll();
    const auto& record = store().getOSC();
    m_components->setValue(record.m_nComp);
    // Sets the hidden list, which setParas does not read, so this choice does not reach a bound
    // node.
    PanelLists::selectByValue(m_method, record.m_method);
}

// ------------------------------------------------------------- quantile

pretreatQuantileNormPropertyDlg::pretreatQuantileNormPropertyDlg(QObject* node, QWidget*)
    : QDialog(nullptr), m_node(node), m_held(new HeldValues(this))
{
    m_method = new QComboBox;
    // The codes start at 1, so a list position is not a code: "Mean" is at index 0 but carries 1.
    // Selecting and reading therefore have to go by item data.
    PanelLists::addEntries(m_method, {{"Mean", 1}, {"Median", 2}});
    auto* grid = new QGridLayout;
    addPair(grid, 0, 0, tr("Methods Selection"), m_method);
    m_paraGroupBox = groupBox(grid, tr("Parameters Setting."));

    getParas();

    wire(this, m_method);
}

pretreatQuantileNormPropertyDlg::~pretreatQuantileNormPropertyDlg()
{
    PanelParts::dropUnplacedBox(m_paraGroupBox);
}

void pretreatQuantileNormPropertyDlg::getParas()
{
    // The enum is turned into an int to match the item data, and setParas casts it back.
    if (auto* command = qobject_cast<NodeCommandPretreatQuantileNorm*>(m_node))
        m_held->loadList(m_method, int(command->getMethod()));
}

void pretreatQuantileNormPropertyDlg::setParas()
{
    if (auto* command = qobject_cast<NodeCommandPretreatQuantileNorm*>(m_node))
        command->setParm(VLT::CDataPretreat::QuantileNormMethod(m_held->listInt(m_method)));
}

void pretreatQuantileNormPropertyDlg::loadDefaultValues()
{
    m_held->releaseAll();
    // If no entry carries the record's value, the selection stays as it was.
    PanelLists::selectByValue(m_method, store().getQuantileNorm().m_method);
}

// ------------------------------------------------------- reduce average

pretreatReduceAveragePropertyDlg::pretreatReduceAveragePropertyDlg(QObject* node, QWidget*)
    : QDialog(nullptr), m_node(node), m_held(new HeldValues(this))
{
    m_direction = new QComboBox;
    // Position and value run in opposite directions: "Sample" is at index 0 with value 1,
    // "Variable" at index 1 with value 0. Using the index as the value would swap the two.
    PanelLists::addEntries(m_direction, {{"Sample", 1}, {"Variable", 0}});
    // The smallest factor on offer is 2.
    m_factor = intBox(2, kMaxSize);
    auto* grid = new QGridLayout;
    addPair(grid, 0, 0, tr("Sample/Variable"), m_direction);
    addPair(grid, 0, 1, tr("Reduction Factor"), m_factor);
    m_paraGroupBox = groupBox(grid, tr("Parameters Setting."));

    getParas();

    wire(this, m_direction);
    wire(this, m_factor);
}

pretreatReduceAveragePropertyDlg::~pretreatReduceAveragePropertyDlg()
{
    PanelParts::dropUnplacedBox(m_paraGroupBox);
}

void pretreatReduceAveragePropertyDlg::getParas()
{
    auto* command = qobject_cast<NodeCommandPretreatReduceAverage*>(m_node);
    if (!command)
        return;
    // Factor and direction are loaded together because setParas later writes both at once,
    // whichever of them was edited.
    m_held->loadSpin(m_factor, command->getReduceFactor());
    m_held->loadList(m_direction, int(command->getReduceRowColType()));
}

void pretreatReduceAveragePropertyDlg::setParas()
{
    if (auto* command = qobject_cast<NodeCommandPretreatReduceAverage*>(m_node))
        command->setParm(NodeCommandPretreatReduceAverage::ReduceRowColType(m_held->listInt(m_direction)),
                         m_held->spinInt(m_factor));
}

void pretreatReduceAveragePropertyDlg::loadDefaultValues()
{
    m_held->releaseAll();
    const auto& record = store().getReduceAverage();
    m_factor->setValue(record.m_nReduceFactor);
    // Selects by the record's value, not by position, for the reason given at the entries.
    PanelLists::selectByValue(m_direction, record.m_reduceRowColType);
}

// ---------------------------------------------------------------- noise

pretreatNoisePropertyDlg::pretreatNoisePropertyDlg(QObject* node, QWidget*)
    : QDialog(nullptr), m_node(node), m_held(new HeldValues(this))
{
    // Shown as a percentage from 0 to 100; the suffix is display only and is not part of value().
    m_level = realBox(0.0, 100.0, 2, 1.0);
    m_level->setSuffix(QStringLiteral(" %"));
    // Three decimals are needed for the step of 0.001. With the default of two, one step from 0.00
    // would be rounded back to 0.00.
    m_std = realBox(0.0, kMaxSize, 3, 0.001);
    auto* grid = new QGridLayout;
    addPair(grid, 0, 0, tr("Noise Level (Signal %)"), m_level);
    addPair(grid, 0, 1, tr("Standard Deviation"), m_std);
    m_paraGroupBox = groupBox(grid, tr("Parameters Setting."));

    getParas();

    wire(this, m_level);
    wire(this, m_std);
}

pretreatNoisePropertyDlg::~pretreatNoisePropertyDlg()
{
    PanelParts::dropUnplacedBox(m_paraGroupBox);
}

void pretreatNoisePropertyDlg::getParas()
{
    auto* command = qobject_cast<NodeCommandPretreatNoise*>(m_node);
    if (!command)
        return;
    // The level passes through m_held with a scale of 100 because the box shows percent. setParas
    // must use the same scale, or each load and write would change the node's proportion; the
    // standard deviation is passed unscaled.
    m_held->loadReal(m_level, command->getProportional(), 100.0);
    m_held->loadReal(m_std, command->getSTD());
}

void pretreatNoisePropertyDlg::setParas()
{
    if (auto* command = qobject_cast<NodeCommandPretreatNoise*>(m_node))
        command->setParm(m_held->real(m_level, 100.0), m_held->real(m_std));
}

void pretreatNoisePropertyDlg::loadDefaultValues()
{
    m_held->releaseAll();
    const auto& record = store().getNoise();
    m_level->setValue(record.m_fProportional);
    m_std->setValue(record.m_fSTD);
}

// -------------------------------------------------------- interpolation

pretreatInterpolatePropertyDlg::pretreatInterpolatePropertyDlg(QObject* node, QWidget*)
    : QDialog(nullptr), m_node(node), m_held(new HeldValues(this))
{
    // Starts empty; the host fills in the names, which is why getParas has to cope with a name the
    // list lacks.
    m_labelName = new QComboBox;
    m_start = realBox(1.0, 10000.0);
    m_interval = realBox(1e-8, kMaxSize);
    m_end = realBox(1.0, 10000.0);
    auto* grid = new QGridLayout;
    addPair(grid, 0, 0, tr("Label Name"), m_labelName);
    addPair(grid, 0, 1, tr("Starting Point"), m_start);
    addPair(grid, 1, 0, tr("Intervals"), m_interval);
    addPair(grid, 1, 1, tr("End Point"), m_end);
    m_paraGroupBox = groupBox(grid, tr("Parameters Setting."));

    getParas();

    wire(this, m_labelName);
    // The written name is the current text, and that can change while the index stays, for example
    // when the current entry is renamed. This connection updates the node only; paraChanged comes
    // from the index signal.
    connect(m_labelName, &QComboBox::currentTextChanged, this, &pretreatInterpolatePropertyDlg::setParas);
    for (QDoubleSpinBox* box : {m_start, m_interval, m_end})
        wire(this, box);
    // Connected after wire, and slots run in connection order: setParas first sees the values as
    // entered. If compareStartAndEnd then moves a box, the change runs setParas again and the node
    // receives the corrected pair.
    for (QDoubleSpinBox* box : {m_start, m_end})
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                &pretreatInterpolatePropertyDlg::compareStartAndEnd);
}

pretreatInterpolatePropertyDlg::~pretreatInterpolatePropertyDlg()
{
    PanelParts::dropUnplacedBox(m_paraGroupBox);
}

void pretreatInterpolatePropertyDlg::getParas()
{
    auto* command = qobject_cast<NodeCommandPretreatInterpolate*>(m_node);
    if (!command)
        return;
    const QString name = command->getxOldName();
    // The list is not editable, so this selects a matching entry and otherwise leaves the
    // selection as it is.
    m_labelName->setCurrentText(name);
    // A list the host has not filled yet cannot show the name: keep it.
    m_holdName = m_labelName->currentText() != name;
    m_heldName = name;
    // Keeps the text shown right after loading, so that setParas can tell whether the list has
    // changed since.
    m_loadedText = m_labelName->currentText();
    m_held->loadReal(m_start, command->getxNewStart());
    m_held->loadReal(m_interval, command->getxNewInterp());
    m_held->loadReal(m_end, command->getxNewEnd());
}

void pretreatInterpolatePropertyDlg::setParas()
{
    auto* command = qobject_cast<NodeCommandPretreatInterpolate*>(m_node);
    if (!command)
        return;
    // The held name lasts as long as the list still shows the text it had at load. Suppose the
    // node's name is "A" and the list is empty: editing the start writes "A" again, but once the
    // list shows "B" the hold ends and "B" is written. Only another getParas can set up a new
    // hold.
    if (m_holdName && m_labelName->currentText() != m_loadedText)
        m_holdName = false;
    command->setParm(m_holdName ? m_heldName : m_labelName->currentText(), m_held->real(m_start),
                     m_held->real(m_interval), m_held->real(m_end));
}

// Keeps the start below the end by moving the box that was just edited, while the other one stays.
// With a start of 50, entering an end of 40 gives 50.01; with an end of 100, entering a start of
// 120 gives 99.99.
void pretreatInterpolatePropertyDlg::compareStartAndEnd()
{
    // Equal values count as out of order too. This test also ends the recursion: the setValue
    // below calls the slot again, which finds 50 < 50.01 and returns.
    if (m_start->value() < m_end->value())
        return;
    // sender() is only meaningful when a signal runs this slot; in a plain call it is null and the
    // start is moved. The 0.01 is the smallest difference that two decimals can show.
    if (sender() == m_end)
        m_end->setValue(m_start->value() + 0.01);
    else
        m_start->setValue(m_end->value() - 0.01);
}

void pretreatInterpolatePropertyDlg::loadDefaultValues()
{
    // Covers the three numbers only. The label list and the held name are not touched, since no
    // label name is taken from the record.
    m_held->releaseAll();
    const auto& record = store().getInterpolate();
    m_start->setValue(record.m_xNewStart);
    m_interval->setValue(record.m_xNewInterp);
    m_end->setValue(record.m_xNewEnd);
}

// ----------------------------------------------------------- detrending

pretreatDeTrendingPropertyDlg::pretreatDeTrendingPropertyDlg(QObject* node, QWidget*)
    : QDialog(nullptr), m_node(node), m_held(new HeldValues(this))
{
    // The polynomial order starts at 1, so a constant fit cannot be entered.
    m_order = intBox(1, kMaxSize);
    auto* grid = new QGridLayout;
    addPair(grid, 0, 0, tr("Polynomial Order"), m_order);
    m_paraGroupBox = groupBox(grid, tr("Parameters Setting."));

    getParas();

    wire(this, m_order);
}

pretreatDeTrendingPropertyDlg::~pretreatDeTrendingPropertyDlg()
{
    PanelParts::dropUnplacedBox(m_paraGroupBox);
}

void pretreatDeTrendingPropertyDlg::getParas()
{
    // Without a bound node the order stays at the box's minimum of 1.
    if (auto* command = qobject_cast<NodeCommandPretreatDeTrending*>(m_node))
        m_held->loadSpin(m_order, command->getPolyOrder());
}

void pretreatDeTrendingPropertyDlg::setParas()
{
    if (auto* command = qobject_cast<NodeCommandPretreatDeTrending*>(m_node))
        command->setParm(m_held->spinInt(m_order));
}

void pretreatDeTrendingPropertyDlg::loadDefaultValues()
{
    m_held->releaseAll();
    // The box is already connected, so with a bound node a changed order is written to it straight
    // away.
    m_order->setValue(store().getDeTrending().m_nPolyOrder);
}

// --------------------------------------------------------------- airPLS

pretreatBaseLineRemoveAirPLSPropertyDlg::pretreatBaseLineRemoveAirPLSPropertyDlg(QObject* node, QWidget*)
    : QDialog(nullptr), m_node(node), m_held(new HeldValues(this))
{
    m_lambda = realBox(1.0, kMaxSize, 2, 1.0);
    // A spin box clamps what it is given, so a node value of 0.5 would show as 0.49. That is why
    // loading and writing go through m_held and not directly through the box.
    m_wep = realBox(0.0, 0.49, 2, 0.1);
    m_dp = realBox(0.01, 1.0, 2, 0.01);
    m_order = intBox(1, 9);
    // The third decimal lets finer values such as 0.005 be typed, although the arrows move by
    // 0.01.
    m_noise = realBox(0.0, 1.0, 3, 0.01);
    m_maxIter = intBox(1, kMaxSize);
    auto* grid = new QGridLayout;
    addPair(grid, 0, 0, tr("Lambdal Value"), m_lambda);
    addPair(grid, 0, 1, tr("WEP Value"), m_wep);
    addPair(grid, 1, 0, tr("DP Value"), m_dp);
    addPair(grid, 1, 1, tr("Order Difference"), m_order);
    addPair(grid, 2, 0, tr("Noise Level"), m_noise);
    addPair(grid, 2, 1, tr("Maximum Number of Iteration"), m_maxIter);
    m_paraGroupBox = groupBox(grid, tr("Parameters Setting."));

    getParas();

    wire(this, m_lambda);
    wire(this, m_wep);
    wire(this, m_dp);
    wire(this, m_order);
    wire(this, m_noise);
    wire(this, m_maxIter);
}

pretreatBaseLineRemoveAirPLSPropertyDlg::~pretreatBaseLineRemoveAirPLSPropertyDlg()
{
    PanelParts::dropUnplacedBox(m_paraGroupBox);
}

void pretreatBaseLineRemoveAirPLSPropertyDlg::getParas()
{
    auto* command = qobject_cast<NodeCommandPretreatBaseLineRemoveAirPLS*>(m_node);
    if (!command)
        return;
    // The load order does not matter, since no input is connected during construction and none
    // limits another.
    m_held->loadReal(m_lambda, command->getLambdal());
    m_held->loadReal(m_wep, command->getWEP());
    m_held->loadReal(m_dp, command->getP());
    m_held->loadSpin(m_order, command->getDiffOrde());
    m_held->loadReal(m_noise, command->getNoiseLeve());
    m_held->loadSpin(m_maxIter, command->getMaxIter());
}

void pretreatBaseLineRemoveAirPLSPropertyDlg::setParas()
{
    // All six values are plain numbers in a fixed order: lambda, WEP, DP, difference order, noise,
    // iterations. Keep to it when changing the call, as a swapped pair may still compile.
    if (auto* command = qobject_cast<NodeCommandPretreatBaseLineRemoveAirPLS*>(m_node))
        command->setParm(m_held->real(m_lambda), m_held->real(m_wep), m_held->real(m_dp), m_held->spinInt(m_order),
                         m_held->real(m_noise), m_held->spinInt(m_maxIter));
}

void pretreatBaseLineRemoveAirPLSPropertyDlg::loadDefaultValues()
{
    m_held->releaseAll();
    // Each setValue that changes a box runs setParas with all six values, so a bound node passes
    // through mixtures of old and new settings until the last line is done.
    const auto& record = store().getAirPLS();
    m_lambda->setValue(record.m_dLambdal);
    m_wep->setValue(record.m_dWEP);
    m_dp->setValue(record.m_dP);
    m_order->setValue(record.m_nDiffOrder);
    m_noise->setValue(record.m_dNoiseLeve);
    m_maxIter->setValue(record.m_nMaxIter);
}

// ------------------------------------------------------------------ COW

pretreatAlimentCOWPropertyDlg::pretreatAlimentCOWPropertyDlg(QObject* node, QWidget*)
    : QDialog(nullptr), m_node(node), m_held(new HeldValues(this))
{
    m_reference = intBox(1, kMaxSize);
    m_segment = intBox(5, kMaxSize);
    // The slack is limited to 1 to 5 and the segment box starts at 5, so the slack entered here
    // can never be larger than the segment entered.
    m_slack = intBox(1, 5);
    auto* grid = new QGridLayout;
    addPair(grid, 0, 0, tr("Number of Samples as Reference"), m_reference);
    addPair(grid, 0, 1, tr("Number of Segament"), m_segment);
    addPair(grid, 1, 0, tr("Number of Slack"), m_slack);
    m_paraGroupBox = groupBox(grid, tr("Parameters Setting."));

    getParas();

    wire(this, m_reference);
    wire(this, m_segment);
    wire(this, m_slack);
}

pretreatAlimentCOWPropertyDlg::~pretreatAlimentCOWPropertyDlg()
{
    PanelParts::dropUnplacedBox(m_paraGroupBox);
}

void pretreatAlimentCOWPropertyDlg::getParas()
{
    auto* command = qobject_cast<NodeCommandPretreatAlimentCOW*>(m_node);
    if (!command)
        return;
    // The reference sample uses an offset of 1, which setParas has to repeat; segment and slack
    // are loaded without one.
    m_held->loadSpin(m_reference, command->getStandardIndex(), 1);
    m_held->loadSpin(m_segment, command->getSeg());
    m_held->loadSpin(m_slack, command->getSlack());
}

void pretreatAlimentCOWPropertyDlg::setParas()
{
    // The command is needed beyond the cast, because its own options are read and handed back in
    // the same call.
    auto* command = qobject_cast<NodeCommandPretreatAlimentCOW*>(m_node);
    if (!command)
        return;
    // The option vector is not edited here: the node's own stays.
    command->setParm(m_held->spinInt(m_reference, 1), m_held->spinInt(m_segment), m_held->spinInt(m_slack),
                     command->getOptions());
}

void pretreatAlimentCOWPropertyDlg::loadDefaultValues()
{
    m_held->releaseAll();
    // The record supplies the three edited values only, so a bound node keeps its option vector
    // when defaults are loaded.
    const auto& record = store().getCOWAliment();
    m_reference->setValue(record.m_nStandardIndex);
    m_segment->setValue(record.m_nSeg);
    m_slack->setValue(record.m_nSlack);
}
