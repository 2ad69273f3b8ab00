#pragma once
// A 2-D plot of a selection of a matrix: a matrix view that is also a plot and
// owns everything that makes the plot look as the user left it (style
// records, drawn objects, marks, choices of the plot window).

#include "matrix/NodeMatrixSubSet.h"
#include "plots/PlotInterface.h"
#include "plots/PlotProperty.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

namespace VLT {
namespace Interfaces {

class NodeMatrix;

class VELTRANEQTNODES_EXPORT NodeMatrixSubSetPlotInfo : public QObject
{
    Q_OBJECT
public:
    explicit NodeMatrixSubSetPlotInfo(QObject* parent = nullptr);

    QString plotType;
    QString rowColType;
    QString exteriorInteriorType;

    QString value() const;
    void CloneFrom(const NodeMatrixSubSetPlotInfo& other);
};

class VELTRANEQTNODES_EXPORT NodeMatrixSubSetPlot : public NodeMatrixSubSet, public PlotInterface
{
    Q_OBJECT
public:
    // An empty plot without records, for the constructors of derived plots.
    explicit NodeMatrixSubSetPlot(const QString& name, NodeBase* parent = nullptr);
    // A plot of the given rows and columns of a matrix with its records.
    NodeMatrixSubSetPlot(const QString& name, PlotRowColType rowColType, PlotCurveType curveType, NodeMatrix* matrix,
                         const QVector<int>& rows, const QVector<int>& cols, NodeBase* parent = nullptr);
    NodeMatrixSubSetPlot(const QString& name, PlotRowColType rowColType, PlotCurveType curveType, NodeMatrix* matrix,
                         const QStringList& rowGUIDs, const QStringList& colGUIDs, NodeBase* parent = nullptr);
    ~NodeMatrixSubSetPlot() override;

    using NodeMatrixSubSet::CloneFrom;
    // Copies the view, the plot settings and every record, object and mark.
    void CloneFrom(const NodeBase& other) override;
    void resetDescription(bool full) override;

    // Project file (NodeMatrixSubSetPlotXml.cpp); one override serves both bases.
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save3XML_Attributes(QXmlStreamWriter& writer) override;
    void Save3XML_Labels(QXmlStreamWriter& writer) override;
    void Read3FromXML_Content(QXmlStreamReader& reader) override;
    void Read3FromXML_Attributes(QXmlStreamAttributes& attributes) override;
    void Read3FromXML_Lables(QXmlStreamReader& reader) override;

    // Hooks of the result plots: one or two extra curves and their matrices.
    virtual PropertyBase* getProperty1();
    virtual PropertyBase* getProperty2();
    virtual QString getCurveGUID1();
    virtual QString getCurveGUID2();
    virtual NodeMatrix* getNodeMatrix1();
    virtual NodeMatrix* getNodeMatrix2();
    virtual NodeMatrix* getNodeMatrix1y();
    virtual NodeMatrix* getNodeMatrix2y();
    virtual void setNodeMatrix1(NodeMatrix* matrix);
    virtual void setNodeMatrix2(NodeMatrix* matrix);
    virtual void setNodeMatrix1y(NodeMatrix* matrix);
    virtual void setNodeMatrix2y(NodeMatrix* matrix);

    NodeMatrixSubSetPlotInfo& getInfo() { return m_plotInfo; }
    const NodeMatrixSubSetPlotInfo& getInfo() const { return m_plotInfo; }
    // Row GUIDs of the view for a plot per row, its column GUIDs otherwise.
    const QStringList& getGUIDs() const;
    QStringList getInteriorScatterColGUIDs() const { return m_interiorScatterColGUIDs; }
    // One series per row of an internal scatter per column, under fresh keys;
    // only the former series records are replaced.
    void setInteriorScatterColGUIDs();
    // Series records of one or two point groups, appended to m_guids1/m_guids2.
    void setGuid1Proprty(int n);
    void setGuid2Proprty(int n);
    void setGuid1Guid2Proprty(int n);
    // Adds a record of the curve kind for every curve that has none; none is
    // replaced. A scatter gets dots whatever its data are.
    void addMissingCurveProperties();
    void setCurrentPlotNodeMatrix(NodeMatrix* matrix, bool rowOrCol);
    NodeMatrix* currentPlotNodeMatrix() const;
    NodeMatrix* currentPlotNodeMatrix2() const;
    void setCurrentPlotNodeMatrix2(NodeMatrix* matrix);

