/*
 * Holds what a prediction node remembers of its new samples, namely the matrix's bands, the
 * model's GUID and the predicted responses, and carries it through cloning and project files. The
 * X and XY classes run the same steps on their own members, so the shared work sits in free
 * helpers that take the frame and the GUID by reference. ApplyModelTransfer2Matrix checks the
 * matrix and then copies its bands, while Apply2Matrix here computes nothing and leaves the
 * prediction to overrides. The node name and creation time are separate strings from which the
 * description text is composed.
 */
#include "prediction/NodePrediction.h"

#include "io/XMLIO.h"
#include "matrix/NodeMatrix.h"

#include <QDateTime>
#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
// The tests run left to right, so a null node or a node without a matrix is rejected before any
// size is read. A 0 x 5 matrix fails as well: it has columns but no sample to predict.
bool usable(const NodeMatrix* matrix)
{
    return matrix && matrix->getMat() && matrix->getMat()->n_rows > 0 && matrix->getMat()->n_cols > 0;
}

// The new data's bands in file order. The XY form writes the sample GUIDs a
// second time after the variable GUIDs, which a reader finds by the first.
void saveNewData(QDomDocument& doc, QDomElement& element, const ModelCalibrationFrame& f, const QString& guidModel,
                 bool rowGUIDsTwice)
{
    // A DOM element accepts attributes at any time, so the GUID can be set here after the base
    // class has written its content. The stream writer has no such freedom, which is why
    // save3NewData leaves the GUID to its callers.
    element.setAttribute(QStringLiteral("GUID_Model"), guidModel);
    XMLIO::Save2XML_Mat<double>(doc, element, f.Mat_X, QStringLiteral("Mat_X"));
    XMLIO::Save2XML_Mat<double>(doc, element, f.Mat_Y, QStringLiteral("Mat_Y"));
    XMLIO::Save2XML_QVectorQString(doc, element, f.Mat_X_Titles, QStringLiteral("vMat_X_Titles"));
    XMLIO::Save2XML_QVectorQString(doc, element, f.Mat_Y_Titles, QStringLiteral("vMat_Y_Titles"));
    XMLIO::Save2XML_GUIDList(doc, element, f.Mat_X_rowGUIDs, QStringLiteral("Mat_X_rowGUIDs"));
    XMLIO::Save2XML_GUIDList(doc, element, f.Mat_Y_colGUIDs, QStringLiteral("Mat_Y_colGUIDs"));
    XMLIO::Save2XML_GUIDList(doc, element, f.Mat_rowGUIDs, QStringLiteral("Mat_rowGUIDs"));
    XMLIO::Save2XML_GUIDList(doc, element, f.Mat_colGUIDs, QStringLiteral("Mat_colGUIDs"));
    // True from NodePredictionXY and false from NodePredictionX; save3NewData has the same switch,
    // so both writers give a node type the same element sequence.
    if (rowGUIDsTwice)
        XMLIO::Save2XML_GUIDList(doc, element, f.Mat_rowGUIDs, QStringLiteral("Mat_rowGUIDs"));
    XMLIO::Save2XML_RowColNames(doc, element, f.Mat_rowNames, QStringLiteral("Mat_rowNames"));
    XMLIO::Save2XML_QVectorQString(doc, element, f.Mat_rowNamesTitles, QStringLiteral("Mat_rowNamesTitles"));
    XMLIO::Save2XML_GUIDList(doc, element, f.Mat_rowNamesGUIDs, QStringLiteral("Mat_rowNamesGUIDs"));
    XMLIO::Save2XML_RowColNames(doc, element, f.Mat_colNames, QStringLiteral("Mat_colNames"));
    XMLIO::Save2XML_QVectorQString(doc, element, f.Mat_colNamesTitles, QStringLiteral("Mat_colNamesTitles"));
    XMLIO::Save2XML_GUIDList(doc, element, f.Mat_colNamesGUIDs, QStringLiteral("Mat_colNamesGUIDs"));
}

