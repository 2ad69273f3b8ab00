#include "panels/SmoothingDerivativePropertyDlgs.h"

#include "panels/HeldValues.h"
#include "panels/PanelParts.h"

#include "prefs/NodeDefultValue.h"
#include "pretreat/NodeCommandPretreatDerivativeMethods.h"
#include "pretreat/NodeCommandPretreatSmoothingMethods.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>

using namespace VLT::Interfaces;
using PanelParts::addPair;
using PanelParts::intBox;
using PanelParts::kMaxSize;
using PanelParts::realBox;
using PanelParts::wire;

namespace {

NodeDefultValue& store()
{
    return *NodeDefultValue::Instance();
}

QGroupBox* groupBox(QGridLayout* grid)
{
    auto* box = new QGroupBox(QCoreApplication::translate("ParameterPanels", "Parameters Setting."));
    box->setLayout(grid);
    return box;
}

// The synchronisation row (only when asked for) and the window-size row;
// returns the next free row.
int addWindowRows(QGridLayout* grid, bool synchronize, QCheckBox*& check, QSpinBox*& left, QSpinBox*& right)
{
    int row = 0;
    if (synchronize) {
        check = new QCheckBox(QCoreApplication::translate("ParameterPanels", "Window Size Synchronization"));
        check->setChecked(true);
        grid->addWidget(check, row++, 0, 1, 4);
    }
    left = intBox(1, kMaxSize);
    right = intBox(1, kMaxSize);
    addPair(grid, row, 0, QCoreApplication::translate("ParameterPanels", "Left Window Size"), left);
    addPair(grid, row, 1, QCoreApplication::translate("ParameterPanels", "Right Window Size"), right);
    return row + 1;
}

// The box that changed sets the other one; an equal value ends the exchange.
void follow(const QObject* sender, const QCheckBox* check, QSpinBox* left, QSpinBox* right)
{
    if (!check || !check->isChecked())
        return;
    if (sender == left)
        right->setValue(left->value());
    else if (sender == right)
        left->setValue(right->value());
}

void alignRight(int state, QSpinBox* left, QSpinBox* right)
{
    if (state == Qt::Checked)
        right->setValue(left->value());
}

template<typename Panel>
void wireSynchronisation(Panel* panel)
{
    if (!panel->m_syncBox)
        return;
    for (QSpinBox* box : {panel->m_left, panel->m_right})
        QObject::connect(box, QOverload<int>::of(&QSpinBox::valueChanged), panel, &Panel::synchronizeWndSizeSlot);
    QObject::connect(panel->m_syncBox, &QCheckBox::stateChanged, panel, &Panel::whetherSynchronizeWndSizeSlot);
}

// The polynomial order stays below the window: 1 .. left + right - 1.
void limitDegree(QSpinBox* degree, const QSpinBox* left, const QSpinBox* right)
{
    degree->setRange(1, std::max(1, left->value() + right->value() - 1));
}

bool oddGapOrder(int order)
{
    return order == 1 || order == 3;
}

// An even value where the rule wants it odd drops to the odd value below.
void makeOdd(QSpinBox* box)
{
    if (box->value() % 2 == 0)
        box->setValue(std::max(1, box->value() - 1));
}

} // namespace

// ------------------------------------------------- Savitzky-Golay derivative

pretreatDerivativeSGPropertyDlg::pretreatDerivativeSGPropertyDlg(QObject* node, QWidget*, bool synchronize)
    : QDialog(nullptr), m_node(node), m_synchronize(synchronize), m_held(new HeldValues(this))
{
    auto* grid = new QGridLayout;
    const int row = addWindowRows(grid, m_synchronize, m_syncBox, m_left, m_right);
    m_degree = intBox(1, kMaxSize);
    m_derivative = intBox(1, kMaxSize);
    addPair(grid, row, 0, tr("Polynomial Order"), m_degree);
    addPair(grid, row, 1, tr("Derivative Order"), m_derivative);
    m_paraGroupBox = groupBox(grid);

    getParas();

    for (QSpinBox* box : {m_left, m_right, m_degree, m_derivative})
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, &pretreatDerivativeSGPropertyDlg::setParas);
    for (QSpinBox* box : {m_left, m_right, m_degree, m_derivative})
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, &pretreatDerivativeSGPropertyDlg::paraChanged);
    for (QSpinBox* box : {m_left, m_right})
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this,
                &pretreatDerivativeSGPropertyDlg::doWhenParaWndSizeChanged);
    connect(m_degree, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &pretreatDerivativeSGPropertyDlg::doWhenParaDegreeChanged);
    wireSynchronisation(this);
}