    // Record maps: the node owns every record; a replaced record is destroyed.
    void savedPropertyClear();
    void savedPropertyRemove(const QString& key);
    // Stores record under key, destroying one held there before.
    void savedPropertyInsert(const QString& key, std::unique_ptr<PropertyBase> record);
    void savedLineObjPropertyClear();
    void savedTextObjPropertyClear();
    void savedMarkOneByOnePropertyClear();
    void savedLineObjPropertyInsert(const QString& key, std::unique_ptr<LineObjectProperty> record);
    void savedTextObjPropertyInsert(const QString& key, std::unique_ptr<TextObjectProperty> record);
    void savedMarkOneByOnePropertyInsert(const QString& key, std::unique_ptr<MarkOneByOneProperty> record);

    // Read and edited in place by the plot widget, its windows and the property panel.
    QMap<QString, PropertyBase*> m_mapSavedProperty;
    QMap<QString, MarkOneByOneProperty*> m_mapSavedMarkOneByOneProperty;
    QMap<QString, LineObjectProperty*> m_mapSavedLineObjProperty;
    QMap<QString, TextObjectProperty*> m_mapSavedTextObjProperty;

    // Keys of the fixed records.
    QString m_plotTittleGUID;
    QString m_axisXGUID;
    QString m_axisYGUID;
    QString m_axisY2GUID;
    QString m_legendGUID;
    QString m_canvasGUID;
    QString m_lineRootPropertyGUID;
    QString m_dotRootPropertyGUID;
    QString m_dotRootProperty2GUID;
    QString m_dotRootPropertyPredictionGUID;
    QString m_areaRootPropertyGUID;
    QString m_stickRootPropertyGUID;
    QString m_barRootPropertyGUID;
    QString m_scatter3DPropertyGUID;
    QString m_surface3DPropertyGUID;

    QStringList m_interiorScatterColGUIDs;
    QStringList m_markedDataGUIDs;
    // True when the marked GUIDs are row GUIDs.
    bool m_bCurrentPlotNodeMatrixRowOrCol = true;
    // Positions in the view of the rows or columns giving X, Y, Z of an internal scatter.
    int m_selectX = 0;
    int m_selectY = 1;
    int m_selectZ = 2;
    // What the mark tool marks: 0 samples, otherwise variables.
    int m_markSamplesOrVariables = 0;
    int m_optimal = -1;
    QStringList m_guids1;
    QStringList m_guids2;

signals:
    void markedDataGUIDsChangedSignal(QStringList& guids, bool rowOrCol);
    void markThisSignal(QStringList& guids, bool rowOrCol);
    // Sent at the start of a save so that a shown plot moves its drawn objects in.
    void savedObjPropertySignal();

public slots:
    virtual void markedDataGUIDsChangedSlot(QStringList& guids, bool rowOrCol);
    void slot_deletedGUIDs(QStringList guids, bool isRow);
    void slot_deletedFixRowGUIDs(QStringList guids);
    void slot_deletedFixColGUIDs(QStringList guids);

protected:
    void setIconToThis();
    // The twelve fixed records, replacing any held under their keys.
    void initInnateProperty();
    // The curve records of the curve kind, then the fixed records.
    void initPlotProperty();

private:
    void initGUID();
    void connectTo();
    void initMembers();
    void addInnateProperty(bool replace);
    void modifyRootProprties();
    void setIndexTo0(bool isRow);
    void cloneTheValue(const NodeBase& other);
    // Per-curve record of the current curve kind, null for kinds without one.
    std::unique_ptr<PropertyBase> newCurveProperty(bool reset, bool scatterAsDots) const;
    void addDotGroup(QStringList& keys, int n, bool firstReset, const QColor* firstColor, const QColor& color);
    void saveOthers(QDomDocument& doc, QDomElement& element);
    void readOthers(const QDomElement& element);

    QPointer<NodeMatrix> m_currentPlotNodeMatrix;
    QPointer<NodeMatrix> m_currentPlotNodeMatrix2;
    QPointer<NodeMatrix> m_nodeMatrix1;
    QPointer<NodeMatrix> m_nodeMatrix2;
    QPointer<NodeMatrix> m_nodeMatrix1y;
    QPointer<NodeMatrix> m_nodeMatrix2y;
    NodeMatrixSubSetPlotInfo m_plotInfo{this};
};

} // namespace Interfaces
} // namespace VLT