void save3NewData(QXmlStreamWriter& w, const ModelCalibrationFrame& f, bool rowGUIDsTwice)
{
    // Element names and order mirror saveNewData. A band added to one writer has to be added to
    // the other, and to what readTables reads, or the two ways of saving would differ.
    XMLIO::Save3XML_Mat<double>(w, f.Mat_X, QStringLiteral("Mat_X"));
    XMLIO::Save3XML_Mat<double>(w, f.Mat_Y, QStringLiteral("Mat_Y"));
    XMLIO::Save3XML_QVectorQString(w, f.Mat_X_Titles, QStringLiteral("vMat_X_Titles"));
    XMLIO::Save3XML_QVectorQString(w, f.Mat_Y_Titles, QStringLiteral("vMat_Y_Titles"));
    XMLIO::Save3XML_GUIDList(w, f.Mat_X_rowGUIDs, QStringLiteral("Mat_X_rowGUIDs"));
    XMLIO::Save3XML_GUIDList(w, f.Mat_Y_colGUIDs, QStringLiteral("Mat_Y_colGUIDs"));
    XMLIO::Save3XML_GUIDList(w, f.Mat_rowGUIDs, QStringLiteral("Mat_rowGUIDs"));
    XMLIO::Save3XML_GUIDList(w, f.Mat_colGUIDs, QStringLiteral("Mat_colGUIDs"));
    if (rowGUIDsTwice)
        XMLIO::Save3XML_GUIDList(w, f.Mat_rowGUIDs, QStringLiteral("Mat_rowGUIDs"));
    XMLIO::Save3XML_RowColNames(w, f.Mat_rowNames, QStringLiteral("Mat_rowNames"));
    XMLIO::Save3XML_QVectorQString(w, f.Mat_rowNamesTitles, QStringLiteral("Mat_rowNamesTitles"));
    XMLIO::Save3XML_GUIDList(w, f.Mat_rowNamesGUIDs, QStringLiteral("Mat_rowNamesGUIDs"));
    XMLIO::Save3XML_RowColNames(w, f.Mat_colNames, QStringLiteral("Mat_colNames"));
    XMLIO::Save3XML_QVectorQString(w, f.Mat_colNamesTitles, QStringLiteral("Mat_colNamesTitles"));
    XMLIO::Save3XML_GUIDList(w, f.Mat_colNamesGUIDs, QStringLiteral("Mat_colNamesGUIDs"));
}

// Neither the class tables nor the predicted responses are in the file.
void readNewData(const QDomElement& element, ModelCalibrationFrame& f, QString& guidModel)
{
    guidModel = element.attribute(QStringLiteral("GUID_Model"), QString());
    // Starting from an empty frame keeps bands of an earlier state from surviving when the element
    // lacks them. It also clears the class tables, since the file holds none.
    f = ModelCalibrationFrame();
    f.readTables(element);
}

void takeNewData(ModelCalibrationFrame& f, const NodeMatrix& matrix)
{
    // A real copy, not a reference, because the next call overwrites the frame it comes from. The
    // tables already held by the prediction are put back afterwards, so running on another matrix
    // replaces the bands but not the class tables.
    const SampleClassTableMap classTables = f.map_YcolGuid_SampleClassTable;
    f.takeFrameOf(matrix);
    f.map_YcolGuid_SampleClassTable = classTables;
}
} // namespace

NodeCommandPredictionX::NodeCommandPredictionX(const QString& name, NodeBase* parent) : NodeCommand(name, parent)
{
    // The base constructor has already run, so this assignment decides the final type. The other
    // constructors here rely on the same order.
    m_nNodeType = NT_NodeCommandPredictionX;
}

NodeCommandPredictionX::~NodeCommandPredictionX()
{
    EmitSignal_aboutToBeDeleted();
}

NodeCommandPredictionXY::NodeCommandPredictionXY(const QString& name, NodeBase* parent) : NodeCommand(name, parent)
{
    m_nNodeType = NT_NodeCommandPredictionXY;
}

NodeCommandPredictionXY::~NodeCommandPredictionXY()
{
    EmitSignal_aboutToBeDeleted();
}

NodePrediction::NodePrediction(const QString& name, NodeBase* parent) : NodeBase(name, parent)
{
    m_nNodeType = NT_NodePrediction;
}

