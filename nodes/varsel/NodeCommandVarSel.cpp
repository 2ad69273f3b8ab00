/*
 * Implements the common part of the variable selection commands: parameters, the run over a
 * matrix, the cutting of its columns, copying and XML storage. A concrete command calls runFrame
 * with its own compute function; the selection ends up in vSelectedIndex, and applayToMatrix then
 * reduces the matrix in place and files a copy of the command in its history. Applying the command
 * again skips the computation and reuses the stored indices. These indices count the columns of
 * the matrix before reduction, which the recorded variable frame describes.
 */
#include "varsel/NodeCommandVarSel.h"

#include "commands/CommandXmlItems.h"
#include "core/NodeFactrory.h"
#include "io/XMLIO.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixColSet.h"
#include "varsel/VarSelNoiseRecord.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QXmlStreamWriter>

#include <algorithm>
#include <memory>
#include <vector>

namespace VLT {
namespace Interfaces {

namespace {

// Registered during static initialization, so nodes of this type can be created by their code, for
// instance when a tree is read.
const NodeFactoryRegistrar xRegistration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelX},
                                         []() -> NodeBase* {
                                             // The name is translated when a node is made, not at
                                             // registration, so it follows the language in force
                                             // by then. The node starts without a parent.
                                             return new NodeCommandVarSelX(
                                                 NodeCommandVarSelX::tr("Variable Selection"), nullptr);
                                         });
const NodeFactoryRegistrar xyRegistration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelXY},
                                          []() -> NodeBase* {
                                              return new NodeCommandVarSelXY(
                                                  NodeCommandVarSelXY::tr("Variable Selection"), nullptr);
                                          });

// Element of the shared fields in both XML writers and in the reader. Renaming it would make the
// reader skip these fields in files already saved.
const QString kElement = QStringLiteral("VarSel");

} // namespace

// A derived constructor runs after this one and overwrites the type code with its own.
NodeCommandVarSel::NodeCommandVarSel(const QString& name, NodeBase* parent) : NodeCommand(name, parent)
{
    m_nNodeType = NT_NodeCommandVarSel;
}

NodeCommandVarSel::~NodeCommandVarSel()
{
    // The derived destructors make this call too: once they have finished, the derived part of the
    // object is gone and receivers could no longer use it.
    EmitSignal_aboutToBeDeleted();
}

// A maximum below 1 becomes 1, so 0 and -5 both keep one variable. The selection made earlier is
// not touched; new parameters take effect only when the variables are selected again.
bool NodeCommandVarSel::setParm0(double threshold, int maxSelVarNum, const arma::Col<unsigned int>& forcInclude,
                                 const arma::Col<unsigned int>& forcExclude)
{
    fThreShold = threshold;
    nMaxSelVarNum = maxSelVarNum < 1 ? 1 : maxSelVarNum;
    vForcInclude = forcInclude;
    vForcExclude = forcExclude;
    return true;
}

// The base selects nothing. runFrame falls back on this method when it gets no select function,
// and false ends the run with -1.
bool NodeCommandVarSel::reSelectVar()
{
    return false;
}

// Used for its side effect: a first application records the variable frame. The -1 says that the
// base computes nothing, and runFrame ignores it.
int NodeCommandVarSel::Apply2Matrix(NodeMatrix* matrix, QStringList, bool bReapply,
                                    const VLT_VeltraneDLL_Control_Data&)
{
    if (matrix && !bReapply)
        recordVariableFrame(*matrix);
    return -1;
}

// Has to run while the matrix still has its full set of columns, since vSelectedIndex refers to
// these.
void NodeCommandVarSel::recordVariableFrame(const NodeMatrix& matrix)
{
    m_X_Titles = matrix.getX_Title();
    m_X_rowGUIDs = matrix.getRowGUIDs();
    m_colGUIDs = matrix.getColGUIDs();
    m_colNames = matrix.getColNames();
    m_colNamesTitles = matrix.getColNamesTitles();
    m_colNamesGUIDs = matrix.getColNamesGUIDs();
}

QString NodeCommandVarSel::text(const char* source) const
{
    // The translation context is the class of the actual object, so one phrase passed by this base
    // can have its own translation in each command.
    return QCoreApplication::translate(metaObject()->className(), source);
}

