#pragma once
// A 3-D scatter plot of a selection of a matrix: the kind of scatter, what
// its axes show, and the appearance records of the 3-D view.

#include "matrix/NodeMatrixSubSet.h"
#include "plots/PlotInterface.h"
#include "plots/PlotProperty3D.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

namespace VLT {
namespace Interfaces {

class NodeMatrix;

// The kind of 3-D scatter.
enum ConcretePlotType3D : int {
    Exterior3DEachRow = 0,
    Exterior3DEachCol = 1,
    Interior3DEachRow = 2,
    Interior3DEachCol = 3,
    NotScatter3D = 4
};

// Axis contents of an exterior 3-D scatter: 6 x (X kind) + 2 x (Y kind) +
// row/column type, a kind being 0 item number, 1 text, 2 numeric; 18 for
// anything that is not an exterior scatter.
enum ConcreteExteriorPlotType3D : int { ExteriorNumberNumberEachRow = 0, NotExterior3D = 18 };

class VELTRANEQTNODES_EXPORT NodeMatrixSubSetPlot_3D : public NodeMatrixSubSet, public PlotInterface
{
    Q_OBJECT
public:
    explicit NodeMatrixSubSetPlot_3D(const QString& name, NodeBase* parent = nullptr);
    NodeMatrixSubSetPlot_3D(const QString& name, PlotRowColType rowColType, PlotCurveType curveType,
                            NodeMatrix* matrix, const QVector<int>& rows, const QVector<int>& cols,
                            NodeBase* parent = nullptr);
    NodeMatrixSubSetPlot_3D(const QString& name, PlotRowColType rowColType, PlotCurveType curveType,
                            NodeMatrix* matrix, const QStringList& rowGUIDs, const QStringList& colGUIDs,
                            NodeBase* parent = nullptr);
    ~NodeMatrixSubSetPlot_3D() override;

    using NodeMatrixSubSet::CloneFrom;
    void CloneFrom(const NodeBase& other) override;
    // Project file (NodeMatrixSubSetPlot_3DXml.cpp); one override serves both bases.
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void Save3XML_Attributes(QXmlStreamWriter& writer) override;
    void Save3XML_Labels(QXmlStreamWriter& writer) override;
    void Read3FromXML_Content(QXmlStreamReader& reader) override;
    void Read3FromXML_Attributes(QXmlStreamAttributes& attributes) override;
    void Read3FromXML_Lables(QXmlStreamReader& reader) override;

    ConcretePlotType3D getConcretePlotType3D() const;
    ConcreteExteriorPlotType3D getExteriorPlotType3D() const;
    // Axis values or labels of the view's columns (X) or rows (Y), in the
    // matrix's order; left untouched when the axis is of another kind or its
    // source is not found. Lists are appended to.
    void getSelectedAxisXContents(arma::Row<double>& values) const;
    void getSelectedAxisXContents(QStringList& labels) const;
    void getSelectedAxisYContents(arma::Col<double>& values) const;
    void getSelectedAxisYContents(QStringList& labels) const;
    // Labels of the view's columns or rows: -1 numbers from 1, then the name
    // rows (columns), then the X rows (Y columns).
    void getSelectedColNames(QStringList& labels, int source) const;
    void getSelectedRowNames(QStringList& labels, int source) const;
    // Values of the colouring Y column at the view's rows.
    void getSelectedYsValue(arma::Col<double>& values) const;
    const QStringList& getGUIDs() const;
    void clearMapSavedProperty();
    // Stores record under key, destroying one held there before.
    void savedPropertyInsert(const QString& key, std::unique_ptr<PropertyBase> record);

    // Read and changed directly by the 3-D windows and their property panel.
    QMap<QString, PropertyBase*> m_mapSavedProperty;
    int m_currentScatterIndex = 0;
    QString m_currentScatterKey;
    QString m_plotTittleGUID;
    QString m_axisXGUID;
    QString m_axisYGUID;
    QString m_axisZGUID;
    QString m_scatterRootGuid;
    QString m_scatterLegendGuid;
    int m_selectX = 0;
    int m_selectY = 1;
    int m_selectZ = 2;
    int m_markSamplesOrVariables = 0;
    QStringList m_markedColGuids;
    QStringList m_markedRowGuids;
    QStringList m_markedColGuidsExterior;
    QStringList m_markedRowGuidsExterior;

protected:
    void setIconToThis();
    void initGUID();
    void initInnateProperty();
    void cloneTheValue(const NodeBase& other);

private:
    void construct();
    // Calls take(i) for every parent position i, in the parent's order, whose
    // GUID the view holds along the same axis.
    template <typename Take>
    void forTakenCols(Take take) const;
    template <typename Take>
    void forTakenRows(Take take) const;
};

} // namespace Interfaces
} // namespace VLT
