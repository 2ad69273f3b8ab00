#pragma once
// A scatter of samples that can split into one styled curve per grouping
// value (its "difference shape") and label its points. It draws through the
// curve it holds; the plot's property panel styles and lists the groups.

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <armadillo>

class Property;
class QwtPlotCurve;
class QwtPlotMarker;

namespace VLT {
namespace Interfaces {
class NodeMatrix;
} // namespace Interfaces
} // namespace VLT

// The groups of a grouping vector: its distinct values in ascending order,
// then one group for NaN values when there are any.
arma::vec distinctGroups(const arma::vec& values);
// Whether a value belongs to a group (NaN joins the NaN group).
bool inGroup(double value, double group);

class SymbolCurve : public QObject
{
    Q_OBJECT
public:
    SymbolCurve(QObject* owner, const QString& title);
    ~SymbolCurve() override;

    void setContext(bool differenceShown, Property* property, const QString& guid, const QStringList& shapeGUIDs,
                    VLT::Interfaces::NodeMatrix* labelMatrix);
    void setGUID(const QString& guid);
    void setGroupValues(arma::Col<double> values);
    // Brush colour of the curve's symbol; black without a symbol.
    QColor symbolColor() const;
    // Redraws a shown difference shape from the current samples; with
    // hideOnly it stays removed until the next call without.
    void updateDifferrenceShape(bool hideOnly);
    // Labels every point with its name from a name source of the label matrix.
    void showLabels(int nameSource);
    void removeLabels();
    void detach();

    // Both owned here.
    QwtPlotCurve* m_curve;
    QVector<QwtPlotCurve*> m_groupCurves;
    // Label markers of a curve without a panel; with one, the panel holds them.
    QVector<QwtPlotMarker*> m_labelMarkers;
    // The panel of the plot; it may go first.
    QPointer<Property> m_property;
    QObject* m_owner;
    VLT::Interfaces::NodeMatrix* m_labelMatrix = nullptr;
    QStringList m_shapeGUIDs;
    QMap<int, QwtPlotCurve*> m_pointGroupCurve;
    QMap<int, int> m_pointIndexInGroup;
    bool m_differenceShown = false;
    arma::Col<double> m_groupValues;

public slots:
    void showDifferrenceShape(bool show = true);

private:
    void drawGroups();
    void removeGroups();
    void afterChange();
};
