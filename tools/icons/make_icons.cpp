// Draws the node library's small pictures once; the PNGs are committed under
// nodes/res/. Given a second folder, it also draws the program's splash
// picture and the tile behind its windows (committed under app/res/); given a
// third, the program's button, menu and ribbon pictures (app/icons/, in the
// program's resources under ":/res/").
// Build and run:
//   g++ -std=c++17 -fPIC make_icons.cpp $(pkg-config --cflags --libs Qt5Gui) -o make_icons
//   QT_QPA_PLATFORM=offscreen ./make_icons ../../nodes/res ../../app/res ../../app/icons
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <array>
#include <cmath>
#include <cstdio>

namespace {

// Turns rows of constant data (file name, label, colour, shape) into small images and writes them
// to folders given on the command line. main walks one table of rows for each folder of small
// pictures, passes a row to draw and saves the result before it takes the next. draw picks the
// painting by the row's shape and hands lettering to drawLabel and chart miniatures to drawPlot,
// which read the same label field in different ways. The splash and the background tile have
// functions of their own and use no table. Nothing is shared between pictures but the constants,
// so rows can be added or reordered freely, as long as file names within a table differ.
enum class Shape { Badge, Folder, Sheet, Circle, Triangle, Plot };

// One row of the picture tables. The tables fill it by position, so the order of the fields is the
// order inside their braces.
struct Picture
{
    // Name inside the output folder, suffix included. Rows are saved in table order, so with a
    // repeated name the later row would replace the earlier picture.
    const char* file;
    // The text painted on a badge, sheet, circle or triangle. For Shape::Plot it is not shown but
    // chooses the miniature ("bar", "scatter"), and for Shape::Folder it is not used at all.
    const char* label;
    // Written as 0xAARRGGBB. draw keeps the alpha byte, so a value without the leading ff would
    // paint a transparent shape.
    QRgb colour;
    Shape shape;
};

// One colour for each family of pictures, so that related entries look alike. kHelp has the same
// value as kPred, and kYes the same as kData, but they are separate constants: changing one leaves
// the other as it is.
const QRgb kTree = 0xff6d7b8d;
const QRgb kFold = 0xffe0a526;
const QRgb kData = 0xff2f8f5b;
const QRgb kPre = 0xff3a9d8f;
const QRgb kModel = 0xff2f6fb5;
const QRgb kVar = 0xffd0702a;
const QRgb kPred = 0xff7b4fb0;
const QRgb kPlot = 0xff3c4a5c;
const QRgb kTool = 0xff55606e;
const QRgb kPart = 0xff5b8c2f;
const QRgb kHelp = 0xff7b4fb0;
const QRgb kYes = 0xff2f8f5b;
const QRgb kNo = 0xffc0392b;

// The labels of the Plot rows must match the strings drawPlot compares with, letter for letter.
// "plot.png" has an empty label on purpose, which selects the general curve.
const Picture kPictures[] = {
    {"node.png", "N", kTree, Shape::Badge},
    {"nodeProject.png", "P", kTree, Shape::Badge},
    {"nodeFavorites.png", "*", kFold, Shape::Badge},
    {"layout4.png", "L4", kTree, Shape::Badge},
    {"nodeFold.png", "", kFold, Shape::Folder},
    {"nodeMatrix.png", "M", kData, Shape::Sheet},
    {"MatrixRowSet.png", "R", kData, Shape::Sheet},
    {"MatrixColSet.png", "C", kData, Shape::Sheet},
    {"MatrixSubSet.png", "S", kData, Shape::Sheet},
    {"plot.png", "", kPlot, Shape::Plot},
    {"Pretreat.png", "Pre", kPre, Shape::Badge},
    {"VarSel.png", "VS", kVar, Shape::Badge},
    {"BatchTreatment.png", "B", kTree, Shape::Badge},
    {"nodeCommand.png", "Cmd", kTree, Shape::Badge},
    {"Model.png", "Mod", kModel, Shape::Badge},
    {"Model_Transfer_PDS.png", "PDS", kModel, Shape::Circle},
    {"Model_Transfer_CCA.png", "CCA", kModel, Shape::Circle},
    {"Model_Transfer_SB.png", "SB", kModel, Shape::Circle},
    {"Pretreat_MoveAverage.png", "MA", kPre, Shape::Badge},
    {"Pretreat_GaussiaFilter.png", "Gs", kPre, Shape::Badge},
    {"Pretreat_MedianFilter.png", "Md", kPre, Shape::Badge},
    {"Pretreat_SG.png", "SG", kPre, Shape::Badge},
    {"Pretreat_PLS.png", "PLS", kPre, Shape::Badge},
    {"Pretreat_GroupNormalization.png", "Nor", kPre, Shape::Badge},
    {"Pretreat_GroupDerivative.png", "d/dx", kPre, Shape::Badge},
    {"Pretreat_Derivative_Gap.png", "dG", kPre, Shape::Badge},
    {"Pretreat_Derivative_GapSeg.png", "dGS", kPre, Shape::Badge},
    {"Pretreat_Derivative_SG.png", "dSG", kPre, Shape::Badge},
    {"Pretreat_Derivative_Diff.png", "dD", kPre, Shape::Badge},
    {"Pretreat_GroupBaseLineRemove.png", "BL", kPre, Shape::Badge},
    {"Pretreat_AirPLS.png", "air", kPre, Shape::Badge},
    {"Pretreat_GroupSNV.png", "SNV", kPre, Shape::Badge},
    {"Pretreat_GroupDeTrending.png", "DT", kPre, Shape::Badge},
    {"Pretreat_GroupMSC.png", "MSC", kPre, Shape::Badge},
    {"Pretreat_GroupOSC.png", "OSC", kPre, Shape::Badge},
    {"Pretreat_GroupReduceAverage.png", "RA", kPre, Shape::Badge},
    {"Pretreat_GroupTranspose.png", "T", kPre, Shape::Badge},
    {"Pretreat_GroupNoise.png", "Nz", kPre, Shape::Badge},
    {"Pretreat_GroupInterpolate.png", "Int", kPre, Shape::Badge},
    {"Pretreat_GroupCenterScale.png", "CS", kPre, Shape::Badge},
    {"Pretreat_GroupQuantileNorm.png", "QN", kPre, Shape::Badge},
    {"Pretreat_GroupCalculation.png", "f(x)", kPre, Shape::Badge},
    {"Pretreat_GroupAliment.png", "Al", kPre, Shape::Badge},
    {"Model_PCA.png", "PCA", kModel, Shape::Badge},
    {"Model_PCR.png", "PCR", kModel, Shape::Badge},
    {"Model_KMeans.png", "KM", kModel, Shape::Badge},
    {"Model_KNN.png", "KNN", kModel, Shape::Badge},
    {"Model_HCA.png", "HCA", kModel, Shape::Badge},
    {"Model_MLR.png", "MLR", kModel, Shape::Badge},
    {"Model_PLS.png", "PLS", kModel, Shape::Badge},
    {"Model_OPLS.png", "OPLS", kModel, Shape::Badge},
    {"Model_PLSDA.png", "DA", kModel, Shape::Badge},
    {"Model_OPLSDA.png", "ODA", kModel, Shape::Badge},
    {"Model_PCAMD.png", "MD", kModel, Shape::Badge},
    {"Model_SVC.png", "SVC", kModel, Shape::Badge},
    {"Model_SVR.png", "SVR", kModel, Shape::Badge},
    {"Model_SIMCA.png", "SIM", kModel, Shape::Badge},
    {"Model_PLS2.png", "PLS2", kModel, Shape::Badge},
    {"Model_PLS2DA.png", "2DA", kModel, Shape::Badge},
    {"VarSel_WeightedW.png", "wW", kVar, Shape::Badge},
    {"VarSel_UnweightedW.png", "uW", kVar, Shape::Badge},
    {"VarSel_StepMLR.png", "Stp", kVar, Shape::Badge},
    {"VarSel_Splot_OPLS.png", "S", kVar, Shape::Badge},
    {"VarSel_Splot_OPLSDA.png", "S-D", kVar, Shape::Badge},
    {"VarSel_RandomFrog_PLS.png", "RF", kVar, Shape::Badge},
    {"VarSel_RandomFrog_PLSDA.png", "RFD", kVar, Shape::Badge},
    {"VarSel_MWPLS.png", "MW", kVar, Shape::Badge},
    {"VarSel_FisherCoefficient.png", "F", kVar, Shape::Badge},
    {"VarSel_CarsPLS.png", "CAR", kVar, Shape::Badge},
    {"VarSel_SR.png", "SR", kVar, Shape::Badge},
    {"VarSel_SR_PLS.png", "SRp", kVar, Shape::Badge},
    {"VarSel_SR_PLSDA.png", "SRd", kVar, Shape::Badge},
    {"VarSel_SR_OPLS.png", "SRo", kVar, Shape::Badge},
    {"VarSel_SR_OPLSDA.png", "SRD", kVar, Shape::Badge},
    {"VarSel_SR_PCR.png", "SRc", kVar, Shape::Badge},
    {"VarSel_VIP.png", "VIP", kVar, Shape::Badge},
    {"VarSel_VIP_PLS.png", "Vp", kVar, Shape::Badge},
    {"VarSel_VIP_PLSDA.png", "Vd", kVar, Shape::Badge},
    {"VarSel_VIP_OPLS.png", "Vo", kVar, Shape::Badge},
    {"VarSel_VIP_OPLSDA.png", "VD", kVar, Shape::Badge},
    {"VarSel_VIP_PCR.png", "Vc", kVar, Shape::Badge},
    {"VarSel_UVE.png", "UVE", kVar, Shape::Badge},
    {"VarSel_UVE_PLS.png", "Up", kVar, Shape::Badge},
    {"VarSel_UVE_PLSDA.png", "Ud", kVar, Shape::Badge},
    {"VarSel_UVE_PCR.png", "Uc", kVar, Shape::Badge},
    {"VarSel_UVE_OPLS.png", "Uo", kVar, Shape::Badge},
    {"VarSel_UVE_OPLSDA.png", "UD", kVar, Shape::Badge},
    {"VarSel_MCUVE.png", "MC", kVar, Shape::Badge},
    {"VarSel_MCUVE_PLS.png", "MCp", kVar, Shape::Badge},
    {"VarSel_MCUVE_PLSDA.png", "MCd", kVar, Shape::Badge},
    {"VarSel_MCUVE_PCR.png", "MCc", kVar, Shape::Badge},
    {"VarSel_MCUVE_OPLS.png", "MCo", kVar, Shape::Badge},
    {"VarSel_MCUVE_OPLSDA.png", "MCD", kVar, Shape::Badge},
    {"Model_Prediction_Regression.png", "PrR", kPred, Shape::Circle},
    {"Model_Validation_Regression.png", "VaR", kPred, Shape::Circle},
    {"Model_Prediction_Classification.png", "PrC", kPred, Shape::Circle},
    {"Model_Validation_Classification.png", "VaC", kPred, Shape::Circle},
    {"Model_Prediction_ExploringlyAnalysing.png", "PrE", kPred, Shape::Circle},
    {"MsgInfo.png", "i", 0xff2f6fb5, Shape::Circle},
    {"MsgWarrning.png", "!", 0xffe0a526, Shape::Triangle},
    {"MsgError.png", "x", 0xffc0392b, Shape::Circle},
    {"plot_Line.png", "line", kPlot, Shape::Plot},
    {"plot_Scatter.png", "scatter", kPlot, Shape::Plot},
    {"plot_Area.png", "area", kPlot, Shape::Plot},
    {"plot_Stick.png", "stick", kPlot, Shape::Plot},
    {"plot_Bar.png", "bar", kPlot, Shape::Plot},
    {"plot_3DScatter.png", "3dscatter", kPlot, Shape::Plot},
    {"plot_3DSurface.png", "3dsurface", kPlot, Shape::Plot},
    {"plot_Spectrogram.png", "spectrogram", kPlot, Shape::Plot},
};

// The program's own pictures, named as its buttons, menus and ribbon ask.
const Picture kProgramPictures[] = {
    {"BatchProcess_Apply.png", "Run", kTree, Shape::Badge},
    {"BatchProcess_CreateNewOne.png", "New", kTree, Shape::Badge},
    {"BatchProcess_Modify.png", "Mod", kTree, Shape::Badge},
    {"Cancel.png", "x", kNo, Shape::Circle},
    {"Cancel_Btn.png", "x", kNo, Shape::Circle},
    {"GraphicsView.png", "", kPlot, Shape::Plot},
    {"Help_AboutUs.png", "?", kHelp, Shape::Circle},
    {"Help_Contents.png", "H", kHelp, Shape::Circle},
    {"Help_UserGuide.png", "UG", kHelp, Shape::Circle},
    {"InsertFixCol.png", "+C", kData, Shape::Sheet},
    {"InsertFixRow.png", "+R", kData, Shape::Sheet},
    {"InsertX.png", "+X", kData, Shape::Sheet},
    {"InsertY.png", "+Y", kData, Shape::Sheet},
    {"Names.png", "Ab", kData, Shape::Sheet},
    {"OK.png", "ok", kYes, Shape::Circle},
    {"OK_Btn.png", "ok", kYes, Shape::Circle},
    {"PlotExport.png", "PDF", kPlot, Shape::Badge},
    {"PlotLegend.png", "Lg", kPlot, Shape::Badge},
    {"PlotMarkOneByOne.png", "M1", kPlot, Shape::Badge},
    {"PlotMarkRect.png", "M[]", kPlot, Shape::Badge},
    {"PlotMarkReverse.png", "M~", kPlot, Shape::Badge},
    {"PlotMatrixView.png", "Tab", kData, Shape::Sheet},
    {"PlotOriginalX.png", "X0", kPlot, Shape::Badge},
    {"PlotOriginalY.png", "Y0", kPlot, Shape::Badge},
    {"PlotProperty.png", "Pr", kPlot, Shape::Badge},
    {"PlotUnmarkAll.png", "U*", kPlot, Shape::Badge},
    {"PlotUnmarkRect.png", "U[]", kPlot, Shape::Badge},
    {"Pretreat_AlimentCOW.png", "COW", kPre, Shape::Badge},
    {"Pretreat_AlimentManual.png", "AlM", kPre, Shape::Badge},
    {"Pretreat_GroupSmoothing.png", "Sm", kPre, Shape::Badge},
    {"Pretreat_Manual.png", "Man", kPre, Shape::Badge},
    {"Pretreat_Offset.png", "Off", kPre, Shape::Badge},
    {"ProjectPan.png", "P", kTree, Shape::Badge},
    {"Report_CreateNewReport.png", "Rep", kTree, Shape::Badge},
    {"SampleSelection-KS-PCA.png", "KSP", kPart, Shape::Badge},
    {"SampleSelection-KS.png", "KS", kPart, Shape::Badge},
    {"Samples.png", "S", kData, Shape::Sheet},
    {"VT.png", "VT", kModel, Shape::Badge},
    {"VT40x40.png", "VT", kModel, Shape::Badge},
    {"VarSel_MIASVM_SVC.png", "MIc", kVar, Shape::Badge},
    {"VarSel_MIASVM_SVR.png", "MIr", kVar, Shape::Badge},
    {"Windows_ActivateNext.png", ">", kTree, Shape::Badge},
    {"Windows_ActivatePrevious.png", "<", kTree, Shape::Badge},
    {"Windows_CascadeWindows.png", "Cas", kTree, Shape::Badge},
    {"Windows_CloseALL.png", "xA", kTree, Shape::Badge},
    {"Windows_CloseThis.png", "x", kTree, Shape::Badge},
    {"Windows_TileWindows.png", "Til", kTree, Shape::Badge},
    {"Windows_WindowsList.png", "Lst", kTree, Shape::Badge},
    {"X.png", "X", kData, Shape::Sheet},
    {"Y.png", "Y", kData, Shape::Sheet},
    {"aboutVT.png", "?", kHelp, Shape::Circle},
    {"add_Btn.png", "+", kYes, Shape::Circle},
    {"app.ico", "VT", kModel, Shape::Badge},
    {"apply_Btn.png", "Ap", kYes, Shape::Circle},
    {"average-sample.png", "Avg", kData, Shape::Sheet},
    {"brush.png", "Br", kPlot, Shape::Badge},
    {"close.png", "x", kNo, Shape::Circle},
    {"colskip.png", "C>", kData, Shape::Sheet},
    {"compute_Btn.png", "Run", kYes, Shape::Circle},
    {"copy.png", "Cp", kTool, Shape::Badge},
    {"createSubMatrix.png", "Sub", kData, Shape::Sheet},
    {"createSubMatrixSelectedData.png", "Sel", kData, Shape::Sheet},
    {"cut.png", "Cut", kTool, Shape::Badge},
    {"decsort.png", "Z-A", kTool, Shape::Badge},
    {"defPara_Btn.png", "Def", kTool, Shape::Badge},
    {"delete.png", "Del", kNo, Shape::Circle},
    {"deleteCol.png", "-C", kNo, Shape::Circle},
    {"delete_Btn.png", "-", kNo, Shape::Circle},
    {"down.png", "v", kTool, Shape::Badge},
    {"exclude_Btn.png", "Ex", kNo, Shape::Circle},
    {"exit.png", "Q", kNo, Shape::Circle},
    {"exitSmall.png", "Q", kNo, Shape::Circle},
    {"file.png", "F", kTool, Shape::Badge},
    {"find.png", "Fd", kTool, Shape::Badge},
    {"importDataBaseSmall.png", "DB", kData, Shape::Badge},
    {"importFileSmall.png", "Imp", kData, Shape::Badge},
    {"importFoldSmall.png", "Dir", kData, Shape::Badge},
    {"include_Btn.png", "In", kYes, Shape::Circle},
    {"incsort.png", "A-Z", kTool, Shape::Badge},
    {"index123.png", "123", kTool, Shape::Badge},
    {"index123H.png", "1>3", kTool, Shape::Badge},
    {"insert.png", "Ins", kData, Shape::Badge},
    {"loadBatch_Btn.png", "Ld", kTree, Shape::Badge},
    {"loadToDataBase.png", ">DB", kData, Shape::Badge},
    {"lock.png", "Lk", kTool, Shape::Badge},
    {"modelToolBarOptimal.png", "Opt", kModel, Shape::Badge},
    {"modelToolbarCalAction.png", "Cal", kModel, Shape::Badge},
    {"modelToolbarEAction.png", "E", kModel, Shape::Badge},
    {"modelToolbarLevAction.png", "Lev", kModel, Shape::Badge},
    {"modelToolbarRAction.png", "R", kModel, Shape::Badge},
    {"modelToolbarT2Action.png", "T2", kModel, Shape::Badge},
    {"modelToolbarValAction.png", "Val", kModel, Shape::Badge},
    {"modelToolbarXAction.png", "X", kModel, Shape::Badge},
    {"modelToolbarYAction.png", "Y", kModel, Shape::Badge},
    {"moveDown_Btn.png", "v", kTool, Shape::Badge},
    {"moveUp_Btn.png", "^", kTool, Shape::Badge},
    {"new.png", "New", kTool, Shape::Badge},
    {"open.png", "Opn", kTool, Shape::Badge},
    {"paramSetting.png", "Par", kTool, Shape::Badge},
    {"paste.png", "Pst", kTool, Shape::Badge},
    {"plot_MarkOneByOne.png", "M1", kPlot, Shape::Badge},
    {"plot_MarkWithRect.png", "M[]", kPlot, Shape::Badge},
    {"plot_Objects_Arrow.png", "->", kPlot, Shape::Badge},
    {"plot_Objects_Line.png", "/", kPlot, Shape::Badge},
    {"plot_Objects_Oval.png", "()", kPlot, Shape::Badge},
    {"plot_Objects_Rect.png", "[]", kPlot, Shape::Badge},
    {"plot_Objects_Select.png", "Sel", kPlot, Shape::Badge},
    {"plot_Objects_Text.png", "T", kPlot, Shape::Badge},
    {"plot_Objects_ZoomerBack.png", "Z<", kPlot, Shape::Badge},
    {"plot_Objects_ZoomerForward.png", "Z>", kPlot, Shape::Badge},
    {"plot_Objects_ZoomerPan.png", "Pan", kPlot, Shape::Badge},
    {"plot_Objects_ZoomerRang.png", "Z[]", kPlot, Shape::Badge},
    {"plot_Objects_ZoomerReset.png", "Z0", kPlot, Shape::Badge},
    {"plot_ReverseMark.png", "M~", kPlot, Shape::Badge},
    {"plot_UnmarkAll.png", "U*", kPlot, Shape::Badge},
    {"pretreat_Btn.png", "Pre", kPre, Shape::Badge},
    {"print.png", "Prt", kTool, Shape::Badge},
    {"printPreview.png", "Prv", kTool, Shape::Badge},
    {"replace.png", "Rep", kTool, Shape::Badge},
    {"ribbonMaximize.png", "v", kTree, Shape::Badge},
    {"ribbonMinimize.png", "^", kTree, Shape::Badge},
    {"rowskip.png", "R>", kData, Shape::Sheet},
    {"save.png", "Sav", kTool, Shape::Badge},
    {"saveAs.png", "As", kTool, Shape::Badge},
    {"selecteSampleForCurrentSeg_Btn.png", "Seg", kTool, Shape::Badge},
    {"setting.png", "Set", kTool, Shape::Badge},
    {"smallNew.png", "New", kTool, Shape::Badge},
    {"smallOpen.png", "Opn", kTool, Shape::Badge},
    {"smallSave.png", "Sav", kTool, Shape::Badge},
    {"up.png", "^", kTool, Shape::Badge},
    {"userGuide.png", "UG", kHelp, Shape::Circle},
    {"xAxis.png", "x", kPlot, Shape::Badge},
};

// Centres text in box and leaves its own font and pen set on the painter, so a caller that draws
// more afterwards must set its pen again. An empty text paints nothing.
void drawLabel(QPainter& p, const QRectF& box, const QString& text, const QColor& colour)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // The size shrinks as the label grows, so that it still has room in a box 22 to 30 pixels
    // wide: "M" gets 18 pixels, "VS" 14, "PCA" 10 and "OPLS" 8. Labels longer than four characters
    // stay at 8 and would have to be checked by eye.
    int size = text.size() <= 1 ? 18 : text.size() == 2 ? 14 : text.size() == 3 ? 10 : 8;
    // Given in pixels, not points, so the lettering does not depend on the resolution Qt assumes
    // for the screen.
    font.setPixelSize(size);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

// Small line drawings for the plot kinds, on a light panel.
void drawPlot(QPainter& p, const QString& kind, const QColor& ink)
{
    // The row's colour serves only as the panel's frame; the curves and marks below use fixed
    // colours. Panel and axes are painted first because everything after lies on top of them.
    p.setPen(QPen(ink, 1.5));
    p.setBrush(QColor(0xfa, 0xfa, 0xfa));
    p.drawRect(QRectF(2.5, 2.5, 27, 27));
    p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
    // The axes meet at (6, 26). With y growing downwards, 26 is the ground line on which the area,
    // sticks and bars stand, so moving it means changing those branches too.
    p.drawLine(QPointF(6, 26), QPointF(27, 26));
    p.drawLine(QPointF(6, 26), QPointF(6, 5));
    const QColor c(0xc0, 0x39, 0x2b);
    // The empty kind is the general plot picture. A kind that matches no branch is not reported:
    // the picture then shows the bare panel with its two axes.
    if (kind.isEmpty()) {
        p.setPen(QPen(c, 2));
        p.drawPolyline(QPolygonF({{7, 22}, {12, 12}, {17, 18}, {22, 8}, {27, 14}}));
    } else if (kind == "line") {
        p.setPen(QPen(c, 2));
        p.drawPolyline(QPolygonF({{7, 20}, {11, 10}, {15, 16}, {19, 7}, {23, 18}, {27, 12}}));
    } else if (kind == "scatter") {
        // Without a pen the dots are exactly 2 pixels in radius; the grey axis pen still set would
        // add an outline to them.
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        for (QPointF pt : {QPointF(10, 20), QPointF(14, 12), QPointF(18, 17), QPointF(22, 9), QPointF(25, 15),
                           QPointF(12, 16)})
            p.drawEllipse(pt, 2, 2);
    } else if (kind == "area") {
        p.setPen(QPen(c, 1.5));
        // Partly transparent (110 of 255), so the axes stay visible through the area. The outline
        // begins and ends at y = 26, which closes the shape along the ground line.
        p.setBrush(QColor(0xc0, 0x39, 0x2b, 110));
        p.drawPolygon(QPolygonF({{7, 26}, {7, 18}, {12, 10}, {17, 16}, {22, 8}, {27, 14}, {27, 26}}));
    } else if (kind == "stick") {
        p.setPen(QPen(c, 2));
        for (int i = 0; i < 6; ++i) {
            // Six sticks from x = 9 to x = 26.5, just inside the end of the axis at 27.
            const double x = 9 + 3.5 * i;
            // The remainder gives uneven but repeatable heights: the tops for i = 0 to 5 are at y
            // = 10, 17, 11, 18, 12 and 19. It is at most 12, so a top never falls below y = 22 and
            // each stick keeps a visible length.
            p.drawLine(QPointF(x, 26), QPointF(x, 10 + (i * 7) % 13));
        }
    } else if (kind == "bar") {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        // Heights in pixels above the ground line. A bar of 8 spans y = 18 to 26; the bars are 4
        // wide and start 5 apart, which leaves a gap of one pixel and ends the last one at x = 27.
        const int h[] = {8, 14, 11, 18};
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(8 + 5 * i, 26 - h[i], 4, h[i]));
    } else if (kind == "3dscatter" || kind == "3dsurface") {
        // Both three-dimensional kinds share this third axis, which runs from the origin up and to
        // the right to suggest depth. The kind is then tested again for what stands in it.
        p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
        p.drawLine(QPointF(6, 26), QPointF(14, 20));
        if (kind == "3dscatter") {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x2f, 0x6f, 0xb5));
            for (QPointF pt : {QPointF(12, 12), QPointF(20, 9), QPointF(17, 18), QPointF(24, 15), QPointF(10, 20)})
                p.drawEllipse(pt, 2, 2);
        } else {
            p.setPen(QPen(QColor(0x2f, 0x6f, 0xb5), 1));
            p.setBrush(QColor(0x2f, 0x6f, 0xb5, 120));
            p.drawPolygon(QPolygonF({{9, 18}, {16, 10}, {27, 12}, {21, 21}}));
            // The two lines join the middles of opposite sides and divide the surface into four
            // patches: (12.5, 14) lies halfway between (9, 18) and (16, 10), and (24, 16.5)
            // halfway between (27, 12) and (21, 21). If a corner moves, these points must be
            // worked out again.
            p.drawLine(QPointF(12.5, 14), QPointF(24, 16.5));
            p.drawLine(QPointF(21.5, 11), QPointF(15, 19.5));
        }
    } else if (kind == "spectrogram") {
        // Five by five cells of 4 pixels cover x = 7 to 27 and y = 6 to 26, the field between the
        // axes.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x) {
                // A fixed pattern in place of data, the same on each run. The remainder is 0 to
                // 254, so both v and 255 - v are valid colour parts: the cell x = 2, y = 3 gives
                // 397 % 255 = 142, hence red 142 and blue 113.
                const int v = (x * 53 + y * 97) % 255;
                p.fillRect(QRectF(7 + 4 * x, 6 + 4 * y, 4, 4), QColor(v, 80, 255 - v));
            }
    }
}

