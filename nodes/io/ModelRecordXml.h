#pragma once
// A model record as one element of the project file: its seven integer
// settings as attributes, every other member as a child element named like
// the member. A record lists its members once (a visit function taking the
// record and a visitor); the writers and the reader here walk that list, so
// what is written is exactly what is read back, in the listed order.
//
// The head shared by the latent-variable records (PLS1, PLS-DA, PCR) is
// visitHead; each record adds its own tail after "optLV".

#include "core/VeltraneQTNodes_global.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>

#include <armadillo>

#include <utility>

class QXmlStreamWriter;

namespace VLT {
namespace Interfaces {
namespace ModelRecordXml {

// Writes each member as an element whose data go to the project write file.
class VELTRANEQTNODES_EXPORT DomWriter
{
public:
    DomWriter(QDomDocument& doc, QDomElement& record) : m_doc(doc), m_record(record) {}
    void operator()(const char* key, const arma::Mat<double>& m);
    void operator()(const char* key, const arma::Mat<unsigned int>& m);
    // Records of armadillo's own index type are stored as 4-byte values too.
    void operator()(const char* key, const arma::Mat<arma::uword>& m);
    void operator()(const char* key, const arma::Cube<double>& c);
    void operator()(const char* key, const arma::field<arma::Mat<double>>& f);
    void operator()(const char* key, const arma::field<arma::Col<unsigned int>>& f);

private:
    QDomDocument& m_doc;
    QDomElement& m_record;
};

// Reads each member from its element; an absent element empties the member.
// A column member stored with another shape than n x 1 (or 0 x 0) makes the
// file unreadable: XMLIO::ReadMatrixFailed is thrown, as for a damaged block.
class VELTRANEQTNODES_EXPORT DomReader
{
public:
    explicit DomReader(const QDomElement& record) : m_record(record) {}
    void operator()(const char* key, arma::Mat<double>& m) const;
    void operator()(const char* key, arma::Col<double>& v) const;
    void operator()(const char* key, arma::Mat<unsigned int>& m) const;
    void operator()(const char* key, arma::Col<unsigned int>& v) const;
    void operator()(const char* key, arma::Mat<arma::uword>& m) const;
    void operator()(const char* key, arma::Col<arma::uword>& v) const;
    void operator()(const char* key, arma::Cube<double>& c) const;
    void operator()(const char* key, arma::field<arma::Mat<double>>& f) const;
    // Every cell a column, as for a column member.
    void operator()(const char* key, arma::field<arma::Col<unsigned int>>& f) const;

private:
    const QDomElement& m_record;
};

// The inline flavour: base64 text in each element, nothing in the data file.
class VELTRANEQTNODES_EXPORT StreamWriter
{
public:
    explicit StreamWriter(QXmlStreamWriter& writer) : m_writer(writer) {}
    void operator()(const char* key, const arma::Mat<double>& m);
    void operator()(const char* key, const arma::Mat<unsigned int>& m);
    void operator()(const char* key, const arma::Mat<arma::uword>& m);
    void operator()(const char* key, const arma::Cube<double>& c);
    void operator()(const char* key, const arma::field<arma::Mat<double>>& f);
    void operator()(const char* key, const arma::field<arma::Col<unsigned int>>& f);

private:
    QXmlStreamWriter& m_writer;
};

// Decimal integer attribute; absent or not a number gives 0.
VELTRANEQTNODES_EXPORT int intAttribute(const QDomElement& e, const char* name);
VELTRANEQTNODES_EXPORT void writeAttribute(QXmlStreamWriter& writer, const char* name, int value);

// Members of the shared head that not every record has.
enum HeadPart : unsigned {
    YWeights = 1u,        // "yWeights"
    YScores = 2u,         // "yScores"
    LoadingWeights = 4u,  // "LoadingWeights"
    Rotation = 8u,        // "Rotation"
    ErrorTables = 16u,    // "MultipleCorrelation..." and "RMSE_..."
    LateYCent = 32u,      // "yCent" after "xLoadings" instead of before "xScores"
    PredictedClasses = 64u, // "YPredictedClass..." after "yDModYValidation"
};
constexpr unsigned PLS1Head = YWeights | YScores | LoadingWeights | Rotation | ErrorTables;
constexpr unsigned PLSDAHead = YScores | LoadingWeights | Rotation;
constexpr unsigned PCRHead = YWeights | ErrorTables;
constexpr unsigned OPLSDAHead = YScores | LoadingWeights | Rotation | LateYCent;

// The head after "cvIndex", up to and including "optLV".
template <unsigned Parts, typename Record, typename Visitor>
void visitHead(Record& r, Visitor& v)
{
    v("xCent", r.xCent);
    v("xScale", r.xScale);
    v("xWeights", r.xWeights);
    if constexpr ((Parts & LateYCent) == 0)
        v("yCent", r.yCent);
    if constexpr ((Parts & YWeights) != 0)
        v("yWeights", r.yWeights);
    v("xScores", r.xScores);
    v("xLoadings", r.xLoadings);
    if constexpr ((Parts & LateYCent) != 0)
        v("yCent", r.yCent);
    if constexpr ((Parts & YScores) != 0)
        v("yScores", r.yScores);
    v("yLoadings", r.yLoadings);
    if constexpr ((Parts & LoadingWeights) != 0)
        v("LoadingWeights", r.LoadingWeights);
    v("QResidualLimits", r.QResidualLimits);
    v("HotellingT2", r.HotellingT2);
    v("HotellingT2Limits", r.HotellingT2Limits);
    v("HotellingT2Ellipse", r.HotellingT2Ellipse);
    v("HotellingT2Validation", r.HotellingT2Validation);
    v("BetaCoefficientsWeighted", r.BetaCoefficientsWeighted);
    v("BetaCoefficientsRaw", r.BetaCoefficientsRaw);
    v("SampleLeverage", r.SampleLeverage);
    v("VariableLeverage", r.VariableLeverage);
    v("XCorrelationLoadings", r.XCorrelationLoadings);
    v("YCorrelationLoadings", r.YCorrelationLoadings);
    v("SquareSums", r.SquareSums);
    if constexpr ((Parts & Rotation) != 0)
        v("Rotation", r.Rotation);
    v("vEigVal", r.vEigVal);
    v("xScoresValidation", r.xScoresValidation);
    v("xSampleLeverageValidation", r.xSampleLeverageValidation);
    v("xResiduals", r.xResiduals);
    v("xResidualsValidation", r.xResidualsValidation);
    v("xTotalResiduals", r.xTotalResiduals);
    v("xTotalResidualsValidation", r.xTotalResidualsValidation);
    v("xVariableResiduals", r.xVariableResiduals);
    v("xVariableResidualsValidation", r.xVariableResidualsValidation);
    v("xSampleResiduals", r.xSampleResiduals);
    v("xSampleResidualsValidation", r.xSampleResidualsValidation);
    v("xDModX", r.xDModX);
    v("xDModXValidation", r.xDModXValidation);
    v("xSample_Q_Residuals", r.xSample_Q_Residuals);
    v("xSample_Q_ResidualsValidation", r.xSample_Q_ResidualsValidation);
    v("fTestResiduals", r.fTestResiduals);
    v("fTestResidualsValidation", r.fTestResidualsValidation);
    v("yResiduals", r.yResiduals);
    v("yResidualsValidation", r.yResidualsValidation);
    v("yTotalResiduals", r.yTotalResiduals);
    v("yTotalResidualsValidation", r.yTotalResidualsValidation);
    v("yVariableResiduals", r.yVariableResiduals);
    v("yVariableResidualsValidation", r.yVariableResidualsValidation);
    v("ySampleResiduals", r.ySampleResiduals);
    v("ySampleResidualsValidation", r.ySampleResidualsValidation);
    v("yDModY", r.yDModY);
    v("yDModYValidation", r.yDModYValidation);
    if constexpr ((Parts & PredictedClasses) != 0) {
        v("YPredictedClass", r.YPredictedClass);
        v("YPredictedClassValidation", r.YPredictedClassValidation);
    }
    v("YPredicted", r.YPredicted);
    v("YPredictedError", r.YPredictedError);
    v("YPredictedValidation", r.YPredictedValidation);
    v("YPredictedErrorValidation", r.YPredictedErrorValidation);
    v("StudentizedResiduals", r.StudentizedResiduals);
    v("StudentizedResidualsValidation", r.StudentizedResidualsValidation);
    v("StandardError", r.StandardError);
    if constexpr ((Parts & ErrorTables) != 0) {
        v("MultipleCorrelationCalibration", r.MultipleCorrelationCalibration);
        v("MultipleCorrelationValidation", r.MultipleCorrelationValidation);
        v("RMSE_Calibration", r.RMSE_Calibration);
        v("RMSE_Validation", r.RMSE_Validation);
    }
    v("explained_X_TotalVariance", r.explained_X_TotalVariance);
    v("explained_X_TotalVarianceValidation", r.explained_X_TotalVarianceValidation);
    v("explained_X_VariableVariance", r.explained_X_VariableVariance);
    v("explained_X_VariableVarianceValidation", r.explained_X_VariableVarianceValidation);
    v("explained_X_SampleVariance", r.explained_X_SampleVariance);
    v("explained_X_SampleVarianceValidation", r.explained_X_SampleVarianceValidation);
    v("explained_Y_TotalVariance", r.explained_Y_TotalVariance);
    v("explained_Y_TotalVarianceValidation", r.explained_Y_TotalVarianceValidation);
    v("explained_Y_VariableVariance", r.explained_Y_VariableVariance);
    v("explained_Y_VariableVarianceValidation", r.explained_Y_VariableVarianceValidation);
    v("explained_Y_SampleVariance", r.explained_Y_SampleVariance);
    v("explained_Y_SampleVarianceValidation", r.explained_Y_SampleVarianceValidation);
    v("PredictionDiagnostics", r.PredictionDiagnostics);
    v("critical_F_Test", r.critical_F_Test);
    v("RegressionCoefficients", r.RegressionCoefficients);
    v("R2X", r.R2X);
    v("R2Y", r.R2Y);
    v("Q2X", r.Q2X);
    v("Q2Y", r.Q2Y);
    v("Q2Y_max", r.Q2Y_max);
    v("optLV", r.optLV);
}

// The tail after "optLV" shared by the PLS1 and PCR records.
template <typename Record, typename Visitor>
void visitRegressionTail(Record& r, Visitor& v)
{
    v("X_pretreat", r.X_pretreat);
    v("y_pretreat", r.y_pretreat);
    v("regcoef_pretreat", r.regcoef_pretreat);
    v("regcoef_original_all", r.regcoef_original_all);
    v("regcoef_original", r.regcoef_original);
    v("VIP", r.VIP);
    v("Wstar", r.Wstar);
    v("tpscores", r.tpscores);
    v("tploadings", r.tploadings);
    v("SR", r.SR);
    v("SST", r.SST);
    v("SSR", r.SSR);
    v("SSE", r.SSE);
    v("RMSEF", r.RMSEF);
    v("R2", r.R2);
}

// The members of the PLS1 record after "cvIndex", in file order.
struct PLS1Members
{
    template <typename Record, typename Visitor>
    void operator()(Record& r, Visitor& v) const
    {
        visitHead<PLS1Head>(r, v);
        visitRegressionTail(r, v);
    }
};

// The members of the PCR record after "cvIndex", in file order.
struct PCR1Members
{
    template <typename Record, typename Visitor>
    void operator()(Record& r, Visitor& v) const
    {
        visitHead<PCRHead>(r, v);
        visitRegressionTail(r, v);
    }
};

// The members of the multi-response PLS record after "cvIndex", in file
// order: the PLS1 layout without the two tp cubes, which are not stored.
struct PLS2Members
{
    template <typename Record, typename Visitor>
    void operator()(Record& r, Visitor& v) const
    {
        visitHead<PLS1Head>(r, v);
        v("X_pretreat", r.X_pretreat);
        v("y_pretreat", r.y_pretreat);
        v("regcoef_pretreat", r.regcoef_pretreat);
        v("regcoef_original_all", r.regcoef_original_all);
        v("regcoef_original", r.regcoef_original);
        v("VIP", r.VIP);
        v("Wstar", r.Wstar);
        v("SR", r.SR);
        v("SST", r.SST);
        v("SSR", r.SSR);
        v("SSE", r.SSE);
        v("RMSEF", r.RMSEF);
        v("R2", r.R2);
    }
};

// The members of the PLS-DA record after "cvIndex" (Head = PLSDAHead), and
// of the PLS2-DA record after "yUnique" (with PredictedClasses), in file
// order. The tail lists the coefficients and the two tp matrices before VIP,
// unlike the records' declarations.
template <unsigned Head>
struct DiscriminantMembers
{
    template <typename Record, typename Visitor>
    void operator()(Record& r, Visitor& v) const
    {
        visitHead<Head>(r, v);
        v("scale_para", r.scale_para);
        v("yreal", r.yreal);
        v("regcoef_pretreat", r.regcoef_pretreat);
        v("regcoef_lda_origin", r.regcoef_lda_origin);
        v("tpScores", r.tpScores);
        v("tpLoadings", r.tpLoadings);
        v("VIP", r.VIP);
        v("Wstar", r.Wstar);
        v("SR", r.SR);
        v("error", r.error);
        v("sensitivity", r.sensitivity);
        v("specificity", r.specificity);
        v("AUC", r.AUC);
        v("errorValidation", r.errorValidation);
        v("errorValidation_min", r.errorValidation_min);
        v("sensitivityValidation", r.sensitivityValidation);
        v("specificityValidation", r.specificityValidation);
        v("AUCValidation", r.AUCValidation);
    }
};
using PLSDAMembers = DiscriminantMembers<PLSDAHead>;
using PLS2DAMembers = DiscriminantMembers<PLSDAHead | PredictedClasses>;

// The orthogonal components that the OPLS and OPLS-DA records list first.
template <typename Record, typename Visitor>
void visitOrthogonal(Record& r, Visitor& v)
{
    v("Bortho", r.Bortho);
    v("Wortho", r.Wortho);
    v("WstarOrtho", r.WstarOrtho);
    v("Tortho", r.Tortho);
    v("TorthoValidation", r.TorthoValidation);
    v("Portho", r.Portho);
    v("Uortho", r.Uortho);
    v("Qortho", r.Qortho);
    v("R2Xortho", r.R2Xortho);
    v("R2Yortho", r.R2Yortho);
}

// The members of the OPLS record after "cvIndex", in file order.
struct OPLS1Members
{
    template <typename Record, typename Visitor>
    void operator()(Record& r, Visitor& v) const
    {
        visitOrthogonal(r, v);
        v("A", r.A);
        visitHead<PLS1Head>(r, v);
        visitRegressionTail(r, v);
        v("CovTX", r.CovTX);
        v("CorrTX", r.CorrTX);
    }
};

// The members of the OPLS-DA record after "cvIndex", in file order. Its one
// spare matrix (between "coef_lda_pc" and "regcoef_pretreat") is not stored:
// nothing reads it once the model is built.
struct OPLSDAMembers
{
    template <typename Record, typename Visitor>
    void operator()(Record& r, Visitor& v) const
    {
        visitOrthogonal(r, v);
        visitHead<OPLSDAHead>(r, v);
        v("yreal", r.yreal);
        v("coef_lda_pc", r.coef_lda_pc);
        v("regcoef_lda_origin", r.regcoef_lda_origin);
        v("regcoef_pretreat", r.regcoef_pretreat);
        v("VIP", r.VIP);
        v("Wstar", r.Wstar);
        v("tpScores", r.tpScores);
        v("tpLoadings", r.tpLoadings);
        v("t_LDA_tpt", r.t_LDA_tpt);
        v("w_LDA_tpw", r.w_LDA_tpw);
        v("p_LDA_tpp", r.p_LDA_tpp);
        v("SR", r.SR);
        v("error", r.error);
        v("sensitivity", r.sensitivity);
        v("specificity", r.specificity);
        v("AUC", r.AUC);
        v("errorValidation", r.errorValidation);
        v("errorValidation_min", r.errorValidation_min);
        v("sensitivityValidation", r.sensitivityValidation);
        v("specificityValidation", r.specificityValidation);
        v("AUCValidation", r.AUCValidation);
        v("CovTX", r.CovTX);
        v("CorrTX", r.CorrTX);
    }
};

// Appends the record element `name` to node: the five fold settings, "cvIndex",
// "MaxPC" and "Algorithm", then what members(record, visitor) visits.
template <typename Record, typename Members>
void save(QDomDocument& doc, QDomElement& node, const QString& name, const Record& r, Members&& members)
{
    QDomElement e = doc.createElement(name);
    node.appendChild(e);
    e.setAttribute(QStringLiteral("CenterMethod"), int(r.CenterMethod));
    e.setAttribute(QStringLiteral("ScaleMethod"), int(r.ScaleMethod));
    e.setAttribute(QStringLiteral("CVType"), int(r.CVType));
    e.setAttribute(QStringLiteral("KFold"), int(r.KFold));
    e.setAttribute(QStringLiteral("StartSample"), int(r.StartSample));
    DomWriter writer(doc, e);
    writer("cvIndex", r.cvIndex);
    e.setAttribute(QStringLiteral("MaxPC"), int(r.MaxPC));
    e.setAttribute(QStringLiteral("Algorithm"), int(r.Algorithm));
    members(r, writer);
}

// Reads the first child element `name` of node into r. Without that element
// r stays as it is and false comes back. The record is filled in a copy and
// taken over only once every member was read, so a damaged block (the
// exception goes on to the caller) leaves r as it was.
template <typename Record, typename Members>
bool read(const QDomElement& node, const QString& name, Record& r, Members&& members)
{
    const QDomElement e = node.firstChildElement(name);
    if (e.isNull())
        return false;
    Record in;
    in.CenterMethod = decltype(in.CenterMethod)(intAttribute(e, "CenterMethod"));
    in.ScaleMethod = decltype(in.ScaleMethod)(intAttribute(e, "ScaleMethod"));
    in.CVType = decltype(in.CVType)(intAttribute(e, "CVType"));
    in.KFold = decltype(in.KFold)(intAttribute(e, "KFold"));
    in.StartSample = decltype(in.StartSample)(intAttribute(e, "StartSample"));
    DomReader reader(e);
    reader("cvIndex", in.cvIndex);
    in.MaxPC = decltype(in.MaxPC)(intAttribute(e, "MaxPC"));
    in.Algorithm = decltype(in.Algorithm)(intAttribute(e, "Algorithm"));
    members(in, reader);
    r = std::move(in);
    return true;
}

VELTRANEQTNODES_EXPORT void startRecord(QXmlStreamWriter& writer, const QString& name, const int (&settings)[7]);
VELTRANEQTNODES_EXPORT void endRecord(QXmlStreamWriter& writer);

// The stream flavour: the seven attributes first, then "cvIndex" and the members.

template <typename Record, typename Members>
void save(QXmlStreamWriter& writer, const QString& name, const Record& r, Members&& members)
{
    const int settings[7] = {int(r.CenterMethod), int(r.ScaleMethod), int(r.CVType), int(r.KFold),
                             int(r.StartSample), int(r.MaxPC), int(r.Algorithm)};
    startRecord(writer, name, settings);
    StreamWriter w(writer);
    w("cvIndex", r.cvIndex);
    members(r, w);
    endRecord(writer);
}

// Records that carry only their centring and scaling methods besides their
// matrices: the element `name` with the two methods as attributes, then what
// members(record, visitor) visits. The DOM form gives the element made.
template <typename Record, typename Members>
QDomElement saveWithMethods(QDomDocument& doc, QDomElement& node, const QString& name, const Record& r,
                            Members&& members)
{
    QDomElement e = doc.createElement(name);
    node.appendChild(e);
    e.setAttribute(QStringLiteral("CenterMethod"), int(r.CenterMethod));
    e.setAttribute(QStringLiteral("ScaleMethod"), int(r.ScaleMethod));
    DomWriter writer(doc, e);
    members(r, writer);
    return e;
}

// Reads the first child element `name` of node into r, as read above: false
// and r as it was without the element or on a damaged block.
template <typename Record, typename Members>
bool readWithMethods(const QDomElement& node, const QString& name, Record& r, Members&& members)
{
    const QDomElement e = node.firstChildElement(name);
    if (e.isNull())
        return false;
    Record in;
    in.CenterMethod = decltype(in.CenterMethod)(intAttribute(e, "CenterMethod"));
    in.ScaleMethod = decltype(in.ScaleMethod)(intAttribute(e, "ScaleMethod"));
    DomReader reader(e);
    members(in, reader);
    r = std::move(in);
    return true;
}

VELTRANEQTNODES_EXPORT void startRecord(QXmlStreamWriter& writer, const QString& name, int centerMethod,
                                        int scaleMethod);

template <typename Record, typename Members>
void saveWithMethods(QXmlStreamWriter& writer, const QString& name, const Record& r, Members&& members)
{
    startRecord(writer, name, int(r.CenterMethod), int(r.ScaleMethod));
    StreamWriter w(writer);
    members(r, w);
    endRecord(writer);
}

} // namespace ModelRecordXml
} // namespace Interfaces
} // namespace VLT