void NodeCommandVarSel::report(const char* phrase, const QString& matrixName, int state, int operation)
{
    // Phrase and name are joined without a separator, so the phrase must bring its own closing
    // space or punctuation.
    emit reportMsg(QSharedPointer<Msg>::create(text(phrase) + matrixName, state, operation));
}

bool NodeCommandVarSel::selectByThreshold(const arma::rowvec& score, const VarSelThresholdRule& rule)
{
    return rule.select(score, fThreShold, nMaxSelVarNum, vForcInclude, vForcExclude, vSelectedIndex);
}

bool NodeCommandVarSel::selectAboveNoise(const VarSelNoiseRecord& record)
{
    const arma::rowvec scores = record.scores();
    // A negative count is raised to 0 before the conversion, because -1 as an unsigned number
    // would be huge and refuse every record.
    const arma::uword noise = arma::uword(std::max(record.noise(), 0));
    // Without this test the unsigned subtraction below would wrap around, or leave no candidate at
    // all.
    if (scores.n_elem <= noise)
        return false;
    VarSelThresholdRule rule;
    rule.excludedScore = 0.0;
    // With 100 scores of which 40 belong to noise, 60 are candidates. The full row is still handed
    // to the rule.
    rule.candidates = scores.n_elem - noise;
    // Only the size of a score counts: -0.8 ranks above 0.5.
    return selectByThreshold(arma::abs(scores), rule);
}

// Runs one application and gives 0 on success and -1 otherwise. The order is fixed: record the
// frame, compute, select, cut the matrix, then place the plot; each step needs the result of the
// one before.
int NodeCommandVarSel::runFrame(NodeMatrix* matrix, const QStringList& yNames, bool bReapply,
                                const RunTexts& texts, const Compute& compute, Responses responses,
                                const Select& select)
{
    if (!matrix)
        return -1;
    // Every message names the matrix as it was handed in.
    const QString matrixName = matrix->GetName();
    report(texts.start, matrixName, Msg::Information, texts.operation);

    // The stored indices are applied as they are: no computation, no new frame, and yNames is not
    // looked at.
    if (bReapply) {
        if (!applayToMatrix(matrix, QString::fromLatin1(texts.suffix), text(texts.history))) {
            report(texts.failure, matrixName, Msg::Error, texts.operation);
            return -1;
        }
        return runResult(matrix, matrixName, texts);
    }

    // The qualified call reaches the base version even in a derived command, whose own
    // Apply2Matrix may be the caller of this method.
    NodeCommandVarSel::Apply2Matrix(matrix, yNames, false, VLT_VeltraneDLL_Control_Data());
    // Cleared before computing, so that a failed run leaves no selection of an earlier one behind.
    vSelectedIndex.reset();

    // References into the matrix, valid for the computation only: applayToMatrix replaces the
    // content they refer to.
    const arma::Mat<double>& x = *matrix->getMat();
    const arma::Mat<double>& allY = *matrix->getY();
    const QVector<QString>& titles = matrix->getY_Title();
    std::vector<arma::uword> columns;
    bool unnamed = false;  // a title that names no Y column
    // With titles A, B, C and names C, X, A, First stops at C and takes column 2. Every collects
    // columns 2 and 0 and notes X as unnamed, which refuses the run. The columns follow the order
    // of yNames, not that of the matrix.
    for (const QString& name : yNames) {
        const int at = titles.indexOf(name);
        if (at < 0 || arma::uword(at) >= allY.n_cols) {
            unnamed = true;
            continue;
        }
        columns.push_back(arma::uword(at));
        if (responses == Responses::First)
            break;
    }
    // Without a matching name, y keeps the row count of x but has no columns. The explicit
    // conversions give both branches one type and copy the columns out of the matrix.
    const arma::Mat<double> y =
        columns.empty() ? arma::Mat<double>(x.n_rows, 0) : arma::Mat<double>(allY.cols(arma::uvec(columns)));

    // Without y the algorithms refuse their inputs; a multi-response command
    // also refuses a title that names nothing.
    const bool refused = responses == Responses::Every && unnamed;
    // A refused run does not call compute. The -2 stays inside this method; any code but 0 is
    // returned as -1.
    const int code = refused ? -2 : compute(x, y);
    if (code != 0) {
        report(texts.failure, matrixName, Msg::Error, texts.operation);
        return -1;
    }
    // A select function passed in takes precedence over reSelectVar.
    if (!(select ? select() : reSelectVar()))
        return -1;
    if (!applayToMatrix(matrix, QString::fromLatin1(texts.suffix), text(texts.history)))
        return -1;
    return runResult(matrix, matrixName, texts);
}

