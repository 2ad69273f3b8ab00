#pragma once
// The plot of the manual alignment window: the samples of one node a group at
// a time beside a reference curve (the sample mean or a chosen sample), with
// numbered marks on corresponding peaks. On acceptance every marked sample is
// stretched piecewise linearly so that its marks land on the reference's.

#include <QMap>
#include <QPoint>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <qwt_plot_picker.h>

#include <armadillo>

class QCheckBox;
class QComboBox;
class QPushButton;
class QwtPlot;
class QwtPlotCurve;
class QwtPlotGrid;
class QwtPlotZoomerEx2;

class Aliment_SamplePicker : public QwtPlotPicker
{
    Q_OBJECT
public:
    explicit Aliment_SamplePicker(QWidget* canvas);

signals:
    void signal_mousePress(QPoint position, bool left);

protected:
    void widgetMousePressEvent(QMouseEvent* event) override;
};

// One curve (a sample, or the mean with index -1) and its marked variables.
struct Aliment_SampleProperty
{
    Aliment_SampleProperty(int index, QwtPlotCurve* line, QwtPlot* target);
    ~Aliment_SampleProperty();
    Aliment_SampleProperty(const Aliment_SampleProperty&) = delete;
    Aliment_SampleProperty& operator=(const Aliment_SampleProperty&) = delete;

    void attach();
    void detach();

    int sample;
    QVector<int> marks;
    QwtPlotCurve* curve;
    QwtPlotCurve* marksCurve;
    QwtPlot* plot;
};

// The marks of reference moved onto the peaks of target: a mark on a peak
// stays, one on a flank climbs to the nearest peak (the left one on a tie),
// one with no higher neighbour is dropped.
QVector<int> snapMarksToPeaks(const QVector<int>& reference, const arma::rowvec& target);

class Aliment_Manual_Plot : public QWidget
{
    Q_OBJECT
public:
    explicit Aliment_Manual_Plot(QWidget* dialog);
    ~Aliment_Manual_Plot() override;

    void setCurrentNode(QObject* node);
    void clearCurves();
    const arma::Mat<double>& alignedMatrix();
    // Titles of the marked samples the last alignment left as they were.
    const QStringList& unaligned() const { return m_unaligned; }

    QwtPlot* plot() const { return m_plot; }
    Aliment_SampleProperty* sample(int row) const { return m_samples.value(row); }
    Aliment_SampleProperty* reference() const { return m_reference; }
    Aliment_SampleProperty* mean() const { return m_mean; }
    QVector<int> visibleSampleIndices() const;

public slots:
    void slot_showNextCurves(int groupSize);
    void slot_showPreCurves(int groupSize);
    void slot_curveCntChanged(int groupSize);
    void slot_selected(QPoint position, bool left);
    void slot_yOffSet(int percent);
    void slot_baseLineChaged(int item);
    void slot_applyVariableToOthers();

private:
    void changeGroup(bool forward, int groupSize);
    QVector<int> nextGroupIndices(int groupSize) const;
    QVector<int> previousGroupIndices(int groupSize) const;
    void showSamples(const QVector<int>& rows);
    void updateGroupButtons();
    void redrawMarks(bool autoscale);
    void transferTo(const QVector<int>& rows);
    Aliment_SampleProperty* ownerOf(const QwtPlotCurve* curve, bool marks) const;
    void deleteAll();

    Aliment_SamplePicker* m_picker;
    QwtPlotGrid* m_grid;
    QwtPlotZoomerEx2* m_zoomer;
    QwtPlot* m_plot;
    QObject* m_node = nullptr;
    arma::mat m_data;
    bool m_connected = false;

    QPushButton* m_previousButton;
    QPushButton* m_nextButton;
    QComboBox* m_referenceBox;
    QPushButton* m_currentGroup;
    QCheckBox* m_nextCheck;
    QCheckBox* m_previousCheck;

    QMap<int, Aliment_SampleProperty*> m_samples;
    Aliment_SampleProperty* m_reference = nullptr;
    Aliment_SampleProperty* m_mean = nullptr;
    int m_offset = 0;
    int m_groupSize = 0;
    arma::Mat<double> m_result;
    arma::rowvec m_means;
    QStringList m_unaligned;
};
