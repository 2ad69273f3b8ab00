// The HCA record in the project file: element "NodeModelHCA" after the
// content of the model base, the settings as attributes, the rows as matrix
// children, then the cluster tree as nested elements named by their path
// ("pHCATrees", "pHCATrees1", "pHCATrees12", ...).

#include "models/NodeModelHCA.h"

#include "io/ModelRecordXml.h"
#include "io/XMLIO.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

#include <tuple>
#include <vector>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("NodeModelHCA");
const QString kTree = QStringLiteral("pHCATrees");
// Marks an absent sub-tree in a link attribute; the reader treats it like a missing or empty
// attribute.
const QString kNull = QStringLiteral("NULL");
// The link attributes hold the element name of the sub-tree. The reader tests them for presence
// and works out the name itself from the path.
const QString kLink1 = QStringLiteral("m_pSubHCATree1");
const QString kLink2 = QStringLiteral("m_pSubHCATree2");

// Every tree node carries this attribute: an element without it holds no tree.
const QString kIndex = QStringLiteral("m_nIndex");

void writeValues(QDomDocument& doc, QDomElement& e, const VLT::HCA::HCATrees& t)
{
    ModelRecordXml::DomWriter writer(doc, e);
    writer("m_center", t.m_center);
    writer("m_vSampleIndex", arma::Mat<unsigned int>(t.m_vSampleIndex));
    e.setAttribute(QStringLiteral("m_fDistanceOfTwoSubTress"), t.m_fDistanceOfTwoSubTress);
    e.setAttribute(QStringLiteral("m_fDistanceOfThisTree"), t.m_fDistanceOfThisTree);
    e.setAttribute(kIndex, t.m_nIndex);
}

void readValues(const QDomElement& e, VLT::HCA::HCATrees& t)
{
    ModelRecordXml::DomReader reader(e);
    arma::Mat<double> center;
    reader("m_center", center);
    // A centre is a single row, or empty. More rows are refused with an exception, on which
    // ReadFromXML_Content frees the partly read tree.
    if (center.n_rows > 1)
        throw XMLIO::ReadMatrixFailed;
    // vectorise gives a column and the transpose turns it into a row: 1 x 4 stays 1 x 4, and an
    // empty matrix becomes an empty row.
    t.m_center = arma::vectorise(center).t();
    reader("m_vSampleIndex", t.m_vSampleIndex);
    t.m_fDistanceOfTwoSubTress = e.attribute(QStringLiteral("m_fDistanceOfTwoSubTress")).toDouble();
    t.m_fDistanceOfThisTree = e.attribute(QStringLiteral("m_fDistanceOfThisTree")).toDouble();
    t.m_nIndex = e.attribute(kIndex).toInt();
}
} // namespace

void NodeModelHCA::saveHCATrees(QDomDocument& doc, QDomElement& e, const QString& name,
                                const VLT::HCA::HCATrees* root)
{
    if (!root)
        return;
    // A QDomElement is a handle to shared data, so the copies on the stack still write into the
    // document's own elements.
    std::vector<std::tuple<const VLT::HCA::HCATrees*, QDomElement, QString>> pending{{root, e, name}};
    while (!pending.empty()) {
        auto [node, element, path] = pending.back();
        pending.pop_back();
        // The node's values go in before its sub-tree elements are appended, so within an element
        // the matrices come first.
        writeValues(doc, element, *node);
        // Sub-tree 2 is pushed first so that sub-tree 1 is written first.
        std::vector<std::tuple<const VLT::HCA::HCATrees*, QDomElement, QString>> children;
        for (auto [child, digit, link] : {std::make_tuple(node->m_pSubHCATree1, '1', kLink1),
                                          std::make_tuple(node->m_pSubHCATree2, '2', kLink2)}) {
            if (!child)
                continue;
            // The name grows by one digit per level: sub-tree 2 of sub-tree 1 of the root is
            // "pHCATrees12".
            const QString childName = path + QLatin1Char(digit);
            QDomElement sub = doc.createElement(childName);
            element.appendChild(sub);
            // Both links start as "NULL" and are overwritten once the child itself is taken from
            // the stack and has sub-trees. The root's element gets no such default here, so a root
            // without sub-trees has no link attributes at all, which reads back the same way.
            sub.setAttribute(kLink1, kNull);
            sub.setAttribute(kLink2, kNull);
            element.setAttribute(link, childName);
            children.emplace_back(child, sub, childName);
        }
        // The elements already stand in the document in the order 1, 2; the stack order decides
        // when their values are filled in.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.push_back(*it);
    }
}

