/*
 * Builds the CARS and random-frog pages and moves values between their editors, the command behind
 * the page and the stored defaults. Both pages keep one order: build the editors, load them, then
 * connect them, so the first load does not write to the command. With a node, a changed editor
 * sends the whole parameter set back; with a null node the page shows the default record, and
 * saveDefaultValues stores it. Values pass through HeldValues both ways, so one that an editor
 * cannot show survives until the user edits it. The pages enter the registry during static
 * initialisation.
 */
#include "varsel/pages/VarSelSamplingPages.h"

#include "panels/HeldValues.h"
#include "panels/PanelParts.h"
#include "varsel/pages/PageParts.h"

#include "prefs/NodeDefultValue.h"
#include "varsel/NodeCommandVarSelCarsPLS.h"
#include "varsel/NodeCommandVarSelRandomfrog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

using namespace VLT::Interfaces;
using namespace VarSelPageParts;
using PanelParts::addPair;
using PanelParts::intBox;
using Store = NodeDefultValue;
using Center = VLT::CDataPretreat::CenterMethod;
using Scale = VLT::CDataPretreat::ScaleMethod;

namespace {

// Gives null both for a null node and for an object of another class, so callers need one test.
// Unlike frogOf, it also accepts a subclass of the CARS command.
NodeCommandVarSelCarsPLS* carsOf(QObject* node)
{
    return qobject_cast<NodeCommandVarSelCarsPLS*>(node);
}

// Returns a reference into the settings singleton, so saveDefaultValues changes the stored record
// itself; through a copy the save would be lost. Both methods share one record type, which is why
// a flag is enough to choose.
Store::CommandVarSel_Randomfrog& frogRecord(bool discriminant)
{
    Store& s = *Store::Instance();
    if (discriminant)
        return s.getVarSelRandomfrogPLSDA();
    return s.getVarSelRandomfrogPLS();
}

// Exact class: the PLS page never edits a PLS-DA command, nor the reverse.
NodeCommandVarSelRandomfrog* frogOf(QObject* node, bool discriminant)
{
    // Each Q_OBJECT class has one static meta object, so comparing addresses compares exact
    // classes. A qobject_cast to the common base would let a PLS-DA command through with
    // discriminant false; here that gives null.
    const QMetaObject& wanted = discriminant ? NodeCommandVarSelRandomfrogPLSDA::staticMetaObject
                                             : NodeCommandVarSelRandomfrogPLS::staticMetaObject;
    // The null test has to come first, since metaObject() is called on the node.
    if (!node || node->metaObject() != &wanted)
        return nullptr;
    // Relies on the comparison above for the type. Both accepted classes must stay derived from
    // NodeCommandVarSelRandomfrog, as nothing checks this cast at run time.
    return static_cast<NodeCommandVarSelRandomfrog*>(node);
}

} // namespace

// ------------------------------------------------------------------- CARS

varSelect_CarsPLS_ParaDlg::varSelect_CarsPLS_ParaDlg(QObject* node)
    : QDialog(nullptr), m_node(node), m_held(new HeldValues(this))
{
    createCarsWidgets();
    // stateChanged fires on a change alone, so the starting state has to be applied by hand. A new
    // check box is unchecked, which hides the ratio and its label.
    slot_stateChanged(m_randSamplingCheck->checkState());
    if (node) {
        // Loading comes before connecting. Otherwise setting the fold would already call
        // setValueToNode and write the new fold together with the starting values of editors not
        // yet loaded.
        loadNodeValues();
        // The lambdas drop the new value, because setValueToNode reads every editor anyway. The
        // algorithm and Y-order lists are connected too, although they are not placed on the page.
        for (QComboBox* list : {m_algorithmCombo, m_cvTypeCombo, m_cvYOrderCombo, m_centerCombo, m_scaleCombo})
            connect(list, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this]() { setValueToNode(); });
        for (QSpinBox* box : {m_foldSpin, m_maxPCSpin, m_startIndexSpin, m_timesSpin})
            connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, [this]() { setValueToNode(); });
        connect(m_ratioSpin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this]() { setValueToNode(); });
        connect(m_randSamplingCheck, &QCheckBox::stateChanged, this, [this]() { setValueToNode(); });
    } else {
        // With no command, no editor is tied to setValueToNode, so edits stay in the page until
        // saveDefaultValues is called.
        loadDefaultValues();
    }
    // Needed with and without a node. It can wait until after the load because setCarsValues calls
    // the slot itself.
    connect(m_randSamplingCheck, &QCheckBox::stateChanged, this, &varSelect_CarsPLS_ParaDlg::slot_stateChanged);
}