NodePrediction::~NodePrediction()
{
    // Each class in the chain makes this call in its own destructor, so destroying a
    // NodePredictionX makes it there first and then again here, when only the NodePrediction part
    // is left.
    EmitSignal_aboutToBeDeleted();
}

void NodePrediction::addDisplayInformationOfPredictionNode(const QString& name)
{
    m_sNodeName = name;
    // The time is stored as finished text, so later descriptions repeat this moment instead of
    // taking a new one. Name and time must both be set before the description is composed from
    // them.
    m_sCreatedTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd  hh:mm:ss"));
    SetDescription(getPredictionNodeAllInfo());
}

QString NodePrediction::getPredictionNodeAllInfo() const
{
    return tr("Name:") + m_sNodeName + QLatin1Char('\n') + tr("Created Time:") + m_sCreatedTime
           + QStringLiteral("\n\n");
}

void NodePrediction::setNodeNameOfPredictionNodeBasicInfo(const QString& name)
{
    // The stored name changes even when the description is empty or has no name line; in those
    // cases only the description is left alone.
    m_sNodeName = name;
    QString description = GetDescription();
    if (description.isEmpty())
        return;
    // The label is searched in its translated form, the same one getPredictionNodeAllInfo writes.
    // A description composed under another language may not contain it and then stays unchanged.
    const QString label = tr("Name:");
    const int start = description.indexOf(label);
    if (start < 0)
        return;
    const int end = description.indexOf(QLatin1Char('\n'), start);
    // The replaced span includes the line break, which the new text supplies again. For "Name:S1"
    // followed by a break, start is 0 and end is 7, so 8 characters go. Without a break,
    // everything from the label to the end is replaced.
    const int length = end < 0 ? description.size() - start : end - start + 1;
    description.replace(start, length, label + name + QLatin1Char('\n'));
    SetDescription(description);
}

void NodePrediction::setPredictionNodeBasicInfo(const NodePredictionBasicInfo& info)
{
    // Restores the two strings only; the description is not composed again from them.
    m_sNodeName = info.m_sNodeName;
    m_sCreatedTime = info.m_sCreatedTime;
}

// --- NodePredictionX ---------------------------------------------------------

NodePredictionX::NodePredictionX(const QString& name, NodeBase* parent) : NodePrediction(name, parent)
{
    m_nNodeType = NT_NodePredictionX;
}

NodePredictionX::~NodePredictionX()
{
    EmitSignal_aboutToBeDeleted();
}

void NodePredictionX::copyNewDataOf(const NodeMatrix& matrix)
{
    takeNewData(m_frame, matrix);
}

int NodePredictionX::Apply2Matrix(NodeMatrix*, NodeCommandPredictionX*, const NodeModelX&,
                                  const VLT_VeltraneDLL_Control_Data&)
{
    return -1;
}

int NodePredictionX::ApplyModelTransfer2Matrix(NodeMatrix* matrix, NodeCommandPredictionX*, const NodeModelTransfer&,
                                               const VLT_VeltraneDLL_Control_Data&)
{
    if (!usable(matrix))
        return -1;
    // Only the description of the samples is taken. The model GUID and the predicted responses
    // keep their values, so the caller sets them through their own setters.
    copyNewDataOf(*matrix);
    return 0;
}

NodeBase* NodePredictionX::Clone() const
{
    NodeBase* copy = NodePrediction::Clone();
    // The cast gives null when the base returned nothing or another type, and the copy is then
    // handed back without these members. Unlike CloneFrom, a clone keeps the source's model GUID,
    // as it is not yet tied to a parent here.
    if (auto* prediction = qobject_cast<NodePredictionX*>(copy)) {
        prediction->m_guidModel = m_guidModel;
        prediction->m_frame = m_frame;
        prediction->m_yPredicted = m_yPredicted;
    }
    return copy;
}