// Paints one row as a 32 by 32 image and returns it without touching the disk; the caller chooses
// path and format. What the shape does not cover stays transparent.
QImage draw(const Picture& pic)
{
    QImage img(32, 32, QImage::Format_ARGB32);
    // The memory of a new QImage is not initialised, so without this the corners around the shape
    // would hold arbitrary pixels.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = QColor::fromRgba(pic.colour);
    const QString label = QString::fromUtf8(pic.label);
    // There is no default branch: a Shape added without a case here would give a fully transparent
    // picture and no error.
    switch (pic.shape) {
    case Shape::Badge:
        p.setPen(QPen(colour.darker(140), 1));
        p.setBrush(colour);
        // The half-pixel edges put the one-pixel outline exactly on whole pixels (1 to 2 and 30 to
        // 31), so it stays sharp under antialiasing and leaves a transparent margin of one pixel.
        p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
        drawLabel(p, QRectF(1, 1, 30, 30), label, Qt::white);
        break;
    // The braces limit the path to this case. Without them the later cases would jump past its
    // initialisation, which C++ does not allow.
    case Shape::Folder: {
        QPainterPath path;
        path.moveTo(2, 8);
        // The tab is the part from x = 2 to 12 that stands 3 pixels higher (y = 8) than the rest
        // of the folder's top edge (y = 11).
        path.lineTo(12, 8);
        path.lineTo(15, 11);
        path.lineTo(30, 11);
        path.lineTo(30, 27);
        path.lineTo(2, 27);
        path.closeSubpath();
        p.setPen(QPen(colour.darker(150), 1));
        p.setBrush(colour);
        p.drawPath(path);
        break;
    }
    case Shape::Sheet:
        p.setPen(QPen(colour.darker(140), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 2.5, 27, 27));
        p.setPen(QPen(colour, 1));
        // Three lines each way divide the 27-pixel sheet into quarters of 6.75, at 9.25, 16 and
        // 22.75.
        for (int i = 1; i < 4; ++i) {
            p.drawLine(QPointF(2.5 + 6.75 * i, 2.5), QPointF(2.5 + 6.75 * i, 29.5));
            p.drawLine(QPointF(2.5, 2.5 + 6.75 * i), QPointF(29.5, 2.5 + 6.75 * i));
        }
        // Painted after the grid, so that the header band covers the upper ends of the vertical
        // lines. It starts at 3, inside the frame, and leaves the frame's outline whole.
        p.fillRect(QRectF(3, 3, 26, 6), colour);
        // The box begins near the lower edge of the header, which centres the label on the white
        // part. White text would vanish there, so a darker shade of the row's colour is used.
        drawLabel(p, QRectF(6, 8, 22, 22), label, colour.darker(160));
        break;
    case Shape::Circle:
        p.setPen(QPen(colour.darker(140), 1));
        p.setBrush(colour);
        p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
        drawLabel(p, QRectF(1, 1, 30, 30), label, Qt::white);
        break;
    case Shape::Triangle:
        p.setPen(QPen(colour.darker(140), 1));
        p.setBrush(colour);
        p.drawPolygon(QPolygonF({{16, 2}, {30.5, 29}, {1.5, 29}}));
        // The box starts at y = 8 and not at the tip, which moves the label's centre down to y =
        // 19, where the triangle is wide enough to hold it.
        drawLabel(p, QRectF(1, 8, 30, 22), label, Qt::black);
        break;
    case Shape::Plot:
        drawPlot(p, label, colour);
        break;
    }
    return img;
}

