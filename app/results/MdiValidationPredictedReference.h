#pragma once
// The predicted against the known responses of a validation's samples, for
// one response and one model size: one point set, the "External Validation
// Set", marked here and shared with the validation's other plots.

#include "results/ResultWindowSupport.h"
#include "windows/MdiChildMatrixPlot.h"

#include <armadillo>

#include <memory>

class QComboBox;
class SymbolCurve;
namespace VLT { namespace Interfaces { class NodeValidationPredictedReference; } }

class MdiValidationPredictedReference : public MdiChildMatrixPlot
{
    Q_OBJECT
public:
    MdiValidationPredictedReference(Qtitan::RibbonPage* page, QObject* node);
    ~MdiValidationPredictedReference() override;

    QComboBox* yComboBox() const { return m_yComboBox; }
    QComboBox* pcComboBox() const { return m_pcComboBox; }
    // Null when the node suggests no model size.
    QAction* suggestedAction() const { return m_suggestedPCAction; }
    // Null after the window closed.
    SymbolCurve* symbolCurve() const { return m_symbolCurve.get(); }
    const arma::vec& referenceValues() const { return m_referenceValues; }
    const arma::vec& predictedValues() const { return m_predictedValues; }
    // The predicted column last drawn.
    int predictedColumn() const { return m_column; }

public slots:
    void updatePlot();
    void markThisSlot(QStringList& guids, bool rowOrCol) override;
    void markOneByOne(QPointF pos);
    void markWithRect(QPointF from, QPointF to);
    void unmarkWithRect(QPointF from, QPointF to);
    void reverseMark();
    void optimalActionSlot();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createSymbolCurve();
    void createRibbonGroup();
    void deleteCurve();
    ResultWindow::MarkSet points() const;
    void emitMarks();

    QPointer<VLT::Interfaces::NodeValidationPredictedReference> m_plotNode;
    Qtitan::RibbonPage* m_page = nullptr;
    std::unique_ptr<SymbolCurve> m_symbolCurve;
    arma::vec m_referenceValues;
    arma::vec m_predictedValues;
    QComboBox* m_yComboBox = nullptr;
    QComboBox* m_pcComboBox = nullptr;
    QAction* m_suggestedPCAction = nullptr;
    int m_column = 0;
};
