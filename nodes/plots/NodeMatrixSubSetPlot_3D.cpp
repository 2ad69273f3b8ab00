/*
 * Keeps a 3-D plot over selected rows and columns of a matrix and supplies the values and labels
 * along its axes. Each constructor ends in construct(), which sets type and icon and files the
 * fixed style records in a map the node owns. getExteriorPlotType3D folds the axis choices into
 * one number, and the axis getters deliver only for the numbers that suit them. Data are gathered
 * through forTakenCols and forTakenRows, so they come in the order of the parent matrix. Copying
 * clones the records, so two nodes share none.
 */
#include "plots/NodeMatrixSubSetPlot_3D.h"

#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "prefs/Icons.h"

#include <QSet>

#include <algorithm>

namespace VLT {
namespace Interfaces {

namespace {

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeMatrixSubSetPlot_3D},
                                        []() -> NodeBase* {
                                            return new NodeMatrixSubSetPlot_3D(NodeFactrory::tr("SubSetPlot_3D"),
                                                                               nullptr);
                                        });

// A set makes the membership tests in the loops below fast for long selections; duplicates
// collapse and the order is lost, which is why results follow the parent matrix.
QSet<QString> toSet(const QStringList& list)
{
    return QSet<QString>(list.begin(), list.end());
}

bool isIn(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

NodeMatrixSubSetPlot_3D::NodeMatrixSubSetPlot_3D(const QString& name, NodeBase* parent)
    : NodeMatrixSubSet(name, parent)
{
    construct();
}

NodeMatrixSubSetPlot_3D::NodeMatrixSubSetPlot_3D(const QString& name, PlotRowColType rowColType,
                                                 PlotCurveType curveType, NodeMatrix* matrix,
                                                 const QVector<int>& rows, const QVector<int>& cols, NodeBase* parent)
    : NodeMatrixSubSet(name, matrix, rows, cols, parent)
{
    // Set before construct(), which picks the icon from the curve kind.
    m_plotRowColType = rowColType;
    m_plotCurveType = curveType;
    construct();
}

NodeMatrixSubSetPlot_3D::NodeMatrixSubSetPlot_3D(const QString& name, PlotRowColType rowColType,
                                                 PlotCurveType curveType, NodeMatrix* matrix,
                                                 const QStringList& rowGUIDs, const QStringList& colGUIDs,
                                                 NodeBase* parent)
    : NodeMatrixSubSet(name, matrix, rowGUIDs, colGUIDs, parent)
{
    m_plotRowColType = rowColType;
    m_plotCurveType = curveType;
    construct();
}

NodeMatrixSubSetPlot_3D::~NodeMatrixSubSetPlot_3D()
{
    // The notice goes out first, while the records still exist and this part of the object is
    // intact, so receivers can still read them.
    EmitSignal_aboutToBeDeleted();
    clearMapSavedProperty();
}

void NodeMatrixSubSetPlot_3D::construct()
{
    m_nNodeType = NT_NodeMatrixSubSetPlot_3D;
    setIconToThis();
    initInnateProperty();
    setProperty("IsNeedGraphicalAction", true);
}

void NodeMatrixSubSetPlot_3D::setIconToThis()
{
    SetIcon(Icons::Instance()->getPlotTypeIcon(plotCurveType()));
}

void NodeMatrixSubSetPlot_3D::initGUID()
{
    m_plotTittleGUID = QStringLiteral("m_plotTittleGUID");
    m_axisXGUID = QStringLiteral("m_axisXGUID");
    m_axisYGUID = QStringLiteral("m_axisYGUID");
    m_axisZGUID = QStringLiteral("m_axisZGUID");
    m_scatterRootGuid = QStringLiteral("m_scatterRootGuid");
    m_scatterLegendGuid = QStringLiteral("m_scatterLegendGuid");
}

void NodeMatrixSubSetPlot_3D::initInnateProperty()
{
    // The inserts below use the key members, so these have to be filled first. The keys must also
    // differ: equal ones would leave only the last record, each insert destroying the one before.
    initGUID();
    savedPropertyInsert(m_axisXGUID, std::make_unique<axisXProperty_3D>());
    savedPropertyInsert(m_axisYGUID, std::make_unique<axisYProperty_3D>());
    savedPropertyInsert(m_axisZGUID, std::make_unique<axisZProperty_3D>());
    savedPropertyInsert(m_scatterRootGuid, std::make_unique<ScatterRootProperty_3D>());
    savedPropertyInsert(m_plotTittleGUID, std::make_unique<PlotTittleProperty_3D>());
    savedPropertyInsert(m_scatterLegendGuid, std::make_unique<ScatterLegendProperty_3D>());
}

void NodeMatrixSubSetPlot_3D::clearMapSavedProperty()
{
    qDeleteAll(m_mapSavedProperty);
    m_mapSavedProperty.clear();
}

void NodeMatrixSubSetPlot_3D::savedPropertyInsert(const QString& key, std::unique_ptr<PropertyBase> record)
{
    if (!record)
        return;
    // QMap::insert would overwrite the pointer and leak the old record, so it is deleted first;
    // for a new key this deletes null, which does nothing.
    delete m_mapSavedProperty.value(key, nullptr);
    m_mapSavedProperty.insert(key, record.release());
}

const QStringList& NodeMatrixSubSetPlot_3D::getGUIDs() const
{
    return plotRowColType() == PlotEachRow ? getRowGUIDs() : getColGUIDs();
}

// ---------------------------------------------------------------- kinds

ConcretePlotType3D NodeMatrixSubSetPlot_3D::getConcretePlotType3D() const
{
    if (plotCurveType() != PlotScatter3D)
        return NotScatter3D;
    const int exterior = plotExteriorInteriorType();
    const int rowCol = plotRowColType();
    if (rowCol != PlotEachRow && rowCol != PlotEachCol)
        return NotScatter3D;
    if (exterior == 0)
        return rowCol == PlotEachRow ? Exterior3DEachRow : Exterior3DEachCol;
    if (exterior == 1)
        return rowCol == PlotEachRow ? Interior3DEachRow : Interior3DEachCol;
    return NotScatter3D;
}

ConcreteExteriorPlotType3D NodeMatrixSubSetPlot_3D::getExteriorPlotType3D() const
{
    const int rowCol = plotRowColType();
    // The curve kind is not tested here, unlike in getConcretePlotType3D.
    if (plotExteriorInteriorType() != 0 || (rowCol != PlotEachRow && rowCol != PlotEachCol))
        return NotExterior3D;
    // 0 item number (whatever the numeric flag says), 1 text, 2 numeric.
    auto kind = [](const QString& guid, bool numeric) {
        if (guid == plotAxisNumberFromOne())
            return 0;
        return numeric ? 2 : 1;
    };
    const int x = kind(axisXGUID(), axisXIsNum());
    const int y = kind(axisYGUID(), axisYIsNum());
    // One number from 0 to 17: the X kind in steps of 6, the Y kind in steps of 2, and the row or
    // column mode, taken as 0 or 1. Numeric X with text Y gives 6*2 + 2*1 = 14 for mode 0 and 15
    // for mode 1. The number sets in the axis getters below depend on this formula.
    return ConcreteExteriorPlotType3D(6 * x + 2 * y + rowCol);
}

// ---------------------------------------------------------------- axis contents

template <typename Take>
void NodeMatrixSubSetPlot_3D::forTakenCols(Take take) const
{
    const NodeMatrix* parent = getParentMatrix();
    if (!parent)
        return;
    // take receives parent positions in ascending order, whatever the order of the selection. With
    // parent columns A, B, C, D and a selection of D, B it is called with 1 and then 3. A selected
    // GUID that the parent lacks causes no call.
    const QSet<QString> mine = toSet(getColGUIDs());
    const QStringList& all = parent->getColGUIDs();
    for (int i = 0; i < all.size(); ++i) {
        if (mine.contains(all[i]))
            take(i);
    }
}

template <typename Take>
void NodeMatrixSubSetPlot_3D::forTakenRows(Take take) const
{
    const NodeMatrix* parent = getParentMatrix();
    if (!parent)
        return;
    const QSet<QString> mine = toSet(getRowGUIDs());
    const QStringList& all = parent->getRowGUIDs();
    for (int i = 0; i < all.size(); ++i) {
        if (mine.contains(all[i]))
            take(i);
    }
}

namespace {

// Keeps what the vector held, zero-fills up to n, then overwrites the start.
template <typename Vec>
void storeFront(Vec& out, arma::uword n, const std::vector<double>& taken)
{
    // Armadillo's resize keeps the old elements, which set_size does not promise. A vector of 9,
    // 9, 9 with n = 5 and taken values 1, 2 becomes 1, 2, 9, 0, 0.
    out.resize(n);
    for (size_t k = 0; k < taken.size() && k < n; ++k)
        out(arma::uword(k)) = taken[k];
}

} // namespace

void NodeMatrixSubSetPlot_3D::getSelectedAxisXContents(arma::Row<double>& values) const
{
    const NodeMatrix* parent = getParentMatrix();
    // 12 to 17 are the types with a numeric X axis (6*2 and up). On this and the later early
    // return, values keeps what the caller passed in.
    if (!parent || !isIn(getExteriorPlotType3D(), {12, 13, 14, 15, 16, 17}))
        return;
    const int xRow = parent->getXrowGUIDs().indexOf(axisXGUID());
    const arma::Mat<double>* x = parent->getX();
    if (xRow < 0 || !x || arma::uword(xRow) >= x->n_rows)
        return;
    std::vector<double> taken;
    forTakenCols([&](int i) {
        // Positions ascend, so if X has fewer columns than the parent lists, only values at the
        // end are dropped and the earlier ones stay aligned with their columns.
        if (arma::uword(i) < x->n_cols)
            taken.push_back((*x)(arma::uword(xRow), arma::uword(i)));
    });
    storeFront(values, arma::uword(getColGUIDs().size()), taken);
}

void NodeMatrixSubSetPlot_3D::getSelectedAxisXContents(QStringList& labels) const
{
    const NodeMatrix* parent = getParentMatrix();
    // Types 6 to 11 have a text X axis. Labels are appended, so the caller's earlier entries stay
    // in front.
    if (!parent || !isIn(getExteriorPlotType3D(), {6, 7, 8, 9, 10, 11}))
        return;
    const int nameRow = parent->getColNamesGUIDs().indexOf(axisXGUID());
    if (nameRow < 0 || nameRow >= parent->getColNames().size())
        return;
    const QStringList& names = parent->getColNames()[nameRow];
    forTakenCols([&](int i) { labels << names.value(i); });
}

void NodeMatrixSubSetPlot_3D::getSelectedAxisYContents(arma::Col<double>& values) const
{
    const NodeMatrix* parent = getParentMatrix();
    // A numeric Y axis leaves a remainder of 4 or 5 after division by 6; 10, for example, is 6*1 +
    // 2*2 + 0, text X with numeric Y. A text Y axis leaves 2 or 3, which gives the set in the
    // overload for labels.
    if (!parent || !isIn(getExteriorPlotType3D(), {4, 5, 10, 11, 16, 17}))
        return;
    const int yCol = parent->getYcolGUIDs().indexOf(axisYGUID());
    const arma::Mat<double>* y = parent->getY();
    if (yCol < 0 || !y || arma::uword(yCol) >= y->n_cols)
        return;
    std::vector<double> taken;
    forTakenRows([&](int i) {
        if (arma::uword(i) < y->n_rows)
            taken.push_back((*y)(arma::uword(i), arma::uword(yCol)));
    });
    storeFront(values, arma::uword(getRowGUIDs().size()), taken);
}

void NodeMatrixSubSetPlot_3D::getSelectedAxisYContents(QStringList& labels) const
{
    const NodeMatrix* parent = getParentMatrix();
    if (!parent || !isIn(getExteriorPlotType3D(), {2, 3, 8, 9, 14, 15}))
        return;
    const int nameCol = parent->getRowNamesGUIDs().indexOf(axisYGUID());
    if (nameCol < 0 || nameCol >= parent->getRowNames().size())
        return;
    const QStringList& names = parent->getRowNames()[nameCol];
    forTakenRows([&](int i) { labels << names.value(i); });
}

void NodeMatrixSubSetPlot_3D::getSelectedColNames(QStringList& labels, int source) const
{
    const NodeMatrix* parent = getParentMatrix();
    if (!parent)
        return;
    if (source == -1) {
        // Numbers the selection itself from 1, not the positions in the parent: three selected
        // columns give 1, 2, 3 wherever they lie.
        for (int i = 1; i <= getColGUIDs().size(); ++i)
            labels << QStringLiteral("%1").arg(i);
        return;
    }
    QStringList built;
    const int nameRows = parent->getColNames().size();
    // source runs through the name rows first and then on through the rows of X. With two name
    // rows, source 3 means X row 3 - 2 = 1.
    if (source >= 0 && source < nameRows) {
        built = parent->getColNames()[source];
    } else {
        const arma::Mat<double>* x = parent->getX();
        const int xRow = source - nameRows;
        if (source < 0 || !x || arma::uword(xRow) >= x->n_rows)
            return;
        for (arma::uword c = 0; c < x->n_cols; ++c)
            built << QStringLiteral("%1").arg((*x)(arma::uword(xRow), c));
    }
    forTakenCols([&](int i) { labels << built.value(i); });
}

void NodeMatrixSubSetPlot_3D::getSelectedRowNames(QStringList& labels, int source) const
{
    const NodeMatrix* parent = getParentMatrix();
    if (!parent)
        return;
    if (source == -1) {
        for (int i = 1; i <= getRowGUIDs().size(); ++i)
            labels << QStringLiteral("%1").arg(i);
        return;
    }
    QStringList built;
    const int nameCols = parent->getRowNames().size();
    if (source >= 0 && source < nameCols) {
        built = parent->getRowNames()[source];
    } else {
        const arma::Mat<double>* y = parent->getY();
        // Rows count the same way, with the columns of Y continuing after the row name columns.
        const int yCol = source - nameCols;
        if (source < 0 || !y || arma::uword(yCol) >= y->n_cols)
            return;
        for (arma::uword r = 0; r < y->n_rows; ++r)
            built << QStringLiteral("%1").arg((*y)(r, arma::uword(yCol)));
    }
    forTakenRows([&](int i) { labels << built.value(i); });
}

void NodeMatrixSubSetPlot_3D::getSelectedYsValue(arma::Col<double>& values) const
{
    const NodeMatrix* parent = getParentMatrix();
    if (!parent)
        return;
    const int yCol = parent->getYcolGUIDs().indexOf(interiorScatterSymbolColGUID());
    const arma::Mat<double>* y = parent->getY();
    if (yCol < 0 || !y || arma::uword(yCol) >= y->n_cols)
        return;
    std::vector<double> taken;
    forTakenRows([&](int i) {
        if (arma::uword(i) < y->n_rows)
            taken.push_back((*y)(arma::uword(i), arma::uword(yCol)));
    });
    // Sized by the values found, not by the selection as in the axis getters, so nothing is padded
    // and old contents are discarded.
    values.set_size(arma::uword(taken.size()));
    for (size_t k = 0; k < taken.size(); ++k)
        values(arma::uword(k)) = taken[k];
}

// ---------------------------------------------------------------- copying

void NodeMatrixSubSetPlot_3D::CloneFrom(const NodeBase& other)
{
    // Copying a node onto itself would replace records in the very map being walked.
    if (&other == this)
        return;
    NodeMatrixSubSet::CloneFrom(other);
    // The plot settings sit in the second base, which a NodeBase reference reaches only by a cross
    // cast. A source that is no plot leaves them as they are.
    if (const auto* plot = dynamic_cast<const PlotInterface*>(&other))
        copyPlotInterface(*plot);
    cloneTheValue(other);
}

void NodeMatrixSubSetPlot_3D::cloneTheValue(const NodeBase& other)
{
    const auto* o = qobject_cast<const NodeMatrixSubSetPlot_3D*>(&other);
    if (!o)
        return;
    m_currentScatterIndex = o->m_currentScatterIndex;
    m_currentScatterKey = o->m_currentScatterKey;
    m_plotTittleGUID = o->m_plotTittleGUID;
    m_axisXGUID = o->m_axisXGUID;
    m_axisYGUID = o->m_axisYGUID;
    m_axisZGUID = o->m_axisZGUID;
    m_scatterRootGuid = o->m_scatterRootGuid;
    m_scatterLegendGuid = o->m_scatterLegendGuid;
    m_selectX = o->m_selectX;
    m_selectY = o->m_selectY;
    m_selectZ = o->m_selectZ;
    m_markSamplesOrVariables = o->m_markSamplesOrVariables;
    m_markedColGuids = o->m_markedColGuids;
    m_markedRowGuids = o->m_markedRowGuids;
    m_markedColGuidsExterior = o->m_markedColGuidsExterior;
    m_markedRowGuidsExterior = o->m_markedRowGuidsExterior;
    for (auto it = o->m_mapSavedProperty.cbegin(); it != o->m_mapSavedProperty.cend(); ++it) {
        // Each record is cloned, so each node can destroy its own. Keys known only to this node
        // keep their records.
        if (it.value())
            savedPropertyInsert(it.key(), clonePlotProperty(*it.value()));
    }
    setIconToThis();
}

} // namespace Interfaces
} // namespace VLT
