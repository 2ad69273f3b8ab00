/*
 * Keeps the settings of a k-means run in a node, describes them as numbered text and moves them to
 * and from XML. The constructor, setParm, createDefaultNode and the two clone methods go through
 * applyParameters, which replaces the whole parameter block and rebuilds the text from it. The DOM
 * writer, the DOM reader and the stream writer use the same element and attribute names, so a key
 * changed in one has to change in the others. A static registrar ties the node type to
 * createDefaultNode, so a node built by the factory starts from the default command rather than
 * from the struct's initial values.
 */
#include "commands/NodeCommandModelKMeans.h"

#include "commands/ClusterCommandSummary.h"
#include "commands/CommandXmlItems.h"
#include "prefs/NodeDefultValue.h"
#include "commands/ModelCommandSummary.h"
#include "core/NodeFactrory.h"

#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
// Spelled like the qualified class name, which is the context Qt's tr() uses for a Q_OBJECT class.
// A rename of the class or namespace has to be repeated here.
const char* const kContext = "VLT::Interfaces::NodeCommandModelKMeans";
// This name and the three below are part of the stored format. Changing one means that data saved
// under the old name is no longer found on reading.
const QString kElement = QStringLiteral("NodeCommandModelKMeans");
const QString kXWeights = QStringLiteral("xWeights");
const QString kCentroids = QStringLiteral("init_centroids");
const QString kAssignments = QStringLiteral("assignmentsInit");

// Runs during static initialization, but only stores the lambda's recipe. The default command is
// looked up when the lambda is called, and the result is null if there is no K-means default at
// that moment.
const NodeFactoryRegistrar registration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandModelKMeans},
    []() -> NodeBase* { return NodeCommandModelKMeans::createDefaultNode(nullptr); });

// Takes two complete texts instead of a word to insert, so each state is a whole format string of
// its own with %1 for the line number.
QString flagLine(const char* trueText, const char* falseText, int number, bool on)
{
    return ClusterCommandSummary::line(kContext, on ? trueText : falseText, number);
}

// Builds the text from the parameters alone. Without a Minkowski distance or a refined start, the
// lines after the distance are over clustering 5, empty clusters 6, refined start 7, iterations 8
// and centroid guess 9. With both, the Minkowski line is 5, over clustering 6, empty clusters 7,
// refined start 8, samplings 9, percentage 10, iterations 11 and centroid guess 12. The weights,
// initial centroids and initial assignments have no line.
QString summary(const NodeCommandModelKMeans::Parameters& p)
{
    using S = ClusterCommandSummary;
    QString text = ModelCommandSummary::centerLine(kContext, 1, p.CenterMethod)
                   + ModelCommandSummary::scaleLine(kContext, 2, p.ScaleMethod)
                   + S::line(kContext, "%1  Number Of Clusters = %2\n", 3, p.kClass)
                   + S::distanceLine(kContext, 4, p.Distance_Type);
    // Later lines are numbered on from 4 whether or not the lines above were written.
    int n = 4;
    // The increment sits inside the branch, so a distance without this line leaves no gap in the
    // numbers.
    if (S::isMinkowski(p.Distance_Type))
        text += S::minkowskiLine(kContext, ++n, p.DisTypeParm);
    text += S::line(kContext, "%1  Over Clustering = %2\n", ++n, p.overclustering);
    text += flagLine("%1  Allow Empty Clusters = true\n", "%1  Allow Empty Clusters = false\n", ++n,
                     p.allow_empty_clusters);
    text += flagLine("%1  Refined Start = true\n", "%1  Refined Start = false\n", ++n, p.refined_start);
    // Samplings and percentage are described only when the refined start is on. Their stored
    // values are kept, compared and saved either way.
    if (p.refined_start) {
        text += S::line(kContext, "%1  Samplings = %2\n", ++n, p.samplings);
        // The stored fraction is turned into a percentage, so 0.01 is passed on as 1. The last
        // percent sign in the text is a literal one, not a place marker.
        text += S::line(kContext, "%1  Percentage = %2%\n", ++n, p.percentage * 100.0);
    }
    text += S::line(kContext, "%1  Maximum Number of Iteration = %2\n", ++n, p.maxIter);
    text += flagLine("%1  Initial Centroid Guess = true\n", "%1  Initial Centroid Guess = false\n", ++n,
                     p.initialCentroidGuess);
    return text;
}
} // namespace

// Two blocks are equal only if all fields match, including those that have no effect on the
// summary. The doubles are compared exactly, so values that differ by rounding count as different
// and a NaN is unequal even to itself. The Armadillo members need the helper because their own ==
// works element by element.
bool NodeCommandModelKMeans::Parameters::operator==(const Parameters& o) const
{
    return CommandXmlItems::same(xWeights, o.xWeights) && CenterMethod == o.CenterMethod
           && ScaleMethod == o.ScaleMethod && Distance_Type == o.Distance_Type && DisTypeParm == o.DisTypeParm
           && kClass == o.kClass && maxIter == o.maxIter && overclustering == o.overclustering
           && initialCentroidGuess == o.initialCentroidGuess
           && CommandXmlItems::same(init_centroids, o.init_centroids)
           && allow_empty_clusters == o.allow_empty_clusters && refined_start == o.refined_start
           && samplings == o.samplings && percentage == o.percentage
           && CommandXmlItems::same(assignmentsInit, o.assignmentsInit);
}

