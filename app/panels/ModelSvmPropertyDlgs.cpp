/*
 * Shows a node's libsvm record and cross-validation settings in editors, and writes them back as a
 * whole on each change. Both panels load before layoutWidgets connects the editors, so loading
 * alone writes nothing to the node. On an edit, the slot copies the node's record, replaces the
 * shown fields and passes the rest of the node's settings through setParm unchanged. Numbers an
 * editor cannot show exactly go through m_held in both directions, so loading and writing must use
 * matching calls.
 */
#include "panels/ModelSvmPropertyDlgs.h"

#include "panels/HeldValues.h"
#include "panels/PanelLists.h"

#include "commands/NodeCommandModelSVC.h"
#include "commands/NodeCommandModelSVR.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

using namespace VLT::Interfaces;

namespace {

VLT::CDataPretreat::CenterMethod center(int v)
{
    return VLT::CDataPretreat::CenterMethod(v);
}

VLT::CDataPretreat::ScaleMethod scale(int v)
{
    return VLT::CDataPretreat::ScaleMethod(v);
}

// The numbers are libsvm's kernel_type codes. They run from 0 in list order, which loadByPosition
// depends on.
void fillKernel(QComboBox* list)
{
    PanelLists::addEntries(list, {{"Linear", 0}, {"Polynomial", 1}, {"Radial Basis Function", 2}, {"Sigmoid", 3}});
}

// The SVC lists are loaded by position (positions equal the values); a value
// with no position leaves the list as it is.
void loadByPosition(HeldValues& held, QComboBox* list, int value)
{
    // With four kernels, positions 0 to 3 are accepted. A kernel_type of 4 leaves the list on its
    // first entry, as would a negative one.
    if (value >= 0 && value < list->count())
        list->setCurrentIndex(value);
    // Runs on both paths, handing over the wanted value next to the one now shown. For kernel_type
    // 4 these are 4 and 0, so the 4 is held and an unrelated edit does not turn it into Linear.
    held.holdIfInexact(list, value, list->currentData());
}

} // namespace

// ------------------------------------------------------------------ SVC

ModelSVCPropertyDlg::ModelSVCPropertyDlg(QObject* node, QWidget* parent) : ModelPropertyDlgBase(node, parent)
{
    // The order matters: the editors must exist before they are loaded, be loaded before
    // layoutWidgets connects them, and be registered before layoutWidgets walks m_editors.
    createWidget();
    loadFromNode();
    registerEditors();
    layoutWidgets();
}

void ModelSVCPropertyDlg::createWidget()
{
    m_svmType = new QComboBox(this);
    PanelLists::addEntries(m_svmType, {{"C-SVC", 0}, {"nu_SVC", 1}});
    m_kernel = new QComboBox(this);
    fillKernel(m_kernel);
    m_cvMethod = new QComboBox(this);
    PanelLists::fillCvMethod(m_cvMethod);
    m_centring = new QComboBox(this);
    PanelLists::fillCentring(m_centring);
    m_scaling = new QComboBox(this);
    PanelLists::fillScaling(m_scaling);
    m_folds = new QSpinBox(this);
    m_folds->setRange(0, 99);
}

void ModelSVCPropertyDlg::loadFromNode()
{
    auto* command = qobject_cast<NodeCommandModelSVC*>(m_node);
    // With no node, or one of another class, the editors keep their initial values and the panel
    // is still laid out.
    if (!command)
        return;
    const svm_parameter& record = command->getSVMparameter();
    loadByPosition(*m_held, m_svmType, record.svm_type);
    loadByPosition(*m_held, m_kernel, record.kernel_type);
    // These lists are matched by value, not position: None is -1 at position 0, so a position
    // would be off by one or more.
    m_held->loadList(m_cvMethod, int(command->getCVType()));
    m_held->loadList(m_centring, int(command->getCenterMethod()));
    m_held->loadList(m_scaling, int(command->getScaleMethod()));
    m_held->loadSpin(m_folds, command->getFold());
}

void ModelSVCPropertyDlg::registerEditors()
{
    // Labels and editors pair up by index, so both lists must keep the same order and length.
    m_editors << m_svmType << m_kernel << m_cvMethod << m_centring << m_scaling << m_folds;
    m_labels << tr("SVM Type") << tr("Kernel Function") << tr("Cross-validation Methods") << tr("Centering Methods")
             << tr("Scaling Methods") << tr("K-fold");
}

void ModelSVCPropertyDlg::slot_ValueChanged()
{
    auto* command = qobject_cast<NodeCommandModelSVC*>(m_node);
    if (!command)
        return;
    svm_parameter record = command->getSVMparameter(); // shares the node's arrays; setParm copies them
    // Fields with no editor here, such as C, gamma and nu, keep the node's values because the
    // record began as a copy. The copy does not own the arrays and must not free them.
    record.svm_type = m_held->listInt(m_svmType);
    record.kernel_type = m_held->listInt(m_kernel);
    // The y order, starting sample, sample-index list and x weights have no editor in this panel,
    // so the node's own are passed back; leaving them out would lose them.
    command->setParm(record, VLT::CV_Type(m_held->listInt(m_cvMethod)), command->getCVYOrder(),
                     m_held->spinInt(m_folds), command->getStartIndex(), command->getCVIndex(),
                     command->getXWeights(), center(m_held->listInt(m_centring)),
                     scale(m_held->listInt(m_scaling)));
}

// ------------------------------------------------------------------ SVR

