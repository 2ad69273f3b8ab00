/*
 * Checks and evaluates a choice of data nodes that is held as a list of GUIDs. canAdd guards what
 * enters the list, and the other functions that take the list rely on its shape: one node, or a
 * row set and a column set of one parent matrix. GUIDs are looked up under the root at each call,
 * so a node that has gone is simply not found. resolve delivers the matrix to compute with, the
 * size functions answer without building one, and plainCopy makes an independent matrix from a
 * matrix or data reference.
 */
#include "tree/DataChoice.h"

#include "core/NodeBase.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSubSet.h"

using namespace VLT::Interfaces;

namespace DataChoice {

namespace {

// These kinds stand alone as a choice. A sub-set, a row set and a column set share the class
// NodeMatrixSubSet, so the node type has to tell them apart, not a cast.
bool isWhole(int type)
{
    return type == NodeBase::NT_NodeMatrix || type == NodeBase::NT_NodeMatrixSubSet
        || type == NodeBase::NT_NodeMatrixDataRef;
}

NodeBase* find(NodeBase* root, const QString& guid)
{
    return root != nullptr ? root->FindNodeInWholeTree(guid) : nullptr;
}

// The chosen set of the given type, or null.
NodeMatrixSubSet* chosenSet(const QStringList& chosen, NodeBase* root, int type)
{
    for (const QString& guid : chosen) {
        // A GUID that is not found gives null, which the cast passes on, so the entry is skipped.
        auto* set = qobject_cast<NodeMatrixSubSet*>(find(root, guid));
        if (set != nullptr && set->GetNodeType() == type)
            return set;
    }
    return nullptr;
}

// The one chosen node, or of two chosen nodes the set of the given type.
NodeBase* sizeSource(const QStringList& chosen, NodeBase* root, int setType)
{
    // A single node is taken whatever its kind, and the callers sort out what it is. With two
    // nodes their order in the list does not matter.
    if (chosen.size() == 1)
        return find(root, chosen.first());
    if (chosen.size() == 2)
        return chosenSet(chosen, root, setType);
    return nullptr;
}

} // namespace

bool canAdd(NodeBase* node, const QStringList& chosen, NodeBase* root)
{
    if (node == nullptr || chosen.contains(node->GetGUID()))
        return false;
    if (auto* matrix = qobject_cast<NodeMatrix*>(node); matrix != nullptr && matrix->isMatEmpty())
        return false;
    if (auto* set = qobject_cast<NodeMatrixSubSet*>(node); set != nullptr && set->getMatRowNum() == 0)
        return false;
    const int type = node->GetNodeType();
    // A whole matrix, sub-set or data reference can only be the first entry; the loop below in
    // turn refuses a row or column set beside one, as its type is not the partner type.
    if (isWhole(type))
        return chosen.isEmpty();
    if (type != NodeBase::NT_NodeMatrixRowSet && type != NodeBase::NT_NodeMatrixColSet)
        return false;
    const int partner
        = type == NodeBase::NT_NodeMatrixRowSet ? NodeBase::NT_NodeMatrixColSet : NodeBase::NT_NodeMatrixRowSet;
    // The cast relies on the type check above, which lets only row sets and column sets through.
    NodeMatrix* parentMatrix = static_cast<NodeMatrixSubSet*>(node)->getParentMatrix();
    for (const QString& guid : chosen) {
        NodeBase* listed = find(root, guid);
        if (listed == nullptr)
            continue;
        // With a row set chosen, a column set of the same matrix passes, but a second row set
        // fails the partner test. This keeps the list at one of each. The type is compared first
        // because the cast after it depends on it.
        if (listed->GetNodeType() != partner
            || static_cast<NodeMatrixSubSet*>(listed)->getParentMatrix() != parentMatrix)
            return false;
    }
    return true;
}

bool resolve(const QStringList& chosen, NodeBase* root, Matrix& out, LoneRowSet loneRowSet)
{
    // Emptied first, so that an out used before does not keep an earlier matrix when this call
    // fails.
    out.matrix = nullptr;
    out.owned.reset();
    if (chosen.size() == 1) {
        NodeBase* node = find(root, chosen.first());
        if (auto* matrix = qobject_cast<NodeMatrix*>(node)) {
            // A chosen matrix is borrowed: owned stays empty, and the pointer is good only while
            // the node lives.
            out.matrix = matrix;
        } else if (auto* set = qobject_cast<NodeMatrixSubSet*>(node)) {
            // False only for a lone row set asked for with WithoutStep.
            const bool step
                = loneRowSet == LoneRowSet::WithStep || set->GetNodeType() != NodeBase::NT_NodeMatrixRowSet;
            out.owned.reset(set->Convert2Matrix(step));
            out.matrix = out.owned.get();
            return out.matrix != nullptr;
        }
        // Also reached when the node is not found, so callers must test out.matrix as well as the
        // answer.
        return true;
    }
    if (chosen.size() != 2)
        return false;
    NodeMatrixSubSet* rows = chosenSet(chosen, root, NodeBase::NT_NodeMatrixRowSet);
    NodeMatrixSubSet* cols = chosenSet(chosen, root, NodeBase::NT_NodeMatrixColSet);
    if (rows == nullptr || cols == nullptr)
        return false;
    // Rows come from one set and columns from the other. Only the row set's parent is passed on,
    // so both must share it, as canAdd demands. The combined set is a local that ends with this
    // call; the matrix made from it is held by out.
    const NodeMatrixSubSet combined(QStringLiteral("newSubSet"), rows->getParentMatrix(), rows->getRowGUIDs(),
                                    cols->getColGUIDs());
    out.owned.reset(combined.Convert2Matrix(true));
    out.matrix = out.owned.get();
    return out.matrix != nullptr;
}

bool samplesAndYTitles(const QStringList& chosen, NodeBase* root, int& rows, QVector<QString>& yTitles)
{
    rows = 0;
    yTitles.clear();
    NodeBase* node = sizeSource(chosen, root, NodeBase::NT_NodeMatrixRowSet);
    if (auto* matrix = qobject_cast<NodeMatrix*>(node)) {
        rows = matrix->getMat() != nullptr ? int(matrix->getMat()->n_rows) : 0;
        yTitles = matrix->getY_Title();
        return true;
    }
    auto* set = qobject_cast<NodeMatrixSubSet*>(node);
    if (set == nullptr)
        return false;
    rows = set->getMatRowNum();
    // The response titles are kept by the parent matrix. A set without a parent still answers
    // true, with its rows and no titles.
    if (NodeMatrix* parent = set->getParentMatrix())
        yTitles = parent->getY_Title();
    return true;
}

bool variables(const QStringList& chosen, NodeBase* root, int& cols)
{
    cols = 0;
    // Mirrors samplesAndYTitles: of two chosen nodes the column set gives the count.
    NodeBase* node = sizeSource(chosen, root, NodeBase::NT_NodeMatrixColSet);
    if (auto* matrix = qobject_cast<NodeMatrix*>(node)) {
        cols = matrix->getMat() != nullptr ? int(matrix->getMat()->n_cols) : 0;
        return true;
    }
    auto* set = qobject_cast<NodeMatrixSubSet*>(node);
    if (set == nullptr)
        return false;
    cols = set->getMatColNum();
    return true;
}

bool sizeWith(NodeBase* node, const QStringList& chosen, NodeBase* root, int& rows, int& cols)
{
    rows = cols = 0;
    if (auto* matrix = qobject_cast<NodeMatrix*>(node)) {
        rows = int(matrix->getMat()->n_rows);
        cols = int(matrix->getMat()->n_cols);
        return true;
    }
    auto* set = qobject_cast<NodeMatrixSubSet*>(node);
    if (set == nullptr)
        return false;
    rows = set->getMatRowNum();
    cols = set->getMatColNum();
    const int type = node->GetNodeType();
    // A row set of 20 samples beside a chosen column set of 5 variables gives 20 by 5. Chosen
    // nodes that are not sets leave the node's own size alone.
    for (const QString& guid : chosen) {
        auto* listed = qobject_cast<NodeMatrixSubSet*>(find(root, guid));
        if (listed == nullptr)
            continue;
        if (type == NodeBase::NT_NodeMatrixRowSet && listed->GetNodeType() == NodeBase::NT_NodeMatrixColSet)
            cols = listed->getMatColNum();
        if (type == NodeBase::NT_NodeMatrixColSet && listed->GetNodeType() == NodeBase::NT_NodeMatrixRowSet)
            rows = listed->getMatRowNum();
    }
    return true;
}

std::unique_ptr<NodeMatrix> plainCopy(const NodeMatrix& source)
{
    if (source.GetNodeType() == NodeBase::NT_NodeMatrix) {
        // Held as the base type until the cast has succeeded, so a clone of another class is
        // deleted on return; release then hands it over without a second owner.
        std::unique_ptr<NodeBase> clone(source.Clone());
        if (qobject_cast<NodeMatrix*>(clone.get()) == nullptr)
            return nullptr;
        return std::unique_ptr<NodeMatrix>(static_cast<NodeMatrix*>(clone.release()));
    }
    if (source.GetNodeType() != NodeBase::NT_NodeMatrixDataRef)
        return nullptr;
    auto copy = std::make_unique<NodeMatrix>(QStringLiteral("matPretreated"));
    // Stands in for a data, Y or X block the reference does not have, because resetData is given
    // references and not pointers.
    const arma::Mat<double> empty;
    const bool stored = copy->resetData(
        source.GetName(), source.getMat() ? *source.getMat() : empty, source.getRowNames(), source.getColNames(), source.getRowNamesTitles(),
        source.getColNamesTitles(), source.getRowNamesGUIDs(), source.getColNamesGUIDs(), source.getRowGUIDs(),
        source.getColGUIDs(), source.getSampleClassTables(), source.getY() ? *source.getY() : empty,
        source.getY_Title(), source.getYcolGUIDs(), source.getX() ? *source.getX() : empty, source.getX_Title(),
        source.getXrowGUIDs(), nullptr, true);
    if (!stored)
        return nullptr;
    copy->setAdditionalInfo(source.getInfo().additionalInfo);
    return copy;
}

} // namespace DataChoice
