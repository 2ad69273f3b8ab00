/*
 * Puts a ribbon bar where a main window normally has its menu bar.
 */
#include "RibbonMainWindow.h"
#include "RibbonBar.h"

namespace Qtitan {

RibbonMainWindow::RibbonMainWindow(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , m_ribbonBar(new RibbonBar(this))
{
    setMenuWidget(m_ribbonBar);
}

} // namespace Qtitan
