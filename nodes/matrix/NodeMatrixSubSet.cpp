/*
 * Keeps a view of selected rows and columns of a matrix without copying cells: each axis is a list
 * of GUIDs plus a parallel list of positions in the matrix. The GUIDs are the lasting identity,
 * and the positions are worked out from them again when the matrix or the selection changes. Cell,
 * X and Y reads go through the positions to the linked matrix and give NaN or an empty result when
 * a place cannot be resolved. Loading from a project file stores the GUID of the matrix first, and
 * UpdateNodeGUID2NodePtr turns it into a link afterwards. Sorting reorders the row GUIDs of the
 * view and leaves the matrix untouched.
 */
#include "matrix/NodeMatrixSubSet.h"
#include "core/TreeChanges.h"

#include "core/NodeFactrory.h"
#include "core/NodeHashMap.h"
#include "io/XMLIO.h"
#include "matrix/NodeMatrix.h"

#include <QDomDocument>
#include <QDomElement>
#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace VLT {
namespace Interfaces {

namespace {

// These element names are used by both the DOM and the stream code below, for writing and for
// reading, so changing one makes that part of existing project files unreadable.
const QString kParentMatrix = QStringLiteral("ParentMatrix");
const QString kRowGUIDs = QStringLiteral("RowGUIDs");
const QString kColGUIDs = QStringLiteral("ColGUIDs");
const QString kColIndex = QStringLiteral("vColIndex_in_ParentMatrix");
const QString kRowIndex = QStringLiteral("vRowIndex_in_ParentMatrix");

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const NodeFactoryRegistrar registration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeMatrixSubSet}, []() -> NodeBase* {
        return new NodeMatrixSubSet(NodeFactrory::tr("SubSet"), nullptr, QStringList(), QStringList(),
                                    nullptr);
    });

// One pass over the list gives constant-time lookups for a whole selection. For the GUIDs a, b, a
// the map holds a at 0 and b at 1.
QHash<QString, int> positionsOf(const QStringList& guids)
{
    QHash<QString, int> map;
    map.reserve(guids.size());
    // The first occurrence wins, as a search from the start would find it.
    for (int i = guids.size() - 1; i >= 0; --i)
        map.insert(guids[i], i);
    return map;
}

// Positions of guids in the matrix list; GUIDs it does not hold are dropped.
void resolve(QStringList& guids, arma::Col<unsigned int>& positions, const QStringList& matrixGuids)
{
    const QHash<QString, int> map = positionsOf(matrixGuids);
    // The kept GUIDs and their positions grow together, so entry i of one always belongs to entry
    // i of the other. Looking up c, x, a in a matrix list a, b, c leaves c, a with positions 2, 0.
    QStringList kept;
    kept.reserve(guids.size());
    std::vector<unsigned int> found;
    found.reserve(size_t(guids.size()));
    for (const QString& g : guids) {
        const auto it = map.constFind(g);
        if (it == map.constEnd())
            continue;
        kept << g;
        found.push_back(unsigned(it.value()));
    }
    guids = kept;
    positions = arma::Col<unsigned int>(found);
}

// Writes the 1-based matrix positions of a view as text, joining runs that rise by one. Matrix
// positions 0, 1, 2, 4 become 1, 2, 3, 5 and give "1-3;  5; ". The order of the view is kept, so
// 3, 2, 1 gives "3; 2; 1; " and not a run. An empty selection gives an empty text.
QString rangeText(const QStringList& viewGuids, const QStringList& matrixGuids)
{
    const QHash<QString, int> map = positionsOf(matrixGuids);
    QVector<int> l;
    l.reserve(viewGuids.size());
    for (const QString& g : viewGuids) {
        const auto it = map.constFind(g);
        if (it != map.constEnd())
            l << it.value() + 1;
    }
    // A single position is written bare, without the separator that the loop would add.
    if (l.size() == 1)
        return QString::number(l[0]);
    QString text;
    const int n = l.size();
    for (int k = 0; k < n; ++k) {
        const QString v = QString::number(l[k]);
        // A number opens a run when the next one follows it, closes a run when it follows the one
        // before, and is left out of the text when both hold.
        const bool nextFollows = k + 1 < n && l[k + 1] == l[k] + 1;
        const bool followsPrev = k > 0 && l[k] == l[k - 1] + 1;
        if (k == 0)
            text += v + (nextFollows ? QStringLiteral("-") : QStringLiteral("; "));
        else if (k == n - 1)
            text += v + QStringLiteral("; ");
        else if (!followsPrev && !nextFollows)
            text += v + QStringLiteral("; ");
        else if (!followsPrev && nextFollows)
            text += v + QStringLiteral("-");
        else if (followsPrev && !nextFollows)
            text += v + QStringLiteral(";  ");
    }
    return text;
}