// Must follow applayToMatrix, which puts the copy of this command into the history that is
// searched here.
int NodeCommandVarSel::runResult(NodeMatrix* matrix, const QString& matrixName, const RunTexts& texts)
{
    // NT_NodeBase stands for a command without a plot.
    if (texts.plotType != NT_NodeBase) {
        NodeBase* plot = GetSubNodeByTag(texts.plotType, QStringLiteral("SelectedVariable"), true);
        if (plot) {
            plot->SetName(tr("Selected Variables"));
            if (auto* subset = qobject_cast<NodeMatrixSubSet*>(plot))
                subset->resetDescription(true);
            // The result window finds the plot under the first command of this
            // type in the matrix's history.
            if (NodeBase* history = matrix->GetSubNode(NT_NodeBatchTreatment, false))
                if (NodeBase* first = history->GetSubNode(GetNodeType(), false))
                    first->PushBackChildNode(plot);
        }
    }
    report(texts.end, matrixName, Msg::Information, texts.operation);
    return 0;
}

// Reduces the matrix in place to the selected columns, in the order of vSelectedIndex. The checks
// come before the first change, so a refused selection returns false ahead of any replacement.
bool NodeCommandVarSel::applayToMatrix(NodeMatrix* matrix, const QString& suffix, const QString& history)
{
    if (!matrix)
        return false;
    // Emptiness is tested first because Armadillo's max fails on an empty vector. With 5 columns,
    // index 4 passes and 5 is refused, as happens when the command is applied again to a narrower
    // matrix.
    if (!vSelectedIndex.is_empty() && vSelectedIndex.max() >= unsigned(std::max(matrix->getMatCol(), 0)))
        return false;

    QVector<int> columns;
    columns.reserve(int(vSelectedIndex.n_elem));
    for (const unsigned int c : vSelectedIndex)
        columns << int(c);
    // The inner block ends the column view before the matrix it is built on is overwritten; only
    // the converted copy outlives it.
    std::unique_ptr<NodeMatrix> reduced;
    {
        NodeMatrixColSet view(QString(), matrix, columns);
        reduced.reset(view.Convert2Matrix(false));
    }
    // A matrix whose labels do not fit its data converts to an empty copy;
    // taking that over would wipe the matrix and still report success.
    if (!reduced || reduced->getMat()->n_rows != matrix->getMat()->n_rows || reduced->getMatCol() != columns.size())
        return false;

    // Taken out first, because RemoveAllChildren below would remove the history together with the
    // other children.
    NodeBase* batch = matrix->takeChildNode(matrix->GetSubNode(NT_NodeBatchTreatment, true));
    // The reduced copy starts a fresh history text: the matrix keeps its own.
    const QStringList historyLines = matrix->getAdditionalInfo();
    matrix->CloneFrom(*reduced);
    matrix->RemoveAllChildren();
    matrix->setAdditionalInfo(historyLines);
    matrix->SetName(matrix->GetName() + suffix);
    if (batch) {
        matrix->PushBackChildNode(batch);
        // The history gets a copy that carries the indices and the frame, while this command stays
        // where it is.
        if (NodeBase* copy = Clone())
            batch->PushBackChildNode(copy);
    }
    // Added after the old lines are restored, since setAdditionalInfo would otherwise replace the
    // new entry.
    matrix->addAdditionalInfo(history + GetDescription(), NodeMatrixInfo::VarSelect);
    return true;
}

bool NodeCommandVarSel::sameClass(const NodeCommandVarSel& other) const
{
    // True only for exactly the same class; a derived class has a meta object of its own.
    return other.metaObject() == metaObject();
}

