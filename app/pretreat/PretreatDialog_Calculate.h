#pragma once
// "Calculation (Sample/Variable)": a formula over the columns (V1, V2, ...)
// or rows (S1, S2, ...) of the chosen matrix, evaluated by the expression
// parser with whole columns or rows as matrix values; OK adds a copy of the
// matrix with the result as a new first column or row, or in place of the
// target one. The dialog closes only when that worked; errors show in the
// panel's red line.

#include "pretreat/PretreatBaseDialog.h"

#include <QMap>
#include <QVector>

#include <memory>
#include <vector>

class DefineExpression;
class PreCalculatePropertyDlg;
class QStringListModel;

namespace mup {
class ParserX;
class Value;
} // namespace mup

class PretreatDialog_Calculate : public PretreatBaseDialog
{
    Q_OBJECT
public:
    PretreatDialog_Calculate(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* project,
                             QWidget* parent = nullptr);
    ~PretreatDialog_Calculate() override;

    // Every formula accepted with OK in this run of the program, once each.
    static QStringList& formulaList();

    PreCalculatePropertyDlg* panel() const { return m_panel; }
    DefineExpression* expressionEditor() const { return m_editor.get(); }
    // 0 Variable, 1 Sample.
    int mode() const { return m_mode; }
    QString formula() const;

    // Binds the referenced columns or rows, evaluates and stores the result.
    void evaluateExpression();
    bool storeResult();

signals:
    void errorSignal(const QString& message);
    void calSucceedSignal();

public slots:
    void doThisAfterPressOK() override;
    void addMatrixToProjectNode() override;
    void selfDoWhenMatChanged() override;
    void setParaDefaultValue() override;
    void setModelAccordingToRadioBtnState();
    void showErrorMessage(const QString& message);
    void showBuildExpressionDlg();

protected:
    void calculate() override;

private:
    void bind();
    void releaseBindings();
    void refillFormulas(const QString& current);

    PreCalculatePropertyDlg* m_panel;
    QStringListModel* m_variableTargets;
    QStringListModel* m_variableNames;
    QStringListModel* m_sampleTargets;
    QStringListModel* m_sampleNames;
    std::vector<std::unique_ptr<mup::Value>> m_columnValues;
    std::vector<std::unique_ptr<mup::Value>> m_rowValues;
    QStringList m_boundNames;
    QMap<int, int> m_vReferences;
    QMap<int, int> m_sReferences;
    std::unique_ptr<mup::Value> m_resultValue;
    std::unique_ptr<mup::ParserX> m_parser;
    int m_mode = 0;
    std::unique_ptr<DefineExpression> m_editor;
};