// NaN fails both comparisons and so is skipped. If no value counts, min comes back as plus
// infinity and max as minus infinity, so min > max marks an empty result.
void scanMinMax(const arma::Mat<double>& values, double& min, double& max)
{
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    for (const double v : values) {
        if (v < lo)
            lo = v;
        if (v > hi)
            hi = v;
    }
    min = lo;
    max = hi;
}

arma::Mat<arma::uword> toFile(const arma::Col<unsigned int>& v)
{
    return arma::conv_to<arma::Mat<arma::uword>>::from(v);
}

// Flattening first lets a block stored as one row or as one column load the same way.
arma::Col<unsigned int> fromFile(const arma::Mat<arma::uword>& m)
{
    return arma::conv_to<arma::Col<unsigned int>>::from(arma::vectorise(m));
}

} // namespace

// ---------------------------------------------------------------- construction

NodeMatrixSubSet::NodeMatrixSubSet(const QString& name, NodeBase* parent) : NodeBase(name, parent)
{
    construct();
    // Returns at once here, since no rows, columns or matrix are set yet. Classes built on this
    // constructor have to fill their data and describe themselves afterwards.
    resetDescription(true);
}

NodeMatrixSubSet::NodeMatrixSubSet(const QString& name, NodeMatrix* matrix, const QVector<int>& rows,
                                   const QVector<int>& cols, NodeBase* parent)
    : NodeBase(name, parent)
{
    construct();
    initData(name, matrix, rows, cols, parent);
    // Called from a constructor, this runs the version of this class, whatever is being derived
    // from it.
    resetDescription(true);
}

NodeMatrixSubSet::NodeMatrixSubSet(const QString& name, NodeMatrix* matrix, const QStringList& rowGUIDs,
                                   const QStringList& colGUIDs, NodeBase* parent)
    : NodeBase(name, parent)
{
    construct();
    initData(name, matrix, rowGUIDs, colGUIDs, parent);
    resetDescription(true);
}

NodeMatrixSubSet::~NodeMatrixSubSet()
{
    // The NodeMatrixRowSet destructor makes this call too, while its own part still exists, so it
    // runs at both levels for such a node.
    EmitSignal_aboutToBeDeleted();
}

void NodeMatrixSubSet::construct()
{
    m_nNodeType = NT_NodeMatrixSubSet;
    setProperty("IsNeedGraphicalAction", false);
}

// The one place where a matrix is linked or unlinked; it keeps the pointer, the GUID and the
// deletion signal in step. Passing null also clears the GUID, so UpdateNodeGUID2NodePtr will not
// bring the old link back.
void NodeMatrixSubSet::linkParentMatrix(NodeMatrix* matrix)
{
    // Without this, the deletion of a matrix the view has already left would still unlink it from
    // its new one.
    if (parentMatrix && parentMatrix != matrix)
        disconnect(parentMatrix.data(), &NodeBase::aboutToBeDeleted, this,
                   &NodeMatrixSubSet::on_parentMatrix_aboutToBeDeleted);
    parentMatrix = matrix;
    parentMatrixGUID = matrix ? matrix->GetGUID() : QString();
    // Linking the same matrix again is normal, as each initData call does it; the unique
    // connection keeps the slot from running twice.
    if (matrix)
        connect(matrix, &NodeBase::aboutToBeDeleted, this, &NodeMatrixSubSet::on_parentMatrix_aboutToBeDeleted,
                Qt::UniqueConnection);
}

void NodeMatrixSubSet::clearSelection()
{
    linkParentMatrix(nullptr);
    rowGUIDs.clear();
    colGUIDs.clear();
    vRowIndex_in_ParentMatrix.reset();
    vColIndex_in_ParentMatrix.reset();
}

// Adds to the present selection instead of replacing it, so a second call extends the view.
// Repeated positions are kept, and the same row can then show twice.
void NodeMatrixSubSet::initData(const QString& name, NodeMatrix* matrix, const QVector<int>& rows,
                                const QVector<int>& cols, NodeBase* parent)
{
    Q_UNUSED(name)
    Q_UNUSED(parent)
    linkParentMatrix(matrix);
    if (!matrix)
        return;
    const arma::Mat<double>& data = *matrix->getMat();
    const QStringList& matrixRows = matrix->getRowGUIDs();
    const QStringList& matrixCols = matrix->getColGUIDs();

    std::vector<unsigned int> rowPos;
    for (const int r : rows) {
        // A position must exist both in the data and in the GUID list, or it is skipped on both
        // sides. With five rows, the request 0, 7, 2 keeps rows 0 and 2 and stays aligned.
        if (r < 0 || arma::uword(r) >= data.n_rows || r >= matrixRows.size())
            continue;
        rowGUIDs << matrixRows[r];
        rowPos.push_back(unsigned(r));
    }
    std::vector<unsigned int> colPos;
    for (const int c : cols) {
        if (c < 0 || arma::uword(c) >= data.n_cols || c >= matrixCols.size())
            continue;
        colGUIDs << matrixCols[c];
        colPos.push_back(unsigned(c));
    }
    // Appended in the same order as the GUIDs above, which keeps the two lists parallel.
    vRowIndex_in_ParentMatrix = arma::join_cols(vRowIndex_in_ParentMatrix, arma::Col<unsigned int>(rowPos));
    vColIndex_in_ParentMatrix = arma::join_cols(vColIndex_in_ParentMatrix, arma::Col<unsigned int>(colPos));
}

