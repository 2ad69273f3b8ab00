#pragma once
// The main window with a trained model and new samples in its project; one
// entry of the Prediction page is run through its dialog, and what it added
// under the model is looked at.

#include "ModelDialogFixture.h"

#include "batch/BatchTreatment4NewSampleDlg.h"
#include "dialogs/predictBaseDlg.h"
#include "shell/MainWindow.h"

#include "batch/NodeBatchTreatment.h"
#include "commands/NodeCommand.h"

#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>
#include <QElapsedTimer>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace ribbontest {

using namespace VLT::Interfaces;
using dialogtest::YMatrix;

inline bool waitFor(const std::function<bool()>& done, int ms = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QTest::qWait(5);
    }
    return true;
}

struct Ribbon
{
    bool cleared = [] {
        QSettings(QStringLiteral("Veltrane"), QStringLiteral("VeltraneQT")).clear();
        return true;
    }();
    MainWindow window;
    QStringList boxes;

    ~Ribbon() { Prompt::setResponder({}); }

    NodeProject& project() { return *window.getProject(); }

    YMatrix* addMatrix(const QString& name, const arma::mat& x, const arma::mat& y, const QVector<QString>& titles)
    {
        window.projectTreeModel()->beginResetModel();
        auto* m = new YMatrix(name, int(x.n_rows), int(x.n_cols), y, titles, &project());
        m->setMat(x);
        window.projectTreeModel()->endResetModel();
        return m;
    }

    // A model of command trained by a batch run on a copy of data, added to
    // the project; null when the run failed.
    NodeBase* addModel(NodeCommand* command, const NodeMatrix& data, const QStringList& yNames)
    {
        NodeBatchTreatment batch(QStringLiteral("Batch Methods Used"));
        batch.PushBackChildNode(command);
        NodeBase* output = nullptr;
        const VLT_VeltraneDLL_Control_Data control;
        const int code = batch.Apply2Matrix(output, static_cast<NodeMatrix*>(data.Clone()), true, nullptr, nullptr,
                                            nullptr, nullptr, yNames, control);
        EXPECT_EQ(code, 0);
        if (code != 0 || !output) {
            delete output;
            return nullptr;
        }
        window.projectTreeModel()->beginResetModel();
        project().PushBackChildNode(output);
        window.projectTreeModel()->endResetModel();
        return output;
    }

    // The tree row of node, at any depth under the project.
    QModelIndex indexOf(NodeBase* node)
    {
        QList<int> rows;
        for (NodeBase* n = node; n && n != &project(); n = n->GetParent())
            rows.prepend(n->GetParent() ? n->GetParent()->GetChildren().indexOf(n) : -1);
        QModelIndex index;
        for (int r : rows)
            index = window.projectTreeModel()->index(r, 0, index);
        return index;
    }

    // Triggers every ribbon action named text; the dialog of class Dialog gets
    // data and model and applies once, any other dialog is closed.
    template <class Dialog>
    void run(const QString& text, NodeBase* data, NodeBase* model)
    {
        Prompt::setResponder([&](QDialog& d) -> int {
            if (auto* dialog = qobject_cast<Dialog*>(&d)) {
                dialog->m_treeView->setCurrentIndex(indexOf(data));
                dialog->m_addDataBtn->click();
                dialog->m_treeView->setCurrentIndex(indexOf(model));
                dialog->m_addModelBtn->click();
                dialog->m_applyBtn->click();
                return QDialog::Rejected;
            }
            if (qobject_cast<predictBaseDlg*>(&d))
                return QDialog::Rejected;
            if (auto* batch = qobject_cast<BatchTreatment4NewSampleDlg*>(&d)) {
                EXPECT_TRUE(waitFor([batch] { return batch->result() != 0; }));
                return batch->result();
            }
            if (auto* box = qobject_cast<QMessageBox*>(&d))
                boxes << box->text();
            return QMessageBox::Ok;
        });
        for (QAction* action : window.findChildren<QAction*>())
            if (action->text() == text)
                action->trigger();
        Prompt::setResponder({});
    }
};

} // namespace ribbontest
