#pragma once
// Builds the parameter panel of a command node for the hosts that edit
// commands (default parameters, batch steps, model modification).

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace VLT {
namespace Interfaces {
class NodeBase;
} // namespace Interfaces
} // namespace VLT

// A built panel: the object that carries the node binding, and the widget a
// host places in its layout (the panel's group box, or the panel itself).
// The panel object is deleted with this handle unless it is gone already.
class ParameterPanel
{
public:
    ParameterPanel() = default;
    ParameterPanel(QObject* panel, QWidget* view);
    ~ParameterPanel();
    ParameterPanel(ParameterPanel&& other) noexcept;
    ParameterPanel& operator=(ParameterPanel&& other) noexcept;
    ParameterPanel(const ParameterPanel&) = delete;
    ParameterPanel& operator=(const ParameterPanel&) = delete;

    QObject* panel() const { return m_panel.data(); }
    QWidget* view() const { return m_view.data(); }
    explicit operator bool() const { return !m_panel.isNull(); }

    template<typename Panel>
    Panel* as() const
    {
        return qobject_cast<Panel*>(m_panel.data());
    }

private:
    void reset();

    QPointer<QObject> m_panel;
    QPointer<QWidget> m_view;
};

// The panel bound to node; an empty handle for a null node or a class with no
// panel. synchronizeWindows gives the window-size panels their check box.
ParameterPanel createParameterPanel(VLT::Interfaces::NodeBase* node, bool synchronizeWindows = false);

// The panel of node's method bound to the method's record of the
// default-parameter store instead of a node; an empty handle for a method
// whose defaults are edited through a node (createParameterPanel).
ParameterPanel createDefaultParameterPanel(VLT::Interfaces::NodeBase* method);
// Writes a record-bound panel's values to the store; false for any other panel.
bool saveDefaultParameterPanel(const ParameterPanel& panel);

namespace PanelRegistry {

// The panels of commands whose pages live in higher folders, which register
// them here when the program starts.
struct Maker
{
    const QMetaObject* command;            // the exact class of the commands
    ParameterPanel (*make)(QObject* node); // a null node: the method's default record
    bool (*saveDefaults)(QObject* panel);  // stores a record-bound panel; false for any other
};
bool registerMaker(const Maker& maker);

} // namespace PanelRegistry