void NodeMatrixSubSet::initData(const QString& name, NodeMatrix* matrix, const QStringList& rowGuids,
                                const QStringList& colGuids, NodeBase* parent)
{
    Q_UNUSED(name)
    Q_UNUSED(parent)
    linkParentMatrix(matrix);
    if (!matrix)
        return;
    // Working copies, because resolve removes the GUIDs it cannot find from the list it is given.
    QStringList rows = rowGuids;
    QStringList cols = colGuids;
    arma::Col<unsigned int> rowPos;
    arma::Col<unsigned int> colPos;
    resolve(rows, rowPos, matrix->getRowGUIDs());
    resolve(cols, colPos, matrix->getColGUIDs());
    rowGUIDs << rows;
    colGUIDs << cols;
    vRowIndex_in_ParentMatrix = arma::join_cols(vRowIndex_in_ParentMatrix, rowPos);
    vColIndex_in_ParentMatrix = arma::join_cols(vColIndex_in_ParentMatrix, colPos);
}

// ---------------------------------------------------------------- copying

void NodeMatrixSubSet::CloneFrom(const NodeBase& other)
{
    if (&other == this)
        return;
    NodeBase::CloneFrom(other);
    // Clears before the source is examined, so a source of another type or without a linked matrix
    // leaves this view empty and not half old.
    clearSelection();
    const auto* source = qobject_cast<const NodeMatrixSubSet*>(&other);
    if (!source || !source->getParentMatrix())
        return;
    linkParentMatrix(source->getParentMatrix());
    // The link is already set, so the search for the matrix is skipped and just the base class
    // part does its work.
    UpdateNodeGUID2NodePtr();
    colGUIDs = source->colGUIDs;
    rowGUIDs = source->rowGUIDs;
    vColIndex_in_ParentMatrix = source->vColIndex_in_ParentMatrix;
    vRowIndex_in_ParentMatrix = source->vRowIndex_in_ParentMatrix;
}

// With withBase false the NodeBase part of this node is left alone and only the selection is taken
// over. Unlike the one-argument form, it also rebuilds the description when a matrix is linked.
void NodeMatrixSubSet::CloneFrom(const NodeBase& other, bool withBase)
{
    if (&other == this)
        return;
    if (withBase) {
        CloneFrom(other);
    } else {
        clearSelection();
        const auto* source = qobject_cast<const NodeMatrixSubSet*>(&other);
        if (!source || !source->getParentMatrix())
            return;
        linkParentMatrix(source->getParentMatrix());
        UpdateNodeGUID2NodePtr();
        colGUIDs = source->colGUIDs;
        rowGUIDs = source->rowGUIDs;
        vColIndex_in_ParentMatrix = source->vColIndex_in_ParentMatrix;
        vRowIndex_in_ParentMatrix = source->vRowIndex_in_ParentMatrix;
    }
    if (parentMatrix)
        resetDescription(true);
}

NodeBase* NodeMatrixSubSet::Clone() const
{
    NodeBase* copy = NodeBase::Clone();
    if (auto* view = qobject_cast<NodeMatrixSubSet*>(copy)) {
        view->CloneFrom(*this);
        // CloneFrom above copies the selection but not info, so the range texts have to be carried
        // over separately.
        view->info.CloneFrom(info);
    }
    return copy;
}

// ---------------------------------------------------------------- re-linking

namespace {

// Takes the two range lines from a description that the info wrote (in
// either language); false when it holds none.
bool takeRangesFrom(const QString& description, NodeMatrixSubSetInfo& info)
{
    // Both the translated and the English label are tried, since the description may have been
    // stored under another language setting. The line "Row Range:1-3;  5; " yields "1-3;  5; ".
    const QString rowKeys[] = {NodeMatrixSubSetInfo::tr("Row Range:"), QStringLiteral("Row Range:")};
    const QString colKeys[] = {NodeMatrixSubSetInfo::tr("Column Range:"), QStringLiteral("Column Range:")};
    bool found = false;
    for (const QString& line : description.split(QLatin1Char('\n'))) {
        for (const QString& key : rowKeys) {
            if (line.startsWith(key)) {
                info.rowRange = line.mid(key.size());
                found = true;
                break;
            }
        }
        for (const QString& key : colKeys) {
            if (line.startsWith(key)) {
                info.colRange = line.mid(key.size());
                found = true;
                break;
            }
        }
    }
    return found;
}

} // namespace

