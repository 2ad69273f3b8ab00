/*
 * Implements the parameter pages of the UVE, MC-UVE, SR, VIP, S-plot and threshold-only selections
 * on top of four shared page classes. A concrete page adds just a constructor, which hands its
 * base a VarSelPageKind: the meta object of its command, an algorithm flag and two functions that
 * read and write its default record. With a node, values go from the command to the editors and
 * back on edits; without one they come from the default record and return through
 * saveDefaultValues. VarSelPageValues carries them in between. Editors must be created before
 * values are loaded, and loaded before they are connected.
 */
#include "varsel/pages/VarSelParameterPages.h"

#include "panels/HeldValues.h"
#include "panels/PanelLists.h"
#include "panels/PanelParts.h"
#include "varsel/pages/PageParts.h"

#include "prefs/NodeDefultValue.h"
#include "varsel/NodeCommandVarSelClassSeparation.h"
#include "varsel/NodeCommandVarSelMCUVE.h"
#include "varsel/NodeCommandVarSelPlsFit.h"
#include "varsel/NodeCommandVarSelSPlot.h"
#include "varsel/NodeCommandVarSelSR.h"
#include "varsel/NodeCommandVarSelStepMLR.h"
#include "varsel/NodeCommandVarSelUVE.h"
#include "varsel/NodeCommandVarSelVIP.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QSpinBox>

using namespace VLT::Interfaces;
using PanelParts::addPair;
using PanelParts::intBox;
using namespace VarSelPageParts;
using Store = NodeDefultValue;
using Center = VLT::CDataPretreat::CenterMethod;
using Scale = VLT::CDataPretreat::ScaleMethod;

namespace {

Store& store()
{
    // The pointer is dereferenced without a test, so the store has to exist before a defaults page
    // is built or saved.
    return *Store::Instance();
}

// The commands the page edits; null for a node of another class.
template<typename Command>
Command* commandOf(QObject* node, const VarSelPageKind& kind)
{
    // Two casts, because Command is a base shared by several commands. The meta object cast first
    // checks for the exact kind the page was made for; the second gives the typed interface. A
    // node that shares the base but isn't of that kind therefore gives null.
    return node ? qobject_cast<Command*>(kind.command->cast(node)) : nullptr;
}

// --------------------------------------------------------- default records

template<typename R, R& (Store::*Get)()>
VarSelPageValues uveRecord()
{
    // Get is a member function pointer fixed at compile time, so each record type yields its own
    // plain function whose address fits into a VarSelPageKind. Fields this record lacks, such as
    // times and ratio, stay as VarSelPageValues initialises them.
    const R& r = (store().*Get)();
    VarSelPageValues v;
    v.algorithm = r.getAlgorithm();
    v.cvType = r.getCVType();
    v.cvYOrder = r.getCVYOrder();
    v.fold = r.getFold();
    v.maxPC = r.getMaxPC();
    v.startIndex = r.getStartIndex();
    v.noiseVarNum = r.getNoisVarNum();
    v.center = r.getCenterMethod();
    v.scale = r.getScaleMethod();
    v.threshold = r.getThreShold();
    return v;
}

template<typename R, R& (Store::*Get)()>
void storeUVE(const VarSelPageValues& v)
{
    R& r = (store().*Get)();
    // The algorithm is cast to whatever type the record's getter returns, which lets one template
    // serve records with different algorithm types. Fold, components, starting sample and noise
    // variables are passed by position, so swapping two of them would still compile.
    r.setDefaultParm(decltype(r.getAlgorithm())(v.algorithm), VLT::CV_Type(v.cvType), VLT::CV_Y_Order(v.cvYOrder),
                     v.fold, v.maxPC, v.startIndex, v.noiseVarNum, Center(v.center), Scale(v.scale));
    r.setDefaultParm2(v.threshold);
}

template<typename R, R& (Store::*Get)()>
VarSelPageValues mcuveRecord()
{
    const R& r = (store().*Get)();
    // The cross-validation fields and the starting sample are left untouched here, since the
    // MC-UVE page has no editors for them.
    VarSelPageValues v;
    v.algorithm = r.getAlgorithm();
    v.maxPC = r.getMaxPC();
    v.times = r.getTimes();
    v.ratio = r.getRatio();
    v.noiseVarNum = r.getNoisVarNum();
    v.center = r.getCenterMethod();
    v.scale = r.getScaleMethod();
    v.threshold = r.getThreShold();
    return v;
}

template<typename R, R& (Store::*Get)()>
void storeMCUVE(const VarSelPageValues& v)
{
    R& r = (store().*Get)();
    // Times and ratio follow the component count here, where storeUVE has the cross-validation
    // values. Numbers convert silently between int and double, so the compiler won't report a
    // wrong order.
    r.setDefaultParm(decltype(r.getAlgorithm())(v.algorithm), v.maxPC, v.times, v.ratio, v.noiseVarNum,
                     Center(v.center), Scale(v.scale));
    r.setDefaultParm2(v.threshold);
}

template<typename R, R& (Store::*Get)()>
VarSelPageValues plotRecord()
{
    // Shared by the SR, VIP and S-plot records, which need no more than a PLS fit and a threshold.
    const R& r = (store().*Get)();
    VarSelPageValues v;
    v.algorithm = r.getAlgorithm();
    v.maxPC = r.getMaxPC();
    v.center = r.getCenterMethod();
    v.scale = r.getScaleMethod();
    v.threshold = r.getThreShold();
    return v;
}

template<typename R, R& (Store::*Get)()>
void storePlot(const VarSelPageValues& v)
{
    R& r = (store().*Get)();
    // The split between the two setters differs from the UVE records: the threshold goes into the
    // first call together with the component count, and the algorithm goes alone into the second.
    r.setDefaultParm(Center(v.center), Scale(v.scale), v.threshold, v.maxPC);
    r.setDefaultParm2(VLT::PLS1::PLS_Algorithm(v.algorithm));
}

template<typename R, R& (Store::*Get)()>
VarSelPageValues thresholdRecord()
{
    VarSelPageValues v;
    // The remaining fields keep their initial values; the threshold page reads none of them.
    v.threshold = (store().*Get)().getThreShold();
    return v;
}

template<typename R, R& (Store::*Get)()>
void storeThreshold(const VarSelPageValues& v)
{
    (store().*Get)().setDefaultParm(v.threshold);
}

template<typename R, R& (Store::*Get)()>
VarSelPageKind uve(const QMetaObject& command, bool pls = true)
{
    // The address of the argument is kept, so the caller must pass an object that outlives the
    // page. The pages below pass a staticMetaObject, which lives as long as the program. The flag
    // defaults to the PLS algorithms, and the PCR pages pass false.
    return {&command, pls, &uveRecord<R, Get>, &storeUVE<R, Get>};
}

template<typename R, R& (Store::*Get)()>
VarSelPageKind mcuve(const QMetaObject& command, bool pls = true)
{
    // Same layout as uve, with the MC-UVE record functions; both functions are instantiated for
    // the same record, so a page loads and saves the same defaults.
    return {&command, pls, &mcuveRecord<R, Get>, &storeMCUVE<R, Get>};
}

template<typename R, R& (Store::*Get)()>
VarSelPageKind plot(const QMetaObject& command)
{
    // The flag is fixed because createSRandVIPWidgets asks for the PLS list by itself and doesn't
    // consult it.
    return {&command, true, &plotRecord<R, Get>, &storePlot<R, Get>};
}

template<typename R, R& (Store::*Get)()>
VarSelPageKind threshold(const QMetaObject& command)
{
    // The flag has no effect here, as a threshold page creates no algorithm list.
    return {&command, true, &thresholdRecord<R, Get>, &storeThreshold<R, Get>};
}

} // namespace

