#pragma once
// Shared by the 3-D graph suites: whether the platform gives the OpenGL 2.1
// context the graph library needs (without it the library aborts; these
// suites run on a virtual X display with software OpenGL, see
// tests/CMakeLists.txt), and the points of a series of a graph.

#include "plots/plot3d/About3DGraph_Scatter.h"
#include "plots/plot3d/Scatter3D.h"

#include <QOpenGLContext>
#include <QPair>
#include <QVector3D>
#include <QVector>
#include <QtDataVisualization/QScatter3DSeries>
#include <QtDataVisualization/QScatterDataProxy>

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>

// Keeps the OpenGL driver a context loaded until the process ends: the leak
// check at exit names the module of every allocation it reports, and the
// frames of a driver unloaded before then name none.
inline void keepTheGlDriverLoaded()
{
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "/dri/"))
                static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            return 0;
        },
        &drivers);
    for (const std::string& driver : drivers)
        dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

inline bool glAvailable()
{
    QOpenGLContext context;
    if (!context.create())
        return false;
    keepTheGlDriverLoaded();
    const QPair<int, int> version = context.format().version();
    return version >= qMakePair(2, 1);
}

inline QVector<QVector3D> pointsOf(const About3DGraph_Scatter& graph, int index)
{
    QVector<QVector3D> out;
    const QtDataVisualization::QScatterDataProxy* proxy = graph.m_graph->seriesList().at(index)->dataProxy();
    for (int k = 0; k < proxy->itemCount(); ++k)
        out << proxy->itemAt(k)->position();
    return out;
}

inline QVector<double> flat(const QVector<QVector3D>& points)
{
    QVector<double> out;
    for (const QVector3D& p : points)
        out << p.x() << p.y() << p.z();
    return out;
}
