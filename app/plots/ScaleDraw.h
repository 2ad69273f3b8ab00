#pragma once
// An axis whose ticks show texts: the tick at value v shows entry v of the
// list when v is a whole number inside it, nothing elsewhere. Callers that
// number points from one put an empty text in front of the names.

#include <QStringList>

#include <qwt_scale_draw.h>

class ScaleDraw : public QwtScaleDraw
{
public:
    explicit ScaleDraw(const QStringList& labels);
    ~ScaleDraw() override;

    QwtText label(double value) const override;

private:
    QStringList m_labels;
};
