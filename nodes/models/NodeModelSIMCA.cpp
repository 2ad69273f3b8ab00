/*
 * Turns the sub-models listed by a command into class limits and shows them as three tables with
 * one column per class. A run goes from Apply2Matrix through the SIMCA library call into m_model,
 * and AddResultNodes then builds folders and tables from that record; setting or copying a record
 * ends in the same builder. The tables show m_model, so the record has to be in place before they
 * are built. Saving and reading share one layout, class names first and then three named matrices,
 * and the order of the names is the order of the columns.
 */
#include "models/NodeModelSIMCA.h"

#include "commands/NodeCommandModelSIMCA.h"
#include "core/Msg.h"
#include "core/NodeFactrory.h"
#include "io/ModelRecordXml.h"
#include "io/XMLIO.h"
#include "matrix/NodeMatrixDataRef.h"
#include "models/PCAResultTables.h"
#include "models/ResultTables.h"

#include <QDomDocument>
#include <QSharedPointer>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
NodeBase* make()
{
    return new NodeModelSIMCA(NodeFactrory::tr("Unknown"));
}
// One maker under two keys: the node's own type in the Node table, and the type of its command in
// the Model table.
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelSIMCA}, &make);
const NodeFactoryRegistrar registerModel(NodeFactrory::Table::Model, {NodeBase::NT_NodeCommandModelSIMCA}, &make);

const QString kElement = QStringLiteral("NodeModelSIMCA");
const QString kClass = QStringLiteral("Class");
} // namespace

NodeModelSIMCA::NodeModelSIMCA(const QString& name, NodeBase* parent) : NodeModelXY(name, parent)
{
    m_nNodeType = NT_NodeModelSIMCA;
}

NodeModelSIMCA::~NodeModelSIMCA()
{
    // The result tables go before the record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

int NodeModelSIMCA::Apply2Matrix(NodeMatrix* calibration, NodeMatrix*, NodeMatrix*, NodeMatrix*, NodeMatrix*,
                                 const QStringList&, const VLT_VeltraneDLL_Control_Data& control)
{
    // A missing or empty matrix ends the run with -1 before a message is sent or the record is
    // touched.
    if (!calibration || !calibration->getMat() || calibration->getMat()->n_rows == 0
        || calibration->getMat()->n_cols == 0)
        return -1;
    emit reportMsg(
        QSharedPointer<Msg>::create(tr("Start SMICA modeling "), Msg::Information, NT_NodeCommandModelSIMCA));
    auto* command = qobject_cast<NodeCommandModelSIMCA*>(GetSubNode(NT_NodeCommandModelSIMCA, true));
    if (!command)
        return -1;
    // Fills m_model in place, and passes this along with the callback as its context. A result
    // other than 0 goes back to the caller as it is, and the tables are then not rebuilt.
    const int result = VLT::SIMCA::simca(*calibration->getMat(), m_model, command->getSubModel(),
                                         command->getSubModelTypes(), command->getSubModelNames(),
                                         command->getPCs(), control, &NodeBase::CallBackFun, this);
    if (result != 0)
        return result;
    const int built = AddResultNodes();
    if (built != 0)
        return built;
    addDisplayInformationOfModelNode(tr("SMICA"), GetName(), command);
    return 0;
}

int NodeModelSIMCA::AddResultNodes()
{
    // Looked up by tag as well as type, while the other three folders have types of their own. The
    // tag is fixed; only the name is translated.
    NodeBase* overview = GetSubNodeByTag(NT_NodeFold, QStringLiteral("Overview"), true);
    if (overview)
        overview->SetName(tr("Overview"));
    NodeBase* modeling = GetSubNode(NT_NodeFoldResult, true);
    GetSubNode(NT_NodeFoldValidation, true);
    GetSubNode(NT_NodeFoldPlots, true);
    if (!modeling)
        return 0;
    modeling->SetName(tr("Modeling"));
    QStringList classes;
    for (const std::string& name : m_model.vSubModelName)
        classes << QString::fromStdString(name);
    // The column axis shared by the three tables. With classes A, B and C, S0 is 1 x 3 and the
    // other two tables are 6 x 3.
    ResultAxis models;
    models.names = {classes};
    models.titles = {tr("Model")};
    // Row axis of the two level tables. Its names have to match the rows of mSMax and mCriticalF,
    // which are six in a record read from a file.
    auto levels = [](const QString& title) {
        ResultAxis axis;
        axis.names = {PCAResultTables::limitLevels()};
        axis.titles = {title};
        return axis;
    };
    ResultTables::fillPlain(modeling, QStringLiteral("S0"), tr("S0"), m_model.vS0,
                            ResultAxis::single(QStringLiteral("S0"), tr("S0")), models);
    ResultTables::fillPlain(modeling, QStringLiteral("S max"), tr("S max"), m_model.mSMax, levels(tr("S max")),
                            models);
    ResultTables::fillPlain(modeling, QStringLiteral("Critical F values"), tr("Critical F values"),
                            m_model.mCriticalF, levels(tr("Levels")), models);
    return 0;
}

// The record comes by value and is moved in, so a caller such as Clone keeps its own. The old
// folders go before the new build, so no table of the former record is left among the new ones.
void NodeModelSIMCA::setSMICAModel(VLT::SIMCA::SIMCA_Model model)
{
    m_model = std::move(model);
    if (NodeBase* overview = GetSubNodeByTag(NT_NodeFold, QStringLiteral("Overview"), false))
        RemoveChildNode(overview);
    for (NodeType type : {NT_NodeFoldResult, NT_NodeFoldValidation, NT_NodeFoldPlots})
        if (NodeBase* folder = GetSubNode(type, false))
            RemoveChildNode(folder);
    AddResultNodes();
}

NodeBase* NodeModelSIMCA::Clone() const
{
    NodeBase* copy = NodeModelXY::Clone();
    // Gives the copy tables that show its own record instead of this node's.
    if (auto* model = qobject_cast<NodeModelSIMCA*>(copy))
        model->setSMICAModel(m_model);
    return copy;
}

void NodeModelSIMCA::CloneFrom(const NodeBase& other)
{
    const auto* source = qobject_cast<const NodeModelSIMCA*>(&other);
    // Another node type, or this node itself, leaves everything as it was.
    if (!source || source == this)
        return;
    NodeModelXY::CloneFrom(other);
    m_model = source->m_model;
    AddResultNodes();
}

void NodeModelSIMCA::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeModelXY::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    element.appendChild(e);
    // The names are written in class order, since the reader takes the column order from them.
    for (const std::string& name : m_model.vSubModelName) {
        QDomElement c = doc.createElement(kClass);
        c.setAttribute(QStringLiteral("Name"), QString::fromStdString(name));
        e.appendChild(c);
    }
    ModelRecordXml::DomWriter writer(doc, e);
    writer("vS0", m_model.vS0);
    writer("mSMax", m_model.mSMax);
    writer("mCriticalF", m_model.mCriticalF);
}