// Parameters and selection are copied in either case. The frame comes along only on request: Clone
// asks for it, CloneFrom leaves the target's own frame in place.
void NodeCommandVarSel::copyFrom(const NodeCommandVarSel& src, bool withFrame)
{
    setParm0(src.fThreShold, src.nMaxSelVarNum, src.vForcInclude, src.vForcExclude);
    setSelectedIndex(src.vSelectedIndex);
    if (!withFrame)
        return;
    m_X_Titles = src.m_X_Titles;
    m_X_rowGUIDs = src.m_X_rowGUIDs;
    m_colGUIDs = src.m_colGUIDs;
    m_colNames = src.m_colNames;
    m_colNamesTitles = src.m_colNamesTitles;
    m_colNamesGUIDs = src.m_colNamesGUIDs;
}

NodeBase* NodeCommandVarSel::Clone() const
{
    NodeBase* copy = NodeCommand::Clone();
    if (auto* c = qobject_cast<NodeCommandVarSel*>(copy))
        c->copyFrom(*this, true);
    return copy;
}

void NodeCommandVarSel::CloneFrom(const NodeBase& other)
{
    // Copying onto itself would have the base overwrite the source while reading it.
    if (&other == this)
        return;
    NodeCommand::CloneFrom(other);
    if (const auto* o = qobject_cast<const NodeCommandVarSel*>(&other))
        copyFrom(*o, false);
}

void NodeCommandVarSel::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommand::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    // The attribute and element names are the file format shared by Save3XML_Content and
    // readShared, so a change must be made in all three places.
    e.setAttribute(QStringLiteral("fThreShold"), fThreShold);
    e.setAttribute(QStringLiteral("nMaxSelVarNum"), nMaxSelVarNum);
    CommandXmlItems::saveIndex(doc, e, vForcInclude, QStringLiteral("vForcInclude"));
    CommandXmlItems::saveIndex(doc, e, vForcExclude, QStringLiteral("vForcExclude"));
    CommandXmlItems::saveIndex(doc, e, vSelectedIndex, QStringLiteral("vSelectedIndex"));
    XMLIO::Save2XML_QVectorQString(doc, e, m_X_Titles, QStringLiteral("m_X_Titles"));
    XMLIO::Save2XML_GUIDList(doc, e, m_X_rowGUIDs, QStringLiteral("m_X_rowGUIDs"));
    XMLIO::Save2XML_GUIDList(doc, e, m_colGUIDs, QStringLiteral("m_colGUIDs"));
    XMLIO::Save2XML_RowColNames(doc, e, m_colNames, QStringLiteral("m_colNames"));
    XMLIO::Save2XML_QVectorQString(doc, e, m_colNamesTitles, QStringLiteral("m_colNamesTitles"));
    XMLIO::Save2XML_GUIDList(doc, e, m_colNamesGUIDs, QStringLiteral("m_colNamesGUIDs"));
    element.appendChild(e);

    const QString own = classElement();
    if (own.isEmpty())
        return;
    // A QDomElement is a handle to shared data, so the fields written after appendChild still end
    // up in the document.
    QDomElement c = doc.createElement(own);
    element.appendChild(c);
    // classFields describes a command's own fields once; the object passed decides whether they
    // are written or read.
    classFields(*VarSelFields::writer(doc, c));
}

void NodeCommandVarSel::ReadFromXML_Content(QDomElement& element)
{
    NodeCommand::ReadFromXML_Content(element);
    readShared(element.firstChildElement(kElement));
    const QString own = classElement();
    // An empty name must not reach firstChildElement, which would then return the first child of
    // whatever name.
    const QDomElement c = own.isEmpty() ? QDomElement() : element.firstChildElement(own);
    if (!c.isNull())
        classFields(*VarSelFields::reader(c));
}

