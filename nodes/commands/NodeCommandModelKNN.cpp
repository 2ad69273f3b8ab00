/*
 * Keeps the settings of a KNN model in a node, covering neighbours, distance, weighting,
 * pretreatment and cross-validation. The constructor, setParm, createDefaultNode and cloning hand
 * a complete parameter block to applyParameters, which stores it and derives the numbered
 * description from it. The same values are written as DOM or as a stream and read back from the
 * DOM form, with element and attribute names that have to agree in all three methods. The class
 * builds on the XY command base, whose own content is saved and read before the KNN element.
 */
#include "commands/NodeCommandModelKNN.h"

#include "commands/ClusterCommandSummary.h"
#include "commands/CommandXmlItems.h"
#include "prefs/NodeDefultValue.h"
#include "commands/ModelCommandSummary.h"
#include "core/NodeFactrory.h"

#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
// Has to follow the qualified class name, because that is the context under which Qt looks up
// texts of a Q_OBJECT class.
const char* const kContext = "VLT::Interfaces::NodeCommandModelKNN";
// Used by both writers and by the reader. If the reader's name differed from the written one, the
// element would not be found and the stored settings would be ignored.
const QString kElement = QStringLiteral("NodeCommandModelKNN");
const QString kXWeights = QStringLiteral("xWeights");
const QString kCvIndex = QStringLiteral("cvIndex");

// Links the node type to a creation function at static initialization. The default command is
// consulted only when a node is requested, and the function returns null if there is none of this
// type.
const NodeFactoryRegistrar registration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandModelKNN},
    []() -> NodeBase* { return NodeCommandModelKNN::createDefaultNode(nullptr); });

QString summary(const NodeCommandModelKNN::Parameters& p)
{
    using M = ModelCommandSummary;
    using S = ClusterCommandSummary;
    // The stored Y order has no line here.
    QString text = M::centerLine(kContext, 1, p.CenterMethod) + M::scaleLine(kContext, 2, p.ScaleMethod)
                   + M::cvTypeLine(kContext, 3, p.CV_Type) + M::foldLine(kContext, 4, p.nFold)
                   + M::startIndexLine(kContext, 5, p.nStartIndex)
                   + S::line(kContext, "%1  Maximum Value of K = %2\n", 6, p.maxK)
                   + S::distanceLine(kContext, 7, p.Distance_Type);
    // Continues from the last fixed number above. A line added to or removed from that block has
    // to be matched here, or numbers would repeat or be skipped.
    int n = 7;
    if (S::isMinkowski(p.Distance_Type))
        text += S::minkowskiLine(kContext, ++n, p.DisTypeParm);
    // A weighting without wording still uses up its number.
    ++n;
    // Only -1 and 0 have wording. With any other value and no Minkowski line, number 8 is left out
    // and the sample weight still appears as 9.
    if (p.DistanceWeight == -1)
        text += S::line(kContext, "%1  Distance Weight = None\n", n);
    else if (p.DistanceWeight == 0)
        text += S::line(kContext, "%1  Distance Weight = Reciprocal of Distance\n", n);
    // Counted on its own, so the sample weight's number does not depend on which distance weight
    // was chosen.
    ++n;
    if (p.SampleWeight == -1)
        text += S::line(kContext, "%1  Sample Weight = None\n", n);
    else if (p.SampleWeight == 0)
        text += S::line(kContext, "%1  Sample Weight = Reciprocal of Sample Number\n", n);
    return text;
}
} // namespace

// Compares the same thirteen values that setParm fills and the XML methods store, including the Y
// order, index and variable weights that the summary leaves out. Two commands can therefore have
// identical descriptions and still be unequal.
bool NodeCommandModelKNN::Parameters::operator==(const Parameters& o) const
{
    return CV_Type == o.CV_Type && CV_Y_Order == o.CV_Y_Order && nFold == o.nFold && nStartIndex == o.nStartIndex
           && CommandXmlItems::same(cvIndex, o.cvIndex) && CommandXmlItems::same(xWeights, o.xWeights)
           && CenterMethod == o.CenterMethod && ScaleMethod == o.ScaleMethod && Distance_Type == o.Distance_Type
           && DisTypeParm == o.DisTypeParm && DistanceWeight == o.DistanceWeight
           && SampleWeight == o.SampleWeight && maxK == o.maxK;
}