// Second step of loading: turns the stored GUID into a link once the matrix can be found. A view
// that is already linked, or has no GUID, is left as it is.
void NodeMatrixSubSet::UpdateNodeGUID2NodePtr()
{
    NodeBase::UpdateNodeGUID2NodePtr();
    if (parentMatrix || parentMatrixGUID.isEmpty())
        return;
    // A matrix of our own tree first: another open project may hold the same GUIDs.
    NodeMatrix* found = qobject_cast<NodeMatrix*>(FindNodeInWholeTree(parentMatrixGUID));
    if (!found)
        found = qobject_cast<NodeMatrix*>(NodeHashMap::FindNode(parentMatrixGUID));
    // The GUID stays stored, so a later call can try again.
    if (!found)
        return;
    linkParentMatrix(found);
    // The ranges a view was made with live on only in its stored description;
    // working them out again would describe the matrix as it is now.
    if (!takeRangesFrom(GetDescription(), info))
        resetDescription(true);
}

// Moves the link to newNode when oldNode was the matrix of this view. A newNode that is null or
// not a matrix changes nothing. Positions are not worked out again here; that takes
// update_SubNode.
void NodeMatrixSubSet::UpdateRefNodePtr(const NodeBase* oldNode, NodeBase* newNode)
{
    if (!oldNode)
        return;
    NodeBase::UpdateRefNodePtr(oldNode, newNode);
    auto* matrix = qobject_cast<NodeMatrix*>(newNode);
    if (!matrix)
        return;
    // The GUID test also catches a view that has read its GUID but is not linked yet.
    if (oldNode == parentMatrix.data() || oldNode->GetGUID() == parentMatrixGUID)
        linkParentMatrix(matrix);
}

void NodeMatrixSubSet::on_parentMatrix_aboutToBeDeleted(QString guid)
{
    Q_UNUSED(guid)
    // Let go first: the matrix is being torn down.
    linkParentMatrix(nullptr);
    if (NodeBase* holder = GetParent()) {
        // Nothing of this object may be used after this call in case the removal deletes it, hence
        // the immediate return. A view without a holder stays, unlinked, and just asks to be
        // redrawn.
        holder->RemoveChildNode(this);
        return;
    }
    emit signal_updateView(this);
}

// ---------------------------------------------------------------- project file

void NodeMatrixSubSet::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeBase::Save2XML_Content(doc, element);
    QDomElement parent = doc.createElement(kParentMatrix);
    // An unlinked view writes an empty element, which reads back as no matrix.
    parent.appendChild(doc.createTextNode(parentMatrix ? parentMatrix->GetGUID() : QString()));
    element.appendChild(parent);
    XMLIO::Save2XML_GUIDList(doc, element, rowGUIDs, kRowGUIDs);
    XMLIO::Save2XML_GUIDList(doc, element, colGUIDs, kColGUIDs);
    XMLIO::Save2XML_Mat<arma::uword>(doc, element, toFile(vColIndex_in_ParentMatrix), kColIndex);
    XMLIO::Save2XML_Mat<arma::uword>(doc, element, toFile(vRowIndex_in_ParentMatrix), kRowIndex);
}

void NodeMatrixSubSet::ReadFromXML_Content(QDomElement& element)
{
    NodeBase::ReadFromXML_Content(element);
    // Has to come before the GUID is read, because clearing the selection also clears the GUID.
    clearSelection();
    // Only the GUID now; the matrix is linked once the whole tree is read.
    const QDomElement parent = element.firstChildElement(kParentMatrix);
    if (!parent.isNull())
        parentMatrixGUID = parent.text();
    XMLIO::ReadXML_GUIDList(element, rowGUIDs, kRowGUIDs);
    XMLIO::ReadXML_GUIDList(element, colGUIDs, kColGUIDs);
    arma::Mat<arma::uword> cols;
    arma::Mat<arma::uword> rows;
    XMLIO::ReadXML_Mat<arma::uword>(element, cols, kColIndex);
    XMLIO::ReadXML_Mat<arma::uword>(element, rows, kRowIndex);
    vColIndex_in_ParentMatrix = fromFile(cols);
    vRowIndex_in_ParentMatrix = fromFile(rows);
    // No matrix is linked at this point, so this returns without writing, here and in
    // NodeMatrixRowSet. The stored description therefore survives until UpdateNodeGUID2NodePtr
    // takes the ranges from it.
    resetDescription(true);
}

// Stream counterpart of Save2XML_Content, with the same element names in the same order.
void NodeMatrixSubSet::Save3XML_Labels(QXmlStreamWriter& writer)
{
    NodeBase::Save3XML_Labels(writer);
    writer.writeTextElement(kParentMatrix, parentMatrix ? parentMatrix->GetGUID() : QString());
    XMLIO::Save3XML_GUIDList(writer, rowGUIDs, kRowGUIDs);
    XMLIO::Save3XML_GUIDList(writer, colGUIDs, kColGUIDs);
    XMLIO::Save3XML_Mat<arma::uword>(writer, toFile(vColIndex_in_ParentMatrix), kColIndex);
    XMLIO::Save3XML_Mat<arma::uword>(writer, toFile(vRowIndex_in_ParentMatrix), kRowIndex);
}