void NodeCommandVarSel::readShared(const QDomElement& e)
{
    // Without the element the members keep their present values.
    if (e.isNull())
        return;
    fThreShold = CommandXmlItems::readDouble(e, QStringLiteral("fThreShold"));
    // The rule cannot keep fewer than one variable: a file's 0 reads as 1.
    nMaxSelVarNum = std::max(CommandXmlItems::readInt(e, QStringLiteral("nMaxSelVarNum")), 1);
    vForcInclude = CommandXmlItems::readIndex(e, QStringLiteral("vForcInclude"));
    vForcExclude = CommandXmlItems::readIndex(e, QStringLiteral("vForcExclude"));
    vSelectedIndex = CommandXmlItems::readIndex(e, QStringLiteral("vSelectedIndex"));
    XMLIO::ReadXML_QVectorQString(e, m_X_Titles, QStringLiteral("m_X_Titles"));
    XMLIO::ReadXML_GUIDList(e, m_X_rowGUIDs, QStringLiteral("m_X_rowGUIDs"));
    XMLIO::ReadXML_GUIDList(e, m_colGUIDs, QStringLiteral("m_colGUIDs"));
    XMLIO::ReadXML_RowColNames(e, m_colNames, QStringLiteral("m_colNames"));
    XMLIO::ReadXML_QVectorQString(e, m_colNamesTitles, QStringLiteral("m_colNamesTitles"));
    XMLIO::ReadXML_GUIDList(e, m_colNamesGUIDs, QStringLiteral("m_colNamesGUIDs"));
}

void NodeCommandVarSel::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommand::Save3XML_Content(writer);
    writer.writeStartElement(kElement);
    // A stream writer accepts attributes only directly after the start element, so both have to
    // precede the lists.
    writer.writeAttribute(QStringLiteral("fThreShold"), CommandXmlItems::streamDouble(fThreShold));
    writer.writeAttribute(QStringLiteral("nMaxSelVarNum"), QString::number(nMaxSelVarNum));
    CommandXmlItems::saveIndex(writer, vForcInclude, QStringLiteral("vForcInclude"));
    CommandXmlItems::saveIndex(writer, vForcExclude, QStringLiteral("vForcExclude"));
    CommandXmlItems::saveIndex(writer, vSelectedIndex, QStringLiteral("vSelectedIndex"));
    XMLIO::Save3XML_QVectorQString(writer, m_X_Titles, QStringLiteral("m_X_Titles"));
    XMLIO::Save3XML_GUIDList(writer, m_X_rowGUIDs, QStringLiteral("m_X_rowGUIDs"));
    XMLIO::Save3XML_GUIDList(writer, m_colGUIDs, QStringLiteral("m_colGUIDs"));
    XMLIO::Save3XML_RowColNames(writer, m_colNames, QStringLiteral("m_colNames"));
    XMLIO::Save3XML_QVectorQString(writer, m_colNamesTitles, QStringLiteral("m_colNamesTitles"));
    XMLIO::Save3XML_GUIDList(writer, m_colNamesGUIDs, QStringLiteral("m_colNamesGUIDs"));
    writer.writeEndElement();

    const QString own = classElement();
    if (own.isEmpty())
        return;
    writer.writeStartElement(own);
    // The same fields are visited twice, with the flag telling the passes apart, because a stream
    // cannot go back to add attributes after child elements. classFields must therefore give the
    // same fields on both visits.
    classFields(*VarSelFields::streamWriter(writer, true));
    classFields(*VarSelFields::streamWriter(writer, false));
    writer.writeEndElement();
}

NodeCommandVarSelX::NodeCommandVarSelX(const QString& name, NodeBase* parent) : NodeCommandVarSel(name, parent)
{
    m_nNodeType = NT_NodeCommandVarSelX;
}

NodeCommandVarSelX::~NodeCommandVarSelX()
{
    EmitSignal_aboutToBeDeleted();
}

// Does not call the base version, so no frame is recorded and the matrix stays as it is. A command
// that computes has to bring its own version.
int NodeCommandVarSelX::Apply2Matrix(NodeMatrix*, QStringList, bool, const VLT_VeltraneDLL_Control_Data&)
{
    return -1;
}

NodeCommandVarSelXY::NodeCommandVarSelXY(const QString& name, NodeBase* parent) : NodeCommandVarSel(name, parent)
{
    m_nNodeType = NT_NodeCommandVarSelXY;
}

NodeCommandVarSelXY::~NodeCommandVarSelXY()
{
    EmitSignal_aboutToBeDeleted();
}

// As for the X command: refuses without touching the matrix or the recorded frame.
int NodeCommandVarSelXY::Apply2Matrix(NodeMatrix*, QStringList, bool, const VLT_VeltraneDLL_Control_Data&)
{
    return -1;
}

} // namespace Interfaces
} // namespace VLT