NodeCommandModelKNN::NodeCommandModelKNN(NodeBase* parent) : NodeCommandModelXY(parent)
{
    // The name, tag and node type are set once here. The type is the one registered with the
    // factory above, so the two have to stay the same.
    setNameAndTag(tr("KNN"));
    m_nNodeType = NT_NodeCommandModelKNN;
    applyParameters(Parameters());
}

NodeCommandModelKNN::~NodeCommandModelKNN()
{
    // Listeners are told while the KNN parameters are still there, since members are destroyed
    // only after this body has finished.
    EmitSignal_aboutToBeDeleted();
}

NodeCommandModelKNN* NodeCommandModelKNN::createDefaultNode(NodeBase* parent)
{
    // A default of the wrong type is treated like a missing one, because qobject_cast returns null
    // for both.
    const auto* model = qobject_cast<const NodeCommandModelKNN*>(NodeDefultValue::Instance()->getModelKNN());
    if (!model)
        return nullptr;
    // The constructor first applies the struct's initial values, and the next call replaces them
    // with those of the default command. The default itself is only read.
    auto* node = new NodeCommandModelKNN(parent);
    node->applyParameters(model->m_parm);
    return node;
}

// Replaces the complete set of parameters, so a caller who wants to change one value must pass the
// current ones for the rest. Values are not checked against each other, for example maxK against
// nFold, and the result is true in every case.
bool NodeCommandModelKNN::setParm(const arma::Row<double>& xWeights, int maxK,
                                  VLT::KNN::KNN_DistanceWeight distanceWeight,
                                  VLT::KNN::KNN_SampleWeight sampleWeight, VLT::Gfun::Distance_Type distanceType,
                                  int distanceParm, const arma::Col<unsigned int>& cvIndex, VLT::CV_Type cvType,
                                  VLT::CV_Y_Order cvYOrder, int nFold, int nStartIndex,
                                  VLT::CDataPretreat::CenterMethod centerMethod,
                                  VLT::CDataPretreat::ScaleMethod scaleMethod)
{
    Parameters p;
    p.xWeights = xWeights;
    p.maxK = maxK;
    // Enum arguments are reduced to int here, the form the summary tests and the XML attributes
    // use.
    p.DistanceWeight = int(distanceWeight);
    p.SampleWeight = int(sampleWeight);
    p.Distance_Type = int(distanceType);
    p.DisTypeParm = distanceParm;
    p.cvIndex = cvIndex;
    p.CV_Type = int(cvType);
    p.CV_Y_Order = int(cvYOrder);
    p.nFold = nFold;
    p.nStartIndex = nStartIndex;
    p.CenterMethod = int(centerMethod);
    p.ScaleMethod = int(scaleMethod);
    applyParameters(p);
    return true;
}

// Stores first and then describes what was stored. Any earlier description of the node is
// replaced.
void NodeCommandModelKNN::applyParameters(const Parameters& p)
{
    m_parm = p;
    SetDescription(summary(m_parm));
}

// Sets the KNN parameters on the copy made by the base class. A null copy or one of another type
// fails the cast and is returned as it came.
NodeBase* NodeCommandModelKNN::Clone() const
{
    NodeBase* copy = NodeCommandModelXY::Clone();
    if (auto* command = qobject_cast<NodeCommandModelKNN*>(copy))
        command->applyParameters(m_parm);
    return copy;
}

// Copies what the base class handles from any node, but the KNN parameters only from another KNN
// command. They come last so that the description fits them.
void NodeCommandModelKNN::CloneFrom(const NodeBase& other)
{
    NodeCommandModelXY::CloneFrom(other);
    if (const auto* command = qobject_cast<const NodeCommandModelKNN*>(&other))
        applyParameters(command->m_parm);
}