varSelect_CarsPLS_ParaDlg::~varSelect_CarsPLS_ParaDlg()
{
    // The group box is created without a parent and is not placed in a layout here, so one that
    // nobody adopted has no other owner.
    PanelParts::dropUnplacedBox(m_paraGroupBox);
}

void varSelect_CarsPLS_ParaDlg::createCarsWidgets()
{
    // These two lists never enter the grid, so they take the page as parent; the editors below get
    // theirs from the layout.
    m_algorithmCombo = algorithmList(true, this);
    m_cvYOrderCombo = yOrderList(this);
    m_cvTypeCombo = cvMethodList();
    m_centerCombo = centringList();
    m_scaleCombo = scalingList();
    // Cross-validation by folds needs at least two groups, hence the lower limit of 2.
    m_foldSpin = intBox(2, 10000);
    m_maxPCSpin = intBox(1, 10000);
    m_startIndexSpin = intBox(0, 10000);
    m_timesSpin = intBox(10, PanelParts::kMaxSize);
    m_ratioSpin = PanelParts::realBox(0.1, 1.0, 6, 0.01);
    m_randSamplingCheck = new QCheckBox(tr("Rand Sampling."));
    m_ratioLabel = new QLabel(tr("Sampling Ratio"));

    auto* grid = new QGridLayout;
    addPair(grid, 0, 0, tr("Cross-validation Methods"), m_cvTypeCombo);
    addPair(grid, 1, 0, tr("K-fold"), m_foldSpin);
    addPair(grid, 3, 0, tr("Maximum Number of PCs"), m_maxPCSpin);
    addPair(grid, 3, 1, tr("Starting Sample"), m_startIndexSpin);
    addPair(grid, 4, 0, tr("Running Times"), m_timesSpin);
    // Placed by hand and not through addPair, because slot_stateChanged must reach the label to
    // hide it together with its box.
    grid->addWidget(m_ratioLabel, 4, 2);
    grid->addWidget(m_ratioSpin, 4, 3);
    addPair(grid, 5, 0, tr("Centering Methods"), m_centerCombo);
    addPair(grid, 5, 1, tr("Scaling Methods"), m_scaleCombo);
    grid->addWidget(m_randSamplingCheck, 6, 0);
    m_paraGroupBox = new QGroupBox(tr("Default Parameters"));
    // Setting the layout makes the placed editors children of the box, so they live as long as the
    // box and not as long as the page.
    m_paraGroupBox->setLayout(grid);
}

// Common end of both loads. Nine of the parameters are int, so a swapped pair would compile
// unnoticed; callers must keep this order.
void varSelect_CarsPLS_ParaDlg::setCarsValues(int fold, int maxPC, int startIndex, int times, double ratio,
                                              bool randSampling, int algorithm, int cvType, int cvYOrder, int center,
                                              int scale)
{
    m_held->loadSpin(m_foldSpin, fold);
    m_held->loadSpin(m_maxPCSpin, maxPC);
    m_held->loadSpin(m_startIndexSpin, startIndex);
    m_held->loadSpin(m_timesSpin, times);
    m_held->loadReal(m_ratioSpin, ratio);
    m_randSamplingCheck->setChecked(randSampling);
    // During the constructor's load the slot is not connected yet. If the command has random
    // sampling on, setChecked(true) ticks the box, but without this call the ratio would stay
    // hidden.
    slot_stateChanged(randSampling ? Qt::Checked : Qt::Unchecked);
    m_held->loadList(m_algorithmCombo, algorithm);
    m_held->loadList(m_centerCombo, center);
    m_held->loadList(m_scaleCombo, scale);
    m_held->loadList(m_cvTypeCombo, cvType);
    m_held->loadList(m_cvYOrderCombo, cvYOrder);
}

bool varSelect_CarsPLS_ParaDlg::loadNodeValues()
{
    const NodeCommandVarSelCarsPLS* c = carsOf(m_node);
    if (!c)
        return false;
    // All getters are read into arguments before the first editor changes. On a later reload, when
    // the editors are connected, a write they trigger cannot disturb values still waiting to be
    // shown.
    setCarsValues(c->getFold(), c->getMaxPC(), c->getStartIndex(), c->getMaxRunTimes(), c->getRatio(),
                  c->getRandSampling(), c->getAlgorithm(), c->getCVType(), c->getCVYOrder(), c->getCenterMethod(),
                  c->getScaleMethod());
    return true;
}

