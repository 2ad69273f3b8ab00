#pragma once
// The score window of a prediction or validation: the calibration scores
// beside those of the new samples, which a validation names "Validation Set"
// and a prediction "Prediction Set", with the model's T2 ellipse.

#include "results/MdiModelScoresBase.h"

class MdiPredictionBaseScores : public MdiModelScoresBase
{
    Q_OBJECT
public:
    MdiPredictionBaseScores(Qtitan::RibbonPage* page, QObject* node);
};
