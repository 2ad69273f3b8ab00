#pragma once
// The score window of a prediction or validation: the calibration scores
// beside those of the new samples, which a validation names "Validation Set"
// and a prediction "Prediction Set", with the model's T2 ellipse. Each set's
// points carry the labels the prediction label panel chooses for that set.

#include "results/MdiModelScoresBase.h"

class MdiPredictionBaseScores : public MdiModelScoresBase
{
    Q_OBJECT
public:
    MdiPredictionBaseScores(Qtitan::RibbonPage* page, QObject* node);

public slots:
    // Labels follow the sets as they are drawn.
    void updatePlot() override;

private:
    // Set 1 (calibration) or set 2 labelled by the panel's choice for it.
    void labelSet(int set);
};
