// The default-parameter window as it opens, then on the airPLS panel. Entry
// "default-parameters" of scripts/screenshot.sh.
#include "Shot.h"
#include "shell/DefaultParaDlg.h"
#include "tree/ProjectTreeModel.h"

#include "core/NodeBase.h"

#include <QApplication>
#include <QTreeView>

namespace {

// Searches depth first, testing each row before its children, so the first match in tree order
// from the top wins. The class name must match in full, namespace included. An invalid index means
// nothing matched.
QModelIndex find(const ProjectTreeModel& model, const char* className, const QModelIndex& parent = {})
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (qstrcmp(ProjectTreeModel::nodeOf(index)->metaObject()->className(), className) == 0)
            return index;
        const QModelIndex below = find(model, className, index);
        if (below.isValid())
            return below;
    }
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    defaultParaDlg dialog;
    dialog.show();
    QApplication::processEvents();
    bool ok = Shot::save(dialog, paths.out(QStringLiteral("default-parameters.png")));

    const QModelIndex airPLS = find(*dialog.model(), "VLT::Interfaces::NodeCommandPretreatBaseLineRemoveAirPLS");
    // Expanding the parent brings the row into view before it becomes the current one.
    dialog.m_treeView->expand(airPLS.parent());
    dialog.m_treeView->setCurrentIndex(airPLS);
    // `setCurrentIndex` does not emit `pressed`, so the signal a mouse press would give is sent by
    // hand.
    emit dialog.m_treeView->pressed(airPLS);
    QApplication::processEvents();
    // `&=` still evaluates its right side when `ok` is already false, so the second picture is
    // saved even if the first failed.
    ok &= Shot::save(dialog, paths.out(QStringLiteral("default-parameters-airpls.png")));
    return ok ? 0 : 1;
}