// ------------------------------------------------------------ method bases

QWidget* varSelect_UVE_BaseParaDlg::createUVEWidgets(bool plsAlgorithms, QObject* owner)
{
    // The algorithm and Y order lists are given an owner and get no cell in the grid below. They
    // still take part in loading and writing, so the values they hold travel with the visible
    // ones.
    m_algorithmCombo = algorithmList(plsAlgorithms, owner);
    m_cvYOrderCombo = yOrderList(owner);
    m_centerCombo = centringList();
    m_scaleCombo = scalingList();
    m_cvTypeCombo = cvMethodList();
    m_maxPCSpin = intBox(1, 10000);
    m_foldSpin = intBox(1, 10000);
    m_startIndexSpin = intBox(1, 10000);
    // At least 10 noise variables can be entered; the upper limit is the shared size limit of the
    // panels.
    m_noisVarNumSpin = intBox(10, PanelParts::kMaxSize);

    auto* grid = new QGridLayout;
    addPair(grid, 0, 0, PanelLists::translated("Cross-validation Methods"), m_cvTypeCombo);
    addPair(grid, 1, 0, PanelLists::translated("K-fold"), m_foldSpin);
    addPair(grid, 3, 0, PanelLists::translated("Maximum Number of PCs"), m_maxPCSpin);
    addPair(grid, 3, 1, PanelLists::translated("Starting Sample"), m_startIndexSpin);
    addPair(grid, 4, 0, PanelLists::translated("Number of Noise Variable"), m_noisVarNumSpin);
    addPair(grid, 5, 0, PanelLists::translated("Centering Methods"), m_centerCombo);
    addPair(grid, 5, 1, PanelLists::translated("Scaling Methods"), m_scaleCombo);
    // The container is both remembered and returned: the page constructor passes it straight on to
    // createBasicWidgets.
    return m_methodWidget = container(grid);
}

QWidget* varSelect_MCUVE_BaseParaDlg::createMCUVEWidgets(bool plsAlgorithms, QObject* owner)
{
    // As on the UVE page, the algorithm list stays out of the grid but is loaded and written. The
    // flag picks the PLS list or the other one.
    m_algorithmCombo = algorithmList(plsAlgorithms, owner);
    m_centerCombo = centringList();
    m_scaleCombo = scalingList();
    m_maxPCSpin = intBox(1, 9999);
    m_timesSpin = intBox(10, PanelParts::kMaxSize);
    // The sampling ratio is kept between 0.1 and 0.9, so a run can neither draw no samples nor
    // take all of them as its share.
    m_ratioSpin = PanelParts::realBox(0.1, 0.9, 6, 0.1);
    m_noisVarNumSpin = intBox(10, PanelParts::kMaxSize);

    auto* grid = new QGridLayout;
    addPair(grid, 0, 0, PanelLists::translated("Maximum Number of PCs"), m_maxPCSpin);
    addPair(grid, 1, 0, PanelLists::translated("Running Times"), m_timesSpin);
    addPair(grid, 1, 1, PanelLists::translated("Number of Noise Variable"), m_noisVarNumSpin);
    addPair(grid, 2, 0, PanelLists::translated("Sampling Ratio"), m_ratioSpin);
    addPair(grid, 3, 0, PanelLists::translated("Centering Methods"), m_centerCombo);
    addPair(grid, 3, 1, PanelLists::translated("Scaling Methods"), m_scaleCombo);
    return m_methodWidget = container(grid);
}

