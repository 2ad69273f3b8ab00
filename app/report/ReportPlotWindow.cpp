#include "ReportPlotWindow.h"

#include "windows/MdiChildMatrixPlot.h"
#include "windows/NodeWindows.h"

#include "core/NodeBase.h"

MdiChild* reportPlotWindow(VLT::Interfaces::NodeBase* node, Qtitan::RibbonPage* page)
{
    if (node == nullptr)
        return nullptr;
    // The registry holds every result window that is built, so plots whose
    // windows come later are drawn by them without a change here.
    if (MdiChild* window = NodeWindows::create(node, page))
        return window;
    auto* window = new MdiChildMatrixPlot(node);
    window->setRibbonPage(page);
    return window;
}
