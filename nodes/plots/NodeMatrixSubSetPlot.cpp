/*
 * Keeps the display settings of a plot over part of a matrix as property records in maps that own
 * them. Records for the title, axes, legend, canvas and curve-type roots sit under fixed keys,
 * while curve records sit under row or column GUIDs or under generated keys. Construction sets the
 * plot types, then the fixed keys, then the records, because each step reads the one before.
 * Deletions in the matrix reset the choices that depended on them and renew the description, and
 * copying gives the new node its own records under the same keys.
 */
#include "plots/NodeMatrixSubSetPlot.h"

#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "prefs/Icons.h"

#include <QUuid>

#include <algorithm>

namespace VLT {
namespace Interfaces {

namespace {

// The factory makes a plot without matrix or selection, so no curve records exist at first.
const NodeFactoryRegistrar registration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeMatrixSubSetPlot}, []() -> NodeBase* {
        return new NodeMatrixSubSetPlot(NodeFactrory::tr("SubSetPlot"), PlotEachRow, PlotLine, nullptr,
                                        QStringList(), QStringList(), nullptr);
    });

QString newKey()
{
    return QUuid::createUuid().toString();
}

// Gives null both for a missing key and for a record of another type, so callers need a single
// test.
template <typename T>
T* record(const QMap<QString, PropertyBase*>& map, const QString& key)
{
    return dynamic_cast<T*>(map.value(key));
}

// qDeleteAll frees the records but leaves their pointers in the map, so the map has to be cleared
// right after.
template <typename Map>
void destroyAll(Map& map)
{
    qDeleteAll(map);
    map.clear();
}

// Takes over the record and frees the one it replaces, since inserting into the map alone would
// leak it. Raw pointers to the former record are invalid afterwards. A null value changes nothing:
// an existing record under the key stays.
template <typename Map, typename T>
void insertOwned(Map& map, const QString& key, std::unique_ptr<T> value)
{
    if (!value)
        return;
    delete map.value(key, nullptr);
    map.insert(key, value.release());
}

} // namespace

// ---------------------------------------------------------------- info record

NodeMatrixSubSetPlotInfo::NodeMatrixSubSetPlotInfo(QObject* parent) : QObject(parent) {}

// Two lines of text, for example "Plot Type:Line" and "Row/Column Priority:Plot each Row", each
// ended by a line break. exteriorInteriorType is not part of it.
QString NodeMatrixSubSetPlotInfo::value() const
{
    return tr("Plot Type:") + plotType + QLatin1Char('\n') + tr("Row/Column Priority:") + rowColType
           + QLatin1Char('\n');
}

// A QObject cannot be copied by assignment, so the fields are taken over one by one.
void NodeMatrixSubSetPlotInfo::CloneFrom(const NodeMatrixSubSetPlotInfo& other)
{
    plotType = other.plotType;
    rowColType = other.rowColType;
    exteriorInteriorType = other.exteriorInteriorType;
}

// ---------------------------------------------------------------- construction

NodeMatrixSubSetPlot::NodeMatrixSubSetPlot(const QString& name, NodeBase* parent) : NodeMatrixSubSet(name, parent)
{
    // This constructor makes no property records. Whoever uses it sets the plot types and calls
    // initPlotProperty afterwards.
    initGUID();
    connectTo();
    m_nNodeType = NT_NodeMatrixSubSetPlot;
    initMembers();
}

NodeMatrixSubSetPlot::NodeMatrixSubSetPlot(const QString& name, PlotRowColType rowColType, PlotCurveType curveType,
                                           NodeMatrix* matrix, const QVector<int>& rows, const QVector<int>& cols,
                                           NodeBase* parent)
    : NodeMatrixSubSet(name, matrix, rows, cols, parent)
{
    // Both types come before everything else: initPlotProperty picks the records by them and
    // initMembers picks the icon.
    m_plotRowColType = rowColType;
    m_plotCurveType = curveType;
    initGUID();
    connectTo();
    m_nNodeType = NT_NodeMatrixSubSetPlot;
    // Must follow initGUID, because the shared records are stored under the keys set there.
    initPlotProperty();
    initMembers();
}

