#include "plots/plot3d/Scatter3D.h"

#include "plots/plot3d/TextAxisFormatter.h"
#include "widgets/MemoryGuard.h"

#include <QMouseEvent>
#include <QOpenGLContext>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QtDataVisualization/Q3DCamera>
#include <QtDataVisualization/Q3DScene>
#include <QtDataVisualization/QValue3DAxis>

namespace QtDataVisualization {

namespace {
// Labels go back on the axes from the third expose on: the first two come
// before the graph has laid out its axes.
constexpr int kExposesBeforeLabels = 3;

// The first context of a process loads the driver, which maps a heap and a
// stack for every thread it starts, a thread per core: 2.4 GB of address
// space on 15 cores with Mesa's software driver, which crashes when it
// cannot map them.
constexpr std::size_t kDriverBytes = std::size_t(4) << 30;

} // namespace

Scatter3D::Scatter3D() : Q3DScatter()
{
    initRotationAnimation();
}

void Scatter3D::requireDriverRoom()
{
    MemoryGuard::requireAddressSpace(kDriverBytes);
}

QString Scatter3D::driverRoomShortage()
{
    if (MemoryGuard::hasAddressSpace(kDriverBytes))
        return QString();
    return tr("The 3-D plot is not opened: the OpenGL driver maps about %1 GB of address space as it starts, and "
              "only %2 GB of the program's address space are free (it is limited, as by ulimit -v).")
        .arg(kDriverBytes >> 30)
        .arg(MemoryGuard::gigabytes(MemoryGuard::freeAddressSpace(kDriverBytes)));
}

bool Scatter3D::displayCanDraw()
{
    requireDriverRoom();
    QOpenGLContext context;
    return context.create() && context.format().version() >= qMakePair(2, 1);
}

void Scatter3D::initRotationAnimation()
{
    Q3DCamera* camera = scene()->activeCamera();
    m_xRotation = new QPropertyAnimation(camera, "xRotation", this);
    m_xRotation->setDuration(20000);
    m_xRotation->setStartValue(0.0f);
    m_xRotation->setEndValue(360.0f);
    m_xRotation->setLoopCount(-1);

    auto* up = new QPropertyAnimation(camera, "yRotation");
    up->setDuration(9000);
    up->setStartValue(5.0f);
    up->setEndValue(45.0f);
    auto* down = new QPropertyAnimation(camera, "yRotation");
    down->setDuration(9000);
    down->setStartValue(45.0f);
    down->setEndValue(5.0f);
    m_yRotation = new QSequentialAnimationGroup(this);
    m_yRotation->setLoopCount(-1);
    m_yRotation->addAnimation(up);
    m_yRotation->addAnimation(down);

    // Started and paused at once, so the graph opens still and a toggle resumes.
    m_xRotation->start(QAbstractAnimation::KeepWhenStopped);
    m_yRotation->start(QAbstractAnimation::KeepWhenStopped);
    m_xRotation->pause();
    m_yRotation->pause();
}

bool Scatter3D::isRotating() const
{
    return m_xRotation->state() == QAbstractAnimation::Running;
}

void Scatter3D::propertyAnimationSlot()
{
    if (m_xRotation->state() == QAbstractAnimation::Paused) {
        m_xRotation->resume();
        m_yRotation->resume();
    } else {
        m_xRotation->pause();
        m_yRotation->pause();
    }
}

void Scatter3D::exposeEvent(QExposeEvent* event)
{
    Q3DScatter::exposeEvent(event);
    if (m_exposeCount < kExposesBeforeLabels)
        ++m_exposeCount;
    if (m_exposeCount == kExposesBeforeLabels)
        emit updateXorYAxisLabelsSignal();
}

void Scatter3D::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->pos();
    if (event->button() == Qt::RightButton)
        emit showContextMenuSignal();
    Q3DScatter::mousePressEvent(event);
    emit mousePressSignal(pos);
}

void Scatter3D::setAxisLabels(int count, bool xAxis, const QStringList& labels)
{
    if (labels.size() != count)
        return;
    QValue3DAxis* axis = xAxis ? axisX() : axisY();
    // The axis owns its formatter and deletes the one it replaces.
    axis->setFormatter(new TextAxisFormatter(labels));
}

} // namespace QtDataVisualization