pretreatDerivativeSGPropertyDlg::~pretreatDerivativeSGPropertyDlg()
{
    PanelParts::dropUnplacedBox(m_paraGroupBox);
}

void pretreatDerivativeSGPropertyDlg::doWhenParaWndSizeChanged()
{
    limitDegree(m_degree, m_left, m_right);
}

void pretreatDerivativeSGPropertyDlg::doWhenParaDegreeChanged()
{
    m_derivative->setRange(1, std::min(m_degree->value(), 3));
}

void pretreatDerivativeSGPropertyDlg::getParas()
{
    auto* command = qobject_cast<NodeCommandPretreatDerivativeSG*>(m_node);
    if (!command)
        return;
    m_held->loadSpin(m_left, command->getWndSize_L());
    m_held->loadSpin(m_right, command->getWndSize_R());
    m_held->loadSpin(m_degree, command->getDegree());
    m_held->loadSpin(m_derivative, command->getDerivative());
}

void pretreatDerivativeSGPropertyDlg::setParas()
{
    if (auto* command = qobject_cast<NodeCommandPretreatDerivativeSG*>(m_node))
        command->setParm(m_held->spinInt(m_left), m_held->spinInt(m_right), m_held->spinInt(m_degree),
                         m_held->spinInt(m_derivative));
}

void pretreatDerivativeSGPropertyDlg::synchronizeWndSizeSlot()
{
    follow(sender(), m_syncBox, m_left, m_right);
}

void pretreatDerivativeSGPropertyDlg::whetherSynchronizeWndSizeSlot(int state)
{
    alignRight(state, m_left, m_right);
}

void pretreatDerivativeSGPropertyDlg::loadDefaultValues()
{
    m_held->releaseAll();
    const auto& record = store().getDerivativeSG();
    m_left->setValue(record.m_nWndSize_L);
    m_right->setValue(record.m_nWndSize_R);
    m_degree->setValue(record.m_nDegree);
    m_derivative->setValue(record.m_nDerivative);
}

// ------------------------------------------------- Savitzky-Golay smoothing

PreSmoothingSGPropertyDlg::PreSmoothingSGPropertyDlg(QObject* node, QWidget*, bool synchronize)
    : QDialog(nullptr), m_node(node), m_synchronize(synchronize), m_held(new HeldValues(this))
{
    auto* grid = new QGridLayout;
    const int row = addWindowRows(grid, m_synchronize, m_syncBox, m_left, m_right);
    m_degree = intBox(1, kMaxSize);
    addPair(grid, row, 0, tr("Polynomial Order"), m_degree);
    m_paraGroupBox = groupBox(grid);

    getParas();

    for (QSpinBox* box : {m_left, m_right, m_degree})
        wire(this, box);
    for (QSpinBox* box : {m_left, m_right})
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this,
                &PreSmoothingSGPropertyDlg::doWhenParaWndSizeChanged);
    wireSynchronisation(this);
}

PreSmoothingSGPropertyDlg::~PreSmoothingSGPropertyDlg()
{
    PanelParts::dropUnplacedBox(m_paraGroupBox);
}

void PreSmoothingSGPropertyDlg::doWhenParaWndSizeChanged()
{
    limitDegree(m_degree, m_left, m_right);
}

void PreSmoothingSGPropertyDlg::getParas()
{
    auto* command = qobject_cast<NodeCommandPretreatSmoothingSG*>(m_node);
    if (!command)
        return;
    m_held->loadSpin(m_left, command->getWndSize_L());
    m_held->loadSpin(m_right, command->getWndSize_R());
    m_held->loadSpin(m_degree, command->getDegree());
}

