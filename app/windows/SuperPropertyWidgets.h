#pragma once
// Style panels of one curve of a multi-curve window, shown in the plot's
// property panel while the curve is selected.

#include <QWidget>

class QComboBox;
class SuperExternalMdiPlotItem;
class SuperInternalMdiPlotItem;

class SuperPropertyWidgetExternal : public QWidget
{
    Q_OBJECT
public:
    SuperPropertyWidgetExternal(SuperExternalMdiPlotItem* item, QWidget* parent);

    // "Plot Style": Line, Scatter, Stick, Area, Bar, at the item's style.
    QComboBox* plotStyleCombo() const { return m_styleCombo; }

public slots:
    void plotTypeChanged(int style);

private:
    SuperExternalMdiPlotItem* m_item;
    QComboBox* m_styleCombo = nullptr;
};

class SuperPropertyWidgetInternal : public QWidget
{
    Q_OBJECT
public:
    SuperPropertyWidgetInternal(SuperInternalMdiPlotItem* item, QWidget* parent);

public slots:
    void plotTypeChanged(int style);

private:
    SuperInternalMdiPlotItem* m_item;
};
