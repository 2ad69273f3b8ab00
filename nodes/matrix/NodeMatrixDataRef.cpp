#include "matrix/NodeMatrixDataRef.h"
#include "matrix/MatrixListHelpers.h"

#include "core/NodeFactrory.h"
#include "core/TreeChanges.h"


#include <limits>

namespace VLT {
namespace Interfaces {

namespace {

using namespace MatrixLists;

const arma::Mat<double>& nothing()
{
    static const arma::Mat<double> empty;
    return empty;
}

double cell(const arma::Mat<double>* m, int row, int col)
{
    if (!m || row < 0 || col < 0 || arma::uword(row) >= m->n_rows || arma::uword(col) >= m->n_cols)
        return std::numeric_limits<double>::quiet_NaN();
    return (*m)(arma::uword(row), arma::uword(col));
}

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeMatrixDataRef},
                                        []() -> NodeBase* {
                                            return new NodeMatrixDataRef(NodeFactrory::tr("Data"), nullptr);
                                        });

} // namespace

// ---------------------------------------------------------------- construction

NodeMatrixDataRef::NodeMatrixDataRef(const QString& name, NodeBase* parent) : NodeMatrix(name, parent)
{
    initEmpty();
    resetDescription();
}

NodeMatrixDataRef::NodeMatrixDataRef(const QString& name, const arma::Mat<double>& data,
                                     const QVector<QStringList>& rowNames, const QVector<QStringList>& colNames,
                                     const QStringList& rowGUIDs, const QStringList& colGUIDs, NodeBase* parent)
    : NodeMatrix(name, parent)
{
    initEmpty();
    if (fillFromConstructor(data, rowNames, colNames, rowGUIDs, colGUIDs))
        resetDescription();
}

NodeMatrixDataRef::NodeMatrixDataRef(const QString& name, const arma::Mat<double>& data,
                                     const QVector<QStringList>& rowNames, const QVector<QStringList>& colNames,
                                     NodeBase* parent)
    : NodeMatrix(name, parent)
{
    initEmpty();
    if (fillFromConstructor(data, rowNames, colNames, freshGuids(data.n_rows), freshGuids(data.n_cols)))
        resetDescription();
}

NodeMatrixDataRef::NodeMatrixDataRef(const QString& name, const arma::Mat<double>& data, bool rowNumbers,
                                     bool variableNames, NodeBase* parent)
    : NodeMatrix(name, parent)
{
    initEmpty();
    if (data.n_elem == 0)
        return;
    QStringList samples;
    for (arma::uword i = 0; i < data.n_rows; ++i)
        samples << (rowNumbers ? QStringLiteral("#_%1").arg(i + 1) : QString(""));
    QStringList variables;
    for (arma::uword j = 0; j < data.n_cols; ++j)
        variables << (variableNames ? tr("Var_%1").arg(j + 1) : QString(""));
    if (fillFromConstructor(data, {samples}, {variables}, freshGuids(data.n_rows), freshGuids(data.n_cols)))
        resetDescription();
}

NodeMatrixDataRef::~NodeMatrixDataRef()
{
    EmitSignal_aboutToBeDeleted();
}

void NodeMatrixDataRef::initEmpty()
{
    m_nNodeType = NT_NodeMatrixDataRef;
    m_pRefX = &nothing();
    m_pRefY = &nothing();
    m_pRefMat = &nothing();
    SetContenEditAble(false, false);
    SetNameEditAble(false, false);
    SetDeleteEditAble(false, false);
}