void PreSmoothingSGPropertyDlg::setParas()
{
    if (auto* command = qobject_cast<NodeCommandPretreatSmoothingSG*>(m_node))
        command->setParm(m_held->spinInt(m_left), m_held->spinInt(m_right), m_held->spinInt(m_degree));
}

void PreSmoothingSGPropertyDlg::synchronizeWndSizeSlot()
{
    follow(sender(), m_syncBox, m_left, m_right);
}

void PreSmoothingSGPropertyDlg::whetherSynchronizeWndSizeSlot(int state)
{
    alignRight(state, m_left, m_right);
}

void PreSmoothingSGPropertyDlg::loadDefaultValues()
{
    m_held->releaseAll();
    const auto& record = store().getSmoothingSG();
    m_left->setValue(record.m_nWndSize_L);
    m_right->setValue(record.m_nWndSize_R);
    m_degree->setValue(record.m_nDegree);
}

// --------------------------------------------------------- Gaussian filter

PreSmoothingGaussiaFilterPropertyDlg::PreSmoothingGaussiaFilterPropertyDlg(QObject* node, QWidget* parent,
                                                                           bool synchronize)
    : QDialog(parent), m_node(node), m_synchronize(synchronize), m_held(new HeldValues(this))
{
    auto* grid = new QGridLayout;
    const int row = addWindowRows(grid, m_synchronize, m_syncBox, m_left, m_right);
    m_std = realBox(0.1, kMaxSize, 2, 0.1);
    addPair(grid, row, 0, tr("Standard Deviation"), m_std);
    m_paraGroupBox = groupBox(grid);

    getParas();

    wire(this, m_left);
    wire(this, m_right);
    wire(this, m_std);
    wireSynchronisation(this);
}

PreSmoothingGaussiaFilterPropertyDlg::~PreSmoothingGaussiaFilterPropertyDlg()
{
    PanelParts::dropUnplacedBox(m_paraGroupBox);
}

void PreSmoothingGaussiaFilterPropertyDlg::getParas()
{
    auto* command = qobject_cast<NodeCommandPretreatSmoothingGaussiaFilter*>(m_node);
    if (!command)
        return;
    m_held->loadSpin(m_left, command->getWndSize_L());
    m_held->loadSpin(m_right, command->getWndSize_R());
    m_held->loadReal(m_std, command->getSTD());
}

void PreSmoothingGaussiaFilterPropertyDlg::setParas()
{
    if (auto* command = qobject_cast<NodeCommandPretreatSmoothingGaussiaFilter*>(m_node))
        command->setParm(m_held->spinInt(m_left), m_held->spinInt(m_right), m_held->real(m_std));
}

void PreSmoothingGaussiaFilterPropertyDlg::synchronizeWndSizeSlot()
{
    follow(sender(), m_syncBox, m_left, m_right);
}

void PreSmoothingGaussiaFilterPropertyDlg::whetherSynchronizeWndSizeSlot(int state)
{
    alignRight(state, m_left, m_right);
}

void PreSmoothingGaussiaFilterPropertyDlg::loadDefaultValues()
{
    m_held->releaseAll();
    const auto& record = store().getGaussiaFilter();
    m_left->setValue(record.m_nWndSize_L);
    m_right->setValue(record.m_nWndSize_R);
    m_std->setValue(record.m_fSTD);
}

// ---------------------------------------------------------- moving average

PreSmoothingMoveAveragePropertyDlg::PreSmoothingMoveAveragePropertyDlg(QObject* node, QWidget* parent,
                                                                       bool synchronize)
    : QWidget(parent), m_node(node), m_synchronize(synchronize), m_held(new HeldValues(this))
{
    auto* grid = new QGridLayout;
    addWindowRows(grid, m_synchronize, m_syncBox, m_left, m_right);
    m_paraGroupBox = groupBox(grid);

    getParas();

    wire(this, m_left);
    wire(this, m_right);
    wireSynchronisation(this);
}

PreSmoothingMoveAveragePropertyDlg::~PreSmoothingMoveAveragePropertyDlg()
{
    PanelParts::dropUnplacedBox(m_paraGroupBox);
}