QWidget* varSelect_SRandVIP_BaseParaDlg::createSRandVIPWidgets(QObject* owner)
{
    // The flag is always true here, whichever command the page belongs to, and the list is again
    // left out of the grid.
    m_algorithmCombo = algorithmList(true, owner);
    m_centerCombo = centringList();
    m_scaleCombo = scalingList();
    m_maxPCSpin = intBox(1, 9999);

    auto* grid = new QGridLayout;
    addPair(grid, 0, 0, PanelLists::translated("Maximum Number of PCs"), m_maxPCSpin);
    addPair(grid, 1, 0, PanelLists::translated("Centering Methods"), m_centerCombo);
    addPair(grid, 1, 1, PanelLists::translated("Scaling Methods"), m_scaleCombo);
    return m_methodWidget = container(grid);
}

// -------------------------------------------------------------------- UVE

varSelect_UVE_Page::varSelect_UVE_Page(QObject* node, const VarSelPageKind& kind) : basicParaDlg(node), m_kind(kind)
{
    // The argument is evaluated first, so the method editors exist before the basic ones are built
    // and before anything is loaded into them. The last argument is true for a page of defaults,
    // which has no node.
    createBasicWidgets(createUVEWidgets(kind.plsAlgorithms, this), !node);
    if (!node) {
        loadDefaultValues();
        return;
    }
    // The result isn't checked. If the node is of another kind, setValueToNode fails the same test
    // later, so edits leave that node unchanged.
    loadNodeValues();
    // Connected last, so that loading doesn't write partly filled editors back to the command.
    // From here on an edit sends the whole page, not just the changed value.
    connectEditors({m_algorithmCombo, m_centerCombo, m_scaleCombo, m_maxPCSpin, m_cvTypeCombo, m_cvYOrderCombo,
                    m_foldSpin, m_startIndexSpin, m_noisVarNumSpin},
                   [this]() { setValueToNode(); });
}

void varSelect_UVE_Page::showValues(const VarSelPageValues& v)
{
    // Both the node and the default record go through here. The threshold in v is not shown by
    // this method; callers pass it to setBasicValues.
    m_held->loadSpin(m_foldSpin, v.fold);
    m_held->loadSpin(m_maxPCSpin, v.maxPC);
    m_held->loadSpin(m_startIndexSpin, v.startIndex);
    m_held->loadSpin(m_noisVarNumSpin, v.noiseVarNum);
    m_held->loadList(m_algorithmCombo, v.algorithm);
    m_held->loadList(m_centerCombo, v.center);
    m_held->loadList(m_scaleCombo, v.scale);
    m_held->loadList(m_cvTypeCombo, v.cvType);
    m_held->loadList(m_cvYOrderCombo, v.cvYOrder);
}

bool varSelect_UVE_Page::loadNodeValues()
{
    // The shared UVE interface is enough to read from, so one method serves the PLS, PLSDA, PCR,
    // OPLS and OPLSDA commands.
    auto* c = commandOf<NodeCommandVarSelUVE>(m_node, m_kind);
    if (!c)
        return false;
    VarSelPageValues v;
    v.algorithm = c->getAlgorithm();
    v.cvType = c->getCVType();
    v.cvYOrder = c->getCVYOrder();
    v.fold = c->getFold();
    v.maxPC = c->getMaxPC();
    v.startIndex = c->getStartIndex();
    v.noiseVarNum = c->getNoisVarNum();
    v.center = c->getCenterMethod();
    v.scale = c->getScaleMethod();
    showValues(v);
    // The threshold is taken from the command directly, which is why v.threshold stays unset on
    // this path; it's used for default records alone.
    setBasicValues(c->getThredShold(), c->getMaxSelVarNum(), c->getForcInclude(), c->getForcExclude());
    return true;
}

bool varSelect_UVE_Page::loadDefaultValues()
{
    // m_kind is set in the initialiser list, so this call already works when the constructor makes
    // it.
    const VarSelPageValues v = m_kind.record();
    showValues(v);
    // Default records carry a threshold but no selection limit and no forced variables, so those
    // start at 0 and empty.
    setBasicValues(v.threshold, 0, {}, {});
    return true;
}

void varSelect_UVE_Page::saveDefaultValues()
{
    // Collects what the UVE record stores. The selection limit and the forced variables are not
    // among it and so aren't kept as defaults.
    VarSelPageValues v;
    v.algorithm = m_held->listInt(m_algorithmCombo);
    v.cvType = m_held->listInt(m_cvTypeCombo);
    v.cvYOrder = m_held->listInt(m_cvYOrderCombo);
    v.fold = m_held->spinInt(m_foldSpin);
    v.maxPC = m_held->spinInt(m_maxPCSpin);
    v.startIndex = m_held->spinInt(m_startIndexSpin);
    v.noiseVarNum = m_held->spinInt(m_noisVarNumSpin);
    v.center = m_held->listInt(m_centerCombo);
    v.scale = m_held->listInt(m_scaleCombo);
    v.threshold = m_held->real(m_thresholdSpin);
    m_kind.store(v);
}