bool varSelect_CarsPLS_ParaDlg::loadDefaultValues()
{
    const Store::CommandVarSel_Cars_PLS& r = Store::Instance()->getVarSelCarsPLS();
    setCarsValues(r.getFold(), r.getMaxPC(), r.getStartIndex(), r.getMaxRunTimes(), r.getRatio(),
                  r.getRandSampling(), r.getAlgorithm(), r.getCvType(), r.getCvYOrder(), r.getCenterMethod(),
                  r.getScaleMethod());
    // The record does not depend on a command, so there is no failing case as in loadNodeValues.
    return true;
}

void varSelect_CarsPLS_ParaDlg::saveDefaultValues()
{
    // Changes the record in the singleton directly. The editors deal in int, so each enumerated
    // setting is cast back to its type, and the ratio is stored even while it is hidden.
    Store::Instance()->getVarSelCarsPLS().setDefaultParm(
        VLT::PLS1::PLS_Algorithm(m_held->listInt(m_algorithmCombo)), VLT::CV_Type(m_held->listInt(m_cvTypeCombo)),
        VLT::CV_Y_Order(m_held->listInt(m_cvYOrderCombo)), m_held->spinInt(m_foldSpin), m_held->spinInt(m_maxPCSpin),
        m_held->spinInt(m_startIndexSpin), m_held->spinInt(m_timesSpin), m_randSamplingCheck->isChecked(),
        m_held->real(m_ratioSpin), Center(m_held->listInt(m_centerCombo)), Scale(m_held->listInt(m_scaleCombo)));
}

bool varSelect_CarsPLS_ParaDlg::setValueToNode()
{
    NodeCommandVarSelCarsPLS* c = carsOf(m_node);
    if (!c)
        return false;
    // What the page does not edit goes back as the command holds it.
    const arma::Col<unsigned int> segments = c->getCVIndex();
    // Held as values and not as references, so what setParm receives does not depend on the
    // members it replaces.
    const arma::Row<double> xWeights = c->getXWeights();
    const arma::Row<double> yWeights = c->getYWeights();
    // The command takes its parameters as one set, so a change in one editor sends all of them.
    // The argument order differs from setDefaultParm: the segments follow the starting sample, and
    // the weights follow the ratio.
    c->setParm(m_held->listInt(m_algorithmCombo), VLT::CV_Type(m_held->listInt(m_cvTypeCombo)),
               VLT::CV_Y_Order(m_held->listInt(m_cvYOrderCombo)), m_held->spinInt(m_foldSpin),
               m_held->spinInt(m_maxPCSpin), m_held->spinInt(m_startIndexSpin), segments, m_held->spinInt(m_timesSpin),
               m_randSamplingCheck->isChecked(), m_held->real(m_ratioSpin), xWeights, yWeights,
               Center(m_held->listInt(m_centerCombo)), Scale(m_held->listInt(m_scaleCombo)));
    return true;
}

// Any state but unchecked shows the ratio, a partial check included. Hiding affects the display
// alone; the ratio is still passed on by setValueToNode.
void varSelect_CarsPLS_ParaDlg::slot_stateChanged(int state)
{
    m_ratioLabel->setVisible(state != Qt::Unchecked);
    m_ratioSpin->setVisible(state != Qt::Unchecked);
}

// ------------------------------------------------------------ random frog

varSelect_RandomFrogPLS_ParaDlg::varSelect_RandomFrogPLS_ParaDlg(QObject* node)
    : varSelect_RandomFrogPLS_ParaDlg(node, false)
{
}

// Both public constructors end here. The flag is set before the body runs, because the loads below
// use it to choose the command class and the record.
varSelect_RandomFrogPLS_ParaDlg::varSelect_RandomFrogPLS_ParaDlg(QObject* node, bool discriminant)
    : basicParaDlg(node), m_discriminant(discriminant)
{
    // Comes before the threshold lines, since m_thresholdSpin belongs to the base and is not
    // created by this class. The second argument is true for a page without a command.
    createBasicWidgets(createRandomFrogWidgets(), !node);
    // The range comes before loading, so a larger threshold is shown as 1
    // but kept until edited.
    m_thresholdSpin->setRange(0.0, 1.0);
    // Ten steps cover the range from 0 to 1.
    m_thresholdSpin->setSingleStep(0.1);
    if (!node) {
        loadDefaultValues();
        return;
    }
    loadNodeValues();
    // Connected after the load, for the same reason as on the CARS page. The list names the method
    // editors made by this class; the basic ones are not in it.
    connectEditors({m_algorithmCombo, m_cvTypeCombo, m_cvYOrderCombo, m_centerCombo, m_scaleCombo, m_evalIndexCombo,
                    m_foldSpin, m_maxPCSpin, m_startIndexSpin, m_timesSpin, m_initVarNumSpin},
                   [this]() { setValueToNode(); });
}