void PreSmoothingMoveAveragePropertyDlg::getParas()
{
    auto* command = qobject_cast<NodeCommandPretreatSmoothingMoveAverage*>(m_node);
    if (!command)
        return;
    m_held->loadSpin(m_left, command->getWndSize_L());
    m_held->loadSpin(m_right, command->getWndSize_R());
}

void PreSmoothingMoveAveragePropertyDlg::setParas()
{
    if (auto* command = qobject_cast<NodeCommandPretreatSmoothingMoveAverage*>(m_node))
        command->setParm(m_held->spinInt(m_left), m_held->spinInt(m_right));
}

void PreSmoothingMoveAveragePropertyDlg::synchronizeWndSizeSlot()
{
    follow(sender(), m_syncBox, m_left, m_right);
}

void PreSmoothingMoveAveragePropertyDlg::whetherSynchronizeWndSizeSlot(int state)
{
    alignRight(state, m_left, m_right);
}

void PreSmoothingMoveAveragePropertyDlg::loadDefaultValues()
{
    m_held->releaseAll();
    const auto& record = store().getMoveAverage();
    m_left->setValue(record.m_nWndSize_L);
    m_right->setValue(record.m_nWndSize_R);
}

// ----------------------------------------------------------- median filter

preSmoothingMedianFilterPropertyDlg::preSmoothingMedianFilterPropertyDlg(QObject* node, QWidget*, bool synchronize)
    : QDialog(nullptr), m_node(node), m_synchronize(synchronize), m_held(new HeldValues(this))
{
    auto* grid = new QGridLayout;
    addWindowRows(grid, m_synchronize, m_syncBox, m_left, m_right);
    m_paraGroupBox = groupBox(grid);

    getParas();

    wire(this, m_left);
    wire(this, m_right);
    wireSynchronisation(this);
}

preSmoothingMedianFilterPropertyDlg::~preSmoothingMedianFilterPropertyDlg()
{
    PanelParts::dropUnplacedBox(m_paraGroupBox);
}

void preSmoothingMedianFilterPropertyDlg::getParas()
{
    auto* command = qobject_cast<NodeCommandPretreatSmoothingMedianFilter*>(m_node);
    if (!command)
        return;
    m_held->loadSpin(m_left, command->getWndSize_L());
    m_held->loadSpin(m_right, command->getWndSize_R());
}

void preSmoothingMedianFilterPropertyDlg::setParas()
{
    if (auto* command = qobject_cast<NodeCommandPretreatSmoothingMedianFilter*>(m_node))
        command->setParm(m_held->spinInt(m_left), m_held->spinInt(m_right));
}

void preSmoothingMedianFilterPropertyDlg::synchronizeWndSizeSlot()
{
    follow(sender(), m_syncBox, m_left, m_right);
}

void preSmoothingMedianFilterPropertyDlg::whetherSynchronizeWndSizeSlot(int state)
{
    alignRight(state, m_left, m_right);
}

void preSmoothingMedianFilterPropertyDlg::loadDefaultValues()
{
    m_held->releaseAll();
    const auto& record = store().getMedianFilter();
    m_left->setValue(record.m_nWndSize_L);
    m_right->setValue(record.m_nWndSize_R);
}

// ------------------------------------------------------ gap-segment derivative

PreDerivativeGapSegPropertyDlg::PreDerivativeGapSegPropertyDlg(QObject* node, QWidget*)
    : QDialog(nullptr), m_node(node), m_held(new HeldValues(this))
{
    m_segment = intBox(1, kMaxSize, 2);
    m_gap = intBox(1, kMaxSize, 2);
    m_order = intBox(1, 4);
    auto* grid = new QGridLayout;
    addPair(grid, 0, 0, tr("Segment Size"), m_segment);
    addPair(grid, 0, 1, tr("Gap Size"), m_gap);
    addPair(grid, 1, 0, tr("Derivative Order"), m_order);
    m_paraGroupBox = groupBox(grid);

    getParas();

    // Gap and segment tell the host only once they obey the odd-size rule.
    connect(m_segment, QOverload<int>::of(&QSpinBox::valueChanged), this, &PreDerivativeGapSegPropertyDlg::setParas);
    connect(m_gap, QOverload<int>::of(&QSpinBox::valueChanged), this, &PreDerivativeGapSegPropertyDlg::setParas);
    wire(this, m_order);
    connect(m_gap, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &PreDerivativeGapSegPropertyDlg::on_mSpinGap_Changed);
    connect(m_segment, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &PreDerivativeGapSegPropertyDlg::on_mSpinSeg_Changed);
    for (QSpinBox* box : {m_order, m_segment, m_gap})
        connect(box, &QSpinBox::editingFinished, this, &PreDerivativeGapSegPropertyDlg::EvenOrOdd);
}