bool varSelect_UVE_Page::setValueToNode()
{
    auto* c = commandOf<NodeCommandVarSelUVE>(m_node, m_kind);
    if (!c)
        return false;
    writeBasicValues(*c);
    // What the page does not edit goes back as the command holds it.
    const arma::Col<unsigned int> segments = c->getCVIndex();
    // The weights are copied into locals before setParm runs, so the values passed in don't depend
    // on members that the call may be overwriting.
    const arma::Row<double> xWeights = c->getXWeights();
    const arma::Row<double> yWeights = c->getYWeights();
    // setParm takes the full parameter set at once, which is why the segments and weights have to
    // be handed over again. The lists hold plain integers, so each is cast to the type the command
    // expects.
    c->setParm(m_held->listInt(m_algorithmCombo), VLT::CV_Type(m_held->listInt(m_cvTypeCombo)),
               VLT::CV_Y_Order(m_held->listInt(m_cvYOrderCombo)), m_held->spinInt(m_foldSpin),
               m_held->spinInt(m_maxPCSpin), m_held->spinInt(m_startIndexSpin), segments,
               m_held->spinInt(m_noisVarNumSpin), xWeights, yWeights, Center(m_held->listInt(m_centerCombo)),
               Scale(m_held->listInt(m_scaleCombo)));
    return true;
}

// ----------------------------------------------------------------- MC-UVE

varSelect_MCUVE_Page::varSelect_MCUVE_Page(QObject* node, const VarSelPageKind& kind)
    : basicParaDlg(node), m_kind(kind)
{
    // Follows the same sequence as the UVE page: create, load, then connect, with the connection
    // left out when there is no node.
    createBasicWidgets(createMCUVEWidgets(kind.plsAlgorithms, this), !node);
    if (!node) {
        loadDefaultValues();
        return;
    }
    loadNodeValues();
    // An editor missing from this list would still be shown and loaded, but changing it alone
    // wouldn't trigger a write to the command.
    connectEditors({m_algorithmCombo, m_centerCombo, m_scaleCombo, m_maxPCSpin, m_timesSpin, m_ratioSpin,
                    m_noisVarNumSpin},
                   [this]() { setValueToNode(); });
}

void varSelect_MCUVE_Page::showValues(const VarSelPageValues& v)
{
    // Only the fields an MC-UVE page has editors for are read; the cross-validation fields of v
    // are ignored.
    m_held->loadSpin(m_maxPCSpin, v.maxPC);
    m_held->loadSpin(m_timesSpin, v.times);
    m_held->loadReal(m_ratioSpin, v.ratio);
    m_held->loadSpin(m_noisVarNumSpin, v.noiseVarNum);
    m_held->loadList(m_algorithmCombo, v.algorithm);
    m_held->loadList(m_centerCombo, v.center);
    m_held->loadList(m_scaleCombo, v.scale);
}

bool varSelect_MCUVE_Page::loadNodeValues()
{
    // Null here means no node or a command of another kind, and the editors are then left as they
    // were.
    auto* c = commandOf<NodeCommandVarSelMCUVE>(m_node, m_kind);
    if (!c)
        return false;
    VarSelPageValues v;
    v.algorithm = c->getAlgorithm();
    v.maxPC = c->getMaxPC();
    v.times = c->getTimes();
    v.ratio = c->getRatio();
    v.noiseVarNum = c->getNoisVarNum();
    v.center = c->getCenterMethod();
    v.scale = c->getScaleMethod();
    showValues(v);
    setBasicValues(c->getThredShold(), c->getMaxSelVarNum(), c->getForcInclude(), c->getForcExclude());
    return true;
}

bool varSelect_MCUVE_Page::loadDefaultValues()
{
    // The record function was chosen by the concrete page, so this code never needs to know which
    // record it reads.
    const VarSelPageValues v = m_kind.record();
    showValues(v);
    setBasicValues(v.threshold, 0, {}, {});
    return true;
}

void varSelect_MCUVE_Page::saveDefaultValues()
{
    // Must fill the same fields that storeMCUVE passes on; one left out would overwrite the stored
    // default with the initial value of VarSelPageValues.
    VarSelPageValues v;
    v.algorithm = m_held->listInt(m_algorithmCombo);
    v.maxPC = m_held->spinInt(m_maxPCSpin);
    v.times = m_held->spinInt(m_timesSpin);
    v.ratio = m_held->real(m_ratioSpin);
    v.noiseVarNum = m_held->spinInt(m_noisVarNumSpin);
    v.center = m_held->listInt(m_centerCombo);
    v.scale = m_held->listInt(m_scaleCombo);
    v.threshold = m_held->real(m_thresholdSpin);
    m_kind.store(v);
}