ModelSVRPropertyDlg::ModelSVRPropertyDlg(QObject* node, QWidget* parent) : ModelPropertyDlgBase(node, parent)
{
    // Same order as in the SVC panel, for the same reason: no editor is connected while the node's
    // values go in.
    createWidget();
    loadFromNode();
    registerEditors();
    layoutWidgets();
}

void ModelSVRPropertyDlg::createWidget()
{
    m_cvMethod = new QComboBox(this);
    PanelLists::fillCvMethod(m_cvMethod, "Systematic Selection(Mode 123123 )");
    m_yOrder = new QComboBox(this);
    PanelLists::fillYOrder(m_yOrder);
    m_folds = new QSpinBox(this);
    m_folds->setRange(0, 99);
    m_start = new QSpinBox(this);
    m_start->setRange(0, 99);
    m_centring = new QComboBox(this);
    PanelLists::fillCentring(m_centring);
    m_scaling = new QComboBox(this);
    PanelLists::fillScaling(m_scaling);
    m_svmType = new QComboBox(this);
    // The codes are libsvm's 3 and 4 at positions 0 and 1, so this list has to be loaded by value.
    PanelLists::addEntries(m_svmType, {{"Epsilon-SVR", 3}, {"nu-SVR", 4}});
    m_kernel = new QComboBox(this);
    fillKernel(m_kernel);
    // The default QDoubleSpinBox settings apply: 0 to 99.99 with two decimals. A p of 0.333 shows
    // as 0.33, so the exact number has to come from m_held.
    m_p = new QDoubleSpinBox(this);
    m_nu = new QDoubleSpinBox(this);
    m_nu->setRange(1e-9, 1.0);
    m_gamma = new QDoubleSpinBox(this);
    m_degree = new QSpinBox(this);
    // A stored degree of 1 lies below this range, so the box cannot show it.
    m_degree->setRange(2, 20000);
    m_c = new QSpinBox(this);
    m_c->setRange(1, 20000);
}

void ModelSVRPropertyDlg::loadFromNode()
{
    auto* command = qobject_cast<NodeCommandModelSVR*>(m_node);
    if (!command)
        return;
    const svm_parameter& record = command->getSVMparameter();
    m_held->loadList(m_cvMethod, int(command->getCVType()));
    m_held->loadList(m_yOrder, int(command->getCVYOrder()));
    m_held->loadSpin(m_folds, command->getFold());
    m_held->loadSpin(m_start, command->getStartIndex());
    m_held->loadList(m_centring, int(command->getCenterMethod()));
    m_held->loadList(m_scaling, int(command->getScaleMethod()));
    m_held->loadList(m_svmType, record.svm_type);
    m_held->loadList(m_kernel, record.kernel_type);
    m_held->loadReal(m_p, record.p);
    m_held->loadReal(m_nu, record.nu);
    m_held->loadReal(m_gamma, record.gamma);
    m_held->loadSpin(m_degree, record.degree);
    // The box shows the whole part of C.
    const double c = std::isfinite(record.C) ? std::clamp(std::trunc(record.C), 1.0, 20000.0) : 1.0;
    // A C of 2.5 shows as 2, 0.5 as 1 and 50000 as 20000; NaN or infinity shows as 1. The clamp
    // comes before the cast because converting a NaN or an oversized double to int is undefined.
    m_c->setValue(int(c));
    // C is a double shown in an integer box, so the full value is compared with the shown one. For
    // 2.5 the box reads 2 and 2.5 is held.
    m_held->holdIfInexact(m_c, record.C, double(m_c->value()));
}

void ModelSVRPropertyDlg::registerEditors()
{
    m_editors << m_cvMethod << m_yOrder << m_folds << m_start << m_centring << m_scaling << m_svmType << m_kernel
              << m_p << m_nu << m_gamma << m_degree << m_c;
    m_labels << tr("Cross-validation Methods") << tr("Dependent Variable y in Order") << tr("K-fold")
             << tr("Starting Sample") << tr("Centering Methods") << tr("Scaling Methods") << tr("SVM Type")
             << tr("Kernel Function") << tr("P Value") << tr("nu-SVM") << tr("Gamma Value")
             << tr("Degree of  Kernel Polynomial") << tr("C Value");
}

void ModelSVRPropertyDlg::slot_ValueChanged()
{
    auto* command = qobject_cast<NodeCommandModelSVR*>(m_node);
    if (!command)
        return;
    svm_parameter record = command->getSVMparameter(); // shares the node's arrays; setParm copies them
    record.svm_type = m_held->listInt(m_svmType);
    record.kernel_type = m_held->listInt(m_kernel);
    record.degree = m_held->spinInt(m_degree);
    record.gamma = m_held->real(m_gamma);
    // Counterpart of the hold made on loading: a held 2.5 is written instead of the 2 in the box;
    // otherwise the box's number is used.
    record.C = m_held->pick(m_c, double(m_c->value())).toDouble();
    record.nu = m_held->real(m_nu);
    record.p = m_held->real(m_p);
    command->setParm(record, VLT::CV_Type(m_held->listInt(m_cvMethod)), VLT::CV_Y_Order(m_held->listInt(m_yOrder)),
                     m_held->spinInt(m_folds), m_held->spinInt(m_start), command->getCVIndex(),
                     command->getXWeights(), command->getYWeights(), center(m_held->listInt(m_centring)),
                     scale(m_held->listInt(m_scaling)));
}