// A few smooth bands over a sloping baseline, like a near-infrared spectrum.
QPainterPath spectrumPath(const QRectF& box, double phase)
{
    // The curve is computed in fractions of the box, t from left to right and y from the bottom
    // up. Without a phase its highest point is near t = 0.48: baseline 0.27, band 0.55 and about
    // 0.03 from the neighbouring band make 0.85, so it stays inside the box. Higher bands could
    // leave it.
    QPainterPath path;
    const int steps = 240;
    // The end is included, so 241 points are made and the curve reaches the right edge. On the
    // splash's box, 480 wide, they lie 2 pixels apart.
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        double y = 0.15 + 0.25 * t;
        // Each triple is the centre, the width (as a standard deviation) and the height of a
        // Gaussian band, in fractions of the box.
        for (const auto& band : {std::array<double, 3>{0.22, 0.05, 0.35}, std::array<double, 3>{0.48, 0.04, 0.55},
                                 std::array<double, 3>{0.63, 0.07, 0.30}, std::array<double, 3>{0.84, 0.03, 0.45}}) {
            // A positive phase moves the bands to the right; the sloping baseline does not depend
            // on it.
            const double d = (t - band[0] - phase) / band[1];
            y += band[2] * std::exp(-0.5 * d * d);
        }
        // Image coordinates grow downwards, so the height is subtracted from the bottom. On the
        // splash the first point, with y = 0.15, lands at 280 - 0.15 * 130 = 260.5.
        const QPointF point(box.left() + t * box.width(), box.bottom() - y * box.height());
        // A path that began with lineTo would start at the origin and draw a stray line from the
        // image's corner.
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    return path;
}

