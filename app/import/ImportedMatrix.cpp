/*
 * Turns the parts an import has collected into a matrix node under a parent. Sizes are checked
 * first, then the node is filled, and only a node that accepted the data is attached, so a refusal
 * leaves the parent as it was.
 */
#include "import/ImportedMatrix.h"

#include "matrix/NodeMatrix.h"

#include <QCoreApplication>

#include <memory>

void ImportedMatrix::clear()
{
    data.reset();
    rowNames.clear();
    colNames.clear();
    rowNameTitles.clear();
    colNameTitles.clear();
    y.reset();
    yTitles.clear();
    axis.reset();
    axisTitles.clear();
}

VLT::Interfaces::NodeMatrix* appendImportedMatrix(VLT::Interfaces::NodeBase* parent,
                                                  const QString& name,
                                                  const ImportedMatrix& parts, QString* why)
{
    using VLT::Interfaces::NodeMatrix;
    // A free function has no tr() of its own, so this lambda supplies the translation context.
    auto tr = [](const char* text) { return QCoreApplication::translate("ImportedMatrix", text); };
    QString reason;
    // The first failing test gives the reason. Responses and axis are optional and tested only
    // when they have elements. With data of 20 x 100, responses of 20 x 2 and an axis of 1 x 100
    // pass, while responses of 100 x 2 are refused.
    if (!parent)
        reason = tr("There is no project to add the data to.");
    else if (parts.data.n_elem == 0)
        reason = tr("The data table is empty.");
    else if (parts.y.n_elem > 0 && parts.y.n_rows != parts.data.n_rows)
        reason = tr("The responses have %1 rows but the data have %2 samples.")
                     .arg(parts.y.n_rows)
                     .arg(parts.data.n_rows);
    else if (parts.axis.n_elem > 0 && parts.axis.n_cols != parts.data.n_cols)
        reason = tr("The axis has %1 values but the data have %2 variables.")
                     .arg(parts.axis.n_cols)
                     .arg(parts.data.n_cols);
    if (!reason.isEmpty()) {
        if (why)
            *why = reason;
        return nullptr;
    }

    auto node = std::make_unique<NodeMatrix>(name, nullptr);
    // Names and titles are not checked above; resetData judges them. On refusal the unique_ptr
    // deletes the node.
    const bool stored = node->resetData(name, parts.data, parts.rowNames, parts.colNames,
                                        parts.rowNameTitles, parts.colNameTitles, {}, parts.y,
                                        parts.yTitles, parts.axis, parts.axisTitles, nullptr, true);
    if (!stored) {
        if (why)
            *why = tr("The data matrix refused the data: the names or titles do not fit "
                      "its size.");
        return nullptr;
    }
    NodeMatrix* added = node.release();
    parent->PushBackChildNode(added);
    return added;
}
