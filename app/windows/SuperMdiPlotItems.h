#pragma once
// One curve of a multi-curve plot window: its Qwt curve and highlight, the
// ribbon combo boxes choosing its row or column, its row in the property
// tree and, while selected, its style editor. The curve's style lives in the
// node; the item reads it to draw and writes it on a style switch.

#include <QComboBox>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <armadillo>

class Property;
class QwtPlotCurve;
class QwtPlotEx;
class QwtPlotMultiBarChart;
class StandardItem;
class SuperMdiMatrixSubSetPlotExternal;
class SuperMdiMatrixSubSetPlotInternal;
class SuperProperty;
class SuperPropertyWidgetExternal;
class SuperPropertyWidgetInternal;

namespace VLT {
namespace Interfaces {
class NodeBase;
class NodeMatrix;
class SuperNodeMatrixSubSetPlotExternal;
class SuperNodeMatrixSubSetPlotInternal;
} // namespace Interfaces
} // namespace VLT

// Fills a combo with the first name list of the matrix's rows (columns), or
// "R 1" ... ("C 1" ...) for a matrix without names.
void fillRowColCombo(QComboBox* combo, const VLT::Interfaces::NodeMatrix* matrix, bool rows);

class SuperMdiPlotItem : public QObject
{
    Q_OBJECT
public:
    ~SuperMdiPlotItem() override;

    QwtPlotCurve* getCurve() const { return m_curve; }
    QwtPlotCurve* getHighlightCurve() const { return m_highlightCurve; }
    SuperProperty* getSuperProperty() const { return m_superProperty; }
    int style() const;
    void setStyle(int style);
    QString getName() const { return m_name; }
    QString guid() const { return m_guid; }
    bool isPlotEachRow() const { return m_isPlotEachRow; }
    Property* getPlotProperty() const;
    StandardItem* getTreeItem() const { return m_treeItem; }
    void createTreeItem();
    const arma::vec& xValues() const { return m_x; }
    const arma::vec& yValues() const { return m_y; }
    virtual void updateX() = 0;
    virtual void updateY() = 0;
    virtual QObject* propertyWidget() const = 0;

public slots:
    virtual void plot() = 0;
    void isSelected(const QString& guid);
    void isSelected(QPointF pos);
    virtual void showMatrix() = 0;

protected:
    SuperMdiPlotItem(const QString& guid, QwtPlotEx* plotWidget);
    // The curves and the tree and picker connections, once the node is known.
    void build(SuperProperty* property, const QString& name, bool plotEachRow);
    // Samples of the curve from m_x, m_y (the shorter length), attached and auto-scaled.
    void drawSamples();
    // Tree row, zoom base, style, highlight off, replot.
    void finishPlot();
    virtual void applyStyle() = 0;
    virtual void createPropertyWidget() = 0;
    virtual void deletePropertyWidget() = 0;
    void highlight();
    void replot();

    QwtPlotCurve* m_highlightCurve = nullptr;
    QwtPlotCurve* m_curve = nullptr;
    SuperProperty* m_superProperty = nullptr;
    QString m_name;
    bool m_isPlotEachRow = true;
    QString m_guid;
    arma::vec m_x;
    arma::vec m_y;
    int m_pickTolerance = 10;
    QPointer<QwtPlotEx> m_plotWidget;
    StandardItem* m_treeItem = nullptr;
};

class SuperExternalMdiPlotItem : public SuperMdiPlotItem
{
    Q_OBJECT
public:
    SuperExternalMdiPlotItem(const QString& guid, QwtPlotEx* plotWidget, VLT::Interfaces::NodeBase* node);
    ~SuperExternalMdiPlotItem() override;

    void updateX() override;
    void updateY() override;
    QComboBox* getRowColCombo() const { return m_rowColCombo; }
    QwtPlotMultiBarChart* getBarChart() const { return m_barChart; }
    void setBarChart(QwtPlotMultiBarChart* chart) { m_barChart = chart; }
    int getBarIndex() const { return m_barIndex; }
    void setBarIndex(int index) { m_barIndex = index; }
    SuperPropertyWidgetExternal* getPropertyWidget() const;
    QObject* propertyWidget() const override;
    SuperMdiMatrixSubSetPlotExternal* getWindow() const { return m_window; }
    void setWindow(SuperMdiMatrixSubSetPlotExternal* window) { m_window = window; }

public slots:
    void plot() override;
    void showMatrix() override;

protected:
    void applyStyle() override;
    void createPropertyWidget() override;
    void deletePropertyWidget() override;

private:
    bool indexFits(arma::uword& index) const;

    QPointer<QComboBox> m_rowColCombo;
    int m_barIndex = 0;
    QwtPlotMultiBarChart* m_barChart = nullptr;
    QPointer<SuperPropertyWidgetExternal> m_propertyWidget;
    SuperMdiMatrixSubSetPlotExternal* m_window = nullptr;
    VLT::Interfaces::NodeMatrix* m_matrix = nullptr;
    VLT::Interfaces::SuperNodeMatrixSubSetPlotExternal* m_node = nullptr;
};

class SuperInternalMdiPlotItem : public SuperMdiPlotItem
{
    Q_OBJECT
public:
    SuperInternalMdiPlotItem(const QString& guid, QwtPlotEx* plotWidget, VLT::Interfaces::NodeBase* node);
    ~SuperInternalMdiPlotItem() override;

    void updateX() override;
    void updateY() override;
    QComboBox* getXCombo() const { return m_xCombo; }
    QComboBox* getYCombo() const { return m_yCombo; }
    SuperPropertyWidgetInternal* getPropertyWidget() const;
    QObject* propertyWidget() const override;
    SuperMdiMatrixSubSetPlotInternal* getWindow() const { return m_window; }
    void setWindow(SuperMdiMatrixSubSetPlotInternal* window) { m_window = window; }

public slots:
    void plot() override;
    void showMatrix() override;

protected:
    void applyStyle() override;
    void createPropertyWidget() override;
    void deletePropertyWidget() override;

private:
    QPointer<QComboBox> m_xCombo;
    QPointer<QComboBox> m_yCombo;
    QPointer<SuperPropertyWidgetInternal> m_propertyWidget;
    SuperMdiMatrixSubSetPlotInternal* m_window = nullptr;
    VLT::Interfaces::NodeMatrix* m_matrixX = nullptr;
    VLT::Interfaces::NodeMatrix* m_matrixY = nullptr;
    VLT::Interfaces::SuperNodeMatrixSubSetPlotInternal* m_node = nullptr;
};