bool NodeMatrixDataRef::fillFromConstructor(const arma::Mat<double>& data, const QVector<QStringList>& rowNames,
                                            const QVector<QStringList>& colNames, const QStringList& rowGUIDs,
                                            const QStringList& colGUIDs)
{
    if (data.n_elem == 0 || arma::uword(rowGUIDs.size()) != data.n_rows
        || arma::uword(colGUIDs.size()) != data.n_cols || !everyListHas(rowNames, data.n_rows)
        || !everyListHas(colNames, data.n_cols))
        return false;
    RowNames = rowNames.isEmpty() ? QVector<QStringList>{repeated(QString(""), data.n_rows)} : rowNames;
    ColNames = colNames.isEmpty() ? QVector<QStringList>{repeated(QString(""), data.n_cols)} : colNames;
    RowNamesGUIDs = freshGuids(arma::uword(RowNames.size()));
    ColNamesGUIDs = freshGuids(arma::uword(ColNames.size()));
    // No titles are given: an empty one per band keeps the bookkeeping aligned.
    RowNamesTitles = QVector<QString>(RowNames.size(), QString(""));
    ColNamesTitles = QVector<QString>(ColNames.size(), QString(""));
    RowGUIDs = rowGUIDs;
    ColGUIDs = colGUIDs;
    m_pRefMat = &data;
    return true;
}

// ---------------------------------------------------------------- references

bool NodeMatrixDataRef::fitsData(const arma::Mat<double>& m) const
{
    return m.n_rows == arma::uword(RowGUIDs.size()) && m.n_cols == arma::uword(ColGUIDs.size());
}

bool NodeMatrixDataRef::fitsX(const arma::Mat<double>& m) const
{
    return m.n_rows == arma::uword(X_rowGUIDs.size()) && m.n_cols == arma::uword(ColGUIDs.size());
}

bool NodeMatrixDataRef::fitsY(const arma::Mat<double>& m) const
{
    return m.n_rows == arma::uword(RowGUIDs.size()) && m.n_cols == arma::uword(Y_colGUIDs.size());
}

void NodeMatrixDataRef::refer(const arma::Mat<double>*& ref, arma::Mat<double>& own, const arma::Mat<double>& target)
{
    ref = &target;
    if (&target != &own)
        own.reset();
}

void NodeMatrixDataRef::referToOwnTables()
{
    m_pRefMat = &Mat;
    m_pRefX = &X;
    m_pRefY = &Y;
}

void NodeMatrixDataRef::ClearData(bool removeChildren)
{
    NodeMatrix::ClearData(removeChildren);
    m_pRefX = &nothing();
    m_pRefY = &nothing();
    m_pRefMat = &nothing();
}

// ---------------------------------------------------------------- copying and the project file

NodeBase* NodeMatrixDataRef::Clone() const
{
    // The copy holds its own copies of the shown tables: it must not depend on
    // matrices that the original's owner may release.
    NodeBase* copy = NodeMatrix::Clone();
    if (auto* ref = qobject_cast<NodeMatrixDataRef*>(copy))
        ref->referToOwnTables();
    return copy;
}

void NodeMatrixDataRef::CloneFrom(const NodeBase& other)
{
    if (&other == this)
        return;
    NodeMatrix::CloneFrom(other);
    referToOwnTables();
}

void NodeMatrixDataRef::ReadFromXML_Content(QDomElement& element)
{
    NodeMatrix::ReadFromXML_Content(element);
    // Nothing of the owner is known yet: the node shows what it saved itself
    // (nothing, unless it was a copy) until its owner points it at its matrices.
    referToOwnTables();
}

void NodeMatrixDataRef::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeMatrix::Save2XML_Content(doc, element);
}

void NodeMatrixDataRef::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeMatrix::Save3XML_Content(writer);
}

// ---------------------------------------------------------------- reading

double NodeMatrixDataRef::getMat(int row, int col) const { return cell(m_pRefMat, row, col); }
const arma::Mat<double>* NodeMatrixDataRef::getMat() const { return m_pRefMat; }
double NodeMatrixDataRef::getX(int row, int col) const { return cell(m_pRefX, row, col); }
const arma::Mat<double>* NodeMatrixDataRef::getX() const { return m_pRefX; }
double NodeMatrixDataRef::getY(int row, int col) const { return cell(m_pRefY, row, col); }
const arma::Mat<double>* NodeMatrixDataRef::getY() const { return m_pRefY; }

