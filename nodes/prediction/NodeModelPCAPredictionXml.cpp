// The projection of a PCA prediction in the project file: element
// "PCAPrediction" after the content of the prediction base.

#include "prediction/NodeModelPCAPrediction.h"

#include "io/XMLIO.h"
#include "models/NodeModelPCA.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PCAPrediction");

// The matrices and the field in file order.
template <typename Record, typename Visit>
void forEachMatrix(Record& r, Visit&& visit)
{
    visit("xScores", r.xScores);
    visit("HotellingT2", r.HotellingT2);
    visit("SampleLeverage", r.SampleLeverage);
    visit("xResiduals", r.xResiduals);
    visit("xTotalResiduals", r.xTotalResiduals);
    visit("xVariableResiduals", r.xVariableResiduals);
    visit("xSampleResiduals", r.xSampleResiduals);
    visit("xDModX", r.xDModX);
    visit("xSample_Q_Residuals", r.xSample_Q_Residuals);
    visit("fTestResiduals", r.fTestResiduals);
    visit("explained_X_TotalVariance", r.explained_X_TotalVariance);
    visit("explained_X_VariableVariance", r.explained_X_VariableVariance);
    visit("explained_X_SampleVariance", r.explained_X_SampleVariance);
}

int intAttribute(const QDomElement& e, const char* name)
{
    return e.attribute(QString::fromLatin1(name), QString()).toInt();
}
} // namespace

void NodeModelPCAPrediction::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodePredictionX::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    element.appendChild(e);
    const VLT::PCA::PCA_Projection& r = m_prediction;
    e.setAttribute(QStringLiteral("CenterMethod"), QString::number(int(r.CenterMethod)));
    e.setAttribute(QStringLiteral("ScaleMethod"), QString::number(int(r.ScaleMethod)));
    e.setAttribute(QStringLiteral("nPC"), QString::number(r.nPC));
    e.setAttribute(QStringLiteral("Algorithm"), QString::number(int(r.Algorithm)));
    e.setAttribute(QStringLiteral("bTEqualXP"), r.bTEqualXP ? QStringLiteral("1") : QStringLiteral("0"));
    struct Writer
    {
        QDomDocument& doc;
        QDomElement& parent;
        void operator()(const char* key, const arma::mat& m) const
        {
            XMLIO::Save2XML_Mat<double>(doc, parent, m, QString::fromLatin1(key));
        }
        void operator()(const char* key, const arma::field<arma::mat>& f) const
        {
            XMLIO::Save2XML_Field<arma::Mat<double>>(doc, parent, f, QString::fromLatin1(key));
        }
    };
    forEachMatrix(r, Writer{doc, e});
}

void NodeModelPCAPrediction::ReadFromXML_Content(QDomElement& element)
{
    NodePredictionX::ReadFromXML_Content(element);
    linkModel();
    const QDomElement e = element.firstChildElement(kElement);
    if (e.isNull())
        return;
    VLT::PCA::PCA_Projection r;
    r.CenterMethod = VLT::CDataPretreat::CenterMethod(intAttribute(e, "CenterMethod"));
    r.ScaleMethod = VLT::CDataPretreat::ScaleMethod(intAttribute(e, "ScaleMethod"));
    r.nPC = intAttribute(e, "nPC");
    r.Algorithm = VLT::PCA::PCA_Algorithm(intAttribute(e, "Algorithm"));
    r.bTEqualXP = intAttribute(e, "bTEqualXP") != 0;
    struct Reader
    {
        const QDomElement& parent;
        void operator()(const char* key, arma::mat& m) const
        {
            XMLIO::ReadXML_Mat<double>(parent, m, QString::fromLatin1(key));
        }
        void operator()(const char* key, arma::field<arma::mat>& f) const
        {
            XMLIO::ReadXML_Field<arma::Mat<double>>(parent, f, QString::fromLatin1(key));
        }
    };
    forEachMatrix(r, Reader{e});
    m_prediction = std::move(r);
}

void NodeModelPCAPrediction::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodePredictionX::Save3XML_Content(writer);
    const VLT::PCA::PCA_Projection& r = m_prediction;
    writer.writeStartElement(kElement);
    writer.writeAttribute(QStringLiteral("CenterMethod"), QString::number(int(r.CenterMethod)));
    writer.writeAttribute(QStringLiteral("ScaleMethod"), QString::number(int(r.ScaleMethod)));
    writer.writeAttribute(QStringLiteral("nPC"), QString::number(r.nPC));
    writer.writeAttribute(QStringLiteral("Algorithm"), QString::number(int(r.Algorithm)));
    writer.writeAttribute(QStringLiteral("bTEqualXP"), r.bTEqualXP ? QStringLiteral("1") : QStringLiteral("0"));
    struct Writer
    {
        QXmlStreamWriter& writer;
        void operator()(const char* key, const arma::mat& m) const
        {
            XMLIO::Save3XML_Mat<double>(writer, m, QString::fromLatin1(key));
        }
        void operator()(const char* key, const arma::field<arma::mat>& f) const
        {
            XMLIO::Save3XML_Field<arma::Mat<double>>(writer, f, QString::fromLatin1(key));
        }
    };
    forEachMatrix(r, Writer{writer});
    writer.writeEndElement();
}

} // namespace Interfaces
} // namespace VLT
