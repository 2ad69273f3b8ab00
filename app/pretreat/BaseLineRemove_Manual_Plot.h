/*
 * Ties the interactive plot to the per-sample state behind it. The widget keeps property objects
 * by row number, and each one points to four curves: raw sample, anchor marks, corrected spectrum
 * and baseline. Canvas presses leave the picker as a signal whose arguments match those of
 * slot_selected. The base property class holds anchors and display state, while a fitting method
 * is added as a subclass that supplies its own parameters through loadParameters and
 * storeParameters.
 */
#pragma once
// The plot of the manual baseline window: the samples of one node drawn a
// group at a time, anchor points picked on them, and per sample a polynomial
// baseline through the anchors with the corrected spectrum beside it.
// Selection lives in the pens: a selected sample curve is drawn 4 wide.

#include <QMap>
#include <QPoint>
#include <QVector>
#include <QWidget>

#include <qwt_picker.h>
#include <qwt_plot_picker.h>

#include <armadillo>

class QCheckBox;
class QSpinBox;
class QwtPlot;
class QwtPlotCurve;
class QwtPlotGrid;
class QwtPlotZoomerEx2;

// Carries the state of the Ctrl key in a member, since key events and mouse presses reach the
// picker as separate events.
class BaseLineRemove_SamplePicker : public QwtPlotPicker
{
    Q_OBJECT
public:
    // QwtPlotPicker finds its plot through the canvas's parent, so the canvas must be set on a
    // plot before the picker is made.
    explicit BaseLineRemove_SamplePicker(QWidget* canvas);

signals:
    void signal_mousePress(QPoint position, bool left, bool ctrl);

protected:
    void widgetKeyPressEvent(QKeyEvent* event) override;
    void widgetKeyReleaseEvent(QKeyEvent* event) override;
    void widgetMousePressEvent(QMouseEvent* event) override;

private:
    bool m_ctrl = false;
};

// One sample: its curves, its anchor indices (0-based variables) and its last fit.
class BaseLineRemove_SampleProperty
{
public:
    BaseLineRemove_SampleProperty(QwtPlotCurve* sample, QwtPlot* plot, QWidget* dialog);
    // Virtual because the plot stores subclass objects by base pointer, and deleting one through
    // it would otherwise be undefined.
    virtual ~BaseLineRemove_SampleProperty();

    void toggleAnchor(int index, bool add);
    virtual void loadParameters() = 0;
    virtual void storeParameters() = 0;
    virtual void refresh();

    // Attaches or detaches the curves by the display boxes.
    void show();
    void detach();
    // Any of the sample, corrected and baseline curves attached.
    bool isShown() const;

    // ManualPlot::setValues draws variable i at x = i + 1, so on such a curve index 4 belongs to x
    // = 5.
    QVector<int> anchors;
    bool fitted = false;
    arma::rowvec corrected;
    QwtPlotCurve* sampleCurve;
    QwtPlotCurve* anchorCurve;
    QwtPlotCurve* correctedCurve;
    QwtPlotCurve* baselineCurve;

protected:
    bool anyBoxChecked() const;

    QwtPlot* m_plot;
    QWidget* m_dialog;
    QCheckBox* m_original;
    QCheckBox* m_baseline;
    QCheckBox* m_result;
};

class Polynomial_fitting_SampleProperty : public BaseLineRemove_SampleProperty
{
public:
    Polynomial_fitting_SampleProperty(QwtPlotCurve* sample, QwtPlot* plot, QWidget* dialog);

    void loadParameters() override;
    void storeParameters() override;
    void refresh() override;

    int order = 3;

private:
    QSpinBox* m_spin;
};

class BaseLineRemove_Manual_Plot : public QWidget
{
    Q_OBJECT
public:
    BaseLineRemove_Manual_Plot(int method, QWidget* parent);
    ~BaseLineRemove_Manual_Plot() override;

    void setDialog(QWidget* dialog);
    void setButtons(QWidget* previousButton, QWidget* nextButton, QWidget* currentGroup, QWidget* nextCheck,
                    QWidget* previousCheck, QWidget* applySelected, QWidget* applyCurrent);
    void setCurrentNode(QObject* node);
    void clearCurves();
    // Not const, so a call may change the widget; copy the matrix to keep it beyond the widget's
    // life.
    const arma::Mat<double>& correctedMatrix();

    QwtPlot* plot() const { return m_plot; }
    // QMap::value gives null for a row without a sample and, unlike operator[], inserts nothing,
    // so callers must test the pointer.
    BaseLineRemove_SampleProperty* sample(int row) const { return m_samples.value(row); }
    BaseLineRemove_SamplePicker* picker() const { return m_picker; }
    QVector<int> displayedSamples() const;
    QList<QwtPlotCurve*> selectedCurves() const;

public slots:
    void slot_showNextCurves(int groupSize);
    void slot_showPreCurves(int groupSize);
    void slot_curveCntChanged(int groupSize);
    void slot_selected(QPoint position, bool left, bool ctrl);
    void slot_yOffSet(int percent);
    void slot_applyVariableToOthers();
    void slot_applyToSelectBtn();
    void slot_applyToCurrentBtn();
    void slot_Polynomial_fitting_SampleProperty_Spinbox(int order);
    void slot_replot();

private:
    void changeGroup(bool forward, int groupSize);
    QVector<int> nextGroup(int groupSize) const;
    QVector<int> previousGroup(int groupSize) const;
    void detachAll();
    void refreshAll(bool rescale);
    void selectCurve(QwtPlotCurve* curve, bool keepOthers);
    void updateButtons();
    void loadSelected();
    int sampleOf(const QwtPlotCurve* curve) const;
    void deleteSamples();

    QwtPlot* m_plot;
    QwtPlotGrid* m_grid;
    QwtPlotZoomerEx2* m_zoomer;
    BaseLineRemove_SamplePicker* m_picker;
    QObject* m_node = nullptr;
    arma::mat m_data;
    bool m_connected = false;

    // Handed in through setDialog and setButtons, hence null at first.
    QWidget* m_dialog = nullptr;
    QWidget* m_previousButton = nullptr;
    QWidget* m_nextButton = nullptr;
    QWidget* m_currentGroup = nullptr;
    QWidget* m_nextCheck = nullptr;
    QWidget* m_previousCheck = nullptr;
    QWidget* m_applySelected = nullptr;
    QWidget* m_applyCurrent = nullptr;

    // Iteration runs in ascending row order. QMap does not delete what its pointers lead to, so
    // the objects need deleting before their entries are dropped.
    QMap<int, BaseLineRemove_SampleProperty*> m_samples;
    QVector<int> m_rememberedGroup;
    int m_offset = 0;
    int m_method;
    int m_groupSize = 3;
    arma::Mat<double> m_result;
};