int NodeMatrixDataRef::getFixedRowNum() const { return ColNames.size() + (m_pRefX ? int(m_pRefX->n_rows) : 0); }
int NodeMatrixDataRef::getFixedColNum() const { return RowNames.size() + (m_pRefY ? int(m_pRefY->n_cols) : 0); }
bool NodeMatrixDataRef::isMatEmpty() const { return !m_pRefMat || m_pRefMat->n_elem == 0; }
bool NodeMatrixDataRef::isX_Empty() const { return !m_pRefX || m_pRefX->n_elem == 0; }
int NodeMatrixDataRef::getMatCol() const { return m_pRefMat ? int(m_pRefMat->n_cols) : 0; }

arma::Row<double> NodeMatrixDataRef::getRowX() const
{
    if (!m_pRefX || m_pRefX->n_rows != 1)
        return arma::Row<double>();
    return m_pRefX->row(0);
}

// ---------------------------------------------------------------- writing

void NodeMatrixDataRef::setMat(const arma::Mat<double>& m)
{
    if (m_pRefMat && fitsData(m))
        refer(m_pRefMat, Mat, m);
}

void NodeMatrixDataRef::setX(const arma::Mat<double>& x)
{
    if (m_pRefX && fitsX(x))
        refer(m_pRefX, X, x);
}

void NodeMatrixDataRef::setY(const arma::Mat<double>& y)
{
    if (m_pRefY && fitsY(y))
        refer(m_pRefY, Y, y);
}

void NodeMatrixDataRef::setMat(int, int, double) {}
void NodeMatrixDataRef::setX(int, int, double) {}
void NodeMatrixDataRef::setY(int, int, double) {}
void NodeMatrixDataRef::setMatData(const arma::Mat<double>&, const arma::Row<double>&, const QVector<QStringList>&,
                                   const QVector<QStringList>&)
{
}
void NodeMatrixDataRef::setMatDataX(const arma::Mat<double>&, const arma::Row<double>&, const QVector<QStringList>&) {}
void NodeMatrixDataRef::setMatDataNoX(const arma::Mat<double>&, const QVector<QStringList>&,
                                      const QVector<QStringList>&)
{
}

arma::Mat<double> NodeMatrixDataRef::interpMatrix(const arma::Mat<double>&, const arma::Row<double>&,
                                                  const arma::Row<double>&)
{
    return arma::Mat<double>();
}

// Edits that would change the shape of the referenced data would leave the
// node's GUIDs out of step with it.
void NodeMatrixDataRef::cTableConvertY(const QList<int>&) {}
void NodeMatrixDataRef::cTableDelete(const QModelIndexList&) {}
void NodeMatrixDataRef::cTableInsert(int, int, bool) {}
void NodeMatrixDataRef::cTableInsert(const QModelIndexList&, int) {}
void NodeMatrixDataRef::cTableAppend(int, bool) {}
void NodeMatrixDataRef::cTableSortInc(int) {}
void NodeMatrixDataRef::cTableSortDec(int) {}
void NodeMatrixDataRef::fixColYConvertData(const QList<int>&) {}
void NodeMatrixDataRef::fixColTableDelete(const QModelIndexList&) {}
void NodeMatrixDataRef::fixColTableInsertFixCol(const QModelIndexList&) {}
void NodeMatrixDataRef::fixColTableInsertY(const QModelIndexList&) {}
void NodeMatrixDataRef::fixColTableAppendY() {}
void NodeMatrixDataRef::fixColTableSortInc(int) {}
void NodeMatrixDataRef::fixColTableSortDec(int) {}
void NodeMatrixDataRef::fixRowTableInsertX(const QModelIndexList&, int) {}
void NodeMatrixDataRef::fixRowTableAppendX() {}
void NodeMatrixDataRef::fixRowTableDelete(const QModelIndexList&) {}

// ---------------------------------------------------------------- filling and re-pointing

