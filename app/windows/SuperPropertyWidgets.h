#pragma once
// Style panels of one curve of a multi-curve window, shown in the plot's
// property panel while the curve is selected. The external panel switches
// the curve between line, scatter, stick, area and bar and shows the series
// editor of the chosen style below the switch; the internal panel shows the
// scatter editor of a scatter curve. The editors work on the records of the
// curve's SuperProperty.

#include <QPointer>
#include <QWidget>

class QComboBox;
class AreaPropertyWidget;
class BarPropertyWidget;
class DotPropertyWidget;
class LinePropertyWidget;
class StickPropertyWidget;
class SuperExternalMdiPlotItem;
class SuperInternalMdiPlotItem;

class SuperPropertyWidgetExternal : public QWidget
{
    Q_OBJECT
public:
    SuperPropertyWidgetExternal(SuperExternalMdiPlotItem* item, QWidget* parent);

    // "Plot Style": Line, Scatter, Stick, Area, Bar, at the item's style.
    QComboBox* plotStyleCombo() const { return m_styleCombo; }
    // The editor of the shown style; null when there is none.
    QWidget* styleEditor() const;

public slots:
    void plotTypeChanged(int style);

private:
    void showStyleEditor();
    void deleteStyleEditors();

    SuperExternalMdiPlotItem* m_item;
    QComboBox* m_styleCombo = nullptr;
    QWidget* m_editorArea = nullptr;
    QPointer<AreaPropertyWidget> m_areaEditor;
    QPointer<BarPropertyWidget> m_barEditor;
    QPointer<DotPropertyWidget> m_dotEditor;
    QPointer<LinePropertyWidget> m_lineEditor;
    QPointer<StickPropertyWidget> m_stickEditor;
};

class SuperPropertyWidgetInternal : public QWidget
{
    Q_OBJECT
public:
    SuperPropertyWidgetInternal(SuperInternalMdiPlotItem* item, QWidget* parent);

    // The scatter editor; null unless the curve is drawn as a scatter.
    DotPropertyWidget* styleEditor() const;

public slots:
    void plotTypeChanged(int style);

private:
    void showStyleEditor();

    SuperInternalMdiPlotItem* m_item;
    QWidget* m_editorArea = nullptr;
    QPointer<DotPropertyWidget> m_dotEditor;
};