void NodeMatrixSubSet::Read3FromXML_Content(QXmlStreamReader& reader)
{
    const QString name = reader.name().toString();
    // Elements of this class go to the label reader; every other name is left to the base class.
    if (name == kParentMatrix || name == kRowGUIDs || name == kColGUIDs || name == kColIndex || name == kRowIndex)
        Read3FromXML_Lables(reader);
    else
        NodeBase::Read3FromXML_Content(reader);
}

void NodeMatrixSubSet::Read3FromXML_Lables(QXmlStreamReader& reader)
{
    // Copied before anything is read, because the name belongs to the current token and the reader
    // moves on.
    const QString name = reader.name().toString();
    if (name == kParentMatrix) {
        // Unlinks before the GUID is stored; the other way round, linkParentMatrix would wipe the
        // GUID just read.
        linkParentMatrix(nullptr);
        parentMatrixGUID = reader.readElementText(QXmlStreamReader::SkipChildElements);
    } else if (name == kRowGUIDs) {
        XMLIO::Read3XML_GUIDList(reader, rowGUIDs, kRowGUIDs);
    } else if (name == kColGUIDs) {
        XMLIO::Read3XML_GUIDList(reader, colGUIDs, kColGUIDs);
    } else if (name == kColIndex || name == kRowIndex) {
        arma::Mat<arma::uword> m;
        XMLIO::Read3XML_Mat<arma::uword>(reader, m, name);
        (name == kColIndex ? vColIndex_in_ParentMatrix : vRowIndex_in_ParentMatrix) = fromFile(m);
    } else {
        NodeBase::Read3FromXML_Lables(reader);
        // Skips the closing step below, which is meant for the elements handled here.
        return;
    }
    // The list and block readers stop inside the element.
    if (!reader.isEndElement())
        reader.skipCurrentElement();
}

// ---------------------------------------------------------------- sizes and links

int NodeMatrixSubSet::getMatRowNum() const { return rowGUIDs.size(); }
// Sizes come from the GUID lists, so they remain valid without a matrix, when cells read as NaN.
int NodeMatrixSubSet::getMatColNum() const { return colGUIDs.size(); }
NodeMatrix* NodeMatrixSubSet::getParentMatrix() const { return parentMatrix.data(); }
const QStringList& NodeMatrixSubSet::getColGUIDs() const { return colGUIDs; }
const QStringList& NodeMatrixSubSet::getRowGUIDs() const { return rowGUIDs; }

// Entry j is the matrix column of view column j, parallel to getColGUIDs.
const arma::Col<unsigned int>& NodeMatrixSubSet::getvColIndex_in_ParentMatrix() const
{
    return vColIndex_in_ParentMatrix;
}

const arma::Col<unsigned int>& NodeMatrixSubSet::getvRowIndex_in_ParentMatrix() const
{
    return vRowIndex_in_ParentMatrix;
}

// ---------------------------------------------------------------- keeping up with the matrix

void NodeMatrixSubSet::updata_vRowIndex_in_ParentMatrix()
{
    // Looks the rows up again by GUID, so the view keeps its rows when they move in the matrix: if
    // a row is inserted at the front, a held row at position 1 becomes position 2. Rows the matrix
    // no longer has leave the view. Without a matrix both lists stay as they are.
    if (parentMatrix)
        resolve(rowGUIDs, vRowIndex_in_ParentMatrix, parentMatrix->getRowGUIDs());
}

void NodeMatrixSubSet::updata_vColIndex_in_ParentMatrix()
{
    if (parentMatrix)
        resolve(colGUIDs, vColIndex_in_ParentMatrix, parentMatrix->getColGUIDs());
}

// To be called after the rows or columns of the matrix change; both axes are brought up to date
// before the redraw is requested.
void NodeMatrixSubSet::update_SubNode()
{
    updata_vColIndex_in_ParentMatrix();
    updata_vRowIndex_in_ParentMatrix();
    emit signal_updateView(this);
}

// Takes GUIDs out of one axis of the view and reports just those it really held: asked to delete a
// and z while holding only a, it announces a.
void NodeMatrixSubSet::slot_deletGUIDs(QStringList guids, bool isRow)
{
    QStringList& target = isRow ? rowGUIDs : colGUIDs;
    QStringList removed;
    for (const QString& g : guids) {
        if (target.removeOne(g))
            removed << g;
    }
    if (!removed.isEmpty()) {
        // Positions are rebuilt before the signals go out, so a receiver that reads cells at once
        // finds both lists aligned.
        if (isRow)
            updata_vRowIndex_in_ParentMatrix();
        else
            updata_vColIndex_in_ParentMatrix();
        emit signal_updateView(this);
        emit signal_deletedGUIDs(removed, isRow);
    }
    // Runs even when nothing was removed, since the matrix itself may have changed on either axis.
    updata_vRowIndex_in_ParentMatrix();
    updata_vColIndex_in_ParentMatrix();
    resetDescription(true);
}

