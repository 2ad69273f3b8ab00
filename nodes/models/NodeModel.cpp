#include "NodeModel.h"

#include "commands/NodeCommand.h"
#include "core/Msg.h"
#include "core/NodeFactrory.h"
#include "pca/PCAFit.h"

#include <QDateTime>
#include <QSharedPointer>
#include <QStringList>

#include <armadillo>

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registerModel(NodeFactrory::Table::Node, {NodeBase::NT_NodeModel}, []() -> NodeBase* {
    return new NodeModel(NodeFactrory::tr("Unknown"));
});
} // namespace

NodeModel::NodeModel(const QString& name, NodeBase* parent) : NodeBase(name, parent)
{
    m_nNodeType = NT_NodeModel;
}

NodeModel::~NodeModel()
{
    EmitSignal_aboutToBeDeleted();
}

void NodeModel::addDisplayInformationOfModelNode(const QString& modelName, const QString& nodeName,
                                                 const NodeCommandModel* command)
{
    m_basicInfo.modelName = modelName;
    m_basicInfo.nodeName = nodeName;
    m_basicInfo.createdTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd  hh:mm:ss"));
    commandDescription = command ? command->GetDescription() : QString();
    m_modelNote.clear();
    SetDescription(getModelNodeAllInfo());
}

QString NodeModel::getModelNodeAllInfo() const
{
    const QString info = tr("Model:") + m_basicInfo.modelName + QLatin1Char('\n') + tr("Name:")
                         + m_basicInfo.nodeName + QLatin1Char('\n') + tr("Created Time:") + m_basicInfo.createdTime
                         + QStringLiteral("\n\n") + commandDescription;
    return m_modelNote.isEmpty() ? info : info + QLatin1Char('\n') + m_modelNote + QLatin1Char('\n');
}

QString NodeModel::unconvergedText(const arma::Mat<double>& unconverged)
{
    QStringList components;
    for (arma::uword i = 0; i < unconverged.n_rows && unconverged.n_cols >= 2; ++i)
        components << tr("%1 (last change %2)").arg(unconverged(i, 0), 0, 'f', 0).arg(unconverged(i, 1), 0, 'g', 3);
    if (components.isEmpty())
        return QString();
    const QString text = components.size() == 1
        ? tr("NIPALS stopped at its limit of %1 iterations without reaching the tolerance %2 for component %3: its "
             "scores and loadings are approximate; the SVD algorithm computes them exactly.")
        : tr("NIPALS stopped at its limit of %1 iterations without reaching the tolerance %2 for components %3: "
             "their scores and loadings are approximate; the SVD algorithm computes them exactly.");
    return text.arg(VLT::PCA::kNipalsMaxIter)
        .arg(VLT::PCA::kNipalsTolerance, 0, 'g', 3)
        .arg(components.join(QStringLiteral(", ")));
}

void NodeModel::reportUnconvergedComponents(const arma::Mat<double>& unconverged, NodeType operation)
{
    reportModelNote(unconvergedText(unconverged), operation);
}

void NodeModel::reportModelNote(const QString& note, NodeType operation)
{
    m_modelNote = note;
    if (m_modelNote.isEmpty())
        return;
    emit reportMsg(QSharedPointer<Msg>::create(m_modelNote, Msg::Warning, operation));
    SetDescription(getModelNodeAllInfo());
}

void NodeModel::setNodeNameOfModelNodeBasicInfo(const QString& name)
{
    m_basicInfo.nodeName = name;
    QString text = GetDescription();
    if (text.isEmpty())
        return;
    const QString label = tr("Name:");
    const int start = text.indexOf(label, 0, Qt::CaseSensitive);
    if (start < 0)
        return;
    const int end = text.indexOf(QLatin1Char('\n'), start);
    // A label without a line break after it runs to the end of the text.
    const int length = (end < 0 ? text.size() : end + 1) - start;
    text.replace(start, length, label + name + QLatin1Char('\n'));
    SetDescription(text);
}

void NodeModel::ReadFromXML_Children(QDomElement& element)
{
    NodeBase::ReadFromXML_Children(element);
    (void)AddResultNodes();
}

} // namespace Interfaces
} // namespace VLT