void NodeModelHCA::readHCATrees(const QDomElement& e, const QString& name, VLT::HCA::HCATrees* root)
{
    if (e.isNull() || !root)
        return;
    std::vector<std::tuple<QDomElement, QString, VLT::HCA::HCATrees*>> pending{{e, name, root}};
    while (!pending.empty()) {
        auto [element, path, node] = pending.back();
        pending.pop_back();
        readValues(element, *node);
        // An absent link means no sub-tree; only "NULL" and a name are written.
        for (auto [digit, link, slot] : {std::make_tuple('1', kLink1, &node->m_pSubHCATree1),
                                         std::make_tuple('2', kLink2, &node->m_pSubHCATree2)}) {
            // A value other than empty or "NULL" says that the sub-tree exists; its text is not
            // used as the element name.
            const QString value = element.attribute(link);
            if (value.isEmpty() || value == kNull)
                continue;
            const QString childName = path + QLatin1Char(digit);
            auto* child = new VLT::HCA::HCATrees;
            // The child is linked both ways before its own values are read. If a later read
            // throws, every node made so far hangs below root, and deleteTree on root frees them
            // all.
            child->m_pParentTree = node;
            *slot = child;
            pending.emplace_back(element.firstChildElement(childName), childName, child);
        }
    }
}

void NodeModelHCA::save3HCATrees(QXmlStreamWriter& writer, const QString& name, const VLT::HCA::HCATrees* root)
{
    if (!root)
        return;
    // Each entry is a node to open (with its path) or, with a null node, an
    // element to close.
    std::vector<std::pair<const VLT::HCA::HCATrees*, QString>> pending{{root, name}};
    // The caller opens and closes the root's element. This flag holds back the start tag for the
    // root, and the test against root further down holds back its end tag; the two must stay in
    // step.
    bool first = true;
    while (!pending.empty()) {
        auto [node, path] = pending.back();
        pending.pop_back();
        if (!node) {
            writer.writeEndElement();
            continue;
        }
        if (!first)
            writer.writeStartElement(path);
        first = false;
        // The names are worked out first because QXmlStreamWriter takes attributes only directly
        // after a start tag, before any child element or matrix is written.
        const QString name1 = node->m_pSubHCATree1 ? path + QLatin1Char('1') : kNull;
        const QString name2 = node->m_pSubHCATree2 ? path + QLatin1Char('2') : kNull;
        writer.writeAttribute(kLink1, name1);
        writer.writeAttribute(kLink2, name2);
        // Up to 16 significant digits are written: one third becomes 0.3333333333333333, while 0.5
        // stays 0.5.
        writer.writeAttribute(QStringLiteral("m_fDistanceOfTwoSubTress"),
                              QString::number(node->m_fDistanceOfTwoSubTress, 'g', 16));
        writer.writeAttribute(QStringLiteral("m_fDistanceOfThisTree"),
                              QString::number(node->m_fDistanceOfThisTree, 'g', 16));
        writer.writeAttribute(kIndex, QString::number(node->m_nIndex));
        XMLIO::Save3XML_Mat<double>(writer, node->m_center, QStringLiteral("m_center"));
        XMLIO::Save3XML_Mat<arma::uword>(writer, arma::conv_to<arma::Mat<arma::uword>>::from(node->m_vSampleIndex),
                                         QStringLiteral("m_vSampleIndex"));
        // The stack gives entries back in reverse, so the end marker goes in first, then sub-tree
        // 2, then sub-tree 1. For a root with two leaves this writes start 1, end, start 2, end;
        // each element closes after everything below it.
        if (node != root)
            pending.emplace_back(nullptr, QString());
        if (node->m_pSubHCATree2)
            pending.emplace_back(node->m_pSubHCATree2, name2);
        if (node->m_pSubHCATree1)
            pending.emplace_back(node->m_pSubHCATree1, name1);
    }
}

