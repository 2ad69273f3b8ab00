// Takes pictures of the calculation dialog with a matrix chosen and a
// formula in place, and of its expression editor with a formula built from
// its buttons.
#include "dataedit/DefineExpression.h"
#include "panels/PreCalculatePropertyDlg.h"
#include "pretreat/PretreatDialog_Calculate.h"
#include "tree/ProjectTreeModel.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

#include <cstdio>

using namespace VLT::Interfaces;

namespace {

// main() never calls exec(), so this is where the dialogs get their events to lay out and paint;
// without it a picture could show them half drawn.
void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

bool save(QWidget& widget, const QString& path)
{
    const bool ok = widget.grab().save(path);
    std::printf("%s %s\n", ok ? "saved" : "could not save", qPrintable(path));
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    NodeProject project(QStringLiteral("Calculation"));
    // The project is passed as the parent, so no pointer is kept here. Adding 1 puts the random
    // values between 1 and 2, where square roots are real and base-10 logarithms run from 0 to
    // about 0.301. The five columns are also why V9 further down names nothing.
    new NodeMatrix(QStringLiteral("Spectra"), arma::randu<arma::mat>(10, 5) + 1.0, true, true, &project);
    ProjectTreeModel model(&project);
    // The list is shared by the class and not held by one dialog, so it can be filled before the
    // dialog is built.
    PretreatDialog_Calculate::formulaList() << QStringLiteral("V1*2") << QStringLiteral("SQRT( V3 ) + LOG10( V2 )");

    PretreatDialog_Calculate dialog(&model, &project);
    dialog.show();
    // addMatrix() is not told which matrix to take, so the tree row is made current first.
    dialog.setCurrentTreeIndex(model.index(0, 0));
    dialog.addMatrix(true);
    dialog.panel()->m_target->setCurrentIndex(2);
    dialog.panel()->m_expression->setEditText(QStringLiteral("V2 + SIN( V1 )"));
    settle(300);
    bool ok = save(dialog, out.filePath(QStringLiteral("calculation-dialog.png")));

    // Has to be in place before the calculator button is clicked. It answers for the user: any
    // dialog other than the expression editor is rejected, and the editor is filled, pictured and
    // accepted. It holds ok and out by reference, so both must outlive the clicks below.
    Prompt::setResponder([&](QDialog& d) {
        auto* editor = qobject_cast<DefineExpression*>(&d);
        if (editor == nullptr)
            return int(QDialog::Rejected);
        editor->show();
        for (const char* text : {"SQRT", "("})
            editor->button(QString::fromLatin1(text))->click();
        // The column name is picked between the two runs of buttons, so it lands after the opening
        // parenthesis and before the plus sign.
        editor->m_names->setCurrentIndex(2);
        for (const char* text : {"+", "2", ")", ")", "*", "PI"})
            editor->button(QString::fromLatin1(text))->click();
        settle(300);
        ok &= save(*editor, out.filePath(QStringLiteral("expression-editor.png")));
        return int(QDialog::Accepted);
    });
    dialog.panel()->m_calculator->click();
    // A formula naming a column the data lacks: the parser's error in the red line.
    dialog.panel()->m_expression->setEditText(QStringLiteral("V1 + V9"));
    // The responder is still installed, so a prompt that reaches it from this click is rejected
    // and does not wait for a user.
    dialog.okButton()->click();
    settle(300);
    ok &= save(dialog, out.filePath(QStringLiteral("calculation-dialog-error.png")));
    return ok ? 0 : 1;
}
