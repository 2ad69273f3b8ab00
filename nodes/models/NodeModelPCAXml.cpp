// The PCA model record in the project file: element "PCA_Model" after the
// content of the model bases, scalars as attributes, every matrix a child.

#include "models/NodeModelPCA.h"

#include "io/XMLIO.h"
#include "models/PCARecordXml.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
using namespace PCARecordXml;

// Used by both save methods and by the reader. With another name, records in existing project
// files would no longer be found.
const QString kElement = QStringLiteral("PCA_Model");

// Absent or non-numeric text reads as 0, so a record without one of these attributes still loads,
// with 0 in that place.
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
    // Enums go to the file as numbers, so their numeric values must stay stable between program
    // builds.
    e.setAttribute(QStringLiteral("CenterMethod"), qlonglong(r.CenterMethod));
    e.setAttribute(QStringLiteral("ScaleMethod"), qlonglong(r.ScaleMethod));
    e.setAttribute(QStringLiteral("CVType"), qlonglong(r.CVType));
    e.setAttribute(QStringLiteral("KFold"), qlonglong(r.KFold));
    e.setAttribute(QStringLiteral("StartSample"), qlonglong(r.StartSample));
    e.setAttribute(QStringLiteral("MaxPC"), qlonglong(r.MaxPC));
    e.setAttribute(QStringLiteral("Algorithm"), qlonglong(r.Algorithm));
    // The flag is stored as 1 or 0, and the reader takes any number other than 0 as true.
    e.setAttribute(QStringLiteral("bTEqualXP"), qlonglong(r.bTEqualXP ? 1 : 0));
    XMLIO::Save2XML_Mat<arma::uword>(doc, e, toFile(r.cvIndex), QStringLiteral("cvIndex"));
    XMLIO::Save2XML_Mat<arma::uword>(doc, e, toFile(r.optLV), QStringLiteral("optLV"));
    forEachMatrix(r, DomWriter{doc, e});
}

void NodeModelPCA::ReadFromXML_Content(QDomElement& element)
{
    NodeModelX::ReadFromXML_Content(element);
    const QDomElement e = element.firstChildElement(kElement);
    // No record element is not an error: the node keeps its present record, and only the base
    // content has changed.
    if (e.isNull())
        return;
    // The values are gathered in a local record and moved into m_model at the end. What the
    // element does not supply keeps the default of a new record, not the value of the previous
    // one.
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
    // Only a single column or an empty matrix is accepted as the fold index. Something like a 5 x
    // 2 matrix would turn into ten entries if flattened, so it becomes an empty column instead.
    r.cvIndex = stored.n_cols <= 1 ? arma::conv_to<arma::Col<unsigned int>>::from(arma::vectorise(stored))
                                   : arma::Col<unsigned int>();
    XMLIO::ReadXML_Mat<arma::uword>(e, stored, QStringLiteral("optLV"));
    r.optLV = arma::conv_to<arma::Mat<unsigned int>>::from(stored);
    // The same member list drives both writers, so names and order match what was saved.
    forEachMatrix(r, DomReader{e});
    // Assigning into the member keeps its address, which matters to the scores plot that points at
    // the ellipse inside this record.
    m_model = std::move(r);
}

void NodeModelPCA::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeModelX::Save3XML_Content(writer);
    const VLT::PCA::PCA_Model& r = m_model;
    writer.writeStartElement(kElement);
    // The stream writer takes attributes only before the first child, so the scalars have to
    // precede cvIndex. Names and numbers are the same as in Save2XML_Content.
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
    // Closes the record element, so that whatever the caller writes next becomes its sibling and
    // not its child.
    writer.writeEndElement();
}

} // namespace Interfaces
} // namespace VLT
