// Runs a batch with a PLS command on the gasoline spectra, marks a few
// samples and variables of the model as its result views do, opens "Modify
// Model" from the project tree and saves a picture of the dialog with the
// marked variables of the unmarked samples chosen, then of its method page
// (model-modify-methods.png) with SNV added before the PLS step, the PLS
// panel shown and the catalogue on PLS, which is listed already. Entry
// "model-modify" of scripts/screenshot.sh.
#include "GasolineShot.h"
#include "Shot.h"
#include "shell/MainWindow.h"
#include "tree/MethodListEditor.h"
#include "tree/ModelModifyDialog.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreeView.h"
#include "widgets/Prompt.h"

#include "models/NodeModelXY.h"

#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeView>

#include <cstdio>

using namespace VLT::Interfaces;

namespace {

// Makes the catalogue entry of that name current; false when there is none.
bool pick(MethodListEditor& editor, const QString& name)
{
    QAbstractItemModel* model = editor.m_catalogueView->model();
    const QModelIndexList hits =
        model->match(model->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly | Qt::MatchRecursive);
    if (hits.isEmpty())
        return false;
    editor.m_catalogueView->scrollTo(hits.first());
    editor.m_catalogueView->setCurrentIndex(hits.first());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window =
        Shot::mainWindow(900, paths.out(QStringLiteral("model-modify.vlt")), GasolineShot::plsProject(paths).get());
    if (!window)
        return 1;
    return Shot::whenLoaded([&] {
        auto* model = qobject_cast<NodeModelXY*>(GasolineShot::findPlot(window->getProject(), NodeBase::NT_NodeModelPLS));
        auto* view = window->findChild<ProjectTreeView*>();
        if (model == nullptr || view == nullptr) {
            std::printf("no PLS model or project tree\n");
            return false;
        }
        QStringList samples = model->Mat_rowGUIDs().mid(0, 12);
        QStringList variables = model->Mat_colGUIDs().mid(100, 80);
        emit model->markedDataGUIDsChangedSignal(samples, true);
        emit model->markedDataGUIDsChangedSignal(variables, false);
        view->setCurrentIndex(window->projectTreeModel()->indexOf(model));

        bool saved = false;
        Prompt::setResponder([&](QDialog& dialog) -> int {
            if (qobject_cast<ModelModifyDialog*>(&dialog) == nullptr)
                return QDialog::Rejected;
            dialog.show();
            auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("dataTree"));
            tree->expandToDepth(2);
            dialog.findChild<QRadioButton*>(QStringLiteral("varMarked"))->setChecked(true);
            dialog.findChild<QRadioButton*>(QStringLiteral("sampleUnmarked"))->setChecked(true);
            Shot::settle(500);
            saved = Shot::save(dialog, paths.out(QStringLiteral("model-modify.png")));
            dialog.findChild<QTabWidget*>(QStringLiteral("tabs"))->setCurrentIndex(1);
            MethodListEditor* editor = qobject_cast<ModelModifyDialog*>(&dialog)->methodEditor();
            if (!pick(*editor, QStringLiteral("SNV Transformation")) || !editor->m_addBtn->isEnabled()) {
                std::printf("SNV cannot be added\n");
                return QDialog::Rejected;
            }
            editor->m_addBtn->click();
            editor->m_listView->setCurrentIndex(editor->m_listView->model()->index(1, 0));
            pick(*editor, QStringLiteral("PLS"));
            Shot::settle(300);
            saved = Shot::save(dialog, paths.out(QStringLiteral("model-modify-methods.png"))) && saved;
            return QDialog::Rejected;
        });
        view->on_action_modifyModel();
        Prompt::setResponder({});
        return saved;
    });
}
