#pragma once
// The plain white canvas of the small preview plots: a one-pixel box frame on
// white.

class QwtPlot;
class QwtPlotCanvas;

// Gives plot a new canvas of that look and returns it.
QwtPlotCanvas* setWhiteCanvas(QwtPlot* plot);
