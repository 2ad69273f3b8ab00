/*
 * Edits the parameters of one moving-window PLS command, or the stored defaults when the page is
 * built without a node. Both sources fill the editors through setMWPLSValues; values leave through
 * setValueToNode or saveDefaultValues, and m_held stands between the editors and either target.
 * The window size steers the component box, whose upper bound is reset whenever the window
 * changes. A constant at the end enters the page in the panel registry.
 */
#include "varsel/pages/VarSelMWPLSPage.h"

#include "panels/HeldValues.h"
#include "panels/PanelParts.h"
#include "varsel/pages/PageParts.h"

#include "prefs/NodeDefultValue.h"
#include "varsel/NodeCommandVarSelMW.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

using namespace VLT::Interfaces;
using namespace VarSelPageParts;
using PanelParts::addPair;
using Store = NodeDefultValue;
using Center = VLT::CDataPretreat::CenterMethod;
using Scale = VLT::CDataPretreat::ScaleMethod;

namespace {

NodeCommandVarSelMWPLS* mwplsOf(QObject* node)
{
    // qobject_cast gives null for a null node as well as for another class, so callers need a
    // single test.
    return qobject_cast<NodeCommandVarSelMWPLS*>(node);
}

} // namespace

varSelect_MWPLS_ParaDlg::varSelect_MWPLS_ParaDlg(QObject* node) : basicParaDlg(node)
{
    createBasicWidgets(createMWPLSWidgets(), !node);
    if (!node) {
        loadDefaultValues();
        return;
    }
    loadNodeValues();
    // Connecting after the load keeps setValueToNode from running while the editors are still
    // being filled. A defaults page returns earlier and connects nothing here.
    connectEditors({m_algorithmCombo, m_centerCombo, m_scaleCombo, m_maxPCSpin, m_wndSizeSpin},
                   [this]() { setValueToNode(); });
}

QWidget* varSelect_MWPLS_ParaDlg::createMWPLSWidgets()
{
    m_wndSizeSpin = PanelParts::intBox(7, 5000);
    m_wndSizeSpin->setToolTip(QStringLiteral("please input odd data"));
    m_maxPCSpin = PanelParts::intBox(1, m_wndSizeSpin->value());
    // Parity waits for the end of editing: while 121 is typed the box passes through 12, which
    // would otherwise turn into 15 at once.
    connect(m_wndSizeSpin, &QSpinBox::editingFinished, this, &varSelect_MWPLS_ParaDlg::validateEvenOrOddQuality);
    connect(m_wndSizeSpin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &varSelect_MWPLS_ParaDlg::doWhenWndSizeChanged);
    // This list gets no cell in the grid below, yet its value is loaded and written like the
    // others.
    m_algorithmCombo = algorithmList(true, this);
    m_centerCombo = centringList();
    m_scaleCombo = scalingList();

    auto* grid = new QGridLayout;
    addPair(grid, 0, 0, tr("Maximum Number of PCs"), m_maxPCSpin);
    addPair(grid, 0, 1, tr("Window Size"), m_wndSizeSpin);
    grid->addWidget(new QLabel(tr("Number of Total Variables")), 1, 0);
    addPair(grid, 2, 0, tr("Centering Methods"), m_centerCombo);
    addPair(grid, 2, 1, tr("Scaling Methods"), m_scaleCombo);
    return m_methodWidget = container(grid);
}

void varSelect_MWPLS_ParaDlg::setMWPLSValues(int maxPC, int wndSize, int algorithm, int center, int scale)
{
    // The window goes before the components, because a window change resets the range that the
    // component count must fit.
    m_held->loadSpin(m_wndSizeSpin, wndSize);
    m_held->loadSpin(m_maxPCSpin, maxPC);
    m_held->loadList(m_algorithmCombo, algorithm);
    m_held->loadList(m_centerCombo, center);
    m_held->loadList(m_scaleCombo, scale);
}

bool varSelect_MWPLS_ParaDlg::loadNodeValues()
{
    const NodeCommandVarSelMWPLS* c = mwplsOf(m_node);
    if (!c)
        return false;
    setMWPLSValues(c->getMaxPC(), c->getWndSize(), c->getAlgorithm(), c->getCenterMethod(), c->getScaleMethod());
    setBasicValues(c->getThredShold(), c->getMaxSelVarNum(), c->getForcInclude(), c->getForcExclude());
    return true;
}

bool varSelect_MWPLS_ParaDlg::loadDefaultValues()
{
    const Store::CommandVarSel_MWPLS& r = Store::Instance()->getVarSelMWPLS();
    setMWPLSValues(r.getMaxPC(), r.getWndSize(), r.getAlgorithm(), r.getCenterMethod(), r.getScaleMethod());
    // The defaults record supplies just a threshold here, so the other basic values start as zero
    // and empty lists.
    setBasicValues(r.getThreShold(), 0, {}, {});
    return true;
}

void varSelect_MWPLS_ParaDlg::saveDefaultValues()
{
    Store::CommandVarSel_MWPLS& r = Store::Instance()->getVarSelMWPLS();
    r.setDefaultParm(m_held->spinInt(m_maxPCSpin), m_held->spinInt(m_wndSizeSpin),
                     VLT::PLS1::PLS_Algorithm(m_held->listInt(m_algorithmCombo)),
                     Center(m_held->listInt(m_centerCombo)), Scale(m_held->listInt(m_scaleCombo)));
    r.setDefaultParm2(m_held->real(m_thresholdSpin));
}

bool varSelect_MWPLS_ParaDlg::setValueToNode()
{
    NodeCommandVarSelMWPLS* c = mwplsOf(m_node);
    if (!c)
        return false;
    writeBasicValues(*c);
    c->setParm(m_held->spinInt(m_maxPCSpin), m_held->spinInt(m_wndSizeSpin), m_held->listInt(m_algorithmCombo),
               Center(m_held->listInt(m_centerCombo)), Scale(m_held->listInt(m_scaleCombo)));
    return true;
}

void varSelect_MWPLS_ParaDlg::validateEvenOrOddQuality()
{
    // An even value can't equal 15, so this is a real change and emits valueChanged, which sets
    // the component range to 1 to 14.
    if (m_wndSizeSpin->value() % 2 == 0)
        m_wndSizeSpin->setValue(15);
}

void varSelect_MWPLS_ParaDlg::doWhenWndSizeChanged(int)
{
    // setRange also clamps the current value: with 12 components, shrinking the window from 21 to
    // 9 leaves 8.
    m_maxPCSpin->setRange(1, m_wndSizeSpin->value() - 1);
}

namespace {

// The initialiser does the registration, so no function has to call it.
const bool registered = PanelRegistry::registerMaker(
    maker<varSelect_MWPLS_ParaDlg>(NodeCommandVarSelMWPLS::staticMetaObject));

} // namespace