NodeMatrixSubSetPlot::NodeMatrixSubSetPlot(const QString& name, PlotRowColType rowColType, PlotCurveType curveType,
                                           NodeMatrix* matrix, const QStringList& rowGUIDs,
                                           const QStringList& colGUIDs, NodeBase* parent)
    : NodeMatrixSubSet(name, matrix, rowGUIDs, colGUIDs, parent)
{
    // Same order as in the constructor above, for the same reasons.
    m_plotRowColType = rowColType;
    m_plotCurveType = curveType;
    initGUID();
    connectTo();
    m_nNodeType = NT_NodeMatrixSubSetPlot;
    initPlotProperty();
    initMembers();
}

NodeMatrixSubSetPlot::~NodeMatrixSubSetPlot()
{
    // Sent first, so that directly connected receivers still find the records. The maps hold plain
    // pointers and free nothing by themselves, hence the clears that follow.
    EmitSignal_aboutToBeDeleted();
    savedMarkOneByOnePropertyClear();
    savedLineObjPropertyClear();
    savedTextObjPropertyClear();
    savedPropertyClear();
}

// The keys are the same in every plot and need to be unique only within m_mapSavedProperty. Two
// equal keys would make the second record replace and free the first.
void NodeMatrixSubSetPlot::initGUID()
{
    m_plotTittleGUID = QStringLiteral("m_plotTittleGUID");
    m_axisXGUID = QStringLiteral("m_axisXGUID");
    m_axisYGUID = QStringLiteral("m_axisYGUID");
    m_axisY2GUID = QStringLiteral("m_axisY2GUID");
    m_legendGUID = QStringLiteral("m_legendGUID");
    m_canvasGUID = QStringLiteral("m_canvasGUID");
    m_lineRootPropertyGUID = QStringLiteral("m_lineRootPropertyGUID");
    m_dotRootPropertyGUID = QStringLiteral("m_dotRootPropertyGUID");
    m_dotRootProperty2GUID = QStringLiteral("m_dotRootProperty2GUID");
    m_dotRootPropertyPredictionGUID = QStringLiteral("m_dotRootPropertyPredictionGUID");
    m_areaRootPropertyGUID = QStringLiteral("m_areaRootPropertyGUID");
    m_stickRootPropertyGUID = QStringLiteral("m_stickRootPropertyGUID");
    m_barRootPropertyGUID = QStringLiteral("m_barRootPropertyGUID");
}

// Follows deletions reported by the base class, so that settings and description do not keep
// referring to rows or columns that are gone.
void NodeMatrixSubSetPlot::connectTo()
{
    connect(this, &NodeMatrixSubSet::signal_deletedGUIDs, this, &NodeMatrixSubSetPlot::slot_deletedGUIDs);
    connect(this, &NodeMatrixSubSet::singal_deletedFixColGUIDs, this,
            &NodeMatrixSubSetPlot::slot_deletedFixColGUIDs);
    connect(this, &NodeMatrixSubSet::singal_deletedFixRowGUIDs, this,
            &NodeMatrixSubSetPlot::slot_deletedFixRowGUIDs);
}

void NodeMatrixSubSetPlot::initMembers()
{
    // The icon depends on the curve type at this moment; a constructor that sets the type later
    // has to call setIconToThis again.
    setIconToThis();
    setProperty("IsOrthNode", false);
    setProperty("IsNeedGraphicalAction", true);
    setProperty("IsNeedSynchronous", true);
}

void NodeMatrixSubSetPlot::setIconToThis()
{
    SetIcon(Icons::Instance()->getPlotTypeIcon(plotCurveType()));
}

// ---------------------------------------------------------------- records

const QStringList& NodeMatrixSubSetPlot::getGUIDs() const
{
    // One curve is drawn per GUID in this list. Any type other than PlotEachRow counts as plotting
    // by column.
    return plotRowColType() != PlotEachRow ? getColGUIDs() : getRowGUIDs();
}

// Replaces the shared records even when they exist, so edits to title, axes, legend or canvas are
// lost.
void NodeMatrixSubSetPlot::initInnateProperty()
{
    addInnateProperty(true);
}