// All positions are fixed for an image of 560 by 320; a change of size would leave the curves and
// texts where they are.
QImage drawSplash()
{
    const QSize size(560, 320);
    QImage img(size, QImage::Format_ARGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0.0, QColor(0x1f, 0x3f, 0x6b));
    sky.setColorAt(1.0, QColor(0x2f, 0x8f, 0x8b));
    // The gradient is opaque and covers the whole image, so no separate fill is needed before it.
    p.fillRect(img.rect(), sky);

    const QRectF plot(40, 150, 480, 130);
    const QColor lines[] = {QColor(255, 255, 255, 90), QColor(255, 255, 255, 140), QColor(255, 214, 102, 230)};
    // Drawn from the faintest to the strongest, so that the thick amber curve lies on top.
    for (int k = 0; k < 3; ++k) {
        p.setPen(QPen(lines[k], k == 2 ? 2.5 : 1.5));
        // The phases are -0.012, 0 and 0.012, which sets the curves about 5.8 pixels apart on a
        // box 480 wide. The painter has no brush yet; with one set, drawPath would also fill the
        // open curve.
        p.drawPath(spectrumPath(plot, 0.012 * (k - 1)));
    }
    p.setPen(QPen(QColor(255, 255, 255, 120), 1));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());

    QFont title(QStringLiteral("Sans"));
    title.setPixelSize(54);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRectF(40, 30, 480, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Veltrane"));
    QFont line(QStringLiteral("Sans"));
    line.setPixelSize(17);
    p.setFont(line);
    p.setPen(QColor(255, 255, 255, 220));
    p.drawText(QRectF(42, 96, 480, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Chemometric workbench for spectra"));
    // The painter keeps its own copy of the font, so the smaller size takes effect only with the
    // setFont that follows.
    line.setPixelSize(13);
    p.setFont(line);
    p.setPen(QColor(255, 255, 255, 170));
    // The text ends at x = 520, flush with the right end of the curves, and its box starts 8
    // pixels below their ground line.
    p.drawText(QRectF(40, 288, 480, 24), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Starting ..."));
    return img;
}

// A quiet tile: the area repeats it, so its edges must meet seamlessly.
QImage drawBackground()
{
    // Must stay a multiple of the 32-pixel line distance (here 8 times), or the lines would not
    // continue from one tile to the next.
    const int side = 256;
    QImage img(side, side, QImage::Format_ARGB32);
    img.fill(QColor(0xe9, 0xee, 0xf3));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xdc, 0xe3, 0xeb), 1));
    // Starts a whole side to the left, because lines that begin outside the tile still cross its
    // upper left half. The line from offset -32 leaves the top edge at x = 224, and the one from
    // offset 224 enters the bottom edge at x = 224, so the two join where tiles meet. What lies
    // outside the image is cut off.
    for (int offset = -side; offset < side; offset += 32)
        p.drawLine(QPointF(offset, side), QPointF(offset + side, 0));
    return img;
}

} // namespace

