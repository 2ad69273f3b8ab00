#include "SuperPropertyWidgets.h"

#include "windows/SuperMdiPlotItems.h"
#include "windows/SuperMdiMatrixSubSetPlot.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSignalBlocker>

SuperPropertyWidgetExternal::SuperPropertyWidgetExternal(SuperExternalMdiPlotItem* item, QWidget* parent)
    : QWidget(parent), m_item(item)
{
    m_styleCombo = new QComboBox(this);
    m_styleCombo->addItems({tr("Line"), tr("Scatter"), tr("Stick"), tr("Area"), tr("Bar")});
    if (m_item) {
        const QSignalBlocker quiet(m_styleCombo);
        m_styleCombo->setCurrentIndex(m_item->style());
    }
    auto* form = new QFormLayout(this);
    form->addRow(tr("Plot Style"), m_styleCombo);
    connect(m_styleCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SuperPropertyWidgetExternal::plotTypeChanged);
}

void SuperPropertyWidgetExternal::plotTypeChanged(int style)
{
    if (!m_item || style < 0)
        return;
    m_item->setStyle(style);
    if (m_item->getWindow())
        m_item->getWindow()->plotCurves();
}

SuperPropertyWidgetInternal::SuperPropertyWidgetInternal(SuperInternalMdiPlotItem* item, QWidget* parent)
    : QWidget(parent), m_item(item)
{
}

void SuperPropertyWidgetInternal::plotTypeChanged(int style)
{
    if (!m_item || style < 0)
        return;
    m_item->setStyle(style);
    if (m_item->getWindow())
        m_item->getWindow()->plotCurves();
}