// Starts from the initial values in the struct, not from the default command, which
// createDefaultNode applies afterwards. This also gives a new node a description that matches its
// parameters.
NodeCommandModelKMeans::NodeCommandModelKMeans(NodeBase* parent) : NodeCommandModelX(parent)
{
    setNameAndTag(tr("K-means"));
    m_nNodeType = NT_NodeCommandModelKMeans;
    applyParameters(Parameters());
}

NodeCommandModelKMeans::~NodeCommandModelKMeans()
{
    // Emitted here because m_parm still exists at this point. By the time a base destructor runs,
    // the K-means part of the object is gone.
    EmitSignal_aboutToBeDeleted();
}

NodeCommandModelKMeans* NodeCommandModelKMeans::createDefaultNode(NodeBase* parent)
{
    // The cast gives null both for an absent default and for one of another type, so the single
    // test below covers the two cases.
    const auto* model =
        qobject_cast<const NodeCommandModelKMeans*>(NodeDefultValue::Instance()->getModelKMeans());
    if (!model)
        return nullptr;
    auto* node = new NodeCommandModelKMeans(parent);
    // Only the parameters are taken over. The name and tag remain those set by the constructor,
    // and the description is built anew.
    node->applyParameters(model->m_parm);
    return node;
}

// Fills a fresh block, so nothing of the earlier settings survives the call. No value is checked
// or adjusted and the result is true in every case. Several neighbouring arguments are plain
// numbers, such as kClass and maxIter, and the compiler will not notice if a caller swaps them.
bool NodeCommandModelKMeans::setParm(const arma::Row<double>& xWeights, int kClass, int maxIter,
                                     double overclustering, bool initialCentroidGuess,
                                     const arma::Mat<double>& initCentroids, bool allowEmptyClusters,
                                     bool refinedStart, int samplings, double percentage,
                                     const arma::Col<unsigned int>& assignmentsInit,
                                     VLT::Gfun::Distance_Type distanceType, int distanceParm,
                                     VLT::CDataPretreat::CenterMethod centerMethod,
                                     VLT::CDataPretreat::ScaleMethod scaleMethod)
{
    Parameters p;
    p.xWeights = xWeights;
    p.kClass = kClass;
    p.maxIter = maxIter;
    p.overclustering = overclustering;
    p.initialCentroidGuess = initialCentroidGuess;
    p.init_centroids = initCentroids;
    p.allow_empty_clusters = allowEmptyClusters;
    p.refined_start = refinedStart;
    p.samplings = samplings;
    p.percentage = percentage;
    p.assignmentsInit = assignmentsInit;
    p.Distance_Type = int(distanceType);
    p.DisTypeParm = distanceParm;
    p.CenterMethod = int(centerMethod);
    p.ScaleMethod = int(scaleMethod);
    applyParameters(p);
    return true;
}

// The description is derived from the stored block, so the assignment has to come first. Code that
// changes parameters should come through here, as a direct write to m_parm leaves the text as it
// was.
void NodeCommandModelKMeans::applyParameters(const Parameters& p)
{
    m_parm = p;
    SetDescription(summary(m_parm));
}

// The base class creates the copy, and the K-means parameters are then set on it. If the copy is
// null or of another type the cast yields null, and the base result is returned untouched.
NodeBase* NodeCommandModelKMeans::Clone() const
{
    NodeBase* copy = NodeCommandModelX::Clone();
    if (auto* command = qobject_cast<NodeCommandModelKMeans*>(copy))
        command->applyParameters(m_parm);
    return copy;
}

// The base part is copied first, so the description built from the parameters is the last one set.
// A source of another type contributes only what the base class takes from it, and this node keeps
// its own parameters.
void NodeCommandModelKMeans::CloneFrom(const NodeBase& other)
{
    NodeCommandModelX::CloneFrom(other);
    if (const auto* command = qobject_cast<const NodeCommandModelKMeans*>(&other))
        applyParameters(command->m_parm);
}

