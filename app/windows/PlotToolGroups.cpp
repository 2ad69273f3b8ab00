/*
 * Builds the standard drawing, zoom and marking tools on the ribbon and returns their actions in
 * plain structs. Each tool passes through addTool(), which finds the icon, translates the name and
 * sets whether it can be checked. No action is connected here; that is left to the caller.
 */
#include "PlotToolGroups.h"

#include "ribbon/RibbonGroup.h"
#include "ribbon/RibbonPage.h"

#include <QAction>
#include <QCoreApplication>

namespace {

// The context must stay the same as in the QT_TRANSLATE_NOOP marks below, or the lookup finds no
// translation and returns the English text.
QString text(const char* source)
{
    return QCoreApplication::translate("PlotToolGroups", source);
}

// Takes the untranslated name and translates it here, so the tables below can hold plain literals.
// The group is used unchecked and must not be null.
QAction* addTool(Qtitan::RibbonGroup* group, const char* icon, const char* name, bool checkable)
{
    QAction* action = group->addAction(QIcon(QStringLiteral(":/res/") + QLatin1String(icon)), text(name),
                                       Qt::ToolButtonTextUnderIcon);
    action->setCheckable(checkable);
    return action;
}

} // namespace

CommentAndZoomGroups addCommentAndZoomGroups(Qtitan::RibbonPage* page)
{
    CommentAndZoomGroups g;
    g.comments = page->addGroup(text(QT_TRANSLATE_NOOP("PlotToolGroups", "Comments")));
    // The row order is both the order on the ribbon and the index in commentActions: 0 is "Line",
    // 5 is "Select".
    const char* const tools[][2] = {{"plot_Objects_Line.png", QT_TRANSLATE_NOOP("PlotToolGroups", "Line")},
                                    {"plot_Objects_Arrow.png", QT_TRANSLATE_NOOP("PlotToolGroups", "Arrow")},
                                    {"plot_Objects_Rect.png", QT_TRANSLATE_NOOP("PlotToolGroups", "Rectangle")},
                                    {"plot_Objects_Oval.png", QT_TRANSLATE_NOOP("PlotToolGroups", "Elipse")},
                                    {"plot_Objects_Text.png", QT_TRANSLATE_NOOP("PlotToolGroups", "Text")},
                                    {"plot_Objects_Select.png", QT_TRANSLATE_NOOP("PlotToolGroups", "Select")}};
    for (const auto& tool : tools)
        g.commentActions << addTool(g.comments, tool[0], tool[1], true);

    g.zoom = page->addGroup(text(QT_TRANSLATE_NOOP("PlotToolGroups", "Zoom")));
    g.zoomRange = addTool(g.zoom, "plot_Objects_ZoomerRang.png", QT_TRANSLATE_NOOP("PlotToolGroups", "Zoom Range"),
                          true);
    // The range tool starts switched on. This happens before the caller gets the action, so no
    // handler of the window hears the change.
    g.zoomRange->setChecked(true);
    g.zoomReset = addTool(g.zoom, "plot_Objects_ZoomerReset.png", QT_TRANSLATE_NOOP("PlotToolGroups", "Zoom Re-set"),
                          false);
    // Re-set, back and forward are single commands and keep no checked state, unlike range and
    // pan.
    g.zoomBack = addTool(g.zoom, "plot_Objects_ZoomerBack.png", QT_TRANSLATE_NOOP("PlotToolGroups", "Zoom back"),
                         false);
    g.zoomForward = addTool(g.zoom, "plot_Objects_ZoomerForward.png",
                            QT_TRANSLATE_NOOP("PlotToolGroups", "Zoom forward"), false);
    g.pan = addTool(g.zoom, "plot_Objects_ZoomerPan.png", QT_TRANSLATE_NOOP("PlotToolGroups", "Pan"), true);
    return g;
}

// Adds to a group the caller has already made, so the window decides its title and what else
// stands in it.
MarkingActions addMarkingActions(Qtitan::RibbonGroup* group)
{
    MarkingActions m;
    m.markOneByOne = addTool(group, "plot_MarkOneByOne.png", QT_TRANSLATE_NOOP("PlotToolGroups", "Mark one by one"),
                             true);
    m.markWithRect = addTool(group, "plot_MarkWithRect.png",
                             QT_TRANSLATE_NOOP("PlotToolGroups", "Mark with Rectangle"), true);
    // Shares its picture with the marking tool above; only the text tells the two apart.
    m.unmarkWithRect = addTool(group, "plot_MarkWithRect.png",
                               QT_TRANSLATE_NOOP("PlotToolGroups", "Unmark with Rectangle"), true);
    m.markReverse = addTool(group, "plot_ReverseMark.png", QT_TRANSLATE_NOOP("PlotToolGroups", "Mark Reverse"),
                            false);
    m.unmarkAll = addTool(group, "plot_UnmarkAll.png", QT_TRANSLATE_NOOP("PlotToolGroups", "Unmark all"), false);
    return m;
}
