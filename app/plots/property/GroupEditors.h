#pragma once
// Editors of the category rows of the property panel, acting on every series
// of a kind at once: lines fanned out and mirrored, one line width, the area
// fill transparency, the bar spacing, the name source of the series titles,
// and the spectrogram's contours and transparency. They fill their controls
// from the plot node's group record first and connect afterwards; every
// change restyles the live items and is written into the record.

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QSlider;
class QSpinBox;
class QwtPlot;
class QwtPlotCurve;
class QwtPlotMultiBarChart;
class QwtPlotSpectrogram;
class AreaRootProperty;
class BarRootProperty;
class LineRootProperty;
class Property;
class StickRootProperty;

namespace VLT {
namespace Interfaces {
class NodeMatrixSubSetPlot;
} // namespace Interfaces
} // namespace VLT

// The name choice every group editor but the spectrogram's shares.
class SeriesGroupEditor : public QWidget
{
    Q_OBJECT
public:
    // The panel whose rows are renamed and whose marks are laid anew; the
    // line, area and stick editors get it right after they are built.
    void setPanel(Property* panel) { m_panel = panel; }

    // Null for an algorithm's plot, which offers no name choice.
    QComboBox* m_nameCombo = nullptr;

protected:
    SeriesGroupEditor(VLT::Interfaces::NodeMatrixSubSetPlot* node, const QStringList& nameSources, QWidget* parent);

    // Label and name box in this row, at entry index; null for an algorithm's plot.
    QComboBox* addNameRow(QGridLayout* grid, int row, const QString& label, int index);
    // Stores the chosen entry in `choice` and gives the series' labels; false
    // when the choice does not apply (an algorithm's plot, no panel yet).
    bool chooseNames(int& choice, QStringList& labels);
    // Series i takes label i as its title and as the text of its tree row.
    void renameCurves(const QList<QwtPlotCurve*>& curves, const QStringList& labels);

    QPointer<VLT::Interfaces::NodeMatrixSubSetPlot> m_plotNode;
    Property* m_panel = nullptr;
    QStringList m_nameSources;
};

class LineRootPropertyWidget : public SeriesGroupEditor
{
    Q_OBJECT
public:
    LineRootPropertyWidget(VLT::Interfaces::NodeMatrixSubSetPlot* node, QwtPlot* plot,
                           const QList<QwtPlotCurve*>& lines, const QStringList& nameSources, QWidget* parent);

    QSlider* m_xSlider = nullptr;
    QSpinBox* m_xSpin = nullptr;
    QSlider* m_ySlider = nullptr;
    QSpinBox* m_ySpin = nullptr;
    QCheckBox* m_oppositeCheck = nullptr;
    QSpinBox* m_widthSpin = nullptr;

public slots:
    void setXPlus(int value);
    void setYPlus(int value);
    void setXPlus2(int value);
    void setYPlus2(int value);
    void yOppositeTriggled();
    void lineTitleComboBox();
    void lineWidthChanged(int width);

private:
    // A line without samples stops a change before any line moves.
    bool everyLineHasSamples() const;
    void offsetX(int value);
    void offsetY(int value);
    // Autoscale, marks laid on the moved lines, the zoom base on request, replot.
    void afterMove(bool backToZoomBase);

    QwtPlot* m_plot;
    QList<QwtPlotCurve*> m_lines;
    LineRootProperty* m_property = nullptr;
    int m_appliedX = 0;
    int m_appliedY = 0;
};

class AreaRootPropertyWidget : public SeriesGroupEditor
{
    Q_OBJECT
public:
    AreaRootPropertyWidget(VLT::Interfaces::NodeMatrixSubSetPlot* node, const QList<QwtPlotCurve*>& areas,
                           const QStringList& nameSources, QWidget* parent);

    QSlider* m_alphaSlider = nullptr;
    QSpinBox* m_alphaSpin = nullptr;

public slots:
    void brushAlphaSlider();
    void brushAlphaSpinbox();
    void areaTitleComboBox();

private:
    void setAlpha(int alpha);

    QList<QwtPlotCurve*> m_areas;
    AreaRootProperty* m_property = nullptr;
};

class BarRootPropertyWidget : public SeriesGroupEditor
{
    Q_OBJECT
public:
    BarRootPropertyWidget(VLT::Interfaces::NodeMatrixSubSetPlot* node, const QStringList& nameSources,
                          Property* panel, QWidget* parent);

    QSlider* m_distanceSlider = nullptr;
    QSpinBox* m_distanceSpin = nullptr;

public slots:
    void barTitleComboBox();
    void distanceChangedSlider();
    void distanceChangedSpinBox();

private:
    void setDistance(int distance);

    QwtPlotMultiBarChart* m_barChart = nullptr;
    BarRootProperty* m_property = nullptr;
};

class StickRootPropertyWidget : public SeriesGroupEditor
{
    Q_OBJECT
public:
    StickRootPropertyWidget(VLT::Interfaces::NodeMatrixSubSetPlot* node, const QList<QwtPlotCurve*>& sticks,
                            const QStringList& nameSources, QWidget* parent);

public slots:
    void stickTitleComboBox();

private:
    QList<QwtPlotCurve*> m_sticks;
    StickRootProperty* m_property = nullptr;
};

// Works on the spectrogram the plot widget handed the panel; disabled without one.
class SpectrogramPropertyWidget : public QWidget
{
    Q_OBJECT
public:
    SpectrogramPropertyWidget(QwtPlotSpectrogram* spectrogram, QwtPlot* plot, QWidget* parent);

    // Ten levels evenly spaced inside the value range, its ends left out.
    static QList<double> contourLevels(double low, double high);

    QCheckBox* m_contourCheck = nullptr;
    QSlider* m_alphaSlider = nullptr;

public slots:
    void enableContour();
    void setAlpha(int alpha);

private:
    QwtPlotSpectrogram* m_spectrogram;
    QwtPlot* m_plot;
};
