#pragma once
// The label panels the "Dot" row of a plot's property panel shows: whether
// the points of a scatter carry labels and where their texts come from. Every
// combo lists "No." first and then its sources, so an item's index is its
// source number plus one. The choices live in the plot node's root records.

#include <QList>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QwtPlotCurve;
class DotRootProperty;
class DotRootPropertyPrediction;
class Property;
class SymbolCurve;

namespace VLT {
namespace Interfaces {
class NodeMatrixSubSetPlot;
} // namespace Interfaces
} // namespace VLT

// Sets a label combo to a stored index; one that names no item falls back to "No.".
void setLabelIndex(QComboBox* combo, int index);

// Scatter plots of a matrix and algorithm scatter plots: the label source
// and, for an internal plot of a matrix, the source of the series names.
class DotRootPropertyWidget : public QWidget
{
    Q_OBJECT
public:
    DotRootPropertyWidget(VLT::Interfaces::NodeMatrixSubSetPlot* node, const QVector<QString>& labelSources,
                          const QList<QwtPlotCurve*>& curves, const QVector<QString>& seriesNameSources,
                          Property* property, QWidget* parent);

    QCheckBox* m_labelVisibleBox = nullptr;
    QComboBox* m_labelSourceBox = nullptr;
    // "Scatter Name"; null when the plot offers no name choice.
    QComboBox* m_seriesNameBox = nullptr;

public slots:
    // Retitles the series (and their rows) from the chosen name source.
    void dotTitleComboBox();

private:
    Property* m_property;
    DotRootProperty* m_rootProperty = nullptr;
    QPointer<VLT::Interfaces::NodeMatrixSubSetPlot> m_plotNode;
    QVector<QString> m_labelSources;
    QList<QwtPlotCurve*> m_curves;
    QVector<QString> m_seriesNameSources;
};

// Biplots: one source for the score points, one for the loading points. The
// panel that builds it applies the stored choice and connects it.
class DotRootPropertyWidget2 : public QWidget
{
    Q_OBJECT
public:
    DotRootPropertyWidget2(const QVector<QString>& scoreSources, const QVector<QString>& loadingSources,
                           QWidget* parent);

    QCheckBox* m_labelVisibleBox = nullptr;
    QComboBox* m_scoresLabelBox = nullptr;
    QComboBox* m_loadingsLabelBox = nullptr;

private:
    QVector<QString> m_scoreSources;
    QVector<QString> m_loadingSources;
};

// Prediction plots: one source for the calibration (or validation) samples,
// one for the predicted samples. It stores the choice and announces it; its
// owner relabels.
class DotRootPropertyPredictionWidget : public QWidget
{
    Q_OBJECT
public:
    DotRootPropertyPredictionWidget(VLT::Interfaces::NodeMatrixSubSetPlot* node, const QVector<QString>& sources1,
                                    const QVector<QString>& sources2, const QString& caption1,
                                    const QString& caption2, QWidget* parent);

    QCheckBox* m_labelVisibleBox = nullptr;
    QComboBox* m_labelBox1 = nullptr;
    QComboBox* m_labelBox2 = nullptr;

    // Labels the points of set 1 or 2 from that set's source, or takes their
    // labels off while labels are switched off.
    void labelSet(SymbolCurve* curve, int set) const;

signals:
    void signal_labelChanged();

public slots:
    void slot_checkbox();
    void slot_combobox1();
    void slot_combobox2();

private:
    QVector<QString> m_sources1;
    QVector<QString> m_sources2;
    DotRootPropertyPrediction* m_rootProperty = nullptr;
};
