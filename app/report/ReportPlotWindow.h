#pragma once
// The window that draws a plot node for the report: the node's own window
// where one is registered, else a plain plot window over the node. It is
// built hidden over a ribbon page of its own and never shown.

class MdiChild;
namespace Qtitan { class RibbonPage; }
namespace VLT { namespace Interfaces { class NodeBase; } }

// A new window without parent, or null for a null node; the caller owns it
// and deletes it before the page. A drawing the user stops ends it by
// StepProgress::Stopped, which passes, and leaves no window.
MdiChild* reportPlotWindow(VLT::Interfaces::NodeBase* node, Qtitan::RibbonPage* page);
