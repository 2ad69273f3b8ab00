// The record of a PCA-MD prediction in the project file: element
// "PCAMDPrediction" after the content of the prediction base.

#include "prediction/NodeModelPCAMDPrediction.h"

#include "prediction/ProjectionRecordXml.h"

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PCAMDPrediction");

struct Members
{
    template <typename Record, typename Visitor>
    void operator()(Record& r, Visitor& v) const
    {
        v("mNewScores", r.mNewScores);
        v("vCalculatedClassLable", r.vCalculatedClassLable);
        v("mDistanceToEveryClass", r.mDistanceToEveryClass);
        ProjectionRecordXml::visitProjectionTail(r, v);
    }
};
} // namespace

void NodeModelPCAMDPrediction::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodePredictionXY::Save2XML_Content(doc, element);
    ProjectionRecordXml::save(doc, element, kElement, m_prediction, Members{});
}

void NodeModelPCAMDPrediction::ReadFromXML_Content(QDomElement& element)
{
    NodePredictionXY::ReadFromXML_Content(element);
    linkModel();
    ProjectionRecordXml::read(element, kElement, m_prediction, Members{});
}

void NodeModelPCAMDPrediction::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodePredictionXY::Save3XML_Content(writer);
    ProjectionRecordXml::save(writer, kElement, m_prediction, Members{});
}

} // namespace Interfaces
} // namespace VLT