bool NodeMatrixDataRef::resetData(const QString& name, const arma::Mat<double>& data,
                                  const QVector<QStringList>& rowNames, const QVector<QStringList>& colNames,
                                  const QVector<QString>& rowNamesTitles, const QVector<QString>& colNamesTitles,
                                  QStringList rowNamesGUIDs, QStringList colNamesGUIDs, const QStringList& rowGUIDs,
                                  const QStringList& colGUIDs, const SampleClassTableMap& classTables,
                                  const arma::Mat<double>& y, const QVector<QString>& yTitles,
                                  const QStringList& yColGUIDs, const arma::Mat<double>& x,
                                  const QVector<QString>& xTitles, const QStringList& xRowGUIDs, NodeBase* parent,
                                  bool removeChildren)
{
    if (!NodeMatrix::resetData(name, data, rowNames, colNames, rowNamesTitles, colNamesTitles, rowNamesGUIDs,
                               colNamesGUIDs, rowGUIDs, colGUIDs, classTables, y, yTitles, yColGUIDs, x, xTitles,
                               xRowGUIDs, parent, removeChildren))
        return false;
    // The node's GUIDs now describe its own tables: it shows those.
    referToOwnTables();
    return true;
}

bool NodeMatrixDataRef::resetData(const QString& name, const arma::Mat<double>& data,
                                  const QVector<QStringList>& rowNames, const QVector<QStringList>& colNames,
                                  const QVector<QString>& rowNamesTitles, const QVector<QString>& colNamesTitles,
                                  QStringList rowNamesGUIDs, QStringList colNamesGUIDs, const QStringList& rowGUIDs,
                                  const QStringList& colGUIDs, const SampleClassTableMap& classTables,
                                  const arma::Mat<double>& y, const QVector<QString>& yTitles,
                                  const QStringList& yColGUIDs, const arma::Mat<double>& x,
                                  const QVector<QString>& xTitles, const QStringList& xRowGUIDs, NodeBase* parent,
                                  bool removeChildren, bool force)
{
    Q_UNUSED(parent)
    if (removeChildren)
        RemoveAllChildren();

    if (!RowGUIDs.isEmpty() && !ColGUIDs.isEmpty() && !force) {
        // Only re-pointed: the names and GUIDs stay, so the matrices must fit them.
        if ((x.n_elem > 0 && !fitsX(x)) || (y.n_elem > 0 && !fitsY(y)) || (data.n_elem > 0 && !fitsData(data)))
            return false;
        if (x.n_elem > 0)
            refer(m_pRefX, X, x);
        if (y.n_elem > 0)
            refer(m_pRefY, Y, y);
        if (data.n_elem > 0)
            refer(m_pRefMat, Mat, data);
        return true;
    }

    if (rowNamesTitles.size() != rowNames.size() || colNamesTitles.size() != colNames.size())
        return false;
    if (arma::uword(yTitles.size()) != y.n_cols || arma::uword(xTitles.size()) != x.n_rows)
        return false;
    if (!emptyOrCount(rowGUIDs, data.n_rows) || !emptyOrCount(colGUIDs, data.n_cols)
        || !emptyOrCount(yColGUIDs, y.n_cols) || !emptyOrCount(xRowGUIDs, x.n_rows))
        return false;
    if (!everyListHas(rowNames, data.n_rows) || !everyListHas(colNames, data.n_cols))
        return false;
    // Y has one row per sample and X one column per variable.
    if ((y.n_elem > 0 && y.n_rows != data.n_rows) || (x.n_elem > 0 && x.n_cols != data.n_cols))
        return false;

    // The node describes exactly what it is given: what it held before goes.
    // The arguments may be the node's own lists, so they are copied first.
    const QVector<QStringList> givenRowNames = rowNames;
    const QVector<QStringList> givenColNames = colNames;
    const QVector<QString> givenRowTitles = rowNamesTitles;
    const QVector<QString> givenColTitles = colNamesTitles;
    const QStringList givenRowGUIDs = rowGUIDs;
    const QStringList givenColGUIDs = colGUIDs;
    const QStringList givenYGUIDs = yColGUIDs;
    const QStringList givenXGUIDs = xRowGUIDs;
    const QVector<QString> givenYTitles = yTitles;
    const QVector<QString> givenXTitles = xTitles;
    const SampleClassTableMap givenTables = classTables;

    if (!givenRowNames.isEmpty()) {
        RowNames = givenRowNames;
        RowNamesGUIDs = rowNamesGUIDs.size() == givenRowNames.size() ? rowNamesGUIDs
                                                                      : freshGuids(arma::uword(givenRowNames.size()));
        RowNamesTitles = givenRowTitles;
    } else if (y.n_elem == 0) {
        RowNames = {repeated(QString(""), data.n_rows)};
        RowNamesGUIDs = QStringList{freshGuid()};
        RowNamesTitles = {QString("")};
    } else {
        RowNames.clear();
        RowNamesGUIDs.clear();
        RowNamesTitles.clear();
    }
    if (!givenColNames.isEmpty()) {
        ColNames = givenColNames;
        ColNamesGUIDs = colNamesGUIDs.size() == givenColNames.size() ? colNamesGUIDs
                                                                      : freshGuids(arma::uword(givenColNames.size()));
        ColNamesTitles = givenColTitles;
    } else if (x.n_elem == 0) {
        ColNames = {repeated(QString(""), data.n_cols)};
        ColNamesGUIDs = QStringList{freshGuid()};
        ColNamesTitles = {QString("")};
    } else {
        ColNames.clear();
        ColNamesGUIDs.clear();
        ColNamesTitles.clear();
    }

    X_Titles = givenXTitles;
    if (x.n_elem > 0) {
        refer(m_pRefX, X, x);
        X_rowGUIDs = arma::uword(givenXGUIDs.size()) == x.n_rows ? givenXGUIDs : freshGuids(x.n_rows);
    } else {
        m_pRefX = &nothing();
        X.reset();
        X_rowGUIDs.clear();
    }
    Y_Titles = givenYTitles;
    if (y.n_elem > 0) {
        refer(m_pRefY, Y, y);
        Y_colGUIDs = arma::uword(givenYGUIDs.size()) == y.n_cols ? givenYGUIDs : freshGuids(y.n_cols);
    } else {
        m_pRefY = &nothing();
        Y.reset();
        Y_colGUIDs.clear();
    }
    SampleClassTables = givenTables;
    if (data.n_elem > 0) {
        refer(m_pRefMat, Mat, data);
        RowGUIDs = arma::uword(givenRowGUIDs.size()) == data.n_rows ? givenRowGUIDs : freshGuids(data.n_rows);
        ColGUIDs = arma::uword(givenColGUIDs.size()) == data.n_cols ? givenColGUIDs : freshGuids(data.n_cols);
    } else {
        m_pRefMat = &nothing();
        Mat.reset();
        RowGUIDs.clear();
        ColGUIDs.clear();
    }
    // The given text is name and tag alike, not the checked form of SetName.
    if (name != GetName()) {
        assignName(name);
        TreeChanges::mark(this);
    }
    SetTag(name);
    resetDescription();
    updateSubNode(QStringList());
    return true;
}