void NodeModelHCA::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeModelX::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    element.appendChild(e);
    // The enum settings are stored as plain numbers, so renumbering the enumerators would change
    // what saved projects mean.
    e.setAttribute(QStringLiteral("CenteringMethods"), int(m_model.CenteringMethods));
    e.setAttribute(QStringLiteral("scaleMethod"), int(m_model.scaleMethod));
    e.setAttribute(QStringLiteral("disType"), int(m_model.disType));
    e.setAttribute(QStringLiteral("disTypeParm"), m_model.disTypeParm);
    e.setAttribute(QStringLiteral("linkageMethods"), int(m_model.linkageMethods));
    ModelRecordXml::DomWriter writer(doc, e);
    writer("xCent", m_model.xCent);
    writer("xScale", m_model.xScale);
    writer("xWeights", m_model.xWeights);
    // The tree element is created even when there is no tree. It then carries no m_nIndex, which
    // is how the reader knows that none was saved.
    QDomElement tree = doc.createElement(kTree);
    e.appendChild(tree);
    saveHCATrees(doc, tree, kTree, m_model.pHCATrees);
}

void NodeModelHCA::ReadFromXML_Content(QDomElement& element)
{
    NodeModelX::ReadFromXML_Content(element);
    const QDomElement e = element.firstChildElement(kElement);
    // Without this element the base content has been read and the present record is kept.
    if (e.isNull())
        return;
    using ModelRecordXml::intAttribute;
    // All values go into a local record first, and m_model is replaced when the reading is done. A
    // read that throws therefore leaves the former record and tree in place.
    VLT::HCA::HCA_Model r;
    r.CenteringMethods = VLT::CDataPretreat::CenterMethod(intAttribute(e, "CenteringMethods"));
    r.scaleMethod = VLT::CDataPretreat::ScaleMethod(intAttribute(e, "scaleMethod"));
    r.disType = VLT::Gfun::Distance_Type(intAttribute(e, "disType"));
    r.disTypeParm = intAttribute(e, "disTypeParm");
    r.linkageMethods = VLT::HCA::HCALinkageMethods(intAttribute(e, "linkageMethods"));
    ModelRecordXml::DomReader reader(e);
    reader("xCent", r.xCent);
    reader("xScale", r.xScale);
    reader("xWeights", r.xWeights);
    VLT::HCA::HCATrees* tree = nullptr;
    const QDomElement treeElement = e.firstChildElement(kTree);
    if (treeElement.hasAttribute(kIndex)) {
        tree = new VLT::HCA::HCATrees;
        // The nodes are held by bare pointers, so the partial tree has to be freed by hand before
        // the exception goes on to the caller.
        try {
            readHCATrees(treeElement, kTree, tree);
        } catch (...) {
            deleteTree(tree);
            throw;
        }
    }
    // The former tree's address is saved before the assignment overwrites it, and the tree is
    // freed once the new one is in place.
    VLT::HCA::HCATrees* old = m_model.pHCATrees;
    m_model = r;
    m_model.pHCATrees = tree;
    deleteTree(old);
}

void NodeModelHCA::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeModelX::Save3XML_Content(writer);
    writer.writeStartElement(kElement);
    // Element and attribute names must match those of Save2XML_Content, since one reader serves
    // both forms. The attributes come before the matrices because the stream cannot add them
    // later.
    ModelRecordXml::writeAttribute(writer, "CenteringMethods", int(m_model.CenteringMethods));
    ModelRecordXml::writeAttribute(writer, "scaleMethod", int(m_model.scaleMethod));
    ModelRecordXml::writeAttribute(writer, "disType", int(m_model.disType));
    ModelRecordXml::writeAttribute(writer, "disTypeParm", m_model.disTypeParm);
    ModelRecordXml::writeAttribute(writer, "linkageMethods", int(m_model.linkageMethods));
    XMLIO::Save3XML_Mat<double>(writer, m_model.xCent, QStringLiteral("xCent"));
    XMLIO::Save3XML_Mat<double>(writer, m_model.xScale, QStringLiteral("xScale"));
    XMLIO::Save3XML_Mat<double>(writer, m_model.xWeights, QStringLiteral("xWeights"));
    // The tree element is opened and closed here, so it is present, though empty, when
    // save3HCATrees returns at once for a null tree.
    writer.writeStartElement(kTree);
    save3HCATrees(writer, kTree, m_model.pHCATrees);
    writer.writeEndElement();
    writer.writeEndElement();
}

} // namespace Interfaces
} // namespace VLT