// Puts the shared records in place. With replace false, records already in the map are kept and
// just the missing ones are added.
void NodeMatrixSubSetPlot::addInnateProperty(bool replace)
{
    // When the key is taken and replace is false, the new record is simply freed as r goes out of
    // scope.
    auto put = [&](const QString& key, std::unique_ptr<PropertyBase> r) {
        if (replace || !m_mapSavedProperty.contains(key))
            savedPropertyInsert(key, std::move(r));
    };
    put(m_plotTittleGUID, std::make_unique<PlotTittleProperty>());
    put(m_axisXGUID, std::make_unique<axisXProperty>());
    put(m_canvasGUID, std::make_unique<CanvasProperty>());
    put(m_lineRootPropertyGUID, std::make_unique<LineRootProperty>());
    put(m_dotRootPropertyGUID, std::make_unique<DotRootProperty>());
    put(m_dotRootProperty2GUID, std::make_unique<DotRootProperty2>());
    put(m_dotRootPropertyPredictionGUID, std::make_unique<DotRootPropertyPrediction>());
    put(m_areaRootPropertyGUID, std::make_unique<AreaRootProperty>());
    put(m_stickRootPropertyGUID, std::make_unique<StickRootProperty>());
    put(m_barRootPropertyGUID, std::make_unique<BarRootProperty>());
    auto legend = std::make_unique<LegendProperty>();
    // Read at the moment the record is made. Changing bIsAlgorithmPlot later does not move a
    // legend already stored.
    if (bIsAlgorithmPlot) {
        // Result plots draw their legend inside the canvas, top right.
        legend->bLegendOutside = false;
        legend->m_vAlign = 3;
        legend->m_hAlign = 1;
    }
    put(m_legendGUID, std::move(legend));
    put(m_axisYGUID, std::make_unique<axisYProperty>());
    // Has to come last, since it looks up the root records stored above.
    modifyRootProprties();
}

// Sets the title choice of the root records to 0 when the matrix has no names on the side that is
// plotted: row names for PlotEachRow, column names otherwise. Without a matrix, or with names
// present, the records stay as they are.
void NodeMatrixSubSetPlot::modifyRootProprties()
{
    const NodeMatrix* matrix = getParentMatrix();
    if (!matrix)
        return;
    const bool noNames =
        plotRowColType() == PlotEachRow ? matrix->getRowNames().isEmpty() : matrix->getColNames().isEmpty();
    if (!noNames)
        return;
    if (auto* r = record<LineRootProperty>(m_mapSavedProperty, m_lineRootPropertyGUID))
        r->m_lineTitleComboBox = 0;
    if (auto* r = record<DotRootProperty>(m_mapSavedProperty, m_dotRootPropertyGUID))
        r->m_dotTitleComboBox = 0;
    if (auto* r = record<AreaRootProperty>(m_mapSavedProperty, m_areaRootPropertyGUID))
        r->m_areaTitleComboBox = 0;
    if (auto* r = record<StickRootProperty>(m_mapSavedProperty, m_stickRootPropertyGUID))
        r->m_stickTitleComboBox = 0;
    if (auto* r = record<BarRootProperty>(m_mapSavedProperty, m_barRootPropertyGUID))
        r->m_barTitleComboBox = 0;
}

// Makes the record for one curve. Null means that the curve type has no record per curve, as with
// the 3-D types, or that it is a scatter plot and scatterAsDots is false.
std::unique_ptr<PropertyBase> NodeMatrixSubSetPlot::newCurveProperty(bool reset, bool scatterAsDots) const
{
    switch (plotCurveType()) {
    case PlotLine: return std::make_unique<LineProperty>(reset);
    case PlotDotLine: {
        // A line with dots is an ordinary line record with its symbols switched on, so code that
        // looks for a LineProperty finds both kinds.
        auto r = std::make_unique<LineProperty>(reset);
        r->m_bEnableSymbol = true;
        return r;
    }
    case PlotScatter:
        if (scatterAsDots)
            return std::make_unique<DotProperty>(reset);
        return nullptr;
    case PlotArea: return std::make_unique<AreaProperty>(reset);
    case PlotStick: return std::make_unique<StickProperty>(reset);
    case PlotBar: return std::make_unique<BarProperty>(reset);
    default: return nullptr;
    }
}

