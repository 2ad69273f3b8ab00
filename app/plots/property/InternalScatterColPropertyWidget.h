#pragma once
// Editor of a class-grouped scatter series of a result plot: the symbol of
// its single curve and, when the curve has grouping values, which response
// column (y) of its samples' matrix groups the points and whether each group
// gets a symbol of its own. Two editors of one plot can keep that choice in
// step; an editor whose curve is off the plot follows without regrouping.

#include "SeriesEditors.h"

#include <QPointer>

class InternalScatterColProperty;
class SymbolCurve;

class InternalScatterColPropertyWidget : public SeriesEditor
{
    Q_OBJECT
public:
    InternalScatterColPropertyWidget(VLT::Interfaces::NodeMatrixSubSetPlot* node, SymbolCurve* symbolCurve,
                                     QwtPlot* plot, Property* panel, QWidget* parent);

    SymbolCurve* symbolCurve() const { return m_symbolCurve; }

    // The class choice; all null when the curve is not grouped.
    QGroupBox* m_classGroup = nullptr;
    QComboBox* m_yColumnCombo = nullptr;
    QCheckBox* m_differentSymbolCheck = nullptr;

public slots:
    void symbolColCombobox(int index);
    void symbolColComboboxSyn(int index);
    void showDifferenceShapeSyn(int state);
    void showDifferenceShapeCheckBox(int state);

signals:
    void symbolColChanged(int index);
    void showDifferenceShape(int state);

private:
    // Gives the curve the y column as grouping values; false when the index names none.
    bool groupBy(int column);
    bool onPlot() const;

    QPointer<SymbolCurve> m_symbolCurve;
    InternalScatterColProperty* m_record = nullptr;
};
