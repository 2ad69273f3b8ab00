// The PLS2-DA record in the project file: element "m_PLSLDAModel" after the
// content of the model bases, with the seven settings as attributes, the
// class labels "yUnique" and then every member but the fold index.

#include "models/NodeModelPLS2DA.h"

#include "io/ModelRecordXml.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("m_PLSLDAModel");
using ModelRecordXml::PLS2DAMembers;

// Class labels go to the file as 4-byte values; negative codes come back as they were.
arma::Mat<unsigned int> labelsToFile(const arma::Col<int>& labels)
{
    return arma::conv_to<arma::Mat<unsigned int>>::from(labels);
}

void setSettings(QDomElement& e, const VLT::PLS2::PLS2_LDA& r)
{
    const std::pair<const char*, int> settings[] = {{"CenterMethod", r.CenterMethod}, {"ScaleMethod", r.ScaleMethod},
                                                    {"CVType", r.CVType},             {"KFold", r.KFold},
                                                    {"StartSample", r.StartSample},   {"MaxPC", r.MaxPC},
                                                    {"Algorithm", r.Algorithm}};
    for (const auto& s : settings)
        e.setAttribute(QString::fromLatin1(s.first), s.second);
}
} // namespace

void NodeModelPLS2DA::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeModelXY::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    element.appendChild(e);
    setSettings(e, m_model);
    ModelRecordXml::DomWriter writer(doc, e);
    writer("yUnique", labelsToFile(m_model.yUnique));
    PLS2DAMembers()(m_model, writer);
}

void NodeModelPLS2DA::ReadFromXML_Content(QDomElement& element)
{
    NodeModelXY::ReadFromXML_Content(element);
    const QDomElement e = element.firstChildElement(kElement);
    if (e.isNull())
        return;
    // Read into a copy: a damaged block (the exception goes on) leaves the record as it was.
    VLT::PLS2::PLS2_LDA in;
    in.CenterMethod = ModelRecordXml::intAttribute(e, "CenterMethod");
    in.ScaleMethod = ModelRecordXml::intAttribute(e, "ScaleMethod");
    in.CVType = ModelRecordXml::intAttribute(e, "CVType");
    in.KFold = ModelRecordXml::intAttribute(e, "KFold");
    in.StartSample = ModelRecordXml::intAttribute(e, "StartSample");
    in.MaxPC = ModelRecordXml::intAttribute(e, "MaxPC");
    in.Algorithm = ModelRecordXml::intAttribute(e, "Algorithm");
    const ModelRecordXml::DomReader reader(e);
    arma::Col<unsigned int> labels;
    reader("yUnique", labels);
    in.yUnique = arma::conv_to<arma::Col<int>>::from(labels);
    PLS2DAMembers()(in, reader);
    // The fold index is not kept in the file.
    in.cvIndex = m_model.cvIndex;
    m_model = std::move(in);
}

void NodeModelPLS2DA::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeModelXY::Save3XML_Content(writer);
    const VLT::PLS2::PLS2_LDA& r = m_model;
    const int settings[7] = {r.CenterMethod, r.ScaleMethod, r.CVType, r.KFold, r.StartSample, r.MaxPC, r.Algorithm};
    ModelRecordXml::startRecord(writer, kElement, settings);
    ModelRecordXml::StreamWriter w(writer);
    w("yUnique", labelsToFile(r.yUnique));
    PLS2DAMembers()(r, w);
    ModelRecordXml::endRecord(writer);
}

} // namespace Interfaces
} // namespace VLT