// Makes the records for the current plot types, first those of the curves and then the shared
// ones. The types, the selection and the fixed keys must be set before.
void NodeMatrixSubSetPlot::initPlotProperty()
{
    const QStringList keys = getGUIDs();
    switch (plotCurveType()) {
    case PlotScatter:
        // Here the series follow the rows and not the column GUIDs. The early return is right
        // because the called method adds the shared records itself and, unlike initInnateProperty,
        // keeps existing ones.
        if (plotRowColType() == PlotEachCol && plotExteriorInteriorType() == 1) {
            setInteriorScatterColGUIDs();
            return;
        }
        Q_FALLTHROUGH();
    case PlotLine:
    case PlotDotLine:
    case PlotArea:
    case PlotStick:
    case PlotBar:
        // The first curve alone gets reset as true: three keys give true, false, false.
        for (int i = 0; i < keys.size(); ++i)
            savedPropertyInsert(keys[i], newCurveProperty(i == 0, true));
        break;
    case PlotScatter3D:
        // A 3-D plot has one record for the whole plot, so it gets a generated key that is
        // remembered in a member.
        m_scatter3DPropertyGUID = newKey();
        savedPropertyInsert(m_scatter3DPropertyGUID, std::make_unique<Scatter3DProperty>());
        break;
    case PlotSurface3D:
        m_surface3DPropertyGUID = newKey();
        savedPropertyInsert(m_surface3DPropertyGUID, std::make_unique<Surface3DProperty>());
        break;
    default: break;
    }
    initInnateProperty();
}

// Adds records for curves that have none and leaves existing ones untouched, for instance after
// the selection has grown.
void NodeMatrixSubSetPlot::addMissingCurveProperties()
{
    const QStringList keys = getGUIDs();
    // True when no curve has a record yet. With keys A, B, C and a record for B, A and C are both
    // made with reset false; with no records at all, A gets true and the others false.
    bool first = std::none_of(keys.begin(), keys.end(),
                              [this](const QString& k) { return m_mapSavedProperty.contains(k); });
    for (const QString& key : keys) {
        if (m_mapSavedProperty.contains(key))
            continue;
        std::unique_ptr<PropertyBase> r = newCurveProperty(first, true);
        // The result depends on the curve type and not on the key, so null for one key means null
        // for all the rest.
        if (!r)
            return;
        savedPropertyInsert(key, std::move(r));
        first = false;
    }
}

// Rebuilds one dot series per selected row. Row GUIDs are not used as keys; each series gets a
// generated one, kept in row order in m_interiorScatterColGUIDs.
void NodeMatrixSubSetPlot::setInteriorScatterColGUIDs()
{
    // Only the former series go: title, axes, legend and canvas stay as they are.
    for (const QString& key : qAsConst(m_interiorScatterColGUIDs))
        savedPropertyRemove(key);
    m_interiorScatterColGUIDs.clear();
    // Four rows give four keys, and the first record alone is made with reset true.
    for (int i = 0; i < getRowGUIDs().size(); ++i) {
        const QString key = newKey();
        m_interiorScatterColGUIDs << key;
        savedPropertyInsert(key, std::make_unique<DotProperty>(i == 0));
    }
    addInnateProperty(false);
}

// Makes the records of a group of n dot series. The caller must already have appended the first
// key, as keys.last() is read at once. With n = 3 two more keys are appended; with n of 1 or less
// just the first record is made.
void NodeMatrixSubSetPlot::addDotGroup(QStringList& keys, int n, bool firstReset, const QColor* firstColor,
                                       const QColor& color)
{
    auto first = std::make_unique<DotProperty>(firstReset);
    // Without firstColor the first series keeps the colour that DotProperty gave it; the later
    // ones take color.
    if (firstColor)
        first->m_symbolBrushColor = first->m_symbolPenColor = *firstColor;
    savedPropertyInsert(keys.last(), std::move(first));
    for (int i = 1; i < n; ++i) {
        const QString key = newKey();
        keys << key;
        auto r = std::make_unique<DotProperty>(false);
        r->m_symbolBrushColor = r->m_symbolPenColor = color;
        savedPropertyInsert(key, std::move(r));
    }
}

