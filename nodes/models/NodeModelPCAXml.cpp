// The PCA model record in the project file: element "PCA_Model" after the
// content of the model bases, scalars as attributes, every matrix a child.

#include "models/NodeModelPCA.h"

#include "io/XMLIO.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PCA_Model");

// The file keeps indices as 4-byte unsigned matrices.
arma::Mat<arma::uword> toFile(const arma::Mat<unsigned int>& m)
{
    return arma::conv_to<arma::Mat<arma::uword>>::from(m);
}

// The double matrices in file order, after "cvIndex" and "optLV".
template <typename Record, typename Visit>
void forEachMatrix(Record& r, Visit&& visit)
{
    visit("xCent", r.xCent);
    visit("xScale", r.xScale);
    visit("xWeights", r.xWeights);
    visit("xScores", r.xScores);
    visit("xLoadings", r.xLoadings);
    visit("QResidualLimits", r.QResidualLimits);
    visit("HotellingT2", r.HotellingT2);
    visit("HotellingT2Limits", r.HotellingT2Limits);
    visit("HotellingT2Ellipse", r.HotellingT2Ellipse);
    visit("HotellingT2Validation", r.HotellingT2Validation);
    visit("SampleLeverage", r.SampleLeverage);
    visit("VariableLeverage", r.VariableLeverage);
    visit("xCorrelationLoadings", r.xCorrelationLoadings);
    visit("SquareSums", r.SquareSums);
    visit("vEigVal", r.vEigVal);
    visit("xScoresValidation", r.xScoresValidation);
    visit("xSampleLeverageValidation", r.xSampleLeverageValidation);
    visit("xResiduals", r.xResiduals);
    visit("xResidualsValidation", r.xResidualsValidation);
    visit("xTotalResiduals", r.xTotalResiduals);
    visit("xTotalResidualsValidation", r.xTotalResidualsValidation);
    visit("xVariableResiduals", r.xVariableResiduals);
    visit("xVariableResidualsValidation", r.xVariableResidualsValidation);
    visit("xSampleResiduals", r.xSampleResiduals);
    visit("xSampleResidualsValidation", r.xSampleResidualsValidation);
    visit("xDModX", r.xDModX);
    visit("xDModXValidation", r.xDModXValidation);
    visit("xSample_Q_Residuals", r.xSample_Q_Residuals);
    visit("xSample_Q_ResidualsValidation", r.xSample_Q_ResidualsValidation);
    visit("fTestResiduals", r.fTestResiduals);
    visit("fTestResidualsValidation", r.fTestResidualsValidation);
    visit("explained_X_TotalVariance", r.explained_X_TotalVariance);
    visit("explained_X_TotalVarianceValidation", r.explained_X_TotalVarianceValidation);
    visit("explained_X_VariableVariance", r.explained_X_VariableVariance);
    visit("explained_X_VariableVarianceValidation", r.explained_X_VariableVarianceValidation);
    visit("explained_X_SampleVariance", r.explained_X_SampleVariance);
    visit("explained_X_SampleVarianceValidation", r.explained_X_SampleVarianceValidation);
    visit("critical_F_Test", r.critical_F_Test);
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
};

struct DomReader
{
    const QDomElement& parent;
    void operator()(const char* key, arma::mat& m) const
    {
        XMLIO::ReadXML_Mat<double>(parent, m, QString::fromLatin1(key));
    }
    // vEigVal is a column: a stored matrix of another shape is refused.
    void operator()(const char* key, arma::vec& v) const
    {
        arma::mat m;
        XMLIO::ReadXML_Mat<double>(parent, m, QString::fromLatin1(key));
        v = m.n_cols == 1 ? arma::vec(m.col(0)) : arma::vec();
    }
    void operator()(const char* key, arma::field<arma::mat>& f) const
    {
        XMLIO::ReadXML_Field<arma::Mat<double>>(parent, f, QString::fromLatin1(key));
    }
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
};

int intAttribute(const QDomElement& e, const char* name)
{
    return e.attribute(QString::fromLatin1(name)).toInt();
}
} // namespace

