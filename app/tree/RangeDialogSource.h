#pragma once
// What the tree borrows from the main window to define a range: the range
// dialog over a node, run modally.

#include <QString>

namespace VLT { namespace Interfaces { class NodeBase; } }

class RangeDialogSource
{
public:
    virtual ~RangeDialogSource() = default;
    // False unless the dialog is accepted; then rows, cols and name hold its
    // three texts as typed (numbers from 1, separated by commas).
    virtual bool askRange(VLT::Interfaces::NodeBase* node, QString& rows, QString& cols, QString& name) = 0;
};