// Appends n keys to m_guids1, with n at least 1. The first series keeps its own colour and the
// others are blue. Keys from earlier calls stay in the list.
void NodeMatrixSubSetPlot::setGuid1Proprty(int n)
{
    m_guids1 << newKey();
    addDotGroup(m_guids1, n, true, nullptr, Qt::blue);
}

void NodeMatrixSubSetPlot::setGuid2Proprty(int n)
{
    // Passed both as the first colour and as the colour of the rest, so the whole group is red.
    const QColor red(Qt::red);
    m_guids2 << newKey();
    addDotGroup(m_guids2, n, true, &red, red);
}

void NodeMatrixSubSetPlot::setGuid1Guid2Proprty(int n)
{
    const QColor red(Qt::red);
    // Both groups get their first key before any record is made.
    m_guids1 << newKey();
    m_guids2 << newKey();
    addDotGroup(m_guids1, n, true, nullptr, Qt::blue);
    addDotGroup(m_guids2, n, true, &red, red);
}

// The flag stored with the matrix also decides which marks markedDataGUIDsChangedSlot keeps. The
// matrix is not deleted by this class.
void NodeMatrixSubSetPlot::setCurrentPlotNodeMatrix(NodeMatrix* matrix, bool rowOrCol)
{
    m_currentPlotNodeMatrix = matrix;
    m_bCurrentPlotNodeMatrixRowOrCol = rowOrCol;
}

NodeMatrix* NodeMatrixSubSetPlot::currentPlotNodeMatrix() const { return m_currentPlotNodeMatrix; }
NodeMatrix* NodeMatrixSubSetPlot::currentPlotNodeMatrix2() const { return m_currentPlotNodeMatrix2; }
void NodeMatrixSubSetPlot::setCurrentPlotNodeMatrix2(NodeMatrix* matrix) { m_currentPlotNodeMatrix2 = matrix; }

void NodeMatrixSubSetPlot::savedPropertyClear() { destroyAll(m_mapSavedProperty); }

// Frees the record before erasing its entry; an unknown key is ignored.
void NodeMatrixSubSetPlot::savedPropertyRemove(const QString& key)
{
    auto it = m_mapSavedProperty.find(key);
    if (it == m_mapSavedProperty.end())
        return;
    delete it.value();
    m_mapSavedProperty.erase(it);
}

// Takes ownership; see insertOwned for null records and keys already in use.
void NodeMatrixSubSetPlot::savedPropertyInsert(const QString& key, std::unique_ptr<PropertyBase> r)
{
    insertOwned(m_mapSavedProperty, key, std::move(r));
}

// These maps own their records in the same way as m_mapSavedProperty, and the destructor empties
// all four.
void NodeMatrixSubSetPlot::savedLineObjPropertyClear() { destroyAll(m_mapSavedLineObjProperty); }
void NodeMatrixSubSetPlot::savedTextObjPropertyClear() { destroyAll(m_mapSavedTextObjProperty); }
void NodeMatrixSubSetPlot::savedMarkOneByOnePropertyClear() { destroyAll(m_mapSavedMarkOneByOneProperty); }

void NodeMatrixSubSetPlot::savedLineObjPropertyInsert(const QString& key, std::unique_ptr<LineObjectProperty> r)
{
    insertOwned(m_mapSavedLineObjProperty, key, std::move(r));
}

void NodeMatrixSubSetPlot::savedTextObjPropertyInsert(const QString& key, std::unique_ptr<TextObjectProperty> r)
{
    insertOwned(m_mapSavedTextObjProperty, key, std::move(r));
}