PreDerivativeGapSegPropertyDlg::~PreDerivativeGapSegPropertyDlg()
{
    PanelParts::dropUnplacedBox(m_paraGroupBox);
}

void PreDerivativeGapSegPropertyDlg::EvenOrOdd()
{
    if (oddGapOrder(m_order->value())) {
        m_gap->setToolTip(QStringLiteral("now nGap must be odd"));
        makeOdd(m_gap);
        m_segment->setToolTip(QString());
    } else {
        m_segment->setToolTip(QStringLiteral("now nSeg must be odd"));
        makeOdd(m_segment);
        m_gap->setToolTip(QString());
    }
}

void PreDerivativeGapSegPropertyDlg::on_mSpinGap_Changed()
{
    if (oddGapOrder(m_order->value()) && m_gap->value() % 2 == 1)
        emit paraChanged();
}

void PreDerivativeGapSegPropertyDlg::on_mSpinSeg_Changed()
{
    if (!oddGapOrder(m_order->value()) && m_segment->value() % 2 == 1)
        emit paraChanged();
}

void PreDerivativeGapSegPropertyDlg::getParas()
{
    auto* command = qobject_cast<NodeCommandPretreatDerivativeGapSeg*>(m_node);
    if (!command)
        return;
    m_held->loadSpin(m_segment, command->getSeg());
    m_held->loadSpin(m_gap, command->getGap());
    m_held->loadSpin(m_order, command->getDerivative());
}

void PreDerivativeGapSegPropertyDlg::setParas()
{
    if (auto* command = qobject_cast<NodeCommandPretreatDerivativeGapSeg*>(m_node))
        command->setParm(m_held->spinInt(m_segment), m_held->spinInt(m_gap), m_held->spinInt(m_order));
}

void PreDerivativeGapSegPropertyDlg::loadDefaultValues()
{
    m_held->releaseAll();
    const auto& record = store().getGapSeg();
    m_segment->setValue(record.m_nSeg);
    m_gap->setValue(record.m_nGap);
    m_order->setValue(record.m_nDerivative);
}

// -------------------------------------------------------------- gap derivative

preDerivativeGapPropertyDlg::preDerivativeGapPropertyDlg(QObject* node, QWidget*)
    : QDialog(nullptr), m_node(node), m_held(new HeldValues(this))
{
    m_gap = intBox(1, kMaxSize, 2);
    m_order = intBox(1, 4);
    auto* grid = new QGridLayout;
    addPair(grid, 0, 0, tr("Gap Size"), m_gap);
    addPair(grid, 0, 1, tr("Derivative Order"), m_order);
    m_paraGroupBox = groupBox(grid);

    getParas();

    connect(m_gap, QOverload<int>::of(&QSpinBox::valueChanged), this, &preDerivativeGapPropertyDlg::setParas);
    wire(this, m_order);
    connect(m_gap, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &preDerivativeGapPropertyDlg::on_mSpinNGap_Changed);
    for (QSpinBox* box : {m_order, m_gap})
        connect(box, &QSpinBox::editingFinished, this, &preDerivativeGapPropertyDlg::EvenOrOdd);
}

preDerivativeGapPropertyDlg::~preDerivativeGapPropertyDlg()
{
    PanelParts::dropUnplacedBox(m_paraGroupBox);
}

void preDerivativeGapPropertyDlg::EvenOrOdd()
{
    if (oddGapOrder(m_order->value())) {
        m_gap->setToolTip(QStringLiteral("nGap must be odd"));
        makeOdd(m_gap);
    } else {
        m_gap->setToolTip(QString());
    }
}