void NodeMatrixSubSet::slot_deletFixColGUIDs(QStringList guids)
{
    // Passed on only: fixed columns belong to the matrix, and the selection of this view does not
    // change.
    emit singal_deletedFixColGUIDs(guids);
}

void NodeMatrixSubSet::slot_deletFixRowGUIDs(QStringList guids)
{
    emit singal_deletedFixRowGUIDs(guids);
}

void NodeMatrixSubSet::emitSignal_ModifyCTabValue(QStringList rows, QStringList cols)
{
    // The arguments are not used. The empty GUID list tells receivers that nothing was removed,
    // and the second signal asks for a redraw.
    Q_UNUSED(rows)
    Q_UNUSED(cols)
    emit signal_deletedGUIDs(QStringList(), false);
    emit signal_updateView(this);
}

// ---------------------------------------------------------------- description

bool NodeMatrixSubSet::fillInfoCounts()
{
    // The result tells the caller whether a description can be written; NodeMatrixRowSet stops on
    // false.
    if (!parentMatrix)
        return false;
    info.source = parentMatrix->GetName() + QStringLiteral(" / ") + GetName();
    info.rowNum = QString::number(rowGUIDs.size());
    info.colNum = QString::number(colGUIDs.size());
    return true;
}

void NodeMatrixSubSet::resetDescription(bool withRanges)
{
    // With nothing selected or no matrix, the last description is kept.
    if (rowGUIDs.isEmpty() || colGUIDs.isEmpty() || !parentMatrix)
        return;
    info.kind = tr("SubSet");
    fillInfoCounts();
    const NodeType type = GetNodeType();
    // NT_NodeMatrixRowSet is not in this list because its own override writes the ranges. Without
    // withRanges the texts already in info are used again, so they can describe an earlier state.
    if (withRanges
        && (type == NT_NodeMatrixSubSet || type == NT_NodeMatrixRowSetPlot || type == NT_NodeMatrixColSetPlot
            || type == NT_NodeMatrixSubSetPlot)) {
        info.rowRange = getRowRang();
        info.colRange = getColRang();
    }
    SetDescription(info.value());
    emit signal_descriptionChanged(this);
}

QString NodeMatrixSubSet::getRowRang() const
{
    return parentMatrix ? rangeText(rowGUIDs, parentMatrix->getRowGUIDs()) : QString();
}

QString NodeMatrixSubSet::getColRang() const
{
    return parentMatrix ? rangeText(colGUIDs, parentMatrix->getColGUIDs()) : QString();
}

// ---------------------------------------------------------------- data access

bool NodeMatrixSubSet::parentRow(int i, arma::uword& p) const
{
    // Turns a view row into a matrix row. The GUID list and the position list are both checked, as
    // they can differ in length after a file is read.
    if (!parentMatrix || i < 0 || i >= rowGUIDs.size() || arma::uword(i) >= vRowIndex_in_ParentMatrix.n_elem)
        return false;
    p = vRowIndex_in_ParentMatrix[arma::uword(i)];
    // The matrix may have shrunk since the positions were worked out. p is set even when this
    // gives false, so callers must test the result before using it.
    return p < parentMatrix->getMat()->n_rows;
}

bool NodeMatrixSubSet::parentCol(int j, arma::uword& q) const
{
    if (!parentMatrix || j < 0 || j >= colGUIDs.size() || arma::uword(j) >= vColIndex_in_ParentMatrix.n_elem)
        return false;
    q = vColIndex_in_ParentMatrix[arma::uword(j)];
    return q < parentMatrix->getMat()->n_cols;
}

int NodeMatrixSubSet::getFixedRowNum() const { return parentMatrix ? parentMatrix->getFixedRowNum() : 0; }
int NodeMatrixSubSet::getFixedColNum() const { return parentMatrix ? parentMatrix->getFixedColNum() : 0; }

// Cells are read from the matrix at the time of the call. With row positions 4, 2 the view row 1
// reads matrix row 2. A place that cannot be resolved gives NaN.
double NodeMatrixSubSet::getMatData(int row, int col) const
{
    arma::uword p = 0, q = 0;
    if (!parentRow(row, p) || !parentCol(col, q))
        return kNaN;
    return (*parentMatrix->getMat())(p, q);
}

arma::Mat<double> NodeMatrixSubSet::getMatDataRow(int row)
{
    arma::uword p = 0;
    // An unknown row gives an empty matrix, while a single column that cannot be resolved gives
    // NaN in its own cell.
    if (!parentRow(row, p))
        return arma::Mat<double>();
    arma::Mat<double> out(1, arma::uword(colGUIDs.size()));
    for (int j = 0; j < colGUIDs.size(); ++j)
        out(0, arma::uword(j)) = getMatData(row, j);
    return out;
}