bool varSelect_MCUVE_Page::setValueToNode()
{
    auto* c = commandOf<NodeCommandVarSelMCUVE>(m_node, m_kind);
    if (!c)
        return false;
    writeBasicValues(*c);
    // MC-UVE commands hold weights but the call below takes no segments, so the weights are all
    // that needs carrying over.
    const arma::Row<double> xWeights = c->getXWeights();
    const arma::Row<double> yWeights = c->getYWeights();
    c->setParm(m_held->listInt(m_algorithmCombo), m_held->spinInt(m_maxPCSpin), m_held->spinInt(m_timesSpin),
               m_held->real(m_ratioSpin), m_held->spinInt(m_noisVarNumSpin), xWeights, yWeights,
               Center(m_held->listInt(m_centerCombo)), Scale(m_held->listInt(m_scaleCombo)));
    return true;
}

// ------------------------------------------------------ SR, VIP and S-plot

varSelect_SRandVIP_Page::varSelect_SRandVIP_Page(QObject* node, const VarSelPageKind& kind)
    : basicParaDlg(node), m_kind(kind)
{
    // One page class serves SR, VIP and S-plot commands, which share these four editors.
    createBasicWidgets(createSRandVIPWidgets(this), !node);
    if (!node) {
        loadDefaultValues();
        return;
    }
    loadNodeValues();
    connectEditors({m_algorithmCombo, m_centerCombo, m_scaleCombo, m_maxPCSpin}, [this]() { setValueToNode(); });
}

void varSelect_SRandVIP_Page::showValues(const VarSelPageValues& v)
{
    m_held->loadSpin(m_maxPCSpin, v.maxPC);
    m_held->loadList(m_algorithmCombo, v.algorithm);
    m_held->loadList(m_centerCombo, v.center);
    m_held->loadList(m_scaleCombo, v.scale);
}

bool varSelect_SRandVIP_Page::loadNodeValues()
{
    // NodeCommandVarSelPlsFit is the common interface of these commands; the kind still restricts
    // the page to its own command.
    auto* c = commandOf<NodeCommandVarSelPlsFit>(m_node, m_kind);
    if (!c)
        return false;
    VarSelPageValues v;
    v.algorithm = c->getAlgorithm();
    v.maxPC = c->getMaxPC();
    v.center = c->getCenterMethod();
    v.scale = c->getScaleMethod();
    showValues(v);
    setBasicValues(c->getThredShold(), c->getMaxSelVarNum(), c->getForcInclude(), c->getForcExclude());
    return true;
}

bool varSelect_SRandVIP_Page::loadDefaultValues()
{
    const VarSelPageValues v = m_kind.record();
    showValues(v);
    setBasicValues(v.threshold, 0, {}, {});
    return true;
}

void varSelect_SRandVIP_Page::saveDefaultValues()
{
    // Fold, times, ratio and noise variables stay at their initial values, and storePlot doesn't
    // pass them on.
    VarSelPageValues v;
    v.algorithm = m_held->listInt(m_algorithmCombo);
    v.maxPC = m_held->spinInt(m_maxPCSpin);
    v.center = m_held->listInt(m_centerCombo);
    v.scale = m_held->listInt(m_scaleCombo);
    v.threshold = m_held->real(m_thresholdSpin);
    m_kind.store(v);
}

bool varSelect_SRandVIP_Page::setValueToNode()
{
    auto* c = commandOf<NodeCommandVarSelPlsFit>(m_node, m_kind);
    if (!c)
        return false;
    writeBasicValues(*c);
    // Converted once up front, because both setParm calls below need the same three values.
    const auto algorithm = VLT::PLS1::PLS_Algorithm(m_held->listInt(m_algorithmCombo));
    const Center center = Center(m_held->listInt(m_centerCombo));
    const Scale scale = Scale(m_held->listInt(m_scaleCombo));
    const arma::Row<double> xWeights = c->getXWeights();
    const arma::Row<double> yWeights = c->getYWeights();
    // Discriminant commands use a setParm without Y weights, so the two forms can't be merged into
    // one call.
    if (c->isDiscriminant())
        c->setParm(algorithm, m_held->spinInt(m_maxPCSpin), xWeights, center, scale);
    else
        c->setParm(algorithm, m_held->spinInt(m_maxPCSpin), xWeights, yWeights, center, scale);
    return true;
}

// -------------------------------------------- Fisher, stepwise MLR, weights

varSelect_Threshold_Page::varSelect_Threshold_Page(QObject* node, const VarSelPageKind& kind, double minimum,
                                                   double maximum, double step)
    : basicParaDlg(node), m_kind(kind)
{
    // A null method widget: this page has no parameters beyond the basic ones.
    createBasicWidgets(nullptr, !node);
    // The range is set after createBasicWidgets has made the spin box and before a value is
    // loaded. A spin box limits its value to the current range, so loading first could alter a
    // threshold that the final range allows.
    m_thresholdSpin->setRange(minimum, maximum);
    m_thresholdSpin->setSingleStep(step);
    if (!node) {
        loadDefaultValues();
        return;
    }
    loadNodeValues();
    // The list is empty because the page adds no editors of its own.
    connectEditors({}, [this]() { setValueToNode(); });
}

bool varSelect_Threshold_Page::loadNodeValues()
{
    // The base of all selections would accept any of them, so the check against the kind's meta
    // object is what ties the page to its command here.
    auto* c = commandOf<NodeCommandVarSel>(m_node, m_kind);
    if (!c)
        return false;
    setBasicValues(c->getThredShold(), c->getMaxSelVarNum(), c->getForcInclude(), c->getForcExclude());
    return true;
}

