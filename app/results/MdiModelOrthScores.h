#pragma once
// Score windows of the OPLS and OPLS-DA models: the scores on two chosen
// model sizes ("PC1 + k"), and the predictive score of one model size
// against one orthogonal score.

#include "results/ResultScatterWindow.h"

namespace VLT {
namespace Interfaces {
class NodeModelOScoreBase;
class NodeModelScoresBase;
} // namespace Interfaces
} // namespace VLT

class MdiModelOrthScoresBase : public ResultScatterWindow
{
    Q_OBJECT
public:
    MdiModelOrthScoresBase(Qtitan::RibbonPage* page, QObject* node);
    ~MdiModelOrthScoresBase() override;

    QComboBox* xComboBox() const { return m_xBox; }
    QComboBox* yComboBox() const { return m_yBox; }

public slots:
    void updatePlot() override;

private:
    void buildGroup();

    QPointer<VLT::Interfaces::NodeModelScoresBase> m_node;
    QComboBox* m_xBox = nullptr;
    QComboBox* m_yBox = nullptr;
};

class MdiModelOrthOScoreBase : public ResultScatterWindow
{
    Q_OBJECT
public:
    MdiModelOrthOScoreBase(Qtitan::RibbonPage* page, QObject* node);
    ~MdiModelOrthOScoreBase() override;

    QComboBox* xComboBox() const { return m_xBox; }
    QComboBox* yComboBox() const { return m_yBox; }

public slots:
    void updatePlot() override;
    void optimalActionSlot();

private:
    void buildGroup();

    QPointer<VLT::Interfaces::NodeModelOScoreBase> m_node;
    QComboBox* m_xBox = nullptr;
    QComboBox* m_yBox = nullptr;
};
