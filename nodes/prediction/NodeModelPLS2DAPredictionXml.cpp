// The record of a PLS2-DA prediction in the project file: element
// "PLSDAPrediction" after the content of the prediction base. The predicted
// classes follow the other members under their own key, which older readers
// pass over; a project without them shows "Class Predicted" empty.

#include "prediction/NodeModelPLS2DAPrediction.h"

#include "models/NodeModelPLS2DA.h"
#include "prediction/XYPredictionRecordXml.h"
#include "prediction/XYPredictionSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PLSDAPrediction");

struct Members
{
    template <typename Record, typename Visitor>
    void operator()(Record& r, Visitor& v) const
    {
        XYPredictionMembers<false>()(r, v);
        v("YPredictedClass", r.YPredictedClass);
    }
};
} // namespace

void NodeModelPLS2DAPrediction::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodePredictionXY::Save2XML_Content(doc, element);
    ValidationRecordXml::save(doc, element, kElement, m_prediction, Members());
}

void NodeModelPLS2DAPrediction::ReadFromXML_Content(QDomElement& element)
{
    NodePredictionXY::ReadFromXML_Content(element);
    XYPredictionSteps<NodeModelPLS2DAPrediction, NodeModelPLS2DA, &NodeModelPLS2DA::getPLSDAModel>::linkByGuid(*this);
    ValidationRecordXml::read(element, kElement, m_prediction, Members());
}

void NodeModelPLS2DAPrediction::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodePredictionXY::Save3XML_Content(writer);
    ValidationRecordXml::save(writer, kElement, m_prediction, Members());
}

} // namespace Interfaces
} // namespace VLT