arma::Mat<double> NodeMatrixSubSet::getMatDataCol(int col)
{
    arma::uword q = 0;
    if (!parentCol(col, q))
        return arma::Mat<double>();
    arma::Mat<double> out(arma::uword(rowGUIDs.size()), 1);
    for (int i = 0; i < rowGUIDs.size(); ++i)
        out(arma::uword(i), 0) = getMatData(i, col);
    return out;
}

void NodeMatrixSubSet::getMatDataMinMax(double& min, double& max) const
{
    // min and max keep the caller's values in this case, so they should be set before the call.
    // The row and column variants do the same.
    if (!parentMatrix || rowGUIDs.isEmpty() || colGUIDs.isEmpty())
        return;
    arma::Mat<double> values(arma::uword(rowGUIDs.size()), arma::uword(colGUIDs.size()));
    for (int j = 0; j < colGUIDs.size(); ++j)
        for (int i = 0; i < rowGUIDs.size(); ++i)
            values(arma::uword(i), arma::uword(j)) = getMatData(i, j);
    scanMinMax(values, min, max);
}

void NodeMatrixSubSet::getMatDataRowMinMax(int row, double& min, double& max) const
{
    if (!parentMatrix || row < 0 || row >= rowGUIDs.size() || colGUIDs.isEmpty())
        return;
    arma::Mat<double> values(1, arma::uword(colGUIDs.size()));
    for (int j = 0; j < colGUIDs.size(); ++j)
        values(0, arma::uword(j)) = getMatData(row, j);
    scanMinMax(values, min, max);
}

void NodeMatrixSubSet::getMatDataColMinMax(int col, double& min, double& max) const
{
    if (!parentMatrix || col < 0 || col >= colGUIDs.size() || rowGUIDs.isEmpty())
        return;
    arma::Mat<double> values(arma::uword(rowGUIDs.size()), 1);
    for (int i = 0; i < rowGUIDs.size(); ++i)
        values(arma::uword(i), 0) = getMatData(i, col);
    scanMinMax(values, min, max);
}

// xRow counts rows of X in the matrix and is not mapped; the columns follow the selection and
// order of the view.
arma::Mat<double> NodeMatrixSubSet::getX(int xRow)
{
    if (!parentMatrix || xRow < 0 || arma::uword(xRow) >= parentMatrix->getX()->n_rows)
        return arma::Mat<double>();
    arma::Mat<double> out(1, arma::uword(colGUIDs.size()));
    for (int j = 0; j < colGUIDs.size(); ++j)
        out(0, arma::uword(j)) = getX(xRow, j);
    return out;
}

double NodeMatrixSubSet::getX(int xRow, int col) const
{
    arma::uword q = 0;
    if (!parentCol(col, q))
        return kNaN;
    return parentMatrix->getX(xRow, int(q));
}

arma::Mat<double> NodeMatrixSubSet::getY(int yCol)
{
    if (!parentMatrix || yCol < 0 || arma::uword(yCol) >= parentMatrix->getY()->n_cols)
        return arma::Mat<double>();
    arma::Mat<double> out(arma::uword(rowGUIDs.size()), 1);
    for (int i = 0; i < rowGUIDs.size(); ++i)
        out(arma::uword(i), 0) = getY(i, yCol);
    return out;
}

// Mirror of getX: the row goes through the positions of the view, while yCol is a column of Y in
// the matrix.
double NodeMatrixSubSet::getY(int row, int yCol) const
{
    arma::uword p = 0;
    if (!parentRow(row, p))
        return kNaN;
    return parentMatrix->getY(int(p), yCol);
}

void NodeMatrixSubSet::getX_MinMax(int xRow, double& min, double& max) const
{
    if (!parentMatrix || xRow < 0 || arma::uword(xRow) >= parentMatrix->getX()->n_rows || colGUIDs.isEmpty())
        return;
    arma::Mat<double> values(1, arma::uword(colGUIDs.size()));
    for (int j = 0; j < colGUIDs.size(); ++j)
        values(0, arma::uword(j)) = getX(xRow, j);
    // Columns that could not be resolved arrive as NaN and do not affect the result.
    scanMinMax(values, min, max);
}

void NodeMatrixSubSet::getY_MinMax(int yCol, double& min, double& max) const
{
    if (!parentMatrix || yCol < 0 || arma::uword(yCol) >= parentMatrix->getY()->n_cols || rowGUIDs.isEmpty())
        return;
    arma::Mat<double> values(arma::uword(rowGUIDs.size()), 1);
    for (int i = 0; i < rowGUIDs.size(); ++i)
        values(arma::uword(i), 0) = getY(i, yCol);
    scanMinMax(values, min, max);
}

QString NodeMatrixSubSet::getFixedColHead(int row, int fixedCol)
{
    arma::uword p = 0;
    // parentRow comes before the count test, because it also makes sure that parentMatrix is set.
    if (fixedCol < 0 || !parentRow(row, p) || fixedCol >= parentMatrix->getFixedColNum())
        return QString();
    const QVector<QStringList>& names = parentMatrix->getRowNames();
    if (fixedCol < names.size())
        return names[fixedCol].value(int(p));
    // Fixed columns are the name columns followed by those of Y. With two name columns, fixedCol 3
    // shows Y column 1, in six significant digits, so 1234567 reads "1.23457e+06".
    return QString::number(parentMatrix->getY(int(p), fixedCol - names.size()), 'g', 6);
}

