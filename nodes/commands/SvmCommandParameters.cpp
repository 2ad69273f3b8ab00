/*
 * Turns the parameter set into numbered summary text, a DOM element or a streamed XML element, and
 * reads the DOM element back. Scalars become attributes, while vectors and class weights become
 * child elements, the class weights as base64 of little-endian bytes made by SvmParameterRecord.
 * The Kind passed in selects which SVM types get a line, when some summary lines appear and
 * whether response weights are stored. The functions keep no state of their own, so the kind and
 * element name used for reading must match those used for saving.
 */
#include "commands/SvmCommandParameters.h"

#include "commands/ClusterCommandSummary.h"
#include "commands/CommandXmlItems.h"
#include "commands/ModelCommandSummary.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <vector>

namespace VLT {
namespace Interfaces {

namespace {
using Kind = SvmCommandParameters::Kind;

// These names are the child elements in the project file, shared by writers and reader; after a
// change, older files read as if the data were missing.
const QString kCvIndex = QStringLiteral("cvIndex");
const QString kXWeights = QStringLiteral("xWeights");
const QString kYWeights = QStringLiteral("yWeights");
const QString kLabels = QStringLiteral("weight_label");
const QString kWeights = QStringLiteral("weight");

// The result is empty when the type does not belong to the kind, for example NU_SVR in a
// classification; number 7 is then left out and the kernel line still carries 8.
QString svmTypeLine(const char* context, Kind kind, int number, int svmType)
{
    const char* text = nullptr;
    if (kind == Kind::Classification) {
        if (svmType == C_SVC)
            text = "%1  SVM Parameter (SVM Type) = C-SVC\n";
        else if (svmType == NU_SVC)
            text = "%1  SVM Parameter (SVM Type) = NU_SVC\n";
    } else {
        if (svmType == EPSILON_SVR)
            text = "%1  SVM Parameter (SVM Type) = Epsilon-SVR\n";
        else if (svmType == NU_SVR)
            text = "%1  SVM Parameter (SVM Type) = nu-SVR\n";
    }
    return text ? ClusterCommandSummary::line(context, text, number) : QString();
}

QString kernelLine(const char* context, int number, int kernel)
{
    // An unknown kernel adds no line, so the summary has a gap at 8 and goes on with 9.
    switch (kernel) {
    case LINEAR: return ClusterCommandSummary::line(context, "%1  SVM Parameter (Kernel Type) = Linear\n", number);
    case POLY: return ClusterCommandSummary::line(context, "%1  SVM Parameter (Kernel Type) = Poly\n", number);
    case RBF: return ClusterCommandSummary::line(context, "%1  SVM Parameter (Kernel Type) = RBF\n", number);
    case SIGMOID: return ClusterCommandSummary::line(context, "%1  SVM Parameter (Kernel Type) = Sigmoid\n", number);
    case PRECOMPUTED:
        return ClusterCommandSummary::line(context, "%1  SVM Parameter (Kernel Type) = Pre-computed\n", number);
    default: return QString();
    }
}

// The bytes of the element's base64 text (none when it is missing).
QByteArray base64Of(const QDomElement& parent, const QString& key)
{
    const QDomElement e = parent.firstChildElement(key);
    // QByteArray::fromBase64 skips characters outside the alphabet by default, so damaged text
    // gives fewer or other bytes rather than an error; setWeightBytes later limits the count to
    // what arrived.
    return e.isNull() ? QByteArray() : QByteArray::fromBase64(e.text().trimmed().toLatin1());
}

void appendText(QDomDocument& doc, QDomElement& parent, const QString& key, const QByteArray& bytes)
{
    // Base64 is needed because the raw bytes include zeros and other values that XML text cannot
    // hold. Two class weights give 8 label bytes as 12 characters and 16 weight bytes as 24.
    QDomElement e = doc.createElement(key);
    e.appendChild(doc.createTextNode(QString::fromLatin1(bytes.toBase64())));
    parent.appendChild(e);
}
} // namespace

bool SvmCommandParameters::operator==(const SvmCommandParameters& o) const
{
    // Armadillo's own == compares element by element and gives a vector, so the vectors go through
    // CommandXmlItems::same to get one bool. Doubles in the record are compared without tolerance.
    return svm == o.svm && CV_Type == o.CV_Type && CV_Y_Order == o.CV_Y_Order && nFold == o.nFold
           && nStartIndex == o.nStartIndex && CommandXmlItems::same(cvIndex, o.cvIndex)
           && CommandXmlItems::same(xWeights, o.xWeights) && CommandXmlItems::same(yWeights, o.yWeights)
           && CenterMethod == o.CenterMethod && ScaleMethod == o.ScaleMethod;
}

svm_parameter SvmCommandParameters::defaultRecord(Kind kind)
{
    // Starting from zeros leaves the weight arrays null, which fits nr_weight 0. Values that the
    // chosen type does not use are set as well, such as nu and p for C-SVC, so a later change of
    // type finds them filled.
    svm_parameter p = SvmParameterRecord::zeroParameter();
    p.svm_type = kind == Kind::Classification ? C_SVC : EPSILON_SVR;
    p.kernel_type = RBF;
    p.degree = 3;
    p.gamma = 0.07;
    p.coef0 = 0;
    p.cache_size = 100;
    p.eps = 0.001;
    p.C = 1;
    p.nr_weight = 0;
    p.nu = 0.5;
    p.p = 0.1;
    p.shrinking = 1;
    p.probability = 0;
    return p;
}

// Builds the text from a fixed head of eight lines and a tail whose lines depend on the kind, type
// and kernel. With the default classification record, C-SVC with RBF, the tail runs from gamma as
// 9 through C as 13 and P as 15 to probability as 17. With NU_SVC and a linear kernel, gamma and C
// drop out, nu comes in as 13 and the last number is 16.
QString SvmCommandForm::summary(const char* context, Kind kind, const SvmCommandParameters& p)
{
    using M = ModelCommandSummary;
    using S = ClusterCommandSummary;
    const svm_parameter& r = p.svm.get();
    const bool svc = kind == Kind::Classification;
    QString text = M::cvYOrderLine(context, 1, p.CV_Y_Order) + M::cvTypeLine(context, 2, p.CV_Type)
                   + M::foldLine(context, 3, p.nFold) + M::startIndexLine(context, 4, p.nStartIndex)
                   + M::centerLine(context, 5, p.CenterMethod) + M::scaleLine(context, 6, p.ScaleMethod)
                   + svmTypeLine(context, kind, 7, r.svm_type) + kernelLine(context, 8, r.kernel_type);
    // From here on only written lines take a number.
    int n = 8;
    if (r.kernel_type == POLY)
        text += S::line(context, "%1  SVM Parameter(Degree) = %2\n", ++n, r.degree);
    // Regression names gamma for every kernel; classification leaves it out where the kernel
    // formula has none, as with a linear one.
    if (!svc || r.kernel_type == POLY || r.kernel_type == RBF || r.kernel_type == SIGMOID)
        text += S::line(context, "%1  SVM Parameter (Gamma) = %2\n", ++n, r.gamma);
    text += S::line(context, "%1  SVM Parameter (coef0) =  = %2\n", ++n, r.coef0);
    text += S::line(context, "%1  SVM Parameter (Cache Size) = %2\n", ++n, r.cache_size);
    text += S::line(context, "%1  SVM Parameter(eps) = %2\n", ++n, r.eps);
    // nu-SVC replaces C by nu, while nu-SVR uses both, so regression always shows C.
    if (!svc || r.svm_type == C_SVC)
        text += S::line(context, "%1  SVM Parameter(C) = %2\n", ++n, r.C);
    text += S::line(context, "%1  SVM Parameter(nr Weight) = %2\n", ++n, r.nr_weight);
    if (r.svm_type == (svc ? NU_SVC : NU_SVR))
        text += S::line(context, "%1  SVM Parameter(nu) = %2\n", ++n, r.nu);
    // p is the width of the epsilon tube, which libsvm uses in epsilon-SVR alone; classification
    // prints it regardless.
    if (svc || r.svm_type == EPSILON_SVR)
        text += S::line(context, "%1  SVM Parameter(P) = %2\n", ++n, r.p);
    text += S::line(context, "%1  SVM Parameter(Shrinking) = %2\n", ++n, r.shrinking);
    text += S::line(context, "%1  SVM Parameter(Probability) = %2\n", ++n, r.probability);
    return text;
}

void SvmCommandForm::save(QDomDocument& doc, QDomElement& nodeElement, const QString& elementName, Kind kind,
                          const SvmCommandParameters& p)
{
    const svm_parameter& r = p.svm.get();
    QDomElement e = doc.createElement(elementName);
    // QDomElement is a handle to a shared node, so attributes and children added after the append
    // still land in the document.
    nodeElement.appendChild(e);
    e.setAttribute(QStringLiteral("CV_Type"), p.CV_Type);
    e.setAttribute(QStringLiteral("CV_Y_Order"), p.CV_Y_Order);
    e.setAttribute(QStringLiteral("nFold"), p.nFold);
    e.setAttribute(QStringLiteral("nStartIndex"), p.nStartIndex);
    CommandXmlItems::saveIndex(doc, e, p.cvIndex, kCvIndex);
    e.setAttribute(QStringLiteral("svm_parameter_svmType"), r.svm_type);
    e.setAttribute(QStringLiteral("svm_parameter_kernelType"), r.kernel_type);
    e.setAttribute(QStringLiteral("svm_parameter_degree"), r.degree);
    e.setAttribute(QStringLiteral("svm_parameter_gamma"), r.gamma);
    e.setAttribute(QStringLiteral("svm_parameter_coef0"), r.coef0);
    e.setAttribute(QStringLiteral("svm_parameter_cache_size"), r.cache_size);
    e.setAttribute(QStringLiteral("svm_parameter_eps"), r.eps);
    e.setAttribute(QStringLiteral("svm_parameter_C"), r.C);
    e.setAttribute(QStringLiteral("svm_parameter_nu"), r.nu);
    e.setAttribute(QStringLiteral("svm_parameter_p"), r.p);
    e.setAttribute(QStringLiteral("svm_parameter_shrinking"), r.shrinking);
    e.setAttribute(QStringLiteral("svm_parameter_probability"), r.probability);
    e.setAttribute(QStringLiteral("svm_parameter_nr_weight"), r.nr_weight);
    // SvmParameterRecord keeps a positive count only together with both arrays, so neither byte
    // array is empty here.
    if (r.nr_weight > 0) {
        appendText(doc, e, kLabels, p.svm.labelBytes());
        appendText(doc, e, kWeights, p.svm.weightBytes());
    }
    CommandXmlItems::saveRow(doc, e, p.xWeights, kXWeights);
    if (kind == Kind::Regression)
        CommandXmlItems::saveRow(doc, e, p.yWeights, kYWeights);
    e.setAttribute(QStringLiteral("CenterMethod"), p.CenterMethod);
    e.setAttribute(QStringLiteral("ScaleMethod"), p.ScaleMethod);
}

bool SvmCommandForm::read(const QDomElement& nodeElement, const QString& elementName, Kind kind,
                          SvmCommandParameters& p)
{
    const QDomElement e = nodeElement.firstChildElement(elementName);
    if (e.isNull())
        return false;
    using X = CommandXmlItems;
    // Everything is read into a local set and copied to p at the end, so p never holds a mix of
    // old and new values.
    SvmCommandParameters r;
    r.CV_Type = X::readInt(e, QStringLiteral("CV_Type"));
    r.CV_Y_Order = X::readInt(e, QStringLiteral("CV_Y_Order"));
    r.nFold = X::readInt(e, QStringLiteral("nFold"));
    r.nStartIndex = X::readInt(e, QStringLiteral("nStartIndex"));
    r.cvIndex = X::readIndex(e, kCvIndex);

    // Zeroing first keeps the two array pointers null while only the scalars are filled in.
    svm_parameter s = SvmParameterRecord::zeroParameter();
    s.svm_type = X::readInt(e, QStringLiteral("svm_parameter_svmType"));
    s.kernel_type = X::readInt(e, QStringLiteral("svm_parameter_kernelType"));
    s.degree = X::readInt(e, QStringLiteral("svm_parameter_degree"));
    s.gamma = X::readDouble(e, QStringLiteral("svm_parameter_gamma"));
    s.coef0 = X::readDouble(e, QStringLiteral("svm_parameter_coef0"));
    s.cache_size = X::readDouble(e, QStringLiteral("svm_parameter_cache_size"));
    s.eps = X::readDouble(e, QStringLiteral("svm_parameter_eps"));
    s.C = X::readDouble(e, QStringLiteral("svm_parameter_C"));
    s.nu = X::readDouble(e, QStringLiteral("svm_parameter_nu"));
    s.p = X::readDouble(e, QStringLiteral("svm_parameter_p"));
    s.shrinking = X::readInt(e, QStringLiteral("svm_parameter_shrinking"));
    s.probability = X::readInt(e, QStringLiteral("svm_parameter_probability"));
    s.nr_weight = X::readInt(e, QStringLiteral("svm_parameter_nr_weight"));
    // assign must come before the weights: s has a count but no arrays, so the record's count
    // falls to 0, and setWeightBytes then adds the arrays while keeping these scalars. The wanted
    // count is therefore taken from s. A count of 3 with 8 label bytes and 24 weight bytes keeps
    // min(3, 2, 3) = 2 weights.
    r.svm.assign(s);
    if (s.nr_weight > 0) {
        // libsvm reads nr_weight entries of both arrays: keep no more than each holds.
        r.svm.setWeightBytes(s.nr_weight, base64Of(e, kLabels), base64Of(e, kWeights));
    }

    r.xWeights = X::readRow(e, kXWeights);
    if (kind == Kind::Regression)
        r.yWeights = X::readRow(e, kYWeights);
    r.CenterMethod = X::readInt(e, QStringLiteral("CenterMethod"));
    r.ScaleMethod = X::readInt(e, QStringLiteral("ScaleMethod"));
    p = r;
    return true;
}

void SvmCommandForm::save(QXmlStreamWriter& w, const QString& elementName, Kind kind,
                          const SvmCommandParameters& p)
{
    const svm_parameter& r = p.svm.get();
    auto number = [](int v) { return QString::number(v); };
    w.writeStartElement(elementName);
    // QXmlStreamWriter takes attributes only between the start tag and the first child, so all of
    // them, CenterMethod and ScaleMethod included, are written before the weights; the DOM form
    // has no such order.
    w.writeAttribute(QStringLiteral("CV_Type"), number(p.CV_Type));
    w.writeAttribute(QStringLiteral("CV_Y_Order"), number(p.CV_Y_Order));
    w.writeAttribute(QStringLiteral("nFold"), number(p.nFold));
    w.writeAttribute(QStringLiteral("nStartIndex"), number(p.nStartIndex));
    w.writeAttribute(QStringLiteral("CenterMethod"), number(p.CenterMethod));
    w.writeAttribute(QStringLiteral("ScaleMethod"), number(p.ScaleMethod));
    w.writeAttribute(QStringLiteral("svm_parameter_svmType"), number(r.svm_type));
    w.writeAttribute(QStringLiteral("svm_parameter_kernelType"), number(r.kernel_type));
    w.writeAttribute(QStringLiteral("svm_parameter_degree"), number(r.degree));
    w.writeAttribute(QStringLiteral("svm_parameter_gamma"), CommandXmlItems::streamDouble(r.gamma));
    w.writeAttribute(QStringLiteral("svm_parameter_coef0"), CommandXmlItems::streamDouble(r.coef0));
    w.writeAttribute(QStringLiteral("svm_parameter_cache_size"), CommandXmlItems::streamDouble(r.cache_size));
    w.writeAttribute(QStringLiteral("svm_parameter_eps"), CommandXmlItems::streamDouble(r.eps));
    w.writeAttribute(QStringLiteral("svm_parameter_C"), CommandXmlItems::streamDouble(r.C));
    w.writeAttribute(QStringLiteral("svm_parameter_nu"), CommandXmlItems::streamDouble(r.nu));
    w.writeAttribute(QStringLiteral("svm_parameter_p"), CommandXmlItems::streamDouble(r.p));
    w.writeAttribute(QStringLiteral("svm_parameter_shrinking"), number(r.shrinking));
    w.writeAttribute(QStringLiteral("svm_parameter_probability"), number(r.probability));
    w.writeAttribute(QStringLiteral("svm_parameter_nr_weight"), number(r.nr_weight));
    if (r.nr_weight > 0) {
        w.writeTextElement(kLabels, QString::fromLatin1(p.svm.labelBytes().toBase64()));
        w.writeTextElement(kWeights, QString::fromLatin1(p.svm.weightBytes().toBase64()));
    }
    if (kind == Kind::Classification) {
        CommandXmlItems::saveIndex(w, p.cvIndex, kCvIndex);
        CommandXmlItems::saveRow(w, p.xWeights, kXWeights);
    } else {
        CommandXmlItems::saveRow(w, p.xWeights, kXWeights);
        CommandXmlItems::saveRow(w, p.yWeights, kYWeights);
    }
    w.writeEndElement();
}

} // namespace Interfaces
} // namespace VLT
