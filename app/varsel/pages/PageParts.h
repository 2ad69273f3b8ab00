#pragma once
// What the variable-selection pages share: their hidden selectors, the
// method-row container and their registration with the panel factory.

#include "panels/PanelLists.h"
#include "panels/ParameterPanelFactory.h"

#include <QComboBox>
#include <QGridLayout>
#include <QWidget>

namespace VarSelPageParts {

// The model's algorithm, owned by owner and never shown.
inline QComboBox* algorithmList(bool plsAlgorithms, QObject* owner)
{
    auto* list = new QComboBox(qobject_cast<QWidget*>(owner));
    if (plsAlgorithms)
        PanelLists::addEntries(list, {{"SIMPLS Method", 0}, {"NIPALS Method", 1}, {"KPLS", 2}, {"O-PLS", 3}});
    else
        PanelLists::addEntries(list, {{"SVD Method", 0}, {"NIPALS Method", 1}});
    list->hide();
    return list;
}

// The samples' order by response, owned by owner and never shown.
inline QComboBox* yOrderList(QObject* owner)
{
    auto* list = new QComboBox(qobject_cast<QWidget*>(owner));
    PanelLists::fillYOrder(list);
    list->hide();
    return list;
}

inline QComboBox* list(void (*fill)(QComboBox*))
{
    auto* box = new QComboBox;
    fill(box);
    return box;
}

inline QComboBox* centringList()
{
    return list([](QComboBox* b) { PanelLists::fillCentring(b); });
}

inline QComboBox* scalingList()
{
    return list([](QComboBox* b) { PanelLists::fillScaling(b); });
}

inline QComboBox* cvMethodList()
{
    return list([](QComboBox* b) { PanelLists::fillCvMethod(b); });
}

inline QWidget* container(QGridLayout* grid)
{
    grid->setContentsMargins(0, 0, 0, 0);
    auto* widget = new QWidget;
    widget->setLayout(grid);
    return widget;
}

template<typename Page>
ParameterPanel makePage(QObject* node)
{
    auto* page = new Page(node);
    return ParameterPanel(page, page->m_paraGroupBox);
}

// Exact classes only: a page of one method never stores into another's record.
template<typename Page, typename Family>
bool savePage(QObject* panel)
{
    if (!panel || panel->metaObject() != &Page::staticMetaObject)
        return false;
    auto* page = static_cast<Family*>(static_cast<Page*>(panel));
    if (page->m_node)
        return false;
    page->saveDefaultValues();
    return true;
}

template<typename Page, typename Family = Page>
PanelRegistry::Maker maker(const QMetaObject& command)
{
    return {&command, &makePage<Page>, &savePage<Page, Family>};
}

} // namespace VarSelPageParts
