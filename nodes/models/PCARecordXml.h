#pragma once
// The matrices of a PCA record in project-file order (after "cvIndex" and
// "optLV") and the visitors that write and read them; shared by the model
// records that carry a PCA (PCA, PCA-MD).

#include "io/XMLIO.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

#include <armadillo>

namespace VLT {
namespace Interfaces {
namespace PCARecordXml {

// The file keeps indices as 4-byte unsigned matrices.
inline arma::Mat<arma::uword> toFile(const arma::Mat<unsigned int>& m)
{
    return arma::conv_to<arma::Mat<arma::uword>>::from(m);
}

// The double matrices in file order, after "cvIndex" and "optLV".
template <typename Record, typename Visit>
inline void forEachMatrix(Record& r, Visit&& visit)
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
        // A model never run stores 0 x 1: empty, with no column to copy.
        v = m.n_cols == 1 && m.n_rows > 0 ? arma::vec(m.col(0)) : arma::vec();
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

} // namespace PCARecordXml
} // namespace Interfaces
} // namespace VLT