bool varSelect_Threshold_Page::loadDefaultValues()
{
    // Only the threshold of the record matters, so there is no showValues step on this page.
    setBasicValues(m_kind.record().threshold, 0, {}, {});
    return true;
}

void varSelect_Threshold_Page::saveDefaultValues()
{
    VarSelPageValues v;
    v.threshold = m_held->real(m_thresholdSpin);
    m_kind.store(v);
}

bool varSelect_Threshold_Page::setValueToNode()
{
    auto* c = commandOf<NodeCommandVarSel>(m_node, m_kind);
    if (!c)
        return false;
    // The basic values are everything this page edits, so no setParm call follows.
    writeBasicValues(*c);
    return true;
}

// ------------------------------------------------------------------- pages

using S = Store;

// The record type and its getter have to belong together, or the template won't compile. The meta
// object isn't tied to them by the compiler, so it has to be matched by hand.
varSelect_UVE_PLS_ParaDlg::varSelect_UVE_PLS_ParaDlg(QObject* node)
    : varSelect_UVE_Page(node, uve<S::CommandVarSel_PLS_UVE, &S::getVarSelPLSUVE>(
                                   NodeCommandVarSelPLSUVE::staticMetaObject))
{
}

varSelect_UVE_PLSDA_ParaDlg::varSelect_UVE_PLSDA_ParaDlg(QObject* node)
    : varSelect_UVE_Page(node, uve<S::CommandVarSel_PLSDA_UVE, &S::getVarSelPLSDAUVE>(
                                   NodeCommandVarSelPLSDAUVE::staticMetaObject))
{
}

// The false flag asks for the algorithm list that isn't the PLS one; the record functions adapt
// through the getter's type.
varSelect_UVE_PCR_ParaDlg::varSelect_UVE_PCR_ParaDlg(QObject* node)
    : varSelect_UVE_Page(node, uve<S::CommandVarSel_PCR_UVE, &S::getVarSelPCRUVE>(
                                   NodeCommandVarSelPCRUVE::staticMetaObject, false))
{
}

varSelect_UVE_OPLS_ParaDlg::varSelect_UVE_OPLS_ParaDlg(QObject* node)
    : varSelect_UVE_Page(node, uve<S::CommandVarSel_OPLS_UVE, &S::getVarSelOPLSUVE>(
                                   NodeCommandVarSelOPLSUVE::staticMetaObject))
{
}

varSelect_UVE_OPLSDA_ParaDlg::varSelect_UVE_OPLSDA_ParaDlg(QObject* node)
    : varSelect_UVE_Page(node, uve<S::CommandVarSel_OPLSDA_UVE, &S::getVarSelOPLSDAUVE>(
                                   NodeCommandVarSelOPLSDAUVE::staticMetaObject))
{
}

varSelect_MCUVE_PLS_ParaDlg::varSelect_MCUVE_PLS_ParaDlg(QObject* node)
    : varSelect_MCUVE_Page(node, mcuve<S::CommandVarSel_PLS_MCUVE, &S::getVarSelPLSMCUVE>(
                                     NodeCommandVarSelPLSMCUVE::staticMetaObject))
{
}

varSelect_MCUVE_PLSDA_ParaDlg::varSelect_MCUVE_PLSDA_ParaDlg(QObject* node)
    : varSelect_MCUVE_Page(node, mcuve<S::CommandVarSel_PLSDA_MCUVE, &S::getVarSelPLSDAMCUVE>(
                                     NodeCommandVarSelPLSDAMCUVE::staticMetaObject))
{
}

// Passes false for the same reason as the PCR page of UVE.
varSelect_MCUVE_PCR_ParaDlg::varSelect_MCUVE_PCR_ParaDlg(QObject* node)
    : varSelect_MCUVE_Page(node, mcuve<S::CommandVarSel_PCR_MCUVE, &S::getVarSelPCRMCUVE>(
                                     NodeCommandVarSelPCRMCUVE::staticMetaObject, false))
{
}

varSelect_MCUVE_OPLS_ParaDlg::varSelect_MCUVE_OPLS_ParaDlg(QObject* node)
    : varSelect_MCUVE_Page(node, mcuve<S::CommandVarSel_OPLS_MCUVE, &S::getVarSelOPLSMCUVE>(
                                     NodeCommandVarSelOPLSMCUVE::staticMetaObject))
{
}

varSelect_MCUVE_OPLSDA_ParaDlg::varSelect_MCUVE_OPLSDA_ParaDlg(QObject* node)
    : varSelect_MCUVE_Page(node, mcuve<S::CommandVarSel_OPLSDA_MCUVE, &S::getVarSelOPLSDAMCUVE>(
                                     NodeCommandVarSelOPLSDAMCUVE::staticMetaObject))
{
}

// SR, VIP and S-plot pages differ only in the record and command named in these constructors; a
// new one needs both, plus an entry in the registration list.
varSelect_SR_PLS_ParaDlg::varSelect_SR_PLS_ParaDlg(QObject* node)
    : varSelect_SRandVIP_Page(node, plot<S::CommandVarSel_SR_PLS, &S::getVarSelSR_PLS>(
                                        NodeCommandVarSelSRPLS::staticMetaObject))
{
}