QWidget* varSelect_RandomFrogPLS_ParaDlg::createRandomFrogWidgets()
{
    // Without a place in the grid, these two lists need the page as parent to be deleted with it.
    m_algorithmCombo = algorithmList(true, this);
    m_cvYOrderCombo = yOrderList(this);
    m_cvTypeCombo = cvMethodList();
    m_centerCombo = centringList();
    m_scaleCombo = scalingList();
    m_evalIndexCombo = new QComboBox;
    // The position of an entry is the value stored: 0 for the regression coefficient, 1 for the SR
    // value. Reordering or inserting entries would change the meaning of saved commands and
    // records.
    m_evalIndexCombo->addItem(QIcon(), tr("Regression Coefficient"));
    m_evalIndexCombo->addItem(QIcon(), tr("SR Value"));
    m_foldSpin = intBox(2, 10000);
    m_maxPCSpin = intBox(1, 10000);
    m_startIndexSpin = intBox(0, 10000);
    m_timesSpin = intBox(10, PanelParts::kMaxSize);
    m_initVarNumSpin = intBox(2, PanelParts::kMaxSize);

    auto* grid = new QGridLayout;
    addPair(grid, 0, 0, tr("Evaluation Index"), m_evalIndexCombo);
    addPair(grid, 1, 0, tr("Cross-validation Methods"), m_cvTypeCombo);
    addPair(grid, 2, 0, tr("K-fold"), m_foldSpin);
    addPair(grid, 2, 1, tr("Maximum Number of PCs"), m_maxPCSpin);
    addPair(grid, 3, 0, tr("Starting Sample"), m_startIndexSpin);
    addPair(grid, 3, 1, tr("Running Times"), m_timesSpin);
    addPair(grid, 4, 0, tr("Number of Initialized Variable"), m_initVarNumSpin);
    addPair(grid, 5, 0, tr("Centering Methods"), m_centerCombo);
    addPair(grid, 5, 1, tr("Scaling Methods"), m_scaleCombo);
    // Stores the widget in the member and returns it, so the constructor can hand it straight to
    // createBasicWidgets.
    return m_methodWidget = container(grid);
}

// All eleven parameters are int, so the compiler cannot notice a wrong order; both loads must list
// them exactly like this.
void varSelect_RandomFrogPLS_ParaDlg::setRandomFrogValues(int fold, int maxPC, int startIndex, int times,
                                                          int initVarNum, int algorithm, int cvType, int cvYOrder,
                                                          int center, int scale, int evalIndex)
{
    m_held->loadSpin(m_foldSpin, fold);
    m_held->loadSpin(m_maxPCSpin, maxPC);
    m_held->loadSpin(m_startIndexSpin, startIndex);
    m_held->loadSpin(m_timesSpin, times);
    m_held->loadSpin(m_initVarNumSpin, initVarNum);
    m_held->loadList(m_algorithmCombo, algorithm);
    m_held->loadList(m_centerCombo, center);
    m_held->loadList(m_scaleCombo, scale);
    m_held->loadList(m_cvTypeCombo, cvType);
    m_held->loadList(m_cvYOrderCombo, cvYOrder);
    // The index is the entry's position; any other value shows "SR Value" and is kept.
    m_evalIndexCombo->setCurrentIndex(evalIndex == 0 ? 0 : 1);
    // Follows the selection because it compares the value with the index now shown. For evalIndex
    // 2 the list stands at 1, the two differ and 2 is held; for 0 or 1 they agree and nothing
    // needs holding.
    m_held->holdIfInexact(m_evalIndexCombo, evalIndex, m_evalIndexCombo->currentIndex());
}

bool varSelect_RandomFrogPLS_ParaDlg::loadNodeValues()
{
    const NodeCommandVarSelRandomfrog* c = frogOf(m_node, m_discriminant);
    // False covers a null node as well as a command of the other variant, and the editors stay as
    // they were.
    if (!c)
        return false;
    setRandomFrogValues(c->getFold(), c->getMaxPC(), c->getStartIndex(), c->getRunTimes(), c->getInitVarNum(),
                        c->getAlgorithm(), c->getCVType(), c->getCVYOrder(), c->getCenterMethod(),
                        c->getScaleMethod(), c->getRegcoefSr());
    // The threshold, the maximum and the forced lists are no method parameters, so they go through
    // the base.
    setBasicValues(c->getThredShold(), c->getMaxSelVarNum(), c->getForcInclude(), c->getForcExclude());
    return true;
}