void NodeModelSIMCA::ReadFromXML_Content(QDomElement& element)
{
    NodeModelXY::ReadFromXML_Content(element);
    const QDomElement e = element.firstChildElement(kElement);
    // Without the element, the current record stays.
    if (e.isNull())
        return;
    // Read into a local record first, so that a throw below leaves m_model unchanged.
    VLT::SIMCA::SIMCA_Model r;
    for (QDomElement c = e.firstChildElement(kClass); !c.isNull(); c = c.nextSiblingElement(kClass))
        r.vSubModelName.push_back(c.attribute(QStringLiteral("Name")).toStdString());
    arma::mat s0;
    ModelRecordXml::DomReader reader(e);
    reader("vS0", s0);
    reader("mSMax", r.mSMax);
    reader("mCriticalF", r.mCriticalF);
    // One S0 per class, and one column per class in the two level tables.
    const arma::uword classes = r.vSubModelName.size();
    // An empty matrix passes for every number of classes. With three classes, a filled S0 must be
    // 1 x 3 and a level table 6 x 3, so a 6 x 2 table throws.
    auto fits = [classes](const arma::mat& m, arma::uword rows) {
        return m.is_empty() || (m.n_rows == rows && m.n_cols == classes);
    };
    if (!fits(s0, 1) || !fits(r.mSMax, 6) || !fits(r.mCriticalF, 6))
        throw XMLIO::ReadMatrixFailed;
    // The reader fills a matrix but the field is a row: vectorise makes a column and t() turns it,
    // so 1 x 3 becomes 3 x 1 and then 1 x 3 again.
    r.vS0 = arma::vectorise(s0).t();
    m_model = std::move(r);
}

// Has to keep the element, attribute and matrix names of Save2XML_Content, because
// ReadFromXML_Content looks for those.
void NodeModelSIMCA::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeModelXY::Save3XML_Content(writer);
    writer.writeStartElement(kElement);
    for (const std::string& name : m_model.vSubModelName) {
        writer.writeStartElement(kClass);
        writer.writeAttribute(QStringLiteral("Name"), QString::fromStdString(name));
        // Closes each class before the next one opens; otherwise the classes would nest and the
        // reader, which steps through siblings, would find only the first.
        writer.writeEndElement();
    }
    ModelRecordXml::StreamWriter w(writer);
    w("vS0", m_model.vS0);
    w("mSMax", m_model.mSMax);
    w("mCriticalF", m_model.mCriticalF);
    writer.writeEndElement();
}

} // namespace Interfaces
} // namespace VLT
