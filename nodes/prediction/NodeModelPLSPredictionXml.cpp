// The record of a PLS prediction in the project file: element "PLSPrediction"
// after the content of the prediction base.

#include "prediction/NodeModelPLSPrediction.h"

#include "io/XMLIO.h"
#include "models/NodeModelPLS.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PLSPrediction");

// The matrices, the field and the cube in file order.
template <typename Record, typename Visit>
void forEachMember(Record& r, Visit&& visit)
{
    visit("xScores", r.xScores);
    visit("HotellingT2", r.HotellingT2);
    visit("SampleLeverage", r.SampleLeverage);
    visit("SquareSums", r.SquareSums);
    visit("xResiduals", r.xResiduals);
    visit("xTotalResiduals", r.xTotalResiduals);
    visit("xVariableResiduals", r.xVariableResiduals);
    visit("xSampleResiduals", r.xSampleResiduals);
    visit("xDModX", r.xDModX);
    visit("xSample_Q_Residuals", r.xSample_Q_Residuals);
    visit("fTestResiduals", r.fTestResiduals);
    visit("YPredicted", r.YPredicted);
    visit("explained_X_TotalVariance", r.explained_X_TotalVariance);
    visit("explained_X_VariableVariance", r.explained_X_VariableVariance);
    visit("explained_X_SampleVariance", r.explained_X_SampleVariance);
    visit("Q2X", r.Q2X);
}

int intAttribute(const QDomElement& e, const char* name)
{
    return e.attribute(QString::fromLatin1(name), QString()).toInt();
}

struct DomWriter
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
    void operator()(const char* key, const arma::cube& c) const
    {
        XMLIO::Save2XML_Cube<double>(doc, parent, c, QString::fromLatin1(key));
    }
};

struct DomReader
{
    const QDomElement& parent;
    void operator()(const char* key, arma::mat& m) const { XMLIO::ReadXML_Mat<double>(parent, m, QString::fromLatin1(key)); }
    void operator()(const char* key, arma::field<arma::mat>& f) const
    {
        XMLIO::ReadXML_Field<arma::Mat<double>>(parent, f, QString::fromLatin1(key));
    }
    void operator()(const char* key, arma::cube& c) const { XMLIO::ReadXML_Cube<double>(parent, c, QString::fromLatin1(key)); }
};

struct StreamWriter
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
    void operator()(const char* key, const arma::cube& c) const
    {
        XMLIO::Save3XML_Cube<double>(writer, c, QString::fromLatin1(key));
    }
};
} // namespace

void NodeModelPLSPrediction::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodePredictionXY::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    element.appendChild(e);
    const VLT::PLS1::PLS1_Prediction& r = m_prediction;
    e.setAttribute(QStringLiteral("CenterMethod"), QString::number(int(r.CenterMethod)));
    e.setAttribute(QStringLiteral("ScaleMethod"), QString::number(int(r.ScaleMethod)));
    e.setAttribute(QStringLiteral("nPC"), QString::number(r.nPC));
    e.setAttribute(QStringLiteral("Algorithm"), QString::number(int(r.Algorithm)));
    forEachMember(r, DomWriter{doc, e});
}

void NodeModelPLSPrediction::ReadFromXML_Content(QDomElement& element)
{
    NodePredictionXY::ReadFromXML_Content(element);
    linkModel();
    const QDomElement e = element.firstChildElement(kElement);
    if (e.isNull())
        return;
    VLT::PLS1::PLS1_Prediction r;
    r.CenterMethod = VLT::CDataPretreat::CenterMethod(intAttribute(e, "CenterMethod"));
    r.ScaleMethod = VLT::CDataPretreat::ScaleMethod(intAttribute(e, "ScaleMethod"));
    r.nPC = intAttribute(e, "nPC");
    r.Algorithm = VLT::PLS1::PLS_Algorithm(intAttribute(e, "Algorithm"));
    forEachMember(r, DomReader{e});
    m_prediction = std::move(r);
}

void NodeModelPLSPrediction::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodePredictionXY::Save3XML_Content(writer);
    const VLT::PLS1::PLS1_Prediction& r = m_prediction;
    writer.writeStartElement(kElement);
    writer.writeAttribute(QStringLiteral("CenterMethod"), QString::number(int(r.CenterMethod)));
    writer.writeAttribute(QStringLiteral("ScaleMethod"), QString::number(int(r.ScaleMethod)));
    writer.writeAttribute(QStringLiteral("nPC"), QString::number(r.nPC));
    writer.writeAttribute(QStringLiteral("Algorithm"), QString::number(int(r.Algorithm)));
    forEachMember(r, StreamWriter{writer});
    writer.writeEndElement();
}

} // namespace Interfaces
} // namespace VLT
