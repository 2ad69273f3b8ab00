// The Create Batch dialog with three methods listed and the PLS panel shown,
// and the Modify Batch dialog on the batch it made. Entry "batch-editors" of
// scripts/screenshot.sh.
#include "Shot.h"
#include "dialogs/BatchEditors.h"

#include "project/NodeProject.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QTreeView>

using namespace VLT::Interfaces;

namespace {

void add(BatchEditorBase& editor, const QString& name)
{
    QAbstractItemModel* model = editor.m_catalogueView->model();
    // Starting at the first row and recursing finds a method at any depth of the catalogue. The
    // match is exact and stops at one hit, so "PLS" does not pick an entry that merely contains
    // those letters.
    const QModelIndexList hits = model->match(model->index(0, 0), Qt::DisplayRole, name, 1,
                                              Qt::MatchExactly | Qt::MatchRecursive);
    if (hits.isEmpty())
        return;
    // The click passes no name along, so the entry is made current first.
    editor.m_catalogueView->setCurrentIndex(hits.first());
    editor.m_addBtn->click();
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    bool ok = true;

    NodeProject project(QStringLiteral("Project"));
    {
        // The block destroys this editor before the next one is built; the project outlives both
        // and carries the batch from one to the other.
        pProcess editor(&project, nullptr);
        editor.show();
        for (const char* name : {"Savitzky-Golay", "SNV Transformation", "PLS"})
            add(editor, QString::fromLatin1(name));
        QApplication::processEvents();
        ok &= Shot::save(editor, paths.out(QStringLiteral("create-batch.png")));
        // Applied only after the picture is taken, this makes the batch that the second dialog
        // shows.
        editor.m_applyBtn->click();
    }
    {
        modifyBatchNodeDlg editor(nullptr, &project);
        editor.show();
        editor.m_listView->setCurrentIndex(editor.m_listView->model()->index(0, 0));
        QApplication::processEvents();
        ok &= Shot::save(editor, paths.out(QStringLiteral("modify-batch.png")));
    }
    return ok ? 0 : 1;
}
