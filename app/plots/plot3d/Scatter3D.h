#pragma once
// The rotating 3-D scatter graph: a slow camera turn the user switches on and
// off, mouse presses and right clicks passed on, and text labels on a value axis.

#include <QtDataVisualization/Q3DScatter>

class QPropertyAnimation;
class QSequentialAnimationGroup;

namespace QtDataVisualization {

class Scatter3D : public Q3DScatter
{
    Q_OBJECT
public:
    Scatter3D();

    // Whether the display offers the OpenGL 2.1 context the graph draws
    // with; without one the graph has no scene and cannot be used. Fails as
    // a failed allocation where the address space cannot hold the driver.
    static bool displayCanDraw();
    // Fails as a failed allocation (std::bad_alloc) where the address space
    // cannot hold the OpenGL driver: the driver does not survive that.
    static void requireDriverRoom();
    // Why a graph cannot start here: the address space the driver maps and
    // how much of it is free; empty where it fits.
    static QString driverRoomShortage();

    // Shows labels instead of the numbers of the X (xAxis) or Y axis; a list
    // whose length is not count changes nothing.
    void setAxisLabels(int count, bool xAxis, const QStringList& labels);
    bool isRotating() const;
    QPropertyAnimation* xRotationAnimation() const { return m_xRotation; }

signals:
    void showContextMenuSignal();
    void mousePressSignal(QPoint pos);
    void updateXorYAxisLabelsSignal();

public slots:
    void propertyAnimationSlot();

protected:
    void exposeEvent(QExposeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void initRotationAnimation();

    int m_exposeCount = 0;
    QPropertyAnimation* m_xRotation = nullptr;
    QSequentialAnimationGroup* m_yRotation = nullptr;
};

} // namespace QtDataVisualization
