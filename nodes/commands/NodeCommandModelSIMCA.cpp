#include "commands/NodeCommandModelSIMCA.h"

#include "core/NodeFactrory.h"
#include "io/XMLIO.h"

#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("NodeCommandModelSIMCA");
const QString kTypes = QStringLiteral("SubModelTypes");
const QString kNames = QStringLiteral("SubModelNames");
const QString kPCs = QStringLiteral("PCs");

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandModelSIMCA},
                                        []() -> NodeBase* { return new NodeCommandModelSIMCA(nullptr); });

QVector<qint32> typesToFile(const std::vector<VLT::SIMCA::SIMCA_SubModelType>& types)
{
    QVector<qint32> v;
    v.reserve(int(types.size()));
    for (auto t : types)
        v.append(qint32(t));
    return v;
}

QStringList namesToFile(const std::vector<std::string>& names)
{
    QStringList l;
    for (const auto& n : names)
        l.append(QString::fromStdString(n));
    return l;
}
} // namespace

NodeCommandModelSIMCA::NodeCommandModelSIMCA(NodeBase* parent) : NodeCommandModelXY(parent)
{
    setNameAndTag(tr("SIMCA"));
    m_nNodeType = NT_NodeCommandModelSIMCA;
}

NodeCommandModelSIMCA::~NodeCommandModelSIMCA()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandModelSIMCA::setParm(std::vector<void*> subModels,
                                    std::vector<VLT::SIMCA::SIMCA_SubModelType> subModelTypes,
                                    std::vector<std::string> subModelNames, std::vector<int> pcs)
{
    if (subModels.size() != pcs.size() || subModelTypes.size() != pcs.size())
        return false;
    m_subModels = std::move(subModels);
    m_subModelTypes = std::move(subModelTypes);
    m_subModelNames = std::move(subModelNames);
    m_pcs = std::move(pcs);
    return true;
}

NodeBase* NodeCommandModelSIMCA::Clone() const
{
    NodeBase* copy = NodeCommandModelXY::Clone();
    if (auto* command = qobject_cast<NodeCommandModelSIMCA*>(copy))
        command->setParm(getSubModel(), getSubModelTypes(), getSubModelNames(), getPCs());
    return copy;
}

void NodeCommandModelSIMCA::CloneFrom(const NodeBase& other)
{
    NodeCommandModelXY::CloneFrom(other);
    if (const auto* command = qobject_cast<const NodeCommandModelSIMCA*>(&other))
        setParm(command->getSubModel(), command->getSubModelTypes(), command->getSubModelNames(),
                command->getPCs());
}

void NodeCommandModelSIMCA::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandModelXY::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    element.appendChild(e);
    XMLIO::Save2XML_QVectorInt(doc, e, typesToFile(m_subModelTypes), kTypes);
    XMLIO::Save2XML_QStringList(doc, e, namesToFile(m_subModelNames), kNames);
    XMLIO::Save2XML_QVectorInt(doc, e, QVector<qint32>(m_pcs.begin(), m_pcs.end()), kPCs);
}

void NodeCommandModelSIMCA::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandModelXY::ReadFromXML_Content(element);
    const QDomElement e = element.firstChildElement(kElement);
    if (e.isNull())
        return;
    QVector<qint32> types, pcs;
    QStringList names;
    XMLIO::ReadXML_QVectorInt(e, types, kTypes);
    XMLIO::ReadXML_QStringList(e, names, kNames);
    XMLIO::ReadXML_QVectorInt(e, pcs, kPCs);
    // The lists that must run parallel are cut to their common length.
    const int n = qMin(types.size(), pcs.size());
    std::vector<VLT::SIMCA::SIMCA_SubModelType> readTypes;
    for (int i = 0; i < n; ++i)
        readTypes.push_back(VLT::SIMCA::SIMCA_SubModelType(types[i]));
    std::vector<std::string> readNames;
    for (const QString& name : names)
        readNames.push_back(name.toStdString());
    setParm(std::vector<void*>(size_t(n), nullptr), std::move(readTypes), std::move(readNames),
            std::vector<int>(pcs.begin(), pcs.begin() + n));
}

void NodeCommandModelSIMCA::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandModelXY::Save3XML_Content(writer);
    writer.writeStartElement(kElement);
    XMLIO::Save3XML_QVectorInt(writer, typesToFile(m_subModelTypes), kTypes);
    XMLIO::Save3XML_QStringList(writer, namesToFile(m_subModelNames), kNames);
    XMLIO::Save3XML_QVectorInt(writer, QVector<int>(m_pcs.begin(), m_pcs.end()), kPCs);
    writer.writeEndElement();
}

} // namespace Interfaces
} // namespace VLT