// Puts the settings in a child element of their own after the base class has written its part.
// Scalars become attributes, while the weights, centroids and assignments go through helpers under
// the names the reader looks up.
void NodeCommandModelKMeans::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandModelX::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    // QDomElement is a handle to shared data, so the attributes set after this append still end up
    // in the document.
    element.appendChild(e);
    e.setAttribute(QStringLiteral("Distance_Type"), m_parm.Distance_Type);
    e.setAttribute(QStringLiteral("DisTypeParm"), m_parm.DisTypeParm);
    CommandXmlItems::saveRow(doc, e, m_parm.xWeights, kXWeights);
    e.setAttribute(QStringLiteral("CenterMethod"), m_parm.CenterMethod);
    e.setAttribute(QStringLiteral("ScaleMethod"), m_parm.ScaleMethod);
    e.setAttribute(QStringLiteral("kClass"), m_parm.kClass);
    e.setAttribute(QStringLiteral("maxIter"), m_parm.maxIter);
    e.setAttribute(QStringLiteral("overclustering"), m_parm.overclustering);
    CommandXmlItems::writeBool(e, QStringLiteral("initialCentroidGuess"), m_parm.initialCentroidGuess);
    CommandXmlItems::saveMat(doc, e, m_parm.init_centroids, kCentroids);
    CommandXmlItems::writeBool(e, QStringLiteral("allow_empty_clusters"), m_parm.allow_empty_clusters);
    CommandXmlItems::writeBool(e, QStringLiteral("refined_start"), m_parm.refined_start);
    e.setAttribute(QStringLiteral("samplings"), m_parm.samplings);
    e.setAttribute(QStringLiteral("percentage"), m_parm.percentage);
    CommandXmlItems::saveIndex(doc, e, m_parm.assignmentsInit, kAssignments);
}

// If the element is absent, the parameters stay as they were. Otherwise every field of the new
// block is assigned from the XML, so for a missing attribute the outcome is whatever the read
// helper returns, not the struct's initial value.
void NodeCommandModelKMeans::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandModelX::ReadFromXML_Content(element);
    const QDomElement e = element.firstChildElement(kElement);
    if (e.isNull())
        return;
    Parameters p;
    p.Distance_Type = CommandXmlItems::readInt(e, QStringLiteral("Distance_Type"));
    p.DisTypeParm = CommandXmlItems::readInt(e, QStringLiteral("DisTypeParm"));
    p.xWeights = CommandXmlItems::readRow(e, kXWeights);
    p.CenterMethod = CommandXmlItems::readInt(e, QStringLiteral("CenterMethod"));
    p.ScaleMethod = CommandXmlItems::readInt(e, QStringLiteral("ScaleMethod"));
    p.kClass = CommandXmlItems::readInt(e, QStringLiteral("kClass"));
    p.maxIter = CommandXmlItems::readInt(e, QStringLiteral("maxIter"));
    p.overclustering = CommandXmlItems::readDouble(e, QStringLiteral("overclustering"));
    p.initialCentroidGuess = CommandXmlItems::readBool(e, QStringLiteral("initialCentroidGuess"));
    p.init_centroids = CommandXmlItems::readMat(e, kCentroids);
    p.allow_empty_clusters = CommandXmlItems::readBool(e, QStringLiteral("allow_empty_clusters"));
    p.refined_start = CommandXmlItems::readBool(e, QStringLiteral("refined_start"));
    p.samplings = CommandXmlItems::readInt(e, QStringLiteral("samplings"));
    p.percentage = CommandXmlItems::readDouble(e, QStringLiteral("percentage"));
    p.assignmentsInit = CommandXmlItems::readIndex(e, kAssignments);
    // Assigned in one step at the end, so m_parm does not hold a mix of old and new values while
    // the element is being read.
    m_parm = p;
}

// Streaming counterpart of Save2XML_Content with the same names and values. The order differs
// because a stream writer cannot go back to an element it has already written past.
void NodeCommandModelKMeans::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandModelX::Save3XML_Content(writer);
    writer.writeStartElement(kElement);
    writer.writeAttribute(QStringLiteral("Distance_Type"), QString::number(m_parm.Distance_Type));
    writer.writeAttribute(QStringLiteral("DisTypeParm"), QString::number(m_parm.DisTypeParm));
    writer.writeAttribute(QStringLiteral("CenterMethod"), QString::number(m_parm.CenterMethod));
    writer.writeAttribute(QStringLiteral("ScaleMethod"), QString::number(m_parm.ScaleMethod));
    writer.writeAttribute(QStringLiteral("kClass"), QString::number(m_parm.kClass));
    writer.writeAttribute(QStringLiteral("maxIter"), QString::number(m_parm.maxIter));
    writer.writeAttribute(QStringLiteral("overclustering"), CommandXmlItems::streamDouble(m_parm.overclustering));
    writer.writeAttribute(QStringLiteral("initialCentroidGuess"), QString::number(m_parm.initialCentroidGuess ? 1 : 0));
    writer.writeAttribute(QStringLiteral("allow_empty_clusters"), QString::number(m_parm.allow_empty_clusters ? 1 : 0));
    writer.writeAttribute(QStringLiteral("refined_start"), QString::number(m_parm.refined_start ? 1 : 0));
    writer.writeAttribute(QStringLiteral("samplings"), QString::number(m_parm.samplings));
    writer.writeAttribute(QStringLiteral("percentage"), CommandXmlItems::streamDouble(m_parm.percentage));
    // The weights, centroids and assignments have to follow the last attribute. QXmlStreamWriter
    // accepts attributes only directly after the start tag, before any content or child element.
    CommandXmlItems::saveRow(writer, m_parm.xWeights, kXWeights);
    CommandXmlItems::saveMat(writer, m_parm.init_centroids, kCentroids);
    CommandXmlItems::saveIndex(writer, m_parm.assignmentsInit, kAssignments);
    writer.writeEndElement();
}

} // namespace Interfaces
} // namespace VLT