bool NodeMatrixDataRef::resetData(const QString& name, const arma::Mat<double>& data,
                                  const QVector<QStringList>& rowNames, const QVector<QStringList>& colNames,
                                  const QVector<QString>& rowNamesTitles, const QVector<QString>& colNamesTitles,
                                  const SampleClassTableMap& classTables, const arma::Mat<double>& y,
                                  const QVector<QString>& yTitles, const arma::Mat<double>& x,
                                  const QVector<QString>& xTitles, NodeBase* parent, bool removeChildren, bool force)
{
    if (!RowGUIDs.isEmpty() && !ColGUIDs.isEmpty() && !force)
        return resetData(name, data, rowNames, colNames, rowNamesTitles, colNamesTitles, QStringList(), QStringList(),
                         QStringList(), QStringList(), classTables, y, yTitles, QStringList(), x, xTitles,
                         QStringList(), parent, removeChildren, false);
    return resetData(name, data, rowNames, colNames, rowNamesTitles, colNamesTitles,
                     freshGuids(arma::uword(rowNames.size())), freshGuids(arma::uword(colNames.size())),
                     freshGuids(data.n_rows), freshGuids(data.n_cols), classTables, y, yTitles, freshGuids(y.n_cols),
                     x, xTitles, freshGuids(x.n_rows), parent, removeChildren, force);
}

} // namespace Interfaces
} // namespace VLT