// Returns 2 when no folder is given, 1 at the first picture that cannot be written and 0
// otherwise. Pictures saved before a failure stay on the disk.
int main(int argc, char** argv)
{
    // Needed before any text is drawn, since Qt's fonts depend on it. It also takes the options Qt
    // knows, such as -platform, out of argc and argv, so the folders are counted only afterwards.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_icons <node pictures folder> [<program pictures folder>]\n");
        return 2;
    }
    QDir out(QString::fromLocal8Bit(argv[1]));
    // Creates the folder with its parents, and an existing one is fine. The result is not looked
    // at: if the folder cannot be made, the first save below fails and reports it.
    out.mkpath(QStringLiteral("."));
    for (const Picture& pic : kPictures) {
        const QString path = out.filePath(QString::fromUtf8(pic.file));
        if (!draw(pic).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    // A missing folder further on is no error; the run ends here with the node pictures done.
    if (argc < 3)
        return 0;
    QDir program(QString::fromLocal8Bit(argv[2]));
    program.mkpath(QStringLiteral("."));
    // The background is not drawn once the splash has failed, and the one message serves for both
    // files.
    if (!drawSplash().save(program.filePath(QStringLiteral("splash.png")), "PNG")
        || !drawBackground().save(program.filePath(QStringLiteral("background.png")), "PNG")) {
        std::fprintf(stderr, "cannot write the pictures into %s\n", argv[2]);
        return 1;
    }
    if (argc < 4)
        return 0;
    QDir icons(QString::fromLocal8Bit(argv[3]));
    icons.mkpath(QStringLiteral("."));
    for (const Picture& pic : kProgramPictures) {
        const QString file = QString::fromUtf8(pic.file);
        const QString path = icons.filePath(file);
        // The window icon keeps the name the program asks for, in its own format.
        const char* format = file.endsWith(QLatin1String(".ico")) ? "ICO" : "PNG";
        // ICO is written by one of Qt's image format plugins. Where that is not installed, save
        // returns false and the run stops at this row, before the rest of the table is written.
        if (!draw(pic).save(path, format)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
