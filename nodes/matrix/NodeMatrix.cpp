/*
 * Holds a sample-by-variable table with its names, titles, GUIDs, X rows and Y columns, and keeps
 * a text description of it. Construction fills the parallel lists to matching lengths, and the
 * setters here change values in place without resizing, so an index into the data block also finds
 * its GUID and names. A change to the tables is marked through TreeChanges; edited data cells and
 * titles are also passed to overridable notice methods. The description is built from the name,
 * the GUID counts and the history lines, so it has to be rebuilt after one of these changes.
 */
#include "matrix/NodeMatrix.h"
#include "core/TreeChanges.h"
#include "matrix/MatrixListHelpers.h"

#include "core/NodeFactrory.h"
#include "matrix/NodeMatrixSubSet.h"

#include <QDateTime>

#include <limits>

namespace VLT {
namespace Interfaces {

namespace {

using namespace MatrixLists;

// NaN is the answer for a missing cell, so a caller cannot tell it from a stored NaN. An empty
// matrix has no rows, so every index gives NaN.
double cell(const arma::Mat<double>& m, int row, int col)
{
    // The sign tests come before the casts because a negative int turns into a huge unsigned
    // number.
    if (row < 0 || col < 0 || arma::uword(row) >= m.n_rows || arma::uword(col) >= m.n_cols)
        return std::numeric_limits<double>::quiet_NaN();
    return m(arma::uword(row), arma::uword(col));
}

bool inside(const arma::Mat<double>& m, int row, int col)
{
    return row >= 0 && col >= 0 && arma::uword(row) < m.n_rows && arma::uword(col) < m.n_cols;
}

// An empty outer vector passes, since there is no list to disagree; the constructor that takes
// GUID lists relies on this and then makes a blank band itself.
bool namesFit(const QVector<QStringList>& names, arma::uword count)
{
    for (const QStringList& list : names)
        if (arma::uword(list.size()) != count)
            return false;
    return true;
}

// Runs during static initialisation and ties the node type to a function that makes a parentless
// matrix. The translated name is looked up at each creation, not at registration.
const NodeFactoryRegistrar registration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeMatrix},
    []() -> NodeBase* { return new NodeMatrix(NodeFactrory::tr("Data"), nullptr); });

} // namespace

NodeMatrix::NodeMatrix(const QString& name, NodeBase* parent) : NodeBase(name, parent)
{
    m_nNodeType = NT_NodeMatrix;
    finishConstruction();
}

// Builds one name column and one name row even when both flags are false; the entries are then
// blank but still one per row or column. With 3 rows and rowNumbers set, the names are #_1, #_2
// and #_3.
NodeMatrix::NodeMatrix(const QString& name, const arma::Mat<double>& data, bool rowNumbers,
                       bool variableNames, NodeBase* parent)
    : NodeBase(name, parent)
{
    m_nNodeType = NT_NodeMatrix;
    if (data.n_elem == 0)
        return;

    Mat = data;
    RowGUIDs = freshGuids(data.n_rows);
    ColGUIDs = freshGuids(data.n_cols);

    QStringList sampleNames;
    for (arma::uword i = 0; i < data.n_rows; ++i)
        sampleNames << (rowNumbers ? QStringLiteral("#_%1").arg(i + 1) : QString(""));
    RowNames << sampleNames;
    RowNamesTitles << (rowNumbers ? QStringLiteral("#") : QString(""));
    RowNamesGUIDs << freshGuid();

    QStringList variables;
    for (arma::uword j = 0; j < data.n_cols; ++j)
        variables << (variableNames ? tr("Var_%1").arg(j + 1) : QString(""));
    ColNames << variables;
    ColNamesTitles << (variableNames ? QStringLiteral("V") : QString(""));
    ColNamesGUIDs << freshGuid();

    finishConstruction();
}

// Delegates with newly made GUIDs, one per row and column, so the GUID length checks in the other
// constructor hold by themselves.
NodeMatrix::NodeMatrix(const QString& name, const arma::Mat<double>& data,
                       const QVector<QStringList>& rowNames,
                       const QVector<QStringList>& colNames, NodeBase* parent)
    : NodeMatrix(name, data, rowNames, colNames, freshGuids(data.n_rows), freshGuids(data.n_cols),
                 parent)
{
}

