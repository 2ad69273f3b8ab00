#pragma once
// The 3-D view of the plot widget: a surface plot that also remembers the
// title and point size it shows (the 3-D library keeps them write-only).

#include <QString>

#include <qwtplot3d/qwt3d_surfaceplot.h>

class Plot3DView : public Qwt3D::SurfacePlot
{
    Q_OBJECT
public:
    explicit Plot3DView(QWidget* parent);

    void setViewTitle(const QString& title);
    QString viewTitle() const { return m_title; }
    // Draws the data as dots of this size (pixels), smoothed.
    void setPointSize(int size);
    // The dot size in use; 0 while the view draws no dots.
    int pointSize() const { return m_pointSize; }

private:
    QString m_title;
    int m_pointSize = 0;
};