void NodeModelPCA::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeModelX::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    element.appendChild(e);
    const VLT::PCA::PCA_Model& r = m_model;
    e.setAttribute(QStringLiteral("CenterMethod"), qlonglong(r.CenterMethod));
    e.setAttribute(QStringLiteral("ScaleMethod"), qlonglong(r.ScaleMethod));
    e.setAttribute(QStringLiteral("CVType"), qlonglong(r.CVType));
    e.setAttribute(QStringLiteral("KFold"), qlonglong(r.KFold));
    e.setAttribute(QStringLiteral("StartSample"), qlonglong(r.StartSample));
    e.setAttribute(QStringLiteral("MaxPC"), qlonglong(r.MaxPC));
    e.setAttribute(QStringLiteral("Algorithm"), qlonglong(r.Algorithm));
    e.setAttribute(QStringLiteral("bTEqualXP"), qlonglong(r.bTEqualXP ? 1 : 0));
    XMLIO::Save2XML_Mat<arma::uword>(doc, e, toFile(r.cvIndex), QStringLiteral("cvIndex"));
    XMLIO::Save2XML_Mat<arma::uword>(doc, e, toFile(r.optLV), QStringLiteral("optLV"));
    forEachMatrix(r, DomWriter{doc, e});
}

void NodeModelPCA::ReadFromXML_Content(QDomElement& element)
{
    NodeModelX::ReadFromXML_Content(element);
    const QDomElement e = element.firstChildElement(kElement);
    if (e.isNull())
        return;
    VLT::PCA::PCA_Model r;
    r.CenterMethod = VLT::CDataPretreat::CenterMethod(intAttribute(e, "CenterMethod"));
    r.ScaleMethod = VLT::CDataPretreat::ScaleMethod(intAttribute(e, "ScaleMethod"));
    r.CVType = VLT::CV_Type(intAttribute(e, "CVType"));
    r.KFold = intAttribute(e, "KFold");
    r.StartSample = intAttribute(e, "StartSample");
    r.MaxPC = intAttribute(e, "MaxPC");
    r.Algorithm = VLT::PCA::PCA_Algorithm(intAttribute(e, "Algorithm"));
    r.bTEqualXP = intAttribute(e, "bTEqualXP") != 0;
    arma::Mat<arma::uword> stored;
    XMLIO::ReadXML_Mat<arma::uword>(e, stored, QStringLiteral("cvIndex"));
    r.cvIndex = stored.n_cols <= 1 ? arma::conv_to<arma::Col<unsigned int>>::from(arma::vectorise(stored))
                                   : arma::Col<unsigned int>();
    XMLIO::ReadXML_Mat<arma::uword>(e, stored, QStringLiteral("optLV"));
    r.optLV = arma::conv_to<arma::Mat<unsigned int>>::from(stored);
    forEachMatrix(r, DomReader{e});
    m_model = std::move(r);
}

void NodeModelPCA::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeModelX::Save3XML_Content(writer);
    const VLT::PCA::PCA_Model& r = m_model;
    writer.writeStartElement(kElement);
    writer.writeAttribute(QStringLiteral("CenterMethod"), QString::number(int(r.CenterMethod)));
    writer.writeAttribute(QStringLiteral("ScaleMethod"), QString::number(int(r.ScaleMethod)));
    writer.writeAttribute(QStringLiteral("CVType"), QString::number(int(r.CVType)));
    writer.writeAttribute(QStringLiteral("KFold"), QString::number(r.KFold));
    writer.writeAttribute(QStringLiteral("StartSample"), QString::number(r.StartSample));
    writer.writeAttribute(QStringLiteral("MaxPC"), QString::number(r.MaxPC));
    writer.writeAttribute(QStringLiteral("Algorithm"), QString::number(int(r.Algorithm)));
    writer.writeAttribute(QStringLiteral("bTEqualXP"), r.bTEqualXP ? QStringLiteral("1") : QStringLiteral("0"));
    XMLIO::Save3XML_Mat<arma::uword>(writer, toFile(r.cvIndex), QStringLiteral("cvIndex"));
    XMLIO::Save3XML_Mat<arma::uword>(writer, toFile(r.optLV), QStringLiteral("optLV"));
    forEachMatrix(r, StreamWriter{writer});
    writer.writeEndElement();
}

} // namespace Interfaces
} // namespace VLT