void NodeMatrixSubSetPlot::savedMarkOneByOnePropertyInsert(const QString& key,
                                                           std::unique_ptr<MarkOneByOneProperty> r)
{
    insertOwned(m_mapSavedMarkOneByOneProperty, key, std::move(r));
}

// ---------------------------------------------------------------- hooks

PropertyBase* NodeMatrixSubSetPlot::getProperty1() { return nullptr; }
// The getters of this group answer null or an empty string and do not read the fields filled by
// the setters below, so callers must be ready for null.
PropertyBase* NodeMatrixSubSetPlot::getProperty2() { return nullptr; }
QString NodeMatrixSubSetPlot::getCurveGUID1() { return QString(); }
QString NodeMatrixSubSetPlot::getCurveGUID2() { return QString(); }
NodeMatrix* NodeMatrixSubSetPlot::getNodeMatrix1() { return nullptr; }
NodeMatrix* NodeMatrixSubSetPlot::getNodeMatrix2() { return nullptr; }
NodeMatrix* NodeMatrixSubSetPlot::getNodeMatrix1y() { return nullptr; }
NodeMatrix* NodeMatrixSubSetPlot::getNodeMatrix2y() { return nullptr; }
void NodeMatrixSubSetPlot::setNodeMatrix1(NodeMatrix* matrix) { m_nodeMatrix1 = matrix; }
void NodeMatrixSubSetPlot::setNodeMatrix2(NodeMatrix* matrix) { m_nodeMatrix2 = matrix; }
void NodeMatrixSubSetPlot::setNodeMatrix1y(NodeMatrix* matrix) { m_nodeMatrix1y = matrix; }
void NodeMatrixSubSetPlot::setNodeMatrix2y(NodeMatrix* matrix) { m_nodeMatrix2y = matrix; }

// ---------------------------------------------------------------- marking and deletions

void NodeMatrixSubSetPlot::markedDataGUIDsChangedSlot(QStringList& guids, bool rowOrCol)
{
    // The list is remembered just when it concerns the side this plot shows, rows or columns. The
    // signal below goes out in either case.
    if (rowOrCol == m_bCurrentPlotNodeMatrixRowOrCol)
        m_markedDataGUIDs = guids;
    emit markThisSignal(guids, rowOrCol);
}

// The deleted GUIDs do not matter here: the text is rebuilt from the current selection, ranges
// included.
void NodeMatrixSubSetPlot::slot_deletedGUIDs(QStringList guids, bool isRow)
{
    Q_UNUSED(guids)
    Q_UNUSED(isRow)
    resetDescription(true);
}

// Handles the removal of fixed rows. Choices by index go back to 0, since an index may no longer
// point at the same entry, and an X axis taken from a deleted row falls back to
// plotAxisNumberFromOne().
void NodeMatrixSubSetPlot::slot_deletedFixRowGUIDs(QStringList guids)
{
    setIndexTo0(true);
    if (!axisXGUID().isEmpty() && guids.contains(axisXGUID()))
        setAxisXGUID(plotAxisNumberFromOne());
    resetDescription(true);
}

// The same for fixed columns, with one more dependant: the column that gives the interior scatter
// its symbols, which is cleared and not replaced.
void NodeMatrixSubSetPlot::slot_deletedFixColGUIDs(QStringList guids)
{
    setIndexTo0(false);
    if (!interiorScatterSymbolColGUID().isEmpty() && guids.contains(interiorScatterSymbolColGUID()))
        setInteriorScatterSymbolColGUID(QString());
    else if (!axisXGUID().isEmpty() && guids.contains(axisXGUID()))
        setAxisXGUID(plotAxisNumberFromOne());
    resetDescription(true);
}