void NodePredictionX::CloneFrom(const NodeBase& other)
{
    // A source of another type, or the node itself, is ignored before the base class copies
    // anything, so a mismatch leaves this node wholly unchanged.
    const auto* source = qobject_cast<const NodePredictionX*>(&other);
    if (!source || source == this)
        return;
    NodePrediction::CloneFrom(other);
    // Without a parent the source's model stays the one predicted with.
    if (NodeBase* parent = GetParent())
        m_guidModel = parent->GetGUID();
    else
        m_guidModel = source->m_guidModel;
    m_frame = source->m_frame;
    m_yPredicted = source->m_yPredicted;
}

void NodePredictionX::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodePrediction::Save2XML_Content(doc, element);
    saveNewData(doc, element, m_frame, m_guidModel, false);
}

void NodePredictionX::ReadFromXML_Content(QDomElement& element)
{
    NodePrediction::ReadFromXML_Content(element);
    // The predicted responses are not touched by reading; they have to come from elsewhere, such
    // as a derived node's own record.
    readNewData(element, m_frame, m_guidModel);
}

void NodePredictionX::Save3XML_Content(QXmlStreamWriter& writer)
{
    // The attribute must precede the label elements.
    Save3XML_Attributes(writer);
    writer.writeAttribute(QStringLiteral("GUID_Model"), m_guidModel);
    Save3XML_Labels(writer);
    save3NewData(writer, m_frame, false);
}

// --- NodePredictionXY --------------------------------------------------------

NodePredictionXY::NodePredictionXY(const QString& name, NodeBase* parent) : NodePrediction(name, parent)
{
    m_nNodeType = NT_NodePredictionXY;
}

NodePredictionXY::~NodePredictionXY()
{
    EmitSignal_aboutToBeDeleted();
}

void NodePredictionXY::copyNewDataOf(const NodeMatrix& matrix)
{
    takeNewData(m_frame, matrix);
}

int NodePredictionXY::Apply2Matrix(NodeMatrix*, NodeCommandPredictionXY*, const NodeModelXY&,
                                   const VLT_VeltraneDLL_Control_Data&)
{
    return -1;
}

int NodePredictionXY::ApplyModelTransfer2Matrix(NodeMatrix* matrix, NodeCommandPredictionXY*,
                                                const NodeModelTransfer&, const VLT_VeltraneDLL_Control_Data&)
{
    if (!usable(matrix))
        return -1;
    copyNewDataOf(*matrix);
    return 0;
}

NodeBase* NodePredictionXY::Clone() const
{
    NodeBase* copy = NodePrediction::Clone();
    if (auto* prediction = qobject_cast<NodePredictionXY*>(copy)) {
        prediction->m_guidModel = m_guidModel;
        prediction->m_frame = m_frame;
        prediction->m_yPredicted = m_yPredicted;
    }
    return copy;
}

void NodePredictionXY::CloneFrom(const NodeBase& other)
{
    const auto* source = qobject_cast<const NodePredictionXY*>(&other);
    if (!source || source == this)
        return;
    NodePrediction::CloneFrom(other);
    // The parent is taken to be the model node, so a prediction copied under another model refers
    // to that model and not to the source's.
    if (NodeBase* parent = GetParent())
        m_guidModel = parent->GetGUID();
    else
        m_guidModel = source->m_guidModel;
    m_frame = source->m_frame;
    m_yPredicted = source->m_yPredicted;
}

void NodePredictionXY::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodePrediction::Save2XML_Content(doc, element);
    saveNewData(doc, element, m_frame, m_guidModel, true);
}

void NodePredictionXY::ReadFromXML_Content(QDomElement& element)
{
    NodePrediction::ReadFromXML_Content(element);
    readNewData(element, m_frame, m_guidModel);
}

void NodePredictionXY::Save3XML_Content(QXmlStreamWriter& writer)
{
    // Attributes and labels are written by separate calls, not through the base Save3XML_Content,
    // because QXmlStreamWriter accepts an attribute only directly after the start tag. Once a
    // label element is written, GUID_Model could no longer be added.
    Save3XML_Attributes(writer);
    writer.writeAttribute(QStringLiteral("GUID_Model"), m_guidModel);
    Save3XML_Labels(writer);
    save3NewData(writer, m_frame, true);
}

} // namespace Interfaces
} // namespace VLT