QString NodeMatrixSubSet::getFixedRowHead(int fixedRow, int col)
{
    arma::uword q = 0;
    if (fixedRow < 0 || !parentCol(col, q) || fixedRow >= parentMatrix->getFixedRowNum())
        return QString();
    const QVector<QStringList>& names = parentMatrix->getColNames();
    if (fixedRow < names.size())
        return names[fixedRow].value(int(q));
    // The same layout on the other axis: name rows first, then the rows of X. With one name row,
    // fixedRow 1 shows X row 0.
    return QString::number(parentMatrix->getX(fixedRow - names.size(), int(q)), 'g', 6);
}

// ---------------------------------------------------------------- sorting

void NodeMatrixSubSet::reorderRows(const std::vector<int>& order)
{
    // order[k] is the present place of the row that moves to k: rows a, b, c with order 2, 0, 1
    // become c, a, b. It must hold each index once, as an omitted row would be lost from the view.
    QStringList sorted;
    sorted.reserve(int(order.size()));
    for (const int i : order)
        sorted << rowGUIDs[i];
    rowGUIDs = sorted;
    updata_vRowIndex_in_ParentMatrix();
    // Row order is part of what the project file stores, so a sort counts as a change.
    TreeChanges::mark(this);
}

bool NodeMatrixSubSet::sortByColumn(int col, bool descending)
{
    if (!parentMatrix)
        return true;
    const int n = rowGUIDs.size();
    // Keys are read once, before sorting, so the comparison never has to go back to the matrix.
    std::vector<double> key(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        key[size_t(i)] = getMatData(i, col);
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // Missing values go last either way.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        // NaN needs its own branch, because a plain comparison with it is false both ways and
        // would break the ordering std::stable_sort requires. Keys 3, NaN, 1, 2 give the order 2,
        // 3, 0, 1 ascending and 0, 3, 2, 1 descending. Turning the comparison round, and not the
        // result, keeps equal keys in their present order.
        const double ka = key[size_t(a)], kb = key[size_t(b)];
        if (std::isnan(ka) || std::isnan(kb))
            return !std::isnan(ka) && std::isnan(kb);
        return descending ? ka > kb : ka < kb;
    });
    reorderRows(order);
    return true;
}

bool NodeMatrixSubSet::sortByFixedColumn(int fixedCol, bool descending)
{
    if (!parentMatrix)
        return true;
    const int nameCols = parentMatrix->getRowNamesNum();
    if (fixedCol >= nameCols || fixedCol < 0) {
        const int n = rowGUIDs.size();
        std::vector<double> key(static_cast<size_t>(n));
        // Fixed columns after the names hold Y values and sort as numbers. With two name columns,
        // fixedCol 3 sorts by Y column 1.
        for (int i = 0; i < n; ++i)
            key[size_t(i)] = getY(i, fixedCol - nameCols);
        std::vector<int> order(static_cast<size_t>(n));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const double ka = key[size_t(a)], kb = key[size_t(b)];
            if (std::isnan(ka) || std::isnan(kb))
                return !std::isnan(ka) && std::isnan(kb);
            return descending ? ka > kb : ka < kb;
        });
        reorderRows(order);
        return true;
    }
    const int n = rowGUIDs.size();
    // Names sort as text, so "10" comes before "9" in ascending order.
    std::vector<QString> key(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        key[size_t(i)] = getFixedColHead(i, fixedCol);
    // Texts compare by UTF-16 code unit. Ascending puts equal texts in the
    // reverse of their present order, descending keeps it.
    std::vector<int> order(static_cast<size_t>(n));
    if (descending) {
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return key[size_t(b)] < key[size_t(a)]; });
    } else {
        // Starting from the reversed order makes the stable sort leave equal texts reversed. Keys
        // b, a, b start as 2, 1, 0 and end as 1, 2, 0; descending gives 0, 2, 1.
        for (int i = 0; i < n; ++i)
            order[size_t(i)] = n - 1 - i;
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return key[size_t(a)] < key[size_t(b)]; });
    }
    reorderRows(order);
    return true;
}

bool NodeMatrixSubSet::cTabSortDec(int col) { return sortByColumn(col, true); }
bool NodeMatrixSubSet::cTabSortInc(int col) { return sortByColumn(col, false); }
bool NodeMatrixSubSet::fixColTabSortDec(int fixedCol) { return sortByFixedColumn(fixedCol, true); }
bool NodeMatrixSubSet::fixColTabSortInc(int fixedCol) { return sortByFixedColumn(fixedCol, false); }

} // namespace Interfaces
} // namespace VLT
