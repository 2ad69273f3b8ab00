/*
 * Moves a model command's parameter block between memory and its class element in the project
 * file. The layout supplies what differs between commands: the element name, the name of the
 * algorithm attribute and whether Y weights exist. Saving has a DOM and a stream version that
 * write the same keys, while reading here works on the DOM only. Writer and reader must use the
 * same layout, otherwise the element or the algorithm value is not found.
 */
#include "commands/ModelCommandXml.h"

#include "io/XMLIO.h"

namespace VLT {
namespace Interfaces {

namespace {

// The save and read functions share these keys; a changed one would leave the vectors of existing
// project files unread.
const QString kCvIndex = QStringLiteral("cvIndex");
const QString kXWeights = QStringLiteral("xWeights");
const QString kYWeights = QStringLiteral("yWeights");

// The project file keeps fold numbers as its 32-bit index type.
arma::Mat<arma::uword> toFileIndex(const arma::Col<unsigned int>& v)
{
    return arma::conv_to<arma::Mat<arma::uword>>::from(v);
}

// Flattening first accepts a fold vector stored either as a row or as a column.
arma::Col<unsigned int> fromFileIndex(const arma::Mat<arma::uword>& m)
{
    return arma::conv_to<arma::Col<unsigned int>>::from(arma::vectorise(m));
}

arma::Row<double> readRow(const QDomElement& element, const QString& key)
{
    // Starts empty, so an absent weight element results in an empty row.
    arma::Mat<double> m;
    XMLIO::ReadXML_Mat<double>(element, m, key);
    // A block of another shape is taken element by element rather than refused.
    return arma::Row<double>(arma::vectorise(m).t());
}

} // namespace

void ModelCommandXml::save(QDomDocument& doc, QDomElement& nodeElement, const Layout& layout,
                           const ModelCommandParameters& p)
{
    QDomElement e = doc.createElement(layout.elementName);
    // QDomElement is a handle to a shared node, so attributes set after the append still reach the
    // document.
    nodeElement.appendChild(e);
    e.setAttribute(layout.algorithmKey, p.Algorithm);
    e.setAttribute(QStringLiteral("CV_Type"), p.CV_Type);
    e.setAttribute(QStringLiteral("CV_Y_Order"), p.CV_Y_Order);
    e.setAttribute(QStringLiteral("nFold"), p.nFold);
    e.setAttribute(QStringLiteral("nMaxPC"), p.nMaxPC);
    e.setAttribute(QStringLiteral("nStartIndex"), p.nStartIndex);
    XMLIO::Save2XML_Mat<arma::uword>(doc, e, toFileIndex(p.cvIndex), kCvIndex);
    XMLIO::Save2XML_Mat<double>(doc, e, p.xWeights, kXWeights);
    // Without Y weights the element is left out entirely rather than written empty.
    if (layout.hasYWeights)
        XMLIO::Save2XML_Mat<double>(doc, e, p.yWeights, kYWeights);
    e.setAttribute(QStringLiteral("CenterMethod"), p.CenterMethod);
    e.setAttribute(QStringLiteral("ScaleMethod"), p.ScaleMethod);
}

bool ModelCommandXml::read(const QDomElement& nodeElement, const Layout& layout,
                           ModelCommandParameters& p)
{
    const QDomElement e = nodeElement.firstChildElement(layout.elementName);
    if (e.isNull())
        return false;

    // Everything is read into a fresh block and assigned at the end, so no old value of p survives
    // a successful read. With a layout that has no Y weights, p.yWeights therefore ends up empty.
    ModelCommandParameters r;
    // An unparsable number becomes 0 without an error, so true as the return value says only that
    // the element was there.
    r.Algorithm = e.attribute(layout.algorithmKey).toInt();
    r.CV_Type = e.attribute(QStringLiteral("CV_Type")).toInt();
    r.CV_Y_Order = e.attribute(QStringLiteral("CV_Y_Order")).toInt();
    r.nFold = e.attribute(QStringLiteral("nFold")).toInt();
    r.nMaxPC = e.attribute(QStringLiteral("nMaxPC")).toInt();
    r.nStartIndex = e.attribute(QStringLiteral("nStartIndex")).toInt();
    r.CenterMethod = e.attribute(QStringLiteral("CenterMethod")).toInt();
    r.ScaleMethod = e.attribute(QStringLiteral("ScaleMethod")).toInt();

    arma::Mat<arma::uword> index;
    XMLIO::ReadXML_Mat<arma::uword>(e, index, kCvIndex);
    r.cvIndex = fromFileIndex(index);
    r.xWeights = readRow(e, kXWeights);
    if (layout.hasYWeights)
        r.yWeights = readRow(e, kYWeights);
    p = r;
    return true;
}

void ModelCommandXml::save(QXmlStreamWriter& writer, const Layout& layout,
                           const ModelCommandParameters& p)
{
    writer.writeStartElement(layout.elementName);
    // A stream writer accepts attributes only directly after the start element. All scalars
    // therefore come before the first matrix, while the DOM version can mix them.
    writer.writeAttribute(layout.algorithmKey, QString::number(p.Algorithm));
    writer.writeAttribute(QStringLiteral("CV_Type"), QString::number(p.CV_Type));
    writer.writeAttribute(QStringLiteral("CV_Y_Order"), QString::number(p.CV_Y_Order));
    writer.writeAttribute(QStringLiteral("nFold"), QString::number(p.nFold));
    writer.writeAttribute(QStringLiteral("nMaxPC"), QString::number(p.nMaxPC));
    writer.writeAttribute(QStringLiteral("nStartIndex"), QString::number(p.nStartIndex));
    writer.writeAttribute(QStringLiteral("CenterMethod"), QString::number(p.CenterMethod));
    writer.writeAttribute(QStringLiteral("ScaleMethod"), QString::number(p.ScaleMethod));
    XMLIO::Save3XML_Mat<arma::uword>(writer, toFileIndex(p.cvIndex), kCvIndex);
    XMLIO::Save3XML_Mat<double>(writer, p.xWeights, kXWeights);
    if (layout.hasYWeights)
        XMLIO::Save3XML_Mat<double>(writer, p.yWeights, kYWeights);
    // Closes the class element, so the caller's parent element is current again.
    writer.writeEndElement();
}

} // namespace Interfaces
} // namespace VLT