NodeMatrix::NodeMatrix(const QString& name, const arma::Mat<double>& data,
                       const QVector<QStringList>& rowNames,
                       const QVector<QStringList>& colNames, const QStringList& rowGUIDs,
                       const QStringList& colGUIDs, NodeBase* parent)
    : NodeBase(name, parent)
{
    m_nNodeType = NT_NodeMatrix;
    // Every length is checked before a table member is assigned, so input that does not fit leaves
    // the tables empty rather than half filled. For 3 by 2 data, each row name list needs 3
    // entries, each column name list 2, and the GUID lists 3 and 2.
    if (data.n_elem == 0 || !namesFit(rowNames, data.n_rows) || !namesFit(colNames, data.n_cols)
        || arma::uword(rowGUIDs.size()) != data.n_rows
        || arma::uword(colGUIDs.size()) != data.n_cols)
        return;

    // Without given names, one band of blank strings is made, so there is still one name column
    // with an entry per sample.
    RowNames = rowNames.isEmpty() ? QVector<QStringList>{QStringList()} : rowNames;
    if (rowNames.isEmpty())
        for (arma::uword i = 0; i < data.n_rows; ++i)
            RowNames[0] << QString("");
    ColNames = colNames.isEmpty() ? QVector<QStringList>{QStringList()} : colNames;
    if (colNames.isEmpty())
        for (arma::uword j = 0; j < data.n_cols; ++j)
            ColNames[0] << QString("");
    // No titles are given: one empty title per band keeps the bookkeeping aligned.
    RowNamesTitles = QVector<QString>(RowNames.size(), QString(""));
    ColNamesTitles = QVector<QString>(ColNames.size(), QString(""));
    // Counted from the member, not the argument: with no names given, the blank band made above
    // still gets its GUID.
    RowNamesGUIDs = freshGuids(arma::uword(RowNames.size()));
    ColNamesGUIDs = freshGuids(arma::uword(ColNames.size()));
    Mat = data;
    RowGUIDs = rowGUIDs;
    ColGUIDs = colGUIDs;
    finishConstruction();
}

// The signal goes out from the destructor body, while the tables declared in this class still
// exist; they are destroyed only after the body ends.
NodeMatrix::~NodeMatrix()
{
    EmitSignal_aboutToBeDeleted();
}

// Needs the GUID lists in place, because the size in the description is counted from them. The
// empty text adds no history line.
void NodeMatrix::finishConstruction()
{
    m_nodeMatrixInfo.createTime = QDateTime::currentDateTime().toString(NodeMatrixInfo::timeFormat());
    addAdditionalInfo(QString(), NodeMatrixInfo::Pretreat);
    emit signal_descriptionChanged(this);
}

// Empties the tables and their label lists together, so no list outlives the data it describes.
// The children go only on request, after the tables are already empty.
void NodeMatrix::ClearData(bool removeChildren)
{
    X.reset();
    Y.reset();
    Mat.reset();
    X_Titles.clear();
    Y_Titles.clear();
    RowNamesTitles.clear();
    ColNamesTitles.clear();
    X_rowGUIDs.clear();
    Y_colGUIDs.clear();
    RowGUIDs.clear();
    ColGUIDs.clear();
    RowNamesGUIDs.clear();
    ColNamesGUIDs.clear();
    RowNames.clear();
    ColNames.clear();
    SampleClassTables.clear();
    TreeChanges::mark(this);
    if (removeChildren)
        RemoveAllChildren();
}