void preDerivativeGapPropertyDlg::on_mSpinNGap_Changed()
{
    if (!(oddGapOrder(m_order->value()) && m_gap->value() % 2 == 0))
        emit paraChanged();
}

void preDerivativeGapPropertyDlg::getParas()
{
    auto* command = qobject_cast<NodeCommandPretreatDerivativeGap*>(m_node);
    if (!command)
        return;
    m_held->loadSpin(m_gap, command->getGap());
    m_held->loadSpin(m_order, command->getDerivative());
}

void preDerivativeGapPropertyDlg::setParas()
{
    if (auto* command = qobject_cast<NodeCommandPretreatDerivativeGap*>(m_node))
        command->setParm(m_held->spinInt(m_gap), m_held->spinInt(m_order));
}

void preDerivativeGapPropertyDlg::loadDefaultValues()
{
    m_held->releaseAll();
    const auto& record = store().getGap();
    m_gap->setValue(record.m_nGap);
    m_order->setValue(record.m_nDerivative);
}

// ----------------------------------------------------------- difference derivative

preDerivativeDiffPropertyDlg::preDerivativeDiffPropertyDlg(QObject* node, QWidget*)
    : QDialog(nullptr), m_node(node), m_held(new HeldValues(this))
{
    m_order = intBox(1, kMaxSize);
    auto* grid = new QGridLayout;
    addPair(grid, 0, 0, tr("Derivative Order"), m_order);
    m_paraGroupBox = groupBox(grid);

    getParas();

    wire(this, m_order);
}

preDerivativeDiffPropertyDlg::~preDerivativeDiffPropertyDlg()
{
    PanelParts::dropUnplacedBox(m_paraGroupBox);
}

void preDerivativeDiffPropertyDlg::getParas()
{
    if (auto* command = qobject_cast<NodeCommandPretreatDerivativeDiff*>(m_node))
        m_held->loadSpin(m_order, command->getOrder());
}

void preDerivativeDiffPropertyDlg::setParas()
{
    if (auto* command = qobject_cast<NodeCommandPretreatDerivativeDiff*>(m_node))
        command->setParm(m_held->spinInt(m_order));
}

void preDerivativeDiffPropertyDlg::loadDefaultValues()
{
    m_held->releaseAll();
    m_order->setValue(store().getDerivativeDiff().m_nOrder);
}

// ------------------------------------------------- penalised least squares

preSmoothingPLSPropertyDlg::preSmoothingPLSPropertyDlg(QObject* node, QWidget* parent)
    : QWidget(parent), m_node(node), m_held(new HeldValues(this))
{
    m_lambda = realBox(1.0, kMaxSize);
    m_diffOrder = intBox(1, kMaxSize);
    auto* grid = new QGridLayout;
    addPair(grid, 0, 0, tr("Lambda Value"), m_lambda);
    addPair(grid, 0, 1, tr("Order Difference"), m_diffOrder);
    m_paraGroupBox = groupBox(grid);

    getParas();

    wire(this, m_lambda);
    wire(this, m_diffOrder);
}

preSmoothingPLSPropertyDlg::~preSmoothingPLSPropertyDlg()
{
    PanelParts::dropUnplacedBox(m_paraGroupBox);
}

void preSmoothingPLSPropertyDlg::getParas()
{
    auto* command = qobject_cast<NodeCommandPretreatSmoothingPLS*>(m_node);
    if (!command)
        return;
    m_held->loadReal(m_lambda, command->getLambda());
    m_held->loadSpin(m_diffOrder, command->getDiffOrder());
}

void preSmoothingPLSPropertyDlg::setParas()
{
    if (auto* command = qobject_cast<NodeCommandPretreatSmoothingPLS*>(m_node))
        command->setParm(m_held->real(m_lambda), m_held->spinInt(m_diffOrder));
}

void preSmoothingPLSPropertyDlg::loadDefaultValues()
{
    m_held->releaseAll();
    const auto& record = store().getSmoothingPLS();
    m_lambda->setValue(record.m_dLambda);
    m_diffOrder->setValue(record.m_nDiffOrder);
}
