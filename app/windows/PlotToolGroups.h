#pragma once
// The tool groups that plot windows put on the ribbon page: "Comments" with
// its six drawing tools, "Zoom" with range, re-set, back, forward and pan, and
// the five actions of a "Marking." group. The windows connect what they use.

#include <QList>

class QAction;
namespace Qtitan {
class RibbonGroup;
class RibbonPage;
} // namespace Qtitan

struct CommentAndZoomGroups
{
    Qtitan::RibbonGroup* comments = nullptr;
    Qtitan::RibbonGroup* zoom = nullptr;
    // "Line", "Arrow", "Rectangle", "Elipse", "Text", "Select": checkable, off.
    QList<QAction*> commentActions;
    QAction* zoomRange = nullptr; // checkable, on
    QAction* zoomReset = nullptr;
    QAction* zoomBack = nullptr;
    QAction* zoomForward = nullptr;
    QAction* pan = nullptr; // checkable, off
};
CommentAndZoomGroups addCommentAndZoomGroups(Qtitan::RibbonPage* page);

struct MarkingActions
{
    QAction* markOneByOne = nullptr;  // checkable
    QAction* markWithRect = nullptr;  // checkable
    QAction* unmarkWithRect = nullptr; // checkable
    QAction* markReverse = nullptr;
    QAction* unmarkAll = nullptr;
};
MarkingActions addMarkingActions(Qtitan::RibbonGroup* group);