varSelect_SR_PLSDA_ParaDlg::varSelect_SR_PLSDA_ParaDlg(QObject* node)
    : varSelect_SRandVIP_Page(node, plot<S::CommandVarSel_SR_PLSDA, &S::getVarSelSR_PLSDA>(
                                        NodeCommandVarSelSRPLSDA::staticMetaObject))
{
}

varSelect_SR_PCR_ParaDlg::varSelect_SR_PCR_ParaDlg(QObject* node)
    : varSelect_SRandVIP_Page(node, plot<S::CommandVarSel_SR_PCR, &S::getVarSelSR_PCR>(
                                        NodeCommandVarSelSRPCR::staticMetaObject))
{
}

varSelect_SR_OPLS_ParaDlg::varSelect_SR_OPLS_ParaDlg(QObject* node)
    : varSelect_SRandVIP_Page(node, plot<S::CommandVarSel_SR_OPLS, &S::getVarSelSR_OPLS>(
                                        NodeCommandVarSelSROPLS::staticMetaObject))
{
}

varSelect_SR_OPLSDA_ParaDlg::varSelect_SR_OPLSDA_ParaDlg(QObject* node)
    : varSelect_SRandVIP_Page(node, plot<S::CommandVarSel_SR_OPLSDA, &S::getVarSelSR_OPLSDA>(
                                        NodeCommandVarSelSROPLSDA::staticMetaObject))
{
}

varSelect_VIP_PLS_ParaDlg::varSelect_VIP_PLS_ParaDlg(QObject* node)
    : varSelect_SRandVIP_Page(node, plot<S::CommandVarSel_VIP_PLS, &S::getVarSelVIP_PLS>(
                                        NodeCommandVarSelVIPPLS::staticMetaObject))
{
}

varSelect_VIP_PLSDA_ParaDlg::varSelect_VIP_PLSDA_ParaDlg(QObject* node)
    : varSelect_SRandVIP_Page(node, plot<S::CommandVarSel_VIP_PLSDA, &S::getVarSelVIP_PLSDA>(
                                        NodeCommandVarSelVIPPLSDA::staticMetaObject))
{
}

varSelect_VIP_PCR_ParaDlg::varSelect_VIP_PCR_ParaDlg(QObject* node)
    : varSelect_SRandVIP_Page(node, plot<S::CommandVarSel_VIP_PCR, &S::getVarSelVIP_PCR>(
                                        NodeCommandVarSelVIPPCR::staticMetaObject))
{
}

varSelect_VIP_OPLS_ParaDlg::varSelect_VIP_OPLS_ParaDlg(QObject* node)
    : varSelect_SRandVIP_Page(node, plot<S::CommandVarSel_VIP_OPLS, &S::getVarSelVIP_OPLS>(
                                        NodeCommandVarSelVIPOPLS::staticMetaObject))
{
}

varSelect_VIP_OPLSDA_ParaDlg::varSelect_VIP_OPLSDA_ParaDlg(QObject* node)
    : varSelect_SRandVIP_Page(node, plot<S::CommandVarSel_VIP_OPLSDA, &S::getVarSelVIP_OPLSDA>(
                                        NodeCommandVarSelVIPOPLSDA::staticMetaObject))
{
}

// An S-plot page takes the same editors and the same record layout as SR and VIP.
varSelect_OplsSPlot_ParaDlg::varSelect_OplsSPlot_ParaDlg(QObject* node)
    : varSelect_SRandVIP_Page(node, plot<S::CommandVarSel_Splot_OPLS, &S::getVarSelSplot_OPLS>(
                                        NodeCommandVarSelOplsSPlot::staticMetaObject))
{
}

varSelect_OplsDASPlot_ParaDlg::varSelect_OplsDASPlot_ParaDlg(QObject* node)
    : varSelect_SRandVIP_Page(node, plot<S::CommandVarSel_Splot_OPLSDA, &S::getVarSelSplot_OPLSDA>(
                                        NodeCommandVarSelOplsDASPlot::staticMetaObject))
{
}

// No range is given, so the default limits and step of the base constructor apply.
varSelect_FisherCoeff_ParaDlg::varSelect_FisherCoeff_ParaDlg(QObject* node)
    : varSelect_Threshold_Page(node, threshold<S::CommandVarSel_FisherCoefficient, &S::getVarSelFisherCoefficient>(
                                         NodeCommandVarSelFisherCoeff::staticMetaObject))
{
}

// The threshold here runs from 0.01 to 0.99 in steps of 0.01, so neither 0 nor 1 can be entered.
varSelect_StepMLR_ParaDlg::varSelect_StepMLR_ParaDlg(QObject* node)
    : varSelect_Threshold_Page(node,
                               threshold<S::CommandVarSel_StepMLR, &S::getVarSelStepMLR>(
                                   NodeCommandVarSelStepMLR::staticMetaObject),
                               0.01, 0.99, 0.01)
{
}

varSelect_WeightedW_ParaDlg::varSelect_WeightedW_ParaDlg(QObject* node)
    : varSelect_Threshold_Page(node, threshold<S::CommandVarSel_WeightedW, &S::getVarSelWeightedW>(
                                         NodeCommandVarSelWeightedW::staticMetaObject))
{
}

