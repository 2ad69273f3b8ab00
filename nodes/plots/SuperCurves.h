#pragma once
// The curves of a multi-curve plot, keyed by curve GUID: name, rows or
// columns, one or two matrices (owned copies) and the style of each curve.

#include "core/VeltraneQTNodes_global.h"
#include "plots/PlotProperty.h"

#include <QMap>
#include <QString>
#include <QVector>

class QDomDocument;
class QDomElement;
class QXmlStreamWriter;

namespace VLT {
namespace Interfaces {

class NodeMatrix;

class VELTRANEQTNODES_EXPORT SuperCurves
{
public:
    // matrixCount: 1 (one matrix per curve) or 2 (X and Y); newStyle: the
    // style a new curve starts with.
    SuperCurves(int matrixCount, SuperProperty::Style newStyle);
    ~SuperCurves();
    SuperCurves(const SuperCurves&) = delete;
    SuperCurves& operator=(const SuperCurves&) = delete;

    // Lookups of an unknown GUID add an empty entry to that table.
    QString name(const QString& guid);
    bool isPlotEachRow(const QString& guid);
    NodeMatrix* matrix(int slot, const QString& guid);
    SuperProperty* superProperty(const QString& guid);
    // Style code of the curve, 0 for a GUID without style record.
    int style(const QString& guid);
    QVector<QString>& curveGuidVec() { return m_curveGuidVec; }

    // The first three register a new GUID with a new style record.
    void setName(const QString& guid, const QString& name);
    void setIsPlotEachRow(const QString& guid, bool row);
    // Takes ownership of matrix, destroying the one held before.
    void setMatrix(int slot, const QString& guid, NodeMatrix* matrix);
    // Takes ownership of record; registers the GUID without a new style.
    void setSuperProperty(const QString& guid, SuperProperty* record);

    // Whole copy: tables, matrices (cloned) and styles.
    void cloneFrom(const SuperCurves& other);
    // The "SuperNodeMatrixSubSetPlotInternal" element below element.
    void save(QDomDocument& doc, QDomElement& element);
    void read(const QDomElement& element);
    void save3(QXmlStreamWriter& writer);

private:
    void registerCurve(const QString& guid);
    void createProperty(const QString& guid);
    void clear();

    int m_matrixCount;
    SuperProperty::Style m_newStyle;
    QMap<QString, SuperProperty*> m_styles;
    QVector<QMap<QString, NodeMatrix*>> m_matrices;
    QMap<QString, bool> m_rows;
    QMap<QString, QString> m_names;
    QVector<QString> m_curveGuidVec;
};

} // namespace Interfaces
} // namespace VLT
