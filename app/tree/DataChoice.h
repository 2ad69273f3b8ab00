#pragma once
// What a dialog may take from the project tree as the data of one run, and
// what that choice amounts to: one matrix, sub-set or data reference, or at
// most one row set and one column set of the same matrix. The choice is a list
// of node GUIDs looked up under a root.

#include <QStringList>
#include <QVector>

#include <memory>

namespace VLT { namespace Interfaces {
class NodeBase;
class NodeMatrix;
} }

namespace DataChoice {

// Whether node may join the chosen nodes.
bool canAdd(VLT::Interfaces::NodeBase* node, const QStringList& chosen, VLT::Interfaces::NodeBase* root);

// The matrix a choice stands for: a chosen matrix itself, or a matrix built
// from the chosen set(s), held in owned.
struct Matrix
{
    VLT::Interfaces::NodeMatrix* matrix = nullptr;
    std::unique_ptr<VLT::Interfaces::NodeMatrix> owned;
};

// Whether a matrix built from one chosen row set records the selection as a
// step of its own batch, as a matrix built from any other set does.
enum class LoneRowSet { WithStep, WithoutStep };

// False when the sets give no matrix or the count is neither one nor two.
// One chosen node of another kind gives true and no matrix.
bool resolve(const QStringList& chosen, VLT::Interfaces::NodeBase* root, Matrix& out,
             LoneRowSet loneRowSet = LoneRowSet::WithStep);

// Samples and response titles, or variables, of the choice; false when it
// holds no matrix, sub-set, or row set (column set) of the kind asked for.
bool samplesAndYTitles(const QStringList& chosen, VLT::Interfaces::NodeBase* root, int& rows,
                       QVector<QString>& yTitles);
bool variables(const QStringList& chosen, VLT::Interfaces::NodeBase* root, int& cols);

// Samples and variables of node as it would join the chosen nodes: a row set
// takes the variables of a chosen column set, a column set the samples of a
// chosen row set. False for a node that is neither matrix nor set.
bool sizeWith(VLT::Interfaces::NodeBase* node, const QStringList& chosen, VLT::Interfaces::NodeBase* root,
              int& rows, int& cols);

// A working copy without parent: a matrix node's clone, or a plain matrix
// holding a copy of everything a data reference shows; null for a node of
// another kind or a reference whose parts do not fit together.
std::unique_ptr<VLT::Interfaces::NodeMatrix> plainCopy(const VLT::Interfaces::NodeMatrix& source);

} // namespace DataChoice