// Reads through the virtual getters, so a source whose class overrides them supplies its own
// tables. History lines are not included; Clone and CloneFrom copy those themselves.
void NodeMatrix::copyTablesFrom(const NodeMatrix& other)
{
    Mat = *other.getMat();
    m_spectrumType = other.getSpectrumType();
    RowGUIDs = other.getRowGUIDs();
    ColGUIDs = other.getColGUIDs();
    RowNames = other.getRowNames();
    ColNames = other.getColNames();
    RowNamesTitles = other.getRowNamesTitles();
    ColNamesTitles = other.getColNamesTitles();
    RowNamesGUIDs = other.getRowNamesGUIDs();
    ColNamesGUIDs = other.getColNamesGUIDs();
    X = *other.getX();
    Y = *other.getY();
    X_Titles = other.getX_Title();
    Y_Titles = other.getY_Title();
    X_rowGUIDs = other.getXrowGUIDs();
    Y_colGUIDs = other.getYcolGUIDs();
    SampleClassTables = other.getSampleClassTables();
}

// The base class makes the copy, and the tables are filled in afterwards. If the copy is not a
// matrix, it is returned as the base class made it.
NodeBase* NodeMatrix::Clone() const
{
    NodeBase* copy = NodeBase::Clone();
    auto* matrix = qobject_cast<NodeMatrix*>(copy);
    if (!matrix)
        return copy;
    matrix->copyTablesFrom(*this);
    // References are redirected from this node to the copy once the copy has its tables.
    matrix->UpdateRefNodePtr(this, matrix);
    matrix->m_nodeMatrixInfo.additionalInfo = m_nodeMatrixInfo.additionalInfo;
    // The copy gets its own creation time, while the history lines come from the source.
    matrix->m_nodeMatrixInfo.createTime =
        QDateTime::currentDateTime().toString(NodeMatrixInfo::timeFormat());
    // Has to follow the table copy, since the size is taken from the copied GUID lists.
    matrix->addAdditionalInfo(QString(), NodeMatrixInfo::Pretreat);
    emit matrix->signal_descriptionChanged(matrix);
    return copy;
}

void NodeMatrix::CloneFrom(const NodeBase& other)
{
    NodeBase::CloneFrom(other);
    const auto* source = qobject_cast<const NodeMatrix*>(&other);
    if (!source)
        return;
    copyTablesFrom(*source);
    UpdateRefNodePtr(source, this);
    m_nodeMatrixInfo.additionalInfo = source->m_nodeMatrixInfo.additionalInfo;
}

// The sibling check uses the trimmed text, so " A " is refused when the parent already has a child
// "A". A refused name returns before anything is changed, including the description.
void NodeMatrix::SetName(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    if (GetParent() && GetParent()->HashChild(trimmed))
        return;
    NodeBase::SetName(trimmed);
    addAdditionalInfo(QString(), NodeMatrixInfo::Pretreat);
    emit signal_descriptionChanged(this);
}

// Refreshes name and size on every call, then adds a history line only when text is given; with
// empty text the type has no effect. Lines are numbered by position: after two existing lines the
// next starts with (3). A matrix with 3 row GUIDs and 5 column GUIDs shows "3 X 5".
void NodeMatrix::addAdditionalInfo(const QString& text, NodeMatrixInfo::AdditionalInfoType type)
{
    m_nodeMatrixInfo.name = GetName();
    m_nodeMatrixInfo.size =
        QStringLiteral("%1 X %2").arg(RowGUIDs.size()).arg(ColGUIDs.size());
    if (!text.isEmpty()) {
        const int number = m_nodeMatrixInfo.additionalInfo.size() + 1;
        if (type == NodeMatrixInfo::Pretreat)
            m_nodeMatrixInfo.additionalInfo << tr("\n(%1) Pretreat:").arg(number) + text;
        else if (type == NodeMatrixInfo::VarSelect)
            m_nodeMatrixInfo.additionalInfo << tr("\n(%1) VarSelect:").arg(number) + text;
    }
    SetDescription(m_nodeMatrixInfo.value());
}

void NodeMatrix::resetDescription()
{
    addAdditionalInfo(QString(), NodeMatrixInfo::Pretreat);
    emit signal_descriptionChanged(this);
}