void NodeCommandModelKNN::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandModelXY::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    // Appending before the attributes are set is fine, as the local element and the one in the
    // tree share the same data.
    element.appendChild(e);
    e.setAttribute(QStringLiteral("Distance_Type"), m_parm.Distance_Type);
    e.setAttribute(QStringLiteral("DistanceWeight"), m_parm.DistanceWeight);
    e.setAttribute(QStringLiteral("SampleWeight"), m_parm.SampleWeight);
    e.setAttribute(QStringLiteral("maxK"), m_parm.maxK);
    e.setAttribute(QStringLiteral("DisTypeParm"), m_parm.DisTypeParm);
    CommandXmlItems::saveRow(doc, e, m_parm.xWeights, kXWeights);
    e.setAttribute(QStringLiteral("CenterMethod"), m_parm.CenterMethod);
    e.setAttribute(QStringLiteral("ScaleMethod"), m_parm.ScaleMethod);
    e.setAttribute(QStringLiteral("CV_Type"), m_parm.CV_Type);
    e.setAttribute(QStringLiteral("CV_Y_Order"), m_parm.CV_Y_Order);
    e.setAttribute(QStringLiteral("nFold"), m_parm.nFold);
    e.setAttribute(QStringLiteral("nStartIndex"), m_parm.nStartIndex);
    CommandXmlItems::saveIndex(doc, e, m_parm.cvIndex, kCvIndex);
}

// Without a KNN element the current parameters are left alone. With one, all thirteen values are
// taken from it, and the read helpers decide what a missing attribute gives.
void NodeCommandModelKNN::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandModelXY::ReadFromXML_Content(element);
    const QDomElement e = element.firstChildElement(kElement);
    if (e.isNull())
        return;
    Parameters p;
    p.Distance_Type = CommandXmlItems::readInt(e, QStringLiteral("Distance_Type"));
    p.DistanceWeight = CommandXmlItems::readInt(e, QStringLiteral("DistanceWeight"));
    p.SampleWeight = CommandXmlItems::readInt(e, QStringLiteral("SampleWeight"));
    p.maxK = CommandXmlItems::readInt(e, QStringLiteral("maxK"));
    p.DisTypeParm = CommandXmlItems::readInt(e, QStringLiteral("DisTypeParm"));
    p.xWeights = CommandXmlItems::readRow(e, kXWeights);
    p.CenterMethod = CommandXmlItems::readInt(e, QStringLiteral("CenterMethod"));
    p.ScaleMethod = CommandXmlItems::readInt(e, QStringLiteral("ScaleMethod"));
    p.CV_Type = CommandXmlItems::readInt(e, QStringLiteral("CV_Type"));
    p.CV_Y_Order = CommandXmlItems::readInt(e, QStringLiteral("CV_Y_Order"));
    p.nFold = CommandXmlItems::readInt(e, QStringLiteral("nFold"));
    p.nStartIndex = CommandXmlItems::readInt(e, QStringLiteral("nStartIndex"));
    p.cvIndex = CommandXmlItems::readIndex(e, kCvIndex);
    // Takes effect only after the last value has been read, replacing the old block as a whole.
    m_parm = p;
}

void NodeCommandModelKNN::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandModelXY::Save3XML_Content(writer);
    writer.writeStartElement(kElement);
    writer.writeAttribute(QStringLiteral("Distance_Type"), QString::number(m_parm.Distance_Type));
    writer.writeAttribute(QStringLiteral("DistanceWeight"), QString::number(m_parm.DistanceWeight));
    writer.writeAttribute(QStringLiteral("SampleWeight"), QString::number(m_parm.SampleWeight));
    writer.writeAttribute(QStringLiteral("maxK"), QString::number(m_parm.maxK));
    writer.writeAttribute(QStringLiteral("DisTypeParm"), QString::number(m_parm.DisTypeParm));
    writer.writeAttribute(QStringLiteral("CenterMethod"), QString::number(m_parm.CenterMethod));
    writer.writeAttribute(QStringLiteral("ScaleMethod"), QString::number(m_parm.ScaleMethod));
    writer.writeAttribute(QStringLiteral("CV_Type"), QString::number(m_parm.CV_Type));
    writer.writeAttribute(QStringLiteral("CV_Y_Order"), QString::number(m_parm.CV_Y_Order));
    writer.writeAttribute(QStringLiteral("nFold"), QString::number(m_parm.nFold));
    writer.writeAttribute(QStringLiteral("nStartIndex"), QString::number(m_parm.nStartIndex));
    // The weights and index come after all attributes, because the stream writer can add
    // attributes only while the start tag is still open. The DOM version has no such limit and
    // mixes them.
    CommandXmlItems::saveRow(writer, m_parm.xWeights, kXWeights);
    CommandXmlItems::saveIndex(writer, m_parm.cvIndex, kCvIndex);
    writer.writeEndElement();
}

} // namespace Interfaces
} // namespace VLT
