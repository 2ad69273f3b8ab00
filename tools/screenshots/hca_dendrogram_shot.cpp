// Saves a picture of the dendrogram window of a clustering of 24 samples in
// three groups, cut into three classes, with its classify dialog beside it.
// Entry "hca-dendrogram" of scripts/screenshot.sh.
#include "Shot.h"
#include "hca/HCAClassifyDlg.h"
#include "hca/HCAClassifyModel.h"
#include "hca/mdichildHCAPlot.h"

#include "hca/HCA.h"
#include "plots/NodeHCATreePlot.h"

#include <QApplication>
#include <QPainter>
#include <QSpinBox>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace VLT::Interfaces;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const Shot::Paths paths(argc, argv);

    // Three groups of 8 samples in two variables.
    arma::mat x(24, 2);
    for (int i = 0; i < 24; ++i) {
        // Samples take turns between groups centred at (0, 0), (4, 2.5) and (8, 0). Sine and
        // cosine move them by at most 1, so the first variable alone keeps the groups apart: -1 to
        // 1, 3 to 5 and 7 to 9.
        const int g = i % 3;
        x(i, 0) = 4.0 * g + std::sin(1.3 * i);
        x(i, 1) = 2.5 * (g == 1) + std::cos(2.1 * i);
    }
    VLT::HCA::HCA_Model model;
    VLT_VeltraneDLL_Control_Data control;
    if (VLT::HCA::applay(x, arma::ones<arma::rowvec>(2), model, VLT::Gfun::Euclidean, 2,
                         VLT::HCA::Average_Linkage, VLT::CDataPretreat::Center_None,
                         VLT::CDataPretreat::Scale_None, control, nullptr, nullptr) != 0) {
        std::fprintf(stderr, "clustering failed\n");
        return 1;
    }
    NodeHCATreePlot node(QStringLiteral("HCA Tree"), nullptr);
    // The node only points at the local model, so the model has to outlive the window that draws
    // it.
    node.m_pHCAModel = &model;

    int status = 0;
    {
        // The inner block destroys the window before the trees are deleted below.
        mdichildHCAPlot window(&node);
        window.resize(700, 640);
        window.show();
        HCAClassifyDlg* dlg = window.classifyDlg();
        dlg->spinBox()->setValue(3);
        window.show_ClassifyDlg();
        dlg->resize(620, 640);
        dlg->tableView()->selectRow(0);
        QApplication::processEvents();

        const QPixmap left = window.grab();
        const QPixmap right = dlg->grab();
        // Wide enough for both pictures and a 10 pixel gap: 700 + 10 + 620 = 1330 at these sizes,
        // on a screen without scaling.
        QImage image(left.width() + right.width() + 10, std::max(left.height(), right.height()),
                     QImage::Format_RGB32);
        // A new `QImage` holds undefined pixels, so the gap must be filled.
        image.fill(Qt::lightGray);
        QPainter painter(&image);
        painter.drawPixmap(0, 0, left);
        painter.drawPixmap(left.width() + 10, 0, right);
        // Painting is ended before the image is saved.
        painter.end();
        if (!Shot::save(image, paths.out(QStringLiteral("hca-dendrogram.png"))))
            status = 1;
    }
    // Freed by hand here, once nothing draws from the trees any more.
    delete model.pHCATrees;
    return status;
}