varSelect_UnweightedW_ParaDlg::varSelect_UnweightedW_ParaDlg(QObject* node)
    : varSelect_Threshold_Page(node, threshold<S::CommandVarSel_UnweightedW, &S::getVarSelUnweightedW>(
                                         NodeCommandVarSelUnweightedW::staticMetaObject))
{
}

// ------------------------------------------------------------ registration

namespace {

// The lambda runs while the constant is initialised, and its return value merely gives the
// constant something to hold.
const bool registered = [] {
    // Each entry ties a page to a command and names the shared class that implements its loading
    // and writing. The command must be the one the page's constructor puts into its kind: with a
    // different one, commandOf would give null and the page would neither show nor change the
    // node's values.
    for (const PanelRegistry::Maker& m : {
             maker<varSelect_UVE_PLS_ParaDlg, varSelect_UVE_Page>(NodeCommandVarSelPLSUVE::staticMetaObject),
             maker<varSelect_UVE_PLSDA_ParaDlg, varSelect_UVE_Page>(NodeCommandVarSelPLSDAUVE::staticMetaObject),
             maker<varSelect_UVE_PCR_ParaDlg, varSelect_UVE_Page>(NodeCommandVarSelPCRUVE::staticMetaObject),
             maker<varSelect_UVE_OPLS_ParaDlg, varSelect_UVE_Page>(NodeCommandVarSelOPLSUVE::staticMetaObject),
             maker<varSelect_UVE_OPLSDA_ParaDlg, varSelect_UVE_Page>(NodeCommandVarSelOPLSDAUVE::staticMetaObject),
             maker<varSelect_MCUVE_PLS_ParaDlg, varSelect_MCUVE_Page>(NodeCommandVarSelPLSMCUVE::staticMetaObject),
             maker<varSelect_MCUVE_PLSDA_ParaDlg, varSelect_MCUVE_Page>(NodeCommandVarSelPLSDAMCUVE::staticMetaObject),
             maker<varSelect_MCUVE_PCR_ParaDlg, varSelect_MCUVE_Page>(NodeCommandVarSelPCRMCUVE::staticMetaObject),
             maker<varSelect_MCUVE_OPLS_ParaDlg, varSelect_MCUVE_Page>(NodeCommandVarSelOPLSMCUVE::staticMetaObject),
             maker<varSelect_MCUVE_OPLSDA_ParaDlg, varSelect_MCUVE_Page>(NodeCommandVarSelOPLSDAMCUVE::staticMetaObject),
             maker<varSelect_SR_PLS_ParaDlg, varSelect_SRandVIP_Page>(NodeCommandVarSelSRPLS::staticMetaObject),
             maker<varSelect_SR_PLSDA_ParaDlg, varSelect_SRandVIP_Page>(NodeCommandVarSelSRPLSDA::staticMetaObject),
             maker<varSelect_SR_PCR_ParaDlg, varSelect_SRandVIP_Page>(NodeCommandVarSelSRPCR::staticMetaObject),
             maker<varSelect_SR_OPLS_ParaDlg, varSelect_SRandVIP_Page>(NodeCommandVarSelSROPLS::staticMetaObject),
             maker<varSelect_SR_OPLSDA_ParaDlg, varSelect_SRandVIP_Page>(NodeCommandVarSelSROPLSDA::staticMetaObject),
             maker<varSelect_VIP_PLS_ParaDlg, varSelect_SRandVIP_Page>(NodeCommandVarSelVIPPLS::staticMetaObject),
             maker<varSelect_VIP_PLSDA_ParaDlg, varSelect_SRandVIP_Page>(NodeCommandVarSelVIPPLSDA::staticMetaObject),
             maker<varSelect_VIP_PCR_ParaDlg, varSelect_SRandVIP_Page>(NodeCommandVarSelVIPPCR::staticMetaObject),
             maker<varSelect_VIP_OPLS_ParaDlg, varSelect_SRandVIP_Page>(NodeCommandVarSelVIPOPLS::staticMetaObject),
             maker<varSelect_VIP_OPLSDA_ParaDlg, varSelect_SRandVIP_Page>(NodeCommandVarSelVIPOPLSDA::staticMetaObject),
             maker<varSelect_OplsSPlot_ParaDlg, varSelect_SRandVIP_Page>(NodeCommandVarSelOplsSPlot::staticMetaObject),
             maker<varSelect_OplsDASPlot_ParaDlg, varSelect_SRandVIP_Page>(NodeCommandVarSelOplsDASPlot::staticMetaObject),
             maker<varSelect_FisherCoeff_ParaDlg, varSelect_Threshold_Page>(NodeCommandVarSelFisherCoeff::staticMetaObject),
             maker<varSelect_StepMLR_ParaDlg, varSelect_Threshold_Page>(NodeCommandVarSelStepMLR::staticMetaObject),
             maker<varSelect_WeightedW_ParaDlg, varSelect_Threshold_Page>(NodeCommandVarSelWeightedW::staticMetaObject),
             maker<varSelect_UnweightedW_ParaDlg, varSelect_Threshold_Page>(NodeCommandVarSelUnweightedW::staticMetaObject),
         })
        PanelRegistry::registerMaker(m);
    // Reached after the whole list has been handed to the registry.
    return true;
}();

} // namespace
