// XML form of the default-parameter store: one empty element per method whose
// attributes are the method's parameters. The DOM and the stream writer share
// one description of the groups and their keys.

#include "NodeDefultValue.h"

#include "core/Msg.h"
#include "core/ReportMsg.h"

#include <QDomDocument>
#include <QDomElement>
#include <QXmlStreamWriter>

#include <cmath>
#include <limits>
#include <vector>

namespace VLT {
namespace Interfaces {

namespace {

using D = NodeDefultValue;

// Tells readFields and the two writers which type stands behind Field::value and which text form
// it takes. IntAsDouble is an int in memory like Int; only its conversion differs. A new kind
// needs a case in all three switches.
enum class Kind { Int, Double, Bool, Text, IntAsDouble };

// Ties one attribute name to one member of a record. It owns nothing: value points into the record
// that was passed to fields(), so a Field is valid only while that record stays alive at the same
// address.
struct Field
{
    // Kept as a bare pointer, so it must outlive the Field; the string literals used below do. The
    // same spelling serves writing and reading, so changing a key makes values stored under the
    // old one be skipped on reading.
    const char* key;
    // Must agree with the real type behind value, since the casts from void* are unchecked.
    // Building a Field through i, d, b, s or n keeps the two in step.
    Kind kind;
    void* value;
};
using Fields = std::vector<Field>;

// The non-const reference parameters do the type checking: i(key, x) compiles only when x is an
// int, so a double cannot be registered as Int by mistake. The enumerated settings are therefore
// held as ints in the records and cast to their enums when they are read back.
Field i(const char* key, int& v) { return {key, Kind::Int, &v}; }
Field d(const char* key, double& v) { return {key, Kind::Double, &v}; }
Field b(const char* key, bool& v) { return {key, Kind::Bool, &v}; }
Field s(const char* key, QString& v) { return {key, Kind::Text, &v}; }
// A whole number written through the decimal form.
Field n(const char* key, int& v) { return {key, Kind::IntAsDouble, &v}; }

// ------------------------------------------------------ keys of each record

Fields fields(D::CommandPretreat_Smoothing_GaussiaFilter& r)
{
    // The order of this list is the order of the attributes in the stream form. Reading looks each
    // attribute up by key, so there the order has no effect.
    return {i("m_nWndSize_L", r.m_nWndSize_L), i("m_nWndSize_R", r.m_nWndSize_R), d("m_fSTD", r.m_fSTD)};
}
Fields fields(D::CommandPretreat_Smoothing_Window& r)
{
    return {i("m_nWndSize_L", r.m_nWndSize_L), i("m_nWndSize_R", r.m_nWndSize_R)};
}
Fields fields(D::CommandPretreat_Smoothing_SG& r)
{
    return {i("m_nWndSize_L", r.m_nWndSize_L), i("m_nWndSize_R", r.m_nWndSize_R), i("m_nDegree", r.m_nDegree)};
}
Fields fields(D::CommandPretreat_Normalize_PeakNorm& r) { return {i("m_nPeakIndex", r.m_nPeakIndex)}; }
Fields fields(D::CommandPretreat_Derivative_Gap& r)
{
    return {i("m_nGap", r.m_nGap), i("m_nDerivative", r.m_nDerivative)};
}
Fields fields(D::CommandPretreat_Derivative_GapSeg& r)
{
    return {i("m_nSeg", r.m_nSeg), i("m_nGap", r.m_nGap), i("m_nDerivative", r.m_nDerivative)};
}
Fields fields(D::CommandPretreat_Derivative_SG& r)
{
    return {i("m_nWndSize_L", r.m_nWndSize_L), i("m_nWndSize_R", r.m_nWndSize_R), i("m_nDegree", r.m_nDegree),
            i("m_nDerivative", r.m_nDerivative)};
}
Fields fields(D::CommandPretreat_BaseLineRemove_AirPLS& r)
{
    return {d("m_dLambdal", r.m_dLambdal),     d("m_dWEP", r.m_dWEP),   d("m_dP", r.m_dP),
            i("m_nDiffOrder", r.m_nDiffOrder), d("m_dNoiseLeve", r.m_dNoiseLeve), i("m_nMaxIter", r.m_nMaxIter)};
}
Fields fields(D::CommandPretreat_DeTrending& r) { return {i("m_nPolyOrder", r.m_nPolyOrder)}; }
// m_method is listed as a plain int here and in OSC below, but OSC is cast to an enum on reading
// while MSC is assigned as it stands.
Fields fields(D::CommandPretreat_MSC& r) { return {d("m_dMean", r.m_dMean), i("m_method", r.m_method)}; }
// m_nComp goes through n, so decimal and exponent forms are understood on reading: "3.7" gives 3
// and "1e2" gives 100, where the Int kind would turn both into 0.
Fields fields(D::CommandPretreat_OSC& r) { return {n("m_nComp", r.m_nComp), i("m_method", r.m_method)}; }
Fields fields(D::CommandPretreat_ReduceAverage& r)
{
    return {i("m_reduceRowColType", r.m_reduceRowColType), i("m_nReduceFactor", r.m_nReduceFactor)};
}
Fields fields(D::CommandPretreat_Noise& r)
{
    return {d("m_fProportional", r.m_fProportional), d("m_fSTD", r.m_fSTD)};
}
Fields fields(D::CommandPretreat_Interpolate& r)
{
    return {s("m_xOldName", r.m_xOldName), d("m_xNewStart", r.m_xNewStart), d("m_xNewInterp", r.m_xNewInterp),
            d("m_xNewEnd", r.m_xNewEnd)};
}
Fields fields(D::CommandPretreat_CenterScale& r)
{
    return {i("m_CenterMethod", r.m_CenterMethod), i("m_ScaleMethod", r.m_ScaleMethod)};
}
Fields fields(D::CommandPretreat_COW_Aliment& r)
{
    return {i("m_nStandardIndex", r.m_nStandardIndex), i("m_nSeg", r.m_nSeg), i("m_nSlack", r.m_nSlack)};
}
Fields fields(D::CommandPretreat_QuantileNorm& r) { return {i("m_method", r.m_method)}; }
Fields fields(D::CommandModel_PCA& r)
{
    return {i("m_Algorithm", r.m_Algorithm),     i("m_cvType", r.m_cvType),
            i("m_nFold", r.m_nFold),             i("m_nMaxPC", r.m_nMaxPC),
            i("m_nStartIndex", r.m_nStartIndex), i("m_centMethod", r.m_centMethod),
            i("m_scaleMethod", r.m_scaleMethod)};
}
// One template serves every latent-variable model. A is only deduced from the record and does not
// affect the keys, because m_Algorithm is bound as an int whatever enum A is; readLatent restores
// the enum type.
template<typename A>
Fields fields(D::CommandModelLatent<A>& r)
{
    return {i("m_Algorithm", r.m_Algorithm),     i("m_cvType", r.m_cvType),
            i("m_cvYOrder", r.m_cvYOrder),       i("m_nFold", r.m_nFold),
            i("m_nMaxPC", r.m_nMaxPC),           i("m_nStartIndex", r.m_nStartIndex),
            i("m_centMethod", r.m_centMethod),   i("m_scaleMethod", r.m_scaleMethod)};
}
Fields fields(D::CommandVarSel_Randomfrog& r)
{
    return {i("m_Algorithm", r.m_Algorithm),     i("m_cvType", r.m_cvType),         i("m_cvYOrder", r.m_cvYOrder),
            i("m_nFold", r.m_nFold),             i("m_nMaxPC", r.m_nMaxPC),         i("m_nStartIndex", r.m_nStartIndex),
            i("m_nRunTimes", r.m_nRunTimes),     i("m_nInitVarNum", r.m_nInitVarNum), i("m_regcoef_sr", r.m_regcoef_sr),
            i("m_centMethod", r.m_centMethod),   i("m_scaleMethod", r.m_scaleMethod), d("m_fThreShold", r.m_fThreShold)};
}
Fields fields(D::CommandVarSel_Cars_PLS& r)
{
    return {i("m_Algorithm", r.m_Algorithm),        i("m_cvType", r.m_cvType),
            i("m_cvYOrder", r.m_cvYOrder),          i("m_nFold", r.m_nFold),
            i("m_nMaxPC", r.m_nMaxPC),              i("m_nStartIndex", r.m_nStartIndex),
            i("m_nMaxRunTimes", r.m_nMaxRunTimes),  b("m_bRandSampling", r.m_bRandSampling),
            d("m_ratio", r.m_ratio),                i("m_centMethod", r.m_centMethod),
            i("m_scaleMethod", r.m_scaleMethod)};
}
Fields fields(D::CommandVarSel_Threshold& r) { return {d("m_fThreShold", r.m_fThreShold)}; }
// The S-plot groups end with the threshold and then the components.
Fields splotFields(D::CommandVarSel_Plot& r)
{
    // Needs a name of its own because it takes the same record type as the fields overload below,
    // so overload resolution could not tell the two apart. The five keys are the same; only the
    // last two change places.
    return {i("m_Algorithm", r.m_Algorithm), i("m_centMethod", r.m_centMethod), i("m_scaleMethod", r.m_scaleMethod),
            d("m_fThreShold", r.m_fThreShold), i("m_nMaxPC", r.m_nMaxPC)};
}
Fields fields(D::CommandVarSel_Plot& r)
{
    // Used for the SR and VIP groups, with the components before the threshold.
    return {i("m_Algorithm", r.m_Algorithm), i("m_centMethod", r.m_centMethod), i("m_scaleMethod", r.m_scaleMethod),
            i("m_nMaxPC", r.m_nMaxPC), d("m_fThreShold", r.m_fThreShold)};
}
Fields fields(D::CommandVarSel_MWPLS& r)
{
    return {i("m_nMaxPC", r.m_nMaxPC),         i("m_nWndSize", r.m_nWndSize),
            i("m_Algorithm", r.m_Algorithm),   i("m_centMethod", r.m_centMethod),
            i("m_scaleMethod", r.m_scaleMethod), d("m_fThreShold", r.m_fThreShold)};
}
template<typename A>
Fields fields(D::CommandVarSel_MCUVE<A>& r)
{
    // The keys follow the file's order, not the order of the setter's arguments. readMCUVE passes
    // members by name, so the two orders may differ.
    return {i("m_Algorithm", r.m_Algorithm),     i("m_nMaxPC", r.m_nMaxPC),
            i("m_nTimes", r.m_nTimes),           d("m_fRatio", r.m_fRatio),
            i("m_nNoisVarNum", r.m_nNoisVarNum), i("m_centMethod", r.m_centMethod),
            i("m_scaleMethod", r.m_scaleMethod), d("m_fThreShold", r.m_fThreShold)};
}
template<typename A>
Fields fields(D::CommandVarSel_UVEFields<A>& r)
{
    return {i("m_Algorithm", r.m_Algorithm),     i("m_cvType", r.m_cvType),
            i("m_cvYOrder", r.m_cvYOrder),       i("m_nFold", r.m_nFold),
            i("m_nMaxPC", r.m_nMaxPC),           i("m_nStartIndex", r.m_nStartIndex),
            i("m_nNoisVarNum", r.m_nNoisVarNum), i("m_centMethod", r.m_centMethod),
            i("m_scaleMethod", r.m_scaleMethod), d("m_fThreShold", r.m_fThreShold)};
}

// ------------------------------------------------------------------ reading

// The whole part of value held to the int range; not a number reads as 0.
int clampedInt(double value)
{
    // Has to come first: every comparison with a NaN is false, so it would pass both range checks
    // and reach the cast, whose result is then undefined.
    if (std::isnan(value))
        return 0;
    // Converting a double outside the int range is undefined behaviour, so the limits are tested
    // as doubles before the cast. For example 1e12 returns 2147483647, and so does positive
    // infinity.
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    // The cast cuts toward zero and does not round: 2.9 gives 2 and -2.9 gives -2.
    return int(value);
}

// An absent key keeps the record's current value; text that is not a number
// reads as 0 and then meets the group's floors.
void readFields(const QDomElement& group, const Fields& list)
{
    // A group missing from the file arrives as a null element, which has no attributes, so each
    // field is skipped and the record is left as it was.
    for (const Field& f : list) {
        const QString key = QString::fromLatin1(f.key);
        // Without this test attribute() would hand back an empty string, and the numeric kinds
        // would replace the current default with 0.
        if (!group.hasAttribute(key))
            continue;
        const QString text = group.attribute(key);
        switch (f.kind) {
        // toInt accepts whole decimal numbers only. "12" gives 12, while "12.0" or a number too
        // large for an int gives 0.
        case Kind::Int:
            *static_cast<int*>(f.value) = text.toInt();
            break;
        // Goes through toInt as well, so any non-zero whole number is true. A word such as "true"
        // is not a number and reads as false; both writers put out 1 or 0.
        case Kind::Bool:
            *static_cast<bool*>(f.value) = text.toInt() != 0;
            break;
        case Kind::Double:
            *static_cast<double*>(f.value) = text.toDouble();
            break;
        // Parses as a double first, then cuts and clamps, which makes "4" and "4.0" both read as
        // 4.
        case Kind::IntAsDouble:
            *static_cast<int*>(f.value) = clampedInt(text.toDouble());
            break;
        // An attribute that is present but empty does replace the current text, unlike one that is
        // absent.
        case Kind::Text:
            *static_cast<QString*>(f.value) = text;
            break;
        }
    }
}

// Reads the group into a copy of the record, then stores the copy's values
// through the record's own setters.
template<typename Record, typename Apply>
void readGroup(const QDomElement& root, const char* name, Record& record, Apply apply)
{
    // The Field pointers made from this copy aim at the copy, so raw file values never reach the
    // record directly. Starting from the current values also means that keys absent from the file
    // pass unchanged into apply.
    Record read = record;
    // firstChildElement looks at direct children only and takes the first match, so a repeated
    // group after it is ignored. The overload of fields is picked by the record's type.
    readFields(root.firstChildElement(QString::fromLatin1(name)), fields(read));
    // Runs even when the group is missing; the setter is then handed the record's own current
    // values.
    apply(record, read);
}

// For records stored by plain assignment, with no setter in between: the parsed values go in
// exactly as readFields produced them. Members without a key come from the copy and so keep their
// values.
template<typename Record>
void readAsIs(const QDomElement& root, const char* name, Record& record)
{
    readGroup(root, name, record, [](Record& r, const Record& v) { r = v; });
}

// For groups whose one parameter is the threshold, which setDefaultParm takes alone.
template<typename Record>
void readThreshold(const QDomElement& root, const char* name, Record& record)
{
    readGroup(root, name, record, [](Record& r, const Record& v) { r.setDefaultParm(v.m_fThreShold); });
}

// Takes the algorithm enum from the record's own getter, so one template fits models with
// different enums. The file holds the numeric values of the enums, and the casts only change the
// type, not the number; renumbering an enum would change what stored files mean.
template<typename Record>
void readLatent(const QDomElement& root, const char* name, Record& record)
{
    using A = decltype(record.getAlgorithmPara());
    readGroup(root, name, record, [](Record& r, const Record& v) {
        r.setDefaultParm(A(v.m_Algorithm), VLT::CV_Type(v.m_cvType), VLT::CV_Y_Order(v.m_cvYOrder), v.m_nFold,
                         v.m_nMaxPC, v.m_nStartIndex, D::CenterMethod(v.m_centMethod),
                         D::ScaleMethod(v.m_scaleMethod));
    });
}

// Written out instead of calling readGroup because the key list depends on splot, which readGroup
// has no way to receive. Pass the flag that matches the list used for the group in groupsOf.
template<typename Record>
void readPlot(const QDomElement& root, const char* name, Record& record, bool splot)
{
    Record read = record;
    const QDomElement group = root.firstChildElement(QString::fromLatin1(name));
    // Both lists hold the same keys and lookup is by key, so either branch yields the same values;
    // the choice keeps reading and writing on the same description.
    readFields(group, splot ? splotFields(read) : fields(read));
    // The threshold comes before the components here whichever key list was used. One is a double
    // and the other an int, and they convert to each other silently, so a swap could compile
    // unnoticed.
    record.setDefaultParm(D::CenterMethod(read.m_centMethod), D::ScaleMethod(read.m_scaleMethod), read.m_fThreShold,
                          read.m_nMaxPC);
    // The algorithm is not among the arguments of setDefaultParm and needs this second call, or
    // the value read from the file would be dropped.
    record.setDefaultParm2(VLT::PLS1::PLS_Algorithm(read.m_Algorithm));
}

// Works like readLatent, but the enum comes from getAlgorithm and the threshold needs a setter
// call of its own.
template<typename Record>
void readMCUVE(const QDomElement& root, const char* name, Record& record)
{
    using A = decltype(record.getAlgorithm());
    readGroup(root, name, record, [](Record& r, const Record& v) {
        r.setDefaultParm(A(v.m_Algorithm), v.m_nMaxPC, v.m_nTimes, v.m_fRatio, v.m_nNoisVarNum,
                         D::CenterMethod(v.m_centMethod), D::ScaleMethod(v.m_scaleMethod));
        r.setDefaultParm2(v.m_fThreShold);
    });
}

// The cross-validation settings make the argument list longer than in readMCUVE. m_nFold,
// m_nMaxPC, m_nStartIndex and m_nNoisVarNum are neighbouring ints, so the compiler would not catch
// two of them exchanged.
template<typename Record>
void readUVE(const QDomElement& root, const char* name, Record& record)
{
    using A = decltype(record.getAlgorithm());
    readGroup(root, name, record, [](Record& r, const Record& v) {
        r.setDefaultParm(A(v.m_Algorithm), VLT::CV_Type(v.m_cvType), VLT::CV_Y_Order(v.m_cvYOrder), v.m_nFold,
                         v.m_nMaxPC, v.m_nStartIndex, v.m_nNoisVarNum, D::CenterMethod(v.m_centMethod),
                         D::ScaleMethod(v.m_scaleMethod));
        r.setDefaultParm2(v.m_fThreShold);
    });
}

// Both Randomfrog records, PLS and PLSDA, use the PLS1 algorithm enum, so it is named outright and
// not deduced from a getter.
template<typename Record>
void readRandomfrog(const QDomElement& root, const char* name, Record& record)
{
    readGroup(root, name, record, [](Record& r, const Record& v) {
        r.setDefaultParm(VLT::PLS1::PLS_Algorithm(v.m_Algorithm), VLT::CV_Type(v.m_cvType),
                         VLT::CV_Y_Order(v.m_cvYOrder), v.m_nFold, v.m_nMaxPC, v.m_nStartIndex, v.m_nRunTimes,
                         v.m_nInitVarNum, v.m_regcoef_sr, D::CenterMethod(v.m_centMethod),
                         D::ScaleMethod(v.m_scaleMethod));
        r.setDefaultParm2(v.m_fThreShold);
    });
}

// ------------------------------------------------------------------ writing

struct Group
{
    // The element's tag. ReadFromXML_Content spells the same string again, and the two must match
    // exactly: a group that is not found under its name raises no error and simply keeps its
    // defaults.
    const char* name;
    // The pointers lead into the live store, not into copies, so a Group must not outlive the
    // NodeDefultValue it was made from.
    Fields fields;
};

// Gives both XML forms the same groups in the same order; visit supplies the output for one group.
template<typename Visit>
void writeGroups(const std::vector<Group>& groups, Visit visit)
{
    for (const Group& g : groups)
        visit(g);
}

// Every group that the file carries, in writing order.
std::vector<Group> groupsOf(NodeDefultValue& v)
{
    // The getters have to return references to the store's own records, since fields takes a
    // non-const reference and would not bind to a temporary. This is also why v is not const,
    // although writing changes nothing. A new group needs a row here and a matching read in
    // ReadFromXML_Content.
    return {
        {"m_GaussiaFilter", fields(v.getGaussiaFilter())},
        {"m_MoveAverage", fields(v.getMoveAverage())},
        {"m_MedianFilter", fields(v.getMedianFilter())},
        {"m_Smoothing_SG", fields(v.getSmoothingSG())},
        {"m_PeakNorm", fields(v.getPeakNorm())},
        {"m_Gap", fields(v.getGap())},
        {"m_GapSeg", fields(v.getGapSeg())},
        {"m_Derivative_SG", fields(v.getDerivativeSG())},
        {"m_AirPLS", fields(v.getAirPLS())},
        {"m_DeTrending", fields(v.getDeTrending())},
        {"m_MSC", fields(v.getMSC())},
        {"m_OSC", fields(v.getOSC())},
        {"m_ReduceAverage", fields(v.getReduceAverage())},
        {"m_Noise", fields(v.getNoise())},
        {"m_Interpolate", fields(v.getInterpolate())},
        {"m_CenterScale", fields(v.getCenterScale())},
        {"m_COW_Aliment", fields(v.getCOWAliment())},
        {"m_QuantileNorm", fields(v.getQuantileNorm())},
        {"m_model_PCA", fields(v.getModelPCA())},
        {"m_model_PCAMD", fields(v.getModelPCAMD())},
        {"m_model_PLS", fields(v.getModelPLS())},
        {"m_model_OPLS", fields(v.getModelOPLS())},
        {"m_model_PLSDA", fields(v.getModelPLSDA())},
        {"m_model_OPLSDA", fields(v.getModelOPLSDA())},
        {"m_model_PCR", fields(v.getModelPCR())},
        {"m_VarSel_Randomfrog_PLS", fields(v.getVarSelRandomfrogPLS())},
        {"m_VarSel_Randomfrog_PLSDA", fields(v.getVarSelRandomfrogPLSDA())},
        {"m_VarSel_Cars_PLS", fields(v.getVarSelCarsPLS())},
        {"m_VarSel_FisherCoefficient", fields(v.getVarSelFisherCoefficient())},
        {"m_VarSel_Splot_OPLS", splotFields(v.getVarSelSplot_OPLS())},
        {"m_VarSel_Splot_OPLSDA", splotFields(v.getVarSelSplot_OPLSDA())},
        {"m_VarSel_MWPLS", fields(v.getVarSelMWPLS())},
        {"m_VarSel_SR_OPLS", fields(v.getVarSelSR_OPLS())},
        {"m_VarSel_SR_OPLSDA", fields(v.getVarSelSR_OPLSDA())},
        {"m_VarSel_SR_PLS", fields(v.getVarSelSR_PLS())},
        {"m_VarSel_SR_PLSDA", fields(v.getVarSelSR_PLSDA())},
        {"m_VarSel_VIP_OPLS", fields(v.getVarSelVIP_OPLS())},
        {"m_VarSel_VIP_OPLSDA", fields(v.getVarSelVIP_OPLSDA())},
        {"m_VarSel_VIP_PCR", fields(v.getVarSelVIP_PCR())},
        {"m_VarSel_VIP_PLS", fields(v.getVarSelVIP_PLS())},
        {"m_VarSel_VIP_PLSDA", fields(v.getVarSelVIP_PLSDA())},
        {"m_VarSel_StepMLR", fields(v.getVarSelStepMLR())},
        {"m_VarSel_UnweightedW", fields(v.getVarSelUnweightedW())},
        {"m_VarSel_WeightedW", fields(v.getVarSelWeightedW())},
        {"m_VarSel_OPLSDA_MCUVE", fields(v.getVarSelOPLSDAMCUVE())},
        {"m_VarSel_OPLS_MCUVE", fields(v.getVarSelOPLSMCUVE())},
        {"m_VarSel_PCR_MCUVE", fields(v.getVarSelPCRMCUVE())},
        {"m_VarSel_PLSDA_MCUVE", fields(v.getVarSelPLSDAMCUVE())},
        {"m_VarSel_PLS_MCUVE", fields(v.getVarSelPLSMCUVE())},
        {"m_VarSel_OPLSDA_UVE", fields(v.getVarSelOPLSDAUVE())},
        {"m_VarSel_OPLS_UVE", fields(v.getVarSelOPLSUVE())},
        {"m_VarSel_PCR_UVE", fields(v.getVarSelPCRUVE())},
        {"m_VarSel_PLSDA_UVE", fields(v.getVarSelPLSDAUVE())},
        {"m_VarSel_PLS_UVE", fields(v.getVarSelPLSUVE())},
    };
}

} // namespace

// The groups become direct children of element, with no wrapper around them. ReadFromXML expects
// to be given that same parent.
void NodeDefultValue::Save2XML(QDomDocument& doc, QDomElement& element)
{
    Save2XML_Content(doc, element);
    Save2XML_Children(doc, element);
}

void NodeDefultValue::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    // The vector of groups is a temporary that lives until the whole call ends, long enough for
    // the pointers used inside the lambda.
    writeGroups(groupsOf(*this), [&doc, &element](const Group& g) {
        QDomElement e = doc.createElement(QString::fromLatin1(g.name));
        // A QDomElement is a handle to a shared node, so attributes set on e after this line still
        // end up in the tree.
        element.appendChild(e);
        for (const Field& f : g.fields) {
            const QString key = QString::fromLatin1(f.key);
            switch (f.kind) {
            case Kind::Int:
                e.setAttribute(key, *static_cast<const int*>(f.value));
                break;
            case Kind::Bool:
                e.setAttribute(key, *static_cast<const bool*>(f.value) ? 1 : 0);
                break;
            case Kind::Double:
                // Leaves the number format to QDomElement, so the digits may differ from those of
                // the stream form, which fixes its own precision.
                e.setAttribute(key, *static_cast<const double*>(f.value));
                break;
            case Kind::IntAsDouble:
                // The cast selects the double overload of setAttribute; without it the value would
                // be written as an Int.
                e.setAttribute(key, double(*static_cast<const int*>(f.value)));
                break;
            case Kind::Text:
                e.setAttribute(key, *static_cast<const QString*>(f.value));
                break;
            }
        }
    });
}

// The store has no content beyond its groups, so this step adds nothing to the element.
void NodeDefultValue::Save2XML_Children(QDomDocument&, QDomElement&) {}

// Opens no enclosing element of its own: the groups land inside whatever element the caller has
// open on the writer.
void NodeDefultValue::Save3XML(QXmlStreamWriter& writer)
{
    Save3XML_Content(writer);
    Save3XML_Children(writer);
}

void NodeDefultValue::Save3XML_Content(QXmlStreamWriter& writer)
{
    writeGroups(groupsOf(*this), [&writer](const Group& g) {
        // Attributes can be written only straight after the start tag, so all of them must go out
        // before anything else is written to the group.
        writer.writeStartElement(QString::fromLatin1(g.name));
        for (const Field& f : g.fields) {
            const QString key = QString::fromLatin1(f.key);
            switch (f.kind) {
            case Kind::Int:
            case Kind::IntAsDouble:
                writer.writeAttribute(key, QString::number(*static_cast<const int*>(f.value)));
                break;
            case Kind::Bool:
                writer.writeAttribute(key, *static_cast<const bool*>(f.value) ? QStringLiteral("1")
                                                                               : QStringLiteral("0"));
                break;
            case Kind::Double:
                // Keeps six significant digits and switches to an exponent for large values:
                // 0.123456789 is written as 0.123457 and 1234567 as 1.23457e+06. Digits beyond the
                // sixth do not survive a round trip.
                writer.writeAttribute(key, QString::number(*static_cast<const double*>(f.value), 'g', 6));
                break;
            case Kind::Text:
                writer.writeAttribute(key, *static_cast<const QString*>(f.value));
                break;
            }
        }
        writer.writeEndElement();
    });
}

// Takes the parent of the groups, not a group itself. Values absent from it stay as they are, so
// reading adds to the current state and does not reset the store first.
void NodeDefultValue::ReadFromXML(QDomElement& element)
{
    ReadFromXML_Content(element);
    ReadFromXML_Children(element);
}

// Each group is found by name from the root, so the order of the elements in the file does not
// matter, nor does the order of these calls. Values reach most records through their setters;
// those read with readAsIs are assigned whole.
void NodeDefultValue::ReadFromXML_Content(QDomElement& root)
{
    using CM = CenterMethod;
    using SM = ScaleMethod;

    // The lambdas get the live record as r and the values from the file as v. Arguments must
    // follow the setter's order; the two window sizes are both ints, so exchanging them would
    // still compile.
    readGroup(root, "m_GaussiaFilter", m_GaussiaFilter,
              [](auto& r, const auto& v) { r.setDefaultPar(v.m_nWndSize_L, v.m_nWndSize_R, v.m_fSTD); });
    readGroup(root, "m_MoveAverage", m_MoveAverage,
              [](auto& r, const auto& v) { r.setDefaultPara(v.m_nWndSize_L, v.m_nWndSize_R); });
    readGroup(root, "m_MedianFilter", m_MedianFilter,
              [](auto& r, const auto& v) { r.setDefaultPara(v.m_nWndSize_L, v.m_nWndSize_R); });
    readGroup(root, "m_Smoothing_SG", m_Smoothing_SG,
              [](auto& r, const auto& v) { r.setDefaultPara(v.m_nWndSize_L, v.m_nWndSize_R, v.m_nDegree); });
    readGroup(root, "m_PeakNorm", m_PeakNorm, [](auto& r, const auto& v) { r.setDefaultPara(v.m_nPeakIndex); });
    readGroup(root, "m_Gap", m_Gap, [](auto& r, const auto& v) { r.setDefaultPara(v.m_nGap, v.m_nDerivative); });
    readGroup(root, "m_GapSeg", m_GapSeg,
              [](auto& r, const auto& v) { r.setDefaultPara(v.m_nSeg, v.m_nGap, v.m_nDerivative); });
    readGroup(root, "m_Derivative_SG", m_Derivative_SG, [](auto& r, const auto& v) {
        r.setDefaultPara(v.m_nWndSize_L, v.m_nWndSize_R, v.m_nDegree, v.m_nDerivative);
    });
    readGroup(root, "m_AirPLS", m_AirPLS, [](auto& r, const auto& v) {
        // Whole numbers and decimals alternate in this argument list, and an int converts to a
        // double without complaint, so check the order against the setter when changing it.
        r.setDefaultParaDecimal(v.m_dLambdal, v.m_dWEP, v.m_dP, v.m_nDiffOrder, v.m_dNoiseLeve, v.m_nMaxIter);
    });
    readGroup(root, "m_DeTrending", m_DeTrending, [](auto& r, const auto& v) { r.setDefaultPara(v.m_nPolyOrder); });
    // MSC has no setter call here; the mean and the method are stored as parsed.
    readAsIs(root, "m_MSC", m_MSC);
    readGroup(root, "m_OSC", m_OSC, [](auto& r, const auto& v) {
        r.setDefaultPara(v.m_nComp, VLT::CDataPretreat::OSCMethod(v.m_method));
    });
    readGroup(root, "m_ReduceAverage", m_ReduceAverage, [](auto& r, const auto& v) {
        // The setter returns false when it turns the direction down. v still holds the number from
        // the file and r the direction in force after the call, so a file value of 5 over a
        // current 1 is reported as direction 5, staying 1.
        if (!r.setDefaultPara(v.m_reduceRowColType, v.m_nReduceFactor))
            ReportMsg::msg(Msg(tr("The default parameters give Reduce Average the direction %1, which is neither "
                                  "0 (variables) nor 1 (samples); the direction stays %2.")
                                   .arg(v.m_reduceRowColType)
                                   .arg(r.m_reduceRowColType),
                               Msg::Warning, 0));
    });
    readGroup(root, "m_Noise", m_Noise,
              [](auto& r, const auto& v) { r.setDefaultPara(v.m_fProportional, v.m_fSTD); });
    readGroup(root, "m_Interpolate", m_Interpolate, [](auto& r, const auto& v) {
        r.setDefaultParm(v.m_xOldName, v.m_xNewStart, v.m_xNewInterp, v.m_xNewEnd);
    });
    readAsIs(root, "m_CenterScale", m_CenterScale);
    readAsIs(root, "m_COW_Aliment", m_COW_Aliment);
    readAsIs(root, "m_QuantileNorm", m_QuantileNorm);

    // Centring and scaling are not part of the first setter and need the second; leaving it out
    // would lose both values from the file.
    readGroup(root, "m_model_PCA", m_model_PCA, [](auto& r, const auto& v) {
        r.setDefaultPara(VLT::PCA::PCA_Algorithm(v.m_Algorithm), VLT::CV_Type(v.m_cvType), v.m_nFold, v.m_nMaxPC,
                         v.m_nStartIndex);
        r.setDefaultPara2(CM(v.m_centMethod), SM(v.m_scaleMethod));
    });
    // Unlike m_model_PCA, this record is assigned whole and does not pass through setDefaultPara.
    readAsIs(root, "m_model_PCAMD", m_model_PCAMD);
    readLatent(root, "m_model_PLS", m_model_PLS);
    readLatent(root, "m_model_OPLS", m_model_OPLS);
    readLatent(root, "m_model_PLSDA", m_model_PLSDA);
    readLatent(root, "m_model_OPLSDA", m_model_OPLSDA);
    readLatent(root, "m_model_PCR", m_model_PCR);

    readRandomfrog(root, "m_VarSel_Randomfrog_PLS", m_VarSel_Randomfrog_PLS);
    readRandomfrog(root, "m_VarSel_Randomfrog_PLSDA", m_VarSel_Randomfrog_PLSDA);
    readGroup(root, "m_VarSel_Cars_PLS", m_VarSel_Cars_PLS, [](auto& r, const auto& v) {
        r.setDefaultParm(VLT::PLS1::PLS_Algorithm(v.m_Algorithm), VLT::CV_Type(v.m_cvType),
                         VLT::CV_Y_Order(v.m_cvYOrder), v.m_nFold, v.m_nMaxPC, v.m_nStartIndex, v.m_nMaxRunTimes,
                         v.m_bRandSampling, v.m_ratio, CM(v.m_centMethod), SM(v.m_scaleMethod));
    });
    readThreshold(root, "m_VarSel_FisherCoefficient", m_VarSel_FisherCoefficient);
    // true corresponds to splotFields in groupsOf; the SR and VIP groups below pass false because
    // they are written with the plain fields list.
    readPlot(root, "m_VarSel_Splot_OPLS", m_VarSel_Splot_OPLS, true);
    readPlot(root, "m_VarSel_Splot_OPLSDA", m_VarSel_Splot_OPLSDA, true);
    readGroup(root, "m_VarSel_MWPLS", m_VarSel_MWPLS, [](auto& r, const auto& v) {
        // m_nMaxPC and m_nWndSize are both ints and stand side by side, so exchanging them would
        // not be noticed by the compiler.
        r.setDefaultParm(v.m_nMaxPC, v.m_nWndSize, VLT::PLS1::PLS_Algorithm(v.m_Algorithm), CM(v.m_centMethod),
                         SM(v.m_scaleMethod));
        r.setDefaultParm2(v.m_fThreShold);
    });
    readPlot(root, "m_VarSel_SR_OPLS", m_VarSel_SR_OPLS, false);
    readPlot(root, "m_VarSel_SR_OPLSDA", m_VarSel_SR_OPLSDA, false);
    readPlot(root, "m_VarSel_SR_PLS", m_VarSel_SR_PLS, false);
    readPlot(root, "m_VarSel_SR_PLSDA", m_VarSel_SR_PLSDA, false);
    readPlot(root, "m_VarSel_VIP_OPLS", m_VarSel_VIP_OPLS, false);
    readPlot(root, "m_VarSel_VIP_OPLSDA", m_VarSel_VIP_OPLSDA, false);
    readPlot(root, "m_VarSel_VIP_PCR", m_VarSel_VIP_PCR, false);
    readPlot(root, "m_VarSel_VIP_PLS", m_VarSel_VIP_PLS, false);
    readPlot(root, "m_VarSel_VIP_PLSDA", m_VarSel_VIP_PLSDA, false);
    // StepMLR, UnweightedW and WeightedW carry only a threshold, as FisherCoefficient does above.
    readThreshold(root, "m_VarSel_StepMLR", m_VarSel_StepMLR);
    readThreshold(root, "m_VarSel_UnweightedW", m_VarSel_UnweightedW);
    readThreshold(root, "m_VarSel_WeightedW", m_VarSel_WeightedW);
    readMCUVE(root, "m_VarSel_OPLSDA_MCUVE", m_VarSel_OPLSDA_MCUVE);
    readMCUVE(root, "m_VarSel_OPLS_MCUVE", m_VarSel_OPLS_MCUVE);
    readMCUVE(root, "m_VarSel_PCR_MCUVE", m_VarSel_PCR_MCUVE);
    readMCUVE(root, "m_VarSel_PLSDA_MCUVE", m_VarSel_PLSDA_MCUVE);
    readMCUVE(root, "m_VarSel_PLS_MCUVE", m_VarSel_PLS_MCUVE);
    readUVE(root, "m_VarSel_OPLSDA_UVE", m_VarSel_OPLSDA_UVE);
    readUVE(root, "m_VarSel_OPLS_UVE", m_VarSel_OPLS_UVE);
    readUVE(root, "m_VarSel_PCR_UVE", m_VarSel_PCR_UVE);
    readUVE(root, "m_VarSel_PLSDA_UVE", m_VarSel_PLSDA_UVE);
    readUVE(root, "m_VarSel_PLS_UVE", m_VarSel_PLS_UVE);
}

// Counterpart of Save2XML_Children, which writes nothing there would be to read.
void NodeDefultValue::ReadFromXML_Children(QDomElement&) {}

// The store never travels in a project file's stream form.
void NodeDefultValue::Save3XML_Children(QXmlStreamWriter&) {}
void NodeDefultValue::Save3XML_Attributes(QXmlStreamWriter&) {}
void NodeDefultValue::Save3XML_Labels(QXmlStreamWriter&) {}
// Consumes no tokens, so the reader stays where it was and a caller that needs to move past an
// element has to do so itself.
void NodeDefultValue::Read3FromXML(QXmlStreamReader&) {}
void NodeDefultValue::Read3FromXML_Content(QXmlStreamReader&) {}
void NodeDefultValue::Read3FromXML_Children(QXmlStreamReader&) {}
void NodeDefultValue::Read3FromXML_Attributes(QXmlStreamAttributes&) {}
void NodeDefultValue::Read3FromXML_Lables(QXmlStreamReader&) {}

} // namespace Interfaces
} // namespace VLT
