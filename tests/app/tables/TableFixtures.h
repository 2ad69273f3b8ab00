#pragma once
// Small matrices for the table tests, and an answer to every message box.

#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"

#include <QDialog>
#include <QMessageBox>
#include <QStringList>

#include <functional>
#include <memory>

namespace tablefixtures {

// 3 samples x 4 variables; name columns "id", "grp"; Y columns "y1", "y2", "y3";
// one name row "name" and, with withX, one X row "nm" of 400, 410, 420, 430.
inline std::unique_ptr<VLT::Interfaces::NodeMatrix> smallMatrix(bool withX)
{
    using VLT::Interfaces::NodeMatrix;
    auto node = std::make_unique<NodeMatrix>(QStringLiteral("Spectra"));
    arma::mat data = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
    arma::mat y = {{0.1, 0.2, 0.3}, {1.1, 1.2, 1.3}, {2.1, 2.2, 2.3}};
    arma::mat x;
    QVector<QString> xTitles;
    if (withX) {
        x = arma::mat{{400, 410, 420, 430}};
        xTitles << QStringLiteral("nm");
    }
    const bool ok = node->resetData(
        QStringLiteral("Spectra"), data,
        {QStringList{"s1", "s2", "s3"}, QStringList{"A", "B", "A"}}, {QStringList{"v1", "v2", "v3", "v4"}},
        {QStringLiteral("id"), QStringLiteral("grp")}, {QStringLiteral("name")}, {}, y,
        {QStringLiteral("y1"), QStringLiteral("y2"), QStringLiteral("y3")}, x, xTitles, nullptr, false);
    return ok ? std::move(node) : nullptr;
}

// Answers every dialog with the given button and keeps the texts asked.
struct Answers
{
    QStringList texts;
    QList<QDialog*> dialogs;
    std::function<void(QDialog&)> inspect;

    explicit Answers(int button = QMessageBox::Ok)
    {
        Prompt::setResponder([this, button](QDialog& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            texts << (box != nullptr ? box->windowTitle() + "|" + box->text() : d.windowTitle());
            if (inspect)
                inspect(d);
            return button;
        });
    }
    ~Answers() { Prompt::setResponder({}); }
};

} // namespace tablefixtures
