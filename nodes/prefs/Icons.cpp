/*
 * Maps integer codes to shared QIcon objects through four separate hash tables, one per kind of
 * key, held by a single process-wide object. The first Instance() call builds that object, and its
 * constructor fills every table, so the getters afterwards only read and need no lock. Each
 * registration goes through add() to picture(), which loads a file name once and hands the same
 * pointer to every key that names it. Keys are not comparable between tables: 0x10300 gives
 * Pretreat_GroupDerivative.png as a node type but Pretreat_Derivative_Gap.png as an operation.
 * releaseInstance() frees the object and all its icons, and a later Instance() builds a fresh one.
 */
#include "Icons.h"

#include <QMutexLocker>

#include <initializer_list>

namespace VLT {
namespace Interfaces {

// Null before the first Instance() and again after releaseInstance(). It is atomic because
// Instance() reads it without holding the mutex.
QAtomicPointer<Icons> Icons::m_instance;
// Serialises creation with release, so two threads can neither build two objects nor delete one
// twice.
QMutex Icons::m_createMutex;

// Double-checked creation: the usual call costs one atomic load, and the mutex is taken only while
// no object exists.
Icons* Icons::Instance()
{
    // The acquire load pairs with the release store below: a thread that sees the pointer also
    // sees the completely filled tables.
    if (Icons* icons = m_instance.loadAcquire())
        return icons;
    QMutexLocker lock(&m_createMutex);
    // Checked again under the lock, since another thread may have built the object while this one
    // waited.
    if (!m_instance.loadAcquire())
        m_instance.storeRelease(new Icons());
    // The locker is still in scope while this load runs, so a concurrent releaseInstance() cannot
    // turn the result into null.
    return m_instance.loadAcquire();
}

// Callers must have finished with the object and with every icon pointer taken from it; the mutex
// does not protect a pointer already handed out.
void Icons::releaseInstance()
{
    if (!m_instance.loadAcquire())
        return;
    QMutexLocker lock(&m_createMutex);
    // The pointer is swapped for null before the delete runs, so the unlocked load in Instance()
    // cannot pick up an object that is being destroyed. If two releases race, the second one gets
    // null, and deleting null does nothing.
    delete m_instance.fetchAndStoreOrdered(nullptr);
}

// Has no QObject parent, so nothing but releaseInstance() ends its life.
Icons::Icons() : QObject(nullptr)
{
    buildNodeTypeTable();
    buildOperateTable();

    add(m_stateIcons, 0, "MsgInfo.png");
    add(m_stateIcons, 1, "MsgWarrning.png");
    add(m_stateIcons, 2, "MsgError.png");

    // Kinds 0 and 9 share the line picture. Kind 2 has no entry, so its lookup gives the empty
    // icon.
    add(m_plotTypeIcons, 0, "plot_Line.png");
    add(m_plotTypeIcons, 9, "plot_Line.png");
    add(m_plotTypeIcons, 1, "plot_Scatter.png");
    add(m_plotTypeIcons, 3, "plot_Area.png");
    add(m_plotTypeIcons, 4, "plot_Stick.png");
    add(m_plotTypeIcons, 5, "plot_Bar.png");
    add(m_plotTypeIcons, 6, "plot_3DScatter.png");
    add(m_plotTypeIcons, 7, "plot_3DSurface.png");
    add(m_plotTypeIcons, 8, "plot_Spectrogram.png");
}

// The icons are freed by the unique_ptrs in m_icons; the hashes hold plain pointers and own
// nothing.
Icons::~Icons() = default;

// Returns the one icon for a file, creating it on first request. The twelve folder codes of the
// node type table, for example, all end up with the same nodeFold.png pointer.
const QIcon* Icons::picture(const QString& file)
{
    if (const QIcon* icon = m_byFile.value(file, nullptr))
        return icon;
    // The name is appended unchanged, giving ":/res/node.png" for instance, so unusual spellings
    // such as "MsgWarrning.png" must match the resource entry letter for letter. Holding each icon
    // by unique_ptr keeps its address fixed when the vector grows, which the raw pointers in the
    // hashes rely on.
    m_icons.push_back(std::make_unique<QIcon>(QStringLiteral(":/res/") + file));
    const QIcon* icon = m_icons.back().get();
    m_byFile.insert(file, icon);
    return icon;
}

// Inserting replaces an earlier entry, so if a key is registered twice in one table the later
// picture wins.
void Icons::add(QHash<int, const QIcon*>& table, int key, const char* file)
{
    table.insert(key, picture(QString::fromLatin1(file)));
}

void Icons::buildNodeTypeTable()
{
    auto& t = m_nodeTypeIcons;
    auto each = [this, &t](std::initializer_list<int> codes, const char* file) {
        for (int code : codes)
            add(t, code, file);
    };
    // Both ends are inclusive and step must be positive, or the loop would not advance towards
    // last.
    auto range = [this, &t](int first, int last, int step, const char* file) {
        for (int code = first; code <= last; code += step)
            add(t, code, file);
    };

    // Every node class the library builds shows a picture: plain nodes,
    // favourites, the multi-model folder, the plot views and the command base
    // get one too.
    each({0x0}, "node.png");
    each({0x1}, "nodeProject.png");
    each({0x2}, "layout4.png");
    each({0x3, 0x10d}, "nodeFavorites.png");
    // Split around 0x10d, which has the favourites picture above.
    range(0x100, 0x106, 1, "nodeFold.png");
    range(0x109, 0x10c, 1, "nodeFold.png");
    each({0x10f}, "nodeFold.png");
    each({0x200, 0x207}, "nodeMatrix.png");
    each({0x201}, "MatrixRowSet.png");
    each({0x202, 0x52700}, "MatrixColSet.png");
    each({0x203}, "MatrixSubSet.png");
    each({0x204, 0x205, 0x206, 0x208, 0x209, 0x210}, "plot.png");

    each({0x1000}, "nodeCommand.png");
    each({0x1001, 0x10900, 0x11100, 0x11200, 0x11300}, "Pretreat.png");
    each({0x1004, 0x1011, 0x50100, 0x50200, 0x50b00, 0x50c00}, "VarSel.png");
    // Steps by 0x100, giving sixteen codes from 0x100100 to 0x101000; the codes in between are not
    // registered.
    range(0x100100, 0x101000, 0x100, "VarSel.png");
    range(0x101100, 0x101105, 1, "VarSel.png");
    range(0x101200, 0x101205, 1, "VarSel.png");
    each({0x101300, 0x101400}, "VarSel.png");
    each({0x1005}, "BatchTreatment.png");

    // The model-command bases show the PDS transfer picture.
    each({0x1007, 0x20100, 0x20200, 0x20500, 0x20700, 0x20900, 0x20f00, 0x21400}, "Model_Transfer_PDS.png");
    range(0x61100, 0x6110d, 1, "Model_Transfer_PDS.png");
    each({0x240000, 0x240001}, "Model_Transfer_PDS.png");
    // The 0x2400xx codes interleave three pictures by their last digit: 1 for PDS, 2 for CCA and 3
    // for SB. The step of 0x10 keeps each range on its own digit, as in 0x240011, 0x240021 and so
    // on up to 0x2400d1.
    range(0x240011, 0x2400d1, 0x10, "Model_Transfer_PDS.png");
    range(0x61200, 0x6120d, 1, "Model_Transfer_CCA.png");
    range(0x240002, 0x2400d2, 0x10, "Model_Transfer_CCA.png");
    range(0x61300, 0x6130d, 1, "Model_Transfer_SB.png");
    range(0x240003, 0x2400d3, 0x10, "Model_Transfer_SB.png");
    each({0x1008, 0x1009, 0x100a, 0x203000, 0x205000, 0x207000, 0x20d000, 0x212000, 0x230000}, "Model.png");

    each({0x10100, 0x10101}, "Pretreat_MoveAverage.png");
    each({0x10102}, "Pretreat_GaussiaFilter.png");
    each({0x10103}, "Pretreat_MedianFilter.png");
    each({0x10104}, "Pretreat_SG.png");
    each({0x10105}, "Pretreat_PLS.png");
    range(0x10200, 0x10206, 1, "Pretreat_GroupNormalization.png");
    each({0x10300}, "Pretreat_GroupDerivative.png");
    each({0x10301}, "Pretreat_Derivative_Gap.png");
    each({0x10302}, "Pretreat_Derivative_GapSeg.png");
    each({0x10303}, "Pretreat_Derivative_SG.png");
    each({0x10304}, "Pretreat_Derivative_Diff.png");
    each({0x10400, 0x10402, 0x10403}, "Pretreat_GroupBaseLineRemove.png");
    each({0x10401}, "Pretreat_AirPLS.png");
    each({0x10500}, "Pretreat_GroupSNV.png");
    each({0x10600}, "Pretreat_GroupDeTrending.png");
    each({0x10700}, "Pretreat_GroupMSC.png");
    each({0x10800}, "Pretreat_GroupOSC.png");
    each({0x10a00}, "Pretreat_GroupReduceAverage.png");
    each({0x10b00}, "Pretreat_GroupTranspose.png");
    each({0x10c00}, "Pretreat_GroupNoise.png");
    each({0x10d00}, "Pretreat_GroupInterpolate.png");
    each({0x10e00, 0x10f00}, "Pretreat_GroupCenterScale.png");
    each({0x11000}, "Pretreat_GroupQuantileNorm.png");
    // The bounds are hexadecimal, so this covers nineteen codes, not thirteen.
    range(0x11500, 0x11512, 1, "Pretreat_GroupCalculation.png");
    range(0x11600, 0x11602, 1, "Pretreat_GroupAliment.png");

    // Many pictures from here on serve two code series, such as 0x20300 and 0x201000. Changing a
    // picture for one code alone makes the two differ.
    each({0x20300, 0x201000}, "Model_PCA.png");
    each({0x20400, 0x202000}, "Model_PCR.png");
    each({0x20600, 0x204000}, "Model_KMeans.png");
    each({0x20800, 0x206000}, "Model_KNN.png");
    each({0x20a00, 0x208000}, "Model_HCA.png");
    each({0x20b00, 0x209000}, "Model_MLR.png");
    each({0x20c00, 0x20a000}, "Model_PLS.png");
    each({0x20d00, 0x20e00, 0x20b000, 0x20c000}, "Model_OPLS.png");
    each({0x21000, 0x20e000, 0x217000}, "Model_PLSDA.png");
    each({0x21100, 0x21200, 0x20f000, 0x210000}, "Model_OPLSDA.png");
    each({0x21300, 0x211000}, "Model_PCAMD.png");
    each({0x21500, 0x213000}, "Model_SVC.png");
    each({0x21600, 0x214000}, "Model_SVR.png");
    each({0x21700, 0x215000}, "Model_SIMCA.png");
    each({0x21800, 0x216000}, "Model_PLS2.png");
    each({0x21900}, "Model_PLS2DA.png");

    // Listed singly because picture families cross the numeric blocks: the VIP pictures start at
    // 0x51104 and run on to 0x51203.
    each({0x50300}, "VarSel_WeightedW.png");
    each({0x50400}, "VarSel_UnweightedW.png");
    each({0x50500}, "VarSel_StepMLR.png");
    each({0x50600}, "VarSel_Splot_OPLS.png");
    each({0x50700}, "VarSel_Splot_OPLSDA.png");
    each({0x50800}, "VarSel_RandomFrog_PLSDA.png");
    each({0x50900}, "VarSel_RandomFrog_PLS.png");
    each({0x50a00}, "VarSel_MWPLS.png");
    each({0x50d00}, "VarSel_FisherCoefficient.png");
    each({0x50e00}, "VarSel_CarsPLS.png");
    each({0x50f00}, "VarSel_SR.png");
    each({0x51000}, "VarSel_SR_PLS.png");
    each({0x51100}, "VarSel_SR_PLSDA.png");
    each({0x51101}, "VarSel_SR_OPLS.png");
    each({0x51102}, "VarSel_SR_OPLSDA.png");
    each({0x51103}, "VarSel_SR_PCR.png");
    each({0x51104}, "VarSel_VIP.png");
    each({0x51105}, "VarSel_VIP_PLS.png");
    each({0x51200}, "VarSel_VIP_PLSDA.png");
    each({0x51201}, "VarSel_VIP_OPLS.png");
    each({0x51202}, "VarSel_VIP_OPLSDA.png");
    each({0x51203}, "VarSel_VIP_PCR.png");
    each({0x51204}, "VarSel_UVE.png");
    each({0x51205}, "VarSel_UVE_PLS.png");
    each({0x51300}, "VarSel_UVE_PLSDA.png");
    each({0x51400}, "VarSel_UVE_PCR.png");
    each({0x51500}, "VarSel_UVE_OPLS.png");
    each({0x51600}, "VarSel_UVE_OPLSDA.png");
    each({0x51700}, "VarSel_MCUVE.png");
    each({0x51800}, "VarSel_MCUVE_OPLS.png");
    each({0x51900}, "VarSel_MCUVE_OPLSDA.png");
    each({0x51a00}, "VarSel_MCUVE_PLS.png");
    each({0x51b00}, "VarSel_MCUVE_PLSDA.png");
    each({0x51c00}, "VarSel_MCUVE_PCR.png");

    each({0x250000, 0x250010, 0x250020, 0x250030, 0x250040, 0x250050, 0x250100, 0x250110, 0x250120, 0x250130,
          0x250140, 0x250150},
         "Model_Prediction_Regression.png");
    // In the regression and classification rows a prediction code is followed by its validation
    // code 0x1000 higher: 0x303000 pairs with 0x304000, and 0x309000 with 0x30a000. A new pair
    // needs an entry in both rows.
    each({0x303000, 0x305000, 0x307000, 0x30f000, 0x313000, 0x319000}, "Model_Prediction_Regression.png");
    each({0x304000, 0x306000, 0x308000, 0x310000, 0x314000, 0x31a000}, "Model_Validation_Regression.png");
    each({0x309000, 0x30b000, 0x30d000, 0x311000, 0x315000, 0x317000}, "Model_Prediction_Classification.png");
    each({0x30a000, 0x30c000, 0x30e000, 0x312000, 0x316000, 0x318000}, "Model_Validation_Classification.png");
    each({0x301000, 0x302000, 0x31b000}, "Model_Prediction_ExploringlyAnalysing.png");
}

// Fills the operation table independently of the node type table; an entry added to one does not
// appear in the other.
void Icons::buildOperateTable()
{
    auto& t = m_operateIcons;
    auto each = [this, &t](std::initializer_list<int> codes, const char* file) {
        for (int code : codes)
            add(t, code, file);
    };
    // Codes paired with their pictures in order.
    auto pairs = [this, &t](std::initializer_list<int> codes, std::initializer_list<const char*> files) {
        // Advances once per code, so files must hold at least as many names as codes. Position
        // alone links them: leaving out one name shifts every later picture to the wrong code.
        auto file = files.begin();
        for (int code : codes)
            add(t, code, *file++);
    };
    auto range = [this, &t](int first, int last, const char* file) {
        for (int code = first; code <= last; ++code)
            add(t, code, file);
    };

    each({0x1005, 0x10900, 0x10e00, 0x11100, 0x11200, 0x11300}, "Pretreat.png");
    each({0x10100, 0x10101}, "Pretreat_MoveAverage.png");
    pairs({0x10102, 0x10103, 0x10104, 0x10105},
          {"Pretreat_GaussiaFilter.png", "Pretreat_MedianFilter.png", "Pretreat_SG.png", "Pretreat_PLS.png"});
    range(0x10200, 0x10206, "Pretreat_GroupNormalization.png");
    each({0x10300, 0x10301}, "Pretreat_Derivative_Gap.png");
    pairs({0x10302, 0x10303, 0x10304},
          {"Pretreat_Derivative_GapSeg.png", "Pretreat_Derivative_SG.png", "Pretreat_Derivative_Diff.png"});
    each({0x10400, 0x10402, 0x10403}, "Pretreat_GroupBaseLineRemove.png");
    each({0x10401}, "Pretreat_AirPLS.png");
    pairs({0x10500, 0x10600, 0x10700, 0x10800}, {"Pretreat_GroupSNV.png", "Pretreat_GroupDeTrending.png",
                                                 "Pretreat_GroupMSC.png", "Pretreat_GroupOSC.png"});
    pairs({0x10a00, 0x10b00, 0x10c00, 0x10d00},
          {"Pretreat_GroupReduceAverage.png", "Pretreat_GroupTranspose.png", "Pretreat_GroupNoise.png",
           "Pretreat_GroupInterpolate.png"});
    each({0x10f00}, "Pretreat_GroupCenterScale.png");
    each({0x11000}, "Pretreat_GroupQuantileNorm.png");
    range(0x11500, 0x11506, "Pretreat_GroupCalculation.png");
    range(0x11600, 0x11602, "Pretreat_GroupAliment.png");

    each({0x20100, 0x20200, 0x20500, 0x20700, 0x20900, 0x20f00, 0x21400, 0x21500, 0x21b00, 0x21c00, 0x21d00,
          0x21e00},
         "Model.png");
    pairs({0x20300, 0x20400, 0x20600, 0x20800, 0x20a00, 0x20b00, 0x20c00},
          {"Model_PCA.png", "Model_PCR.png", "Model_KMeans.png", "Model_KNN.png", "Model_HCA.png", "Model_MLR.png",
           "Model_PLS.png"});
    each({0x20d00, 0x20e00}, "Model_OPLS.png");
    each({0x21000}, "Model_PLSDA.png");
    each({0x21100, 0x21200}, "Model_OPLSDA.png");
    pairs({0x21300, 0x21600, 0x21700, 0x21800, 0x21900, 0x21a00},
          {"Model_PCAMD.png", "Model_SVR.png", "Model_SIMCA.png", "Model_PLS2DA.png", "Model_SVC.png",
           "Model_PLS2.png"});

    pairs({0x30100, 0x30101}, {"VarSel_CarsPLS.png", "VarSel_FisherCoefficient.png"});
    // The six-code families at 0x30200, 0x30500, 0x30700 and 0x30800 share one order by last
    // digit: 0 plain, 1 OPLS, 2 OPLSDA, 3 PCR, 4 PLS, 5 PLSDA. The node type table orders these
    // variants differently, so its lists cannot be copied here.
    pairs({0x30200, 0x30201, 0x30202, 0x30203, 0x30204, 0x30205},
          {"VarSel_MCUVE.png", "VarSel_MCUVE_OPLS.png", "VarSel_MCUVE_OPLSDA.png", "VarSel_MCUVE_PCR.png",
           "VarSel_MCUVE_PLS.png", "VarSel_MCUVE_PLSDA.png"});
    range(0x30300, 0x30302, "VarSel.png");
    pairs({0x30400, 0x30401, 0x30402, 0x30403, 0x30404},
          {"VarSel_MWPLS.png", "VarSel_RandomFrog_PLS.png", "VarSel_RandomFrog_PLSDA.png", "VarSel_Splot_OPLS.png",
           "VarSel_Splot_OPLSDA.png"});
    pairs({0x30500, 0x30501, 0x30502, 0x30503, 0x30504, 0x30505},
          {"VarSel_SR.png", "VarSel_SR_OPLS.png", "VarSel_SR_OPLSDA.png", "VarSel_SR_PCR.png", "VarSel_SR_PLS.png",
           "VarSel_SR_PLSDA.png"});
    pairs({0x30600, 0x30601, 0x30602},
          {"VarSel_StepMLR.png", "VarSel_UnweightedW.png", "VarSel_WeightedW.png"});
    pairs({0x30700, 0x30701, 0x30702, 0x30703, 0x30704, 0x30705},
          {"VarSel_UVE.png", "VarSel_UVE_OPLS.png", "VarSel_UVE_OPLSDA.png", "VarSel_UVE_PCR.png",
           "VarSel_UVE_PLS.png", "VarSel_UVE_PLSDA.png"});
    pairs({0x30800, 0x30801, 0x30802, 0x30803, 0x30804, 0x30805},
          {"VarSel_VIP.png", "VarSel_VIP_OPLS.png", "VarSel_VIP_OPLSDA.png", "VarSel_VIP_PCR.png",
           "VarSel_VIP_PLS.png", "VarSel_VIP_PLSDA.png"});
}

// value() falls back to the address of the member icon and, unlike operator[] on a mutable hash,
// adds no entry for an unknown key. The fallback belongs to this object too, so it is freed along
// with the rest.
const QIcon* Icons::getNodeTypeIcon(int nodeType) const { return m_nodeTypeIcons.value(nodeType, &m_emptyIcon); }

const QIcon* Icons::getOperateIcon(int operation) const { return m_operateIcons.value(operation, &m_emptyIcon); }

// States other than 0, 1 and 2 get the empty icon.
const QIcon* Icons::getStateIcon(int state) const { return m_stateIcons.value(state, &m_emptyIcon); }

const QIcon* Icons::getPlotTypeIcon(int plotType) const { return m_plotTypeIcons.value(plotType, &m_emptyIcon); }

} // namespace Interfaces
} // namespace VLT