// Accepts a matrix or a view. For a matrix, its own description is rebuilt first, then those of
// the views directly inside its four folders; other children there are passed over.
void NodeMatrix::NameChangedSetDescription(NodeBase* node)
{
    if (auto* matrix = qobject_cast<NodeMatrix*>(node)) {
        matrix->resetDescription();
        // The views in the matrix's own folders show its name too.
        for (const NodeType folderType : {NT_NodeFoldRowSets, NT_NodeFoldColSets, NT_NodeFoldSubSets,
                                          NT_NodeFoldPlots}) {
            NodeBase* folder = matrix->GetSubNode(folderType, false);
            if (!folder)
                continue;
            for (NodeBase* child : folder->GetChildren())
                if (auto* view = qobject_cast<NodeMatrixSubSet*>(child))
                    view->resetDescription(true);
        }
    } else if (auto* view = qobject_cast<NodeMatrixSubSet*>(node)) {
        view->resetDescription(true);
    }
}

double NodeMatrix::getMat(int row, int col) const { return cell(Mat, row, col); }
const arma::Mat<double>* NodeMatrix::getMat() const { return &Mat; }

// A matrix of another shape is ignored, because the GUID and name lists are not resized here. No
// cell notice is sent.
void NodeMatrix::setMat(const arma::Mat<double>& mat)
{
    if (mat.n_rows == Mat.n_rows && mat.n_cols == Mat.n_cols) {
        Mat = mat;
        TreeChanges::mark(this);
    }
}

// With notices on, a cell is written and announced only if it changes by more than 1e-15. With
// notices off it is written regardless, and a change only marks the tree.
void NodeMatrix::setMat(int row, int col, double value)
{
    if (!inside(Mat, row, col))
        return;
    double& stored = Mat(arma::uword(row), arma::uword(col));
    // NaN on either side counts as a change.
    const double diff = std::abs(stored - value);
    // This branch lets a bulk edit write many cells without a modifyCTabValue call for each.
    if (!m_bEmitModifySignal) {
        stored = value;
        if (!(diff <= 1e-15))
            TreeChanges::mark(this);
        return;
    }
    // Written as a negated test because comparisons with NaN are false: from 1.0 to NaN the
    // difference is NaN, so "diff > 1e-15" would miss the change.
    if (!(diff <= 1e-15)) {
        stored = value;
        TreeChanges::mark(this);
        // The value is stored first, so whoever handles the notice reads the new cell.
        modifyCTabValue(QStringList{RowGUIDs.value(row)}, QStringList{ColGUIDs.value(col)});
    }
}

double NodeMatrix::getX(int row, int col) const { return cell(X, row, col); }
const arma::Mat<double>* NodeMatrix::getX() const { return &X; }

void NodeMatrix::setX(const arma::Mat<double>& x)
{
    if (x.n_rows == X.n_rows && x.n_cols == X.n_cols) {
        X = x;
        TreeChanges::mark(this);
    }
}

// Unlike a data cell, an X cell is marked even when the value is the same, and no modifyCTabValue
// notice follows.
void NodeMatrix::setX(int row, int col, double value)
{
    if (inside(X, row, col)) {
        X(arma::uword(row), arma::uword(col)) = value;
        TreeChanges::mark(this);
    }
}

double NodeMatrix::getY(int row, int col) const { return cell(Y, row, col); }
const arma::Mat<double>* NodeMatrix::getY() const { return &Y; }

void NodeMatrix::setY(int row, int col, double value)
{
    if (inside(Y, row, col)) {
        Y(arma::uword(row), arma::uword(col)) = value;
        TreeChanges::mark(this);
    }
}

// Name rows label the columns, so they are counted from ColNames. Two name rows and one X row give
// 3 fixed rows.
int NodeMatrix::getFixedRowNum() const { return ColNames.size() + int(X.n_rows); }
int NodeMatrix::getFixedColNum() const { return RowNames.size() + int(Y.n_cols); }
const QVector<QStringList>& NodeMatrix::getRowNames() const { return RowNames; }
const QVector<QStringList>& NodeMatrix::getColNames() const { return ColNames; }

// The arguments run row first, but storage is by name column first, then sample.
void NodeMatrix::setRowName(int row, int nameCol, const QString& name)
{
    if (nameCol >= 0 && nameCol < RowNames.size() && row >= 0 && row < RowNames[nameCol].size()) {
        RowNames[nameCol][row] = name;
        TreeChanges::mark(this);
    }
}

