#!/usr/bin/python3
"""Generates the reference fixtures for the derivative and detrending tests.

Run once by hand (needs R with the 'pls' package, numpy and scipy):
    /usr/bin/python3 tests/reference/derivatives_detrend_reference.py
The tests read the CSV files written to tests/data/pretreat/; they never run this.

Input: five spectra of the gasoline NIR data (rows 1, 16, 31, 46, 60 of
pls::gasoline$NIR, 401 wavelengths), so the fixtures stay small.
"""
import os
import subprocess
import tempfile

import numpy as np
from scipy.signal import detrend, savgol_filter

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "data", "pretreat")
ROWS = [1, 16, 31, 46, 60]


def gasoline_rows():
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "nir.csv")
        script = (
            "data(gasoline, package='pls');"
            "X <- unclass(gasoline$NIR)[c(%s), ];"
            "write.table(format(X, digits=17), '%s', sep=',', row.names=FALSE,"
            " col.names=FALSE, quote=FALSE)" % (",".join(map(str, ROWS)), path)
        )
        subprocess.run(["Rscript", "-e", script], check=True)
        return np.loadtxt(path, delimiter=",")


def save(name, m):
    np.savetxt(os.path.join(OUT, name), np.atleast_2d(m), delimiter=",", fmt="%.17g")


def main():
    os.makedirs(OUT, exist_ok=True)
    X = gasoline_rows()
    assert X.shape == (len(ROWS), 401)
    save("deriv_gasoline5.csv", X)
    save("deriv_gasoline5_diff1.csv", np.diff(X, n=1, axis=1))
    save("deriv_gasoline5_diff2.csv", np.diff(X, n=2, axis=1))
    # Savitzky-Golay with the ends from the end windows' fitted polynomials.
    save("deriv_gasoline5_sg_w11_p2_d1.csv",
         savgol_filter(X, 11, 2, deriv=1, axis=1, mode="interp"))
    save("deriv_gasoline5_sg_w15_p3_d2.csv",
         savgol_filter(X, 15, 3, deriv=2, axis=1, mode="interp"))
    save("deriv_gasoline5_detrend1.csv", detrend(X, axis=1, type="linear"))
    # Quadratic trend removed by an ordinary polynomial fit of each spectrum.
    t = np.arange(1, X.shape[1] + 1, dtype=float)
    quad = np.array([row - np.polyval(np.polyfit(t, row, 2), t) for row in X])
    save("deriv_gasoline5_detrend2.csv", quad)


if __name__ == "__main__":
    main()