// Resets the stored choices that go by the deleted side. For rows, type 0 resets the label index
// of a scatter plot and type 1 resets the curve titles; for columns the two numbers swap. So one
// call does at most one of the two.
void NodeMatrixSubSetPlot::setIndexTo0(bool isRow)
{
    const int r = plotRowColType();
    if (plotCurveType() == PlotScatter && r == (isRow ? 0 : 1)) {
        if (auto* dot = record<DotRootProperty>(m_mapSavedProperty, m_dotRootPropertyGUID))
            dot->m_selectedLabelsIndex = 0;
    }
    if (r != (isRow ? 1 : 0))
        return;
    // The title choice is reset in each of the five root records whatever the current curve type;
    // records that are missing are skipped.
    if (auto* p = record<DotRootProperty>(m_mapSavedProperty, m_dotRootPropertyGUID))
        p->m_dotTitleComboBox = 0;
    if (auto* p = record<LineRootProperty>(m_mapSavedProperty, m_lineRootPropertyGUID))
        p->m_lineTitleComboBox = 0;
    if (auto* p = record<BarRootProperty>(m_mapSavedProperty, m_barRootPropertyGUID))
        p->m_barTitleComboBox = 0;
    if (auto* p = record<StickRootProperty>(m_mapSavedProperty, m_stickRootPropertyGUID))
        p->m_stickTitleComboBox = 0;
    if (auto* p = record<AreaRootProperty>(m_mapSavedProperty, m_areaRootPropertyGUID))
        p->m_areaTitleComboBox = 0;
}

// ---------------------------------------------------------------- description

void NodeMatrixSubSetPlot::resetDescription(bool full)
{
    switch (plotCurveType()) {
    case PlotLine: m_plotInfo.plotType = tr("Line"); break;
    case PlotScatter: m_plotInfo.plotType = tr("Scatter"); break;
    case PlotArea: m_plotInfo.plotType = tr("Area"); break;
    case PlotStick: m_plotInfo.plotType = tr("Stick"); break;
    case PlotBar: m_plotInfo.plotType = tr("Bar"); break;
    case PlotScatter3D: m_plotInfo.plotType = tr("Scatter (3D)"); break;
    case PlotSurface3D: m_plotInfo.plotType = tr("Surface (3D)"); break;
    default: m_plotInfo.plotType = tr("Unknown"); break;
    }
    m_plotInfo.exteriorInteriorType =
        plotExteriorInteriorType() == 0 ? tr("External Plot") : tr("Internal Plot");
    m_plotInfo.rowColType = plotRowColType() == PlotEachRow ? tr("Plot each Row") : tr("Plot each Col");
    info.kind = tr("Plot");
    // The short text, which stays in use when the counts below cannot be had.
    QString text = m_plotInfo.value() + QLatin1Char('\n');

    const NodeType type = GetNodeType();
    // Compares the exact node type, so a derived plot with a type of its own gets the short text.
    const bool plotOfSelection =
        type == NT_NodeMatrixSubSetPlot || type == NT_NodeMatrixRowSetPlot || type == NT_NodeMatrixColSetPlot;
    // fillInfoCounts comes last in the test and therefore runs just for a suitable plot with rows
    // and columns.
    if (plotOfSelection && !rowGUIDs.isEmpty() && !colGUIDs.isEmpty() && fillInfoCounts()) {
        // With full false the ranges from an earlier call remain in info.
        if (full) {
            info.rowRange = getRowRang();
            info.colRange = getColRang();
        }
        text = m_plotInfo.value() + QLatin1Char('\n') + info.value();
    }
    // The text is set before the signal, so receivers read the new one.
    SetDescription(text);
    emit signal_descriptionChanged(this);
}

// ---------------------------------------------------------------- copying

void NodeMatrixSubSetPlot::CloneFrom(const NodeBase& other)
{
    // Copying onto itself would lose the records: cloneTheValue empties the maps before it reads
    // them from the source.
    if (&other == this)
        return;
    NodeMatrixSubSet::CloneFrom(other);
    // Comes before cloneTheValue, which ends by choosing the icon from the curve type.
    if (const auto* plot = dynamic_cast<const PlotInterface*>(&other))
        copyPlotInterface(*plot);
    cloneTheValue(other);
}

