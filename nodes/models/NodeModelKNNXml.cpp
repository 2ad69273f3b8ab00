// The KNN record in the project file: element "KNNModel" after the content
// of the model base; ten settings as attributes, every matrix a child. The
// class labels, the fold index and the best k are 4-byte integers (labels
// keep their two's-complement bit pattern).

#include "models/NodeModelKNN.h"

#include "io/ModelRecordXml.h"
#include "io/XMLIO.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

#include <array>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("KNNModel");

arma::Mat<unsigned int> bitsOf(const arma::Mat<int>& m)
{
    arma::Mat<unsigned int> out(m.n_rows, m.n_cols);
    for (arma::uword i = 0; i < m.n_elem; ++i)
        out(i) = static_cast<unsigned int>(m(i));
    return out;
}

arma::Mat<int> intsOf(const arma::Mat<unsigned int>& m)
{
    arma::Mat<int> out(m.n_rows, m.n_cols);
    for (arma::uword i = 0; i < m.n_elem; ++i)
        out(i) = static_cast<int>(m(i));
    return out;
}

// The record's integer members as the file keeps them, and back.
struct FileForm
{
    arma::Mat<unsigned int> classes;
    arma::Mat<double> xWeights;  // read as a matrix: its shape is checked before it becomes a row
    arma::Mat<unsigned int> optK;
};

template <typename Record, typename Form, typename Visitor>
void visitMatrices(Record& r, Form& f, Visitor& v)
{
    v("mTraining", r.mTraining);
    v("vTrainingClass", f.classes);
    v("xWeights", f.xWeights);
    v("xCent", r.xCent);
    v("xScale", r.xScale);
    v("cvIndex", r.cvIndex);
    v("distancesOrg", r.distancesOrg);
    v("neighbors", r.neighbors);
    v("distances", r.distances);
    v("classValidation", r.classValidation);
    v("classPredicted", r.classPredicted);
    v("error", r.error);
    v("errorValidation", r.errorValidation);
    v("errorValidation_min", r.errorValidation_min);
    v("optK", f.optK);
}

struct Setting
{
    const char* name;
    int value;
};

std::array<Setting, 10> settingsOf(const VLT::KNN::KNN_Model& r)
{
    return {{{"maxK", r.maxK},
             {"distanceWeight", int(r.distanceWeight)},
             {"sampleWeight", int(r.sampleWeight)},
             {"disType", int(r.disType)},
             {"disTypeParm", r.disTypeParm},
             {"CenteringMethods", int(r.CenteringMethods)},
             {"scaleMethod", int(r.scaleMethod)},
             {"cvType", int(r.cvType)},
             {"kFold", r.kFold},
             {"startSample", r.startSample}}};
}
} // namespace

void NodeModelKNN::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeModelXY::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    element.appendChild(e);
    for (const Setting& s : settingsOf(m_model))
        e.setAttribute(QString::fromLatin1(s.name), s.value);
    FileForm form{bitsOf(m_model.vTrainingClass), m_model.xWeights, bitsOf(m_model.optK)};
    ModelRecordXml::DomWriter writer(doc, e);
    visitMatrices(m_model, form, writer);
}

void NodeModelKNN::ReadFromXML_Content(QDomElement& element)
{
    NodeModelXY::ReadFromXML_Content(element);
    const QDomElement e = element.firstChildElement(kElement);
    if (e.isNull())
        return;
    using ModelRecordXml::intAttribute;
    // Filled in a copy: a damaged block leaves the record as it was.
    VLT::KNN::KNN_Model r;
    r.maxK = intAttribute(e, "maxK");
    r.distanceWeight = VLT::KNN::KNN_DistanceWeight(intAttribute(e, "distanceWeight"));
    r.sampleWeight = VLT::KNN::KNN_SampleWeight(intAttribute(e, "sampleWeight"));
    r.disType = VLT::Gfun::Distance_Type(intAttribute(e, "disType"));
    r.disTypeParm = intAttribute(e, "disTypeParm");
    r.CenteringMethods = VLT::CDataPretreat::CenterMethod(intAttribute(e, "CenteringMethods"));
    r.scaleMethod = VLT::CDataPretreat::ScaleMethod(intAttribute(e, "scaleMethod"));
    r.cvType = VLT::CV_Type(intAttribute(e, "cvType"));
    r.kFold = intAttribute(e, "kFold");
    r.startSample = intAttribute(e, "startSample");
    FileForm form;
    ModelRecordXml::DomReader reader(e);
    visitMatrices(r, form, reader);
    // One label per training sample and one weight per variable.
    if (form.classes.n_cols > 1 || (form.classes.n_elem > 0 && form.classes.n_rows != r.mTraining.n_rows)
        || form.xWeights.n_rows > 1)
        throw XMLIO::ReadMatrixFailed;
    r.xWeights = arma::vectorise(form.xWeights).t();
    r.vTrainingClass = arma::vectorise(intsOf(form.classes));
    r.optK = intsOf(form.optK);
    m_model = std::move(r);
}

void NodeModelKNN::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeModelXY::Save3XML_Content(writer);
    writer.writeStartElement(kElement);
    for (const Setting& s : settingsOf(m_model))
        ModelRecordXml::writeAttribute(writer, s.name, s.value);
    FileForm form{bitsOf(m_model.vTrainingClass), m_model.xWeights, bitsOf(m_model.optK)};
    ModelRecordXml::StreamWriter w(writer);
    visitMatrices(m_model, form, w);
    writer.writeEndElement();
}

} // namespace Interfaces
} // namespace VLT