void NodeMatrix::setColName(int nameRow, int col, const QString& name)
{
    if (nameRow >= 0 && nameRow < ColNames.size() && col >= 0 && col < ColNames[nameRow].size()) {
        ColNames[nameRow][col] = name;
        TreeChanges::mark(this);
    }
}

const QStringList& NodeMatrix::getColGUIDs() const { return ColGUIDs; }
const QStringList& NodeMatrix::getRowGUIDs() const { return RowGUIDs; }
const QStringList& NodeMatrix::getXrowGUIDs() const { return X_rowGUIDs; }
const QStringList& NodeMatrix::getYcolGUIDs() const { return Y_colGUIDs; }
const QStringList& NodeMatrix::getRowNamesGUIDs() const { return RowNamesGUIDs; }
const QStringList& NodeMatrix::getColNamesGUIDs() const { return ColNamesGUIDs; }
const QVector<QString>& NodeMatrix::getRowNamesTitles() const { return RowNamesTitles; }
const QVector<QString>& NodeMatrix::getColNamesTitles() const { return ColNamesTitles; }

// Titles of name columns and Y columns are announced with isFixRow false, those of name rows and X
// rows with true.
void NodeMatrix::setRowNamesTitle(int index, const QString& title)
{
    if (index < 0 || index >= RowNamesTitles.size())
        return;
    RowNamesTitles[index] = title;
    TreeChanges::mark(this);
    // value() gives an empty string if there is no GUID at this index, where operator[] would
    // require a valid one.
    modifyTitleValue(RowNamesGUIDs.value(index), false);
}

void NodeMatrix::setColNamesTitle(int index, const QString& title)
{
    if (index < 0 || index >= ColNamesTitles.size())
        return;
    ColNamesTitles[index] = title;
    TreeChanges::mark(this);
    modifyTitleValue(ColNamesGUIDs.value(index), true);
}

const QVector<QString>& NodeMatrix::getX_Title() const { return X_Titles; }
const QVector<QString>& NodeMatrix::getY_Title() const { return Y_Titles; }

void NodeMatrix::setX_Title(int index, const QString& title)
{
    if (index < 0 || index >= X_Titles.size())
        return;
    X_Titles[index] = title;
    TreeChanges::mark(this);
    modifyTitleValue(X_rowGUIDs.value(index), true);
}

void NodeMatrix::setY_Title(int index, const QString& title)
{
    if (index < 0 || index >= Y_Titles.size())
        return;
    Y_Titles[index] = title;
    TreeChanges::mark(this);
    modifyTitleValue(Y_colGUIDs.value(index), false);
}

const SampleClassTableMap& NodeMatrix::getSampleClassTables() const { return SampleClassTables; }
void NodeMatrix::setSampleClassTables(const SampleClassTableMap& tables)
{
    SampleClassTables = tables;
    TreeChanges::mark(this);
}

// Tests the element count, so a matrix with columns but no rows is empty too.
bool NodeMatrix::isMatEmpty() const { return Mat.n_elem == 0; }
bool NodeMatrix::isX_Empty() const { return X.n_elem == 0; }

// The row count is tested first because row 0 does not exist in an empty X. With two or more rows
// there is no single axis to return.
arma::Row<double> NodeMatrix::getRowX() const
{
    if (X.n_rows != 1)
        return arma::Row<double>();
    return X.row(0);
}

int NodeMatrix::getMatCol() const { return int(Mat.n_cols); }
int NodeMatrix::getRowNamesNum() const { return RowNames.size(); }
int NodeMatrix::getColNamesNum() const { return ColNames.size(); }

// Stays in force until the flag is set again; QuietCells calls this and restores the flag in its
// destructor, so an early return also ends the quiet period.
void NodeMatrix::setDiableEmitModifySinale() { m_bEmitModifySignal = false; }

// Does nothing at this level, so a title edit here only stores and marks; a subclass can override
// it to react.
void NodeMatrix::modifyTitleValue(const QString& guid, bool isFixRow)
{
    Q_UNUSED(guid)
    Q_UNUSED(isFixRow)
}

} // namespace Interfaces
} // namespace VLT
