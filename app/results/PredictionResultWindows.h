#pragma once
// Windows of the result plots of prediction and validation nodes: the
// calibration beside the new samples, which a validation names "Validation
// Set" and a prediction "Prediction Set".

#include "results/MdiModelScoresBase.h"

class MdiPredictionScores : public MdiModelScoresBase
{
    Q_OBJECT
public:
    MdiPredictionScores(Qtitan::RibbonPage* page, QObject* node);
};

namespace ResultWindow {
// "Validation Set" under a validation node, "Prediction Set" elsewhere.
QString newSetName(const QObject* plotNode);
} // namespace ResultWindow
