#include "NodeModel.h"

#include "commands/NodeCommand.h"
#include "core/NodeFactrory.h"

#include <QDateTime>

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
    SetDescription(getModelNodeAllInfo());
}

QString NodeModel::getModelNodeAllInfo() const
{
    return tr("Model:") + m_basicInfo.modelName + QLatin1Char('\n') + tr("Name:") + m_basicInfo.nodeName
           + QLatin1Char('\n') + tr("Created Time:") + m_basicInfo.createdTime + QStringLiteral("\n\n")
           + commandDescription;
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
