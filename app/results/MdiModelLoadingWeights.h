#pragma once
// Loading-weight and X/Y loading windows of the PLS-family models: an X-side
// series (loading weights or X loadings, one point per X variable) and the Y
// loadings (one point per response), as a scatter on two components or as
// lines over the variables for one component. Marks name X variables.

#include "results/ResultLineWindow.h"

class QwtPlotCurve;
namespace VLT {
namespace Interfaces {
class NodeMatrixSubSetPlot;
} // namespace Interfaces
} // namespace VLT

class ResultLoadingPairWindow : public ResultLineWindow
{
    Q_OBJECT
public:
    enum class Kind { LoadingWeights, OrthLoadingWeights, XYLoadings, OrthXYLoadings, ExteriorXY, OrthExteriorXY };

    ~ResultLoadingPairWindow() override;

    Kind kind() const { return m_kind; }
    QAction* xSeriesAction() const { return m_xAction; }
    QAction* ySeriesAction() const { return m_yAction; }
    // Null in the line windows.
    QComboBox* xComboBox() const { return m_xBox; }
    QComboBox* yComboBox() const { return m_yBox; }
    QwtPlotCurve* yCurve() const { return m_yCurve.get(); }

public slots:
    void updatePlot() override;
    void xAction();
    void yAction();
    // A suggestion that names no component is not applied.
    void optimalActionSlot() override;

protected:
    ResultLoadingPairWindow(Qtitan::RibbonPage* page, QObject* node, Kind kind);
    void closeEvent(QCloseEvent* event) override;
    // Clicks and marks only while the X series is shown.
    bool marksShown() const override;

private:
    // The node's fields this window reads and writes; the node classes differ
    // in names only.
    struct Fields
    {
        // The node's links, read at each redraw.
        QPointer<VLT::Interfaces::NodeMatrix>* xMatrix = nullptr;
        QPointer<VLT::Interfaces::NodeMatrix>* yMatrix = nullptr;
        QString xGUID;
        QString yGUID;
        const DotProperty* xDot = nullptr;
        const LineProperty* xLine = nullptr;
        const DotProperty* yDot = nullptr;
        int* indexX = nullptr;
        int* indexY = nullptr;
        bool* xShown = nullptr;
        bool* yShown = nullptr;
        bool* follow = nullptr;
    };
    bool readFields(QObject* node);
    VLT::Interfaces::NodeMatrix* xSide() const;
    VLT::Interfaces::NodeMatrix* ySide() const;
    bool isLine() const { return m_kind == Kind::ExteriorXY || m_kind == Kind::OrthExteriorXY; }
    bool isOrth() const;
    void buildGroup();
    void updateScatter();
    void updateLines();
    void hideX();
    void hideY();
    void deleteYCurve();

    Kind m_kind;
    Fields m_f;
    QPointer<VLT::Interfaces::NodeMatrixSubSetPlot> m_node;
    QAction* m_xAction = nullptr;
    QAction* m_yAction = nullptr;
    QComboBox* m_xBox = nullptr;
    QComboBox* m_yBox = nullptr;
    std::unique_ptr<QwtPlotCurve> m_yCurve;
    arma::vec m_yx, m_yy;
};

class MdiModelLoadingWeightsBase : public ResultLoadingPairWindow
{
    Q_OBJECT
public:
    MdiModelLoadingWeightsBase(Qtitan::RibbonPage* page, QObject* node)
        : ResultLoadingPairWindow(page, node, Kind::LoadingWeights)
    {
    }
};

class MdiModelOrthLoadingWeightsBase : public ResultLoadingPairWindow
{
    Q_OBJECT
public:
    MdiModelOrthLoadingWeightsBase(Qtitan::RibbonPage* page, QObject* node)
        : ResultLoadingPairWindow(page, node, Kind::OrthLoadingWeights)
    {
    }
};

class MdiModelXYLoadingsBase : public ResultLoadingPairWindow
{
    Q_OBJECT
public:
    MdiModelXYLoadingsBase(Qtitan::RibbonPage* page, QObject* node)
        : ResultLoadingPairWindow(page, node, Kind::XYLoadings)
    {
    }
};

class MdiModelOrthXYLoadingsBase : public ResultLoadingPairWindow
{
    Q_OBJECT
public:
    MdiModelOrthXYLoadingsBase(Qtitan::RibbonPage* page, QObject* node)
        : ResultLoadingPairWindow(page, node, Kind::OrthXYLoadings)
    {
    }
};

class MdiModelExteriorXYLoadingsBase : public ResultLoadingPairWindow
{
    Q_OBJECT
public:
    MdiModelExteriorXYLoadingsBase(Qtitan::RibbonPage* page, QObject* node)
        : ResultLoadingPairWindow(page, node, Kind::ExteriorXY)
    {
    }
};

class MdiModelOrthExteriorXYLoadingsBase : public ResultLoadingPairWindow
{
    Q_OBJECT
public:
    MdiModelOrthExteriorXYLoadingsBase(Qtitan::RibbonPage* page, QObject* node)
        : ResultLoadingPairWindow(page, node, Kind::OrthExteriorXY)
    {
    }
};
