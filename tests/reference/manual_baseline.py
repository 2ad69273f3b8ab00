#!/usr/bin/python3
"""Reference baseline for the manual baseline window: a cubic through the
anchor points of one spectrum, evaluated at every point (numpy polyfit and
polyval over 0-based point numbers).

Run once by hand: /usr/bin/python3 tests/reference/manual_baseline.py
The test rebuilds the same spectrum and reads the baseline from
tests/data/pretreat/.
"""
import os

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "data", "pretreat")


def spectrum(u):
    # The test builds the same rows: a curved background, a peak, and a
    # distinct level per sample.
    t = np.arange(30, dtype=float)
    return 1.0 + u + 0.002 * t * t + 0.8 * np.exp(-0.5 * ((t - 15.0) / 2.0) ** 2)


def main():
    os.makedirs(OUT, exist_ok=True)
    y = spectrum(0)
    anchors = np.array([2, 7, 12, 18, 25])
    coeffs = np.polyfit(anchors.astype(float), y[anchors], 3)
    baseline = np.polyval(coeffs, np.arange(30, dtype=float))
    np.savetxt(os.path.join(OUT, "manual_baseline_o3.csv"), baseline[np.newaxis, :], delimiter=",", fmt="%.17g")


if __name__ == "__main__":
    main()
