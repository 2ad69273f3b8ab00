// The K-means record in the project file: element "NodeModelKMeans" after the
// content of the model base, settings as attributes, every matrix a child.

#include "models/NodeModelKMeans.h"

#include "io/ModelRecordXml.h"
#include "io/XMLIO.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
// Both save paths and the reader use this one name. With another name, ReadFromXML_Content would
// find no element in files already saved and would leave the record as it is.
const QString kElement = QStringLiteral("NodeModelKMeans");

// The matrix members in file order.
template <typename Record, typename Visitor>
void visitMembers(Record& r, Visitor&& v)
{
    // Saving passes a const record and loading a mutable one, so this one list serves both
    // directions and the names cannot drift apart. A matrix new to the record must be added here
    // to be saved and loaded.
    v("IDX", r.IDX);
    v("xCent", r.xCent);
    v("xScale", r.xScale);
    v("xWeights", r.xWeights);
    v("X", r.X);
    v("init_centroids", r.init_centroids);
    v("assignmentsInit", r.assignmentsInit);
    v("assignments", r.assignments);
    v("kCenter", r.kCenter);
    v("sumd", r.sumd);
    v("distanceToEachClass", r.distanceToEachClass);
}

// The members that the prediction of new samples reads together must agree:
// a file where they do not is damaged.
bool consistent(const VLT::Kmeans::Kmeans_Model& r)
{
    // X sets the sizes. With X of 150 x 4, xCent, xScale and xWeights must be 1 x 4, so a 4 x 1
    // matrix is refused; assignments must be 150 x 1, and distanceToEachClass needs 150 rows with
    // no rule for its columns. An empty member passes, but with X itself 0 x 0 a filled one does
    // not.
    const arma::uword variables = r.X.n_cols;
    auto row = [variables](const arma::mat& m) { return m.is_empty() || (m.n_rows == 1 && m.n_cols == variables); };
    const bool samples = r.assignments.is_empty()
                         || (r.assignments.n_cols == 1 && r.assignments.n_rows == r.X.n_rows);
    const bool distances = r.distanceToEachClass.is_empty() || r.distanceToEachClass.n_rows == r.X.n_rows;
    return row(r.xCent) && row(r.xScale) && row(r.xWeights) && samples && distances;
}

// One attribute, already turned into text, for Save3XML_Content. The name points at a string
// literal, so nothing has to own it.
struct Settings
{
    const char* name;
    QString value;
};
} // namespace

void NodeModelKMeans::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeModelX::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    element.appendChild(e);
    const VLT::Kmeans::Kmeans_Model& r = m_model;
    // Flags are stored as 1 or 0 and enums as their integer values, so renumbering an enum changes
    // the meaning of files already saved.
    e.setAttribute(QStringLiteral("allow_empty_clusters"), r.allow_empty_clusters ? 1 : 0);
    e.setAttribute(QStringLiteral("refined_start"), r.refined_start ? 1 : 0);
    e.setAttribute(QStringLiteral("samplings"), r.samplings);
    e.setAttribute(QStringLiteral("percentage"), r.percentage);
    e.setAttribute(QStringLiteral("CenteringMethods"), int(r.CenteringMethods));
    e.setAttribute(QStringLiteral("scaleMethod"), int(r.scaleMethod));
    e.setAttribute(QStringLiteral("disType"), int(r.disType));
    e.setAttribute(QStringLiteral("disTypeParm"), r.disTypeParm);
    e.setAttribute(QStringLiteral("kClass"), r.kClass);
    e.setAttribute(QStringLiteral("maxIter"), r.maxIter);
    e.setAttribute(QStringLiteral("overclustering"), r.overclustering);
    e.setAttribute(QStringLiteral("initialCentroidGuess"), r.initialCentroidGuess ? 1 : 0);
    visitMembers(r, ModelRecordXml::DomWriter(doc, e));
}

void NodeModelKMeans::ReadFromXML_Content(QDomElement& element)
{
    NodeModelX::ReadFromXML_Content(element);
    const QDomElement e = element.firstChildElement(kElement);
    // A project without this element is no error: the base content has been read, and the record
    // stays as it was.
    if (e.isNull())
        return;
    using ModelRecordXml::intAttribute;
    // Filled apart from m_model, so an exception on the way leaves the current record whole.
    VLT::Kmeans::Kmeans_Model r;
    r.allow_empty_clusters = intAttribute(e, "allow_empty_clusters") != 0;
    r.refined_start = intAttribute(e, "refined_start") != 0;
    r.samplings = intAttribute(e, "samplings");
    r.percentage = e.attribute(QStringLiteral("percentage")).toDouble();
    r.CenteringMethods = VLT::CDataPretreat::CenterMethod(intAttribute(e, "CenteringMethods"));
    r.scaleMethod = VLT::CDataPretreat::ScaleMethod(intAttribute(e, "scaleMethod"));
    r.disType = VLT::Gfun::Distance_Type(intAttribute(e, "disType"));
    r.disTypeParm = intAttribute(e, "disTypeParm");
    r.kClass = intAttribute(e, "kClass");
    r.maxIter = intAttribute(e, "maxIter");
    r.overclustering = e.attribute(QStringLiteral("overclustering")).toDouble();
    r.initialCentroidGuess = intAttribute(e, "initialCentroidGuess") != 0;
    visitMembers(r, ModelRecordXml::DomReader(e));
    // The check compares members with each other, so it has to wait until visitMembers has filled
    // them all.
    if (!consistent(r))
        throw XMLIO::ReadMatrixFailed;
    m_model = std::move(r);
}

void NodeModelKMeans::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeModelX::Save3XML_Content(writer);
    const VLT::Kmeans::Kmeans_Model& r = m_model;
    // The same twelve attributes as in Save2XML_Content, under the names ReadFromXML_Content asks
    // for; a new setting belongs in all three places. Doubles are written with six significant
    // digits, so 0.123456789 becomes 0.123457.
    const Settings settings[] = {
        {"allow_empty_clusters", QString::number(r.allow_empty_clusters ? 1 : 0)},
        {"refined_start", QString::number(r.refined_start ? 1 : 0)},
        {"samplings", QString::number(r.samplings)},
        {"percentage", QString::number(r.percentage, 'g', 6)},
        {"CenteringMethods", QString::number(int(r.CenteringMethods))},
        {"scaleMethod", QString::number(int(r.scaleMethod))},
        {"disType", QString::number(int(r.disType))},
        {"disTypeParm", QString::number(r.disTypeParm)},
        {"kClass", QString::number(r.kClass)},
        {"maxIter", QString::number(r.maxIter)},
        {"overclustering", QString::number(r.overclustering, 'g', 6)},
        {"initialCentroidGuess", QString::number(r.initialCentroidGuess ? 1 : 0)},
    };
    writer.writeStartElement(kElement);
    // The stream writer takes attributes only directly after the start element, so they must go
    // out before the first matrix child.
    for (const Settings& s : settings)
        writer.writeAttribute(QString::fromLatin1(s.name), s.value);
    visitMembers(r, ModelRecordXml::StreamWriter(writer));
    writer.writeEndElement();
}

} // namespace Interfaces
} // namespace VLT
