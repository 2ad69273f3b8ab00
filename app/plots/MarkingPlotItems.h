#pragma once
// One data set (calibration 1, prediction or validation 2) of a two-set plot
// window: the set's curve, the row or column chosen for it, and the marking
// of its points. Marks are GUIDs kept in the plot node's one list, shared by
// both sets of a window; each item draws the marks that fall on its points.
// The owning window deletes its items before its plot widget.

#include <QAction>
#include <QComboBox>
#include <QHash>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <armadillo>

#include <memory>

class QwtPlotCurve;
class QwtPlotEx;
class SymbolCurve;

namespace VLT {
namespace Interfaces {
class NodeMatrix;
class NodeMatrixSubSetPlot;
} // namespace Interfaces
} // namespace VLT

class MarkingPlotItem : public QObject
{
    Q_OBJECT
public:
    ~MarkingPlotItem() override;

    // Mark with rectangle, unmark with rectangle, mark one by one, unmark all, reverse marks.
    void setMarkActions(QAction* markRect, QAction* unmarkRect, QAction* markOne, QAction* unmarkAllAction,
                        QAction* reverse);
    bool isPlotRows() const { return m_plotsRows; }
    const arma::vec& xValues() const { return m_x; }
    const arma::vec& yValues() const { return m_y; }
    QwtPlotCurve* markCurve() const { return m_markCurve; }
    QwtPlotCurve* plainCurve() const { return m_plainCurve; }
    SymbolCurve* symbolCurve() const { return m_symbolCurve.get(); }
    // GUIDs of the plotted points, in point order.
    const QStringList& pointGUIDs() const;

    virtual void removeFromPlot() = 0;

signals:
    void markedDataGUIDsChangedSignal(QStringList& guids, bool rowGuids);

public slots:
    void markOneByOne(QPointF pos);
    void markWithRect(QPointF p1, QPointF p2);
    void unmarkWithRect(QPointF p1, QPointF p2);
    void reverseMark();
    void unmarkAll();
    void markThisSlot(QStringList& guids, bool rowGuids);
    void slot_labelChanged();

protected:
    MarkingPlotItem(const QString& name, int setNumber, QwtPlotEx* plotWidget,
                    VLT::Interfaces::NodeMatrixSubSetPlot* node, QWidget* owner);
    // The matrix whose rows or columns are the points.
    virtual VLT::Interfaces::NodeMatrix* pointMatrix() const = 0;
    virtual bool labelsFollowPanel() const { return true; }
    // The set's symbol curve over the matrix, styled from its series record.
    void createSymbolCurve(VLT::Interfaces::NodeMatrix* matrix);
    void createMarkCurve();
    void connectPicker();
    bool isShown() const;
    static bool isChecked(const QAction* action);
    void emitChanged();
    // Indexes of the points inside the rectangle of two canvas corners, borders included.
    QVector<int> pointsInRect(QPointF p1, QPointF p2) const;
    void detachSymbolCurve();
    void replot();

    QString m_name;
    int m_setNumber;
    QPointer<QwtPlotEx> m_plotWidget;
    QPointer<VLT::Interfaces::NodeMatrixSubSetPlot> m_node;
    QWidget* m_owner;
    bool m_plotsRows = true;
    arma::vec m_x;
    arma::vec m_y;
    std::unique_ptr<SymbolCurve> m_symbolCurve;
    QwtPlotCurve* m_plainCurve = nullptr;
    QwtPlotCurve* m_markCurve = nullptr;
    QPointer<QAction> m_showAction;
    QPointer<QAction> m_markRectAction;
    QPointer<QAction> m_unmarkRectAction;
    QPointer<QAction> m_markOneAction;
    QPointer<QAction> m_unmarkAllAction;
    QPointer<QAction> m_reverseAction;

private:
    // First index of each point GUID; rebuilt when the matrix's list changes.
    const QHash<QString, int>& pointIndex() const;
    mutable QHash<QString, int> m_pointIndex;
    mutable const QStringList* m_indexedList = nullptr;
    mutable int m_indexedSize = -1;
};

// A row (column) of an X matrix against a row (column) of a Y matrix.
class InternalMdiPlotItem : public MarkingPlotItem
{
    Q_OBJECT
public:
    // curveForm 1: a plain dot curve; 0: a symbol curve; anything else: no curve.
    InternalMdiPlotItem(const QString& name, int setNumber, int curveForm, QwtPlotEx* plotWidget,
                        VLT::Interfaces::NodeMatrixSubSetPlot* node, QWidget* owner);
    ~InternalMdiPlotItem() override;

    void setLabelAction(QAction* action);
    int currentXIndex() const;
    int currentYIndex() const;
    QComboBox* xCombo() const { return m_xCombo; }
    QComboBox* yCombo() const { return m_yCombo; }
    void plotIndex(unsigned xIndex, unsigned yIndex);
    void removeFromPlot() override;

protected:
    VLT::Interfaces::NodeMatrix* pointMatrix() const override;

private:
    VLT::Interfaces::NodeMatrix* matrixX() const;
    VLT::Interfaces::NodeMatrix* matrixY() const;

    QPointer<QComboBox> m_xCombo;
    QPointer<QComboBox> m_yCombo;
};

// A row or column of one matrix against its positions.
class ExternalMdiPlotItem : public MarkingPlotItem
{
    Q_OBJECT
public:
    ExternalMdiPlotItem(const QString& name, int setNumber, QwtPlotEx* plotWidget,
                        VLT::Interfaces::NodeMatrixSubSetPlot* node, QWidget* owner);
    ~ExternalMdiPlotItem() override;

    void setShowAction(QAction* action);
    int currentIndex() const;
    QComboBox* combo() const { return m_combo; }
    VLT::Interfaces::NodeMatrix* getMatrixNode() const;
    int style() const { return m_style; }
    void plotIndex(unsigned index);
    void removeFromPlot() override;

protected:
    VLT::Interfaces::NodeMatrix* pointMatrix() const override;
    bool labelsFollowPanel() const override;

private:
    int m_style = 0;
    QPointer<QComboBox> m_combo;
};