// Copies what belongs to this class. A source of another kind changes nothing here.
void NodeMatrixSubSetPlot::cloneTheValue(const NodeBase& other)
{
    const auto* o = qobject_cast<const NodeMatrixSubSetPlot*>(&other);
    if (!o)
        return;
    m_optimal = o->m_optimal;
    m_selectX = o->m_selectX;
    m_selectY = o->m_selectY;
    m_selectZ = o->m_selectZ;
    m_markSamplesOrVariables = o->m_markSamplesOrVariables;
    // The keys travel together with the records below, which are stored under the same keys; a key
    // that differed would find no record.
    m_plotTittleGUID = o->m_plotTittleGUID;
    m_axisXGUID = o->m_axisXGUID;
    m_axisYGUID = o->m_axisYGUID;
    m_axisY2GUID = o->m_axisY2GUID;
    m_legendGUID = o->m_legendGUID;
    m_canvasGUID = o->m_canvasGUID;
    m_lineRootPropertyGUID = o->m_lineRootPropertyGUID;
    m_dotRootPropertyGUID = o->m_dotRootPropertyGUID;
    m_dotRootProperty2GUID = o->m_dotRootProperty2GUID;
    m_dotRootPropertyPredictionGUID = o->m_dotRootPropertyPredictionGUID;
    m_areaRootPropertyGUID = o->m_areaRootPropertyGUID;
    m_stickRootPropertyGUID = o->m_stickRootPropertyGUID;
    m_barRootPropertyGUID = o->m_barRootPropertyGUID;
    m_scatter3DPropertyGUID = o->m_scatter3DPropertyGUID;
    m_surface3DPropertyGUID = o->m_surface3DPropertyGUID;
    // The matrix pointers are taken over as they are, so the copy refers to the same matrices as
    // the source.
    m_currentPlotNodeMatrix = o->m_currentPlotNodeMatrix;
    m_currentPlotNodeMatrix2 = o->m_currentPlotNodeMatrix2;
    m_bCurrentPlotNodeMatrixRowOrCol = o->m_bCurrentPlotNodeMatrixRowOrCol;
    m_nodeMatrix1 = o->m_nodeMatrix1;
    m_nodeMatrix2 = o->m_nodeMatrix2;
    m_nodeMatrix1y = o->m_nodeMatrix1y;
    m_nodeMatrix2y = o->m_nodeMatrix2y;
    m_markedDataGUIDs = o->m_markedDataGUIDs;
    m_interiorScatterColGUIDs = o->m_interiorScatterColGUIDs;
    m_guids1 = o->m_guids1;
    m_guids2 = o->m_guids2;
    m_plotInfo.CloneFrom(o->m_plotInfo);
    // The marks of prediction plots and the flags the windows read.
    for (const QByteArray& name : o->dynamicPropertyNames())
        setProperty(name.constData(), o->property(name.constData()));

    // Cleared first, so that records under keys the source does not have are gone as well.
    savedPropertyClear();
    for (auto it = o->m_mapSavedProperty.cbegin(); it != o->m_mapSavedProperty.cend(); ++it) {
        // Each record is duplicated, because both plots free their own; a shared pointer would be
        // deleted twice.
        if (it.value())
            savedPropertyInsert(it.key(), clonePlotProperty(*it.value()));
    }
    savedTextObjPropertyClear();
    // insertOwned stores no null records, so those it stored can be dereferenced here without a
    // test.
    for (auto it = o->m_mapSavedTextObjProperty.cbegin(); it != o->m_mapSavedTextObjProperty.cend(); ++it)
        savedTextObjPropertyInsert(it.key(), std::make_unique<TextObjectProperty>(*it.value()));
    savedMarkOneByOnePropertyClear();
    for (auto it = o->m_mapSavedMarkOneByOneProperty.cbegin(); it != o->m_mapSavedMarkOneByOneProperty.cend(); ++it)
        savedMarkOneByOnePropertyInsert(it.key(), std::make_unique<MarkOneByOneProperty>(*it.value()));
    savedLineObjPropertyClear();
    for (auto it = o->m_mapSavedLineObjProperty.cbegin(); it != o->m_mapSavedLineObjProperty.cend(); ++it)
        savedLineObjPropertyInsert(it.key(), std::make_unique<LineObjectProperty>(*it.value()));
    // The curve type may have changed with the copy, so the icon is chosen again.
    setIconToThis();
}

} // namespace Interfaces
} // namespace VLT