bool varSelect_RandomFrogPLS_ParaDlg::loadDefaultValues()
{
    const Store::CommandVarSel_Randomfrog& r = frogRecord(m_discriminant);
    setRandomFrogValues(r.getFold(), r.getMaxPC(), r.getStartIndex(), r.getRunTimes(), r.getInitVarNum(),
                        r.getAlgorithm(), r.getCvType(), r.getCvYOrder(), r.getCenterMethod(), r.getScaleMethod(),
                        r.getRegcoefSr());
    // The record supplies the threshold alone. The maximum is shown as 0 and both forced lists as
    // empty, and saveDefaultValues does not store them either.
    setBasicValues(r.getThreShold(), 0, {}, {});
    return true;
}

void varSelect_RandomFrogPLS_ParaDlg::saveDefaultValues()
{
    Store::CommandVarSel_Randomfrog& r = frogRecord(m_discriminant);
    r.setDefaultParm(VLT::PLS1::PLS_Algorithm(m_held->listInt(m_algorithmCombo)),
                     VLT::CV_Type(m_held->listInt(m_cvTypeCombo)), VLT::CV_Y_Order(m_held->listInt(m_cvYOrderCombo)),
                     m_held->spinInt(m_foldSpin), m_held->spinInt(m_maxPCSpin), m_held->spinInt(m_startIndexSpin),
                     m_held->spinInt(m_timesSpin), m_held->spinInt(m_initVarNumSpin),
                     m_held->pick(m_evalIndexCombo, m_evalIndexCombo->currentIndex()).toInt(),
                     Center(m_held->listInt(m_centerCombo)), Scale(m_held->listInt(m_scaleCombo)));
    // setDefaultParm does not take the threshold, so saving needs this second call.
    r.setDefaultParm2(m_held->real(m_thresholdSpin));
}

bool varSelect_RandomFrogPLS_ParaDlg::setValueToNode()
{
    NodeCommandVarSelRandomfrog* c = frogOf(m_node, m_discriminant);
    if (!c)
        return false;
    // setParm below takes neither the threshold, the maximum nor the forced lists, so both calls
    // are needed for a full write.
    writeBasicValues(*c);
    // The segments and weights have no editor here, yet setParm expects them, so the command's own
    // are read and handed back.
    const arma::Col<unsigned int> segments = c->getCVIndex();
    const arma::Row<double> xWeights = c->getXWeights();
    const arma::Row<double> yWeights = c->getYWeights();
    c->setParm(m_held->listInt(m_algorithmCombo), VLT::CV_Type(m_held->listInt(m_cvTypeCombo)),
               VLT::CV_Y_Order(m_held->listInt(m_cvYOrderCombo)), m_held->spinInt(m_foldSpin),
               m_held->spinInt(m_maxPCSpin), m_held->spinInt(m_startIndexSpin), segments, m_held->spinInt(m_timesSpin),
               m_held->spinInt(m_initVarNumSpin),
               m_held->pick(m_evalIndexCombo, m_evalIndexCombo->currentIndex()).toInt(), xWeights, yWeights,
               Center(m_held->listInt(m_centerCombo)), Scale(m_held->listInt(m_scaleCombo)));
    return true;
}

// The flag is the whole difference: the inherited loads, saves and writes choose the PLS-DA
// command and record by it.
varSelect_RandomFrogPLSDA_ParaDlg::varSelect_RandomFrogPLSDA_ParaDlg(QObject* node)
    : varSelect_RandomFrogPLS_ParaDlg(node, true)
{
}

// ------------------------------------------------------------ registration

namespace {

// The variable exists to run the lambda during static initialisation. In a static library, a
// linker may leave out an object file that nothing refers to, and the pages would then not be
// registered.
const bool registered = [] {
    PanelRegistry::registerMaker(maker<varSelect_CarsPLS_ParaDlg>(NodeCommandVarSelCarsPLS::staticMetaObject));
    PanelRegistry::registerMaker(
        maker<varSelect_RandomFrogPLS_ParaDlg>(NodeCommandVarSelRandomfrogPLS::staticMetaObject));
    // The second argument names the page class that declares the load, save and write methods,
    // which the PLS-DA page merely inherits.
    PanelRegistry::registerMaker(maker<varSelect_RandomFrogPLSDA_ParaDlg, varSelect_RandomFrogPLS_ParaDlg>(
        NodeCommandVarSelRandomfrogPLSDA::staticMetaObject));
    return true;
}();

} // namespace
