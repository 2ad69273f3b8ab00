#pragma once
// The frame of the windows over the result plots of a prediction or
// validation node: set 1, the model's calibration, beside set 2, the new
// samples, each drawn by a plot item that keeps its curve, its selector and
// its marks. The frame holds the two set toggles (one set stays shown),
// "Suggested PC", the label panel, and the marking links through the plot
// node, which its owner relays to every plot of the same owner.

#include "results/ResultWindowSupport.h"
#include "windows/MdiChildMatrixPlot.h"

#include <functional>
#include <memory>

class DotRootPropertyPredictionWidget;
class ExternalMdiPlotItem;
class InternalMdiPlotItem;
class MarkingPlotItem;
class QComboBox;
class QwtPlotEx;

class PredictionResultWindow : public MdiChildMatrixPlot
{
    Q_OBJECT
public:
    PredictionResultWindow(Qtitan::RibbonPage* page, QObject* node);
    ~PredictionResultWindow() override;

    QAction* calSetAction() const { return m_calAction; }
    QAction* preSetAction() const { return m_preAction; }
    QAction* suggestedAction() const { return m_suggestedPCAction; }
    // Null without a plot node and after the window closed.
    MarkingPlotItem* calItem() const { return m_calItem.get(); }
    MarkingPlotItem* preItem() const { return m_preItem.get(); }

    // Whether set 2's matrix lies in the result folder of a validation node
    // (a missing matrix counts as a prediction's).
    static bool validationSet(const VLT::Interfaces::NodeMatrix* setTwo);
    // "Validation Set" or "Prediction Set" by that rule.
    static QString setTwoName(const VLT::Interfaces::NodeMatrix* setTwo);
    // What relabels one set, run on its receiver.
    struct SetRelabel
    {
        QObject* receiver = nullptr;
        std::function<void()> relabel;
    };
    // The one place the label panel of the prediction plots is made: the
    // row-name titles of each set's matrix under its caption, kept by the
    // plot's property panel. A change of the panel, or of a set curve's class
    // grouping, relabels the set.
    static DotRootPropertyPredictionWidget* installLabelPanel(QwtPlotEx* plot,
                                                              VLT::Interfaces::NodeMatrixSubSetPlot* node,
                                                              const QString& caption1, const QString& caption2,
                                                              const SetRelabel& set1, const SetRelabel& set2);

public slots:
    virtual void updatePlot() = 0;
    void slot_calAction();
    void slot_preAction();
    void slot_optimalAction();

protected:
    void closeEvent(QCloseEvent* event) override;

    // The window's group with "Calibration Set" and "Prediction Set" (icon
    // text "Validation Set" for a validation), handed to the items.
    Qtitan::RibbonGroup* createGroup(bool calChecked, bool preChecked, bool validation);
    // "Suggested PC" in the group, connected to its slot.
    void addSuggestedAction(Qtitan::RibbonGroup* group);
    // Set toggles first, then the redraw.
    void connectSetActions();
    // The window's marks reach both items; each item's reach the node, whose
    // marks are drawn by both items.
    void connectMarking();
    // The five marking tools of the base, for both items.
    void handMarkActions();
    // The label panel over the two items.
    void installItemLabelPanel(const QString& caption1, const QString& caption2);
    // Restores the node's index, or the suggestion while the node follows it.
    void restoreComponent(int stored, bool followSuggestion);
    // Greys "Suggested PC" out while the suggestion is shown; the node follows
    // the suggestion only until a window has drawn.
    void showSuggestion(bool& follow);
    bool calShown() const;
    bool preShown() const;
    void deleteItems();

    // The selector "Suggested PC" sets.
    virtual QComboBox* componentBox() const = 0;
    // The entry of a suggested count: from 0 for orthogonal nodes, else from 1.
    virtual int suggestedIndex(int optimal) const;

    Qtitan::RibbonPage* m_page = nullptr;
    std::unique_ptr<MarkingPlotItem> m_calItem;
    std::unique_ptr<MarkingPlotItem> m_preItem;
    QAction* m_calAction = nullptr;
    QAction* m_preAction = nullptr;
    QAction* m_suggestedPCAction = nullptr;
};

// Sets of points: a column of each set's X matrix against one of its Y matrix.
class PredictionScatterWindow : public PredictionResultWindow
{
    Q_OBJECT
public:
    using PredictionResultWindow::PredictionResultWindow;

    InternalMdiPlotItem* calScatter() const;
    InternalMdiPlotItem* preScatter() const;

protected:
    void createItems(const QString& calName, const QString& preName);
    // Set 2, then set 1, drawn at columns x and y or taken off; the table
    // lists the shown sets, set 1's samples above set 2's.
    void drawSets(int x, int y);
    QComboBox* componentBox() const override;
};

// Lines (or points) of one column of each set's matrix over the samples.
class PredictionLineWindow : public PredictionResultWindow
{
    Q_OBJECT
public:
    using PredictionResultWindow::PredictionResultWindow;

    ExternalMdiPlotItem* calLine() const;
    ExternalMdiPlotItem* preLine() const;

protected:
    // marking: the items take the marking tools and links.
    void createItems(const QString& calName, const QString& preName, bool marking);
    // Set 2, then set 1, drawn at column index or taken off; the table lists
    // the shown sets, set 2 first: its samples above set 1's, or its column
    // beside set 1's where both sets hold one value per component (sideBySide).
    void drawSets(int index, bool sideBySide = false);
    QComboBox* componentBox() const override;
};
